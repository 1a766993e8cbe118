// Adding, deleting, sorting and saving rows of the variety list.
#include "MainWindowFixture.h"
#include "Picture.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

namespace {

const QStringList kList = smallVarietyList();

class Editing : public MainWindowFixture {
protected:
    // Writes the variety list and both reference lists before start(), so every test opens with
    // all three files in place. The old and new names list holds one data row, which is what the
    // list switches by N11 show.
    TOpen& startWith(const QStringList& lines = kList) {
        writeVariety(lines);
        writeData(QStringLiteral("新旧属種名対応.csv"),
                  crlfLines({"旧属種名,新属種名", "Odm. crispum,Onc. alexandrae"}));
        writeData(QStringLiteral("属名和名対応.csv"), crlfLines({"属名,和名", "Cattleya,カトレア"}));
        return start();
    }

    // Columns 1 and 2 of the data rows, each as "first|second".
    QStringList rows() const {
        // Starts at 1 because row 0 of the table is the header and rowCount() counts only data
        // rows.
        QStringList out;
        for (int r = 1; r <= window->rowCount(); ++r)
            out.append(cell(1, r) + u'|' + cell(2, r));
        return out;
    }
    // The table holds one row more than rowCount() for the header. Column 0 holds each row number
    // right-aligned in six places, so row 3 reads "     3".
    void expectNumbered() const {
        ASSERT_EQ(window->table().rows(), window->rowCount() + 1);
        for (int r = 1; r <= window->rowCount(); ++r)
            EXPECT_EQ(cell(0, r), QString::asprintf("%6d", r)) << r;
        EXPECT_EQ(window->Label7->text(), QString::number(window->rowCount()));
    }
    // Reads the kept copies of the texts, which are in Shift JIS and are indexed by their
    // load-time place rather than by their place in the grid.
    QString rowText(int row) const {
        return sjis::decode(window->rowTexts().first(row)) + u'|' +
               sjis::decode(window->rowTexts().second(row));
    }
    void addRow(const QString& memo1, const QString& memo2) {
        window->Memo1->setPlainText(memo1);
        window->Memo2->setPlainText(memo2);
        window->Button4Click();
    }
    // Model rows count from 0 while grid rows here count from 1, so grid row 1 is model row 0. The
    // assert fails the test if the model refuses the edit.
    void editCell(int col, int row, const QString& text) {
        QAbstractItemModel* m = window->StringGrid1->model();
        ASSERT_TRUE(m->setData(m->index(row - 1, col), text, Qt::EditRole));
    }
};

// Empty memos add an empty row. Of a multi-line memo, only the text before the first line break is
// taken.
TEST_F(Editing, AddTakesTheFirstLineOfTextOfEachMemo) {
    // A 120-character tail makes the name wider than the memo once the window is shown.
    const QString longName = QStringLiteral("デンドロビウム　") + QString(120, u'ア');
    struct Case {
        QString memo1, memo2, first, second;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {"カトレア　ワルケリアナ\n二行目\n三行目", "C. walkeriana\nC. nobilior", "カトレア　ワルケリアナ",
         "C. walkeriana"},
        // Far wider than the memo, so it wraps on screen; it is still one line of text.
        {longName, "Den. x", longName, "Den. x"},
    };
    TOpen& w = startWith();
    w.show(); // so that the memos have their width and wrap
    // Taken before the adds so that the check at the end can prove the adds left the index alone.
    const std::vector<int> kana = w.kanaRows();
    int n = w.rowCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        // Good is shown before each add; finding it hidden afterwards is the sign that the current
        // cell moved.
        w.Good->show();
        addRow(c.memo1, c.memo2);
        ++n;
        EXPECT_EQ(w.rowCount(), n);
        EXPECT_EQ(cell(1, n), c.first);
        EXPECT_EQ(cell(2, n), c.second);
        EXPECT_EQ(rowText(n), c.first + u'|' + c.second);
        // The current cell moves to the new row, at column 1.
        EXPECT_EQ(w.StringGrid1->Row(), n);
        EXPECT_EQ(w.StringGrid1->Col(), 1);
        EXPECT_TRUE(w.Good->isHidden()) << "the current cell moved";
        expectNumbered();
    }
    // The long name did wrap in the memo.
    const QTextBlock block = w.Memo1->document()->firstBlock();
    // Asking for the block's bounding rect has the document lay out the block, so lineCount() then
    // counts its lines on screen.
    w.Memo1->document()->documentLayout()->blockBoundingRect(block);
    EXPECT_GT(block.layout()->lineCount(), 1);
    EXPECT_EQ(w.kanaRows(), kana) << "an add does not rebuild the kana index";
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The new rows stay at the end until a sort.
    addRow(QStringLiteral("ア----"), {});
    // Entry 0 of the kana index still points at row 1, the loaded ア---- row, not at the ア---- row
    // just added at the end.
    EXPECT_EQ(w.kanaRows()[0], 1);
}

TEST_F(Editing, AddRefusesTextTheListCannotHold) {
    TOpen& w = startWith();
    // 한 has no Shift JIS code, and the warning names the character in 「」.
    addRow(QStringLiteral("カトレア"), QStringLiteral("C. 한"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("「한」")));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("データ追加"));
    EXPECT_EQ(dialogs.messages[0].style, StyleWarning);
    // The list still holds five data rows, and no copy of the texts exists at row 6.
    EXPECT_EQ(w.rowCount(), 5);
    EXPECT_EQ(w.table().rows(), 6);
    EXPECT_FALSE(w.rowTexts().has(6));
}

TEST_F(Editing, AddAndSaveAreRefusedOnOtherLists) {
    struct Case {
        const char* name;
        // Pointer to the menu action on TOpen that switches to the list under test.
        QAction* TOpen::*item;
        // Data rows expected on that list: one in each reference list written by startWith, five
        // when the variety file itself is opened as an external list.
        int rowCount;
    };
    const Case cases[] = {
        {"old and new", &TOpen::N11, 1},
        {"genus readings", &TOpen::N12, 1},
        {"external", &TOpen::N9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOpen& w = startWith();
        // LF line ends, which any save would turn into CR LF.
        writeData(QStringLiteral("洋らんリスト.csv"), readRaw(varietyPath()).replace("\r\n", "\n"));
        // Kept to prove at the end that the refused save left every byte of the file unchanged.
        const QByteArray file = readRaw(varietyPath());
        dialogs.messages.clear();
        // The file the open-file dialog returns, which makes the external case open the variety
        // file.
        dialogs.files = {varietyPath()};
        (w.*c.item)->trigger();
        // Cleared so that the check below proves the refusal writes the count again.
        w.Label7->setText({});
        addRow(QStringLiteral("カトレア"), QStringLiteral("C."));
        w.Button7Click();
        ASSERT_EQ(dialogs.messages.size(), 2);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("このリストにデータを追加することはできません。"));
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("データ追加"));
        EXPECT_EQ(dialogs.messages[0].style, StyleWarning);
        EXPECT_EQ(dialogs.messages[1].text,
                  QStringLiteral("このリストの変更データを保存することはできません。"));
        EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("ファイル保存不可"));
        EXPECT_EQ(dialogs.messages[1].style, StylePlain);
        EXPECT_EQ(w.rowCount(), c.rowCount);
        EXPECT_EQ(w.Label7->text(), QString::number(c.rowCount)) << "shown also when refused";
        EXPECT_EQ(readRaw(varietyPath()), file);
        // A new window for each case, so that one case's list switch does not carry into the next.
        window.reset();
    }
}

TEST_F(Editing, DeleteShiftsTheRowsBelowUp) {
    struct Case {
        int row;
        QStringList after;
        int currentRow;
        int kanaRowKa;
    };
    // Deleting row 2 leaves the current cell on row 2. Deleting row 5, the last, moves it to row
    // 4. The カ---- row moves from 3 up to 2 in the first case and stays at 3 in the second.
    const Case cases[] = {
        {2, {"ア----|", "カ----|", "カトレア　ラビアタ|C. labiata", "カトレア　トリアネ|C. trianae"}, 2, 2},
        {5,
         {"ア----|", "アングレカム　セスキペダレ|Angcm. sesquipedale", "カ----|",
          "カトレア　ラビアタ|C. labiata"},
         4,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TOpen& w = startWith();
        // Column 2 here, so the check below shows that the delete keeps the column.
        w.StringGrid1->setCurrentCell(2, c.row);
        w.Good->show();
        // No answer is queued here, and the rows below show that the question was accepted.
        w.N14->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("%1行のデータを削除しますか？").arg(c.row));
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("行データ削除"));
        EXPECT_EQ(dialogs.messages[0].style, StyleQuestionCancel);
        EXPECT_EQ(rows(), c.after);
        expectNumbered();
        EXPECT_EQ(w.StringGrid1->Row(), c.currentRow);
        EXPECT_EQ(w.StringGrid1->Col(), 2);
        // Staying on the same row is no move of the current cell; the row after the last one is.
        EXPECT_EQ(w.Good->isHidden(), c.currentRow != c.row);
        // Entry 5 of the kana index is the カ---- row, which the index follows after the delete.
        EXPECT_EQ(w.kanaRows()[5], c.kanaRowKa);
        // The copies stay at their load-time places.
        EXPECT_EQ(rowText(2), QStringLiteral("アングレカム　セスキペダレ|Angcm. sesquipedale"));
        EXPECT_EQ(rowText(5), QStringLiteral("カトレア　トリアネ|C. trianae"));
        window.reset();
        dialogs.messages.clear();
    }
}

// The reference list is rewritten after the start, and N11 reads it when triggered, so the list
// holds rows a|b and c|d.
TEST_F(Editing, DeleteWorksOnAReferenceList) {
    TOpen& w = startWith();
    writeData(QStringLiteral("新旧属種名対応.csv"), crlfLines({"旧,新", "a,b", "c,d"}));
    w.N11->trigger();
    w.StringGrid1->setRow(1);
    w.N14->trigger();
    EXPECT_EQ(rows(), QStringList{"c|d"});
    // After a delete the window is still on the reference list, kind 1.
    EXPECT_EQ(w.listKind(), 1);
    EXPECT_EQ(w.Label7->text(), QStringLiteral("1"));
}

TEST_F(Editing, DeleteCancelledOrWithoutARowToSpareChangesNothing) {
    struct Case {
        const char* name;
        QStringList lines;
        Answer answer;
        QString message; // the first message shown
    };
    // Three refusals: the user cancels, the list has only one data row, and the list has no data
    // row.
    const Case cases[] = {
        {"cancelled", kList, Answer::Cancel, QStringLiteral("1行のデータを削除しますか？")},
        {"the only row",
         {"和名,属種名", "カトレア　ラビアタ,C. labiata"},
         Answer::Ok,
         QStringLiteral("リストの最後の1行は削除できません。")},
        {"no row", {"和名,属種名"}, Answer::Ok, QStringLiteral("削除できるデータ行がありません。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOpen& w = startWith(c.lines);
        const QStringList before = rows();
        // The single queued answer is used by the one message each case shows.
        dialogs.answers = {c.answer};
        w.N14->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("行データ削除"));
        EXPECT_EQ(rows(), before);
        // The first line is the header, so the data rows number one fewer than the lines.
        EXPECT_EQ(w.rowCount(), c.lines.size() - 1);
        EXPECT_EQ(w.table().rows(), c.lines.size());
        window.reset();
        dialogs.messages.clear();
    }
}

TEST_F(Editing, SortPutsColumn1InShiftJisByteOrder) {
    struct Case {
        const char* name;
        QStringList rows; // "first,second" lines
        QStringList sorted;
    };
    // "Equal keys" shows that the sort is stable. "A prefix first" puts the empty key and then the
    // shorter key ahead. "Code order" follows Shift JIS: single-byte ASCII first, so Z comes
    // before a, then the full-width space, the long vowel mark, hiragana, small before full-size
    // katakana, and カ before ガ before キ. "Texts travel whole" shows that the second column is
    // everything after the first comma, kept as it is.
    const Case cases[] = {
        {"already sorted",
         {"ア----,", "アングレカム,A", "カ----,", "カトレア　トリアネ,C. t", "カトレア　ラビアタ,C. l"},
         {"ア----|", "アングレカム|A", "カ----|", "カトレア　トリアネ|C. t", "カトレア　ラビアタ|C. l"}},
        {"equal keys keep their order", {"b,1", "a,x", "b,2", "b,3"}, {"a|x", "b|1", "b|2", "b|3"}},
        {"a prefix first", {"アイウ,long", "アイ,short", ",empty"}, {"|empty", "アイ|short", "アイウ|long"}},
        {"code order",
         {"キ,", "ガ,", "カ,", "ア,", "ァ,", "あ,", "ー,", "a,", "Z,", "　,"},
         {"Z|", "a|", "　|", "ー|", "あ|", "ァ|", "ア|", "カ|", "ガ|", "キ|"}},
        {"texts travel whole", {"z, x ", "y,\"q\",r", "x,"}, {"x|", "y|\"q\",r", "z| x "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOpen& w = startWith(QStringList{"和名,属種名"} + c.rows);
        // The current row is 2 before the sort, and it is expected to stay at 2 after it.
        w.StringGrid1->setCurrentCell(1, 2);
        // The copy at load place 1, compared after the sort to prove that the copies are not
        // reordered.
        const QString firstCopy = rowText(1);
        // Cleared so that expectNumbered proves the sort writes the count again.
        w.Label7->setText({});
        w.Button15->click();
        EXPECT_EQ(rows(), c.sorted);
        expectNumbered();
        EXPECT_FALSE(w.StringGrid1->isHidden());
        EXPECT_EQ(w.StringGrid1->Row(), 2);
        EXPECT_EQ(rowText(1), firstCopy) << "the copies keep the load order";
        window.reset();
    }
}

TEST_F(Editing, AnAddedRowSortsIntoItsPlaceAndEveryRowIsNumberedAgain) {
    TOpen& w = startWith();
    // Overwrites row 1's number cell, so expectNumbered after the sort proves that every number is
    // written again.
    editCell(0, 1, QStringLiteral("typed"));
    addRow(QStringLiteral("アスコセントラム　アンプラセウム"), QStringLiteral("Asctm. ampullaceum"));
    // The add leaves the カ---- row at index entry 5, row 3. After the sort the new row lands at 2,
    // because ス comes before ン in byte order, and カ---- moves to row 4.
    EXPECT_EQ(w.kanaRows()[5], 3);
    w.Button15->click();
    EXPECT_EQ(rows(), (QStringList{"ア----|", "アスコセントラム　アンプラセウム|Asctm. ampullaceum",
                                   "アングレカム　セスキペダレ|Angcm. sesquipedale", "カ----|",
                                   "カトレア　トリアネ|C. trianae", "カトレア　ラビアタ|C. labiata"}));
    expectNumbered();
    EXPECT_EQ(w.kanaRows()[0], 1);
    EXPECT_EQ(w.kanaRows()[5], 4) << "the kana index follows the sort";
    // The new row's copy stays at 6, its place when it was added, though the grid shows the row at
    // 2.
    EXPECT_EQ(rowText(6), QStringLiteral("アスコセントラム　アンプラセウム|Asctm. ampullaceum"));
}

TEST_F(Editing, SaveWritesTheGridAndConfirms) {
    TOpen& w = startWith();
    addRow(QStringLiteral("カトレア　ワルケリアナ"), QStringLiteral("C. walkeriana"));
    w.Button15->click();
    // Cleared so that the check below shows the save writing the count of six rows.
    w.Label7->setText({});
    w.Button7Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("リストデータを洋らんリスト.csvに保存しました。"));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("ファイル保存"));
    EXPECT_EQ(dialogs.messages[0].style, StylePlain);
    EXPECT_EQ(w.Label7->text(), QStringLiteral("6"));
    // The file gets the header and the grid rows in sorted order, each line ended by CR LF.
    EXPECT_EQ(readRaw(varietyPath()),
              crlfLines({"和名,属種名", "ア----,", "アングレカム　セスキペダレ,Angcm. sesquipedale",
                         "カ----,", "カトレア　トリアネ,C. trianae", "カトレア　ラビアタ,C. labiata",
                         "カトレア　ワルケリアナ,C. walkeriana"}));
}

TEST_F(Editing, SaveWorksAgainAfterTheVarietyListIsReloaded) {
    TOpen& w = startWith();
    dialogs.files = {varietyPath()};
    // Opening the variety file as an external list makes the save refused, and N10 then reloads it
    // as the variety list.
    w.N9->trigger();
    w.Button7Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("ファイル保存不可"));
    w.N10->trigger();
    addRow(QStringLiteral("カトレア　ワルケリアナ"), QStringLiteral("C. walkeriana"));
    w.Button7Click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("ファイル保存"));
    EXPECT_TRUE(readRaw(varietyPath()).endsWith(sj("カトレア　ワルケリアナ,C. walkeriana\r\n")));
}

TEST_F(Editing, AFailedSaveKeepsTheApplicationAndTheEdits) {
    TOpen& w = startWith();
    addRow(QStringLiteral("カトレア　ワルケリアナ"), QStringLiteral("C. walkeriana"));
    const QStringList edited = rows();
    // A folder where the file was: the new content cannot take its place.
    ASSERT_TRUE(QFile::remove(varietyPath()));
    // A directory at the file's path makes the write fail.
    ASSERT_TRUE(QDir().mkdir(varietyPath()));
    w.Button7Click();
    ASSERT_EQ(dialogs.messages.size(), 1) << "no confirmation after the failure";
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("リストデータを保存できません。"));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("ファイルエラー"));
    EXPECT_EQ(dialogs.messages[0].style, StyleWarning);
    // The failure must not end the application.
    EXPECT_FALSE(app::endRequested());
    EXPECT_EQ(rows(), edited);
    EXPECT_EQ(w.Label7->text(), QStringLiteral("6"));
    EXPECT_FALSE(w.StringGrid1->isHidden());

    // Once the file can be written again, the same edits are saved.
    ASSERT_TRUE(QDir().rmdir(varietyPath()));
    w.Button7Click();
    // The second message is the confirmation, and the file now ends with the added row.
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(readRaw(varietyPath()).endsWith(sj("カトレア　ワルケリアナ,C. walkeriana\r\n")));
}

} // namespace

namespace {

// The row menu from a right press that takes the focus from the search box, and from the keyboard: both act
// on the current row, which leaving the box by the mouse no longer moves to row 1.
TEST_F(Editing, TheRowMenuActsOnTheCurrentRow) {
    // A shown window with 300 rows, so that row 205 and the row below it are both in view.
    TOpen& w = startShownWithRows(300);
    w.StringGrid1->setRow(205);
    // Focus goes to the combo box first, so that the right press takes the focus back to the grid.
    w.ComboBox1->setFocus();
    QApplication::processEvents();
    // Model row 206 is grid row 207, a different row from the current one; the press there opens
    // the menu but must not move the current row.
    const QPoint p = w.StringGrid1->visualRect(w.StringGrid1->model()->index(206, 1)).center();
    QTest::mouseClick(w.StringGrid1->viewport(), Qt::RightButton, {}, p);
    ASSERT_TRUE(w.PopupMenu2->isVisible());
    w.PopupMenu2->hide();
    EXPECT_EQ(w.StringGrid1->Row(), 205);
    // Cancel keeps the rows; only the row named in the question matters here.
    dialogs.answers = {Answer::Cancel};
    w.N14Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("205行のデータを削除しますか？"));

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // The Menu key and Shift+F10, each tried with the grid focused on row 205.
    for (const Key k : {Key{Qt::Key_Menu, {}}, Key{Qt::Key_F10, Qt::ShiftModifier}}) {
        SCOPED_TRACE(int(k.key));
        w.StringGrid1->setFocus();
        w.StringGrid1->setRow(205);
        QApplication::processEvents();
        // The current cell's rect, taken before the key is pressed, is where the menu must appear.
        const QRect current = w.StringGrid1->visualRect(w.StringGrid1->currentIndex());
        QSignalSpy asked(w.StringGrid1, &ListGrid::rightClicked);
        QTest::keyClick(w.StringGrid1, k.key, k.modifiers);
        ASSERT_TRUE(w.PopupMenu2->isVisible());
        // At the current row, not wherever the mouse pointer happens to be.
        ASSERT_EQ(asked.size(), 1);
        const QPoint at = w.StringGrid1->viewport()->mapFromGlobal(asked[0][0].toPoint());
        // The signal carries a global point, mapped here to viewport coordinates: the menu opens
        // at the bottom-left of the current cell.
        EXPECT_EQ(at, current.bottomLeft());
        w.PopupMenu2->hide();
    }
    QTest::keyClick(w.StringGrid1, Qt::Key_F10);
    EXPECT_FALSE(w.PopupMenu2->isVisible()) << "F10 alone is no menu key";
}

} // namespace
