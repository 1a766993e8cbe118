// Every modal message box, file dialog and link opening of the program goes through this interface, so that
// tests can script the answers instead of blocking on a real dialog.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class QPrinter;
class QWidget;

// Message box styles by their classic values: icon and buttons.
enum MessageStyle : int {
    StylePlain = 0,           // OK
    StyleError = 16,          // error icon, OK
    StyleQuestion = 32,       // question icon, OK
    StyleQuestionCancel = 33, // question icon, OK and Cancel
    StyleWarning = 48,        // warning icon, OK
};

enum class Answer { Ok, Cancel };

struct FileRequest {
    QString defaultSuffix; // appended when the name typed has none, e.g. "csv"
    QString filter;        // Qt filter text, e.g. "リストファイル(*.csv);;すべて(*.*)"
    bool confirmOverwrite = false;
    int selectedFilter = 0; // the file type chosen when the dialog opens
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // `detail`, when given, stands under the text in smaller words: the cause of a failure.
    virtual Answer message(QWidget* parent, const QString& text, const QString& title, int style,
                           const QString& detail) = 0;
    // The chosen file's full path, or nothing when cancelled.
    virtual std::optional<QString> openFileName(QWidget* parent, const FileRequest& request) = 0;
    // `chosenFilter`, when given, learns which file type of the filter the user chose.
    virtual std::optional<QString> saveFileName(QWidget* parent, const FileRequest& request,
                                                int* chosenFilter = nullptr) = 0;
    // False when no program could be started for the link.
    virtual bool openUrl(const QUrl& url) = 0;
    // The platform's print dialog on `printer`: true when the user chose to print (the printer then holds
    // the choices made).
    virtual bool print(QWidget* parent, QPrinter* printer) = 0;

    // The instance in use: the real dialogs unless a test installed its own.
    static Dialogs& instance();
    // Installs `dialogs` (not owned); nullptr restores the real ones.
    static void install(Dialogs* dialogs);
};

// Shorthand for the common message box.
inline Answer showMessage(QWidget* parent, const QString& text, const QString& title, int style,
                          const QString& detail = {}) {
    return Dialogs::instance().message(parent, text, title, style, detail);
}
