// The application entry: six windows, each complete before the next, then the event loop.
#include "Application.h"

#include <QIcon>

#include <exception>

int main(int argc, char** argv) {
    Application application(argc, argv);
    // Lets the desktop match the windows to the installed entry and its icon; an uninstalled build has none.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.suireikai.Veradex"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("veradex")));
    try {
        return Application::run();
    } catch (...) {
        Application::showError(std::current_exception());
    }
    return 1;
}
