// Long operations on large lists run on a worker thread while the window goes on painting; one that takes
// longer than a moment shows a modal progress dialog, with a cancel button where cancelling loses nothing.
#pragma once

#include "Progress.h"

#include <QString>

#include <functional>

class QWidget;

namespace progress {

// How long an operation runs before its dialog appears.
inline constexpr int kDelayMs = 300;

// Runs `work` on a worker thread and returns when it has ended. Meanwhile events go on, except input to the
// windows, which waits until the work ends or its dialog shows (the dialog is modal), so nothing can change
// what the work reads or writes. The dialog, titled `title`, shows `label` and the work's progress (or that
// it is busy) and, when `cancellable`, "キャンセル", which asks the work to stop; whether it stopped is for
// the work to say.
void run(QWidget* parent, const QString& title, const QString& label, bool cancellable,
         const std::function<void(Progress&)>& work);

} // namespace progress
