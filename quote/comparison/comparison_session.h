#pragma once
// What the comparison window reads of the engine besides the lookup: the
// categories it offers, the settings record, the clients and their face
// amounts, the rating filter and the agent's group of companies. The window
// and its printout ask here, never the engine.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/api/exports.h"
#include "quote/comparison/comparison_categories.h"

class ComparisonSession {
public:
    // The category list's entries: the engine's category file when it has
    // one (fromFile then set; an entry standing for a mode is special), else
    // the built-in categories the data holds.
    std::vector<CategoryComboEntry> Categories(bool& fromFile) const;
    // A category of the file, by the letter the lookup is given; null when none.
    const TWinCat* FileCategory(char letter) const;

    // The engine's settings record; null while the program closes.
    const TInfoRec* Settings() const;
    // The Canadian edition of the data; the client window's US setting.
    bool Canadian() const;
    bool UsSetting() const;
    // The client window's A.M. Best filter.
    RatingInfo Rating() const;
    // A life as the engine keeps it, and its state number.
    _clientinfo Client(int life, uint8_t* state = nullptr) const;
    // A client's face amount as the client window shows it: "500,000".
    std::string FaceAmountText(int client) const;
    // The agent quotes a subset of the companies.
    bool SubsetQuoted() const;
    // The program is closing: no lookup starts.
    bool Closing() const;
    // Joint quotes: '0' first to die, '1' last to die.
    char JointFirstToDie() const;
    // Pick 12's columns are emptied before the comparison files into it.
    void ClearPick12Columns() const;
};
