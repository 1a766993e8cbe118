// The label window from the main grid's selection to the PDF and the printer, through the scripted dialogs:
// what each list gives a label, the settings kept between runs, a failed save and names that do not fit.
#include "MainWindowFixture.h"
#include "TextFile.h"
#include "Ulabels.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>

#include <cerrno>

namespace {

// The text of a PDF as pdftotext reads it, words separated by single spaces.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

class LabelWindow : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The settings of this test only, empty at the start (tests run side by side).
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("config")));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: tools/install-deps installs it";
    }
    void TearDown() override {
        labels.reset();
        MainWindowFixture::TearDown();
    }

    // The main window on the rows, shown and active, and the label window created as the program does.
    void startWith(const QStringList& rows) {
        QStringList lines{QStringLiteral("和名,属種名")};
        lines += rows;
        writeVariety(lines);
        TOpen& w = start();
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        labels = std::make_unique<TLabels>();
    }

    // Clicks a cell, then Shift+clicks another: the block between them is selected.
    void selectRows(int first, int last) {
        ListGrid* grid = window->StringGrid1;
        const auto at = [&](int row) { return grid->visualRect(grid->model()->index(row - 1, 2)).center(); };
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(first));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(last));
    }

    void openWithCtrlP() {
        press(Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(labels->isVisible());
        labels->activateWindow();
        QApplication::setActiveWindow(labels.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(labels.get()));
    }

    // A key pressed as the platform delivers it, so that the window's shortcuts and mnemonics see it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWindow(), key, modifiers);
    }

    void choose(const QString& product) {
        for (int i = 0; i < labels->products().size(); ++i)
            if (labels->products()[i].name() == product) {
                labels->ListBox1->setCurrentRow(i);
                return;
            }
        FAIL() << "no product " << product.toStdString();
    }

    std::unique_ptr<TLabels> labels;
};

const QStringList kRows{"ア----,", "ブラッソレリオカトレア　オコニー,Blc. Oconee 'Mendenhall'",
                        "ファレノプシス　アマビリス,Phal. amabilis", "デンドロビウム　ノビレ,Den. nobile",
                        "カトレア　ラビアタ,C. labiata"};

TEST_F(LabelWindow, SelectedRowsToPdf) {
    startWith(kRows);
    selectRows(1, 3); // the heading row and two names
    openWithCtrlP();
    EXPECT_EQ(labels->windowTitle(), QStringLiteral("ラベル印刷"));
    choose(QStringLiteral("A4 ラベル 24面"));
    labels->SpinEdit1->setValue(2);
    EXPECT_EQ(labels->Label5->text(), QStringLiteral("2 行 × 2 枚 = 4 枚のラベル"));

    const QString path = dir.filePath(QStringLiteral("ラベル.pdf"));
    dialogs.files.push_back(path);
    // Alt+S and Alt+P press the buttons from anywhere in the window (tried on a real X server; the
    // offscreen platform does not deliver mnemonics).
    EXPECT_EQ(labels->Button2->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_EQ(labels->Button1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_P));
    labels->Button2->click();
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const QString text = pdfText(path);
    EXPECT_EQ(text.count(QStringLiteral("Blc. Oconee 'Mendenhall'")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Phal. amabilis")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("ファレノプシス")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("----")));
    EXPECT_FALSE(text.contains(QStringLiteral("nobile")));
}

TEST_F(LabelWindow, PrintsThroughThePrintDialogAndEveryRowOnRequest) {
    startWith(kRows);
    selectRows(2, 2);
    openWithCtrlP();
    choose(QStringLiteral("A4 ラベル 44面"));
    labels->CheckBox2->setChecked(false); // the Latin names alone
    labels->CheckBox3->setChecked(true);  // every row of the list
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    dialogs.prints.push_back(path);
    labels->Button1->click();
    EXPECT_EQ(dialogs.printDialogs, 1);
    const QString text = pdfText(path);
    for (const char* name : {"Blc. Oconee 'Mendenhall'", "Phal. amabilis", "Den. nobile", "C. labiata"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("カトレア")));

    // Cancelled: nothing printed.
    labels->Button1->click();
    EXPECT_EQ(dialogs.printDialogs, 2);
}

// The old-and-new list gives the new name alone; the genus list the genus line and its reading.
TEST_F(LabelWindow, WhatEachListGives) {
    writeData(QStringLiteral("新旧属種名対応.csv"),
              crlfLines({"旧属種名,新属種名", "Soph. coccinea,C. coccinea"}));
    writeData(QStringLiteral("属名和名対応.csv"), crlfLines({"属名,和名", "C. Cattleya,カトレア"}));
    startWith(kRows);
    window->N11->trigger();
    window->StringGrid1->setCurrentCell(2, 1);
    EXPECT_EQ(labels->chosenTexts(), (QList<labels::LabelText>{{QStringLiteral("C. coccinea"), QString()}}));
    window->N12->trigger();
    window->StringGrid1->setCurrentCell(1, 1);
    EXPECT_EQ(labels->chosenTexts(),
              (QList<labels::LabelText>{{QStringLiteral("C. Cattleya"), QStringLiteral("カトレア"), true}}));
}

TEST_F(LabelWindow, SettingsAreKeptBetweenRuns) {
    startWith(kRows);
    openWithCtrlP();
    choose(QStringLiteral("A4 ラベル 12面"));
    labels->SpinEdit1->setValue(3);
    labels->SpinEdit2->setValue(5);
    labels->CheckBox2->setChecked(false);
    labels->Edit2->setText(QStringLiteral("2026.12"));
    labels->CheckBox3->setChecked(true);
    labels.reset();

    labels = std::make_unique<TLabels>();
    labels->showLabels();
    ASSERT_NE(labels->chosenProduct(), nullptr);
    EXPECT_EQ(labels->chosenProduct()->name(), QStringLiteral("A4 ラベル 12面"));
    EXPECT_EQ(labels->SpinEdit1->value(), 3);
    EXPECT_EQ(labels->SpinEdit2->value(), 5);
    EXPECT_TRUE(labels->CheckBox1->isChecked());
    EXPECT_FALSE(labels->CheckBox2->isChecked());
    EXPECT_EQ(labels->Edit2->text(), QStringLiteral("2026.12"));
    EXPECT_TRUE(labels->CheckBox3->isChecked());
}

// A failed sync: a message naming the file, the old file byte for byte.
TEST_F(LabelWindow, FailedSaveLeavesTheOldFile) {
    startWith(kRows);
    selectRows(2, 3);
    openWithCtrlP();
    choose(QStringLiteral("A4 ラベル 24面"));
    const QString path = dir.filePath(QStringLiteral("old.pdf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old labels");
    }
    const auto sync = textfile::detail::syncFile;
    textfile::detail::syncFile = [](int) {
        errno = EIO;
        return -1;
    };
    dialogs.files.push_back(path);
    labels->Button2->click();
    textfile::detail::syncFile = sync;
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("old.pdfにラベルを保存できません。"));
    EXPECT_EQ(readRaw(path), QByteArray("old labels"));
}

// A name that does not fit is listed before anything is written; Cancel writes nothing.
TEST_F(LabelWindow, NamesThatDoNotFitAreListedFirst) {
    startWith(kRows);
    selectRows(2, 3);
    openWithCtrlP();
    choose(QStringLiteral("テープ 12 mm"));
    labels->Edit2->setText(QStringLiteral("2026年12月13日 温室3号 棚の下段"));
    ASSERT_NE(labels->PaintBox1, nullptr);
    dialogs.answers.push_back(Answer::Cancel);
    labels->Button2->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].style, StyleQuestionCancel);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Blc. Oconee 'Mendenhall'")));
    EXPECT_TRUE(dialogs.saveRequests.isEmpty());
}

TEST_F(LabelWindow, ClosingAndEscHide) {
    startWith(kRows);
    openWithCtrlP();
    labels->Button3->click();
    EXPECT_FALSE(labels->isVisible());
    EXPECT_NE(Labels, nullptr);
    labels->showLabels();
    labels->activateWindow();
    QApplication::setActiveWindow(labels.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(labels.get()));
    labels->Edit2->setFocus();
    press(Qt::Key_Escape, {});
    EXPECT_FALSE(labels->isVisible());
}

// Labels with nothing on them are refused with a word, not written as blank pages.
TEST_F(LabelWindow, NothingToPutOnALabel) {
    startWith(kRows);
    selectRows(2, 3);
    openWithCtrlP();
    choose(QStringLiteral("A4 ラベル 24面"));
    labels->CheckBox1->setChecked(false);
    labels->CheckBox2->setChecked(false);
    labels->Edit2->clear();
    EXPECT_EQ(labels->Label5->text(),
              QStringLiteral("ラベルに入れるもの（属種名、和名、メモ）を選んでください。"));
    dialogs.files.push_back(dir.filePath(QStringLiteral("blank.pdf")));
    labels->Button2->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("ラベルに入れるもの（属種名、和名、メモ）を選んでください。"));
    EXPECT_TRUE(dialogs.saveRequests.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("blank.pdf"))));
}

} // namespace
