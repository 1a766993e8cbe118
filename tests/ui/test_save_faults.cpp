// Saves that fail under the file: the list file or its folder read-only, the file system full. Each leaves
// the old file byte for byte, shows the save message with its cause, and keeps the application running with
// the edits; once the fault is gone the same action saves.
#include "FileMessages.h"
#include "FullFileSystem.h"
#include "MainWindowFixture.h"

#include <QFile>
#include <QPlainTextEdit>

namespace {

// A list of `rows` rows, about 50 bytes each: 600 make 30 KB, which the full file system below holds once
// but not a second copy; 20 make 1 KB, which a save used to keep in its buffer until the commit.
QStringList listOf(int rows) {
    QStringList lines{"和名,属種名"};
    for (int i = 0; i < rows; ++i)
        lines.append(QStringLiteral("カトレア　ラビアタ%1,C. labiata 'No. %1'").arg(i, 4, 10, QChar(u'0')));
    return lines;
}

textfile::WriteResult failure(int code) {
    return {false, {}, code};
}

class SaveFaults : public MainWindowFixture {
protected:
    QStringList rows() const {
        QStringList out;
        for (int r = 1; r <= window->rowCount(); ++r)
            out.append(cell(1, r) + u'|' + cell(2, r));
        return out;
    }
    QString dataFolder() const { return dir.filePath(QStringLiteral("リストデータ")); }
};

TEST_F(SaveFaults, OldFileStaysWholeAndTheEditsStayInTheGrid) {
    struct Case {
        const char* name;
        void (TOpen::*save)();
    };
    const Case saves[] = {{"save button", &TOpen::Button7Click}, {"exit button", &TOpen::Button1Click}};
    enum Fault { ReadOnlyFile, ReadOnlyFolder, Full };
    for (const Fault fault : {ReadOnlyFile, ReadOnlyFolder, Full}) {
        for (const int listRows : {20, 600}) {
            for (const Case& c : saves) {
                SCOPED_TRACE(testing::Message()
                             << "fault " << int(fault) << ", " << listRows << " rows, " << c.name);
                std::unique_ptr<FullFileSystem> full;
                if (fault == Full) {
                    full = std::make_unique<FullFileSystem>(dataFolder());
                    RecordProperty("full_file_system", full->mounted() ? "tmpfs" : "RLIMIT_FSIZE");
                }
                writeVariety(listOf(listRows));
                const QByteArray old = readRaw(varietyPath());
                TOpen& w = start();
                w.show();
                w.Memo1->setPlainText(QStringLiteral("カトレア　ワルケリアナ"));
                w.Memo2->setPlainText(QStringLiteral("C. walkeriana"));
                w.Button4Click();
                const QStringList edited = rows();
                ASSERT_EQ(edited.size(), listRows + 1);
                dialogs.messages.clear();

                const QFile::Permissions filePerms = QFile::permissions(varietyPath());
                const QFile::Permissions folderPerms = QFile::permissions(dataFolder());
                switch (fault) {
                case ReadOnlyFile:
                    ASSERT_TRUE(QFile::setPermissions(varietyPath(), QFile::ReadOwner | QFile::ReadGroup));
                    break;
                case ReadOnlyFolder:
                    ASSERT_TRUE(QFile::setPermissions(dataFolder(), QFile::ReadOwner | QFile::ExeOwner));
                    break;
                case Full:
                    full->fill(512);
                    break;
                }
                (w.*c.save)();
                if (full)
                    full->release();
                QFile::setPermissions(dataFolder(), folderPerms);
                QFile::setPermissions(varietyPath(), filePerms);

                EXPECT_EQ(readRaw(varietyPath()), old);
                ASSERT_EQ(dialogs.messages.size(), 1);
                EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("リストデータを保存できません。"));
                EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("ファイルエラー"));
                EXPECT_EQ(dialogs.messages[0].style, StyleWarning);
                EXPECT_EQ(dialogs.messages[0].detail,
                          filemessages::writeCause(failure(fault == Full ? full->expectedErrno() : EACCES)));
                EXPECT_FALSE(app::endRequested());
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(rows(), edited);
                // Nothing is left beside the list: no temporary file of the failed save.
                EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files),
                          QStringList{QStringLiteral("洋らんリスト.csv")});

                // With the fault gone the same edits are saved.
                w.Button7Click();
                EXPECT_EQ(dialogs.messages.size(), 2);
                EXPECT_TRUE(
                    readRaw(varietyPath()).endsWith(sj("カトレア　ワルケリアナ,C. walkeriana\r\n")));
                window.reset();
                full.reset();
                QFile::remove(varietyPath());
            }
        }
    }
}

// The exit writes the history and then the list. On a full disk both fail: both messages, the history's
// first, neither file replaced, and the window stays open until an exit with space again closes it.
TEST_F(SaveFaults, ExitOnAFullDiskKeepsBothFilesAndTheWindow) {
    // The working folder itself is on the full file system, so that the history is too.
    const QString work = dir.filePath(QStringLiteral("work"));
    FullFileSystem full(work);
    QDir::setCurrent(work);
    QDir(work).mkpath(QStringLiteral("リストデータ"));
    const QString list = work + QStringLiteral("/リストデータ/洋らんリスト.csv");
    const QString history = work + QStringLiteral("/Initial.txt");
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(crlfLines(listOf(20)));
    }
    QByteArray historyBytes = "40\r\n";
    for (int i = 0; i < 40; ++i)
        historyBytes += "Cattleya labiata " + QByteArray::number(100 + i) + "\r\n";
    {
        QFile f(history);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(historyBytes);
    }
    const QByteArray oldList = readRaw(list);
    TOpen& w = start();
    w.show();
    w.Memo1->setPlainText(QStringLiteral("カトレア　ワルケリアナ"));
    w.Memo2->setPlainText(QStringLiteral("C. walkeriana"));
    w.Button4Click();
    ASSERT_TRUE(dialogs.messages.isEmpty());

    full.fill(256);
    w.Button1Click();
    full.release();
    EXPECT_EQ(readRaw(history), historyBytes);
    EXPECT_EQ(readRaw(list), oldList);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("検索履歴をInitial.txtに保存できません。"));
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("リストデータを保存できません。"));
    for (const RecordedMessage& m : dialogs.messages) {
        EXPECT_EQ(m.title, QStringLiteral("ファイルエラー"));
        EXPECT_EQ(m.style, StyleWarning);
        EXPECT_EQ(m.detail, filemessages::writeCause(failure(full.expectedErrno())));
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(app::endRequested());

    w.Button1Click();
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(readRaw(history), historyBytes);
    EXPECT_TRUE(readRaw(list).endsWith(sj(QStringLiteral("カトレア　ワルケリアナ,C. walkeriana\r\n"))));
    window.reset();
    QDir::setCurrent(previous);
}

TEST_F(SaveFaults, SpeciesCountFileOnAFullDiskKeepsTheOldFile) {
    writeVariety(listOf(20));
    const QString folder = dir.filePath(QStringLiteral("out"));
    FullFileSystem full(folder);
    const QString path = folder + QStringLiteral("/count.csv");
    const QByteArray old = "old count\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    TOpen& w = start();
    w.N15Click();
    full.fill(16);
    dialogs.files = {path};
    w.N16Click();
    full.release();
    EXPECT_EQ(readRaw(path), old);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("count.csvに属別種名カウントを保存できません。"));
    EXPECT_EQ(dialogs.messages[0].detail, filemessages::writeCause(failure(full.expectedErrno())));
    EXPECT_TRUE(w.N16->isEnabled()) << "another try stays possible";

    dialogs.files = {path};
    w.N16Click();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(readRaw(path).endsWith(sj(QStringLiteral("カトレア,20\r\n"))));
    EXPECT_FALSE(w.N16->isEnabled());
}

} // namespace
