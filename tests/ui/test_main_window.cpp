// The main window as it opens: every control, the menus, the tab sequence.
#include "Forms.h"
#include "MainWindowFixture.h"
#include "Picture.h"
#include "RadioGroup.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

namespace {

// Fixture for the main-window tests: the list has two heading rows ("ア----", "カ----") and two
// names. It is written before start() so the window opens on it. The window is left hidden, so
// tests that need focus, key delivery or pixels show it themselves.
class MainWindowLayout : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        writeVariety({"和名,属種名", "ア----,", "アングレカム　セスキペダレ,Angcm. sesquipedale", "カ----,",
                      "カトレア　ラビアタ,C. labiata"});
        start();
    }
};

// Expected state of one control. name is used only in failure messages. kind goes to
// QObject::inherits, so a subclass of the named class also passes. A geometry width of 0 marks an
// auto-sized control whose size is not compared. caption is compared with captionOf() and hint
// with the tool tip.
struct ControlCase {
    const char* name;
    const char* kind; // class name
    QRect geometry;
    QString caption;
    QString hint;
    // Compared with isVisibleTo(window), so Good and Bad can be checked as hidden while the window
    // itself is not shown.
    bool visible = true;
};

// Gives a button's text, a label's text or a group box's title. Any other widget gives an empty
// string, which is why the Picture, combo box, grid and memo cases expect {} as their caption.
QString captionOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return {};
}

// Walks the whole table. For each control it checks class, top-left corner, size (unless
// auto-sized), caption, tool tip, visibility relative to the window, and that the control starts
// enabled.
TEST_F(MainWindowLayout, EveryControlAtItsPlace) {
    TOpen& w = *window;
    const QString hintGrid = QStringLiteral("ダブルクリック：クリップボードにコピー/右クリック：行削除");
    // Widget pointer paired with its expectation. Label5 and Label7 have width 0 and so are
    // auto-sized. Image3's y of -16 places it partly above the client area. Good and Bad are the
    // two controls expected hidden.
    const std::pair<QWidget*, ControlCase> cases[] = {
        {w.Image3, {"Image3", "Picture", {16, -16, 401, 121}, {}, {}}},
        {w.Label5, {"Label5", "QLabel", {407, 11, 0, 20}, QStringLiteral("洋らんリスト.csv"), {}}},
        {w.Label7, {"Label7", "QLabel", {544, 11, 0, 20}, QStringLiteral("4"), {}}},
        {w.ComboBox1,
         {"ComboBox1", "QComboBox", {407, 36, 145, 28}, {}, QStringLiteral("検索文字（部分可）")}},
        {w.Button3,
         {"Button3",
          "QPushButton",
          {562, 38, 50, 25},
          QStringLiteral("検索"),
          QStringLiteral("検索開始/続行")}},
        {w.Label1, {"Label1", "QLabel", {409, 70, 52, 20}, QStringLiteral("検索文字"), {}}},
        {w.Good, {"Good", "Picture", {472, 69, 20, 20}, {}, {}, false}},
        {w.Bad, {"Bad", "Picture", {504, 69, 20, 20}, {}, {}, false}},
        {w.RadioGroup1,
         {"RadioGroup1",
          "RadioGroup",
          {623, 16, 233, 57},
          QStringLiteral("コピー項目"),
          QStringLiteral("クリップボードにコピーするもの")}},
        {w.CBNewLine,
         {"CBNewLine",
          "QCheckBox",
          {875, 5, 97, 17},
          QStringLiteral("終わりに改行"),
          QStringLiteral("テキストに改行コードを付けてコピー")}},
        {w.BitBtn1,
         {"BitBtn1",
          "QPushButton",
          {867, 32, 137, 25},
          QStringLiteral("五十音インデックス"),
          QStringLiteral("五十音見出し位置表示")}},
        {w.BitBtn2, {"BitBtn2", "QPushButton", {867, 64, 137, 25}, QStringLiteral("属名インデックス"), {}}},
        {w.StringGrid1, {"StringGrid1", "ListGrid", {60, 96, 909, 403}, {}, hintGrid}},
        {w.Button8,
         {"Button8",
          "QPushButton",
          {9, 136, 40, 25},
          QStringLiteral("Top"),
          QStringLiteral("リスト先頭行へ")}},
        {w.Label2, {"Label2", "QLabel", {16, 192, 26, 20}, QStringLiteral("移動"), {}}},
        {w.Image4, {"Image4", "Picture", {13, 227, 31, 30}, {}, QStringLiteral("上へ")}},
        {w.Image5, {"Image5", "Picture", {13, 275, 31, 30}, {}, QStringLiteral("下へ")}},
        {w.Button9,
         {"Button9",
          "QPushButton",
          {9, 336, 40, 25},
          QStringLiteral("Btm"),
          QStringLiteral("リスト最終行へ")}},
        {w.Button12,
         {"Button12",
          "QPushButton",
          {8, 400, 41, 25},
          QStringLiteral("和名"),
          QStringLiteral("属名を和名で表示")}},
        {w.CheckBox1,
         {"CheckBox1",
          "QCheckBox",
          {13, 440, 41, 17},
          QStringLiteral("窓"),
          QStringLiteral("検索窓から指定するとき")}},
        {w.Button10,
         {"Button10",
          "QPushButton",
          {980, 136, 40, 25},
          QStringLiteral("Top"),
          QStringLiteral("リスト先頭行へ")}},
        {w.Label4, {"Label4", "QLabel", {987, 192, 26, 20}, QStringLiteral("移動"), {}}},
        {w.Button5,
         {"Button5", "QPushButton", {984, 232, 33, 25}, QStringLiteral("▲"), QStringLiteral("15行上へ")}},
        {w.Button6,
         {"Button6", "QPushButton", {984, 272, 33, 25}, QStringLiteral("▼"), QStringLiteral("15行下へ")}},
        {w.Button11,
         {"Button11",
          "QPushButton",
          {980, 336, 40, 25},
          QStringLiteral("Btm"),
          QStringLiteral("リスト最終行へ")}},
        {w.Button13,
         {"Button13",
          "QPushButton",
          {977, 400, 41, 25},
          QStringLiteral("和名"),
          QStringLiteral("属名を和名で表示")}},
        {w.Image2, {"Image2", "Picture", {976, 456, 36, 36}, {}, QStringLiteral("インスタントヘルプ")}},
        {w.RadioGroup2,
         {"RadioGroup2",
          "RadioGroup",
          {8, 504, 113, 97},
          QStringLiteral("リスト"),
          QStringLiteral("リスト切り換え")}},
        {w.Memo1,
         {"Memo1",
          "QPlainTextEdit",
          {128, 504, 427, 65},
          {},
          QStringLiteral("コピーまたは追加されるテキスト")}},
        {w.Memo2,
         {"Memo2",
          "QPlainTextEdit",
          {560, 504, 409, 65},
          {},
          QStringLiteral("コピーまたは追加されるテキスト")}},
        {w.Label3, {"Label3", "QLabel", {128, 569, 39, 20}, QStringLiteral("メモ１"), {}}},
        {w.Label6, {"Label6", "QLabel", {568, 569, 39, 20}, QStringLiteral("メモ２"), {}}},
        {w.Button14, {"Button14", "QPushButton", {216, 576, 120, 25}, QStringLiteral("新旧属種名検索"), {}}},
        {w.Image1, {"Image1", "Picture", {376, 584, 130, 10}, {}, {}}},
        {w.Button4,
         {"Button4",
          "QPushButton",
          {656, 576, 75, 25},
          QStringLiteral("追　加"),
          QStringLiteral("上のテキストを追加")}},
        {w.Button15,
         {"Button15",
          "QPushButton",
          {752, 576, 75, 25},
          QStringLiteral("ソート"),
          QStringLiteral("和名五十音並べ替え")}},
        {w.Button7,
         {"Button7",
          "QPushButton",
          {848, 576, 75, 25},
          QStringLiteral("保　存"),
          QStringLiteral("リストデータをファイル保存")}},
        {w.Button1,
         {"Button1",
          "QPushButton",
          {944, 576, 75, 25},
          QStringLiteral("終　了"),
          QStringLiteral("プログラム終了")}},
    };
    for (const auto& [widget, c] : cases) {
        // ASSERT ends the test at the first missing control, because the checks below dereference
        // the pointer.
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_TRUE(widget->inherits(c.kind)) << c.name;
        // Auto-sized labels keep their place and height; their width follows the text.
        const QRect g = widget->geometry();
        EXPECT_EQ(g.topLeft(), c.geometry.topLeft()) << c.name;
        // For example, Label5 {407, 11, 0, 20} has only its corner (407, 11) compared.
        if (c.geometry.width() > 0) {
            EXPECT_EQ(g.size(), c.geometry.size()) << c.name;
        }
        EXPECT_EQ(captionOf(widget), c.caption) << c.name;
        EXPECT_EQ(widget->toolTip(), c.hint) << c.name;
        EXPECT_EQ(widget->isVisibleTo(&w), c.visible) << c.name;
        EXPECT_TRUE(widget->isEnabled()) << c.name;
    }
}

// Window-wide defaults: title, background colour, bold 13-pixel font, radio group choices, memo
// texts, an idle 150 ms timer, grid column widths and the file dialog filters.
TEST_F(MainWindowLayout, WindowItemsAndStates) {
    TOpen& w = *window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("洋ラン属種名検索　Veradex"));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(255, 230, 230));
    EXPECT_TRUE(w.font().bold());
    EXPECT_EQ(w.font().pixelSize(), 13);
    // The bold captions come from a face drawn bold, not the regular one thickened.
    const QFontInfo resolved(w.font());
    EXPECT_EQ(resolved.family(), QStringLiteral("Noto Sans CJK JP"));
    EXPECT_TRUE(QFontDatabase::styles(resolved.family()).contains(QStringLiteral("Bold")));
    EXPECT_TRUE(resolved.bold());
    EXPECT_EQ(w.RadioGroup1->items(), (QStringList{"和名", "属種名", "両方"}));
    // Index 2 is "両方", the third of the three copy options.
    EXPECT_EQ(w.RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(w.RadioGroup2->items(), (QStringList{"洋らん品種名", "新旧属種名", "属名和名"}));
    EXPECT_EQ(w.RadioGroup2->ItemIndex(), 0);
    EXPECT_FALSE(w.CBNewLine->isChecked());
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_TRUE(w.ComboBox1->isEditable());
    EXPECT_EQ(w.ComboBox1->maxVisibleItems(), 20);
    EXPECT_EQ(w.ComboBox1->insertPolicy(), QComboBox::NoInsert);
    // Each memo's starting text holds a literal newline, and the comparison is exact, including
    // where the line break falls.
    EXPECT_EQ(w.Memo1->toPlainText(),
              QStringLiteral("クリップボードにコピーされたテキストまたは追加されるテキスト\n（和名）"));
    EXPECT_EQ(w.Memo2->toPlainText(),
              QStringLiteral("クリップボードにコピーされたテキストまたは追加されるテキス\nト（属種名）"));
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 150);
    // 64 + 428 + 393 = 885 pixels of column width, inside the grid's 909-pixel width.
    EXPECT_EQ(w.StringGrid1->columnWidth(0), 64);
    EXPECT_EQ(w.StringGrid1->columnWidth(1), 428);
    EXPECT_EQ(w.StringGrid1->columnWidth(2), 393);
    EXPECT_EQ(w.StringGrid1->verticalHeader()->defaultSectionSize(), 24);
    // A Fixed section cannot be resized by dragging its header edge.
    EXPECT_EQ(w.StringGrid1->horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
    EXPECT_EQ(w.OpenDialog1.defaultSuffix, QStringLiteral("csv"));
    EXPECT_EQ(w.OpenDialog1.filter, QStringLiteral("リストファイル(*.csv);;すべて(*.*)"));
    EXPECT_EQ(w.SaveDialog1.filter,
              QStringLiteral("種名数カウントファイル(*.csv);;種名数カウントファイル UTF-8(*.csv)"));
    EXPECT_TRUE(w.SaveDialog1.confirmOverwrite);
}

// Every menu action's caption and its enabled, checkable and checked flags, then the order of
// entries in each menu. Of the listed actions only N16 starts disabled, and only "標準" starts
// checked among the three speeds.
TEST_F(MainWindowLayout, MenusAndContextMenus) {
    TOpen& w = *window;
    struct Item {
        QAction* action;
        QString caption;
        bool enabled, checkable, checked;
    };
    const Item items[] = {
        {w.N10, "洋らんリストの読み込み（既定）", true, false, false},
        {w.N11, "属種名新旧対応リストの読み込み", true, false, false},
        {w.N12, "属名和名対応リストの読み込み", true, false, false},
        {w.N9, "外部リストの読み込み", true, false, false},
        {w.N2, "終了", true, false, false},
        {w.N50ms1, "速い", true, true, false},
        {w.N100ms1, "標準", true, true, true},
        {w.N2001, "遅い", true, true, false},
        {w.N15, "属別種名カウント", true, false, false},
        {w.N16, "属別種名カウントファイル保存", false, false, false},
        {w.N5, "使い方", true, false, false},
        {w.N6, "バージョン情報", true, false, false},
        {w.N7, "この検索文字を削除する", true, false, false},
        {w.N8, "検索文字をすべて削除する", true, false, false},
        {w.N14, "この行を削除", true, false, false},
    };
    for (const Item& i : items) {
        EXPECT_EQ(i.action->text(), i.caption);
        EXPECT_EQ(i.action->isEnabled(), i.enabled) << i.caption.toStdString();
        EXPECT_EQ(i.action->isCheckable(), i.checkable) << i.caption.toStdString();
        EXPECT_EQ(i.action->isChecked(), i.checked) << i.caption.toStdString();
    }
    // Each action's text in menu order. A separator would appear as an empty string, so these
    // lists also pin that no separators are present.
    auto titles = [](const QList<QAction*>& actions) {
        QStringList out;
        for (QAction* a : actions)
            out.append(a->text());
        return out;
    };
    EXPECT_EQ(titles(w.MainMenu1->actions()), (QStringList{"ファイル", "編集", "ヘルプ"}));
    EXPECT_EQ(titles(w.N1->actions()),
              (QStringList{w.N10->text(), w.N11->text(), w.N12->text(), w.N9->text(), "ラベル印刷", "終了"}));
    // The label printing entry, checked here by its shortcut; test_labels opens the label window
    // with this same Ctrl+P.
    EXPECT_EQ(w.N19->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(titles(w.N3->actions()), (QStringList{"スクロール速さ", w.N15->text(), w.N16->text(),
                                                    "あいまい検索", "一括新旧チェック"}));
    EXPECT_EQ(titles(w.N13->actions()), (QStringList{"速い", "標準", "遅い"}));
    EXPECT_EQ(titles(w.N4->actions()), (QStringList{"使い方", "バージョン情報"}));
    EXPECT_EQ(titles(w.PopupMenu1->actions()), (QStringList{w.N7->text(), w.N8->text()}));
    EXPECT_EQ(titles(w.PopupMenu2->actions()), (QStringList{"この行を削除"}));
}

// The focus order as Tab walks it. The list starts and ends at Button1, so the forward walk makes
// one full cycle and proves it wraps.
TEST_F(MainWindowLayout, TabSequenceStartsAtTheExitButton) {
    TOpen& w = *window;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QList<QWidget*> expected{w.Button1,  w.StringGrid1, w.Memo1,
                                   w.BitBtn1,  w.CBNewLine,   w.ComboBox1,
                                   w.Button3,  w.Button4,     w.RadioGroup1->button(2),
                                   w.Memo2,    w.Button5,     w.Button6,
                                   w.Button7,  w.Button8,     w.Button9,
                                   w.Button10, w.Button11,    w.RadioGroup2->button(0),
                                   w.Button12, w.Button13,    w.CheckBox1,
                                   w.Button14, w.BitBtn2,     w.Button15,
                                   w.Button1};
    // An editable combo box hands focus to its inner line edit, so that child is mapped back to
    // the combo box to match the expected list.
    auto focused = [] {
        QWidget* f = QApplication::focusWidget();
        // The editable combo box takes the focus in its text field.
        if (f && f->parentWidget() && qobject_cast<QComboBox*>(f->parentWidget()))
            return f->parentWidget();
        return f;
    };
    // Initial focus is checked before any key is sent.
    EXPECT_EQ(focused(), w.Button1);
    for (int i = 1; i < expected.size(); ++i) {
        // The key goes to whatever holds focus now, as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focused(), expected[i]) << "tab stop " << i;
    }
    // After the forward loop focus is back on Button1, the last entry. Backtab from there should
    // reach expected[size - 2] (Button15), and the loop continues down to index 0, which is
    // Button1 again.
    for (int i = int(expected.size()) - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(focused(), expected[i]) << "back tab stop " << i;
    }
}

// Because focus starts on Button1, Return presses it. The window hides and the history file then
// holds exactly "0\r\n".
TEST_F(MainWindowLayout, EnterRightAfterOpeningPressesExit) {
    TOpen& w = *window;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(readRaw(historyPath()), QByteArray("0\r\n"));
}

// Controls keep fixed geometry: enlarging the window to 1600 × 1000 moves no button and leaves the
// grid at 909 × 403.
TEST_F(MainWindowLayout, ResizingMovesNothing) {
    TOpen& w = *window;
    const QRect before = w.Button1->geometry();
    w.resize(1600, 1000);
    EXPECT_EQ(w.Button1->geometry(), before);
    EXPECT_EQ(w.StringGrid1->size(), QSize(909, 403));
}

} // namespace

namespace {

// The pixels of a widget's picture whose colour is within `tolerance` of `colour` in every channel.
int pixelsNear(QWidget* w, const QColor& colour, int tolerance = 40) {
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The tolerance is inclusive and applies per channel. With 40, a red value of 100
            // matches any red from 60 to 140, and green and blue must match the same way.
            if (std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// A button that does nothing on the list shown looks so: its caption is grey, not the window's navy.
TEST_F(MainWindowLayout, DisabledButtonsLookDisabled) {
    // On the variety list the six tool buttons are enabled and draw more than 5 navy pixels. After
    // switching to the old-and-new list they must draw no navy at all and more than 5 pixels of
    // the disabled text colour.
    TOpen& w = *window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QList<QPushButton*> tools{w.Button4, w.Button15, w.Button7, w.Button14, w.BitBtn1, w.BitBtn2};
    for (QPushButton* b : tools) {
        SCOPED_TRACE(b->text().toStdString());
        ASSERT_TRUE(b->isEnabled());
        EXPECT_GT(pixelsNear(b, forms::kNavy), 5);
    }
    // The data file is written before N11Click, which switches the window to the old-and-new list.
    writeData(QStringLiteral("新旧属種名対応.csv"),
              crlfLines({"旧属種名,新属種名", "Aer. mitrata,V. mitrata"}));
    w.N11Click();
    ASSERT_EQ(w.listKind(), listkind::kOldNew);
    for (QPushButton* b : tools) {
        SCOPED_TRACE(b->text().toStdString());
        ASSERT_FALSE(b->isEnabled());
        EXPECT_EQ(pixelsNear(b, forms::kNavy), 0);
        EXPECT_GT(pixelsNear(b, forms::kDisabledText), 5);
    }
}

} // namespace

namespace {

// Each copy option's caption fits its button, on every list, and no button runs into the next.
TEST_F(MainWindowLayout, CopyOptionCaptionsFit) {
    // Switches through all three lists and ends on the variety list. On each list RadioGroup1's
    // captions can change, so each of its three buttons must be at least as wide as its size hint,
    // must not pass the next button's left edge, and must stay inside the group's contents.
    TOpen& w = *window;
    w.show();
    writeData(QStringLiteral("新旧属種名対応.csv"),
              crlfLines({"旧属種名,新属種名", "Aer. mitrata,V. mitrata"}));
    writeData(QStringLiteral("属名和名対応.csv"), crlfLines({"属名,和名", "C. Cattleya,カトレア"}));
    for (const int item : {listkind::kOldNew, listkind::kGenusReadings, listkind::kVariety}) {
        w.RadioGroup2->setItemIndex(item);
        w.RadioGroup2Click();
        SCOPED_TRACE(w.RadioGroup1->items().join(u' ').toStdString());
        for (int i = 0; i < 3; ++i) {
            const QRadioButton* b = w.RadioGroup1->button(i);
            EXPECT_GE(b->width(), b->sizeHint().width());
            if (i < 2) {
                EXPECT_LE(b->geometry().right(), w.RadioGroup1->button(i + 1)->geometry().left());
            }
            EXPECT_LE(b->geometry().right(), w.RadioGroup1->contentsRect().right());
        }
    }
}

// The three scroll speeds are one choice: the menu shows them as such, and one of them is always checked.
TEST_F(MainWindowLayout, ScrollSpeedsAreOneChoice) {
    // The speeds share one exclusive group in menu order. Triggering N2001 twice checks that
    // choosing the checked speed again leaves it checked, and triggering N50ms1 afterwards checks
    // that the check moves.
    TOpen& w = *window;
    QActionGroup* group = w.N50ms1->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(group->actions(), (QList<QAction*>{w.N50ms1, w.N100ms1, w.N2001}));
    for (QAction* a : {w.N2001, w.N2001, w.N50ms1}) {
        a->trigger();
        EXPECT_TRUE(a->isChecked()) << "choosing the chosen speed again keeps it";
        EXPECT_EQ(group->checkedAction(), a);
    }
}

// The number column is as wide as the largest number needs: a million rows show their last number whole,
// also in a larger font, and a short list keeps the designed width.
TEST(MainWindowNumbers, TheNumberColumnWidensWhenTheLargestNumberNeedsIt) {
    // The list path below is relative, so the test moves into its own temporary directory and
    // restores the previous directory at the end.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    FakeDialogs dialogs;
    QDir().mkpath(QStringLiteral("リストデータ"));
    const QString list = QStringLiteral("リストデータ/洋らんリスト.csv");
    QByteArray bytes = sj("和名,属種名") + "\r\n";
    // A million data rows, each "r,x", make the last row number "1000000", seven digits.
    for (int i = 1; i <= 1000000; ++i)
        bytes += "r,x\r\n";
    writeRaw(list, bytes);
    {
        TOpen w;
        w.show();
        ASSERT_EQ(w.rowCount(), 1000000);
        // What the style's delegate leaves of the last number in the column as it stands.
        auto shownLast = [&w] {
            const QString last = w.StringGrid1->model()->index(w.rowCount() - 1, 0).data().toString();
            // The room left for text is the column width minus the focus frame margin plus one
            // pixel on each side. elidedText returns the number whole only if it fits in that
            // room, otherwise a shortened form ending in an ellipsis.
            const int margin =
                w.StringGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w.StringGrid1) + 1;
            return w.StringGrid1->fontMetrics().elidedText(last, Qt::ElideRight,
                                                           w.StringGrid1->columnWidth(0) - 2 * margin);
        };
        EXPECT_EQ(shownLast(), QStringLiteral("1000000"));

        const QFont designed = w.StringGrid1->font();
        QFont large = designed;
        // The font is enlarged to 24 pixels and the list is reloaded with N10Click, so the column
        // width is worked out again for the larger digits.
        large.setPixelSize(24);
        w.StringGrid1->setFont(large);
        w.N10Click();
        EXPECT_EQ(shownLast(), QStringLiteral("1000000"));
        EXPECT_GT(w.StringGrid1->columnWidth(0), TOpen::kNumberColumnWidth);

        w.StringGrid1->setFont(designed);
        // With the designed font back and a one-row list, reloading returns the column to
        // kNumberColumnWidth.
        writeRaw(list, sj("和名,属種名") + "\r\nr,x\r\n");
        w.N10Click();
        EXPECT_EQ(w.StringGrid1->columnWidth(0), TOpen::kNumberColumnWidth);
    }
    QDir::setCurrent(previous);
}

} // namespace
