// Dialogs for the tools and test helpers that show the program's windows without a user: messages go to
// standard error, file dialogs are cancelled and links do not open; nothing waits. Not part of the program.
#pragma once

#include "Dialogs.h"

class ConsoleDialogs final : public Dialogs {
public:
    Answer message(QWidget* parent, const QString& text, const QString& title, int style,
                   const QString& detail) override;
    std::optional<QString> openFileName(QWidget*, const FileRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(QWidget*, const FileRequest&, int*) override { return std::nullopt; }
    bool openUrl(const QUrl&) override { return false; }
    bool print(QWidget*, QPrinter*) override { return false; }
};
