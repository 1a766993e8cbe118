// Japanese words for what went wrong with a file, for the details of the program's file messages.
#pragma once

#include "TextFile.h"

#include <QString>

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

} // namespace filemessages
