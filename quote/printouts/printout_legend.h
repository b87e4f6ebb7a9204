#pragma once
// The legend line of the quote printouts: which marks were printed on the
// page, and the words that explain them.

#include <string>
#include <utility>

struct PrintoutLegendFlags {
    bool Astericks = false;   // a projected value ("*")
    bool Waviers = false;     // a waiver that stops ("-W")
    bool Best = false;        // the rating phrase ("**")
    bool FeeReduced = false;  // a multi-life discount ("#")

    void Clear() { *this = PrintoutLegendFlags(); }
    bool Any() const { return Astericks || Waviers || Best || FeeReduced; }
};

// "Legend: " and the words of each flag set, a final "," removed; empty when
// no flag is set.
std::string BuildLegendString(const PrintoutLegendFlags& flags, bool french);

// A legend of more than 80 characters split before its first "**", else its
// first "#": the first line and the second (empty when it fits or has neither).
std::pair<std::string, std::string> SplitLegend(const std::string& legend);

inline constexpr int LegendLineLength = 80;
