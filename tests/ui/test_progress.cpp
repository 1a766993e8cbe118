// Long operations run on a worker thread: a short one shows no dialog; a long one shows its dialog after the
// delay, with its progress, and its cancel button asks the work to stop; input waits while the work runs.
#include "ProgressRun.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

QProgressDialog* shownDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Calls `f` from the event loop every 20 ms until it returns true.
void poll(QObject* owner, std::function<bool()> f) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, f] {
        if (f())
            timer->stop();
    });
    timer->start(20);
}

TEST(ProgressRun, AShortOperationShowsNoDialog) {
    QWidget window;
    window.show();
    bool ran = false, dialogSeen = false;
    QObject owner;
    poll(&owner, [&] { return dialogSeen = dialogSeen || shownDialog(); });
    progress::run(&window, "title", "label", true, [&](Progress&) { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(dialogSeen);
}

TEST(ProgressRun, ALongOperationShowsItsProgressAndCanBeCancelled) {
    QWidget window;
    window.show();
    QObject owner;
    QString title, label;
    int value = -1;
    bool hadCancel = false;
    poll(&owner, [&] {
        QProgressDialog* d = shownDialog();
        if (!d || d->value() < 500)
            return false;
        title = d->windowTitle();
        label = d->findChild<QLabel*>()->text();
        value = d->value();
        const auto buttons = d->findChildren<QPushButton*>();
        hadCancel = !buttons.isEmpty() && buttons.first()->text() == QStringLiteral("キャンセル");
        if (hadCancel)
            buttons.first()->click();
        return true;
    });
    bool stopped = false;
    const auto start = std::chrono::steady_clock::now();
    progress::run(
        &window, QStringLiteral("ソート"), QStringLiteral("ソートしています…"), true, [&](Progress& p) {
            p.report(1, 2);
            while (!p.cancelled() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stopped = p.cancelled();
        });
    EXPECT_EQ(title, QStringLiteral("ソート"));
    EXPECT_EQ(label, QStringLiteral("ソートしています…"));
    EXPECT_EQ(value, 500);
    EXPECT_TRUE(hadCancel);
    EXPECT_TRUE(stopped) << "the cancel button reaches the work";
    EXPECT_EQ(shownDialog(), nullptr) << "the dialog is gone when the work has ended";
}

TEST(ProgressRun, AnUncancellableOperationOffersNoCancelAndKeepsItsDialog) {
    QWidget window;
    window.show();
    QObject owner;
    std::atomic<bool> checked = false;
    bool hadButton = true, modal = false, shownAgain = false;
    int closes = 0;
    poll(&owner, [&] {
        QProgressDialog* d = shownDialog();
        if (!d)
            return false;
        if (closes == 0) {
            hadButton = !d->findChildren<QPushButton*>().isEmpty();
            modal = d->windowModality() == Qt::ApplicationModal;
            d->close(); // closed by the user: it comes back while the work runs
            ++closes;
            return false;
        }
        shownAgain = true;
        return checked = true;
    });
    progress::run(&window, "t", "l", false, [&](Progress&) {
        while (!checked)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    EXPECT_FALSE(hadButton);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(shownAgain);
}

} // namespace
