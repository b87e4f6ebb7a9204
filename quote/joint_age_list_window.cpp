/*
 * Wires the joint age listing command to the form, the engine and a preview through three hooks.
 * One reads an engine entry by index, one gathers the print settings from the form, and one shows
 * the preview. The second overload takes printer and model from the preview window and passes the
 * rest to the first.
 */
#include "quote/joint_age_list_window.h"

#include "app/engine_wrappers.h"
#include "engine/api/exports.h"
#include "print/pick12_style_editor.h"
#include "print/print_fonts.h"
#include "print/print_preview.h"
#include "print/print_windows.h"
#include "quote/comparison_print_window.h"
#include "quote/comparison_printout.h"

namespace {

// The short heading quotes no product.
class NoProducts : public ComparisonProductSource {
public:
    bool Quote(int, int, ComparisonPrintedProduct&) override { return false; }
};

}  // namespace

std::unique_ptr<JointAgeListCommand> MakeJointAgeListCommand(TMultiZebForm& form, TPagePrinter& printer,
                                                             PrintPreviewModel& model,
                                                             std::function<void()> showPreview) {
    JointAgeListCommand::Hooks hooks;
    hooks.entries = [](int index, TDJointEqu& entry) { return GetJointEqu(index, &entry) != 0; };
    // The form is captured by reference and read when the hook runs, so it must outlive the
    // command.
    hooks.settings = [&form] {
        const ComparisonPrintCommands::Document doc = GatherComparisonPrintDocument(form);
        JointAgeList::Settings settings;
        settings.font = PrintFont("Courier New", 10);
        settings.variableFontSize = PrintStyleEditor().VariableFontSize();
        settings.blockClient = doc.settings.blockClient;
        settings.stateNum = doc.settings.stateNum;
        // The heading settings are copied into the closure, because doc is gone once this hook
        // returns and the heading may be written later.
        settings.pageHeading = [heading = doc.settings](TPrintText& t) {
            NoProducts none;
            ComparisonPrintout(heading, {}, none).WriteShortHeading(t);
        };
        return settings;
    };
    hooks.showPreview = std::move(showPreview);
    return std::make_unique<JointAgeListCommand>(printer, model, std::move(hooks));
}

std::unique_ptr<JointAgeListCommand> MakeJointAgeListCommand(TMultiZebForm& form, TPrintPreview& preview) {
    return MakeJointAgeListCommand(form, preview.Prn(), preview.Model(), [&preview] {
        preview.PrepareForShow();
        preview.exec();
    });
}
