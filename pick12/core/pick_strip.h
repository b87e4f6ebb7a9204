#pragma once
// The product strip above the Pick 12 grid (one row per comparison column:
// number and company, product, rate class text, class code) and the labels
// beside it, read from the store for the client view.

#include <array>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"

class Pick12Store;

struct PickStripRow {
    std::array<std::string, 4> cells;
    bool valid = false;
};

struct PickStrip {
    std::vector<PickStripRow> rows;
    // The columns counted by class.
    PrefState counts{};
};

namespace PickStripText {

// viewClient: 0, 1, or -1 for both clients summed. French printouts name the
// product, not its family.
PickStrip Load(Pick12Store& store, int viewClient, int columns, bool french);
// " P+", " Pf", " R+" or " Rg".
std::string ClassCode(bool pref, bool plus);
// The header's 8-digit face text with commas, without leading zeros, after
// "$": 00250000 shows as $250,000.
std::string FaceText(const char* face, size_t size);
// The labels of one client: "Face Amount $250,000", "Age Last: 35  Nearest 35",
// and the sex and class text.
std::string FaceLabel(const TPick5Header& header);
std::string AgeLabel(const TPick5Header& header);
// French puts the smoker word first.
std::string SexAndClass(const TPick5Header& header, bool french);
// A client's line in the client view combo: name, face, ages, sex and class.
std::string ClientLine(const TPick5Header& header, bool french);
// A batch load leaves both ages at 255.
bool IsBatchMarker(const TPick5Header& header);

}  // namespace PickStripText
