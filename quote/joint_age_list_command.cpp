/*
 * Records the joint age list and shows it in the preview, holding the busy flag throughout. Run
 * fetches settings and entries through the hooks, has JointAgeList record the pages, and clears
 * them once the preview returns.
 */
#include "quote/joint_age_list_command.h"

#include "app/util_state.h"
#include "print/page_printer.h"
#include "print/print_preview_model.h"

namespace {

class BusyScope {
public:
    BusyScope() { Util::PrinterBusy = true; }
    ~BusyScope() { Util::PrinterBusy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace

JointAgeListCommand::JointAgeListCommand(TPagePrinter& printer, PrintPreviewModel& preview, Hooks hooks)
    : printer_(printer), preview_(preview), hooks_(std::move(hooks)) {}

bool JointAgeListCommand::Run() {
    if (Util::PrinterBusy) return false;
    // Follows the busy test, since its destructor would otherwise clear another printout's flag.
    BusyScope busy;
    preview_.LoadDefaultPrintStyle();
    const JointAgeList::Settings settings = hooks_.settings ? hooks_.settings() : JointAgeList::Settings();
    const std::vector<TDJointEqu> entries = JointAgeList::Read(hooks_.entries);
    printer_.SetPrintToFile(false);
    printer_.Clear();
    JointAgeList::Record(printer_, entries, settings);
    // Taken before the final Clear, so LastPageCount still answers after the pages are gone.
    pages_ = printer_.GetPageCount();
    preview_.Dialog.toPage = pages_;
    preview_.PrepareForShow();
    preview_.Dialog.printToFile = false;
    if (hooks_.showPreview) hooks_.showPreview();
    printer_.Clear();
    return true;
}
