// The application's windows, created in their order, each complete before the next: the main window has
// loaded its list before the genus index window reads the genus index file it names, and the find window
// connects to the main window's list changes, as does the batch check window.
#pragma once

#include "Ubatch.h"
#include "Ufind.h"
#include "Uhelp.h"
#include "Uhowto.h"
#include "Uindex.h"
#include "Ulabels.h"
#include "Uopen.h"
#include "Uversion.h"
#include "Uzokumei.h"

#include <memory>

struct Windows {
    std::unique_ptr<TOpen> open;
    std::unique_ptr<TIndex> index;
    std::unique_ptr<TVersion> version;
    std::unique_ptr<THowTo> howTo;
    std::unique_ptr<THelp> help;
    std::unique_ptr<TZokumei> zokumei;
    std::unique_ptr<TFind> find;
    std::unique_ptr<TBatchCheck> batch;
    std::unique_ptr<TLabels> labels;

    static Windows create() {
        Windows w;
        w.open = std::make_unique<TOpen>();
        w.index = std::make_unique<TIndex>();
        w.version = std::make_unique<TVersion>();
        w.howTo = std::make_unique<THowTo>();
        w.help = std::make_unique<THelp>();
        w.zokumei = std::make_unique<TZokumei>();
        w.find = std::make_unique<TFind>();
        w.batch = std::make_unique<TBatchCheck>();
        w.labels = std::make_unique<TLabels>();
        return w;
    }
};
