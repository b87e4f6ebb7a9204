/*
 * Stands between the frame and the engine's exported functions, adapting strings, booleans,
 * argument order and numbering to what the engine takes. The functions down to
 * LocGetNumProdsPerCat first ask whether the engine is closing and, if so, give a fixed answer
 * without doing the call. Those from LocF3LookUp on go straight through, so their callers must
 * know that the engine is still open. Buffers and records belong to the callers, and most results
 * come back through them.
 */
#include "frame/core/engine_wrappers.h"

#include <cstring>

#include "frame/core/frame_exception.h"
#include "frame/core/named_settings.h"
#include "frame/core/support_contact.h"
#include "frame/core/program_context.h"
#include "engine/api/api_state.h"
#include "engine/base/zebutil.h"
#include "engine/quote/lookup/engine.h"

namespace Util {

namespace {

// Read afresh on each call, since the flag can change between two of them.
bool Closing() { return GetClosingFlag() != 0; }
// True becomes -1, all sixteen bits set as in a Windows VARIANT_BOOL, so a test against 1 would
// fail.
int16_t AsBool16(bool value) { return value ? -1 : 0; }

}  // namespace

bool LocWinInit(const ProgramContext& context, char category) {
    if (Closing()) return false;
    return VellomarkInit(nullptr, category, context.cwd, context.IndexName) != 0;
}

// False means either not Canadian, closing or no record. The state functions below rely on it to
// choose the list they look in.
bool IsCanadian() {
    if (Closing()) return false;
    const TInfoRec* record = GetInfoRecPtr();
    return record && record->xCanadian;
}

// Two different outcomes: null while closing, which callers must test for, and an exception when
// the engine is open but has no record.
TInfoRec* InfoRec() {
    if (Closing()) return nullptr;
    TInfoRec* record = GetInfoRecPtr();
    if (!record) throw FrameException("Engine closed before last access Please call Vellomark at " + RunPhoneNum());
    return record;
}

bool LocSaveInfoRec() {
    if (Closing()) return false;
    // An impossible age would be saved and quoted; 40 is the form's default.
    if (TInfoRec* record = GetInfoRecPtr()) {
        // Corrects the live record, not a copy, so the form sees the change even if saving then
        // fails. Ages 0 to 99 stay; -1 or 100 sets both ages to 40. Only the first client is
        // checked.
        _clientinfo& client = record->ClientInfo[0];
        if (client.ActualAge < 0 || client.ActualAge >= 100) client.ActualAge = client.NearestAge = 40;
    }
    return SaveInfoRec() != 0;
}

bool LocLoadInfoRec() {
    if (Closing()) return false;
    return LoadInfoRec() != 0;
}

void LocSetCWD(ProgramContext& context, const std::string& folder) {
    if (Closing()) return;
    // SetCWD takes a writable buffer, hence the copy. An empty folder is not passed to the engine,
    // but the settings paths are still set from it.
    std::string path = folder;
    if (!path.empty()) SetCWD(path.data());
    SetIniPaths(context, folder);
}

void LocGetPutClientInfo(bool put, bool iacaClient, int16_t index, _clientinfo& client, uint8_t& state) {
    if (Closing()) return;
    GetPutClientInfo(AsBool16(put), AsBool16(iacaClient), index, &client, &state);
}

void LocGetPutFaceAmount(bool put, char* text21, int16_t client) {
    if (Closing()) return;
    GetPutFaceAmount(AsBool16(put), text21, client);
}

// -1 stands for a closing engine, so callers must not add it up as an amount.
double LocGetFaceAmountFigure(int16_t client) {
    if (Closing()) return -1;
    return GetFaceAmountFigure(client);
}

void LocSwapClient(int16_t a, int16_t b) {
    if (Closing()) return;
    SwapClient(a, b);
}

// Zero means the call was made, the reverse of the bool wrappers. While closing, the result is the
// flag itself, which is not zero.
int LocGetPutRatingInfo(bool put, RatingInfo& info) {
    if (Closing()) return GetClosingFlag();
    GetPutRatingInfo(AsBool16(put), &info);
    return 0;
}

void LocGetPutUseWindow(bool put, int16_t& windows) {
    if (Closing()) return;
    GetPutUseWindow(AsBool16(put), &windows);
}

void LocGetPutDateString(bool put, char* date, char* topDate) {
    if (Closing()) return;
    GetPutDateString(AsBool16(put), date, topDate);
}

int LocGetPutAgencyData(bool put, int line, char* agency, char* agent) {
    if (Closing()) return GetClosingFlag();
    // The engine exports no agency accessor of its own; its settings layer has one.
    return WithEngine("GetPutAgencyData", 0, [=](_Engine& engine) {
        engine.GetPutAgencyData(put, line, agency, agent);
        return 0;
    });
}

void LocSetMenuChoice(char choice) {
    if (Closing()) return;
    SetMenuChoice(choice);
}

// Gives 'b' while closing, so a caller cannot tell that from a real choice of 'b'.
char LocGetMenuChoice() {
    if (Closing()) return 'b';
    return GetMenuChoice();
}

// While closing, -1 is returned, which is no possible age.
int16_t LocGetActualAge(const Dzebtm& birth, const Dzebtm& reference) {
    if (Closing()) return -1;
    return GetActualAge(&birth, &reference);
}

int16_t LocGetNearestAge(const Dzebtm& birth, const Dzebtm& reference) {
    if (Closing()) return -1;
    return GetNearestAge(&birth, &reference);
}

// Any nonzero IsFrench counts as French.
int16_t LocGetStateText(const ProgramContext& context, int number, char* buffer) {
    return LocGetStateText(context.IsFrench != 0, number, buffer);
}

// Two independent choices: the country comes from the engine's record, the language from the
// caller.
int16_t LocGetStateText(bool french, int number, char* buffer) {
    if (Closing()) return 0;
    return static_cast<int16_t>(GetStateText(IsCanadian(), number, buffer, french));
}

std::string LocGetStateCode(int number) {
    if (Closing()) return {};
    // Cleared beforehand, so the result is empty if the engine writes nothing.
    char buffer[51] = {};
    GetStateCode(IsCanadian(), number, buffer);
    return buffer;
}

int16_t LocGetStateNum(char* code) {
    if (Closing()) return 0;
    if (std::strcmp(code, "ALL") == 0) std::strcpy(code, "??");
    return static_cast<int16_t>(GetStateNum(IsCanadian(), code));
}

void LocOpenPick5(bool a, bool b, bool c, bool d, bool e, char option) {
    if (Closing()) return;
    OpenPick5(AsBool16(a), AsBool16(b), AsBool16(c), AsBool16(d), AsBool16(e), static_cast<uint8_t>(option));
}

int LocSetSortKey(ProgressCallback progress, int a, int b) {
    if (Closing()) return GetClosingFlag();
    // Callers count keys from 0 and the engine gets them counted from 1: 0 and 2 go in as 1 and 3.
    return SetSortKey(progress, a + 1, b + 1);
}

int16_t LocGetNumProdsPerCat(int category) {
    if (Closing()) return 0;
    return GetNumProdsPerCat(category);
}

// The progress callback comes first here but sixth in the engine's call; the other arguments keep
// their order.
int16_t LocF3LookUp(ProgressCallback progress, int16_t mode, const char* categories, TOptionSet options,
                    TDFraggleArray* clients, int16_t* count, int highSide, int16_t perCategoryMax,
                    const char* companyFilter, int16_t startCount, THealthLookupRecord* health) {
    return F3LookUp(mode, categories, options, clients, count, progress, highSide, perCategoryMax, companyFilter,
                    startCount, health);
}

void LocGetSingleProductLine(char* classText, char* companyCode, char* companyName, char* productName,
                             char* productCode, char* classLetters, char* premium, char* secondPremium,
                             char* healthLetter, char* ratingGrade, int orderPosition) {
    GetSingleProductLine(classText, companyCode, companyName, productName, productCode, classLetters, premium,
                         secondPremium, healthLetter, ratingGrade, orderPosition);
}

void LocOpenCloseZEB(int16_t flag) { OpenCloseZEB(flag); }

std::string LocCatName(int category) {
    // A fixed, cleared buffer for the engine to write in; the caller gets a string of its own.
    char buffer[101] = {};
    CatName(buffer, category);
    return buffer;
}

std::string LocGetCompanyName(const std::string& code) {
    // Null from the engine becomes an empty string, since building a std::string from null is
    // undefined.
    const char* name = GetCompanyName(code.c_str());
    return name ? name : "";
}

bool LocGetCompanyNameLine(char* line, int16_t position, int16_t* productCount) {
    return GetCompanyNameLine(line, position, productCount) != 0;
}

void LocGetProductNameLine(char* name, char* code, char* category, int16_t entry) {
    GetProductNameLine(name, code, category, entry);
}

bool LocGetFrenchInfo(char* companyName, char* productName) { return GetFrenchInfo(companyName, productName) != 0; }

void LocSetIsPrintFrench(int16_t flag) { SetIsPrintFrench(flag); }

int32_t LocGetNumberOfCompanies(bool enabledOnly) { return GetNumberOfCompanies(AsBool16(enabledOnly)); }

int16_t LocGetNumberOfCompaniesCollected(bool flag) { return GetNumberOfCompaniesCollected(AsBool16(flag)); }

double LocGetBCDValue(const uint8_t* digits, int length, int decimals) {
    return GetBCDValueExp(digits, length, decimals);
}

// Text first, digits second here; the engine takes them the other way round.
void LocPut4DigitBCDValue(const char* text, uint8_t* digits) { Put4DigitBCDValue(digits, text); }

void LocXRCopyFile(const std::string& from, const std::string& to) { XRCopyFile(from.c_str(), to.c_str()); }

void LocGetPVorAccums(int16_t firstAge, TExtraProductInfo& info) { GetPVorAccums(firstAge, &info); }

std::string LocGetDescription(int batch) {
    const char* entry = GetDescription(batch);
    // Reads at most 168 characters, so an entry that fills its space without a terminator is still
    // cut off correctly. A null entry gives an empty string.
    return entry ? std::string(entry, strnlen(entry, 168)) : "";
}

bool LocSaveBatch(int batch, const std::string& description) { return SaveBatch(batch, description.c_str()) != 0; }
bool LocRetrieveBatch(int batch) { return RetrieveBatch(batch) != 0; }
void LocReloadBatch() { ReloadBatch(); }
bool LocDelBatch(int batch) { return DelBatch(batch) != 0; }
void LocClosePick5() { ClosePick5(); }
bool LocCheckIsGuar() { return CheckIsGuar() != 0; }
void LocGetResults(D_ResultT& results) { GetResults(&results); }
int16_t LocGetNumColumns() { return static_cast<int16_t>(GetNumColumns()); }

// Gets a column's header for one client. The return value repeats header.IsNearest.
bool LocGetColInfo(int column, int client, _ColHeader& header) {
    int16_t renewal = 0, conversion = 0, nearest = 0;
    // The export takes the client first.
    GetColInfo(client, column, &header, &renewal, &conversion, &nearest);
    // These three arrive in separate 16-bit variables and are copied after the call, replacing
    // whatever the engine left in those header fields.
    header.RenAge = renewal;
    header.ConvAge = conversion;
    header.IsNearest = nearest != 0;
    return nearest != 0;
}

void LocSwapFromTo(int16_t client, int from, int to) { SwapFromTo(client, from, to); }
void Del11Col() { DelAllCol(); }
// The engine's first argument is fixed at 0.
void LocDelCol(int column) { DelCol(0, column); }

// Twelve pointers of one type stand side by side, so the compiler would not notice two of them
// swapped. Keep the order equal to the engine's.
void LocGetPick5Info(int16_t* usePVAccum, int16_t* noShow5YearAcc, int16_t* genericTitles, int16_t* noShow5YearIdx,
                     int16_t* bestRatingsInSum, int16_t* modalPremiumLine, int16_t* showDollar, int16_t* showDecimal,
                     int16_t* highLightLowest, int16_t* includeDisclosure, int16_t* sumPage, int16_t* sumOfPolicy,
                     char* numPages, double* interestRate, double* taxRate) {
    GetPick5Info(usePVAccum, noShow5YearAcc, genericTitles, noShow5YearIdx, bestRatingsInSum, modalPremiumLine,
                 showDollar, showDecimal, highLightLowest, includeDisclosure, sumPage, sumOfPolicy, numPages,
                 interestRate, taxRate);
}

// Hands nothing back itself; the rate is read with LocGetROPResults, after this call.
void LocDoPvacROP(int years, double premiumWithout, double premiumWith, double returned) {
    DoPvacROP(years, premiumWithout, premiumWith, returned);
}
void LocGetROPResults(double* rate) { GetROPResults(rate); }
void LocDoPvacIRC(double income, int years, double inflation, double interest, double tax, double capital,
                  double remainingCapital, int choice) {
    // As with the calculation above, the figures are fetched separately, here through
    // LocGetIRCResults.
    DoPvacIRC(income, years, inflation, interest, tax, capital, remainingCapital, choice);
}
int16_t LocGetIRCResults(double* capital, double* remainingCapital, double* income, int16_t* years) {
    return GetIRCResults(capital, remainingCapital, income, years);
}
double LocDoPvacERC(int incomeYears, double incomeWanted, double inflation, double preRetirementRate,
                    double postRetirementRate, double savings, double indexRate, double tax, int savingsYears,
                    double goal, double deposit, int choice) {
    // Mostly neighbouring doubles, which would convert silently if reordered, so the order must
    // match the engine's.
    return DoPvacERC(incomeYears, incomeWanted, inflation, preRetirementRate, postRetirementRate, savings,
                     indexRate, tax, savingsYears, goal, deposit, choice);
}
int16_t LocGetERCResults(double* incomeWanted, double* retirementIncome, double* retirementCapital,
                         double* deposit, double* savings, double* goal, int16_t* savingsYears) {
    return GetERCResults(incomeWanted, retirementIncome, retirementCapital, deposit, savings, goal, savingsYears);
}
void LocGetDisplayColumn(int year, double* presentDeposit, double* deposit, double* value, double* presentValue,
                         double* interest) {
    GetDisplayColumn(year, presentDeposit, deposit, value, presentValue, interest);
}
int LocFile2IACA(TFraggle& fraggle, int16_t slot, int16_t scale, int16_t row) {
    return File2IACA(&fraggle, slot, scale, row);
}

// Fills the first two entries from slots 0 and 1.
void LoadFraggles(TDFraggleArray& fraggles) {
    LoadFraggle(&fraggles.Fraggle[0], 0);
    LoadFraggle(&fraggles.Fraggle[1], 1);
    // Set after loading, so that the loaded record cannot replace it. The second entry keeps the
    // rating type it was loaded with.
    fraggles.Fraggle[0].RatingType = 'B';
}

std::string LocWhoami(const ProgramContext& context) {
    char user[WhoAmISize] = {};
    WhoAmI(user);
    // The user text follows the mode's title directly, so any blank between them must be part of
    // one of the two.
    return context.Modes.Current().title + std::string(user);
}

}  // namespace Util
