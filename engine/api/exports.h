#pragma once
// The flat functions through which the windows reach the engine. No exception
// crosses them: a failure is reported through the error callback as the
// operation's name and the message, and the function returns its failure
// result. Without an engine each returns its stated default.

#include <cstdint>

#include "engine/api/health_exports.h"
#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"
#include "engine/quote/premium/reject.h"
#include "engine/quote/premium/result_order.h"

class _PVAC;
struct TListProdInfo;

extern "C" {

using EngineErrorCallBack = void (*)(const char* text);

// Life cycle.
int VellomarkInit(void* module, char modeChar, const char* programFolder, const char* settingsName);
int WinInit(int ignored);
void SetDataPathAsUser();
void SetErrorCallBack(EngineErrorCallBack callback);
void CSideSetErrorCallBack(EngineErrorCallBack callback);
void SetResetIniFlag();
void* DLLSetFocus(void* window);
// buffer holds at least 21 bytes: "Dec 14 2015 11:56:03".
char* GetCompileDate(char* buffer);
void CallEngineDestructor(int flag);
int test(int ignored);
void MarkDownloading();

// Settings and clients. Booleans come and go as 16-bit 0 or -1.
TInfoRec* GetInfoRecPtr();
int SaveInfoRec();
int LoadInfoRec();
// The pending choice, consumed ('b' is left); a blank without engine.
char GetMenuChoice();
void SetMenuChoice(char choice);
void GetPick5Info(int16_t* usePVAccum, int16_t* noShow5YearAcc, int16_t* genericTitles, int16_t* noShow5YearIdx,
                  int16_t* bestRatingsInSum, int16_t* modalPremiumLine, int16_t* showDollar, int16_t* showDecimal,
                  int16_t* highLightLowest, int16_t* includeDisclosure, int16_t* sumPage, int16_t* sumOfPolicy,
                  char* numPages, double* interestRate, double* taxRate);
void SwapClient(int a, int b);
void GetLastCompProdChoice(int16_t* company, int16_t* product);
void SetLastCompProdChoice(int company, int product);
// direction 0 gets, anything else puts.
void GetPutUseWindow(int direction, int16_t* value);
// date and topDate hold 11 bytes each.
void GetPutDateString(int direction, char* date, char* topDate);
RatingInfo* GetPutRatingInfo(int direction, RatingInfo* info);
// joint: the record is the second (joint) client's, else client n (0 to 4).
void GetPutClientInfo(int direction, int joint, int n, _clientinfo* record, uint8_t* state);
// text holds at least 11 bytes: "00,250,000" (eight digits, commas at 2 and 6).
void GetPutFaceAmount(int direction, char* text, int client);
// The face GetPutFaceAmount reads as text, as its number (whole dollars, 0 to
// 99,999,000); -1 without engine.
double GetFaceAmountFigure(int client);
void MoveUserIn(const char* parameterFile, const char* userName, const char* mainSubFolder);
TFraggle* LoadFraggle(TFraggle* fraggle, int client);
void SetCI(char code);
char GetCI();
// rates: 13 values, provinces 1 to 13.
int SetProvTaxes(const double* rates);
void SetQuoteAllCompanies(int flag);
int IsEnabledSet();
void SetNoRedX(int flag);
void SetEngineJoint(int flag);
// The joint type character; '4' without engine or joint object.
char GetJointClassFirstToDie();
void RecalculateJointAge();
int16_t GetJointEqu(int index, TDJointEqu* entry);

// Categories.
int GetWinCatCount();
const TWinCat* GetWinCat(int index);
char GetCatILetter(int index);
const TWinCat* GetWinCatFromILetter(int number);
int CatBit(char letter);
int CategoryPresent(char letter);
// buffer holds 101 bytes.
char* CatName(char* buffer, int number);
// The second form of CatName (C names cannot be overloaded): the name in a
// buffer of the exported layer, valid until the next call.
const char* CatNameText(int index);
// buffer holds 101 bytes.
void CatNameFromIndex(int index, char* buffer);
char CatLetter(int number);
uint8_t GetTermFromCat(char letter);
int16_t GetNumProdsPerCat(int category);
// buffer holds 4 bytes.
void GetCurrentExtension(char* buffer);
void RebuildProductIndex();

// Companies and products. Code buffers hold 5 bytes, name buffers 101.
int GetNumOfCompanyDatCompanies();
int CompanyDataLoadIndex(int index);
void LoadCompInfo(int index, const char* code);
// Eleven buffers of 81 bytes.
void MoveCompInfo(char* name, char* address, char* city, char* state, char* zip, char* website, char* email,
                  char* phone, char* fax, char* tollFree, char* contact);
// buffer holds CompanyIdSize bytes: the name of record index of the company
// file (at most 41 characters); empty for no such record.
void GetCompID(int index, char* buffer);
int GetNumberOfCompanies(int enabledOnly);
int16_t GetNumberOfCompaniesCollected(int ignored);
void GetCollectedCode(int index, char* buffer);
const char* GetCompanyCodeFromIndex(int index);
// The company file's record number of the code, -1 when none.
int GetIndexFromCode(const char* code);
int SelectedCompanyIndex(const char* code);
char* SetCompanyCodeFromSelectedCompanyIndex(int index, char* buffer);
int IsCompDisabled(const char* code);
void GetCompCode(char* buffer);
void GetThisProdCode(char* buffer);
const char* GetCompanyName(const char* code);
int GetCompanyNameLine(char* buffer, int listPosition, int16_t* productCount);
int GetCompanyNameLine2(const char* code, int16_t* productCount, int disabledTest);
// name holds 41 bytes, code 5; category receives one letter.
void GetFirstProductNameLine(int listPosition, char* name, char* code, char* category, int entry);
void GetProductNameLine(char* name, char* code, char* category, int entry);
void FinishedProductNameLine();
void GetProductNameLine2(char* name, char* code, char* category, const char* companyCode, int entry);
void CompIndex2Html(int index);
void CompInfo2Html(const char* code);
int ROPAvailable();
// Two buffers of 81 bytes.
int GetFrenchInfo(char* companyName, char* productName);
void SetIsPrintFrench(int flag);
void OpenCloseZEB(int flag);
int LoadProductIndex(int productNumber, int classFlag, int classBit);
int GetProductIndexByOffset(int productNumber, char category);
int CalcForListProductCategory(char category, int kind);
TListProdInfo* GetProductCategoryLine(int row);
void DelListProdInfoFromMem();
void StoreDisabledCompProdChanges(const char* choices, int kind, int products);
void StoreDisabledStates(const uint8_t* states, int row);
void ReinitializeFromCompIncCompDis();

// Quoting and results.
// Quotes every product of the categories; a rating type other than 'B' or 'W'
// in the first fraggle becomes 'B'.
int16_t F3LookUp(int16_t mode, const char* categories, TOptionSet options, TDFraggleArray* clients, int16_t* count,
                 ProgressCallback progress, int highSide, int16_t perCategoryMax, const char* companyFilter,
                 int16_t startCount, THealthLookupRecord* health);
int16_t GetAbsComp(int orderPosition);
int16_t GetSortComp(int rowPosition);
int SetSortKey(ProgressCallback progress, int32_t primary, int32_t secondary);
// code holds 5 bytes.
int16_t GetF3CompCode(char* code, int orderPosition);
// Buffer sizes in order: 5, 5, 41, 101, 4, 3, 101, 101, 2, 11.
void GetSingleProductLine(char* classText, char* companyCode, char* companyName, char* productName,
                          char* productCode, char* classLetters, char* premium, char* secondPremium,
                          char* healthLetter, char* ratingGrade, int orderPosition);
// The same row's premiums as numbers, for whoever shows them rather than the
// texts above; no figures without engine or on failure.
void GetSingleProductFigures(TProductLineFigures* figures, int orderPosition);
int32_t GetCompRejectReason(int orderPosition);
int ShowInYellow(int orderPosition);
int FeeReducedFound(int orderPosition);
// category receives the row's category letter (may be null).
void XRayGetSingleProductInfo(TDCompProdIndexes* indexes, TDFraggleArray* clients, int orderPosition,
                              char* category);
// The number of year lines; -1 without engine or on failure.
int16_t Do1WorkF2(TDCompProdIndexes* indexes, TOptionSet options, TDFraggleArray* clients, RejectCallback reject,
                  int xrayed, int bestFit);
int16_t UniqueAgeAndColumnSetup(TDFraggleArray* fraggles, int16_t* singleColumn, TExtraProductInfo* info,
                                int client, int waiver);
void Get1WorkLine(TRowResult* line, int ignored, int row, int client);
void GetPVorAccums(int firstAge, TExtraProductInfo* info);
// kind -1 percentage, 0 flat extra; the amount is a double given as its low and
// high 32 bits. Letter 'X' clears the rating.
void ApplyTableRatings(int kind, uint32_t amountLow, uint32_t amountHigh, int applyToPremium, char letter,
                       int years, int appliesToWaiver);
void GetProductDetail(TProdDetail* detail);
int GetThisProdOptions(TCommonProd* options);
// companyIndex: the company's position in the list of enabled companies that
// GetNumberOfCompanies(1) makes.
void LoadProductFamilyRates(TDFamilyRates* rates, char category, TDFraggleArray* clients, int companyIndex,
                            TOptionSet options);
void GetInitialIACAInfo(int16_t* twoScales, int16_t* olderLayout, int client);

// Pick 12: the Pick 12 window's comparison store, made by OpenPick5 and
// destroyed by ClosePick5. Clients are 0 and 1; a negative client means both.
// Without the store each answers 0 and leaves the caller's records alone.
void OpenPick5(int flag1, int flag2, int flag3, int flag4, int flag5, uint8_t option);
void ClosePick5();
int GetNumColumns();
void GetResults(D_ResultT* results);
void ClearResultType(double interestRate, double taxRate);
// client, scale (0 current, 1 guaranteed), payments a year (1, 2, 4, 12),
// waiver, present values, column (-1 all), years; 1 when recomputed.
int CalcProdDetail(int16_t client, int16_t scale, int16_t mode, int16_t waiver, int16_t presentValue,
                   int16_t column, int16_t years);
void GetColInfo(int client, int column, _ColHeader* heading, int16_t* renAge, int16_t* convAge, int16_t* isNearest);
// The three buffers hold 2, 41 and 41 bytes.
void GetRatingInfo(int flag, int client, int column, char* letter, char* text1, char* text2);
// buffer holds 82 bytes (TPick5ExtraInfo).
int16_t ReadExtraPickInfo(char* buffer, int client, int column);
void LoadPick5Header(TPick5Header* header, int client);
double GetWidest(int column, int scale, int firstYear, int lastYear);
int CheckIsGuar();
int CheckForRefile();
int NumPickClients();
// client: 0 or 1, the comparison's first or second client.
void SwapFromTo(int client, int from, int to);
void DelCol(int client, int column);
void DelAllCol();
// The column filed; the given column without engine; 0 on failure.
int FileInfoToPick5(TDCompProdIndexes* indexes, TDFraggleArray* clients, TOptionSet options, int column);
void RefilePick5(int keepClasses, RejectCallback reject);
int File2IACA(TFraggle* fraggle, int slot, int scale, int row);
int BatchOk();
int BatchCreated();
// The batch's 168-byte entry, its description first; null on failure.
char* GetDescription(int batch);
int SaveBatch(int batch, const char* description);
int RetrieveBatch(int batch);
void ReloadBatch();
int DelBatch(int batch);
// On the engine's own store; 0 without engine, on failure or with nothing filed.
int16_t GetPick5Heading(TPick5Headings* headings, int client);

// Calculators: each DoPvac replaces the calculator object.
void DoPvacROP(int years, double premiumWithout, double premiumWith, double returned);
_PVAC* GetROPResults(double* rate);
// Choices 3 and 4 take the yearly amounts from the settings record's variable
// income schedule (none without engine).
void DoPvacIRC(double income, int years, double inflation, double interest, double tax, double capital,
               double remainingCapital, int choice);
int16_t GetIRCResults(double* capital, double* remainingCapital, double* income, int16_t* years);
// Choice 3 takes the deposits from the settings record's variable deposit
// schedule (none without engine). Returns the value the choice solved.
double DoPvacERC(int incomeYears, double incomeWanted, double inflation, double preRetirementRate,
                 double postRetirementRate, double savings, double indexRate, double tax, int savingsYears,
                 double goal, double deposit, int choice);
// Returns the savings years too.
int16_t GetERCResults(double* incomeWanted, double* retirementIncome, double* retirementCapital, double* deposit,
                      double* savings, double* goal, int16_t* savingsYears);
void GetDisplayColumn(int year, double* presentDeposit, double* deposit, double* value, double* presentValue,
                      double* interest);

// Data-update reminders (files of the working folder).
int After27Days();
int GetNDaysCheck();
void SetNDaysCheck(int days);
int DoNDaysCheck(int flag);
void GetLastUpdatedDate(char* buffer, int size);
double GetMidMonthDate();
double GetMonthDate();

// Portable copies. The progress callback gets the step count; a true answer
// cancels. message holds PortableMessageSize bytes. destination is the folder
// the user chose (a mounted removable drive). Returns the number of steps.
using CopyProgress = int (*)(int count);
int PopulateFlashDrive(CopyProgress progress, const char* destination, char* message, int countOnly);
int PopulateSDCard(CopyProgress progress, const char* destination, char* message, int countOnly);

// Utilities.
// buffer holds 401 bytes: the result is cut to 400 characters.
char* Insert(const char* text, char* buffer, int position);
double GetBCDValueExp(const uint8_t* bytes, int length, int n);
// out holds 2 bytes; returns the low (second) byte.
uint8_t Put4DigitBCDValue(uint8_t* out, const char* text);
void XRCopyFile(const char* source, const char* destination);

// The frame's own exports. Ages from a birth date and a reference date, both
// with months 1 to 12 and full years; 0 for an empty birth date (day or month
// 0) and for a reference before the birth.
int16_t GetActualAge(const Dzebtm* birth, const Dzebtm* reference);
int16_t GetNearestAge(const Dzebtm* birth, const Dzebtm* reference);
// buffer holds WhoAmISize bytes: the user text of the window captions, empty on
// a single-user installation.
void WhoAmI(char* buffer);

// Multi-user log-in over UserID.Log. programFolder not 0: the log of the
// program folder; 0: the one two folders up (a user working in users\<ID>\).
// AttemptLogIn: 1 added, 3 already in, -1 the MASTER is in, 2 the log is
// full, 0 an error (reported).
int AttemptLogIn(const char* userId, int programFolder);
// This process's user leaves the log (the MASTER's record when Master is set);
// a user goes back to the program folder.
int LogOff();
// Whether users\<ID> exists; makes "users" when it is missing.
int UserExists(const char* userId);
// The log kept open for the log-in dialog's list of users.
int OpenLogFile(int programFolder);
// record holds 9 bytes: record index of the open log.
int GetUserIDNum(int index, char* record);
void CloseLogin();
// The log holds only "MASTER" from now on; Master is set in the settings record.
int MasterLoginOverride();

}  // extern "C"

inline constexpr int WhoAmISize = 21;
inline constexpr int LoginAdded = 1;
inline constexpr int LoginLogFull = 2;
inline constexpr int LoginAlreadyIn = 3;
inline constexpr int LoginMasterIn = -1;
inline constexpr int PortableMessageSize = 256;
inline constexpr int InsertBufferSize = 401;
inline constexpr int CompanyIdSize = 42;

// Not exported: the windows read and set the closing flag directly.
// 0 running, 1 normal end, -1 closing to install an update.
int GetClosingFlag();
int SetClosingFlag(int value);

// Where the windows give a window the keyboard focus; DLLSetFocus forwards to it.
// Without one, DLLSetFocus answers null.
using FocusHandOff = void* (*)(void* window);
void SetFocusHandOff(FocusHandOff handOff);
