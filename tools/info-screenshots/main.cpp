// Shows the about, usage and instant-help windows as the application creates them and saves a picture of
// each: docs/version.png, docs/howto.png and docs/help.png. Given a data folder, every window of the program
// instead, created and coloured as the program does it on that folder's lists (open.png, index.png, …), to
// look at under a desktop theme (QT_QPA_PLATFORMTHEME) or a scale (QT_SCALE_FACTOR).
// Usage: veradex-info-screenshots OUTPUT_DIR [DATA_DIR]   (under a display server, e.g. xvfb-run, or
// offscreen)
#include "Application.h"
#include "Forms.h"
#include "Uhelp.h"
#include "Uhowto.h"
#include "Uversion.h"
#include "Windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <cstdio>

namespace {

void settle(QWidget* window) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000 && !(window->windowHandle() && window->windowHandle()->isExposed())) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    // Let the first paint reach the display before it is read back.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

// What the display shows of the window's client area; the widget's own rendering where the platform cannot
// read the screen back.
QPixmap capture(QWidget* window) {
    QPixmap shot;
    if (QScreen* screen = window->screen(); screen && QGuiApplication::platformName() != u"offscreen")
        shot = screen->grabWindow(window->winId());
    if (shot.isNull() || shot.size() != window->size())
        shot = window->grab();
    return shot;
}

bool save(QWidget* window, const QDir& dir, const char* name) {
    forms::showModeless(window);
    settle(window);
    const QString path = dir.absoluteFilePath(QString::fromLatin1(name));
    const bool ok = capture(window).save(path, "PNG");
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "could not write", qUtf8Printable(path));
    window->close();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [DATA_DIR]\n", argv[0]);
        return 2;
    }
    Application app(argc, argv);
    const QDir dir(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    if (!dir.exists()) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 1;
    }
    if (argc == 3) {
        if (!QDir::setCurrent(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "no folder %s\n", argv[2]);
            return 1;
        }
        forms::useApplicationPalette();
        const Windows windows = Windows::create();
        bool ok = true;
        const std::pair<QWidget*, const char*> all[] = {
            {windows.open.get(), "open.png"},       {windows.index.get(), "index.png"},
            {windows.version.get(), "version.png"}, {windows.howTo.get(), "howto.png"},
            {windows.help.get(), "help.png"},       {windows.zokumei.get(), "zokumei.png"},
            {windows.find.get(), "find.png"},       {windows.batch.get(), "batch.png"},
            {windows.labels.get(), "labels.png"}};
        for (const auto& [window, name] : all)
            ok = save(window, dir, name) && ok;
        return ok ? 0 : 1;
    }
    TVersion version;
    THowTo howTo;
    THelp help;
    bool ok = save(&version, dir, "version.png");
    ok = save(&howTo, dir, "howto.png") && ok;
    ok = save(&help, dir, "help.png") && ok;
    return ok ? 0 : 1;
}
