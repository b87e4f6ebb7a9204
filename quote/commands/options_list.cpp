/*
 * Turns a command of the product database window into plain data for its layout and lists, and
 * passes the user's choices on to the quoting engine. The functions that decide layout, category
 * lines, selection text and questions work from their arguments alone, apart from
 * EngineCategoryChoices, which first asks the engine what it holds. The Optlist functions talk to
 * the engine directly: lists are fetched from it line by line, and check marks go back through
 * StoreChoices as a string of digits. RebuildIndex stands apart, because it shuts the engine down
 * and starts it again.
 */
#include "quote/commands/options_list.h"

#include <cstring>
#include <set>

#include "frame/core/engine_wrappers.h"
#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "platform/prompter.h"

namespace {
constexpr int kListedHeight = 453;
constexpr int kPlainHeight = 89;
constexpr int kCategorySlots = 40;
constexpr int kNameSize = 101;
constexpr int kCodeSize = 5;

bool IsListing(TListAction action) {
    switch (action) {
        case TListAction::LIST_ALL_COMPS:
        case TListAction::LIST_PRODS_BY_COMP:
        case TListAction::LIST_SINGLE_PROD:
        case TListAction::LIST_PRODS_BY_CATEG:
        case TListAction::LIST_PRODS_BY_PROD_CODE: return true;
        default: return false;
    }
}

bool IsCheckList(TListAction action) {
    return action == TListAction::SELECT_COMPS || action == TListAction::ENABLE_COMPS ||
           action == TListAction::ENABLE_PRODS_BY_CATEG || action == TListAction::ENABLE_STATE_CODES;
}

// Counts the engine's reports while it runs one call; they still reach the
// user through the frame's display.
int g_reportsSeen = 0;
// The callback receives the text and nothing that points to a watch, so the count has to live at
// file level.
void CountAndShow(const char* text) {
    ++g_reportsSeen;
    Util::DisplayCharMessage(text);
}
// Counts reports from construction to destruction. The counter is shared and the destructor
// installs the direct display callback, not whichever one was set before, so two watches must not
// overlap: an inner one would zero the outer count and end its counting early.
class ReportWatch {
public:
    ReportWatch() {
        g_reportsSeen = 0;
        SetErrorCallBack(CountAndShow);
    }
    ~ReportWatch() { SetErrorCallBack(Util::DisplayCharMessage); }
    bool Reported() const { return g_reportsSeen > 0; }
};

}  // namespace

OptionsArrangement ArrangementFor(TListAction action) {
    OptionsArrangement a;
    if (action == TListAction::NONE) a.actionText = "For Choices Select Action From Menu";
    if (IsListing(action)) {
        a.printIcon = true;
        a.height = kListedHeight;
        a.panel1 = true;
        a.showCode = action != TListAction::LIST_PRODS_BY_PROD_CODE;
    } else if (IsCheckList(action)) {
        a.height = kListedHeight;
        a.panel2 = true;
        a.editMenu = action != TListAction::ENABLE_STATE_CODES;
        a.buttons = a.editMenu;
        // The member starts out true, so state codes must switch it off here to get the plain list
        // box.
        a.checkList = action != TListAction::ENABLE_STATE_CODES;
    } else if (action == TListAction::FIND_UPDATE_FILE) {
        a.height = kListedHeight;
        a.panel3 = true;
    } else {
        a.height = kPlainHeight;
    }
    return a;
}

std::vector<CategoryChoice> CategoryChoicesFromRecords(const std::vector<CategoryRecord>& records) {
    std::vector<CategoryChoice> choices;
    std::set<char> listed;
    for (size_t i = 0; i < records.size(); ++i) {
        const CategoryRecord& record = records[i];
        if (listed.count(record.letter)) continue;
        // Tested before the letter is marked as listed, so a skipped special case does not use up
        // its letter and a later ordinary record with that letter still appears.
        if (record.specialCase == 'Y' && (record.specialCaseLetter == 'M' || record.specialCaseLetter == 'C')) continue;
        listed.insert(record.letter);
        // The index is the position among the records, not among the choices. Letters A, A, B give
        // two choices with indexes 0 and 2.
        choices.push_back({record.name, static_cast<int>(i)});
    }
    return choices;
}

std::vector<CategoryChoice> CategoryChoicesFromSlots(const std::vector<CategoryChoice>& present, bool canadian) {
    std::vector<CategoryChoice> choices;
    for (const CategoryChoice& slot : present)
        if (canadian || slot.name.find("Guar") == std::string::npos) choices.push_back(slot);
    return choices;
}

std::vector<CategoryChoice> EngineCategoryChoices(bool canadian) {
    // The two numberings do not mix: with category records an index counts records, without them
    // it is a slot number from 0 to 39.
    const int count = GetWinCatCount();
    if (count > 0) {
        std::vector<CategoryRecord> records;
        for (int i = 0; i < count; ++i) {
            const TWinCat* category = GetWinCat(i);
            char name[kNameSize] = {};
            CatNameFromIndex(i, name);
            // A null record still yields a line, with '\0' for its letters. Such records share
            // that letter, so at most the first of them reaches the combo.
            records.push_back({name, category ? category->Letter : '\0', category ? category->SpecialCase : '\0',
                               category ? category->SpecialCaseLetter : '\0'});
        }
        return CategoryChoicesFromRecords(records);
    }
    std::vector<CategoryChoice> present;
    for (int n = 0; n < kCategorySlots; ++n)
        if (CategoryPresent(CatLetter(n)) > 0) present.push_back({Util::LocCatName(n), n});
    return CategoryChoicesFromSlots(present, canadian);
}

// The position in the text is what identifies an entry, so the checks must be in list order:
// checked, unchecked, checked gives "101".
std::string SelectionText(const std::vector<bool>& checks) {
    std::string text;
    text.reserve(checks.size());
    for (bool checked : checks) text += checked ? '1' : '0';
    return text;
}

std::string StoreConfirmation(TListAction action) {
    switch (action) {
        case TListAction::SELECT_COMPS:
            return " The Selected List of Companies is about to be saved to your datafiles,\n"
                   "by saving this list you are only allowing these companies to be processed";
        case TListAction::ENABLE_COMPS:
            return "The Enabled/Disabled list of Companies is about to be saved to your datafiles,\n"
                   "any individual changes you have made to specific products will be overwritten by this action.\n"
                   "Do you want to save the list";
        case TListAction::ENABLE_PRODS_BY_CATEG:
            return "The Enabled/Disabled list of Products is about to be saved\n\nDo you want to save the list";
        default: return {};
    }
}

std::string ChoiceProductLine(TListAction action, const TListProdInfo& product, const std::string& companyName) {
    // The length is bounded by the field size, so a name that fills its array without a
    // terminating zero is not read past the end.
    const std::string name(product.ProductName, strnlen(product.ProductName, sizeof product.ProductName));
    if (action == TListAction::ENABLE_STATE_CODES) {
        const std::string code(product.ProdCode, strnlen(product.ProdCode, sizeof product.ProdCode));
        return code + "  " + companyName + "  " + name;
    }
    return companyName + "  " + name;
}

namespace Optlist {

void LocReinitializeFromCompIncCompDis() { ReinitializeFromCompIncCompDis(); }
void LocDelListProdInfoFromMem() { DelListProdInfoFromMem(); }

std::vector<CompanyLine> CollectedCompanies(bool disabled) {
    std::vector<CompanyLine> lines;
    const int count = Util::LocGetNumberOfCompaniesCollected(false);
    for (int i = 0; i < count; ++i) {
        // One byte longer than a code and zeroed on each pass, so a five-character code stays
        // terminated and nothing remains from the previous company.
        char code[kCodeSize + 1] = {};
        GetCollectedCode(i, code);
        int16_t products = 0;
        const bool flagged = GetCompanyNameLine2(code, &products, disabled ? 1 : 0) != 0;
        lines.push_back({Util::LocGetCompanyName(code), flagged});
    }
    return lines;
}

// The calculation has to come first, since it builds the list that GetProductCategoryLine then
// reads. The lines are copied out, and a null line is left out, so the result can be shorter than
// the engine's count.
std::vector<TListProdInfo> LocCalcForListProductCategory(char letter, int option) {
    const int count = CalcForListProductCategory(letter, option);
    std::vector<TListProdInfo> products;
    for (int i = 0; i < count; ++i)
        if (const TListProdInfo* line = GetProductCategoryLine(i)) products.push_back(*line);
    return products;
}

void StoreChoices(TListAction action, const std::vector<bool>& checks) {
    const std::string selection = SelectionText(checks);
    // The two flags tell the engine which list the digits belong to: 0 and 0 for the company
    // group, 1 and 0 for disabled companies, 1 and 1 for disabled products.
    StoreDisabledCompProdChanges(selection.c_str(), action != TListAction::SELECT_COMPS ? 1 : 0,
                                 action == TListAction::ENABLE_PRODS_BY_CATEG ? 1 : 0);
}

void RebuildIndex(bool fromMenu, const ProgramContext& context, Prompter* prompter) {
    // The restart letter is settled while the engine is still up, because both of its sources are
    // read from the running state. A joint context without a record falls through to the CI test,
    // and '0' stays when neither case applies.
    char letter = '0';
    TInfoRec* record = Util::InfoRec();
    if (context.IsJoint && record)
        letter = record->FirstToDie;
    else if (context.IsCI)
        letter = GetCI();
    // Copied out of the inner block, whose end restores the normal callback before the message and
    // the restart, so reports from the restart are not counted.
    bool reported = false;
    {
        ReportWatch watch;
        RebuildProductIndex();
        reported = watch.Reported();
    }
    if (fromMenu && !reported && prompter)
        prompter->Message(Util::ApplicationTitle, "Done rebuilding index of products");
    CallEngineDestructor(0);
    Util::LocWinInit(context, letter);
    // Fetched again because the pointer taken above dates from before the engine was shut down.
    record = Util::InfoRec();
    if (context.IsJoint && record && record->xCanadian && letter != '0') SetEngineJoint(context.IsJoint);
}

}  // namespace Optlist
