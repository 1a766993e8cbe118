// The label printing, each beside its floor: the same strings drawn with plain drawText at each label's
// top-left corner, in the same fonts at one size, on the same device. The ratios are printed after the
// benchmarks, from the medians of the repetitions.
//
// - LabelsPdf: 1,000 labels of the shipped variety list laid out and written to a PDF in memory, as the
//   window's PDF button does.
// - LabelPreview: what one changed setting costs the preview: the first page's labels laid out and painted
//   at the preview's size, as the window's preview does; and the same through the window itself.
//
// veradex-bench-labels [benchmark flags]   on the offscreen platform unless QT_QPA_PLATFORM names another
#include "Application.h"
#include "DataPaths.h"
#include "LabelRows.h"
#include "LabelSheet.h"
#include "LabelTemplates.h"
#include "ListFile.h"
#include "MedianRuns.h"
#include "Windows.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPdfLabels = 1000;
// The sheets measured, by labels per sheet: the smallest labels (the most shrinking and wrapping) and a
// middle size.
constexpr int kSheets[] = {44, 24};
// The preview's size in the window (TLabels sets its geometry) and its margin around the page.
constexpr QSize kPreviewSize(460, 500);
constexpr double kPreviewMargin = 8;
// What the floor draws at: a size every label could hold a line of.
constexpr double kFloorPoints = 7;
// A memo line, as a user types a date: the setting changed in the preview benchmarks.
const QString kMemos[] = {QStringLiteral("2026-12-13"), QStringLiteral("2026-12-14")};

const labels::Product& sheetOf(const benchmark::State& state) {
    static const QList<labels::Product> products = labels::builtInProducts();
    for (const labels::Product& p : products)
        if (p.shape != labels::Shape::Tape && p.labelsPerSheet() == state.range(0))
            return p;
    std::fprintf(stderr, "veradex-bench-labels: no built-in sheet of %lld labels\n",
                 static_cast<long long>(state.range(0)));
    std::exit(1);
}

// The labels of the shipped variety list, as the window takes them from the list shown.
const QList<labels::LabelText>& varietyTexts() {
    static const QList<labels::LabelText> texts = [] {
        ListTable table;
        RowTexts rowTexts;
        const LoadResult loaded = loadListFile(
            QString::fromUtf8(VERADEX_DATA_DIR "/リストデータ/洋らんリスト.csv"), table, rowTexts);
        QList<int> rows;
        for (int r = 1; r <= loaded.rowCount; ++r)
            rows.append(r);
        QList<labels::LabelText> all = labels::labelTexts(table, loaded.rowCount, listkind::kVariety, rows);
        if (all.size() < kPdfLabels) {
            std::fprintf(stderr, "veradex-bench-labels: the shipped variety list gives %lld labels\n",
                         static_cast<long long>(all.size()));
            std::exit(1);
        }
        return all;
    }();
    return texts;
}

// Runs `once` a few times unmeasured (fonts and glyph caches are filled on first use), then times it.
template <typename F> void measure(benchmark::State& state, F&& once) {
    for (int i = 0; i < 3; ++i)
        once();
    for (auto _ : state)
        once();
}

// The floor's drawing of one label: the Latin name and the Japanese name on two lines from the corner, no
// fitting, no styling. The Latin font alternates between upright and italic so that the PDF embeds every
// face the labels use.
struct PlainFonts {
    QFont latin[2] = {labels::latinFont(false), labels::latinFont(true)};
    QFont japanese = labels::japaneseFont();

    PlainFonts() {
        for (QFont* f : {&latin[0], &latin[1], &japanese})
            f->setPointSizeF(kFloorPoints);
    }

    void draw(QPainter& painter, const QRectF& label, const labels::LabelText& text, int index, double k,
              const QString& memo = QString()) const {
        const QPointF corner = label.topLeft() * k;
        const double line = kFloorPoints * 1.2 * k;
        painter.setFont(latin[index % 2]);
        painter.drawText(corner + QPointF(0, line), text.latin);
        painter.setFont(japanese);
        painter.drawText(corner + QPointF(0, 2 * line), text.japanese);
        if (!memo.isEmpty())
            painter.drawText(corner + QPointF(0, 3 * line), memo);
    }
};

// The PDF as the window's PDF button writes it: a PDF writer over a buffer in memory.
template <typename Paint> qint64 writePdf(Paint&& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("ラベル印刷"));
        pdf.setCreator(QStringLiteral("Veradex"));
        if (!paint(pdf))
            return -1;
    }
    return buffer.size();
}

void labelsPdf(benchmark::State& state) {
    const labels::Product& product = sheetOf(state);
    const QList<labels::LabelText> texts = varietyTexts().first(kPdfLabels);
    qint64 bytes = 0;
    int pages = 0;
    measure(state, [&] {
        const labels::LabelSheet sheet(product, texts, labels::LabelOptions{});
        bytes = writePdf([&](QPdfWriter& pdf) { return sheet.paintAll(pdf); });
        pages = sheet.pageCount();
    });
    if (bytes <= 0)
        state.SkipWithError("the PDF was not written");
    state.counters["pages"] = pages;
    state.counters["pdf"] = double(bytes);
}

void labelsPdfFloor(benchmark::State& state) {
    const labels::Product& product = sheetOf(state);
    const QList<labels::LabelText> texts = varietyTexts().first(kPdfLabels);
    const QList<QRectF> rects = product.labelRects();
    const PlainFonts fonts;
    qint64 bytes = 0;
    measure(state, [&] {
        bytes = writePdf([&](QPdfWriter& pdf) {
            pdf.setPageLayout(
                QPageLayout(QPageSize(product.page, QPageSize::Point, QString(), QPageSize::ExactMatch),
                            QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
            QPainter painter(&pdf);
            const double k = pdf.logicalDpiX() / 72.0;
            for (int i = 0; i < texts.size(); ++i) {
                if (i > 0 && i % rects.size() == 0 && !pdf.newPage())
                    return false;
                fonts.draw(painter, rects[i % rects.size()], texts[i], i, k);
            }
            return painter.end();
        });
    });
    if (bytes <= 0)
        state.SkipWithError("the PDF was not written");
    state.counters["pages"] = double((texts.size() + rects.size() - 1) / rects.size());
    state.counters["pdf"] = double(bytes);
}

// What the preview's paint does around the page: the page scaled into the widget, painted into an image at
// the widget's pixels (device pixel ratio 1 here) with the image's resolution set so that point sizes map to
// them, and the image drawn onto the widget with its shadow. `surface` stands for the widget.
template <typename Paint> void paintPreview(QImage& surface, QSizeF page, Paint&& paintPage) {
    QPainter p(&surface);
    p.fillRect(surface.rect(), QColor(200, 200, 200));
    const double scale = std::min((surface.width() - 2 * kPreviewMargin) / page.width(),
                                  (surface.height() - 2 * kPreviewMargin) / page.height());
    const QSizeF shown = page * scale;
    const QPointF at((surface.width() - shown.width()) / 2, (surface.height() - shown.height()) / 2);
    QImage image(shown.toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(72 * scale / 0.0254));
    image.setDotsPerMeterY(qRound(72 * scale / 0.0254));
    image.fill(Qt::white);
    {
        QPainter ip(&image);
        paintPage(ip, scale);
    }
    p.fillRect(QRectF(at + QPointF(3, 3), shown), QColor(150, 150, 150));
    p.drawImage(at, image);
}

// As the window after a changed setting: a sheet of the texts the first page needs, its first page painted.
void labelPreview(benchmark::State& state) {
    const labels::Product& product = sheetOf(state);
    const QList<labels::LabelText> texts = varietyTexts().first(product.labelsPerSheet());
    QImage surface(kPreviewSize, QImage::Format_ARGB32_Premultiplied);
    labels::LabelOptions options;
    int changes = 0;
    measure(state, [&] {
        options.memo = kMemos[changes++ % 2];
        const labels::LabelSheet sheet(product, texts, options);
        paintPreview(surface, sheet.pageSize(0),
                     [&](QPainter& painter, double k) { sheet.paintPage(painter, 0, k, true); });
    });
}

void labelPreviewFloor(benchmark::State& state) {
    const labels::Product& product = sheetOf(state);
    const QList<labels::LabelText> texts = varietyTexts().first(product.labelsPerSheet());
    const QList<QRectF> rects = product.labelRects();
    const PlainFonts fonts;
    QImage surface(kPreviewSize, QImage::Format_ARGB32_Premultiplied);
    int changes = 0;
    measure(state, [&] {
        const QString& memo = kMemos[changes++ % 2];
        paintPreview(surface, product.page, [&](QPainter& painter, double k) {
            for (int i = 0; i < texts.size(); ++i)
                fonts.draw(painter, rects[i], texts[i], i, k, memo);
        });
    });
}

// The program's windows in a working folder holding a copy of the shipped data, made on first use by the
// benchmark that needs them; the settings go to a folder of their own, not the user's.
struct Program {
    QTemporaryDir dir;
    Windows windows;
};
std::unique_ptr<Program> program;

TLabels* labelsWindow(benchmark::State& state) {
    if (!program) {
        auto made = std::make_unique<Program>();
        const QString from = QStringLiteral(VERADEX_DATA_DIR "/") + QString::fromUtf8("リストデータ");
        const QString to = QDir(made->dir.path()).filePath(QString::fromUtf8("リストデータ"));
        if (!made->dir.isValid() || !QDir().mkpath(to))
            return nullptr;
        for (const QString& name : QDir(from).entryList(QDir::Files))
            if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
                return nullptr;
        qputenv("XDG_CONFIG_HOME", QDir(made->dir.path()).filePath(QStringLiteral("config")).toLocal8Bit());
        if (chdir(QFile::encodeName(made->dir.path()).constData()) != 0)
            return nullptr;
        made->windows = Windows::create();
        program = std::move(made);
    }
    TLabels* w = program->windows.labels.get();
    w->showLabels();
    QCoreApplication::processEvents();
    const labels::Product& product = sheetOf(state);
    for (int i = 0; i < w->products().size(); ++i)
        if (w->products()[i].name() == product.name())
            w->ListBox1->setCurrentRow(i);
    w->CheckBox3->setChecked(true);
    if (!w->chosenProduct() || w->chosenProduct()->name() != product.name())
        return nullptr;
    return w;
}

// The preview of the window: its only child that is a plain QWidget (its class is the window's own).
QWidget* previewOf(TLabels* w) {
    QWidget* found = nullptr;
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->metaObject() == &QWidget::staticMetaObject) {
            if (found)
                return nullptr;
            found = child;
        }
    return found;
}

// The same through the window: the memo typed anew (its change runs SettingChanged), the preview repainted.
void labelPreviewWindow(benchmark::State& state) {
    TLabels* w = labelsWindow(state);
    QWidget* preview = w ? previewOf(w) : nullptr;
    if (!preview) {
        state.SkipWithError("the window or its preview could not be made");
        return;
    }
    int changes = 0;
    measure(state, [&] {
        w->Edit2->setText(kMemos[changes++ % 2]);
        preview->repaint();
    });
    state.counters["width"] = preview->width();
    state.counters["height"] = preview->height();
    w->hide();
}

struct Comparison {
    const char* operation;
    const char* floor;
    double goalRatio; // 0: none
    double goalMs;    // 0: none
};

const Comparison kComparisons[] = {
    {"LabelsPdf", "LabelsPdfFloor", 2, 0},
    {"LabelPreview", "LabelPreviewFloor", 0, 50},
    {"LabelPreview/window", "LabelPreviewFloor", 0, 50},
};

void registerAll() {
    auto add = [](const char* name, auto&& fn) {
        auto* b = benchmark::RegisterBenchmark(name, fn);
        for (int labels : kSheets)
            b->Arg(labels);
        b->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    add("LabelsPdf", labelsPdf);
    add("LabelsPdfFloor", labelsPdfFloor);
    add("LabelPreview", labelPreview);
    add("LabelPreview/window", labelPreviewWindow);
    add("LabelPreviewFloor", labelPreviewFloor);
}

// The console report, followed by the ratio table over the medians (or the single runs without repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        keepMedians(runs, results_, [](Result&, const Run&) {});
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        // A Markdown table, so that a run can be pasted into the performance notes as it is.
        std::printf("\n| operation | labels a sheet | time | floor | ratio | goal | ratio (CPU time) | floor "
                    "measured |\n|---|---:|---:|---:|---:|---|---:|---|\n");
        for (const Comparison& c : kComparisons) {
            for (int labels : kSheets) {
                const Result* op = find(c.operation, labels);
                const Result* fl = find(c.floor, labels);
                if (!op || !fl)
                    continue;
                const double ratio = op->ns / fl->ns;
                char goal[32] = "-";
                if (c.goalRatio > 0)
                    std::snprintf(goal, sizeof goal, "%s %g",
                                  ratio <= c.goalRatio ? "met, <=" : "MISSED, <=", c.goalRatio);
                else if (c.goalMs > 0)
                    std::snprintf(goal, sizeof goal, "%s %g ms",
                                  op->ns <= c.goalMs * 1e6 ? "met, <=" : "MISSED, <=", c.goalMs);
                std::printf("| %s | %d | %.2f ms | %.2f ms | %.2f | %s | %.2f | %s |\n", c.operation, labels,
                            op->ns / 1e6, fl->ns / 1e6, ratio, goal, op->cpuNs / fl->cpuNs, c.floor);
            }
        }
        std::printf(
            "\nTimes are wall-clock medians of %s.\n",
            std::any_of(results_.begin(), results_.end(), [](const auto& e) { return e.second.fromMedian; })
                ? "the repetitions"
                : "single runs (pass --benchmark_repetitions)");
    }

private:
    using Result = MedianRun;

    const Result* find(const char* name, int labels) const {
        const auto it = results_.find(std::string(name) + "/" + std::to_string(labels));
        return it == results_.end() ? nullptr : &it->second;
    }

    std::map<std::string, Result> results_;
};

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    // The fonts, the PDF writer and the windows need the application object, the program's own.
    int qtArgc = 1;
    Application application(qtArgc, argv);
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    program.reset();
    return 0;
}
