// What a long operation running on a worker thread shares with the window waiting for it: how far it has come
// and whether the user has asked it to stop. Both sides may touch it at any time.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <atomic>

class Progress {
public:
    // -1 until the operation can tell; then 0..1000.
    int permille() const { return permille_.load(std::memory_order_relaxed); }
    void report(qint64 done, qint64 total) {
        if (total > 0)
            permille_.store(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)), std::memory_order_relaxed);
    }

    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

private:
    std::atomic<int> permille_{-1};
    std::atomic<bool> cancelled_{false};
};
