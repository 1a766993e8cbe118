// A main window started in a temporary working directory holding the data files a test writes.
#pragma once

#include "AppControl.h"
#include "FakeDialogs.h"
#include "ListGrid.h"
#include "Sjis.h"
#include "TestText.h"
#include "Uopen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        app::resetEndRequest();
    }
    void TearDown() override {
        window.reset();
        QDir::setCurrent(previous);
        app::resetEndRequest();
    }

    QString dataPath(const QString& name) const {
        return dir.filePath(QStringLiteral("リストデータ/") + name);
    }
    QString varietyPath() const { return dataPath(QStringLiteral("洋らんリスト.csv")); }
    QString historyPath() const { return dir.filePath(QStringLiteral("Initial.txt")); }

    // Writes raw bytes to a data file (creating the data folder).
    void writeData(const QString& name, const QByteArray& bytes) {
        QDir(dir.path()).mkpath(QStringLiteral("リストデータ"));
        QFile f(dataPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void writeVariety(const QStringList& lines) {
        writeData(QStringLiteral("洋らんリスト.csv"), crlfLines(lines));
    }
    void writeHistory(const QByteArray& bytes) {
        QFile f(historyPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    TOpen& start() {
        window = std::make_unique<TOpen>();
        return *window;
    }

    // A variety list of `rows` numbered rows ("名1,Latin 1" ...), started, shown and active, for tests of
    // real input events on a grid that scrolls.
    TOpen& startShownWithRows(int rows) {
        QStringList lines{QStringLiteral("和名,属種名")};
        for (int i = 1; i <= rows; ++i)
            lines.append(QStringLiteral("名%1,Latin %1").arg(i));
        writeVariety(lines);
        TOpen& w = start();
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    // The decoded text of a grid cell.
    QString cell(int col, int row) const { return sjis::decode(window->table().cell(col, row)); }

    QTemporaryDir dir;
    QString previous;
    FakeDialogs dialogs;
    std::unique_ptr<TOpen> window;
};
