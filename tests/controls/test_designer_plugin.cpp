// Loads the built Designer plugin as Designer does and looks at what it offers.
#include "Printers.h"

#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QSet>
#include <QTableWidget>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

namespace {

class DesignerPlugin : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loader = new QPluginLoader(QStringLiteral(VERADEX_DESIGNER_PLUGIN));
        ASSERT_TRUE(loader->load()) << loader->errorString().toStdString();
        auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader->instance());
        ASSERT_NE(collection, nullptr);
        for (QDesignerCustomWidgetInterface* widget : collection->customWidgets())
            widgets[widget->name()] = widget;
    }

    static QPluginLoader* loader;
    static std::map<QString, QDesignerCustomWidgetInterface*> widgets;
};

QPluginLoader* DesignerPlugin::loader = nullptr;
std::map<QString, QDesignerCustomWidgetInterface*> DesignerPlugin::widgets;

TEST_F(DesignerPlugin, OffersBothControlsUnderSamples) {
    ASSERT_EQ(widgets.size(), 2u);
    for (const char* name : {"TMatGrid", "TZebBtn"}) {
        ASSERT_TRUE(widgets.count(QString::fromLatin1(name))) << name;
        const QDesignerCustomWidgetInterface* widget = widgets.at(QString::fromLatin1(name));
        EXPECT_EQ(widget->group(), QStringLiteral("Samples"));
        EXPECT_FALSE(widget->isContainer());
        EXPECT_TRUE(widget->domXml().contains(QStringLiteral("class=\"%1\"").arg(QString::fromLatin1(name))));
    }
    EXPECT_EQ(widgets.at(QStringLiteral("TMatGrid"))->includeFile(), QStringLiteral("Matgrid.h"));
    EXPECT_EQ(widgets.at(QStringLiteral("TZebBtn"))->includeFile(), QStringLiteral("Zebbtn.h"));
    EXPECT_TRUE(widgets.at(QStringLiteral("TZebBtn"))
                    ->domXml()
                    .contains(QStringLiteral("<width>75</width><height>25</height>")));
}

TEST_F(DesignerPlugin, CreatedControlsHaveTheirPropertiesEditable) {
    const std::map<QString, QSet<QString>> editable = {
        {QStringLiteral("TMatGrid"), {"ElementNumber", "InitZero"}},
        {QStringLiteral("TZebBtn"), {"PictureImg", "Caption", "Alignment", "BevelWidth", "Color"}},
    };
    QWidget form;
    for (const auto& [name, properties] : editable) {
        ASSERT_TRUE(widgets.count(name));
        QWidget* widget = widgets.at(name)->createWidget(&form);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(QString::fromLatin1(widget->metaObject()->className()), name);
        EXPECT_EQ(widget->parentWidget(), &form);
        const QMetaObject* meta = widget->metaObject();
        for (const QString& property : properties) {
            const int index = meta->indexOfProperty(property.toLatin1().constData());
            ASSERT_GE(index, 0) << property.toStdString();
            EXPECT_TRUE(meta->property(index).isDesignable()) << property.toStdString();
            EXPECT_TRUE(meta->property(index).isWritable()) << property.toStdString();
        }
    }
    // The button paints its own frame, so the inherited frame settings are kept out of the editor.
    QWidget* button = widgets.at(QStringLiteral("TZebBtn"))->createWidget(&form);
    const QMetaObject* meta = button->metaObject();
    EXPECT_FALSE(meta->property(meta->indexOfProperty("frameShape")).isDesignable());

    QWidget* grid = widgets.at(QStringLiteral("TMatGrid"))->createWidget(&form);
    ASSERT_TRUE(grid->setProperty("ElementNumber", false));
    EXPECT_FALSE(grid->property("ElementNumber").toBool());
}

// What Designer shows in its widget box: an icon of each control's own.
TEST_F(DesignerPlugin, EachControlHasAnIconOfItsOwn) {
    const QImage grid = widgets.at(QStringLiteral("TMatGrid"))->icon().pixmap(22, 22).toImage();
    const QImage button = widgets.at(QStringLiteral("TZebBtn"))->icon().pixmap(22, 22).toImage();
    ASSERT_FALSE(grid.isNull());
    ASSERT_FALSE(button.isNull());
    EXPECT_EQ(grid.size(), QSize(22, 22));
    EXPECT_NE(grid, button);
}

// Designer makes a dropped control through createWidget: an empty grid would show as a blank box.
TEST_F(DesignerPlugin, AFreshlyPlacedGridShowsAnExampleMatrixThatFollowsItsSettings) {
    QWidget form;
    auto* grid = qobject_cast<QTableWidget*>(widgets.at(QStringLiteral("TMatGrid"))->createWidget(&form));
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(grid->rowCount(), 2);
    ASSERT_GE(grid->columnCount(), 2);
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            ASSERT_NE(grid->item(row, column), nullptr) << row << "," << column;
            bool number = false;
            grid->item(row, column)->text().toDouble(&number);
            EXPECT_TRUE(number) << grid->item(row, column)->text().toStdString();
        }
    }
    const auto firstHeadings = [grid] {
        return std::pair(grid->verticalHeaderItem(0)->text().trimmed(),
                         grid->horizontalHeaderItem(0)->text().trimmed());
    };
    EXPECT_FALSE(grid->horizontalHeader()->isHidden());
    EXPECT_EQ(firstHeadings(), std::pair(QStringLiteral("1"), QStringLiteral("1")));

    // Changed in the property editor, the settings show at once.
    ASSERT_TRUE(grid->setProperty("InitZero", true));
    EXPECT_EQ(firstHeadings(), std::pair(QStringLiteral("0"), QStringLiteral("0")));
    ASSERT_TRUE(grid->setProperty("ElementNumber", false));
    EXPECT_TRUE(grid->horizontalHeader()->isHidden());
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
}

} // namespace
