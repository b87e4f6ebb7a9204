/*
 * Holds the client window's fixed lists and translates between list positions and stored values.
 * The mappings rest on position alone, so inserting or moving an entry means changing the index
 * functions with it. Health classes are mapped both ways by mode, ratings go through RatingOfIndex
 * and RatingIndexFor, and the size index is itself the stored value. The two text functions use
 * the same lists, so printed wording follows the window's.
 */
#include "quote/client/client_choices.h"

#include "frame/core/program_context.h"

// Joint life wins when both flags are set.
ClientMode CurrentClientMode(const ProgramContext& context) {
    if (context.IsJoint) return ClientMode::JointLife;
    if (context.IsCI) return ClientMode::CriticalIllness;
    return ClientMode::SingleLife;
}

std::vector<std::string> ClientTabCaptions(ClientMode mode) {
    if (mode == ClientMode::JointLife) return {" First Life ", " Second Life "};
    return {" Primary Insured ", " Second Insured [for Multilife]"};
}

std::vector<std::string> HealthEntries(ClientMode mode) {
    if (mode == ClientMode::JointLife) return {"Preferred", "Regular"};
    return {"Preferred Plus", "Preferred", "Regular Plus", "Regular", "Health Analyzer (P+)"};
}

// The result is never HealthAnalyzerIndex: a client stored through that entry has both marks and
// loads as 0, Preferred Plus. In joint mode plus is ignored, since that list has no entry for it.
int HealthIndexOf(ClientMode mode, HealthClass health) {
    if (mode == ClientMode::JointLife) return health.preferred ? 0 : 1;
    if (health.preferred) return health.plus ? 0 : 1;
    return health.plus ? 2 : 3;
}

HealthClass HealthClassOf(ClientMode mode, int index) {
    if (mode == ClientMode::JointLife) return {index == 0, false};
    switch (index) {
        case 0: return {true, true};
        case 1: return {true, false};
        case 2: return {false, true};
        case HealthAnalyzerIndex: return {true, true};
        // Takes index 3 and also any index outside the list, such as -1 for no selection, as
        // Regular.
        default: return {false, false};
    }
}

const std::vector<std::string>& RatingEntries() {
    static const std::vector<std::string> entries = {
        "Quote all companies", "Quote all with Best Rating",
        "A++ Superior", "A+   Superior", "A     Excellent", "A-    Excellent", "B++ Very Good", "B+   Very Good",
        "B     Adequate", "B-    Adequate", "C++ Fair", "C+   Fair", "C     Marginal", "C-    Marginal",
        "D    Very Vulnerable", "E     Under State Supervision", "F     In Liquidation",
        "Quote all with Best Rating"};
    return entries;
}

int RatingOfIndex(int index) {
    // Two entries share the stored value 16. The grades lie one below their index, so entry 2,
    // "A++ Superior", is 1; an index outside the list gives 0, no filter.
    if (index == 1 || index == 17) return 16;
    if (index >= 2 && index <= 16) return index - 1;
    return 0;
}

int RatingIndexFor(int rating, int currentIndex) {
    // Keeps a selection of 17 from jumping to 1, as both stand for 16. Passing -1 skips this test.
    if (currentIndex >= 0 && currentIndex <= 17 && RatingOfIndex(currentIndex) == rating) return currentIndex;
    if (rating == 16) return 1;
    if (rating >= 1 && rating <= 15) return rating + 1;
    return 0;
}

const std::vector<std::string>& SizeEntries() {
    static const std::vector<std::string> entries = {
        "Quote all companies",       "Class XV    2,000 or more", "Class XIV   1,500 to 2,000",
        "Class XIII  1,250 to 1,500", "Class XII   1,000 to 1,250", "Class XI    750 to 1,000",
        "Class X     500 to 750",    "Class IX    250 to 500",    "Class VIII  100 to 250",
        "Class VII   50 to 100",     "Class VI    25 to 50",      "Class V     10 to 25",
        "Class IV      5 to 10",     "Class III       2 to 5",    "Class II        1 to 2",
        "Class I         Up to 1",   "Quote all with Best category"};
    return entries;
}

std::string BestCategoryText(int ratingCat) {
    // The upper bound follows the list, so 16 is the last value with a text and 17 gives an empty
    // one.
    const std::vector<std::string>& entries = SizeEntries();
    return ratingCat >= 0 && ratingCat < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(ratingCat)]
                                                                           : std::string();
}

std::string BestRatingText(int rating) {
    if (rating < 0 || rating > 16) return {};
    // With no current entry the mapping is fixed: 0 gives "Quote all companies", 1 goes to entry 2
    // and 16 to entry 1.
    return RatingEntries()[static_cast<size_t>(RatingIndexFor(rating, -1))];
}

const std::vector<std::string>& DesignedStateEntries() {
    static const std::vector<std::string> entries = {
        "ALL", "AK", "AL", "AR", "AS", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "GU", "HI",
        "IA", "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT",
        "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY(B)", "NY(NB) ", "OH", "OK", "OR", "PA", "PR",
        "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VI", "VT", "WA", "WI", "WV", "WY"};
    return entries;
}

std::string StateCodeOfEntry(const std::string& entry) {
    // Cuts the trailing blank of "NY(NB) ". Without a blank, find gives npos and substr keeps the
    // whole entry.
    std::string code = entry.substr(0, entry.find(' '));
    return code == "ALL" ? "??" : code;
}

const std::vector<std::string>& CriticalIllnessItems() {
    // Qt button texts take a single & as the mark of a shortcut key, so a visible one is written
    // twice.
    static const std::vector<std::string> items = {"CI only ", "CI with ROP on death", "CI with ROP",
                                                   "CI with ROP && ROP on Death"};
    return items;
}
