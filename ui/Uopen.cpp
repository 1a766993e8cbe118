#include "Uopen.h"

#include "AppControl.h"
#include "CellBlock.h"
#include "FileMessages.h"
#include "Forms.h"
#include "History.h"
#include "KanaIndex.h"
#include "ListFile.h"
#include "ListGrid.h"
#include "ListModel.h"
#include "Picture.h"
#include "ProgressRun.h"
#include "RadioGroup.h"
#include "Sjis.h"
#include "Texts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

TOpen* Open = nullptr;

namespace {

QPushButton* button(QWidget* parent, const QString& caption, const QRect& geometry,
                    const QString& hint = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(geometry);
    b->setToolTip(hint);
    // Enter presses the focused button, as nowhere in this window is there a default button.
    b->setAutoDefault(true);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QLabel* label(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* l = new QLabel(caption, parent);
    l->setGeometry(geometry);
    return l;
}

QCheckBox* checkBox(QWidget* parent, const QString& caption, const QRect& geometry, const QString& hint) {
    auto* c = new QCheckBox(caption, parent);
    c->setGeometry(geometry);
    c->setToolTip(hint);
    c->setFocusPolicy(Qt::StrongFocus);
    return c;
}

QPlainTextEdit* memo(QWidget* parent, const QStringList& lines, const QRect& geometry, const QString& hint) {
    auto* m = new QPlainTextEdit(parent);
    m->setGeometry(geometry);
    m->setToolTip(hint);
    m->setPlainText(lines.join(u'\n'));
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab.
    m->setTabChangesFocus(true);
    return m;
}

} // namespace

TOpen::TOpen(QWidget* parent) : QMainWindow(parent) {
    Open = this;
    setWindowTitle(QStringLiteral("洋ラン属種名検索　Veradex"));
    forms::applyStyle(this, 13, forms::kNavy);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    buildMenus();
    buildControls();
    setTabOrder();
    wireHandlers();
    const QSize client = forms::clientSizeFor(1046, 678);
    resize(client);
    Button1->setFocus();
    FormCreate();
}

TOpen::~TOpen() {
    // Destroying the controls moves the focus; the focus handler must not run on a half-destroyed window.
    if (qApp)
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The table is a member and goes before the child widgets; the grid must not ask for it on its way out.
    if (StringGrid1)
        StringGrid1->setModel(nullptr);
    if (Open == this)
        Open = nullptr;
}

void TOpen::buildMenus() {
    MainMenu1 = menuBar();
    N1 = MainMenu1->addMenu(QStringLiteral("ファイル"));
    N10 = N1->addAction(QStringLiteral("洋らんリストの読み込み（既定）"));
    N11 = N1->addAction(QStringLiteral("属種名新旧対応リストの読み込み"));
    N12 = N1->addAction(QStringLiteral("属名和名対応リストの読み込み"));
    N9 = N1->addAction(QStringLiteral("外部リストの読み込み"));
    N19 = N1->addAction(QStringLiteral("ラベル印刷"));
    N19->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = N1->addAction(QStringLiteral("終了"));
    N3 = MainMenu1->addMenu(QStringLiteral("編集"));
    N13 = N3->addMenu(QStringLiteral("スクロール速さ"));
    N50ms1 = N13->addAction(QStringLiteral("速い"));
    N100ms1 = N13->addAction(QStringLiteral("標準"));
    N2001 = N13->addAction(QStringLiteral("遅い"));
    // One choice of three, shown as such in the menu.
    auto* speeds = new QActionGroup(this);
    speeds->setExclusive(true);
    for (QAction* a : {N50ms1, N100ms1, N2001}) {
        a->setCheckable(true);
        speeds->addAction(a);
    }
    N100ms1->setChecked(true);
    N15 = N3->addAction(QStringLiteral("属別種名カウント"));
    N16 = N3->addAction(QStringLiteral("属別種名カウントファイル保存"));
    N16->setEnabled(false);
    N17 = N3->addAction(QStringLiteral("あいまい検索"));
    N17->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    N18 = N3->addAction(QStringLiteral("一括新旧チェック"));
    N4 = MainMenu1->addMenu(QStringLiteral("ヘルプ"));
    N5 = N4->addAction(QStringLiteral("使い方"));
    N6 = N4->addAction(QStringLiteral("バージョン情報"));

    PopupMenu1 = new QMenu(this);
    N7 = PopupMenu1->addAction(QStringLiteral("この検索文字を削除する"));
    N8 = PopupMenu1->addAction(QStringLiteral("検索文字をすべて削除する"));
    PopupMenu2 = new QMenu(this);
    N14 = PopupMenu2->addAction(QStringLiteral("この行を削除"));

    OpenDialog1 = {QStringLiteral("csv"), QStringLiteral("リストファイル(*.csv);;すべて(*.*)"), false};
    SaveDialog1 = {QStringLiteral("csv"),
                   QStringLiteral("種名数カウントファイル(*.csv);;種名数カウントファイル UTF-8(*.csv)"),
                   true};
}

void TOpen::buildControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    client->setAutoFillBackground(true);
    buildTopBand(client);
    buildGrid(client);
    buildSideColumns(client);
    buildBottomBand(client);

    Timer1 = new QTimer(this);
    Timer1->setInterval(300);

    // Labels and pictures take no keyboard focus.
    for (QLabel* l : client->findChildren<QLabel*>())
        l->setFocusPolicy(Qt::NoFocus);
}

// The banner, the file name and row count, the search box with its marks, the copy options and the index
// buttons. The banner box starts 16 pixels above the client area, which cuts off its top rows.
void TOpen::buildTopBand(QWidget* client) {
    Image3 = Picture::place(client, QStringLiteral(":/pictures/banner.png"), {16, -16, 401, 121}, {}, true);
    Label5 = label(client, QStringLiteral("Label5"), {407, 11, 46, 20});
    Label7 = label(client, QStringLiteral("Label7"), {544, 11, 46, 20});
    ComboBox1 = new QComboBox(client);
    ComboBox1->setGeometry(407, 36, 145, 28);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // The search is case-sensitive, so completing from the history must not change the letters typed.
    ComboBox1->completer()->setCaseSensitivity(Qt::CaseSensitive);
    ComboBox1->setMaxVisibleItems(20);
    ComboBox1->setToolTip(QStringLiteral("検索文字（部分可）"));
    ComboBox1->setEditText({});
    Button3 = button(client, QStringLiteral("検索"), {562, 38, 50, 25}, QStringLiteral("検索開始/続行"));
    Label1 = label(client, QStringLiteral("検索文字"), {409, 70, 52, 20});
    Good = Picture::place(client, QStringLiteral(":/pictures/good.png"), {472, 69, 20, 20});
    Bad = Picture::place(client, QStringLiteral(":/pictures/bad.png"), {504, 69, 20, 20});
    Good->hide();
    Bad->hide();
    RadioGroup1 =
        new RadioGroup(QStringLiteral("コピー項目"),
                       {QStringLiteral("和名"), QStringLiteral("属種名"), QStringLiteral("両方")}, 3, client);
    RadioGroup1->setGeometry(623, 16, 233, 57);
    RadioGroup1->setToolTip(QStringLiteral("クリップボードにコピーするもの"));
    RadioGroup1->setItemIndex(2);
    CBNewLine = checkBox(client, QStringLiteral("終わりに改行"), {875, 5, 97, 17},
                         QStringLiteral("テキストに改行コードを付けてコピー"));
    BitBtn1 = button(client, QStringLiteral("五十音インデックス"), {867, 32, 137, 25},
                     QStringLiteral("五十音見出し位置表示"));
    BitBtn2 = button(client, QStringLiteral("属名インデックス"), {867, 64, 137, 25});
}

void TOpen::buildGrid(QWidget* client) {
    StringGrid1 = new ListGrid(client);
    StringGrid1->setGeometry(60, 96, 909, 403);
    StringGrid1->setToolTip(QStringLiteral("ダブルクリック：クリップボードにコピー/右クリック：行削除"));
    model_ = new ListModel(&table_, this);
    StringGrid1->setModel(model_);
    StringGrid1->setColumnWidth(0, kNumberColumnWidth);
    StringGrid1->setColumnWidth(1, 428);
    StringGrid1->setColumnWidth(2, 393);
    StringGrid1->setFocusPolicy(Qt::StrongFocus);
}

// Beside the grid: moving, the genus reading and, on the right, the instant help.
void TOpen::buildSideColumns(QWidget* client) {
    // Left column.
    Button8 = button(client, QStringLiteral("Top"), {9, 136, 40, 25}, QStringLiteral("リスト先頭行へ"));
    Label2 = label(client, QStringLiteral("移動"), {16, 192, 26, 20});
    Image4 = Picture::place(client, QStringLiteral(":/pictures/arrow_up.png"), {13, 227, 31, 30},
                            QStringLiteral("上へ"));
    Image5 = Picture::place(client, QStringLiteral(":/pictures/arrow_down.png"), {13, 275, 31, 30},
                            QStringLiteral("下へ"));
    Button9 = button(client, QStringLiteral("Btm"), {9, 336, 40, 25}, QStringLiteral("リスト最終行へ"));
    Button12 = button(client, QStringLiteral("和名"), {8, 400, 41, 25}, QStringLiteral("属名を和名で表示"));
    CheckBox1 =
        checkBox(client, QStringLiteral("窓"), {13, 440, 41, 17}, QStringLiteral("検索窓から指定するとき"));

    // Right column.
    Button10 = button(client, QStringLiteral("Top"), {980, 136, 40, 25}, QStringLiteral("リスト先頭行へ"));
    Label4 = label(client, QStringLiteral("移動"), {987, 192, 26, 20});
    Button5 = button(client, QStringLiteral("▲"), {984, 232, 33, 25}, QStringLiteral("15行上へ"));
    Button6 = button(client, QStringLiteral("▼"), {984, 272, 33, 25}, QStringLiteral("15行下へ"));
    Button11 = button(client, QStringLiteral("Btm"), {980, 336, 40, 25}, QStringLiteral("リスト最終行へ"));
    Button13 = button(client, QStringLiteral("和名"), {977, 400, 41, 25}, QStringLiteral("属名を和名で表示"));
    Image2 = Picture::place(client, QStringLiteral(":/pictures/help.png"), {976, 456, 36, 36},
                            QStringLiteral("インスタントヘルプ"));
}

// The list switch, the two memos and the buttons that add, sort, save and end.
void TOpen::buildBottomBand(QWidget* client) {
    RadioGroup2 = new RadioGroup(
        QStringLiteral("リスト"),
        {QStringLiteral("洋らん品種名"), QStringLiteral("新旧属種名"), QStringLiteral("属名和名")}, 1,
        client);
    RadioGroup2->setGeometry(8, 504, 113, 97);
    RadioGroup2->setToolTip(QStringLiteral("リスト切り換え"));
    RadioGroup2->setItemIndex(0);
    Memo1 = memo(client,
                 {QStringLiteral("クリップボードにコピーされたテキストまたは追加されるテキスト"),
                  QStringLiteral("（和名）")},
                 {128, 504, 427, 65}, QStringLiteral("コピーまたは追加されるテキスト"));
    Memo2 = memo(client,
                 {QStringLiteral("クリップボードにコピーされたテキストまたは追加されるテキス"),
                  QStringLiteral("ト（属種名）")},
                 {560, 504, 409, 65}, QStringLiteral("コピーまたは追加されるテキスト"));
    Label3 = label(client, QStringLiteral("メモ１"), {128, 569, 39, 20});
    Label6 = label(client, QStringLiteral("メモ２"), {568, 569, 39, 20});
    Button14 = button(client, QStringLiteral("新旧属種名検索"), {216, 576, 120, 25});
    Image1 = Picture::place(client, QStringLiteral(":/pictures/signature.png"), {376, 584, 130, 10});
    Button4 =
        button(client, QStringLiteral("追　加"), {656, 576, 75, 25}, QStringLiteral("上のテキストを追加"));
    Button15 =
        button(client, QStringLiteral("ソート"), {752, 576, 75, 25}, QStringLiteral("和名五十音並べ替え"));
    Button7 = button(client, QStringLiteral("保　存"), {848, 576, 75, 25},
                     QStringLiteral("リストデータをファイル保存"));
    Button1 = button(client, QStringLiteral("終　了"), {944, 576, 75, 25}, QStringLiteral("プログラム終了"));
}

void TOpen::setTabOrder() {
    // The window's keyboard sequence; a radio group is one stop, at its selected button.
    QList<QWidget*> order{Button1,  StringGrid1, Memo1,    BitBtn1,  CBNewLine, ComboBox1, Button3, Button4,
                          nullptr,  Memo2,       Button5,  Button6,  Button7,   Button8,   Button9, Button10,
                          Button11, nullptr,     Button12, Button13, CheckBox1, Button14,  BitBtn2, Button15};
    QList<QWidget*> chain;
    int group = 0;
    for (QWidget* w : order) {
        if (w) {
            chain.append(w);
            continue;
        }
        RadioGroup* g = group++ == 0 ? RadioGroup1 : RadioGroup2;
        for (int i = 0; i < 3; ++i)
            chain.append(g->button(i));
    }
    for (int i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void TOpen::wireHandlers() {
    connect(Button1, &QPushButton::clicked, this, &TOpen::Button1Click);
    connect(N2, &QAction::triggered, this, &TOpen::N2Click);
    connect(N10, &QAction::triggered, this, &TOpen::N10Click);
    connect(N11, &QAction::triggered, this, &TOpen::N11Click);
    connect(N12, &QAction::triggered, this, &TOpen::N12Click);
    connect(N9, &QAction::triggered, this, &TOpen::N9Click);
    connect(RadioGroup2, &RadioGroup::clicked, this, &TOpen::RadioGroup2Click);
    connect(Button3, &QPushButton::clicked, this, &TOpen::Button3Click);
    connect(N7, &QAction::triggered, this, &TOpen::N7Click);
    connect(N8, &QAction::triggered, this, &TOpen::N8Click);
    connect(StringGrid1, &ListGrid::cellClicked, this, &TOpen::StringGrid1Click);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The search box loses the focus to another control of this window.
        auto inCombo = [this](QWidget* w) { return w && (w == ComboBox1 || ComboBox1->isAncestorOf(w)); };
        if (!inCombo(old) || !now || inCombo(now) || now->window() != this)
            return;
        // A press on the grid acts on the row under the mouse: moving to row 1 first would scroll another
        // row under it. The focus moved by the keyboard or to a button still goes through the row-1 rule.
        if (now == StringGrid1 && StringGrid1->lastFocusReason() == Qt::MouseFocusReason)
            return;
        ComboBox1Exit();
    });
    connect(Button5, &QPushButton::clicked, this, &TOpen::BtnUpClick);
    connect(Button6, &QPushButton::clicked, this, &TOpen::BtnDownClick);
    connect(Button8, &QPushButton::clicked, this, &TOpen::Button8Click);
    connect(Button10, &QPushButton::clicked, this, &TOpen::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TOpen::Button9Click);
    connect(Button11, &QPushButton::clicked, this, &TOpen::Button9Click);
    connect(Image4, &Picture::clicked, this, &TOpen::Image4Click);
    connect(Image5, &Picture::clicked, this, &TOpen::Image5Click);
    connect(Timer1, &QTimer::timeout, this, &TOpen::Timer1Timer);
    connect(N50ms1, &QAction::triggered, this, &TOpen::N50ms1Click);
    connect(N100ms1, &QAction::triggered, this, &TOpen::N100ms1Click);
    connect(N2001, &QAction::triggered, this, &TOpen::N2001Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TOpen::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TOpen::BitBtn2Click);
    connect(StringGrid1, &QAbstractItemView::doubleClicked, this, &TOpen::StringGrid1DblClick);
    connect(StringGrid1, &ListGrid::copyRequested, this, &TOpen::StringGrid1Copy);
    connect(Button4, &QPushButton::clicked, this, &TOpen::Button4Click);
    connect(N14, &QAction::triggered, this, &TOpen::N14Click);
    connect(Button15, &QPushButton::clicked, this, &TOpen::Button15Click);
    connect(Button7, &QPushButton::clicked, this, &TOpen::Button7Click);
    connect(Button12, &QPushButton::clicked, this, &TOpen::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &TOpen::Button12Click);
    connect(Button14, &QPushButton::clicked, this, &TOpen::Button14Click);
    connect(N15, &QAction::triggered, this, &TOpen::N15Click);
    connect(N16, &QAction::triggered, this, &TOpen::N16Click);
    connect(N17, &QAction::triggered, this, &TOpen::N17Click);
    connect(N18, &QAction::triggered, this, &TOpen::N18Click);
    connect(N19, &QAction::triggered, this, &TOpen::N19Click);
    connect(N5, &QAction::triggered, this, &TOpen::N5Click);
    connect(N6, &QAction::triggered, this, &TOpen::N6Click);
    connect(Image2, &Picture::clicked, this, &TOpen::Image2Click);

    // Context menus: the search box (also its text field) and the grid; the memos keep their standard menu.
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox1->lineEdit())}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pos) { PopupMenu1->popup(w->mapToGlobal(pos)); });
    }
    connect(StringGrid1, &ListGrid::rightClicked, this,
            [this](const QPoint& pos) { PopupMenu2->popup(pos); });
    connect(model_, &ListModel::editRefused, this, &TOpen::refuseEdit);
    // An edit in place is the one change of the list that does not go through an operation of this window.
    connect(model_, &QAbstractItemModel::dataChanged, this, &TOpen::listChanged);
}

// Start-up: find the data files through the working directory, load the variety list, restore the history.
void TOpen::FormCreate() {
    ExternalList = false;
    Paths = DataPaths::under(QDir::currentPath());
    ListKind = listkind::kVariety;
    if (!LoadList())
        return;
    KanaCount = kKanaCount;
    BuildKanaIndex();
    LoadHistory();
    SearchRow = 1;
    DownRunning = false;
    UpRunning = false;
    Timer1->setInterval(150);
}

// Both files are tried, the history first; each that fails shows its message, in that order, and the window
// then stays open with nothing replaced, so that the user can free space and exit again.
void TOpen::Button1Click() {
    const bool historySaved = SaveHistory();
    const bool listSaved = !showsOwnVarietyList() || SaveList();
    if (!historySaved || !listSaved)
        return;
    close();
}

void TOpen::N2Click() {
    Button1Click();
}

void TOpen::closeEvent(QCloseEvent* event) {
    // The main window ends the application, also while an information window is shown.
    event->accept();
    QCoreApplication::quit();
}

// False when nothing was loaded and the caller must stop: the file could not be opened (the end of the
// application is then requested), or the open dialog was cancelled while a view without a file of its own,
// the species count, is shown (which then stays as it is).
void TOpen::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (centred_)
        return;
    // Opens centred on the screen, whatever window manager there is (or none).
    centred_ = true;
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

namespace {

QString refusalText(const LoadResult& result, const QString& file) {
    switch (result.status) {
    case LoadStatus::TooLarge:
        return filemessages::tooLarge(file, result.fileSize);
    case LoadStatus::Broken: {
        const QString encoding =
            result.encoding == textencoding::Kind::Utf16 ? QStringLiteral("UTF-16") : QStringLiteral("UTF-8");
        return QStringLiteral(
                   "%1は先頭の印（BOM）では %2 のファイルですが、%2 として正しくない部分（途中で切れた"
                   "文字など）があるため読み込めません。")
            .arg(file, encoding);
    }
    case LoadStatus::Refused:
    case LoadStatus::CannotOpen:
    case LoadStatus::Loaded:
        break;
    }
    return QStringLiteral("このデータファイルはVeradexには対応していません。");
}

// Names the lines as the grid numbers them: the header, then the rows.
QString replacedText(const textencoding::Replaced& replaced, const QString& file) {
    QStringList lines;
    for (const int line : replaced.firstLines)
        lines.append(line == 0 ? QStringLiteral("見出し行") : QStringLiteral("%1行目").arg(line));
    QString where = lines.join(QStringLiteral("、"));
    if (replaced.lines > replaced.firstLines.size())
        where += QStringLiteral("ほか、計 %1 行").arg(replaced.lines);
    return QStringLiteral(
               "%1には Shift-JIS で表せない文字が %2 文字あり、「〓」に置き換えて読み込みました（%3）。")
        .arg(file)
        .arg(replaced.characters)
        .arg(where);
}

} // namespace

bool TOpen::LoadList() {
    // Kinds with a file of their own index their file; the species count has none.
    const bool ownFile = ListKind >= listkind::kVariety && ListKind <= listkind::kGenusReadings;
    QString path = ownFile ? Paths.ListPaths[size_t(ListKind)] : ListPath;
    // Only a file the user chose may be in another encoding; a kind's own file is Shift-JIS, also when it
    // stands in for a cancelled choice.
    bool chosenFile = false;
    if (ExternalList) {
        if (auto chosen = Dialogs::instance().openFileName(this, OpenDialog1)) {
            path = *chosen;
            chosenFile = true;
        } else if (!ownFile) {
            return false;
        }
    }
    StringGrid1->hide();
    ListPath = path;
    Label5->setText(fileNamePart(ListPath));
    Label5->adjustSize();

    model_->beginChange();
    LoadResult result;
    // At start-up no window is shown yet and the load runs here; later, a long list loads behind a dialog.
    auto load = [&](Progress&) {
        result = chosenFile ? loadExternalListFile(ListPath, table_, RowTexts_)
                            : loadListFile(ListPath, table_, RowTexts_);
    };
    if (isVisible()) {
        progress::run(this, QStringLiteral("読み込み"),
                      QStringLiteral("%1を読み込んでいます…").arg(fileNamePart(ListPath)), false, load);
    } else {
        Progress inline_;
        load(inline_);
    }
    model_->endChange();
    switch (result.status) {
    case LoadStatus::CannotOpen:
        emit listChanged();
        showMessage(this, QStringLiteral("リストデータファイルがありません。"), filemessages::title(),
                    StyleWarning, filemessages::readCause(result.errorCode));
        app::requestEnd();
        return false;
    case LoadStatus::Refused:
    case LoadStatus::TooLarge:
    case LoadStatus::Broken:
        // The grid stays hidden and nothing may be written over the refused file.
        showMessage(this, refusalText(result, fileNamePart(ListPath)), filemessages::title(), StyleWarning);
        RowCount = 0;
        ListSavable = false;
        showRowCount();
        emit listChanged();
        return true;
    case LoadStatus::Loaded:
        break;
    }
    RowCount = result.rowCount;
    // A save would write back only what was read, or Shift-JIS over a file in another encoding: the list
    // stays usable but is never written over its file.
    ListSavable = !result.lossy && result.encoding == textencoding::Kind::ShiftJis;
    StringGrid1->show();
    StringGrid1->setCurrentCell(1, 1);
    StringGrid1->scrollToTop();
    showRowCount();
    emit listChanged();
    if (result.lossy)
        showMessage(
            this,
            QStringLiteral("%1には読み込めない部分があります（途中の文字コード 1A "
                           "より後ろ、または改行になっていない CR）。保存するとその部分が失われるため、"
                           "このリストは保存しません。表示・検索・コピーはできます。")
                .arg(fileNamePart(ListPath)),
            filemessages::title(), StyleWarning);
    if (result.replaced.characters > 0)
        showMessage(this, replacedText(result.replaced, fileNamePart(ListPath)), filemessages::title(),
                    StyleWarning);
    return true;
}

// A long list is saved on a worker thread behind a progress dialog; a save the user cancels leaves the old
// file and says nothing more.
bool TOpen::SaveList() {
    textfile::WriteResult saved;
    bool cancelled = false;
    progress::run(this, QStringLiteral("保存"),
                  QStringLiteral("%1に保存しています…").arg(fileNamePart(ListPath)), true, [&](Progress& p) {
                      saved = saveListFile(ListPath, table_, RowCount, &p);
                      cancelled = p.cancelled() && !saved;
                  });
    if (saved)
        return true;
    if (cancelled)
        return false;
    showMessage(this, QStringLiteral("リストデータを保存できません。"), filemessages::title(), StyleWarning,
                filemessages::writeCause(saved));
    return false;
}

bool TOpen::showsOwnVarietyList() const {
    return ListKind == listkind::kVariety && !ExternalList && ListSavable;
}

void TOpen::BuildKanaIndex() {
    KanaRows = buildKanaIndex(table_, RowCount, KanaCount);
}

void TOpen::showRowCount() {
    Label7->setText(QString::number(RowCount));
    Label7->adjustSize();
    fitNumberColumn();
}

void TOpen::fitNumberColumn() {
    // The designed width holds six digits; a seventh widens the column, so that no number is cut short.
    const int margin =
        StringGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, StringGrid1) + 1;
    const int needed =
        StringGrid1->fontMetrics().horizontalAdvance(sjis::decode(rowNumberText(RowCount))) + 2 * margin + 1;
    StringGrid1->setColumnWidth(0, std::max(kNumberColumnWidth, needed));
}

QList<QByteArray> TOpen::historyEntries() const {
    QList<QByteArray> entries;
    for (int i = 0; i < ComboBox1->count(); ++i)
        entries.append(ComboBox1->itemData(i).toByteArray());
    return entries;
}

void TOpen::insertHistoryEntry(const QByteArray& entry) {
    // Ascending byte order; an equal entry goes after those already there.
    int low = 0;
    int high = ComboBox1->count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (entry < ComboBox1->itemData(mid).toByteArray())
            high = mid;
        else
            low = mid + 1;
    }
    const QString edit = ComboBox1->currentText();
    ComboBox1->insertItem(low, sjis::decode(entry), entry);
    ComboBox1->setEditText(edit);
}

void TOpen::LoadHistory() {
    HistoryRead history = readHistoryFile(Paths.HistoryPath);
    if (history.status == textfile::ReadStatus::TooLarge) {
        // Not read, so not written back either: the exit would replace it with the few new entries.
        HistoryWritable = false;
        showMessage(this,
                    filemessages::tooLarge(fileNamePart(Paths.HistoryPath), history.fileSize) +
                        QStringLiteral("検索履歴は空で始め、終了時にもこのファイルは書き換えません。"),
                    filemessages::title(), StyleWarning);
    }
    // Sorted once, equal entries in file order, which is where inserting them one by one would put them.
    std::stable_sort(history.entries.begin(), history.entries.end());
    QStringList shown;
    shown.reserve(history.entries.size());
    for (const QByteArray& entry : history.entries)
        shown.append(sjis::decode(entry));
    const int first = ComboBox1->count();
    ComboBox1->insertItems(first, shown);
    for (int i = 0; i < history.entries.size(); ++i)
        ComboBox1->setItemData(first + i, history.entries[i]);
    ComboBox1->setEditText({});
}

bool TOpen::SaveHistory() {
    if (!HistoryWritable)
        return true;
    const textfile::WriteResult saved = writeHistoryFile(Paths.HistoryPath, historyEntries());
    if (saved)
        return true;
    showMessage(this, QStringLiteral("検索履歴をInitial.txtに保存できません。"), filemessages::title(),
                StyleWarning, filemessages::writeCause(saved));
    return false;
}

void TOpen::HideMarks() {
    Good->hide();
    Bad->hide();
}

void TOpen::StringGrid1Click() {
    HideMarks();
}

void TOpen::refuseEdit(const QString& unencodable) {
    showMessage(
        this,
        QStringLiteral("「%1」はリストに保存できない文字です（シフトJISにない文字）。セルは元のままです。")
            .arg(unencodable),
        QStringLiteral("入力エラー"), StyleWarning);
}

void TOpen::JumpWithPreScroll(int row) {
    if (row + 15 < RowCount)
        StringGrid1->setRow(row + 15);
    StringGrid1->setRow(row);
}

void TOpen::showLines(QPlainTextEdit* memo, const QStringList& lines) {
    memo->clear();
    for (const QString& line : lines)
        memo->appendPlainText(line);
}

void TOpen::scrollUpOneLine(QPlainTextEdit* memo) {
    memo->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void TOpen::showCellInMemo(int which, const QByteArray& bytes) {
    QPlainTextEdit* memo = which == 0 ? Memo1 : Memo2;
    const QString shown = sjis::decodeForDisplay(bytes);
    showLines(memo, {shown});
    scrollUpOneLine(memo);
    memoSources_[size_t(which)] =
        bytes.size() > sjis::kDisplayBytes ? MemoSource{shown, bytes} : MemoSource{};
}

// Copies the names of the current row: both into the memos, the chosen item onto the clipboard.
void TOpen::StringGrid1DblClick() {
    const int r = StringGrid1->Row();
    if (r < 1)
        return;
    showCellInMemo(0, table_.cell(1, r));
    showCellInMemo(1, table_.cell(2, r));

    QByteArray text;
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        text = table_.cell(1, r);
        break;
    case 1:
        text = table_.cell(2, r);
        break;
    default:
        text = table_.cell(1, r) + texts::fullWidthSpace() + table_.cell(2, r);
    }
    if (CBNewLine->isChecked())
        text += '\n';
    QGuiApplication::clipboard()->setText(sjis::decode(text));
}

void TOpen::StringGrid1Copy() {
    const std::optional<cellblock::Block> block = StringGrid1->selectedBlock();
    if (!block) {
        StringGrid1DblClick();
        return;
    }
    QGuiApplication::clipboard()->setText(cellblock::tabSeparated(table_, *block));
}
