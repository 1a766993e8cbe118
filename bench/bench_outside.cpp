// The program measured from outside, as a user meets it: started on an X server, clicked with XTest, and
// judged done by what can be seen from outside (a window mapped, pixels changed, the list file replaced,
// the process ended), each beside the floor the driver measures with the other modes here.
// tools/bench/outside runs it; see docs/performance.md.
//
// veradex-bench-outside session [--timeout S] [--title T] DIR STEP... -- PROGRAM [ARG...]
//     runs PROGRAM in DIR on $DISPLAY, the steps one after another, and prints one line per step:
//     start=REF   until the window titled T (default the main window's caption) is mapped and its pixels are
//                 those in REF; without REF yet, waits until the window is still and writes REF. Also prints
//                 how long no window of the program was mapped at all
//     sort        clicks the sort button; until the grid's first rows show other text and the program answers
//     search=TEXT types TEXT into the search box (not timed), clicks the search button; until a message box
//     save=FILE   clicks the save button; until FILE has been replaced (then closes the message that follows)
//     exit        clicks the exit button; until the process has ended, and prints its peak resident memory
//     close       closes the window as a window manager would; until the process has ended
// veradex-bench-outside time -- PROGRAM [ARG...]   wall-clock time and peak memory of a whole process
// veradex-bench-outside lines FILE                 reads FILE and finds every line end (a floor process)
// veradex-bench-outside memmem FILE PATTERN        time of one memmem over FILE's bytes (read first)
// veradex-bench-outside write FILE DIR             time of writing FILE's bytes (read first) to a new file
//                                                  in DIR with one write and fsync
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

pid_t child = 0;

[[noreturn]] void fail(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::fprintf(stderr, "veradex-bench-outside: ");
    std::vfprintf(stderr, format, args);
    std::fprintf(stderr, "\n");
    va_end(args);
    if (child > 0)
        kill(child, SIGKILL);
    std::exit(1);
}

// --- What the program shows, from ui/Uopen.cpp: the centres of its controls in the client area of the main
// window (below the menu bar), and the grid's rows.
struct Point {
    int x, y;
};
const char* const kMainTitle = "洋ラン属種名検索　Veradex";
constexpr Point kSearchBox{407 + 60, 36 + 14};
constexpr Point kSearchButton{562 + 25, 38 + 12};
constexpr Point kSortButton{752 + 37, 576 + 12};
constexpr Point kSaveButton{848 + 37, 576 + 12};
constexpr Point kExitButton{944 + 37, 576 + 12};
// The grid stands at y 96 with a 1-pixel frame and a 24-pixel header; its rows are 24 pixels high. The
// probe covers the name columns of the first two data rows, which a sort of a shuffled list changes.
constexpr int kGridTop = 96;
constexpr int kProbeX = 126, kProbeY = kGridTop + 25, kProbeWidth = 815, kProbeHeight = 48;
// A column of the client area with nothing between the menu bar and the grid (the search button ends at
// 612, the copy options begin at 623), to find the menu bar's height.
constexpr int kClearColumn = 617;
constexpr unsigned long kWindowColour = 0xFFE6E6; // forms::kWindowColor
const char* const kSearchMessageTitle = "検索エラー";
const char* const kSaveMessageTitle = "ファイル保存";

// Freezes are probed with _NET_WM_PING, which Qt answers from the GUI thread's event loop (also inside a
// modal dialog's loop) this often: a freeze is the longest wait for an answer, so it comes out up to one
// period too short. Qt answers a ping before it delivers the input read with it, so the probe sent with a
// click says nothing; the next one does.
constexpr double kPingPeriodMs = 20;

// Pings may reach a window the program has just destroyed, and an image may be asked of a window not yet
// viewable: neither may end the measurement (XGetImage then returns nothing).
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

struct Ping {
    Clock::time_point sent;
    // A window of the program other than the main one (a progress dialog) was mapped when it was sent: the
    // user was told to wait. One mapped later, such as the message at the end, does not count.
    bool dialog = false;
};

struct Freeze {
    double longest = 0, bare = 0; // the longest wait for an answer; the longest with no dialog mapped
    void add(double ms, bool dialog) {
        longest = std::max(longest, ms);
        if (!dialog)
            bare = std::max(bare, ms);
    }
};

class Session {
public:
    Session(const std::string& title, double timeoutMs) : title_(title), timeoutMs_(timeoutMs) {
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_)
            fail("cannot open the display \"%s\"", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        int eventBase, errorBase, major, minor;
        if (!XTestQueryExtension(dpy_, &eventBase, &errorBase, &major, &minor))
            fail("the X server has no XTest");
        XSetErrorHandler(ignoreXErrors);
        root_ = DefaultRootWindow(dpy_);
        // Maps of top-level windows, and the pings' answers, which Qt sends to the root with this mask.
        XSelectInput(dpy_, root_, SubstructureNotifyMask | StructureNotifyMask);
        wmProtocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
        wmDelete_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
        netWmPing_ = XInternAtom(dpy_, "_NET_WM_PING", False);
        netWmPid_ = XInternAtom(dpy_, "_NET_WM_PID", False);
        netWmName_ = XInternAtom(dpy_, "_NET_WM_NAME", False);
        utf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
        // The pointer starts off the windows (the main one is centred, others open at the top left), so that
        // no hover or focus changes what the first paint shows.
        XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), DisplayWidth(dpy_, DefaultScreen(dpy_)) - 1,
                             DisplayHeight(dpy_, DefaultScreen(dpy_)) - 1, CurrentTime);
        XSync(dpy_, False);
    }

    void spawn(const std::string& dir, char** argv) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        started_ = Clock::now();
        const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
            fail("cannot start %s: %s", argv[0], std::strerror(error));
        pidfd_ = int(syscall(SYS_pidfd_open, child, 0));
        if (pidfd_ < 0)
            fail("pidfd_open: %s", std::strerror(errno));
    }

    void run(const std::string& step) {
        const std::string name = step.substr(0, step.find('='));
        const std::string arg = step.find('=') == std::string::npos ? "" : step.substr(step.find('=') + 1);
        if (name == "start")
            start(arg);
        else if (name == "sort")
            sort();
        else if (name == "search")
            search(arg);
        else if (name == "save")
            save(arg);
        else if (name == "exit" || name == "close")
            end(name == "exit");
        else
            fail("unknown step \"%s\"", step.c_str());
        std::fflush(stdout);
    }

private:
    // --- Waiting: X events, pings, the list's folder and the child's end, until `done` says so.
    void waitFor(const char* what, const std::function<bool()>& done, double pollMs = 2,
                 double timeoutMs = 0) {
        const Clock::time_point begin = Clock::now();
        if (timeoutMs <= 0)
            timeoutMs = timeoutMs_;
        for (;;) {
            drainEvents();
            if (!exited_ && childEnded())
                exited_ = true;
            if (done())
                return;
            if (exited_ && !expectExit_)
                fail("the program ended while waiting for %s", what);
            if (msBetween(begin, Clock::now()) > timeoutMs)
                fail("timed out after %.1f s waiting for %s", timeoutMs / 1000, what);
            pingIfDue();
            pollfd fds[3] = {{ConnectionNumber(dpy_), POLLIN, 0}, {pidfd_, POLLIN, 0}, {inotify_, POLLIN, 0}};
            poll(fds, inotify_ >= 0 ? 3 : 2, int(std::max(1.0, pollMs)));
        }
    }

    void drainEvents() {
        while (XPending(dpy_)) {
            XEvent e;
            XNextEvent(dpy_, &e);
            const Clock::time_point now = Clock::now();
            if (e.type == MapNotify && !e.xmap.override_redirect && windowPid(e.xmap.window) == child) {
                if (!anyMapped_) {
                    anyMapped_ = true;
                    firstMappedAt_ = now;
                }
                // Tooltips and menus are override-redirect and never count; every other window does.
                if (!main_ && windowTitle(e.xmap.window) == title_) {
                    main_ = e.xmap.window;
                    mainGone_ = false;
                } else if (e.xmap.window != main_) {
                    dialogs_[e.xmap.window] = windowTitle(e.xmap.window);
                }
            } else if (e.type == UnmapNotify || e.type == DestroyNotify) {
                const Window w = e.type == UnmapNotify ? e.xunmap.window : e.xdestroywindow.window;
                dialogs_.erase(w);
                if (w == main_ && !mainGone_) {
                    mainGone_ = true;
                    mainGoneAt_ = now;
                }
            } else if (e.type == ClientMessage && e.xclient.message_type == wmProtocols_ &&
                       Atom(e.xclient.data.l[0]) == netWmPing_) {
                const auto it = pings_.find(e.xclient.data.l[1]);
                if (it != pings_.end()) {
                    if (it->second.sent >= opStart_)
                        freeze_.add(msBetween(it->second.sent, now), it->second.dialog);
                    answered_ = std::max(answered_, it->first);
                    pings_.erase(it);
                }
            }
        }
    }

    bool childEnded() {
        pollfd fd{pidfd_, POLLIN, 0};
        if (poll(&fd, 1, 0) <= 0)
            return false;
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) != child)
            fail("wait4: %s", std::strerror(errno));
        endedAt_ = Clock::now();
        peakKiB_ = usage.ru_maxrss;
        exitStatus_ = status;
        child = 0; // reaped: its number may be given to another process
        return true;
    }

    // The window the user looks at: the main one, or a window the program shows before it.
    Window pingTarget() const {
        if (main_ && !mainGone_)
            return main_;
        return dialogs_.empty() ? 0 : dialogs_.begin()->first;
    }

    long ping() {
        const Window target = pingTarget();
        if (!target)
            return 0;
        sendProtocol(target, netWmPing_, ++seq_, long(target));
        lastPing_ = Clock::now();
        pings_[seq_] = {lastPing_, !dialogs_.empty()};
        return seq_;
    }

    void pingIfDue() {
        if (msBetween(lastPing_, Clock::now()) >= kPingPeriodMs)
            ping();
    }

    // Waits until the program's event loop has come round to what was sent to it so far (the input read
    // with the ping is delivered right after the answer).
    void waitIdle(const char* what) {
        const long seq = ping();
        waitFor(what, [&] { return answered_ >= seq; });
    }

    void pause(double ms) {
        const Clock::time_point until = Clock::now() + std::chrono::microseconds(long(ms * 1000));
        waitFor(
            "a pause", [&] { return Clock::now() >= until; }, 5, ms + 1000);
    }

    // The operation's clock starts just before its input is sent, its freeze probes right after it.
    void beginOp(const std::function<void()>& input) {
        freeze_ = {};
        opStart_ = Clock::now();
        input();
        ping();
    }

    // Pings still unanswered when the operation ended were waiting all that time.
    Freeze endOp(Clock::time_point done) {
        for (const auto& [seq, p] : pings_)
            if (p.sent >= opStart_ && p.sent < done)
                freeze_.add(msBetween(p.sent, done), p.dialog);
        return freeze_;
    }

    void report(const std::string& name, Clock::time_point done, const Freeze& f) {
        std::printf("%s %.3f freeze %.1f bare %.1f\n", name.c_str(), msBetween(opStart_, done), f.longest,
                    f.bare);
    }

    // --- Properties, images and input.
    long windowPid(Window w) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(dpy_, w, netWmPid_, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data && count == 1)
            pid = long(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    std::string windowTitle(Window w) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(dpy_, w, netWmName_, 0, 1024, False, utf8_, &type, &format, &count, &after,
                               &data) == Success &&
            data)
            title.assign(reinterpret_cast<char*>(data), count);
        if (data)
            XFree(data);
        return title;
    }

    // The pixels of a rectangle of `w`; empty when the window cannot show it (not viewable yet).
    std::string grab(Window w, int x, int y, int width, int height) {
        XImage* image = XGetImage(dpy_, w, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::string bytes(image->data, size_t(image->bytes_per_line) * size_t(height));
        XDestroyImage(image);
        return bytes;
    }

    void geometry(Window w, int& x, int& y, int& width, int& height) {
        Window unused;
        int wx, wy;
        unsigned int ww, wh, border, depth;
        if (!XGetGeometry(dpy_, w, &unused, &wx, &wy, &ww, &wh, &border, &depth) ||
            !XTranslateCoordinates(dpy_, w, root_, 0, 0, &x, &y, &unused))
            fail("the window is gone");
        width = int(ww);
        height = int(wh);
    }

    // Five full-width lines of the window: enough to tell an unpainted or half-painted window from the
    // finished one, cheap enough to take every 2 ms.
    std::string startProbe() {
        int x, y, w, h;
        geometry(main_, x, y, w, h);
        std::string all;
        for (int line : {8, h / 4, h / 2, 3 * h / 4, h - 12}) {
            const std::string bytes = grab(main_, 0, line, w, 1);
            if (bytes.empty())
                return {};
            all += bytes;
        }
        return all;
    }

    // The menu bar's height, from the first pixel of the window's own colour above the grid's frame.
    int clientTop() {
        if (clientTop_ >= 0)
            return clientTop_;
        XImage* image = XGetImage(dpy_, main_, kClearColumn, 0, 1, 200, AllPlanes, ZPixmap);
        if (!image)
            fail("cannot read the main window's pixels");
        for (int y = 199; y >= 0 && clientTop_ < 0; --y)
            if ((XGetPixel(image, 0, y) & 0xFFFFFF) == kWindowColour)
                clientTop_ = y - (kGridTop - 1);
        XDestroyImage(image);
        if (clientTop_ < 0 || clientTop_ > 80)
            fail("the grid is not where ui/Uopen.cpp places it (menu bar height %d)", clientTop_);
        return clientTop_;
    }

    // Moves the pointer onto a control of the main window and lets the program settle (hover effects), so
    // that the click itself is all that is timed.
    void pointAt(Point p) {
        int x, y, w, h;
        geometry(main_, x, y, w, h);
        XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), x + p.x, y + clientTop() + p.y, CurrentTime);
        XFlush(dpy_);
        pause(150);
        waitIdle("the program to settle before a click");
    }

    void click() {
        XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
        XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
        XFlush(dpy_);
    }

    // A WM_PROTOCOLS message, as a window manager sends it.
    void sendProtocol(Window w, Atom protocol, long data1, long data2) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = wmProtocols_;
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(protocol);
        e.xclient.data.l[1] = data1;
        e.xclient.data.l[2] = data2;
        XSendEvent(dpy_, w, False, NoEventMask, &e);
        XFlush(dpy_);
    }

    void closeWindow(Window w) { sendProtocol(w, wmDelete_, CurrentTime, 0); }

    // A message box of the program now mapped, titled `title`.
    Window messageBox(const std::string& title) const {
        for (const auto& [w, t] : dialogs_)
            if (t == title)
                return w;
        return 0;
    }

    void dismiss(Window box) {
        closeWindow(box);
        waitFor("the message box to close", [&] { return !dialogs_.count(box); });
    }

    // --- The steps.
    void start(const std::string& referencePath) {
        std::string reference;
        if (std::ifstream in{referencePath, std::ios::binary})
            reference.assign(std::istreambuf_iterator<char>(in), {});
        opStart_ = started_;
        freeze_ = {};
        Clock::time_point done;
        if (!reference.empty()) {
            // Polled, as nothing from outside tells that a paint has reached the screen.
            waitFor("the window to be shown and painted", [&] {
                if (!main_ || startProbe() != reference)
                    return false;
                done = Clock::now();
                return true;
            });
        } else {
            // The first run of a case learns what the finished window looks like.
            waitFor("the window to be mapped", [&] { return main_ != 0; });
            pause(1500);
            waitIdle("the program to settle after the start");
            const std::string first = startProbe();
            pause(500);
            if (first.empty() || startProbe() != first)
                fail("the window keeps changing after the start");
            std::ofstream(referencePath, std::ios::binary) << first;
            done = Clock::now();
        }
        const Freeze f = endOp(done);
        int x, y, w, h;
        geometry(main_, x, y, w, h);
        report("start", done, f);
        // Until then the user saw nothing at all, and nothing could be pinged.
        std::printf("unseen %.3f\n", msBetween(started_, firstMappedAt_));
        std::printf("window %d %d\n", w, h);
        pause(200);
        waitIdle("the program to settle after the start");
    }

    void sort() {
        pointAt(kSortButton);
        const int top = clientTop() + kProbeY;
        const std::string before = grab(main_, kProbeX, top, kProbeWidth, kProbeHeight);
        if (before.empty())
            fail("cannot read the grid's pixels");
        std::string shown;
        long confirm = 0;
        Clock::time_point done;
        beginOp([this] { click(); });
        // Done when the first rows show other text, no dialog of the program is open, and a ping sent after
        // that is answered with the rows unchanged: a progress dialog may let the program paint while it is
        // still at work, so neither the pixels nor an answer alone would do.
        waitFor(
            "the sorted rows in the grid",
            [&] {
                if (confirm && answered_ >= confirm) {
                    if (grab(main_, kProbeX, top, kProbeWidth, kProbeHeight) == shown && dialogs_.empty()) {
                        done = Clock::now();
                        return true;
                    }
                    confirm = 0;
                }
                if (confirm || !dialogs_.empty())
                    return false;
                const std::string now = grab(main_, kProbeX, top, kProbeWidth, kProbeHeight);
                // The grid hidden during the work shows the window's plain colour: not done yet.
                if (now.empty() || now == before || uniform(now))
                    return false;
                shown = now;
                confirm = ping();
                return false;
            },
            3);
        report("sort", done, endOp(done));
    }

    static bool uniform(const std::string& pixels) {
        for (size_t i = 4; i + 4 <= pixels.size(); i += 4)
            if (std::memcmp(pixels.data() + i, pixels.data(), 3) != 0)
                return false;
        return true;
    }

    void search(const std::string& text) {
        // Typing is not timed; xdotool types any character, remapping a spare key code for those the
        // keyboard lacks.
        pointAt(kSearchBox);
        click();
        waitIdle("the search box to take the focus");
        const std::string command = "xdotool key ctrl+a type --delay 20 -- '" + text + "'";
        if (std::system(command.c_str()) != 0)
            fail("xdotool could not type \"%s\"", text.c_str());
        pause(100);
        waitIdle("the typed text");
        pointAt(kSearchButton);
        beginOp([this] { click(); });
        Window box = 0;
        Clock::time_point done;
        waitFor("the message that nothing was found", [&] {
            if (!(box = messageBox(kSearchMessageTitle)))
                return false;
            done = Clock::now();
            return true;
        });
        report("search-" + text, done, endOp(done));
        dismiss(box);
    }

    void save(const std::string& file) {
        const size_t slash = file.rfind('/');
        const std::string dir = slash == std::string::npos ? "." : file.substr(0, slash);
        const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
        struct stat before {};
        if (stat(file.c_str(), &before) != 0)
            fail("cannot stat %s", file.c_str());
        pointAt(kSaveButton);
        // The save writes a temporary file and renames it over the list: the rename is the end, which
        // inotify reports the moment it happens (the inode's change would have to be polled).
        inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (inotify_ < 0 || inotify_add_watch(inotify_, dir.c_str(), IN_MOVED_TO | IN_CREATE) < 0)
            fail("inotify on %s: %s", dir.c_str(), std::strerror(errno));
        Clock::time_point done;
        beginOp([this] { click(); });
        waitFor("the list file to be replaced", [&] {
            alignas(inotify_event) char buf[4096];
            for (ssize_t n; (n = read(inotify_, buf, sizeof buf)) > 0;)
                for (char* p = buf; p < buf + n;
                     p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                    if (reinterpret_cast<inotify_event*>(p)->len &&
                        name == reinterpret_cast<inotify_event*>(p)->name) {
                        done = Clock::now();
                        return true;
                    }
            return false;
        });
        const Freeze f = endOp(done);
        close(inotify_);
        inotify_ = -1;
        struct stat after {};
        if (stat(file.c_str(), &after) != 0 || after.st_ino == before.st_ino)
            fail("%s was not replaced", file.c_str());
        report("save", done, f);
        Window box = 0;
        waitFor("the message that the list was saved", [&] { return (box = messageBox(kSaveMessageTitle)); });
        dismiss(box);
    }

    // The exit button, or the window closed as a window manager closes it; peak memory from wait4.
    void end(bool button) {
        if (button)
            pointAt(kExitButton);
        expectExit_ = true;
        beginOp([&] { button ? click() : closeWindow(main_); });
        // Freezes count while the window is still there to be looked at.
        waitFor("the program to end", [&] { return exited_; });
        const Freeze f = endOp(mainGone_ ? std::min(mainGoneAt_, endedAt_) : endedAt_);
        report(button ? "exit" : "close", endedAt_, f);
        if (!WIFEXITED(exitStatus_) || WEXITSTATUS(exitStatus_) != 0)
            fail("the program ended with status %d", exitStatus_);
        std::printf("rss %ld\n", peakKiB_);
    }

    Display* dpy_ = nullptr;
    Window root_ = 0, main_ = 0;
    Atom wmProtocols_, wmDelete_, netWmPing_, netWmPid_, netWmName_, utf8_;
    std::string title_;
    double timeoutMs_;
    int pidfd_ = -1, inotify_ = -1;
    int clientTop_ = -1;
    bool exited_ = false, expectExit_ = false, mainGone_ = false, anyMapped_ = false;
    int exitStatus_ = 0;
    long peakKiB_ = 0;
    Clock::time_point started_, firstMappedAt_, endedAt_, mainGoneAt_, opStart_, lastPing_;
    std::map<Window, std::string> dialogs_; // the program's other top-level windows now mapped, by title
    std::map<long, Ping> pings_;            // unanswered
    long seq_ = 0, answered_ = 0;
    Freeze freeze_;
};

std::vector<char> readAll(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0)
        fail("cannot read %s", path);
    std::vector<char> bytes(size_t(st.st_size));
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            fail("cannot read %s", path);
        done += size_t(n);
    }
    close(fd);
    return bytes;
}

// A whole process, its start included: wall-clock time and peak resident memory.
int timeProcess(char** argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        fail("cannot start %s: %s", argv[0], std::strerror(error));
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        fail("wait4: %s", std::strerror(errno));
    const double ms = msBetween(start, Clock::now());
    child = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("%s ended with status %d", argv[0], status);
    std::printf("time %.3f rss %ld\n", ms, usage.ru_maxrss);
    return 0;
}

// The least a program must do to load the list: read it into memory and find where every line ends.
int lines(const char* path) {
    const std::vector<char> bytes = readAll(path);
    size_t count = 0;
    for (const char *p = bytes.data(), *end = p + bytes.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))); ++p)
        ++count;
    std::printf("%zu\n", count);
    return 0;
}

// One memmem over bytes already in memory, as the program holds the list: reading the file is not timed.
int findFloor(const char* path, const char* pattern) {
    const std::vector<char> bytes = readAll(path);
    const Clock::time_point start = Clock::now();
    const void* hit = memmem(bytes.data(), bytes.size(), pattern, std::strlen(pattern));
    const double ms = msBetween(start, Clock::now());
    if (hit)
        fail("\"%s\" occurs in %s: a search for it would not fail", pattern, path);
    std::printf("memmem %.3f\n", ms);
    return 0;
}

// The bytes already in memory, written with one write and made durable with fsync, as the save must be.
int writeFloor(const char* path, const char* dir) {
    const std::vector<char> bytes = readAll(path);
    const std::string target = std::string(dir) + "/.veradex-bench-write";
    const Clock::time_point start = Clock::now();
    const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || fsync(fd) != 0 ||
        close(fd) != 0)
        fail("cannot write %s: %s", target.c_str(), std::strerror(errno));
    const double ms = msBetween(start, Clock::now());
    unlink(target.c_str());
    std::printf("write %.3f\n", ms);
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: veradex-bench-outside session [--timeout S] [--title T] DIR STEP... -- PROGRAM "
                 "[ARG...]\n       veradex-bench-outside time -- PROGRAM [ARG...]\n"
                 "       veradex-bench-outside lines FILE | memmem FILE PATTERN | write FILE DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode == "lines" && argc == 3)
        return lines(argv[2]);
    if (mode == "memmem" && argc == 4)
        return findFloor(argv[2], argv[3]);
    if (mode == "write" && argc == 4)
        return writeFloor(argv[2], argv[3]);
    if (mode == "time" && argc >= 4 && std::strcmp(argv[2], "--") == 0)
        return timeProcess(argv + 3);
    if (mode != "session")
        return usage();

    double timeoutS = 300;
    std::string title = kMainTitle;
    int i = 2;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0 && argv[i][2]; i += 2) {
        if (std::strcmp(argv[i], "--timeout") == 0)
            timeoutS = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--title") == 0)
            title = argv[i + 1];
        else
            return usage();
    }
    if (i >= argc)
        return usage();
    const std::string dir = argv[i++];
    std::vector<std::string> steps;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        steps.push_back(argv[i]);
    if (i + 1 >= argc || steps.empty() || timeoutS <= 0)
        return usage();
    Session session(title, timeoutS * 1000);
    session.spawn(dir, argv + i + 1);
    for (const std::string& step : steps)
        session.run(step);
    return 0;
}
