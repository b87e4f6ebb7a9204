#pragma once
// The windows' way to the engine: one wrapper per exported function, named
// after it with "Loc" in front. Wrappers adapt the windows' argument forms
// (native texts, Booleans, 0-based indexes) and, for the functions that touch
// the settings record, the clients or the engine's life, first test the
// closing flag: while it is set they return the stated value and call nothing.

#include <cstdint>
#include <string>

#include "engine/api/exports.h"

struct ProgramContext;

namespace Util {

// Guarded (value while closing in brackets).
// The engine over the context's folder and settings file.
bool LocWinInit(const ProgramContext& context, char category);  // [false]
// The engine's settings record; null while closing. A running engine that
// hands out none raises FrameException with the support line.
TInfoRec* InfoRec();
// The Canadian edition of the data (province codes, French printouts).
bool IsCanadian();
bool LocSaveInfoRec();                                // [false]
bool LocLoadInfoRec();                                // [false]
// Also names the context's ini files in the folder (SetIniPaths).
void LocSetCWD(ProgramContext& context, const std::string& folder);  // [nothing]
void LocGetPutClientInfo(bool put, bool iacaClient, int16_t index, _clientinfo& client, uint8_t& state);
void LocGetPutFaceAmount(bool put, char* text21, int16_t client);
// The face the text above shows, as its number; -1 while closing or without engine.
double LocGetFaceAmountFigure(int16_t client);
void LocSwapClient(int16_t a, int16_t b);
int LocGetPutRatingInfo(bool put, RatingInfo& info);  // [the closing flag]
void LocGetPutUseWindow(bool put, int16_t& windows);
void LocGetPutDateString(bool put, char* date, char* topDate);
// line: 53 bytes, agent: 41 bytes.
int LocGetPutAgencyData(bool put, int line, char* agency, char* agent);  // [the closing flag]
void LocSetMenuChoice(char choice);
char LocGetMenuChoice();                              // ['b']
int16_t LocGetActualAge(const Dzebtm& birth, const Dzebtm& reference);   // [-1]
int16_t LocGetNearestAge(const Dzebtm& birth, const Dzebtm& reference);  // [-1]
// In French while the context's printouts are.
int16_t LocGetStateText(const ProgramContext& context, int number, char* buffer);  // [0]
int16_t LocGetStateText(bool french, int number, char* buffer);                    // [0]
std::string LocGetStateCode(int number);              // [empty]
// A code "ALL" is first overwritten with "??" in the caller's text.
int16_t LocGetStateNum(char* code);                   // [0]
void LocOpenPick5(bool a, bool b, bool c, bool d, bool e, char option);
// a and b are 0-based; the engine counts from 1.
int LocSetSortKey(ProgressCallback progress, int a, int b);  // [the closing flag]
int16_t LocGetNumProdsPerCat(int category);           // [0]

// Not guarded: the exports test for an engine themselves.
int16_t LocF3LookUp(ProgressCallback progress, int16_t mode, const char* categories, TOptionSet options,
                    TDFraggleArray* clients, int16_t* count, int highSide, int16_t perCategoryMax,
                    const char* companyFilter, int16_t startCount, THealthLookupRecord* health);
void LocGetSingleProductLine(char* classText, char* companyCode, char* companyName, char* productName,
                             char* productCode, char* classLetters, char* premium, char* secondPremium,
                             char* healthLetter, char* ratingGrade, int orderPosition);
void LocOpenCloseZEB(int16_t flag);
std::string LocCatName(int category);
std::string LocGetCompanyName(const std::string& code);
bool LocGetCompanyNameLine(char* line, int16_t position, int16_t* productCount);
void LocGetProductNameLine(char* name, char* code, char* category, int16_t entry);
bool LocGetFrenchInfo(char* companyName, char* productName);
void LocSetIsPrintFrench(int16_t flag);
int32_t LocGetNumberOfCompanies(bool enabledOnly);
int16_t LocGetNumberOfCompaniesCollected(bool flag);
double LocGetBCDValue(const uint8_t* digits, int length, int decimals);
void LocPut4DigitBCDValue(const char* text, uint8_t* digits);
void LocXRCopyFile(const std::string& from, const std::string& to);
void LocGetPVorAccums(int16_t firstAge, TExtraProductInfo& info);
std::string LocGetDescription(int batch);
bool LocSaveBatch(int batch, const std::string& description);
bool LocRetrieveBatch(int batch);
void LocReloadBatch();
bool LocDelBatch(int batch);
void LocClosePick5();
bool LocCheckIsGuar();
void LocGetResults(D_ResultT& results);
int16_t LocGetNumColumns();
// Fills the header's RenAge, ConvAge and IsNearest (true as -1); returns IsNearest.
bool LocGetColInfo(int column, int client, _ColHeader& header);
void LocSwapFromTo(int16_t client, int from, int to);
void Del11Col();
void LocDelCol(int column);
void LocGetPick5Info(int16_t* usePVAccum, int16_t* noShow5YearAcc, int16_t* genericTitles, int16_t* noShow5YearIdx,
                     int16_t* bestRatingsInSum, int16_t* modalPremiumLine, int16_t* showDollar, int16_t* showDecimal,
                     int16_t* highLightLowest, int16_t* includeDisclosure, int16_t* sumPage, int16_t* sumOfPolicy,
                     char* numPages, double* interestRate, double* taxRate);
void LocDoPvacROP(int years, double premiumWithout, double premiumWith, double returned);
void LocGetROPResults(double* rate);
void LocDoPvacIRC(double income, int years, double inflation, double interest, double tax, double capital,
                  double remainingCapital, int choice);
int16_t LocGetIRCResults(double* capital, double* remainingCapital, double* income, int16_t* years);
double LocDoPvacERC(int incomeYears, double incomeWanted, double inflation, double preRetirementRate,
                    double postRetirementRate, double savings, double indexRate, double tax, int savingsYears,
                    double goal, double deposit, int choice);
int16_t LocGetERCResults(double* incomeWanted, double* retirementIncome, double* retirementCapital,
                         double* deposit, double* savings, double* goal, int16_t* savingsYears);
void LocGetDisplayColumn(int year, double* presentDeposit, double* deposit, double* value, double* presentValue,
                         double* interest);
int LocFile2IACA(TFraggle& fraggle, int16_t slot, int16_t scale, int16_t row);

// Both lives' quote parameters from the engine; the first rated 'B'.
void LoadFraggles(TDFraggleArray& fraggles);
// The main window's caption: the title of the mode table's mode and the logged-in user.
std::string LocWhoami(const ProgramContext& context);

}  // namespace Util
