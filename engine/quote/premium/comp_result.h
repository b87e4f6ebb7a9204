#pragma once
// One result row of the engine's result store (premium.h): a product quoted, or
// rejected, for the clients of a comparison, as the comparison window lists it,
// and the rules that read a row's class and health marks.

#include <cstdint>

#include "engine/base/info_rec.h"

// CompResult, one row, kept in memory only (no file holds it), fields in order:
//   Status (32-bit: 0 quoted, else a rejection code)  Category  CategoryUsed
//   CompanyCode (4 + zero)  ProductCode (3 + zero)  ClassLetters (one per client)
//   TieBreak (16-bit, last key of the ordering)  NameIndex (16-bit, -1 none)
//   Premium (-1.0 none)  ClientFlags (16-bit per client)  FeeFlag (16-bit)
//   HealthLetter  SecondPremium (-1.0 none)  RatingNumber (5 + zero)
//   RatingLine (40 + zero)  RatingCodes (grade, flags, second grade; 6 each)
struct CompResult {
    int32_t Status;
    char Category;
    char CategoryUsed;
    char CompanyCode[5];
    char ProductCode[4];
    char ClassLetters[2];
    int16_t TieBreak;
    int16_t NameIndex;
    double Premium;
    uint16_t ClientFlags[2];
    int16_t FeeFlag;
    char HealthLetter;
    double SecondPremium;
    char RatingNumber[6];
    char RatingLine[41];
    char RatingCodes[3][6];
};

// Bits of a row's ClientFlags.
constexpr uint16_t RowPreferred = 0x0001;
constexpr uint16_t RowPlus = 0x0002;
constexpr uint16_t RowSmoker = 0x0004;
// Product-specific plus variants: the row counts as plus only with one of them.
constexpr uint16_t RowPlusVariantA = 0x0020;
constexpr uint16_t RowPlusVariantB = 0x0040;
constexpr uint16_t RowPlusVariantC = 0x0080;
constexpr uint16_t RowPlusVariantD = 0x0100;
constexpr uint16_t RowShowInYellow = 0x0200;

// The value a premium field holds when there is no premium.
constexpr double NoPremium = -1.0;

// Class types of a row for a client.
constexpr int ClassRegular = 1;
constexpr int ClassPreferred = 2;
constexpr int ClassPreferredPlus = 3;
constexpr int ClassRegularPlus = 4;

// An empty row: no company or product, no name, status 0, no premium.
CompResult EmptyCompResult();

// Client 0 or 1; any other client reads as a row without flags.
bool IsRowPlus(const CompResult& row, int client);
int RowClassType(const CompResult& row, int client);
// The health code of the row's letter: 'G' 0, 'N' 1, 'I' 3, 'H' 4, any other 2.
int RowHealthCode(const CompResult& row);
// Two clients' health codes as one: 1 if either is 1; else 4 if both are 4;
// else 3 if both are 3 or 4; else 2 if either is not 0; else 0.
int CombineHealthCodes(int a, int b);

// Operations that fill a row. Client 0 or 1; other clients are left alone.
// ClearRow also forgets the product code FillRow remembers.
void ClearRow(CompResult& row);
// Sets the premium, status 0 and health letter 'G'.
void InitRowPremium(CompResult& row, double premium);
void SetRowPremiums(CompResult& row, double premium, double secondPremium);
void SetRowClassLetter(CompResult& row, int client, char letter);
// The 3-character product code and the client's class letter, zero-terminated
// (buffer of 5 bytes); the product code alone for another client.
void GetRowVariantCode(const CompResult& row, int client, char* buffer);
// 0 'G', 1 'N', 3 'I', 4 'H', any other code 'M'.
void SetRowHealthLetter(CompResult& row, int code);

// Consecutive rows of one company, product family and category share the
// product name of the first: the name index a new row takes is nameIndex,
// remembered with the row's keys, unless the keys are those remembered, when
// it is the remembered index. The codes are zero-padded to their ends (as a
// row holds them), so that a row is told from the last by fixed-size compares.
int16_t RowNameIndexFor(const char (&companyCode)[5], const char (&productCode)[4], char category,
                        int16_t nameIndex);
// Forgets the remembered keys (at the start of each lookup).
void ResetFillMemo();

// The local calendar date of a Unix time; times before 1 January 1980,
// 17:27:53 UTC (0 included) count as that moment.
void TimeToBasicDate(int64_t time, TBasicDate& date);

// The display texts of one row (the engine's GetSingleProductLine).
struct ProductLineTexts {
    char ClassText[5];        // "Rg", "Pf", "P+", "R+", the second client's after
    char CompanyCode[5];
    char CompanyName[41];
    char ProductName[101];
    char ProductCode[4];
    char ClassLetters[3];
    char Premium[101];        // "N/A", the amount, or the rejection's short text
    char SecondPremium[101];
    char HealthLetter[2];
    char RatingGrade[11];
};
