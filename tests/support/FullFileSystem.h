// A folder whose file system is full, for tests of failed writes. Where this process may mount, the folder
// becomes a 64 KB tmpfs that a filler file takes up (writes fail with ENOSPC); elsewhere, as for a normal
// user, a file size limit that the kernel enforces on every write of this process stands in (EFBIG). Either
// way the failure comes from the write itself, so the test never skips.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>

class FullFileSystem {
public:
    explicit FullFileSystem(const QString& folder) : folder_(folder) {
        QDir().mkpath(folder);
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~FullFileSystem() {
        release();
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    // What a write fails with once full.
    int expectedErrno() const { return mounted_ ? ENOSPC : EFBIG; }

    // Takes the space left: a filler file up to the end of the tmpfs, or a size limit of `limitBytes`, which
    // must lie below the size of what the test writes.
    void fill(rlim_t limitBytes = 4096) {
        if (mounted_) {
            QFile filler(folder_ + QStringLiteral("/filler"));
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(512, 'x');
            while (filler.write(block) == block.size()) {
            }
            return;
        }
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_), 0);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = limitBytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        limited_ = true;
    }
    // Frees the space again.
    void release() {
        if (mounted_)
            QFile::remove(folder_ + QStringLiteral("/filler"));
        if (limited_) {
            setrlimit(RLIMIT_FSIZE, &old_);
            std::signal(SIGXFSZ, previousHandler_);
            limited_ = false;
        }
    }

private:
    QString folder_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit old_{};
    void (*previousHandler_)(int) = SIG_DFL;
};
