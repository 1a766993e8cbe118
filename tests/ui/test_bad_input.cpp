// Variety lists and history files that are damaged, foreign or extreme, loaded by the main window at
// start-up. Each loads by the list file rules or is refused with its message; none writes a file, and a
// list that loads is saved back without a byte changed.
#include "FileMessages.h"
#include "MainWindowFixture.h"
#include "TextFile.h"

#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <random>

namespace {

const QString kCannotOpen = QStringLiteral("リストデータファイルがありません。");
const QString kRefused = QStringLiteral("このデータファイルはVeradexには対応していません。");

QByteArray header() {
    return sj(QStringLiteral("和名,属種名")) + "\r\n";
}

QByteArray garbage(qsizetype size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out) {
        c = char(random() & 0xFF);
        if (c == 0x1A) // the end of a text file; tested on its own
            c = 0x1B;
    }
    return out;
}

// The data lines a text holds once its CRs are dropped: one per LF, and the text after the last LF.
int linesOf(QByteArray text) {
    text.replace('\r', "");
    return int(text.count('\n')) + (text.isEmpty() || text.endsWith('\n') ? 0 : 1);
}

// The pixels of a grid cell that differ from its most common colour: the text painted into it.
int inkIn(TOpen& w, int col, int row) {
    const QRect cellRect = w.StringGrid1->visualRect(w.StringGrid1->model()->index(row - 1, col));
    const QImage image = w.StringGrid1->viewport()->grab(cellRect.adjusted(1, 1, -1, -1)).toImage();
    std::map<QRgb, int> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++colours[image.pixel(x, y)];
    int most = 0;
    for (const auto& [rgb, n] : colours)
        most = std::max(most, n);
    return image.width() * image.height() - most;
}

class BadInput : public MainWindowFixture {
protected:
    // Starts and shows the window and waits until its event loop turns. The bound is loose, no timing goal:
    // a window that lays out a 100 MB line or inserts 100,000 entries one by one takes minutes. The time
    // taken goes to the test's XML report.
    TOpen& startAndWaitForTheEventLoop() {
        QElapsedTimer clock;
        clock.start();
        TOpen& w = start();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));
        bool turned = false;
        QTimer::singleShot(0, [&] { turned = true; });
        for (int waited = 0; !turned && waited < 60000; waited += 10)
            QTest::qWait(10);
        EXPECT_TRUE(turned);
        RecordProperty("shown_ms", int(clock.elapsed()));
        return w;
    }

    // Every file below the working directory with a digest of its bytes.
    std::map<QString, QByteArray> snapshot() const {
        std::map<QString, QByteArray> files;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // A FIFO or a device is recorded, not read: reading it would wait or never end.
            const QFileInfo info(path);
            files[path] = info.isFile() && !info.isSymLink()
                              ? QCryptographicHash::hash(readRaw(path), QCryptographicHash::Sha256)
                              : QByteArray("not a regular file");
        }
        return files;
    }
};

TEST_F(BadInput, ListFilesLoadByTheFormatOrAreRefused) {
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + garbage(4096, 1);
    const QByteArray noise = sj(QStringLiteral("名,")) + garbage(64 * 1024, 2);
    const QByteArray longLine = header() + "C." + QByteArray(10 * 1024 * 1024, 'a') + ",x\r\n";
    QByteArray million = header();
    for (int i = 1; i <= 1000000; ++i)
        million += "r" + QByteArray::number(i) + ",x\r\n";

    enum Outcome { Loads, LoadsInPart, Refused };
    struct Case {
        const char* name;
        QByteArray bytes;
        Outcome outcome;
        int rows = 0;
        bool savesBack = false; // a save writes the file back byte for byte
        std::function<void()> check = {};
    };
    const Case cases[] = {
        {"empty file", "", Refused},
        {"header only", header(), Loads, 0, true},
        {"header without a comma", sj(QStringLiteral("和名 属種名\r\nカトレア,C. labiata\r\n")), Refused},
        {"a picture", png, Refused},
        // Random bytes hold CRs that end no line: shown, with the message that the list is not saved.
        {"binary garbage", noise, LoadsInPart, linesOf(noise) - 1},
        {"NUL bytes", header() + QByteArray("A\0B,C\0D\r\n\0,\0\r\n", 14), Loads, 2, true,
         [this] {
             EXPECT_EQ(window->table().text(1, 1), QByteArray("A\0B", 3));
             EXPECT_EQ(window->table().text(2, 2), QByteArray("\0", 1));
         }},
        {"bytes that are not Shift-JIS", header() + "\x80\xa0\xfd,\xfe\xff\x82\r\n\x85\x40,x\r\n", Loads, 2,
         true,
         [this] {
             // One mark for each byte that does not decode, a lone lead byte at the end included.
             EXPECT_EQ(cell(1, 1), QString(3, QChar(0xFFFD)));
             EXPECT_EQ(cell(2, 1), QString(3, QChar(0xFFFD)));
             EXPECT_EQ(cell(1, 2), QString(2, QChar(0xFFFD)));
         }},
        {"UTF-8 with a byte order mark",
         "\xef\xbb\xbf" + QStringLiteral("和名,属種名\r\nカトレア,C. labiata\r\n").toUtf8(), Loads, 1, true},
        {"10 MB single line", longLine, Loads, 1, true,
         [this] { EXPECT_EQ(window->table().text(1, 1).size(), 10 * 1024 * 1024 + 2); }},
        {"10 MB single line without a comma", QByteArray(10 * 1024 * 1024, 'a'), Refused},
        {"1,000,000 rows", million, Loads, 1000000, true,
         [this] { EXPECT_EQ(cell(1, 1000000), QStringLiteral("r1000000")); }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeData(QStringLiteral("洋らんリスト.csv"), c.bytes);
        const auto before = snapshot();
        TOpen& w = start();
        EXPECT_EQ(snapshot(), before) << "loading wrote a file";
        EXPECT_FALSE(app::endRequested());
        switch (c.outcome) {
        case Loads:
        case LoadsInPart:
            EXPECT_EQ(dialogs.messages.size(), c.outcome == LoadsInPart ? 1 : 0);
            EXPECT_EQ(w.rowCount(), c.rows);
            EXPECT_FALSE(w.StringGrid1->isHidden());
            break;
        case Refused:
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].text, kRefused);
            EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("ファイルエラー"));
            EXPECT_TRUE(w.StringGrid1->isHidden());
            EXPECT_EQ(w.rowCount(), 0);
            break;
        }
        if (c.check)
            c.check();
        // The window draws whatever it holds, the text of the first cell included.
        w.show();
        if (c.outcome != Refused && c.rows > 0 && !w.table().text(1, 1).isEmpty()) {
            EXPECT_GT(inkIn(w, 1, 1), 10);
        }

        if (c.savesBack) {
            w.Button7Click();
            EXPECT_EQ(readRaw(varietyPath()), c.bytes) << "a save changed the list";
        }
        if (c.outcome == Refused) {
            // Exit writes the history only; nothing may replace the refused file.
            w.Button1Click();
            EXPECT_EQ(readRaw(varietyPath()), c.bytes);
        }
        window.reset();
        dialogs.messages.clear();
        app::resetEndRequest();
        QFile::remove(historyPath());
    }
}

// Anything but a regular file at the list's path is a file that cannot be opened, for every user (a file
// without read permission is tested in the core, in a child without root's rights). Nothing may wait for a
// FIFO's writer or read a device without end: the alarm ends the test program if anything does.
TEST_F(BadInput, ListFilesThatCannotBeReadEndTheApplication) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a folder in place of the file", [this] { ASSERT_TRUE(QDir().mkpath(varietyPath())); }},
        {"a FIFO",
         [this] {
             QDir(dir.path()).mkpath(QStringLiteral("リストデータ"));
             ASSERT_EQ(mkfifo(QFile::encodeName(varietyPath()).constData(), 0600), 0);
         }},
        {"a link to /dev/zero",
         [this] {
             QDir(dir.path()).mkpath(QStringLiteral("リストデータ"));
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), varietyPath()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const auto before = snapshot();
        alarm(60);
        TOpen& w = start();
        alarm(0);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, kCannotOpen);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("ファイルエラー"));
        EXPECT_EQ(dialogs.messages[0].style, StyleWarning);
        EXPECT_EQ(dialogs.messages[0].detail, filemessages::readCause(textfile::kNotARegularFile));
        EXPECT_TRUE(app::endRequested());
        EXPECT_EQ(w.rowCount(), 0);
        EXPECT_EQ(snapshot(), before) << "loading wrote a file";
        window.reset();
        dialogs.messages.clear();
        app::resetEndRequest();
        QDir().rmdir(varietyPath());
        QFile::remove(varietyPath());
    }
}

// A list whose load leaves out part of the file (text after a 0x1A, a CR that ends no line) is shown as the
// format reads it, with a message at load time; neither the save button nor the exit writes over it.
TEST_F(BadInput, ListsThatLoadOnlyInPartAreNeverWrittenBack) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int rows;
        std::function<void()> check = {};
    };
    const Case cases[] = {
        // CRs are dropped wherever they stand, so CR-only line ends make one header line.
        {"CR-only line ends", sj(QStringLiteral("和名,属種名\rカトレア,C. labiata\rデンドロビウム,Den.\r")),
         0,
         [this] { EXPECT_EQ(cell(2, 0), QStringLiteral("属種名カトレア,C. labiataデンドロビウム,Den.")); }},
        // 0x1A ends a text file: the rows after it are not part of the list.
        {"0x1A in the middle",
         header() + "A,B\r\n\x1a"
                    "C,D\r\n",
         1, [this] { EXPECT_EQ(cell(2, 1), QStringLiteral("B")); }},
        {"a CR before a CR LF", header() + "A,B\r\r\nC,D\r\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeData(QStringLiteral("洋らんリスト.csv"), c.bytes);
        TOpen& w = start();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(
            dialogs.messages[0].text.startsWith(QStringLiteral("洋らんリスト.csvには読み込めない部分")));
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("ファイルエラー"));
        EXPECT_EQ(dialogs.messages[0].style, StyleWarning);
        EXPECT_FALSE(app::endRequested());
        EXPECT_EQ(w.rowCount(), c.rows);
        EXPECT_FALSE(w.StringGrid1->isHidden()) << "the list can be read, searched and copied";
        if (c.check)
            c.check();

        w.show();
        w.Button7Click();
        ASSERT_EQ(dialogs.messages.size(), 2);
        EXPECT_EQ(dialogs.messages[1].text,
                  QStringLiteral("このリストの変更データを保存することはできません。"));
        // A row added could never be saved, so none is added.
        w.Button4Click();
        ASSERT_EQ(dialogs.messages.size(), 3);
        EXPECT_EQ(dialogs.messages[2].text, QStringLiteral("このリストにデータを追加することはできません。"));
        EXPECT_EQ(w.rowCount(), c.rows);
        w.Button1Click();
        EXPECT_EQ(dialogs.messages.size(), 3);
        EXPECT_FALSE(w.isVisible()) << "the exit goes on, writing the history only";
        EXPECT_EQ(readRaw(varietyPath()), c.bytes);
        EXPECT_TRUE(QFile::exists(historyPath()));
        window.reset();
        dialogs.messages.clear();
        QFile::remove(historyPath());
    }
}

TEST_F(BadInput, LfOnlyListsAreWhole) {
    writeData(QStringLiteral("洋らんリスト.csv"), sj(QStringLiteral("和名,属種名\nカトレア,C. labiata\n")));
    TOpen& w = start();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    w.Button7Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("ファイル保存"));
    EXPECT_EQ(readRaw(varietyPath()), sj(QStringLiteral("和名,属種名\r\nカトレア,C. labiata\r\n")));
}

// A list over the size the program reads is refused before it is read, like a list it cannot use.
TEST_F(BadInput, AListTooLargeIsRefusedUnread) {
    QDir(dir.path()).mkpath(QStringLiteral("リストデータ"));
    {
        QFile f(varietyPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(textfile::kMaxReadBytes + 1)); // sparse: takes no space
    }
    const QDateTime modified = QFileInfo(varietyPath()).lastModified();
    TOpen& w = start();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(
        dialogs.messages[0].text,
        QStringLiteral(
            "洋らんリスト.csvは大きすぎるため読み込めません（1025 MB、読み込めるのは 1024 MB まで）。"));
    EXPECT_FALSE(app::endRequested());
    EXPECT_TRUE(w.StringGrid1->isHidden());
    EXPECT_EQ(w.rowCount(), 0);
    w.show();
    w.Button1Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(QFileInfo(varietyPath()).size(), textfile::kMaxReadBytes + 1);
    EXPECT_EQ(QFileInfo(varietyPath()).lastModified(), modified);
}

// One line of 100 MB: the window shows it at once by its beginning, and copy, add and save take it whole.
TEST_F(BadInput, AHundredMegabyteLineShowsAtOnceAndStaysWhole) {
    const qsizetype half = 50 * 1024 * 1024;
    const QByteArray first = "C." + QByteArray(half, 'a');
    const QByteArray second = QByteArray(half, 'b');
    const QByteArray bytes = header() + first + "," + second + "\r\n";
    writeData(QStringLiteral("洋らんリスト.csv"), bytes);

    TOpen& w = startAndWaitForTheEventLoop();
    EXPECT_GT(inkIn(w, 1, 1), 10);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(w.StringGrid1->model()->flags(w.StringGrid1->model()->index(0, 1)) & Qt::ItemIsEditable)
        << "the line editor would cut the text";

    w.StringGrid1->setCurrentCell(1, 1);
    w.StringGrid1DblClick();
    // Both names, joined by one full-width space.
    EXPECT_EQ(QGuiApplication::clipboard()->text().size(), first.size() + 1 + second.size());
    EXPECT_LE(w.Memo1->toPlainText().size(), sjis::kDisplayBytes + 1);
    w.Button4Click();
    ASSERT_EQ(w.rowCount(), 2);
    EXPECT_EQ(w.table().text(1, 2), first);
    EXPECT_EQ(w.table().text(2, 2), second);
    w.Button7Click();
    EXPECT_EQ(readRaw(varietyPath()), bytes + first + "," + second + "\r\n");
}

TEST_F(BadInput, HistoryCountsBeyondTheFileOrBelowZero) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList entries;
    };
    // The first `count` lines of random bytes, CRs dropped, in the search box's byte order.
    auto firstLinesSorted = [](QByteArray bytes, int count) {
        bytes.replace('\r', "");
        QList<QByteArray> lines = bytes.split('\n').mid(0, count);
        std::stable_sort(lines.begin(), lines.end());
        QStringList shown;
        for (const QByteArray& l : lines)
            shown.append(sjis::decode(l));
        return shown;
    };
    const QByteArray noise = garbage(8192, 3);
    const Case cases[] = {
        {"huge count", "99999999999999999999\r\nCattleya\r\nDen.\r\n", QStringList{"Cattleya", "Den."}},
        {"count past the largest int", "2147483648\r\nOnc.\r\n", QStringList{"Onc."}},
        {"negative count", "-3\r\nCattleya\r\n", QStringList{}},
        {"huge negative count", "-99999999999999999999\r\nCattleya\r\n", QStringList{}},
        {"no count", "Cattleya\r\nDen.\r\n", QStringList{}},
        {"garbage without a count", noise, QStringList{}},
        {"garbage after a count", "50\r\n" + noise, firstLinesSorted(noise, 50)},
    };
    writeVariety({"和名,属種名", "カトレア,C. labiata"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeHistory(c.bytes);
        const auto before = snapshot();
        TOpen& w = start();
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        QStringList shown;
        for (int i = 0; i < w.ComboBox1->count(); ++i)
            shown.append(w.ComboBox1->itemText(i));
        EXPECT_EQ(shown, c.entries);
        window.reset();
    }
}

// 100,000 history entries, in reverse order in the file, fill the search box in sorted order without delay.
TEST_F(BadInput, AHundredThousandHistoryEntries) {
    writeVariety({"和名,属種名", "カトレア,C. labiata"});
    QByteArray bytes = "100000\r\n";
    for (int i = 99999; i >= 0; --i)
        bytes += "e" + QByteArray::number(100000 + i) + "\r\n";
    writeHistory(bytes);
    TOpen& w = startAndWaitForTheEventLoop();
    ASSERT_EQ(w.ComboBox1->count(), 100000);
    EXPECT_EQ(w.ComboBox1->itemText(0), QStringLiteral("e100000"));
    EXPECT_EQ(w.ComboBox1->itemText(99999), QStringLiteral("e199999"));
    EXPECT_EQ(w.ComboBox1->currentText(), QString());
    w.Button1Click();
    EXPECT_EQ(readRaw(historyPath()).left(17), QByteArray("100000\r\ne100000\r\n"));
}

} // namespace
