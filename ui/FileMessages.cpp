#include "FileMessages.h"

#include "DataPaths.h"
#include "Dialogs.h"

#include <cerrno>

namespace filemessages {

QString writeCause(const textfile::WriteResult& result) {
    switch (result.errorCode) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空き容量が足りません。");
    case EFBIG:
        return QStringLiteral("書き込めるファイルの大きさの上限を超えました。");
    case EACCES:
    case EPERM:
        return QStringLiteral("書き込みが許可されていません（読み取り専用のファイルまたはフォルダ）。");
    case EROFS:
        return QStringLiteral("読み取り専用のファイルシステムです。");
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが起きました。");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダなど、ファイルではないものがあります。");
    case 0:
        return QStringLiteral("書き込みに失敗しました。");
    default:
        return QStringLiteral("書き込みに失敗しました（エラー番号 %1）。").arg(result.errorCode);
    }
}

QString readCause(int errorCode) {
    switch (errorCode) {
    case ENOENT:
        return QStringLiteral("ファイルが見つかりません。");
    case ENOTDIR:
        return QStringLiteral("途中のフォルダがありません。");
    case EACCES:
    case EPERM:
        return QStringLiteral("読み取りが許可されていません。");
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが起きました。");
    case textfile::kNotARegularFile:
        return QStringLiteral(
            "同じ名前のフォルダ、FIFO、デバイスなど、通常のファイルではないものがあります。");
    default:
        return QStringLiteral("読み込みに失敗しました（エラー番号 %1）。").arg(errorCode);
    }
}

QString tooLarge(const QString& fileName, qint64 size) {
    constexpr qint64 kMiB = 1024 * 1024;
    return QStringLiteral("%1は大きすぎるため読み込めません（%2 MB、読み込めるのは %3 MB まで）。")
        .arg(fileName)
        .arg((size + kMiB - 1) / kMiB)
        .arg(textfile::kMaxReadBytes / kMiB);
}

void showReadFailure(QWidget* parent, const QString& path, const textfile::ReadResult& result,
                     const QString& cannotRead) {
    if (result.status == textfile::ReadStatus::TooLarge)
        showMessage(parent, tooLarge(fileNamePart(path), result.fileSize), title(), StyleWarning);
    else
        showMessage(parent, cannotRead, title(), StyleWarning, readCause(result.errorCode));
}

} // namespace filemessages
