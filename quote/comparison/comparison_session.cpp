/*
 * Answers the comparison window's questions about the engine, mostly by passing one call on and
 * turning its number into a bool or a filled record. It keeps no state, so each answer is the
 * engine's present one. Categories does the real work, building the list from the category file
 * or, when that is empty, from the built-in categories.
 */
#include "quote/comparison/comparison_session.h"

#include <cstring>

#include "frame/core/category_list.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/text_routines.h"

std::vector<CategoryComboEntry> ComparisonSession::Categories(bool& fromFile) const {
    std::vector<CategoryComboEntry> entries;
    bool french = false;
    const std::vector<const TWinCat*> file = EngineCategories(french);
    fromFile = !file.empty();
    if (fromFile) {
        for (size_t i = 0; i < file.size(); ++i) {
            const TWinCat& category = *file[i];
            CategoryComboEntry entry;
            const char* name = french ? category.FName : category.Name;
            // The length is capped at the size of Name, so a name without a closing zero does not
            // run on.
            entry.name = std::string(name, strnlen(name, sizeof category.Name));
            entry.letter = category.Letter;
            entry.listLetter = GetCatILetter(static_cast<int>(i));
            // Here map is the position in the file; for a built-in entry below it is the category
            // number, so its meaning depends on fromFile.
            entry.map = static_cast<int>(i);
            entry.backColor = category.BackColor;
            entry.guarOnly = category.GuarOnly;
            entry.special =
                category.SpecialCase == 'Y' && (category.SpecialCaseLetter == 'M' || category.SpecialCaseLetter == 'C');
            // A mode entry gets a fixed name and letter 0 but keeps its listLetter and map. 'Y'
            // with any letter but 'M' or 'C' stays an ordinary category.
            if (entry.special) {
                entry.name = category.SpecialCaseLetter == 'M' ? MultipleCategoriesText : CombinedCategoryText;
                entry.letter = 0;
            }
            entries.push_back(entry);
        }
        return entries;
    }
    for (int number : ComparisonCategories::BuiltInOrder()) {
        const char letter = CatLetter(number);
        // Categories the data lacks are skipped, so the list can be shorter than the built-in
        // order, or empty.
        if (!CategoryPresent(letter)) continue;
        CategoryComboEntry entry;
        entry.name = Util::LocCatName(number);
        entry.letter = entry.listLetter = letter;
        entry.map = number;
        entries.push_back(entry);
    }
    return entries;
}

const TWinCat* ComparisonSession::FileCategory(char letter) const { return GetWinCatFromILetter(letter); }

const TInfoRec* ComparisonSession::Settings() const { return Util::InfoRec(); }

bool ComparisonSession::Canadian() const { return Util::IsCanadian(); }

bool ComparisonSession::UsSetting() const { return Rating().US != 0; }

RatingInfo ComparisonSession::Rating() const {
    RatingInfo rating{};
    Util::LocGetPutRatingInfo(false, rating);
    return rating;
}

// The state number is fetched in any case; a caller that does not need it passes null.
_clientinfo ComparisonSession::Client(int life, uint8_t* state) const {
    _clientinfo client{};
    uint8_t number = 0;
    Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(life), client, number);
    if (state) *state = number;
    return client;
}

std::string ComparisonSession::FaceAmountText(int client) const { return Util::GetFaceAmountStr(client); }

bool ComparisonSession::SubsetQuoted() const { return IsEnabledSet() != 0; }

bool ComparisonSession::Closing() const { return GetClosingFlag() != 0; }

char ComparisonSession::JointFirstToDie() const { return GetJointClassFirstToDie(); }

void ComparisonSession::ClearPick12Columns() const { Util::Del11Col(); }
