#include "Ulabels.h"

#include "DataPaths.h"
#include "FileMessages.h"
#include "Forms.h"
#include "ListGrid.h"
#include "TextFile.h"
#include "Uopen.h"

#include <QBuffer>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

TLabels* Labels = nullptr;

// Templates the reader skipped: shown with QT_LOGGING_RULES="veradex.labels.info=true", never to the user.
Q_LOGGING_CATEGORY(lcLabels, "veradex.labels", QtWarningMsg)

namespace {

constexpr int kMaxCopies = 99;
// Said when neither name is chosen and the memo is empty.
const QString kNothingToPrint = QStringLiteral("ラベルに入れるもの（属種名、和名、メモ）を選んでください。");
// How many names a message lists before it says how many more there are.
constexpr int kListedNames = 10;

QSettings settings() {
    return QSettings(QStringLiteral("Veradex"), QStringLiteral("Veradex"));
}

// The name and the count first: the list is narrow, the description is long.
QString productCaption(const labels::Product& p) {
    QString caption = p.name();
    if (p.shape != labels::Shape::Tape && !p.builtIn) // the program's own names say it
        caption += QStringLiteral("（%1面）").arg(p.labelsPerSheet());
    if (!p.description.isEmpty())
        caption += QStringLiteral(" ") + p.description;
    return caption;
}

} // namespace

// The first page as it prints: the sheet white on grey, each label's edge drawn, labels whose text does not
// fit framed in red.
class LabelPreview : public QWidget {
public:
    using QWidget::QWidget;

    void setSheet(std::unique_ptr<labels::LabelSheet> sheet) {
        sheet_ = std::move(sheet);
        update();
    }
    const labels::LabelSheet* sheet() const { return sheet_.get(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(200, 200, 200));
        if (!sheet_ || sheet_->pageCount() == 0) {
            p.setPen(forms::kNavy);
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("ラベルにする行がありません"));
            return;
        }
        const QSizeF page = sheet_->pageSize(0);
        const double margin = 8;
        const double scale =
            std::min((width() - 2 * margin) / page.width(), (height() - 2 * margin) / page.height());
        if (!(scale > 0))
            return;
        const QSizeF shown = page * scale;
        const QPointF at((width() - shown.width()) / 2, (height() - shown.height()) / 2);
        // Painted at the screen's pixels, with the image's resolution set so that point sizes map to them.
        const double ratio = devicePixelRatioF();
        const double unitsPerPoint = scale * ratio;
        QImage image((shown * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(72 * unitsPerPoint / 0.0254));
        image.setDotsPerMeterY(qRound(72 * unitsPerPoint / 0.0254));
        image.fill(Qt::white);
        {
            QPainter ip(&image);
            sheet_->paintPage(ip, 0, unitsPerPoint, true);
        }
        image.setDevicePixelRatio(ratio);
        p.fillRect(QRectF(at + QPointF(3, 3), shown), QColor(150, 150, 150));
        p.drawImage(at, image);
    }

private:
    std::unique_ptr<labels::LabelSheet> sheet_;
};

TLabels::TLabels(QWidget* parent) : QWidget(parent, Qt::Window) {
    Labels = this;
    setWindowTitle(QStringLiteral("ラベル印刷"));
    forms::applyStyle(this, 13, forms::kNavy);
    resize(forms::clientSizeFor(800, 600));
    move(300, 120);

    Label1 = new QLabel(QStringLiteral("用紙"), this);
    Label1->setGeometry(16, 12, 60, 20);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(16, 34, 280, 24);
    Edit1->setPlaceholderText(QStringLiteral("メーカー・品番・説明で絞り込み"));
    Edit1->setClearButtonEnabled(true);
    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(16, 62, 280, 230);
    ListBox1->setToolTip(QStringLiteral("ラベル用紙またはテープ"));

    Label2 = new QLabel(QStringLiteral("枚数"), this);
    Label2->setGeometry(16, 306, 70, 22);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setGeometry(96, 304, 70, 24);
    SpinEdit1->setRange(1, kMaxCopies);
    SpinEdit1->setToolTip(QStringLiteral("1行あたりのラベルの枚数"));
    Label3 = new QLabel(QStringLiteral("開始位置"), this);
    Label3->setGeometry(16, 338, 70, 22);
    SpinEdit2 = new QSpinBox(this);
    SpinEdit2->setGeometry(96, 336, 70, 24);
    SpinEdit2->setRange(1, 1);
    SpinEdit2->setToolTip(QStringLiteral("1枚目の用紙で最初に使うラベル（使いかけの用紙のとき）"));
    CheckBox1 = new QCheckBox(QStringLiteral("属種名"), this);
    CheckBox1->setGeometry(16, 372, 90, 22);
    CheckBox2 = new QCheckBox(QStringLiteral("和名"), this);
    CheckBox2->setGeometry(110, 372, 90, 22);
    Label4 = new QLabel(QStringLiteral("メモ"), this);
    Label4->setGeometry(16, 404, 70, 22);
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(96, 402, 200, 24);
    Edit2->setToolTip(QStringLiteral("ラベルの最後の行（日付など）"));
    CheckBox3 = new QCheckBox(QStringLiteral("表示中のリストのすべての行"), this);
    CheckBox3->setGeometry(16, 438, 280, 22);
    Label5 = new QLabel(this);
    Label5->setGeometry(16, 468, 280, 44);
    Label5->setWordWrap(true);

    PaintBox1 = new LabelPreview(this);
    PaintBox1->setGeometry(312, 12, 460, 500);

    Button1 = new QPushButton(QStringLiteral("印刷(&P)"), this);
    Button1->setGeometry(490, 524, 90, 25);
    Button2 = new QPushButton(QStringLiteral("PDF保存(&S)"), this);
    Button2->setGeometry(588, 524, 100, 25);
    Button3 = new QPushButton(QStringLiteral("閉じる"), this);
    Button3->setGeometry(696, 524, 76, 25);
    for (QPushButton* b : {Button1, Button2, Button3}) {
        b->setAutoDefault(true);
        b->setFocusPolicy(Qt::StrongFocus);
    }

    connect(Edit1, &QLineEdit::textChanged, this, &TLabels::Edit1Change);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TLabels::SettingChanged);
    for (QSpinBox* s : {SpinEdit1, SpinEdit2})
        connect(s, &QSpinBox::valueChanged, this, &TLabels::SettingChanged);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
        connect(c, &QCheckBox::toggled, this, &TLabels::SettingChanged);
    connect(Edit2, &QLineEdit::textChanged, this, &TLabels::SettingChanged);
    connect(Button1, &QPushButton::clicked, this, &TLabels::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TLabels::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TLabels::Button3Click);
    // Esc closes the window, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &TLabels::Button3Click);
    if (Open) {
        connect(Open, &TOpen::listChanged, this, &TLabels::SettingChanged);
        if (QItemSelectionModel* selection = Open->StringGrid1->selectionModel()) {
            connect(selection, &QItemSelectionModel::selectionChanged, this, &TLabels::SettingChanged);
            connect(selection, &QItemSelectionModel::currentChanged, this, &TLabels::SettingChanged);
        }
    }
}

TLabels::~TLabels() {
    if (loaded_)
        saveSettings();
    if (Labels == this)
        Labels = nullptr;
}

void TLabels::showLabels() {
    forms::showModeless(this);
    SettingChanged();
    Button2->setFocus(Qt::ShortcutFocusReason);
}

void TLabels::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ensureProducts();
}

void TLabels::hideEvent(QHideEvent* event) {
    // Kept when the window is put away, not at every keystroke: each write syncs the settings file.
    if (loaded_)
        saveSettings();
    QWidget::hideEvent(event);
}

void TLabels::ensureProducts() {
    if (loaded_)
        return;
    loaded_ = true;
    const labels::Catalogue catalogue = labels::readCatalogue(labels::defaultTemplateFolders());
    // What the reader skipped goes to the log, never to the user.
    for (const QString& line : catalogue.log)
        qCInfo(lcLabels, "label templates: %s", qUtf8Printable(line));
    products_ = catalogue.products;
    restoring_ = true;
    ListBox1->clear();
    for (const labels::Product& p : products_) {
        ListBox1->addItem(productCaption(p));
        ListBox1->item(ListBox1->count() - 1)->setToolTip(productCaption(p));
    }
    loadSettings();
    restoring_ = false;
    SettingChanged();
}

void TLabels::loadSettings() {
    QSettings s = settings();
    s.beginGroup(QStringLiteral("labels"));
    const QString product = s.value(QStringLiteral("product")).toString();
    int row = 0;
    for (int i = 0; i < products_.size(); ++i)
        if (products_[i].name() == product)
            row = i;
    ListBox1->setCurrentRow(products_.isEmpty() ? -1 : row);
    SpinEdit1->setValue(std::clamp(s.value(QStringLiteral("copies"), 1).toInt(), 1, kMaxCopies));
    if (const labels::Product* p = chosenProduct())
        SpinEdit2->setRange(1, std::max(1, p->labelsPerSheet()));
    SpinEdit2->setValue(s.value(QStringLiteral("start"), 1).toInt());
    CheckBox1->setChecked(s.value(QStringLiteral("latin"), true).toBool());
    CheckBox2->setChecked(s.value(QStringLiteral("japanese"), true).toBool());
    Edit2->setText(s.value(QStringLiteral("memo")).toString());
    CheckBox3->setChecked(s.value(QStringLiteral("allRows"), false).toBool());
}

void TLabels::saveSettings() const {
    QSettings s = settings();
    s.beginGroup(QStringLiteral("labels"));
    if (const labels::Product* p = chosenProduct())
        s.setValue(QStringLiteral("product"), p->name());
    s.setValue(QStringLiteral("copies"), SpinEdit1->value());
    s.setValue(QStringLiteral("start"), SpinEdit2->value());
    s.setValue(QStringLiteral("latin"), CheckBox1->isChecked());
    s.setValue(QStringLiteral("japanese"), CheckBox2->isChecked());
    s.setValue(QStringLiteral("memo"), Edit2->text());
    s.setValue(QStringLiteral("allRows"), CheckBox3->isChecked());
}

const labels::Product* TLabels::chosenProduct() const {
    const int row = ListBox1->currentRow();
    return row >= 0 && row < products_.size() ? &products_[row] : nullptr;
}

labels::LabelOptions TLabels::options() const {
    labels::LabelOptions o;
    o.latin = CheckBox1->isChecked();
    o.japanese = CheckBox2->isChecked();
    o.memo = Edit2->text();
    o.copies = SpinEdit1->value();
    o.start = SpinEdit2->value() - 1;
    return o;
}

QList<int> TLabels::chosenRows(int limit) const {
    QList<int> rows;
    if (!Open)
        return rows;
    const int count = Open->rowCount();
    int first = 1, last = count;
    if (!CheckBox3->isChecked()) {
        if (const auto block = Open->StringGrid1->selectedBlock()) {
            first = block->firstRow;
            last = block->lastRow;
        } else {
            first = last = Open->StringGrid1->Row();
        }
    }
    first = std::max(first, 1);
    last = std::min(last, count);
    for (int row = first; row <= last && (limit < 0 || rows.size() < limit); ++row)
        if (!labels::isHeadingRow(Open->table(), row))
            rows.append(row);
    return rows;
}

QList<labels::LabelText> TLabels::chosenTexts(int limit) const {
    if (!Open)
        return {};
    // An external list is read as the variety list is.
    const int kind = Open->externalList() ? listkind::kVariety : Open->listKind();
    return labels::labelTexts(Open->table(), Open->rowCount(), kind, chosenRows(limit));
}

void TLabels::Edit1Change() {
    const QString filter = Edit1->text().trimmed();
    for (int i = 0; i < products_.size() && i < ListBox1->count(); ++i) {
        const labels::Product& p = products_[i];
        const bool shown = filter.isEmpty() || p.brand.contains(filter, Qt::CaseInsensitive) ||
                           p.part.contains(filter, Qt::CaseInsensitive) ||
                           p.description.contains(filter, Qt::CaseInsensitive) ||
                           p.name().contains(filter, Qt::CaseInsensitive);
        ListBox1->item(i)->setHidden(!shown);
    }
    // The chosen product stays in sight when the filter lets it be.
    if (QListWidgetItem* current = ListBox1->currentItem(); current && !current->isHidden())
        ListBox1->scrollToItem(current);
}

void TLabels::SettingChanged() {
    if (restoring_ || !isVisible())
        return;
    const labels::Product* product = chosenProduct();
    if (!product) {
        PaintBox1->setSheet(nullptr);
        Label5->clear();
        return;
    }
    const int perSheet = std::max(1, product->labelsPerSheet());
    if (SpinEdit2->maximum() != perSheet) {
        const QSignalBlocker quiet(SpinEdit2);
        SpinEdit2->setRange(1, perSheet);
    }
    SpinEdit2->setEnabled(product->shape != labels::Shape::Tape);
    const labels::LabelOptions o = options();
    // The first page needs no more texts than it has free labels.
    const int firstPage = product->shape == labels::Shape::Tape ? 1 : perSheet - o.start;
    const int needed = (std::max(firstPage, 1) + o.copies - 1) / o.copies;
    PaintBox1->setSheet(std::make_unique<labels::LabelSheet>(*product, chosenTexts(needed), o));
    const int rows = int(chosenRows(-1).size());
    const bool nothing = !o.latin && !o.japanese && o.memo.trimmed().isEmpty();
    Label5->setText(
        nothing ? kNothingToPrint
        : rows == 0
            ? QStringLiteral("ラベルにする行がありません。")
            : QStringLiteral("%1 行 × %2 枚 = %3 枚のラベル").arg(rows).arg(o.copies).arg(rows * o.copies));
}

std::unique_ptr<labels::LabelSheet> TLabels::wholeJob() {
    saveSettings();
    const labels::Product* product = chosenProduct();
    const QList<labels::LabelText> texts = chosenTexts();
    if (!product || texts.isEmpty()) {
        showMessage(this, QStringLiteral("ラベルにする行がありません。メイン画面で行を選んでください。"),
                    windowTitle(), StyleWarning);
        return nullptr;
    }
    const labels::LabelOptions o = options();
    if (!o.latin && !o.japanese && o.memo.trimmed().isEmpty()) {
        showMessage(this, kNothingToPrint, windowTitle(), StyleWarning);
        return nullptr;
    }
    auto sheet = std::make_unique<labels::LabelSheet>(*product, texts, o);
    if (!acceptOverflow(*sheet, texts))
        return nullptr;
    return sheet;
}

bool TLabels::acceptOverflow(const labels::LabelSheet& sheet, const QList<labels::LabelText>& texts) {
    const QList<int>& over = sheet.overflowing();
    if (over.isEmpty())
        return true;
    QStringList names;
    for (int i = 0; i < over.size() && i < kListedNames; ++i) {
        const labels::LabelText& t = texts[over[i]];
        names.append(t.latin.isEmpty() ? t.japanese : t.latin);
    }
    if (over.size() > kListedNames)
        names.append(QStringLiteral("ほか %1 件").arg(over.size() - kListedNames));
    return showMessage(
               this,
               QStringLiteral(
                   "次のラベルは文字がラベルに収まりません（プレビューの赤枠）。\nこのまま続けますか？\n\n") +
                   names.join(u'\n'),
               windowTitle(), StyleQuestionCancel) == Answer::Ok;
}

void TLabels::Button1Click() {
    const auto sheet = wholeJob();
    if (!sheet)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Labels are placed on the paper itself, not inside the printer's margins, to land on their die-cuts.
    printer.setFullPage(true);
    printer.setDocName(windowTitle());
    printer.setPageSize(QPageSize(sheet->pageSize(0), QPageSize::Point, QString(), QPageSize::ExactMatch));
    if (!Dialogs::instance().print(this, &printer))
        return;
    printer.setFullPage(true);
    if (!sheet->paintAll(printer, sheet->pagesDiffer()))
        showMessage(this, QStringLiteral("ラベルを印刷できません。プリンターの設定を確かめてください。"),
                    windowTitle(), StyleWarning);
}

void TLabels::Button2Click() {
    const auto sheet = wholeJob();
    if (!sheet)
        return;
    const auto path = Dialogs::instance().saveFileName(this, SaveDialog1);
    if (!path)
        return;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(windowTitle());
        pdf.setCreator(QStringLiteral("Veradex"));
        painted = sheet->paintAll(pdf);
    }
    // The PDF's bytes as they are, through the one save path: nothing is replaced unless all is written.
    const textfile::WriteResult saved =
        painted ? textfile::saveBytes(*path, buffer.data()) : textfile::WriteResult{false, QString(), 0};
    if (!saved)
        showMessage(this, QStringLiteral("%1にラベルを保存できません。").arg(fileNamePart(*path)),
                    filemessages::title(), StyleWarning,
                    painted ? filemessages::writeCause(saved) : QString());
}

void TLabels::Button3Click() {
    hide();
}
