#pragma once
// The behaviour of the product database window without widgets: how the
// window is arranged for each command, the category and product lines of its
// lists, the selection text it stores, its confirmations, and the rebuild of
// the product index.

#include <string>
#include <vector>

#include "engine/base/quote_records.h"

class Prompter;
struct ProgramContext;

// What the window shows for a command.
struct OptionsArrangement {
    std::string actionText;  // lbAction
    bool printIcon = false;
    int height = 89;
    bool panel1 = false, panel2 = false, panel3 = false;
    bool editMenu = false;
    bool buttons = false;  // "All On", "All Off", "Toggle All"
    bool checkList = true;  // clbEnableCompany, else lbxEnableCompany
    bool listOption = false;  // rgListOption
    bool compCateg = false;  // cbxCompCateg
    bool showCode = false;  // cbShowCode shown (and checked)
};
OptionsArrangement ArrangementFor(TListAction action);

// One entry of a category combo: the name and the engine's category index.
struct CategoryChoice {
    std::string name;
    int index = 0;
};

// A category record as the combo reads it.
struct CategoryRecord {
    std::string name;
    char letter = 0;
    char specialCase = 0;
    char specialCaseLetter = 0;
};
// With category records: each letter once, the joint and critical-illness
// special cases left out.
std::vector<CategoryChoice> CategoryChoicesFromRecords(const std::vector<CategoryRecord>& records);
// Without: the present category numbers with their names; outside the
// Canadian setting names holding "Guar" are left out.
std::vector<CategoryChoice> CategoryChoicesFromSlots(const std::vector<CategoryChoice>& present, bool canadian);
// The engine's categories by whichever of the two applies (SetCategoryItemList).
std::vector<CategoryChoice> EngineCategoryChoices(bool canadian);

// One character per list entry: '1' checked, '0' not.
std::string SelectionText(const std::vector<bool>& checks);

// The question before a check list is stored; empty for other commands.
std::string StoreConfirmation(TListAction action);

// A product line of "Disable Products by Category" (company, product) or of
// "Enable/Disable State Codes" (code, company, product).
std::string ChoiceProductLine(TListAction action, const TListProdInfo& product, const std::string& companyName);

// The engine side of the window's lists.
namespace Optlist {
void LocReinitializeFromCompIncCompDis();
void LocDelListProdInfoFromMem();
// The collected companies' names and the engine's flag for each: in the group
// to quote, or (disabled) disabled.
struct CompanyLine {
    std::string name;
    bool flagged = false;
};
std::vector<CompanyLine> CollectedCompanies(bool disabled);
// The category's product list is built in the engine; its products.
std::vector<TListProdInfo> LocCalcForListProductCategory(char letter, int option);
// Stores a check list: the company group (SELECT_COMPS), disabled companies
// (ENABLE_COMPS) or disabled products of the listed category
// (ENABLE_PRODS_BY_CATEG).
void StoreChoices(TListAction action, const std::vector<bool>& checks);
// The rebuild of the product index and the engine's restart. The message
// "Done rebuilding index of products" follows a rebuild asked from the menu
// when the engine reported no error meanwhile. The engine restarts in the
// context's quoting mode.
void RebuildIndex(bool fromMenu, const ProgramContext& context, Prompter* prompter);
}  // namespace Optlist
