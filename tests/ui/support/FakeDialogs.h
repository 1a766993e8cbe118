// Scripted stand-in for the program's dialogs: records every request and answers from a script.
#pragma once

#include "Dialogs.h"

#include <QList>
#include <QPrinter>
#include <QString>
#include <QUrl>

#include <deque>
#include <optional>

struct RecordedMessage {
    QString text;
    QString title;
    int style = 0;
    QString detail;
};

class FakeDialogs final : public Dialogs {
public:
    FakeDialogs() { Dialogs::install(this); }
    ~FakeDialogs() override { Dialogs::install(nullptr); }

    // Answers for message boxes in order; Ok when the script is used up.
    std::deque<Answer> answers;
    // Results of file dialogs in order (nullopt: cancelled); cancelled when used up.
    std::deque<std::optional<QString>> files;
    // File types chosen in save dialogs in order (index into the filter); the dialog's own when used up.
    std::deque<int> fileTypes;
    bool urlOpens = true;
    // Print dialogs in order: a PDF file to print into (the user chose "print"), or nullopt (cancelled);
    // cancelled when used up.
    std::deque<std::optional<QString>> prints;

    QList<RecordedMessage> messages;
    QList<FileRequest> openRequests;
    QList<FileRequest> saveRequests;
    QList<QUrl> urls;
    int printDialogs = 0;

    Answer message(QWidget*, const QString& text, const QString& title, int style,
                   const QString& detail) override {
        messages.append({text, title, style, detail});
        if (answers.empty())
            return Answer::Ok;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> openFileName(QWidget*, const FileRequest& r) override {
        openRequests.append(r);
        return next();
    }
    std::optional<QString> saveFileName(QWidget*, const FileRequest& r, int* chosenFilter) override {
        saveRequests.append(r);
        // The type the script chooses, else the one the dialog opened with.
        const int chosen = fileTypes.empty() ? r.selectedFilter : fileTypes.front();
        if (!fileTypes.empty())
            fileTypes.pop_front();
        if (chosenFilter)
            *chosenFilter = chosen;
        return next();
    }
    bool openUrl(const QUrl& url) override {
        urls.append(url);
        return urlOpens;
    }

    bool print(QWidget*, QPrinter* printer) override {
        ++printDialogs;
        if (prints.empty())
            return false;
        const std::optional<QString> file = prints.front();
        prints.pop_front();
        if (!file)
            return false;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(*file);
        return true;
    }

private:
    std::optional<QString> next() {
        if (files.empty())
            return std::nullopt;
        const bool chosen = files.front().has_value();
        const QString path = chosen ? *files.front() : QString();
        files.pop_front();
        if (!chosen)
            return std::nullopt;
        return path;
    }
};
