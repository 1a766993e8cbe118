// The grid's model: what each role gives for a cell, and the model contract under Qt's own tester.
#include "ListModel.h"
#include "TestText.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

struct Fixture {
    Fixture(const QByteArray& longText) {
        table.setRows(3);
        table.setNumbered(0);
        table.setCell(1, 0, sj(QStringLiteral("和名")));
        table.setCell(2, 0, sj(QStringLiteral("属種名")));
        table.setNumbered(1);
        table.setCell(1, 1, sj(QStringLiteral("カトレア")));
        table.setCell(2, 1, "C. labiata");
        table.setNumbered(2);
        table.setCell(1, 2, longText);
        table.setCell(2, 2, "x");
    }
    ListTable table;
};

TEST(ListModel, EachRoleGivesWhatItsUserNeeds) {
    // Long enough to be cut for display and too long for the line editor.
    const QByteArray longText = sj(QStringLiteral("カ")) + QByteArray(ListModel::kMaxEditBytes, 'a');
    Fixture f(longText);
    ListModel model(&f.table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("和名"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("     1"));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("     2"));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("カトレア"));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toString(), QStringLiteral("C. labiata"));

    const QString shown = model.data(model.index(1, 1), Qt::DisplayRole).toString();
    // The kana (two bytes), the letters up to the display limit, the ellipsis.
    EXPECT_EQ(shown.size(), 1 + (sjis::kDisplayBytes - 2) + 1);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("カaaa")));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::EditRole).toString(), sjis::decode(longText));

    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable) << "the editor would cut it";
    EXPECT_TRUE(model.flags(model.index(1, 1)) & Qt::ItemIsSelectable);
}

} // namespace
