// The search history file: a count line, then one entry a line, Shift-JIS with CR LF.
#pragma once

#include "TextFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct HistoryRead {
    textfile::ReadStatus status = textfile::ReadStatus::CannotOpen;
    QList<QByteArray> entries; // in file order
    qint64 fileSize = 0;
};

// The entries of the file; none when it cannot be opened or is too large. The leading decimal number of the
// first line counts the entries (none when it is missing, 0 or negative); reading stops early at the end of
// the file. Each entry comes back exactly as written, whatever its length.
HistoryRead readHistoryFile(const QString& path);
QList<QByteArray> parseHistory(QByteArrayView text);

// "%d\n" then each entry and "\n", with CR LF on disk, through the one save path.
textfile::WriteResult writeHistoryFile(const QString& path, const QList<QByteArray>& entries);
