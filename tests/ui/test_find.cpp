// The fuzzy find window: results as the user types, moving through them, and the jump and copy they lead to.
#include "MainWindowFixture.h"
#include "RadioGroup.h"
#include "Ufind.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

class FindWindow : public MainWindowFixture {
protected:
    // The find window is destroyed before the base fixture's teardown runs.
    void TearDown() override {
        find.reset();
        MainWindowFixture::TearDown();
    }

    // The main window on `rows` after the header, then the find window, opened by Ctrl+F in the main window.
    void startWith(const QStringList& rows) {
        QStringList lines{QStringLiteral("和名,属種名")};
        lines += rows;
        writeVariety(lines);
        start().show();
        // The find window is created before Ctrl+F, which the main grid needs to show it. Each
        // activation is awaited so that keys reach the window meant.
        find = std::make_unique<TFind>();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window->StringGrid1, Qt::Key_F, Qt::ControlModifier);
        QApplication::setActiveWindow(find.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(find.get()));
        ASSERT_TRUE(find->Edit1->hasFocus());
    }

    // Types `text` as key events into the query field, and waits for its results.
    // Kana arrive as key events that carry their text, as an input method without preedit sends them.
    void type(const QString& text) {
        for (const QChar c : text) {
            // ASCII characters go through keyClick. Other characters are sent as a press and a
            // release with key 0 that carry only the text.
            if (c.unicode() < 0x80) {
                QTest::keyClick(find->Edit1, char(c.unicode()));
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(find->Edit1, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(find->Edit1, &release);
        }
        settle();
    }
    // Results arrive once searching() turns false, allowed up to five seconds.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!find->searching(), 5000); }
    void key(Qt::Key k) { QTest::keyClick(find->Edit1, k); }

    // The results as "row:col", best first.
    QStringList results() const {
        QStringList out;
        // Row and column are in main grid terms, with row 1 the first data row.
        for (const FuzzyHit& h : find->hits())
            out.append(QStringLiteral("%1:%2").arg(h.row).arg(h.col));
        return out;
    }
    // In the result grid, column 0 shows the row number, columns 1 and 2 the names, and column 3
    // how the row matched.
    QString shown(int resultRow, int col) const {
        const QAbstractItemModel* m = find->StringGrid1->model();
        return m->data(m->index(resultRow, col)).toString();
    }
    int selected() const {
        const QModelIndex i = find->StringGrid1->currentIndex();
        // -1 when no result is current.
        return i.isValid() ? i.row() : -1;
    }

    std::unique_ptr<TFind> find;
};

// Rows 1 and 3 are both Cattleya, so one kana query matches two rows.
const QStringList kRows{"カトレア　ラビアタ,C. labiata", "デンドロビウム　ノビレ,Den. nobile",
                        "カトレア　トリアネ,C. trianae", "シンビジウム,Cymbidium"};

TEST_F(FindWindow, ResultsFollowTheTyping) {
    startWith(kRows);
    EXPECT_EQ(find->windowTitle(), QStringLiteral("あいまい検索"));
    type(QStringLiteral("かとれあ"));
    // Hiragana matches the katakana of column 1; 前方 marks a match at the start of the name.
    EXPECT_EQ(results(), (QStringList{"1:1", "3:1"}));
    EXPECT_EQ(find->Label2->text(), QStringLiteral("2 件"));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(shown(0, 0), QStringLiteral("1"));
    EXPECT_EQ(shown(1, 2), QStringLiteral("C. trianae"));
    EXPECT_EQ(shown(0, 3), QStringLiteral("前方"));
    const QAbstractItemModel* m = find->StringGrid1->model();
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("和名"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("属種名"));

    // Appended to the query, not a new one: the text after the space narrows the hits to row 3.
    type(QStringLiteral(" とりあね"));
    EXPECT_EQ(results(), (QStringList{"3:1"}));
    EXPECT_EQ(find->Label2->text(), QStringLiteral("1 件"));

    // Appended again, the query then matches nothing, and the label shows 0 件 rather than an empty
    // text.
    type(QStringLiteral("zz"));
    EXPECT_TRUE(results().isEmpty());
    EXPECT_EQ(find->Label2->text(), QStringLiteral("0 件"));
}

TEST_F(FindWindow, AnEmptyOrBlankQueryShowsNothing) {
    startWith(kRows);
    type(QStringLiteral("den"));
    ASSERT_EQ(results(), (QStringList{"2:2"}));
    // An empty query, ASCII spaces and a full-width space all clear the results and leave the
    // count label empty.
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("　")}) {
        find->Edit1->clear();
        type(blank);
        EXPECT_TRUE(results().isEmpty()) << blank.toStdString();
        EXPECT_EQ(find->Label2->text(), QString());
        // Enter on nothing copies nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        key(Qt::Key_Return);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }
}

TEST_F(FindWindow, UpAndDownMoveThroughTheResults) {
    startWith(kRows);
    type(QStringLiteral("C"));
    // At least three hits are needed so that two Down presses still land inside the results.
    ASSERT_GE(find->hits().size(), 3u);
    const int last = int(find->hits().size()) - 1;
    EXPECT_EQ(selected(), 0);
    key(Qt::Key_Up);
    EXPECT_EQ(selected(), 0) << "stays on the first";
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(selected(), 2);
    for (int i = 0; i < 10; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(selected(), last) << "stays on the last";
    key(Qt::Key_Up);
    EXPECT_EQ(selected(), last - 1);
    EXPECT_TRUE(find->Edit1->hasFocus());
    EXPECT_EQ(find->Edit1->text(), QStringLiteral("C")) << "the keys do not move the text cursor's text";
}

// Enter and a double-click copy as the main grid's double-click does: memos, copy item, line end.
TEST_F(FindWindow, EnterAndDoubleClickJumpAndCopy) {
    startWith(kRows);
    // Copy item 1 copies column 2 alone, and CBNewLine adds the line end.
    window->RadioGroup1->setItemIndex(1);
    window->CBNewLine->setChecked(true);
    type(QStringLiteral("nobile"));
    key(Qt::Key_Return);
    EXPECT_EQ(window->StringGrid1->Row(), 2);
    EXPECT_EQ(window->StringGrid1->Col(), 2) << "the column that matched";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Den. nobile\n"));
    EXPECT_EQ(window->Memo1->toPlainText(), QStringLiteral("デンドロビウム　ノビレ"));
    EXPECT_EQ(window->Memo2->toPlainText(), QStringLiteral("Den. nobile"));
    EXPECT_TRUE(find->isVisible());
    EXPECT_TRUE(find->Edit1->hasFocus());

    find->Edit1->clear();
    // Copy item 2 joins both columns with a full-width space, and no line end is added now.
    window->RadioGroup1->setItemIndex(2);
    window->CBNewLine->setChecked(false);
    type(QStringLiteral("とりあね"));
    const QPoint at = find->StringGrid1->visualRect(find->StringGrid1->model()->index(0, 1)).center();
    // A click first makes the row current, then the double-click acts on it.
    QTest::mouseClick(find->StringGrid1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(find->StringGrid1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(window->StringGrid1->Row(), 3);
    EXPECT_EQ(window->StringGrid1->Col(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("カトレア　トリアネ　C. trianae"));
    EXPECT_TRUE(find->isVisible());
    EXPECT_TRUE(find->Edit1->hasFocus()) << "the next query is typed at once";
}

// A jump to a row far down goes first 15 rows further, so that the row stands near the top of the view.
TEST_F(FindWindow, TheJumpPreScrolls) {
    QStringList rows;
    for (int i = 1; i <= 300; ++i)
        rows.append(QStringLiteral("名%1,Latin %1").arg(i));
    // Row index 199 is grid row 200.
    rows[199] = QStringLiteral("ファレノプシス,Phal. amabilis");
    startWith(rows);
    QStringList visited;
    QObject::connect(window->StringGrid1, &ListGrid::cellClicked, window.get(), [&] {
        visited.append(
            QStringLiteral("%1:%2").arg(window->StringGrid1->Row()).arg(window->StringGrid1->Col()));
    });
    type(QStringLiteral("amabilis"));
    key(Qt::Key_Enter);
    // The grid visits row 215, 15 further down, then row 200, then the matched column 2.
    EXPECT_EQ(visited, (QStringList{"215:1", "200:1", "200:2"}));
    EXPECT_EQ(window->StringGrid1->Row(), 200);
}

TEST_F(FindWindow, RefreshesAfterASortAndAnEdit) {
    startWith(kRows);
    type(QStringLiteral("かとれあ"));
    ASSERT_EQ(results(), (QStringList{"1:1", "3:1"}));
    window->Button15Click();
    // In byte order of column 1: カトレア トリアネ, カトレア ラビアタ, シンビジウム, デンドロビウム.
    ASSERT_EQ(cell(1, 3), QStringLiteral("シンビジウム"));
    // The results follow the sort to the new row numbers without a new query.
    QTRY_COMPARE_WITH_TIMEOUT(results(), (QStringList{"1:1", "2:1"}), 5000);
    EXPECT_EQ(shown(0, 1), QStringLiteral("カトレア　トリアネ"));

    auto* model = window->StringGrid1->model();
    // Model row 2 is grid row 3, now a Cattleya name, so the same query finds three rows.
    model->setData(model->index(2, 1), QStringLiteral("カトレア　ワルケリアナ"), Qt::EditRole);
    QTRY_COMPARE_WITH_TIMEOUT(results(), (QStringList{"1:1", "2:1", "3:1"}), 5000);
}

TEST_F(FindWindow, RefreshesAfterAListSwitch) {
    writeData(QStringLiteral("新旧属種名対応.csv"),
              crlfLines({"旧属種名,新属種名", "Sophronitis coccinea,Cattleya coccinea"}));
    startWith(kRows);
    type(QStringLiteral("coccinea"));
    // coccinea appears only in the reference list, not in the shown variety list.
    EXPECT_TRUE(results().isEmpty());
    window->RadioGroup2->button(1)->click();
    ASSERT_EQ(window->listKind(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(results(), (QStringList{"1:1"}), 5000);
    const QAbstractItemModel* m = find->StringGrid1->model();
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("旧属種名"));

    // Hidden, the window finds nothing on a change; shown again, it finds on the list of that time.
    find->Button1Click();
    window->RadioGroup2->button(0)->click();
    // The results are cleared as soon as the list changes, even with the window hidden.
    EXPECT_TRUE(results().isEmpty()) << "results of another list are gone at once";
    window->N17->trigger();
    type(QStringLiteral("cymbidium"));
    EXPECT_EQ(results(), (QStringList{"4:2"}));
}

// The window reads the two reference lists for abbreviations and renamed species, and names how each row
// matched; without them it finds on the shown list alone and says nothing.
TEST_F(FindWindow, ThroughTheReferenceListsAndWithoutThem) {
    const QStringList rows{"パフィオペディルム　ロスチャイルディアヌム,Paphiopedilum rothschildianum",
                           "ブラソレリオカトレア　オコニー,Blc. Oconee 'Mendenhall'",
                           "カトレア　コッキネア,Cattleya coccinea"};
    writeData(QStringLiteral("属名和名対応.csv"),
              crlfLines({"属名,和名", "Paph. Paphiopedilum,パフィオペディルム",
                         "Blc. Brassolaeliocattleya,ブラソレリオカトレア", "Soph. Sophronitis,ソフロニティス",
                         "C. Cattleya,カトレア", "Rlc. Rhyncholaeliocattleya,リンコレリオカトレア"}));
    writeData(QStringLiteral("新旧属種名対応.csv"),
              crlfLines({"旧属種名,新属種名", "Soph. coccinea,C. coccinea", "Blc. Oconee,Rlc. Oconee"}));
    startWith(rows);
    struct Case {
        QString query, first, kind;
    } cases[] = {
        {"Brassolaeliocattleya Oconee", "2:2", "略名"},
        {"Sophronitis coccinea", "3:2", "旧名"},
        {"Rlc. Oconee", "2:2", "新名"},
        {"ぱふぃお", "1:1", "前方"},
    };
    for (const Case& c : cases) {
        // Selecting all makes the typing replace the last query.
        find->Edit1->selectAll();
        type(c.query);
        ASSERT_FALSE(results().isEmpty()) << c.query.toStdString();
        EXPECT_EQ(results().first(), c.first) << c.query.toStdString();
        EXPECT_EQ(shown(0, 3), c.kind) << c.query.toStdString();
    }

    QFile::remove(dataPath(QStringLiteral("属名和名対応.csv")));
    QFile::remove(dataPath(QStringLiteral("新旧属種名対応.csv")));
    // With both files gone and a sort done, old names no longer find anything while plain text
    // still does, and no message tells of the missing files.
    window->Button15Click();
    find->Edit1->selectAll();
    type(QStringLiteral("Sophronitis coccinea"));
    EXPECT_TRUE(results().isEmpty());
    find->Edit1->selectAll();
    type(QStringLiteral("coccinea"));
    EXPECT_EQ(results().size(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Enter typed before the results of the last key have arrived acts on those results, never on an older
// query's; Escape then hides the window.
TEST_F(FindWindow, EnterBeforeTheResultsActsOnTheLastQuery) {
    startWith(kRows);
    window->RadioGroup1->setItemIndex(0);
    type(QStringLiteral("c"));
    ASSERT_FALSE(results().isEmpty());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Typed without waiting, so a search is still running when Enter is pressed.
    QTest::keyClicks(find->Edit1, QStringLiteral("ymbidium"));
    ASSERT_TRUE(find->searching());
    key(Qt::Key_Return);
    // Copy item 0 copies column 1, and the clipboard text shows that Enter acted on "cymbidium"
    // rather than on "c".
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("シンビジウム"), 5000);
    EXPECT_EQ(window->StringGrid1->Row(), 4);
    EXPECT_EQ(results(), (QStringList{"4:2"}));
    key(Qt::Key_Escape);
    EXPECT_TRUE(find->isHidden());
}

} // namespace
