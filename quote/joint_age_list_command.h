#pragma once
// "Joint Age Premium Combination" of the comparison window: the engine's
// joint-equivalent list recorded into the preview window's recorder and
// shown in the preview, one printout at a time.

#include <functional>

#include "quote/joint_age_list.h"

class PrintPreviewModel;
class TPagePrinter;

class JointAgeListCommand {
public:
    struct Hooks {
        JointAgeList::EntrySource entries;
        std::function<JointAgeList::Settings()> settings;
        std::function<void()> showPreview;  // shows the preview window modally
    };
    JointAgeListCommand(TPagePrinter& printer, PrintPreviewModel& preview, Hooks hooks);

    // False while another printout runs; the pages recorded otherwise.
    bool Run();
    int LastPageCount() const { return pages_; }

private:
    TPagePrinter& printer_;
    PrintPreviewModel& preview_;
    Hooks hooks_;
    int pages_ = 0;
};
