// The application object: an error that escapes an event handler is shown in an error box and the
// application ends, instead of unwinding through the event loop.
#pragma once

#include <QApplication>

#include <exception>

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows, in Japanese, that an error escaped and the application ends.
    static void showError(std::exception_ptr error);
};
