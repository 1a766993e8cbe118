#include "FullFileSystem.h"
#include "TestText.h"
#include "TextFile.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

TEST(TextFile, ReadDropsEveryCrAndStopsAtSubAndSaysWhenThatLostContent) {
    struct Case {
        const char* name;
        QByteArray raw;
        QByteArray seen;
        bool lossy;
    } cases[] = {
        {"crlf", "a,b\r\nc,d\r\n", "a,b\nc,d\n", false},
        {"lf only", "a,b\nc,d", "a,b\nc,d", false},
        {"sub as the last byte", QByteArray("a\r\n\x1A", 4), "a\n", false},
        {"lone cr inside a line", "a\rb\n", "ab\n", true},
        {"cr-only line ends", "a,b\rc,d\r", "a,bc,d", true},
        {"cr before crlf", "a\r\r\nb", "a\nb", true},
        {"cr as the last byte", "a\r\nb\r", "a\nb", true},
        {"sub ends the file early",
         QByteArray("a\n\x1A"
                    "b\n",
                    5),
         "a\n", true},
        {"sub then a line end", QByteArray("a\n\x1A\r\n", 5), "a\n", true},
        {"empty", "", "", false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("f.txt");
        writeRaw(path, c.raw);
        const textfile::ReadResult got = textfile::read(path);
        ASSERT_EQ(got.status, textfile::ReadStatus::Ok);
        EXPECT_EQ(got.text, c.seen);
        EXPECT_EQ(got.lossy, c.lossy);
        EXPECT_EQ(got.fileSize, c.raw.size());
    }
}

// Nothing but a regular file is read, and nothing blocks: a FIFO without a writer would hang a plain open()
// for ever, and a device would be read without end. The alarm ends the test program if anything waits.
TEST(TextFile, OnlyRegularFilesAreReadAndNothingWaits) {
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("fifo"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    const QByteArray socketPath = QFile::encodeName(dir.filePath("sock"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(size_t(socketPath.size()), sizeof addr.sun_path);
    memcpy(addr.sun_path, socketPath.constData(), size_t(socketPath.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero-link")));

    const std::pair<QString, int> paths[] = {
        {dir.filePath("missing"), ENOENT},
        {dir.path(), textfile::kNotARegularFile},
        {dir.filePath("fifo"), textfile::kNotARegularFile},
        {dir.filePath("sock"), ENXIO}, // a socket cannot be opened at all
        {QStringLiteral("/dev/zero"), textfile::kNotARegularFile},
        {dir.filePath("zero-link"), textfile::kNotARegularFile},
    };
    alarm(20);
    for (const auto& [path, code] : paths) {
        SCOPED_TRACE(path.toStdString());
        const textfile::ReadResult got = textfile::read(path);
        EXPECT_EQ(got.status, textfile::ReadStatus::CannotOpen);
        EXPECT_EQ(got.errorCode, code);
        EXPECT_FALSE(got.errorString.isEmpty());
        EXPECT_TRUE(got.text.isEmpty());
    }
    alarm(0);
    ::close(sock);
}

// Root reads a file whatever its mode bits say, so the read runs in a child that first gives up root's
// rights; the test means the same for every user.
TEST(TextFile, AFileWithoutReadPermissionCannotBeOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ExeOther));
    const QString path = dir.filePath("list.csv");
    writeRaw(path, "a,b\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, {}));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t nobody = 65534;
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(2);
        const textfile::ReadResult got = textfile::read(path);
        _exit(got.status == textfile::ReadStatus::CannotOpen && got.errorCode == EACCES ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TextFile, AFileOverTheLimitIsRefusedBeforeItIsRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.csv");
    {
        // Sparse: no disk space and no time, only the size the reader sees.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(textfile::kMaxReadBytes + 1));
    }
    const textfile::ReadResult got = textfile::read(path);
    EXPECT_EQ(got.status, textfile::ReadStatus::TooLarge);
    EXPECT_EQ(got.errorCode, EFBIG);
    EXPECT_EQ(got.fileSize, textfile::kMaxReadBytes + 1);
    EXPECT_TRUE(got.text.isEmpty());
}

TEST(TextFile, TextModeOnASharedArrayLeavesTheOtherCopyAlone) {
    const QByteArray original("a\r\nb\r\n");
    QByteArray copy = original;
    EXPECT_FALSE(textfile::toTextMode(copy));
    EXPECT_EQ(copy, QByteArray("a\nb\n"));
    EXPECT_EQ(original, QByteArray("a\r\nb\r\n"));
}

TEST(TextFile, WriteEndsEveryLineWithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    ASSERT_TRUE(textfile::write(path, "a\nb\n\nc"));
    EXPECT_EQ(readRaw(path), QByteArray("a\r\nb\r\n\r\nc"));
}

TEST(TextFile, FailedWriteLeavesTheOldFileByteIdentical) {
    struct Case {
        const char* name;
        bool fileReadOnly;
        bool folderReadOnly;
    } cases[] = {{"read-only file", true, false}, {"read-only folder", false, true}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.csv");
        writeRaw(path, "old,1\r\n");
        const auto ro = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        if (c.fileReadOnly)
            QFile::setPermissions(path, QFileDevice::ReadOwner);
        if (c.folderReadOnly)
            QFile::setPermissions(dir.path(), ro);
        const textfile::WriteResult r = textfile::write(path, "new,2\n");
        EXPECT_FALSE(r) << c.name;
        EXPECT_EQ(r.errorCode, EACCES) << c.name;
        QFile::setPermissions(dir.path(), ro | QFileDevice::WriteOwner);
        EXPECT_EQ(readRaw(path), QByteArray("old,1\r\n")) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.csv"})
            << c.name << ": no temporary left";
    }
}

// A write that fails on a full disk must never be followed by the rename: under 16 KB the whole content sat
// in a buffer that was written only while committing, and the failed file replaced the old one.
TEST(TextFile, FullFileSystemLeavesTheOldFileAndSaysWhy) {
    for (const qsizetype size : {qsizetype(2000), qsizetype(40000)}) {
        SCOPED_TRACE(size);
        QTemporaryDir dir;
        const QString folder = dir.filePath("data");
        FullFileSystem full(folder);
        const QString path = folder + QStringLiteral("/list.csv");
        writeRaw(path, "old,1\r\n");
        full.fill(1024);
        const QByteArray content(size, 'n');
        const textfile::WriteResult r = textfile::saveBytes(path, content);
        full.release();
        EXPECT_FALSE(r);
        EXPECT_EQ(r.errorCode, full.expectedErrno());
        EXPECT_FALSE(r.errorString.isEmpty());
        EXPECT_EQ(readRaw(path), QByteArray("old,1\r\n"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"list.csv"}) << "no temporary left";

        ASSERT_TRUE(textfile::saveBytes(path, content));
        EXPECT_EQ(readRaw(path), content);
    }
}

// The sync is the disk's last word: when it fails (an EIO from the device), the rename must not follow.
TEST(TextFile, FailedSyncLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.csv");
    writeRaw(path, "old,1\r\n");
    const auto sync = textfile::detail::syncFile;
    textfile::detail::syncFile = [](int) {
        errno = EIO;
        return -1;
    };
    const textfile::WriteResult r = textfile::saveBytes(path, "new,2\r\n");
    textfile::detail::syncFile = sync;
    EXPECT_FALSE(r);
    EXPECT_EQ(r.errorCode, EIO);
    EXPECT_EQ(readRaw(path), QByteArray("old,1\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.csv"});
}

} // namespace
