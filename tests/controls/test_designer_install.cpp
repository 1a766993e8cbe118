// Installs the Designer plugin's component into a staging prefix, as a packager does, and loads it from where
// Designer looks for plugins under that prefix.
#include "Printers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <gtest/gtest.h>

namespace {

QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

TEST(DesignerPluginInstall, ComponentPutsOnlyThePluginIntoQtsDesignerPluginFolder) {
    const QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(VERADEX_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(VERADEX_BUILD_DIR), QStringLiteral("--prefix"),
                   prefix.path(), QStringLiteral("--component"), QStringLiteral("designer-plugin")});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    // Qt's own idea of its plugin folder, taken relative to its prefix: under /usr that is where Designer
    // looks.
    const QString plugins = QDir(QLibraryInfo::path(QLibraryInfo::PrefixPath))
                                .relativeFilePath(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    const QString expected = plugins + QStringLiteral("/designer/") +
                             QFileInfo(QStringLiteral(VERADEX_DESIGNER_PLUGIN)).fileName();
    ASSERT_EQ(filesUnder(prefix.path()), QStringList{expected});

    QPluginLoader loader(prefix.filePath(expected));
    ASSERT_TRUE(loader.load()) << loader.errorString().toStdString();
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->customWidgets().size(), 2);
}

} // namespace
