#include "Application.h"

#include "AppControl.h"
#include "Dialogs.h"

#include <cstdio>
#include <exception>
#include <new>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showError(std::current_exception());
    }
    app::requestEnd();
    return false;
}

void Application::showError(std::exception_ptr error) {
    // The user reads Japanese only; the exception's own English text goes to standard error.
    QString text = QStringLiteral("予期しないエラーが起きたため、Veradex を終了します。");
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        text = QStringLiteral("メモリが足りなくなったため、Veradex を終了します。");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veradex: %s\n", e.what());
    } catch (...) {
    }
    showMessage(nullptr, text, QStringLiteral("Veradex"), StyleError);
}
