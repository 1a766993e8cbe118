#include "ProgressRun.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <thread>

namespace progress {

void run(QWidget* parent, const QString& title, const QString& label, bool cancellable,
         const std::function<void(Progress&)>& work) {
    Progress progress;
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work(progress);
        done.store(true);
        // Queued to the loop's thread; dropped if the loop is gone by then.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
    delay.start(kDelayMs);
    while (!done.load() && delay.isActive())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!done.load()) {
        QProgressDialog dialog(label, QString(), 0, 0, parent);
        dialog.setWindowTitle(title);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        if (cancellable) {
            dialog.setCancelButtonText(QStringLiteral("キャンセル"));
            QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
                progress.cancel();
                dialog.setLabelText(label + QStringLiteral("\n中止しています…"));
            });
        } else {
            dialog.setCancelButton(nullptr);
        }
        // The dialog hides itself when cancelled or closed, but the work goes on until it notices: it shows
        // again, so that input stays away from the windows until the work has ended.
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
            if (const int p = progress.permille(); p >= 0) {
                if (dialog.maximum() == 0)
                    dialog.setRange(0, 1000);
                dialog.setValue(p);
            }
            if (!dialog.isVisible())
                dialog.show();
        });
        tick.start(100);
        dialog.show();
        while (!done.load())
            loop.exec();
    }
    worker.join();
}

} // namespace progress
