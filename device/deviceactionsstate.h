#pragma once
// What the device actions keep from one action to the next.
#include <QElapsedTimer>
#include <QTimer>

#include "project/threadjob.h"

struct DeviceActionsState {
    // What the actions started last; a stop or the device's end notice clears it.
    bool scriptRunning = false;
    bool previewRunning = false;
    // The package of the run or preview that was started last, while it is built.
    ThreadJob packing;
    // The pause between stopping a run or preview and starting the other; the
    // window keeps answering meanwhile.
    QTimer switchPause;
    // When the last stop went to the device: the next start waits out the switch pause.
    QElapsedTimer lastStop;
};
