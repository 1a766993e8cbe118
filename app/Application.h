// The application object: an error that escapes an event handler is shown in an error box and the
// application ends, instead of unwinding through the event loop.
#pragma once

#include <QApplication>

#include <exception>

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Creates the windows in the working directory (or the user's data folder when asked), runs the event
    // loop and returns the exit status: 0 after a normal end, 1 when the program ended on a failure (a
    // start-up that could not load its list or prepare its folder, a list that could not be opened later).
    static int run();

    // Qt's own texts (standard buttons, file dialogs, the text fields' context menus) in Japanese, from
    // Qt's translations where they are installed; false when they are not, and Qt's English stays.
    static bool installQtTranslations();

    // Shows, in Japanese, that an error escaped and the application ends.
    static void showError(std::exception_ptr error);
};
