// Japanese words for what went wrong with a file, for the details of the program's file messages.
#pragma once

#include "TextFile.h"

#include <QString>

class QWidget;

namespace filemessages {

// The title of every message about a file.
inline QString title() {
    return QStringLiteral("ファイルエラー");
}

// Why a write failed, from its errno; the system's own wording is English and never shown.
QString writeCause(const textfile::WriteResult& result);

// Why a file could not be read, from the errno of a textfile::ReadResult.
QString readCause(int errorCode);

// The message for a file refused because of its size, naming the file.
QString tooLarge(const QString& fileName, qint64 size);

// Shows the box for a file that could not be read: the size message when it was too large, otherwise
// `cannotRead` with the cause as detail.
void showReadFailure(QWidget* parent, const QString& path, const textfile::ReadResult& result,
                     const QString& cannotRead);

} // namespace filemessages
