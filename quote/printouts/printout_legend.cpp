/*
 * Builds the legend from the flags set while printing and breaks a long one in two at a mark.
 */
#include "quote/printouts/printout_legend.h"

#include "frame/core/program_context.h"
#include "frame/core/print_strings.h"

std::string BuildLegendString(const PrintoutLegendFlags& flags, bool french) {
    if (!flags.Any()) return {};
    std::string legend = Util::GetPrintString(french, PS_LEGEND);
    if (flags.Astericks) legend += Util::GetPrintString(french, PS_PROJECTED);
    if (flags.Waviers) legend += Util::GetPrintString(french, PS_WAIVER_DIS);
    if (flags.Best) legend += Util::GetPrintString(french, PS_BEST);
    if (flags.FeeReduced) legend += Util::GetPrintString(french, PS_FEE_REDUCED);
    // The last phrase may end in the comma that separates it from a next one.
    if (!legend.empty() && legend.back() == ',') legend.pop_back();
    return legend;
}

std::pair<std::string, std::string> SplitLegend(const std::string& legend) {
    if (static_cast<int>(legend.size()) <= LegendLineLength) return {legend, {}};
    size_t at = legend.find("**");
    if (at == std::string::npos) at = legend.find('#');
    // A mark at position 0 would leave the first line empty, so the legend stays whole.
    if (at == std::string::npos || at == 0) return {legend, {}};
    return {legend.substr(0, at), legend.substr(at)};
}
