// The list operations that grow with the list, each beside its floor: the least work any implementation of
// the operation must do on the same bytes. The ratios are printed after the benchmarks, from the medians of
// the repetitions.
//
// veradex-bench [--write-lists DIR] [--medians FILE] [benchmark flags]
//   --write-lists DIR  writes the benchmark lists (list-N.csv, shuffled-N.csv) to DIR and exits
//   --list-rows N      with --write-lists: the lists of N rows instead
//   --medians FILE     also writes "name median-ns peak-bytes" lines, for the comparison with GNU sort
#include "BatchCheck.h"
#include "Fold.h"
#include "FuzzyFind.h"
#include "GenusIndex.h"
#include "HeapCounter.h"
#include "KanaIndex.h"
#include "ListFile.h"
#include "Lists.h"
#include "MedianRuns.h"
#include "Search.h"
#include "Sjis.h"
#include "SpeciesCount.h"
#include "Texts.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {11999, 1000000};

// Sets the "peak" counter: the most heap memory one iteration held above what was in use before it.
class PeakMeter {
public:
    explicit PeakMeter(benchmark::State& state) : state_(state) {}
    ~PeakMeter() { state_.counters["peak"] = double(most_); }
    void begin() { base_ = heap::startPeak(); }
    void end() { most_ = std::max(most_, heap::peak() - base_); }

private:
    benchmark::State& state_;
    std::int64_t base_ = 0, most_ = 0;
};

// Runs `once` a few times unmeasured: the first rounds of a large operation touch heap pages that later
// rounds reuse.
template <typename F> void warmUp(F&& once) {
    for (int i = 0; i < 3; ++i)
        once();
}

// Times `once` after its warm-up rounds, with its peak heap.
template <typename F> void measure(benchmark::State& state, F&& once) {
    warmUp(once);
    PeakMeter meter(state);
    for (auto _ : state) {
        meter.begin();
        once();
        meter.end();
    }
}

const bench::List& listFor(const benchmark::State& state) {
    return bench::list(int(state.range(0)));
}

QByteArray nativePath(const QString& path) {
    return path.toLocal8Bit();
}

// Load: the file into the table and the row copies.
void load(benchmark::State& state) {
    const bench::List& l = listFor(state);
    auto once = [&] {
        ListTable table;
        RowTexts texts;
        benchmark::DoNotOptimize(loadListFile(l.path, table, texts));
    };
    measure(state, once);
}

// Its floor: the file's bytes read into memory and every line end found with memchr.
void loadFloor(benchmark::State& state) {
    const QByteArray path = nativePath(listFor(state).path);
    auto once = [&] {
        const int fd = open(path.constData(), O_RDONLY);
        struct stat st {};
        fstat(fd, &st);
        const auto size = size_t(st.st_size);
        std::unique_ptr<char[]> bytes(new char[size]);
        size_t got = 0;
        while (got < size) {
            const ssize_t n = read(fd, bytes.get() + got, size - got);
            if (n <= 0)
                break;
            got += size_t(n);
        }
        close(fd);
        size_t lines = 0;
        for (const char *p = bytes.get(), *end = p + got; p < end; ++lines) {
            const auto* lf = static_cast<const char*>(memchr(p, '\n', size_t(end - p)));
            p = lf ? lf + 1 : end;
        }
        benchmark::DoNotOptimize(lines);
    };
    measure(state, once);
}

QString savePath(const bench::List& l, const char* name) {
    return l.path + QLatin1String(name);
}

// While alive, blocks of 128 KiB and more come from fresh pages of their own, as in the program, instead of
// the benchmark's pre-touched heap: an operation whose floor allocates nothing pays its own first touches.
class FreshPages {
public:
    FreshPages() {
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_MMAP_MAX, 1 << 16);
    }
    ~FreshPages() { mallopt(M_MMAP_MAX, 0); }
    FreshPages(const FreshPages&) = delete;
    FreshPages& operator=(const FreshPages&) = delete;
};

// Save: the table written as the file, atomically and durably (temporary file, fsync, rename), its blocks
// on fresh pages.
void save(benchmark::State& state) {
    const bench::List& l = listFor(state);
    const QString path = savePath(l, ".saved");
    const FreshPages fresh;
    auto once = [&] {
        if (!saveListFile(path, l.table, l.rowCount))
            state.SkipWithError("the save failed");
    };
    measure(state, once);
}

// The same save after a sort: the rows' texts lie scattered over the file's bytes.
void saveSorted(benchmark::State& state) {
    const bench::List& l = listFor(state);
    ListTable table = l.shuffled;
    table.sortByColumn1(l.rowCount);
    const QString path = savePath(l, ".sorted");
    const FreshPages fresh;
    auto once = [&] {
        if (!saveListFile(path, table, l.rowCount))
            state.SkipWithError("the save failed");
    };
    measure(state, once);
}

// Its floors: the same bytes, already in memory, written with one write; with and without an fsync.
void saveFloor(benchmark::State& state, bool sync) {
    const bench::List& l = listFor(state);
    const QByteArray bytes = listFileBytes(l.table, l.rowCount);
    const QByteArray path = nativePath(savePath(l, ".floor"));
    auto once = [&] {
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
            state.SkipWithError("the write failed");
        if (sync)
            fsync(fd);
        close(fd);
    };
    measure(state, once);
}

// Patterns that occur nowhere in the generated lists (checked), so the search runs to the last row.
QByteArray missPattern(bool kana) {
    return kana ? sjis::constant(u"ヂョヂョ") : QByteArray("Zzyzx");
}

void searchMiss(benchmark::State& state, bool kana) {
    const bench::List& l = listFor(state);
    const QByteArray pattern = missPattern(kana);
    PeakMeter meter(state);
    for (auto _ : state) {
        meter.begin();
        const SearchHit hit = findDown(l.table, pattern, 1, l.rowCount);
        if (hit.found())
            state.SkipWithError("the pattern occurs in the list");
        benchmark::DoNotOptimize(hit);
        meter.end();
    }
}

// The same search on rows scattered over the arena: the shuffled list after a sort, and after a sort followed
// by removals, edits and added rows, as a user's session leaves it.
void searchMissMoved(benchmark::State& state, bool kana, bool edited) {
    const bench::List& l = listFor(state);
    ListTable table = l.shuffled;
    table.sortByColumn1(l.rowCount);
    int rowCount = l.rowCount;
    if (edited) {
        for (int i = 1; i <= 100; ++i) {
            table.removeShiftUp(rowCount * i / 101);
            --rowCount;
            table.setCell(1, rowCount * i / 103 + 1, "Edited name");
        }
        table.setRows(rowCount + 101);
        for (int i = 1; i <= 100; ++i) {
            table.setNumbered(rowCount + i);
            table.setCell(1, rowCount + i, "Added name");
            table.setCell(2, rowCount + i, "Added latin");
        }
        rowCount += 100;
    }
    const QByteArray pattern = missPattern(kana);
    PeakMeter meter(state);
    for (auto _ : state) {
        meter.begin();
        const SearchHit hit = findDown(table, pattern, 1, rowCount);
        if (hit.found())
            state.SkipWithError("the pattern occurs in the list");
        benchmark::DoNotOptimize(hit);
        meter.end();
    }
}

// Its floor: one memmem over the file's bytes.
void searchMissFloor(benchmark::State& state, bool kana) {
    const bench::List& l = listFor(state);
    const QByteArray pattern = missPattern(kana);
    for (auto _ : state) {
        const void* at =
            memmem(l.bytes.constData(), size_t(l.bytes.size()), pattern.constData(), size_t(pattern.size()));
        if (at)
            state.SkipWithError("the pattern occurs in the list");
        benchmark::DoNotOptimize(at);
    }
}

// Every occurrence of `needle` in the file's bytes, by memmem or, for one byte, memchr.
size_t countAll(const QByteArray& bytes, const QByteArray& needle) {
    size_t n = 0;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (const void* at = needle.size() == 1
                                ? memchr(p, needle[0], size_t(end - p))
                                : memmem(p, size_t(end - p), needle.constData(), size_t(needle.size()))) {
        ++n;
        p = static_cast<const char*>(at) + needle.size();
    }
    return n;
}

void kanaIndex(benchmark::State& state) {
    const bench::List& l = listFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(buildKanaIndex(l.table, l.rowCount));
}

void kanaIndexFloor(benchmark::State& state) {
    const bench::List& l = listFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(countAll(l.bytes, texts::headingMarker()));
}

// The shipped genus index: its names begin no generated row, so every row is tried.
GenusNames shippedGenusNames() {
    const auto names =
        readGenusIndexFile(QString::fromUtf8(VERADEX_DATA_DIR "/リストデータ/属名インデックス.txt"));
    if (!names) {
        std::fprintf(stderr, "veradex-bench: the shipped genus index cannot be read\n");
        std::exit(1);
    }
    return *names;
}

void genusRows(benchmark::State& state) {
    const bench::List& l = listFor(state);
    const GenusNames names = shippedGenusNames();
    for (auto _ : state)
        benchmark::DoNotOptimize(findGenusRows(l.table, l.rowCount, names));
}

// The floor of the passes that visit every row: every line end found with memchr.
void lineScan(benchmark::State& state) {
    const bench::List& l = listFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(countAll(l.bytes, QByteArray("\n")));
}

void speciesCount(benchmark::State& state) {
    const bench::List& l = listFor(state);
    PeakMeter meter(state);
    for (auto _ : state) {
        meter.begin();
        benchmark::DoNotOptimize(countSpecies(l.texts, l.rowCount));
        meter.end();
    }
}

// The sort by column 1 of a list in random order, and of a list already sorted.
void sort(benchmark::State& state, bool shuffled) {
    const bench::List& l = listFor(state);
    const ListTable& from = shuffled ? l.shuffled : l.table;
    PeakMeter meter(state);
    ListTable table;
    for (auto _ : state) {
        state.PauseTiming();
        table = from;
        state.ResumeTiming();
        meter.begin();
        table.sortByColumn1(l.rowCount);
        meter.end();
    }
}

// "ソート" as the button runs it on the shuffled list: the sort, the kana index and the genus index rows.
void sortButton(benchmark::State& state) {
    const bench::List& l = listFor(state);
    const GenusNames names = shippedGenusNames();
    PeakMeter meter(state);
    ListTable table;
    for (auto _ : state) {
        state.PauseTiming();
        table = l.shuffled;
        state.ResumeTiming();
        meter.begin();
        table.sortByColumn1(l.rowCount);
        benchmark::DoNotOptimize(buildKanaIndex(table, l.rowCount));
        benchmark::DoNotOptimize(findGenusRowsSorted(table, l.rowCount, names));
        meter.end();
    }
}

// A session on the shuffled list, on fresh pages as the program gets them: load, sort, a search without a
// match, save. Its peak heap against the file's size is the memory goal; its time has no floor.
void session(benchmark::State& state) {
    const bench::List& l = listFor(state);
    const QString path = savePath(l, ".session");
    const FreshPages fresh;
    PeakMeter meter(state);
    for (auto _ : state) {
        meter.begin();
        ListTable table;
        RowTexts texts;
        const int rows = loadListFile(l.shuffledPath, table, texts).rowCount;
        table.sortByColumn1(rows);
        benchmark::DoNotOptimize(buildKanaIndex(table, rows));
        benchmark::DoNotOptimize(findDown(table, missPattern(false), 1, rows));
        if (!saveListFile(path, table, rows))
            state.SkipWithError("the save failed");
        meter.end();
    }
    state.counters["file"] = double(l.bytes.size());
}

// The fuzzy find: building its folded index of the list, and one query found nowhere, beside one memmem
// of the folded query over the folded list (UTF-16, as the index holds it).
void fuzzyBuild(benchmark::State& state) {
    const bench::List& l = listFor(state);
    PeakMeter meter(state);
    for (auto _ : state) {
        meter.begin();
        FuzzyIndex index;
        index.build(l.table, l.rowCount);
        benchmark::DoNotOptimize(index.rows());
        meter.end();
    }
    state.counters["file"] = double(l.bytes.size());
}

// Reference lists made from the generated list itself, so that the check has names to find: each genus
// with its abbreviation and reading (rows name a genus both ways beside the same reading), and a new genus
// for the species of every 50th row that names one.
struct ReferenceLists {
    QByteArray genusReading, oldNew;
};

ReferenceLists referenceListsFor(const bench::List& l) {
    std::map<QByteArray, QByteArray> abbrevOf, genusOf; // by the reading that heads column 1
    ReferenceLists out{sjis::constant(u"属名,和名") + '\n', sjis::constant(u"旧属種名,新属種名") + '\n'};
    const QByteArray space = sjis::constant(u"　");
    for (int r = 1; r <= l.rowCount; ++r) {
        const QByteArrayView jp = l.table.text(1, r), latin = l.table.text(2, r);
        const qsizetype jpEnd = jp.indexOf(space), latinEnd = latin.indexOf(' ');
        if (jpEnd < 0 || latinEnd < 0)
            continue;
        const QByteArray reading = jp.first(jpEnd).toByteArray();
        const QByteArrayView first = latin.first(latinEnd), species = latin.sliced(latinEnd + 1);
        (first.endsWith('.') ? abbrevOf : genusOf)[reading] = first.toByteArray();
        if (r % 50 == 0 && first.endsWith('.') && !species.isEmpty() && species.front() >= 'a' &&
            species.front() <= 'z')
            out.oldNew +=
                first.toByteArray() + ' ' + species.toByteArray() + ",Nova. " + species.toByteArray() + '\n';
    }
    for (const auto& [reading, abbrev] : abbrevOf)
        if (const auto g = genusOf.find(reading); g != genusOf.end())
            out.genusReading += abbrev + ' ' + g->second + ',' + reading + '\n';
    return out;
}

// Every row of the list checked against the old-and-new list, as the batch check window does.
void batchCheck(benchmark::State& state) {
    const bench::List& l = listFor(state);
    const ReferenceLists lists = referenceListsFor(l);
    size_t found = 0;
    auto once = [&] {
        found = nametools::findOutdatedRows(l.table, l.rowCount, lists.genusReading, lists.oldNew).size();
    };
    measure(state, once);
    if (found == 0)
        state.SkipWithError("no outdated row found");
    state.counters["outdated"] = double(found);
}

// One keystroke's find: `stages` of a query found nowhere, or every stage of a query with typos that many
// rows answer.
void fuzzyFind(benchmark::State& state, const char16_t* query, FuzzyIndex::Stages stages, bool hits) {
    const bench::List& l = listFor(state);
    FuzzyIndex index;
    index.build(l.table, l.rowCount);
    size_t found = 0;
    for (auto _ : state) {
        const std::vector<FuzzyHit> h = index.find(query, nullptr, stages);
        found = h.size();
        benchmark::DoNotOptimize(h);
    }
    if ((found > 0) != hits)
        state.SkipWithError(hits ? "the query finds nothing" : "the query matches");
    state.counters["hits"] = double(found);
}

void fuzzyMissFloor(benchmark::State& state) {
    const bench::List& l = listFor(state);
    const QString folded = fold::folded(sjis::decode(l.bytes));
    const QString pattern = QStringLiteral("zzyzxq");
    for (auto _ : state) {
        const void* at = memmem(folded.constData(), size_t(folded.size()) * 2, pattern.constData(),
                                size_t(pattern.size()) * 2);
        benchmark::DoNotOptimize(at);
    }
}

struct Comparison {
    const char* operation;
    const char* floor;
    double goal; // 0: no goal, the floor is shown for scale
};

const Comparison kComparisons[] = {
    {"Load", "LoadFloor", 6},
    {"Save", "SaveFloor/write+fsync", 2},
    {"Save", "SaveFloor/write", 0},
    {"SaveSorted", "SaveFloor/write+fsync", 2},
    {"SearchMiss/kana", "SearchMissFloor/kana", 3},
    {"SearchMiss/latin", "SearchMissFloor/latin", 3},
    {"SearchMissSorted/kana", "SearchMissFloor/kana", 3},
    {"SearchMissSorted/latin", "SearchMissFloor/latin", 3},
    {"SearchMissEdited/kana", "SearchMissFloor/kana", 3},
    {"SearchMissEdited/latin", "SearchMissFloor/latin", 3},
    {"KanaIndex", "KanaIndexFloor", 0},
    {"GenusRows", "LineScan", 0},
    {"SpeciesCount", "LineScan", 0},
    {"BatchCheck", "Load", 2},
    {"FuzzyMiss/exact", "FuzzyMissFloor", 3},
    {"FuzzyMiss/all", "FuzzyMissFloor", 0},
    {"FuzzyTypos/all", "FuzzyMissFloor", 0},
};

void registerAll() {
    auto add = [](const char* name, auto&& fn) {
        auto* b = benchmark::RegisterBenchmark(name, fn);
        for (int rows : kSizes)
            b->Arg(rows);
        // A warm-up first, so that the first touch of the heap falls on no measured iteration.
        b->Unit(benchmark::kMicrosecond)->UseRealTime()->MinWarmUpTime(0.3);
    };
    add("Load", load);
    add("LoadFloor", loadFloor);
    add("Save", save);
    add("SaveSorted", saveSorted);
    add("SaveFloor/write", [](benchmark::State& s) { saveFloor(s, false); });
    add("SaveFloor/write+fsync", [](benchmark::State& s) { saveFloor(s, true); });
    add("SearchMiss/kana", [](benchmark::State& s) { searchMiss(s, true); });
    add("SearchMissFloor/kana", [](benchmark::State& s) { searchMissFloor(s, true); });
    add("SearchMiss/latin", [](benchmark::State& s) { searchMiss(s, false); });
    add("SearchMissFloor/latin", [](benchmark::State& s) { searchMissFloor(s, false); });
    add("SearchMissSorted/kana", [](benchmark::State& s) { searchMissMoved(s, true, false); });
    add("SearchMissSorted/latin", [](benchmark::State& s) { searchMissMoved(s, false, false); });
    add("SearchMissEdited/kana", [](benchmark::State& s) { searchMissMoved(s, true, true); });
    add("SearchMissEdited/latin", [](benchmark::State& s) { searchMissMoved(s, false, true); });
    add("KanaIndex", kanaIndex);
    add("KanaIndexFloor", kanaIndexFloor);
    add("GenusRows", genusRows);
    add("LineScan", lineScan);
    add("SpeciesCount", speciesCount);
    add("Sort/shuffled", [](benchmark::State& s) { sort(s, true); });
    add("Sort/sorted", [](benchmark::State& s) { sort(s, false); });
    add("SortButton/shuffled", sortButton);
    add("BatchCheck", batchCheck);
    add("FuzzyBuild", fuzzyBuild);
    add("FuzzyMiss/exact",
        [](benchmark::State& s) { fuzzyFind(s, u"zzyzxq", FuzzyIndex::Stages::Exact, false); });
    add("FuzzyMiss/all",
        [](benchmark::State& s) { fuzzyFind(s, u"zzyzxq", FuzzyIndex::Stages::All, false); });
    // "Golden Spring" misspelt twice: typo matches on rows of two common grex words.
    add("FuzzyTypos/all",
        [](benchmark::State& s) { fuzzyFind(s, u"goldne sprign", FuzzyIndex::Stages::All, true); });
    add("FuzzyMissFloor", fuzzyMissFloor);
    add("Session", session);
}

// The console report, followed by the ratio table over the medians (or the single runs without repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string mediansFile) : mediansFile_(std::move(mediansFile)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        keepMedians(runs, results_, [](Result& r, const Run& run) {
            const auto peak = run.counters.find("peak");
            r.peak = peak == run.counters.end() ? -1 : double(peak->second);
            const auto file = run.counters.find("file");
            r.file = file == run.counters.end() ? -1 : double(file->second);
        });
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        // A Markdown table, so that a run can be pasted into the performance notes as it is.
        std::printf(
            "\n| operation | rows | time | floor | ratio | goal | ratio (CPU time) | peak heap | floor "
            "measured |\n|---|---:|---:|---:|---:|---|---:|---:|---|\n");
        for (const Comparison& c : kComparisons) {
            for (int rows : kSizes) {
                const Result* op = find(c.operation, rows);
                const Result* fl = find(c.floor, rows);
                if (!op || !fl)
                    continue;
                const double ratio = op->ns / fl->ns;
                char goal[32] = "-";
                if (c.goal > 0)
                    std::snprintf(goal, sizeof goal, "%s %g",
                                  ratio <= c.goal ? "met, <=" : "MISSED, <=", c.goal);
                std::printf("| %s | %d | %s | %s | %.2f | %s | %.2f | %s | %s |\n", c.operation, rows,
                            duration(op->ns).c_str(), duration(fl->ns).c_str(), ratio, goal,
                            op->cpuNs / fl->cpuNs, bytes(op->peak).c_str(), c.floor);
            }
        }
        for (int rows : kSizes)
            if (const Result* op = find("Session", rows); op && op->file > 0)
                std::printf("| Session peak heap / file size | %d | %s | %s (file) | %.2f | %s | | %s | |\n",
                            rows, duration(op->ns).c_str(), bytes(op->file).c_str(), op->peak / op->file,
                            rows < 1000000               ? "-"
                            : op->peak / op->file <= 2.5 ? "met, <= 2.5"
                                                         : "MISSED, <= 2.5",
                            bytes(op->peak).c_str());
        for (int rows : kSizes)
            if (const Result* op = find("FuzzyBuild", rows); op && op->file > 0)
                std::printf("| Fuzzy index build, peak heap / file size | %d | %s | %s (file) | %.2f | %s | "
                            "| %s | |\n",
                            rows, duration(op->ns).c_str(), bytes(op->file).c_str(), op->peak / op->file,
                            op->peak / op->file <= 1.5 ? "met, <= 1.5" : "MISSED, <= 1.5",
                            bytes(op->peak).c_str());
        for (const char* name : {"FuzzyMiss/all", "FuzzyTypos/all"})
            for (int rows : kSizes)
                if (const Result* op = find(name, rows))
                    std::printf("| %s, every stage | %d | %s | 100 ms | | %s | | | |\n", name, rows,
                                duration(op->ns).c_str(),
                                op->ns <= 100e6 ? "met, <= 100 ms" : "MISSED, <= 100 ms");
        for (const char* name : {"Sort/shuffled", "Sort/sorted", "SortButton/shuffled"})
            for (int rows : kSizes)
                if (const Result* op = find(name, rows))
                    std::printf("| %s | %d | %s | GNU sort | see below | | | %s | |\n", name, rows,
                                duration(op->ns).c_str(), bytes(op->peak).c_str());
        std::printf("\nTimes are wall-clock medians of %s.\n",
                    anyMedian() ? "the repetitions" : "single runs (pass --benchmark_repetitions)");
        if (!mediansFile_.empty()) {
            if (FILE* f = std::fopen(mediansFile_.c_str(), "w")) {
                for (const auto& [name, r] : results_)
                    std::fprintf(f, "%s %.0f %.0f\n", name.c_str(), r.ns, r.peak);
                std::fclose(f);
            }
        }
    }

private:
    struct Result : MedianRun {
        double peak = -1, file = -1;
    };

    const Result* find(const char* name, int rows) const {
        const auto it = results_.find(std::string(name) + "/" + std::to_string(rows));
        return it == results_.end() ? nullptr : &it->second;
    }
    bool anyMedian() const {
        return std::any_of(results_.begin(), results_.end(),
                           [](const auto& e) { return e.second.fromMedian; });
    }
    static std::string duration(double ns) {
        char buf[32];
        if (ns >= 1e6)
            std::snprintf(buf, sizeof buf, "%.2f ms", ns / 1e6);
        else
            std::snprintf(buf, sizeof buf, "%.1f us", ns / 1e3);
        return buf;
    }
    static std::string bytes(double b) {
        if (b < 0)
            return "-";
        char buf[32];
        if (b >= 1 << 20)
            std::snprintf(buf, sizeof buf, "%.1f MiB", b / (1 << 20));
        else
            std::snprintf(buf, sizeof buf, "%.1f KiB", b / 1024);
        return buf;
    }

    std::string mediansFile_;
    std::map<std::string, Result> results_;
};

// First touching a page costs far more on some virtual machines (10 to 20 us per 4 KiB page where this was
// written) than on bare metal, and whether a buffer gets fresh pages depends on what the allocator freed
// before. So that an operation and its floor are measured alike, all memory comes from one heap whose pages
// were touched once up front and are kept: no mmap for large blocks, no trimming.
void warmHeap() {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    constexpr size_t kWarm = size_t(1) << 30;
    if (char* block = static_cast<char*>(std::malloc(kWarm))) {
        for (size_t i = 0; i < kWarm; i += 4096)
            block[i] = 1;
        std::free(block);
    }
}

// Removes "--name VALUE" from the arguments and returns VALUE, or an empty string.
std::string takeOption(int& argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            std::string value = argv[i + 1];
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            return value;
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    warmHeap();
    if (!sjis::available()) {
        std::fprintf(stderr, "veradex-bench: the %s converter is missing\n", sjis::kCodecName);
        return 1;
    }
    const std::string listsDir = takeOption(argc, argv, "--write-lists");
    const std::string listRows = takeOption(argc, argv, "--list-rows");
    if (!listsDir.empty()) {
        std::vector<int> sizes(std::begin(kSizes), std::end(kSizes));
        if (!listRows.empty())
            sizes = {std::atoi(listRows.c_str())};
        if (sizes.front() < 1) {
            std::fprintf(stderr, "veradex-bench: --list-rows wants a number of rows\n");
            return 2;
        }
        for (int rows : sizes)
            if (!bench::writeLists(QString::fromLocal8Bit(listsDir.c_str()), rows))
                return 1;
        return 0;
    }
    const std::string medians = takeOption(argc, argv, "--medians");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    registerAll();
    RatioReporter reporter(medians);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
