#include "Matgrid.h"

#include "ControlRegistry.h"
#include "NumberFormat.h"

#include <QFont>
#include <QHeaderView>
#include <QString>
#include <QStyleOptionViewItem>
#include <QTableWidgetItem>

namespace {

constexpr Qt::Alignment kNumberAlignment = Qt::AlignRight | Qt::AlignVCenter;

QFont gridFont() {
    // "MS Pゴシック" is rarely installed outside Windows; the next are the nearest proportional Gothic faces.
    QFont font(QStringLiteral("MS Pゴシック"), 10);
    font.setFamilies({QStringLiteral("MS Pゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAexGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    return font;
}

// A small matrix whose numbers differ in width, so that headings, font and alignment can be judged.
void showSample(TMatGrid* grid) {
    static const double sample[3][3] = {{1.0, 0.5, -2.25}, {10.0, 3.125, 0.0}, {-7.5, 100.0, 0.001}};
    grid->display(&sample[0][0], 3, 3, 3, QStringLiteral("%.3f"));
}

} // namespace

TMatGrid::TMatGrid(QWidget* parent) : QTableWidget(parent), editTriggers_(editTriggers()) {
    setEditTriggers(NoEditTriggers);
    setFixedColumns(1);
    setFixedRows(1);
    setFont(gridFont());
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setDefaultAlignment(kNumberAlignment);
    verticalHeader()->setDefaultAlignment(kNumberAlignment);
}

TMatGrid::~TMatGrid() = default;

void TMatGrid::setElementNumber(bool on) {
    if (elementNumber_ == on)
        return;
    elementNumber_ = on;
    emit elementNumberChanged(on);
}

void TMatGrid::setInitZero(bool on) {
    if (initZero_ == on)
        return;
    initZero_ = on;
    emit initZeroChanged(on);
}

bool TMatGrid::isEditable() const {
    return editTriggers() != NoEditTriggers;
}

void TMatGrid::setEditable(bool on) {
    if (on != isEditable())
        setEditTriggers(on ? editTriggers_ : NoEditTriggers);
}

// The default for every cell; a cell that sets its own alignment keeps it.
void TMatGrid::initViewItemOption(QStyleOptionViewItem* option) const {
    QTableWidget::initViewItemOption(option);
    option->displayAlignment = kNumberAlignment;
}

int TMatGrid::fixedColumns() const {
    return verticalHeader()->isHidden() ? 0 : 1;
}

int TMatGrid::fixedRows() const {
    return horizontalHeader()->isHidden() ? 0 : 1;
}

void TMatGrid::setFixedColumns(int count) {
    verticalHeader()->setHidden(count == 0);
}

void TMatGrid::setFixedRows(int count) {
    horizontalHeader()->setHidden(count == 0);
}

void TMatGrid::Display(const float* matrix, int stride, int rows, int columns, const QString& format) {
    showMatrix(matrix, stride, rows, columns, format);
}

void TMatGrid::display(const double* matrix, int stride, int rows, int columns, const QString& format) {
    showMatrix(matrix, stride, rows, columns, format);
}

template <typename T>
void TMatGrid::showMatrix(const T* matrix, int stride, int rows, int columns, const QString& format) {
    const int k = elementNumber_ ? 1 : 0;
    const int b = initZero_ ? 0 : 1;
    setFixedColumns(k);
    setFixedRows(k);
    setColumnCount(columns);
    setRowCount(rows);
    // Without headings the classic grid wrote the numbers into cells that the values then overwrote; here
    // they are simply not written.
    if (k == 1) {
        for (int i = 0; i < rows; ++i)
            setVerticalHeaderItem(i, new QTableWidgetItem(QString::asprintf("%4d", i + b)));
        for (int j = 0; j < columns; ++j)
            setHorizontalHeaderItem(j, new QTableWidgetItem(QString::asprintf("%6d", j + b)));
    }
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const double value = matrix[qsizetype(i) * stride + j];
            setText(i, j, controls::formatNumber(format, value));
        }
    }
}

void TMatGrid::setText(int row, int column, const QString& text) {
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

// Also the first row and column when there are no headings: they hold matrix elements then.
void TMatGrid::Clear() {
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (QTableWidgetItem* cell = item(row, column))
                cell->setText(QString());
        }
    }
}

namespace Matgrid {

void Register() {
    controls::registerControl({
        .className = QStringLiteral("TMatGrid"),
        .page = QStringLiteral("Samples"),
        .includeFile = QStringLiteral("Matgrid.h"),
        .description = QStringLiteral("行列を数値で表示するグリッド"),
        .create = [](QWidget* parent) -> QWidget* { return new TMatGrid(parent); },
        .createSample = [](QWidget* parent) -> QWidget* {
            auto* grid = new TMatGrid(parent);
            showSample(grid);
            // Settings changed in a form builder show at once, not at a Display that never comes there.
            QObject::connect(grid, &TMatGrid::elementNumberChanged, grid, [grid] { showSample(grid); });
            QObject::connect(grid, &TMatGrid::initZeroChanged, grid, [grid] { showSample(grid); });
            return grid;
        },
    });
}

} // namespace Matgrid
