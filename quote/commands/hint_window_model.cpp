/*
 * Holds the hint's text and decides whether it appears, joining a saved setting with a flag that
 * the calling window owns.
 */
#include "quote/commands/hint_window_model.h"

#include "frame/core/program_context.h"
#include "frame/core/named_settings.h"

const std::vector<std::string>& HintWindowModel::Lines() {
    static const std::vector<std::string> lines = {
        "!To Build a Spreadsheet",
        "In order to file a product into the Pick 12 Policy Analysis (spreadsheet) click ",
        "your right mouse button to display the Pick 12 Product List, then click the ",
        "right button on each individual product you want to place in that list.",
        "",
        "!To Display/Print a Product",
        "In order to display any single product in the comparison  double click your ",
        "left mouse button on the product that you want.",
    };
    return lines;
}

void HintWindowModel::ShowInFutureClicked(bool checked) const {
    // The setting means "not again", so a ticked box saves false.
    Util::SavePrmBool(context_, hintNumber_, Util::XRHINT, !checked);
}

bool HintWindowModel::ShouldShowHint(const ProgramContext& context, int number, bool& shown) {
    // A saved "not again" is copied into shown, so later calls with the same flag skip the setting
    // and answer false at once.
    if (!shown) shown = Util::LoadPrmBool(context, number, Util::XRHINT, false);
    if (shown) return false;
    shown = true;
    return true;
}
