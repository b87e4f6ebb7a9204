#pragma once
// What the state window keeps without widgets: the check list of states in
// which a product is not offered, with its two code lists, clipboard text and
// state code array, and the agent's licence numbers of "State.Lic".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int StateCodeArraySize = 9;
using StateCodeArray = std::array<uint8_t, StateCodeArraySize>;

// One entry of the list: its code ("NY" for both New York entries) and its
// text, the code, a blank and the name.
struct StateEntry {
    std::string code;
    std::string text;
};

class StateCheckList {
public:
    explicit StateCheckList(std::vector<StateEntry> entries);
    // The 13 provinces in the Canadian setting, else the 56 states and
    // territories: entry n is state number n + 1.
    static StateCheckList ForSetting(bool canadian);

    int Count() const { return static_cast<int>(entries_.size()); }
    const StateEntry& Entry(int n) const { return entries_[static_cast<size_t>(n)]; }
    bool Checked(int n) const { return checked_[static_cast<size_t>(n)]; }
    void SetChecked(int n, bool checked) { checked_[static_cast<size_t>(n)] = checked; }
    void SetAll(bool checked);

    // Entry n checked exactly when bit n mod 8 of byte n div 8 is set.
    void SetFromStateCodes(const uint8_t* codes);
    StateCodeArray BuildupStateCodeArray() const;

    // Each checked (not approved) or unchecked (approved) code followed by ",".
    std::string NotApprovedText() const;
    std::string ApprovedText() const;
    // "Set": checked exactly when the code occurs (does not occur) in the
    // upper-cased text.
    void SetFromNotApprovedStateList(const std::string& text);
    void SetFromApprovedStateList(const std::string& text);

    // A blank and the full text of each checked entry.
    std::string ClipboardText() const;
    // Checked exactly when the entry's full text occurs in the text.
    void PasteFrom(const std::string& text);

private:
    std::vector<StateEntry> entries_;
    std::vector<bool> checked_;
};

// "State.Lic": line k holds the life licence number of state number k.
inline constexpr int LicenceStates = 56;
inline constexpr size_t LicenceNumberSize = 14;
using StateLicences = std::array<std::string, LicenceStates>;

// Missing file: every number empty. Lines are cut to 14 characters; a short
// file leaves the remaining numbers empty.
StateLicences ReadStateLicences(const std::string& path);
// 56 lines with CR LF ends, each cut to 14 characters, written beside the
// old file and renamed over it; false when it could not be written.
bool WriteStateLicences(const std::string& path, const StateLicences& licences);
