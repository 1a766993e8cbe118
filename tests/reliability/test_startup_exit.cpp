// The program's whole life in one process: the six windows created as the application entry creates them,
// the event loop, the exit button, and everything destroyed. In the sanitizer build LeakSanitizer checks
// this process at its end.
#include "AppControl.h"
#include "Application.h"
#include "FakeDialogs.h"
#include "Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A working directory holding a copy of the shipped lists.
void copyShippedLists(const QTemporaryDir& dir) {
    ASSERT_TRUE(dir.isValid());
    const QString shipped = QStringLiteral(VERADEX_SOURCE_DIR "/data/リストデータ");
    const QString data = dir.filePath(QStringLiteral("リストデータ"));
    ASSERT_TRUE(QDir().mkpath(data));
    for (const QString& name : QDir(shipped).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped + u'/' + name, data + u'/' + name));
}

TEST(StartupExit, ShippedListsOpenAndTheExitButtonWritesThemBackUnchanged) {
    QTemporaryDir dir;
    copyShippedLists(dir);
    const QString list = dir.filePath(QStringLiteral("リストデータ/洋らんリスト.csv"));
    const QByteArray before = bytesOf(list);
    ASSERT_FALSE(before.isEmpty());

    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    FakeDialogs dialogs;
    {
        const Windows windows = Windows::create();
        ASSERT_FALSE(app::endRequested());
        windows.open->show();
        windows.index->show();
        windows.zokumei->show();
        QTimer::singleShot(0, windows.open.get(), [&] { windows.open->Button1Click(); });
        QApplication::exec();
    }
    QDir::setCurrent(previous);

    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(bytesOf(list), before);
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("Initial.txt"))), QByteArray("0\r\n"));
}

// Destroying the window moves the focus out of the search box while its controls go; the search box's focus
// handler once ran then on the half-destroyed window (found by UBSan).
TEST(StartupExit, WindowClosedWithTheFocusInTheSearchBox) {
    QTemporaryDir dir;
    copyShippedLists(dir);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    FakeDialogs dialogs;
    auto open = std::make_unique<TOpen>();
    open->show();
    QApplication::setActiveWindow(open.get());
    open->ComboBox1->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(open->ComboBox1->hasFocus());
    open->ComboBox1->setEditText(QStringLiteral("Cattleya"));
    open.reset();
    QDir::setCurrent(previous);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Closed without the exit button: the text typed joins no history and nothing is written.
    EXPECT_EQ(Open, nullptr);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Initial.txt"))));
}

// The exit status tells a script or a desktop whether the program ended normally.
TEST(StartupExit, TheExitStatusSaysWhetherTheProgramEndedOnAFailure) {
    const QString previous = QDir::currentPath();
    {
        // No data folder: the list cannot be opened, the start-up ends with its message.
        QTemporaryDir empty;
        QDir::setCurrent(empty.path());
        FakeDialogs dialogs;
        app::resetEndRequest();
        EXPECT_EQ(Application::run(), 1);
        // The other windows are still created; the genus index window misses its file too.
        ASSERT_EQ(dialogs.messages.size(), 2);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("リストデータファイルがありません。"));
        EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("属名インデックス.txtがみつかりません。"));
        EXPECT_FALSE(QFile::exists(empty.filePath(QStringLiteral("Initial.txt"))));
    }
    {
        QTemporaryDir dir;
        copyShippedLists(dir);
        QDir::setCurrent(dir.path());
        FakeDialogs dialogs;
        app::resetEndRequest();
        QTimer::singleShot(0, [] { Open->Button1Click(); });
        EXPECT_EQ(Application::run(), 0);
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
    QDir::setCurrent(previous);
    app::resetEndRequest();
}

// Qt's own texts speak Japanese: the delete prompt's Cancel, the file dialog, the memos' context menu.
TEST(StartupExit, QtTextsAreJapanese) {
    ASSERT_TRUE(Application::installQtTranslations());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("開く(&O)"));
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("コピー(&C)"));
}

// An error that escapes is shown in Japanese; its own English text never reaches the box.
TEST(StartupExit, AnEscapedErrorIsShownInJapanese) {
    FakeDialogs dialogs;
    Application::showError(std::make_exception_ptr(std::bad_alloc()));
    Application::showError(std::make_exception_ptr(std::runtime_error("std::bad_function_call in English")));
    Application::showError(std::make_exception_ptr(42));
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("メモリが足りなくなったため、Veradex を終了します。"));
    for (int i : {1, 2})
        EXPECT_EQ(dialogs.messages[i].text,
                  QStringLiteral("予期しないエラーが起きたため、Veradex を終了します。"));
    for (const RecordedMessage& m : dialogs.messages)
        EXPECT_EQ(m.style, StyleError);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
