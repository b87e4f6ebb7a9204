/*
 * Holds the fixed facts of each quoting mode in one constant table, and moves the program between
 * modes while carrying over or resetting what each mode keeps. The enum's value is the index both
 * into the table and into the arrays of premium modes and positions. Switch asks the caller to
 * start the engine first and changes its own state only after the answer. Category positions go
 * through PositionSlot, so modes with the same ini key read and write one shared entry.
 */
#include "frame/core/quoting_modes.h"

#include <string>

#include "platform/ini_file.h"

namespace {

// The values follow the order of ModeOptions: waiver, multiLife, rateClass, jointAgeList.
constexpr ModeOptions kSingleOptions{true, true, true, false};
constexpr ModeOptions kJointOptions{false, false, false, true};

// The key the window layout keeps the category box's index under.
constexpr const char* kSingleLifeKey = "cbxCategory";
constexpr const char* kLayoutIndexKey = "cbxCategory_v";
// The layout's default index of the category box.
constexpr int kSingleLifeDefault = 2;

constexpr const char* kSingleTitle = "Vellomark Quotation System";
constexpr const char* kJointTitle = "Vellomark Joint Life System";
constexpr const char* kIllnessTitle = "Vellomark Critical Illness";

// Rows must stand in the order of QuotingMode, because Of picks them by the enum's value:
// LastToDie is 2 and finds the third row. A row left out at the end would be zeroed, and its null
// categoryKey could not be compared in PositionSlot.
constexpr std::array<QuotingModeState, QuotingModeCount> kModes{{
    {QuotingMode::SingleLife, ModeFamily::SingleLife, kSingleTitle, '0', 0, -1, kSingleLifeKey, kSingleOptions, false},
    {QuotingMode::FirstToDie, ModeFamily::Joint, kJointTitle, '1', '1', -1, "cbxJointCategory1", kJointOptions, true},
    {QuotingMode::LastToDie, ModeFamily::Joint, kJointTitle, '2', '2', -1, "cbxJointCategory2", kJointOptions, true},
    {QuotingMode::LastToDieFirstDeath, ModeFamily::Joint, kJointTitle, '3', '3', -1, "cbxJointCategory3", kJointOptions,
     true},
    {QuotingMode::CriticalIllness, ModeFamily::CriticalIllness, kIllnessTitle, '4', 0, 0, "cbxCI", kSingleOptions, false},
    {QuotingMode::CriticalIllnessRopOnDeath, ModeFamily::CriticalIllness, kIllnessTitle, '5', 0, 1, "cbxCI",
     kSingleOptions, false},
    {QuotingMode::CriticalIllnessRop, ModeFamily::CriticalIllness, kIllnessTitle, '6', 0, 2, "cbxCI", kSingleOptions,
     false},
    {QuotingMode::CriticalIllnessRopBoth, ModeFamily::CriticalIllness, kIllnessTitle, '7', 0, 3, "cbxCI",
     kSingleOptions, false},
}};

}  // namespace

// The first row with the mode's key gives the slot. CriticalIllnessRop, index 6, has the key
// "cbxCI", which first appears at index 4, so its position is kept in slot 4.
size_t QuotingModes::PositionSlot(QuotingMode mode) {
    const std::string_view key = Of(mode).categoryKey;
    for (const QuotingModeState& state : kModes)
        if (key == state.categoryKey) return static_cast<size_t>(state.mode);
    return static_cast<size_t>(mode);
}

const QuotingModeState& QuotingModes::Of(QuotingMode mode) { return kModes[Index(mode)]; }

QuotingMode QuotingModes::JointMode(char jointType) {
    if (jointType == '2') return QuotingMode::LastToDie;
    if (jointType == '3') return QuotingMode::LastToDieFirstDeath;
    return QuotingMode::FirstToDie;
}

QuotingMode QuotingModes::CriticalIllnessMode(int choice) {
    if (choice < 1 || choice > 3) return QuotingMode::CriticalIllness;
    // Relies on the critical-illness modes following each other in the enum in the order of the
    // choices: choice 2 gives 4 + 2 = 6, CriticalIllnessRop.
    return static_cast<QuotingMode>(static_cast<int>(QuotingMode::CriticalIllness) + choice);
}

bool QuotingModes::Switch(QuotingMode to, const std::function<bool(const QuotingModeState&)>& start) {
    // The engine is started before anything is changed, so a refusal leaves current_ and the
    // premium modes as they were unless the restart below fails as well.
    if (!start(Of(to))) {
        if (!start(Current())) {
            // Nothing of the mode before can be read either: single life, whole.
            start(Of(QuotingMode::SingleLife));
            // If the program was already in single life, its premium modes are kept; coming from
            // another mode they are reset as on any change of family.
            if (current_ != QuotingMode::SingleLife) {
                premiums_[Index(QuotingMode::SingleLife)] = PremiumMode::Annual;
                combinedPremiums_[Index(QuotingMode::SingleLife)] = kCombinedDefault;
            }
            current_ = QuotingMode::SingleLife;
        }
        return false;
    }
    const QuotingModeState& from = Current();
    const QuotingModeState& entered = Of(to);
    if (to != current_) {
        // The entered mode's own earlier premium modes are overwritten in either case. From
        // FirstToDie at Monthly, LastToDie starts at Monthly too, while CriticalIllness starts at
        // Annual. Entering the mode the program is already in changes neither.
        const bool kin = entered.family == from.family;
        premiums_[Index(to)] = kin ? premiums_[Index(current_)] : PremiumMode::Annual;
        combinedPremiums_[Index(to)] = kin ? combinedPremiums_[Index(current_)] : kCombinedDefault;
    }
    current_ = to;
    if (entered.family == ModeFamily::CriticalIllness) lastCriticalIllness_ = to;
    return true;
}

std::optional<int> QuotingModes::CategoryPosition(QuotingMode mode) const { return positions_[PositionSlot(mode)]; }

void QuotingModes::KeepCategoryPosition(int position) {
    // A negative position, such as a list box gives for no selection, leaves the stored one in
    // place.
    if (position >= 0) positions_[PositionSlot(current_)] = position;
}

void QuotingModes::KeepLastSingleCategory(int position) {
    if (position >= 0) lastSingles_[PositionSlot(current_)] = position;
}

void QuotingModes::LoadCategoryPositions(const IniFile& ini, std::string_view section) {
    for (const QuotingModeState& state : kModes) {
        const size_t slot = PositionSlot(state.mode);
        // Only the first mode of a shared key goes on, so "cbxCI" is read once for its four modes.
        if (slot != Index(state.mode)) continue;
        const int fallback = state.family == ModeFamily::SingleLife
                                 ? ini.ReadInteger(section, kLayoutIndexKey, kSingleLifeDefault)
                                 : 0;
        positions_[slot] = ini.ReadInteger(section, state.categoryKey, fallback);
    }
}

void QuotingModes::SaveCategoryPositions(IniFile& ini, std::string_view section) const {
    // Saved on every category change: the keys go to the file in one write.
    const IniFile::Batch batch(ini);
    for (const QuotingModeState& state : kModes) {
        const size_t slot = PositionSlot(state.mode);
        // A position that was neither loaded nor kept is not written, which leaves the file's key
        // as it is.
        if (slot == Index(state.mode) && positions_[slot]) ini.WriteInteger(section, state.categoryKey, *positions_[slot]);
    }
}
