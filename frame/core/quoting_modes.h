#pragma once
// The quoting modes as one table of states: single life, each joint type and
// each critical-illness choice, with what each mode owns: the data set the
// engine starts on, the title the windows name it by, the comparison's stored
// category position and last single category, the premium mode of one
// category and of the combined category analysis, the Options items the
// quote windows offer and whether the engine marks the lives Plus. A switch
// is one transition of the table, made whole or not at all; the windows read
// their mode's state here, never what the mode before left in them.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class IniFile;

enum class QuotingMode : uint8_t {
    SingleLife,
    FirstToDie,
    LastToDie,
    LastToDieFirstDeath,
    CriticalIllness,
    CriticalIllnessRopOnDeath,
    CriticalIllnessRop,
    CriticalIllnessRopBoth,
};
inline constexpr int QuotingModeCount = 8;

enum class ModeFamily : uint8_t { SingleLife, Joint, CriticalIllness };

// The premium modes of the Options menus, in the comparison's menu order.
enum class PremiumMode : uint8_t { Annual, Monthly, Half, Quarterly, AnnualMonthly, AnnualHalf, AnnualQuarterly };

// The Options items a mode offers beyond those every mode has.
struct ModeOptions {
    bool waiver = false;        // "Show With Waivers", "Waivers"
    bool multiLife = false;     // both multi-life items
    bool rateClass = false;     // the single-product window's rate class
    bool jointAgeList = false;  // "Joint Age Premium Combination"
};

// What a mode is; what it keeps while the program runs is in the table.
struct QuotingModeState {
    QuotingMode mode;
    ModeFamily family;
    // The program's title in the mode ("Vellomark Joint Life System").
    const char* title;
    char engineCategory;        // the letter the engine starts with
    char jointType;             // '1' to '3' in a joint mode, else 0
    int criticalIllnessChoice;  // the client window's choice 0 to 3, else -1
    // The comparison window's key of the stored category position; the
    // critical-illness choices share one.
    const char* categoryKey;
    ModeOptions options;
    // Its quotes mark both lives Plus in the settings record: marks that are
    // not the agent's, and that no other mode may read.
    bool engineAddsPlus;
};

class QuotingModes {
public:
    static const QuotingModeState& Of(QuotingMode mode);
    // The joint mode of a joint type; any type but '2' and '3' is first-to-die.
    static QuotingMode JointMode(char jointType);
    // The critical-illness mode of the client window's choice (0 for any other).
    static QuotingMode CriticalIllnessMode(int choice);

    QuotingMode Mode() const { return current_; }
    const QuotingModeState& Current() const { return Of(current_); }
    bool Joint() const { return Current().family == ModeFamily::Joint; }
    bool CriticalIllness() const { return Current().family == ModeFamily::CriticalIllness; }
    // The critical-illness mode the program was in last (the choice the
    // critical-illness button enters).
    QuotingMode LastCriticalIllness() const { return lastCriticalIllness_; }

    // The one transition. start(state) starts the engine on a mode's data set
    // and says whether it could. The table enters `to` only when it could;
    // otherwise start runs again for the mode the table is in (for single
    // life when that fails too, and the table goes there) and the answer is
    // false. A mode of another family starts at annual premiums, and at
    // annual and quarterly in the combined category; a joint type or
    // critical-illness choice keeps both premium modes of the one left.
    bool Switch(QuotingMode to, const std::function<bool(const QuotingModeState&)>& start);

    // The stored category position of the mode now, or of a mode; none
    // before one was kept or loaded.
    std::optional<int> CategoryPosition() const { return CategoryPosition(current_); }
    std::optional<int> CategoryPosition(QuotingMode mode) const;
    void KeepCategoryPosition(int position);
    // The positions in the comparison window's section of the program ini.
    // Single life's is the window layout's key of the category box, read
    // from the layout's own index when the table never wrote it.
    void LoadCategoryPositions(const IniFile& ini, std::string_view section);
    void SaveCategoryPositions(IniFile& ini, std::string_view section) const;

    // The premium mode of the mode now; none before one was chosen or a
    // switch set it.
    std::optional<PremiumMode> Premium() const { return premiums_[Index(current_)]; }
    void SetPremium(PremiumMode premium) { premiums_[Index(current_)] = premium; }
    // The premium mode of the combined category analysis in the mode now.
    PremiumMode CombinedPremium() const { return combinedPremiums_[Index(current_)]; }
    void SetCombinedPremium(PremiumMode premium) { combinedPremiums_[Index(current_)] = premium; }

    // The comparison's category position last quoted alone (outside the
    // modes of several categories), where an empty choice of several
    // returns; none before one was quoted in the mode.
    std::optional<int> LastSingleCategory() const { return lastSingles_[PositionSlot(current_)]; }
    void KeepLastSingleCategory(int position);

private:
    // Modes that share a category key share its positions: the first mode
    // with the key holds them.
    static size_t PositionSlot(QuotingMode mode);
    static size_t Index(QuotingMode mode) { return static_cast<size_t>(mode); }

    QuotingMode current_ = QuotingMode::SingleLife;
    QuotingMode lastCriticalIllness_ = QuotingMode::CriticalIllness;
    std::array<std::optional<int>, QuotingModeCount> positions_{};
    std::array<std::optional<PremiumMode>, QuotingModeCount> premiums_{};
    std::array<PremiumMode, QuotingModeCount> combinedPremiums_ = CombinedDefaults();
    std::array<std::optional<int>, QuotingModeCount> lastSingles_{};

    static constexpr PremiumMode kCombinedDefault = PremiumMode::AnnualQuarterly;
    static constexpr std::array<PremiumMode, QuotingModeCount> CombinedDefaults() {
        std::array<PremiumMode, QuotingModeCount> defaults{};
        defaults.fill(kCombinedDefault);
        return defaults;
    }
};
