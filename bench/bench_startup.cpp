// Start-up: the time from starting the program until its main window is shown and painted, on the offscreen
// platform, beside the same program showing one empty QWidget (the floor of Qt itself); and the peak memory
// of each process.
//
// veradex-bench-startup [RUNS]          runs every case RUNS times (default 15), interleaved, and prints the
//                                       medians and ratios
// veradex-bench-startup --child empty   one empty window
// veradex-bench-startup --child app DIR the six windows, with DIR as the working directory
// veradex-bench-startup --window W H    an empty window of W x H pixels until it is closed: the floor of
//                                       tools/bench/outside
#include "AppControl.h"
#include "Application.h"
#include "GenList.h"
#include "Sjis.h"
#include "TextFile.h"
#include "Windows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Ends the process as soon as `window` has been painted once: every widget of a window is painted in the same
// pass, which ends before control returns to the event loop.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_)
            painted = true;
        return false;
    }
    bool painted = false;

private:
    QWidget* window_;
};

// The process's own peak resident set (VmHWM), which starts anew at exec, unlike the rusage of a child.
long long peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

[[noreturn]] void waitShownAndExit(QWidget* window, Clock::time_point start) {
    FirstPaint paint(window);
    window->show();
    while (!paint.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("%.3f %lld\n", ms, peakResidentKiB());
    std::fflush(stdout);
    // Tearing the windows down is not part of the start-up.
    std::_Exit(0);
}

int child(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    const bool app = std::strcmp(argv[2], "app") == 0;
    if (app && (argc < 4 || chdir(argv[3]) != 0))
        return 2;
    int qtArgc = 1;
    Application application(qtArgc, argv);
    if (!app) {
        QWidget empty;
        empty.resize(320, 240);
        waitShownAndExit(&empty, start);
    }
    // As the application entry does it: six windows, each complete before the next.
    if (!sjis::available())
        return 1;
    const Windows windows = Windows::create();
    if (app::endRequested())
        return 1;
    waitShownAndExit(windows.open.get(), start);
}

int floorWindow(char** argv) {
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    if (width <= 0 || height <= 0)
        return 2;
    int qtArgc = 1;
    Application application(qtArgc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("veradex-bench-window"));
    window.resize(width, height);
    window.show();
    return QApplication::exec();
}

struct Case {
    const char* name = "";
    std::vector<std::string> args;
    qint64 listBytes = 0;
    std::vector<double> wall, inside, rss; // ms, ms, KiB
};

// One run of the child: its wall-clock time, its own time to the shown window and its peak resident memory.
// The child's messages to stderr are dropped.
bool runChild(const std::string& self, Case& c) {
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>("--child")};
    for (const std::string& a : c.args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        return false;
    c.wall.push_back(wall);
    double inside = 0;
    long long rss = -1;
    if (std::sscanf(text.c_str(), "%lf %lld", &inside, &rss) != 2 || rss < 0)
        return false;
    c.inside.push_back(inside);
    c.rss.push_back(double(rss));
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A working directory with the shipped data, the variety list replaced by a generated one of `rows` rows
// when `rows` is not 0.
bool makeWorkDir(const QString& dir, int rows, qint64& listBytes) {
    const QString from = QStringLiteral(VERADEX_DATA_DIR "/") + QString::fromUtf8("リストデータ");
    const QString to = QDir(dir).filePath(QString::fromUtf8("リストデータ"));
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
            return false;
    const QString list = QDir(to).filePath(QString::fromUtf8("洋らんリスト.csv"));
    if (rows > 0 && (!QFile::remove(list) || !textfile::saveBytes(list, genlist::generate(rows, 1))))
        return false;
    listBytes = QFileInfo(list).size();
    return true;
}

int driver(int runs, const char* self) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The lists are generated before any child runs; Qt itself is needed for that only.
    int qtArgc = 1;
    char* qtArgv[] = {const_cast<char*>(self), nullptr};
    QCoreApplication core(qtArgc, qtArgv);
    QTemporaryDir tmp(QDir::temp().filePath(QStringLiteral("veradex-startup-XXXXXX")));
    if (!tmp.isValid() || !sjis::available())
        return 1;
    std::vector<Case> cases;
    Case empty;
    empty.name = "empty QWidget (floor)";
    empty.args = {"empty"};
    cases.push_back(empty);
    const struct {
        const char* name;
        int rows;
    } lists[] = {{"shipped data", 0}, {"11,999 rows", 11999}, {"1,000,000 rows", 1000000}};
    for (const auto& l : lists) {
        const QString dir = tmp.filePath(QString::number(l.rows));
        Case c;
        c.name = l.name;
        c.args = {"app", dir.toStdString()};
        if (!makeWorkDir(dir, l.rows, c.listBytes)) {
            std::fprintf(stderr, "veradex-bench-startup: cannot prepare %s\n", qPrintable(dir));
            return 1;
        }
        cases.push_back(c);
    }
    const std::string me = QCoreApplication::applicationFilePath().toStdString();
    // Interleaved, so that a change of the machine's load falls on every case alike.
    for (int i = 0; i < runs; ++i)
        for (Case& c : cases)
            if (!runChild(me, c)) {
                std::fprintf(stderr, "veradex-bench-startup: the run \"%s\" failed\n", c.name);
                return 1;
            }

    const Case& floor = cases[0];
    const double floorWall = median(floor.wall), floorRss = median(floor.rss);
    std::printf(
        "\n| start-up | list file | until shown (wall) | in the process | ratio to floor | goal | peak RSS "
        "| RSS above floor / file size |\n|---|---:|---:|---:|---:|---|---:|---:|\n");
    const double goals[] = {0, 1.5, 2, 0};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const double ratio = median(c.wall) / floorWall;
        char goal[32] = "-", perByte[32] = "-";
        if (goals[i] > 0)
            std::snprintf(goal, sizeof goal, "%s %g", ratio <= goals[i] ? "met, <=" : "MISSED, <=", goals[i]);
        // The memory goal is for the million rows; the smaller lists are within the noise of the windows.
        if (i == cases.size() - 1) {
            const double above = (median(c.rss) - floorRss) * 1024 / double(c.listBytes);
            std::snprintf(perByte, sizeof perByte, "%.2f (%s 3)", above,
                          above <= 3 ? "met, <=" : "MISSED, <=");
        }
        std::printf("| %s | %s | %.1f ms | %.1f ms | %.2f | %s | %.1f MiB | %s |\n", c.name,
                    c.listBytes ? (std::to_string(c.listBytes) + " B").c_str() : "-", median(c.wall),
                    median(c.inside), ratio, goal, median(c.rss) / 1024, perByte);
    }
    std::printf("\nMedians of %d interleaved runs of each case; offscreen platform.\n", runs);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--window") == 0)
        return floorWindow(argv);
    const int runs = argc >= 2 ? std::atoi(argv[1]) : 15;
    if (runs < 1) {
        std::fprintf(stderr, "usage: veradex-bench-startup [RUNS]\n");
        return 2;
    }
    return driver(runs, argv[0]);
}
