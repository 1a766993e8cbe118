#include "Matgrid.h"

#include "Printers.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMetaProperty>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

QStringList verticalHeadings(const TMatGrid& grid) {
    QStringList texts;
    for (int i = 0; i < grid.rowCount(); ++i)
        texts << (grid.verticalHeaderItem(i) ? grid.verticalHeaderItem(i)->text() : QString());
    return texts;
}

QStringList horizontalHeadings(const TMatGrid& grid) {
    QStringList texts;
    for (int j = 0; j < grid.columnCount(); ++j)
        texts << (grid.horizontalHeaderItem(j) ? grid.horizontalHeaderItem(j)->text() : QString());
    return texts;
}

// The cell texts row by row.
QStringList cells(const TMatGrid& grid) {
    QStringList texts;
    for (int i = 0; i < grid.rowCount(); ++i)
        for (int j = 0; j < grid.columnCount(); ++j)
            texts << (grid.item(i, j) ? grid.item(i, j)->text() : QString());
    return texts;
}

const double kMatrix[2][3] = {{1.5, -2.25, 3.0}, {40.125, 0.0, -6.5}};

TEST(MatGrid, NewControlHasHeadingsAndItsFontAndRowHeight) {
    TMatGrid grid;
    EXPECT_TRUE(grid.elementNumber());
    EXPECT_FALSE(grid.initZero());
    EXPECT_EQ(grid.fixedColumns(), 1);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.font().family(), QStringLiteral("MS Pゴシック"));
    EXPECT_EQ(grid.font().pointSize(), 10);
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 18);
    // Example content belongs to form builders only; a program's grid starts empty.
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.columnCount(), 0);
}

TEST(MatGrid, SettingsAreStoredWithAForm) {
    TMatGrid grid;
    for (const char* name : {"ElementNumber", "InitZero"}) {
        const int index = grid.metaObject()->indexOfProperty(name);
        ASSERT_GE(index, 0) << name;
        const QMetaProperty property = grid.metaObject()->property(index);
        EXPECT_TRUE(property.isStored()) << name;
        EXPECT_TRUE(property.isDesignable()) << name;
    }
    grid.setProperty("ElementNumber", false);
    grid.setProperty("InitZero", true);
    EXPECT_FALSE(grid.elementNumber());
    EXPECT_TRUE(grid.initZero());
}

TEST(MatGrid, ShowsAMatrixWithNumberedHeadings) {
    TMatGrid grid;
    grid.display(&kMatrix[0][0], 3, 2, 3, QStringLiteral("%7.3f"));

    EXPECT_EQ(grid.fixedColumns(), 1);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(verticalHeadings(grid), QStringList({"   1", "   2"}));
    EXPECT_EQ(horizontalHeadings(grid), QStringList({"     1", "     2", "     3"}));
    EXPECT_EQ(cells(grid), QStringList({"  1.500", " -2.250", "  3.000", " 40.125", "  0.000", " -6.500"}));
    EXPECT_EQ(grid.rowHeight(1), 18);
}

TEST(MatGrid, InitZeroNumbersFromZero) {
    TMatGrid grid;
    grid.setInitZero(true);
    grid.display(&kMatrix[0][0], 3, 2, 3, QStringLiteral("%.1f"));
    EXPECT_EQ(verticalHeadings(grid), QStringList({"   0", "   1"}));
    EXPECT_EQ(horizontalHeadings(grid), QStringList({"     0", "     1", "     2"}));
}

TEST(MatGrid, WithoutElementNumberTheMatrixStartsTopLeftWithoutHeadings) {
    TMatGrid grid;
    grid.display(&kMatrix[0][0], 3, 2, 3, QStringLiteral("%.1f")); // headings first, then switched off
    grid.setElementNumber(false);
    grid.display(&kMatrix[0][0], 3, 2, 3, QStringLiteral("%.2f"));

    EXPECT_EQ(grid.fixedColumns(), 0);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(cells(grid), QStringList({"1.50", "-2.25", "3.00", "40.12", "0.00", "-6.50"}));
}

TEST(MatGrid, StrideLongerThanARowShowsTheLeftPartOfAWiderArray) {
    std::vector<float> wide(10);
    for (int n = 0; n < 10; ++n)
        wide[n] = float(n);
    TMatGrid grid;
    grid.Display(wide.data(), 5, 2, 3, QStringLiteral("%.0f"));
    EXPECT_EQ(cells(grid), QStringList({"0", "1", "2", "5", "6", "7"}));
}

TEST(MatGrid, FloatElementsAreWidenedToDoubleBeforeFormatting) {
    const float element = 0.1f;
    TMatGrid grid;
    grid.Display(&element, 1, 1, 1, QStringLiteral("%.10f"));
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("0.1000000015"));
}

TEST(MatGrid, ALargerMatrixReplacesASmallerOneAndBack) {
    const double big[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    TMatGrid grid;
    grid.display(&kMatrix[0][0], 3, 2, 3, QStringLiteral("%.0f"));
    grid.display(&big[0][0], 4, 3, 4, QStringLiteral("%.0f"));
    EXPECT_EQ(verticalHeadings(grid), QStringList({"   1", "   2", "   3"}));
    EXPECT_EQ(horizontalHeadings(grid).size(), 4);
    EXPECT_EQ(cells(grid), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    grid.display(&big[0][0], 4, 1, 2, QStringLiteral("%.0f"));
    EXPECT_EQ(verticalHeadings(grid), QStringList({"   1"}));
    EXPECT_EQ(cells(grid), QStringList({"1", "2"}));
}

TEST(MatGrid, ClearEmptiesTheValuesAndKeepsTheHeadings) {
    TMatGrid grid;
    grid.display(&kMatrix[0][0], 3, 2, 3, QStringLiteral("%.1f"));
    grid.Clear();
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(cells(grid), QStringList(6, QString()));
    EXPECT_EQ(verticalHeadings(grid), QStringList({"   1", "   2"}));
    EXPECT_EQ(horizontalHeadings(grid), QStringList({"     1", "     2", "     3"}));
}

TEST(MatGrid, ClearWithoutHeadingsAlsoEmptiesTheFirstRowAndColumn) {
    TMatGrid grid;
    grid.setElementNumber(false);
    grid.display(&kMatrix[0][0], 3, 2, 3, QStringLiteral("%.1f"));
    grid.Clear();
    EXPECT_EQ(cells(grid), QStringList(6, QString()));
}

// A grid on screen and active, so that clicks and keys reach it as a user's would.
class MatGridOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(400, 300);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    }

    QPoint centreOf(int row, int column) const {
        return grid.visualItemRect(grid.item(row, column)).center();
    }

    // Types into whatever has the focus, as the keyboard does, and ends with Return; an editor commits on
    // Return through a queued call.
    static void type(const char* keys) {
        for (const char* key = keys; *key; ++key)
            QTest::keyClick(QApplication::focusWidget(), *key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }

    TMatGrid grid;
};

TEST_F(MatGridOnScreen, CellsAreEditedInPlaceOnlyWhenEditableIsOn) {
    struct Way {
        const char* name;
        void (*start)(TMatGrid& grid, QPoint cell); // then "9" and Return are typed
    };
    const Way ways[] = {
        {"double-click",
         [](TMatGrid& grid, QPoint cell) { QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell); }},
        {"F2",
         [](TMatGrid& grid, QPoint cell) {
             QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
             QTest::keyClick(&grid, Qt::Key_F2);
         }},
        {"typing",
         [](TMatGrid& grid, QPoint cell) { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell); }},
    };
    EXPECT_FALSE(grid.property("editable").toBool()) << "a new grid only shows values";
    for (const bool editable : {false, true}) {
        if (editable) {
            ASSERT_TRUE(grid.setProperty("editable", true));
        }
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << way.name << (editable ? ", editable" : ", read-only"));
            grid.display(&kMatrix[0][0], 3, 2, 3, QStringLiteral("%.2f"));
            way.start(grid, centreOf(1, 2));
            type("9");
            EXPECT_EQ(grid.item(1, 2)->text(), editable ? QStringLiteral("9") : QStringLiteral("-6.50"));
            EXPECT_EQ(QApplication::focusWidget(), &grid) << "no editor is left open";
        }
    }
}

// Where a cell's or heading's text ends: the rightmost column of `image` inside `rect` with a dark pixel.
int inkRight(const QImage& image, const QRect& rect) {
    for (int x = rect.right(); x >= rect.left(); --x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 100)
                return x;
    return -1;
}

// In a proportional font a space is narrower than a digit, so padding lines nothing up: the texts must end at
// one x. Every value ends in ".5"; the headings "   1" and "  11" both end in "1".
TEST_F(MatGridOnScreen, NumbersAndHeadingsAreRightAlignedSoThatDecimalPointsLineUp) {
    const double column[] = {1.5, 40.5, -300.5, 7.5, 12345.5, 0.5, -2.5, 66.5, 8.5, 909.5, 3.5};
    const int rows = int(std::size(column));
    grid.display(column, 1, rows, 1, QStringLiteral("%.1f"));
    QApplication::processEvents(); // the delayed layout that sizes the headings

    const QImage cells = grid.viewport()->grab().toImage();
    const QImage headings = grid.verticalHeader()->viewport()->grab().toImage();
    // Inside the grid lines and the headings' separators.
    const auto cellEnd = [&](int row) {
        return inkRight(cells, grid.visualItemRect(grid.item(row, 0)).adjusted(1, 1, -2, -2));
    };
    const auto headingEnd = [&](int row) {
        const QHeaderView* header = grid.verticalHeader();
        return inkRight(headings, QRect(1, header->sectionViewportPosition(row) + 1, headings.width() - 3,
                                        header->sectionSize(row) - 3));
    };
    ASSERT_GE(cellEnd(0), 0);
    for (int row = 1; row < rows; ++row)
        EXPECT_EQ(cellEnd(row), cellEnd(0)) << grid.item(row, 0)->text().toStdString();
    ASSERT_GE(headingEnd(0), 0);
    EXPECT_EQ(headingEnd(10), headingEnd(0));
}

} // namespace
