#pragma once
// The records and enumerations the quote windows exchange with the engine: one
// life's quote request, the category list, extra product values, product details,
// rejection reasons and the Pick 12 comparison records. Like the settings record
// they cross the engine boundary unchanged: byte-packed, little-endian, texts
// zero-terminated in fixed arrays.

#include <cstddef>
#include <cstdint>

#include "engine/base/info_rec.h"
#include "engine/base/option_set.h"
#include "engine/base/stored_bool.h"

// Why a product is rejected for a client. Members 0 to 23 are the engine's
// rejection codes 0 to 23; the engine's codes from 24 up do not match 24 to 27.
enum TRejectReason : int {
    DNO_REJECTION = 0,
    DABOVE_FACE = 1,
    DBELOW_FACE = 2,
    DBELOW_FACE_NOT_ALLOWED = 3,
    DBELOW_PREMIUM = 4,
    DABOVE_WAIVER = 5,
    DNO_WAIVER = 6,
    DNO_PREMIUM = 7,
    DNON_SMOKERS = 8,
    DMISSING_GUARS = 9,
    DABOVE_AGE = 10,
    DBELOW_AGE = 11,
    DNOT_ENOUGH = 12,
    DNO_MONTH_FACTOR = 13,
    DPREFERRED = 14,
    DNOT_IN_STATE = 15,
    DBELOW_MODE_PREM = 16,
    DBELOW_PR1 = 17,
    DMISSING_RENS = 18,
    DNOT_PREFERRED = 19,
    DBELOW_ABS_FACE = 20,
    DBEST_RATING = 21,
    DBEST_CATEG = 22,
    DNO_JOINT_AGES = 23,
    DVOSK_SCORE = 24,
    DNO_QTLY_FACTOR = 25,
    DNO_SEMI_FACTOR = 26,
    DNOT_PREFPLUS = 27,
};

// The actions of the product database window.
enum class TListAction : int {
    NONE = 0,
    REBUILD_INDEX = 1,
    LIST_ALL_COMPS = 2,
    LIST_PRODS_BY_COMP = 3,
    LIST_SINGLE_PROD = 4,
    LIST_PRODS_BY_CATEG = 5,
    SELECT_COMPS = 6,
    ENABLE_COMPS = 7,
    ENABLE_PRODS_BY_CATEG = 8,
    ENABLE_STATE_CODES = 9,
    PATCH_FILE = 10,
    FIND_UPDATE_FILE = 11,
    CHANGE_STATE_LICENSE = 12,
    LIST_PRODS_BY_PROD_CODE = 13,
};

#pragma pack(push, 1)

// TFraggle, one life's quote request, 41 bytes:
//   0 ProdChoice  2 OrigAge  4 WorkingAge  6 SexNum  8 Smoker  9 Pref  10 Plus
//   11 WaiverWanted  12 ClientNum  14 PrColNum  16 IsLastClient  18 AllClientReg
//   20 ClientInfoNum  22 FaceAmount  26 TotalFaceAmounts  30 DoingMultiLife
//   32 NearestAge  34 ActualAge  36 StateNum  38 RatingType  39 CompanyRating
//   40 CompanyCateg
// Passed to the quote exports inside TDFraggleArray.
struct TFraggle {
    int16_t ProdChoice;
    int16_t OrigAge;
    int16_t WorkingAge;
    int16_t SexNum;
    char Smoker;
    char Pref;
    char Plus;
    char WaiverWanted;
    int16_t ClientNum;
    int16_t PrColNum;
    StoredBool16 IsLastClient;
    int16_t AllClientReg;
    int16_t ClientInfoNum;
    float FaceAmount;
    float TotalFaceAmounts;
    StoredBool16 DoingMultiLife;
    int16_t NearestAge;
    int16_t ActualAge;
    int16_t StateNum;
    char RatingType;
    char CompanyRating;
    char CompanyCateg;
};
static_assert(sizeof(TFraggle) == 41);
static_assert(offsetof(TFraggle, Smoker) == 8 && offsetof(TFraggle, ClientNum) == 12);
static_assert(offsetof(TFraggle, IsLastClient) == 16 && offsetof(TFraggle, ClientInfoNum) == 20);
static_assert(offsetof(TFraggle, FaceAmount) == 22 && offsetof(TFraggle, TotalFaceAmounts) == 26);
static_assert(offsetof(TFraggle, DoingMultiLife) == 30 && offsetof(TFraggle, NearestAge) == 32);
static_assert(offsetof(TFraggle, ActualAge) == 34 && offsetof(TFraggle, StateNum) == 36);
static_assert(offsetof(TFraggle, RatingType) == 38 && offsetof(TFraggle, CompanyCateg) == 40);

// TDFraggleArray, 82 bytes: 0 first life, 41 second life.
struct TDFraggleArray {
    TFraggle Fraggle[2];
};
static_assert(sizeof(TDFraggleArray) == 82);

// TTMiniFraggle, 16 bytes, a life inside a Pick 12 heading (pick.dat):
//   0 FaceAmount (9)  9 ActualAge  10 NearestAge  11 Male  12 Smoker  13 Pref
//   14 PrefPlus  15 DummySpace
struct TTMiniFraggle {
    char FaceAmount[9];
    uint8_t ActualAge;
    uint8_t NearestAge;
    StoredBool8 Male;
    StoredBool8 Smoker;
    StoredBool8 Pref;
    StoredBool8 PrefPlus;
    StoredBool8 DummySpace;
};
static_assert(sizeof(TTMiniFraggle) == 16);
static_assert(offsetof(TTMiniFraggle, ActualAge) == 9 && offsetof(TTMiniFraggle, DummySpace) == 15);

// TWinCat, one rate category as the engine lists it, 347 bytes:
//   0 Name (100)  100 SFName (13, short name)  113 FName (100, French)
//   213 FSFName (13)  226 FontName (100)  326 FontStyle  327 FontColor
//   331 BackColor  335 GuarOnly  336 Letter  337 Term  338 MaxAge
//   339 ForMorva ("Y" = offered)  340 reserved  341-344 ForFutureProd1-4
//   345 SpecialCase  346 SpecialCaseLetter
// Two of them in each _ColHeader (pick.dat).
struct TWinCat {
    char Name[100];
    char SFName[13];
    char FName[100];
    char FSFName[13];
    char FontName[100];
    uint8_t FontStyle;
    uint32_t FontColor;
    uint32_t BackColor;
    char GuarOnly;
    char Letter;
    char Term;
    char MaxAge;
    char ForMorva;
    uint8_t reserved340;
    char ForFutureProd1;
    char ForFutureProd2;
    char ForFutureProd3;
    char ForFutureProd4;
    char SpecialCase;
    char SpecialCaseLetter;
};
static_assert(sizeof(TWinCat) == 347);
static_assert(offsetof(TWinCat, SFName) == 100 && offsetof(TWinCat, FName) == 113);
static_assert(offsetof(TWinCat, FSFName) == 213 && offsetof(TWinCat, FontName) == 226);
static_assert(offsetof(TWinCat, FontStyle) == 326 && offsetof(TWinCat, FontColor) == 327);
static_assert(offsetof(TWinCat, BackColor) == 331 && offsetof(TWinCat, GuarOnly) == 335);
static_assert(offsetof(TWinCat, Letter) == 336 && offsetof(TWinCat, ForMorva) == 339);
static_assert(offsetof(TWinCat, reserved340) == 340 && offsetof(TWinCat, ForFutureProd1) == 341);
static_assert(offsetof(TWinCat, SpecialCase) == 345 && offsetof(TWinCat, SpecialCaseLetter) == 346);

// TAccumInfo, 18 bytes: 0 AccumYear, 2 AccumInfo (a double for each of columns 0
// and 1). Seven in TExtraProductInfo.
struct TAccumInfo {
    int16_t AccumYear;
    double AccumInfo[2];
};
static_assert(sizeof(TAccumInfo) == 18);

// TValues, 17 bytes: 0 Age, 1 Values (two amounts). Twelve in TExtraProductInfo,
// six for each of the two value tables.
struct TValues {
    char Age;
    double Values[2];
};
static_assert(sizeof(TValues) == 17);

// TExtraProductInfo, extra values of one product for the quote windows, 1,113
// bytes; the offset of every field is on its line. The re-entry areas are kept
// as bytes.
struct TExtraProductInfo {
    int16_t ConAge;                   // 0
    int16_t RenAge;                   // 2
    char Phrase[256];                 // 4
    char BestNumber[6];               // 260
    char PrintOutCol1[50];            // 266
    char PrintOutCol2[50];            // 316
    char CommentLine1[41];            // 366
    char CommentLine2[41];            // 407
    char CommentLine3[41];            // 448
    char CommentLine4[41];            // 489
    TAccumInfo AccumInfo[7];          // 530
    uint8_t ReentAge[32];             // 656
    uint8_t ReentPrem[128];           // 688
    int16_t NumberOfReentries;        // 816
    char category;                    // 818
    StoredBool16 IsTwoCol[2];         // 819 per value table
    StoredBool16 IsTypeCSVPUV;        // 823
    StoredBool16 AreValuesEmpty[2];   // 825 per value table
    TValues CSOrPUValues[12];         // 829 six per value table
    char CSVPUVHeading[2][13];        // 1033 per value table
    int16_t PremDuration;             // 1059
    int16_t WaivDuration;             // 1061
    int16_t WPRen2Age;                // 1063
    StoredBool16 WaiverAvailable;     // 1065
    StoredBool16 IsTermProduct;       // 1067
    StoredBool8 ChildrensRider;       // 1069
    StoredBool8 SoldByFamily;         // 1070
    char FaceAmountPerUnit;           // 1071
    char MinNumUnits;                 // 1072
    char MaxNumUnits;                 // 1073
    char MaxNumChildren;              // 1074
    float PricePerUnit;               // 1075
    StoredBool8 FirstPremiumDiscount; // 1079
    StoredBool8 AnnualDiscountOnly;   // 1080
    float DiscountPercent;            // 1081
    char BestGrade[21];               // 1085
    char ProductCode[5];              // 1106
    StoredBool8 IsROP;                // 1111
    StoredBool8 UseAst;               // 1112
};
static_assert(sizeof(TExtraProductInfo) == 1113);
static_assert(offsetof(TExtraProductInfo, Phrase) == 4 && offsetof(TExtraProductInfo, BestNumber) == 260);
static_assert(offsetof(TExtraProductInfo, PrintOutCol1) == 266 && offsetof(TExtraProductInfo, PrintOutCol2) == 316);
static_assert(offsetof(TExtraProductInfo, CommentLine1) == 366 && offsetof(TExtraProductInfo, AccumInfo) == 530);
static_assert(offsetof(TExtraProductInfo, ReentAge) == 656 && offsetof(TExtraProductInfo, ReentPrem) == 688);
static_assert(offsetof(TExtraProductInfo, NumberOfReentries) == 816 && offsetof(TExtraProductInfo, category) == 818);
static_assert(offsetof(TExtraProductInfo, IsTwoCol) == 819 && offsetof(TExtraProductInfo, IsTypeCSVPUV) == 823);
static_assert(offsetof(TExtraProductInfo, AreValuesEmpty) == 825 && offsetof(TExtraProductInfo, CSOrPUValues) == 829);
static_assert(offsetof(TExtraProductInfo, CSVPUVHeading) == 1033 && offsetof(TExtraProductInfo, PremDuration) == 1059);
static_assert(offsetof(TExtraProductInfo, WaiverAvailable) == 1065 && offsetof(TExtraProductInfo, ChildrensRider) == 1069);
static_assert(offsetof(TExtraProductInfo, FaceAmountPerUnit) == 1071 && offsetof(TExtraProductInfo, PricePerUnit) == 1075);
static_assert(offsetof(TExtraProductInfo, FirstPremiumDiscount) == 1079);
static_assert(offsetof(TExtraProductInfo, DiscountPercent) == 1081 && offsetof(TExtraProductInfo, BestGrade) == 1085);
static_assert(offsetof(TExtraProductInfo, ProductCode) == 1106 && offsetof(TExtraProductInfo, IsROP) == 1111);

// TComment, 165 bytes: 0 NumComments, 1 CommentLine1 to CommentLine4 (41 each).
// Product and agent comments of a product; two in TProdDetail.
struct TComment {
    uint8_t NumComments;
    char CommentLine1[41];
    char CommentLine2[41];
    char CommentLine3[41];
    char CommentLine4[41];
};
static_assert(sizeof(TComment) == 165);

// TProdDetail, one product's premium detail, 437 bytes:
//   0 ClientNum  2-73 nine doubles  74 RateCardRef (13)  87 DateOfRateCard
//   93 DateEnteredByVellomark  99 DateLastChangedByVellomark  105 ProductComments
//   270 AgentComments  435 FeeReduced
struct TProdDetail {
    int16_t ClientNum;
    double RatePerThousand;
    double TotalPremWithoutPolicyFee;
    double PolicyFee;
    double TotalPremium;
    double MonthlyPremium;
    double SemiPremium;
    double QuartPremium;
    double BandFrom;
    double BandTo;
    char RateCardRef[13];
    TBasicDate DateOfRateCard;
    TBasicDate DateEnteredByVellomark;
    TBasicDate DateLastChangedByVellomark;
    TComment ProductComments;
    TComment AgentComments;
    StoredBool16 FeeReduced;
};
static_assert(sizeof(TProdDetail) == 437);
static_assert(offsetof(TProdDetail, RatePerThousand) == 2 && offsetof(TProdDetail, BandTo) == 66);
static_assert(offsetof(TProdDetail, RateCardRef) == 74 && offsetof(TProdDetail, DateOfRateCard) == 87);
static_assert(offsetof(TProdDetail, DateEnteredByVellomark) == 93);
static_assert(offsetof(TProdDetail, DateLastChangedByVellomark) == 99);
static_assert(offsetof(TProdDetail, ProductComments) == 105 && offsetof(TProdDetail, AgentComments) == 270);
static_assert(offsetof(TProdDetail, FeeReduced) == 435);

// THealthLookupRecord, the health pre-pass of a comparison, 12 bytes:
//   0 Valid (one byte per client)  2 MappedID (two 16-bit columns)
//   6 DoNonSmokeLookup  7 DoingSmokeNonSmoke  8 NumberOfNonSmoke  10 NumValidNonSmoke
struct THealthLookupRecord {
    uint8_t Valid[2];
    uint8_t MappedID[4];
    StoredBool8 DoNonSmokeLookup;
    StoredBool8 DoingSmokeNonSmoke;
    int16_t NumberOfNonSmoke;
    int16_t NumValidNonSmoke;
};
static_assert(sizeof(THealthLookupRecord) == 12);
static_assert(offsetof(THealthLookupRecord, DoNonSmokeLookup) == 6);
static_assert(offsetof(THealthLookupRecord, NumberOfNonSmoke) == 8);

// Pick 12 comparison records: twelve columns each.
constexpr int Pick5Columns = 12;

// D_ResultT, the results of a comparison, 13,704 bytes (per column in brackets):
//   0 Results (60 doubles)  5760 AstResult (60 chars)  6480 Accums (12 doubles)
//   7632 Indices (12 doubles)  8784 WaiverEnds  8796 Display  8808 LastDisplay
//   8820 IsGuar  8832 Title (100)  10032 TitleG  11232 _Title  12432 _TitleG
//   13632 GuarFor  13644 RenAge (16-bit)  13668 ConvAge (16-bit)  13692 IsNearest
// Filled by the comparison-column store from pick.dat; copied out whole.
struct D_ResultT {
    double Results[Pick5Columns][60];
    char AstResult[Pick5Columns][60];
    double Accums[Pick5Columns][12];
    double Indices[Pick5Columns][12];
    uint8_t WaiverEnds[Pick5Columns];
    uint8_t Display[Pick5Columns];
    uint8_t LastDisplay[Pick5Columns];
    uint8_t IsGuar[Pick5Columns];
    char Title[Pick5Columns][100];
    char TitleG[Pick5Columns][100];
    char _Title[Pick5Columns][100];
    char _TitleG[Pick5Columns][100];
    uint8_t GuarFor[Pick5Columns];
    int16_t RenAge[Pick5Columns];
    int16_t ConvAge[Pick5Columns];
    uint8_t IsNearest[Pick5Columns];
};
static_assert(sizeof(D_ResultT) == 13704);
static_assert(offsetof(D_ResultT, AstResult) == 5760 && offsetof(D_ResultT, Accums) == 6480);
static_assert(offsetof(D_ResultT, Indices) == 7632 && offsetof(D_ResultT, WaiverEnds) == 8784);
static_assert(offsetof(D_ResultT, Display) == 8796 && offsetof(D_ResultT, LastDisplay) == 8808);
static_assert(offsetof(D_ResultT, IsGuar) == 8820 && offsetof(D_ResultT, Title) == 8832);
static_assert(offsetof(D_ResultT, TitleG) == 10032 && offsetof(D_ResultT, _Title) == 11232);
static_assert(offsetof(D_ResultT, _TitleG) == 12432 && offsetof(D_ResultT, GuarFor) == 13632);
static_assert(offsetof(D_ResultT, RenAge) == 13644 && offsetof(D_ResultT, ConvAge) == 13668);
static_assert(offsetof(D_ResultT, IsNearest) == 13692);

// _ColHeader, one comparison column's heading, 820 bytes:
//   0 P5ProdName (41)  41 P5CompName (41)  82 Valid  83 DataCategory
//   84 ProductCode (5)  89 Pref  90 CompanyCode (5)  95 Plus  96-103 Pref2..Plus5
//   104 SmokerRate  105 ILetter  106 Flag  107 WinCat  454 GWinCat  801 RenAge
//   803 ConvAge  805 IsNearest  806 DummySpace (14)
// pick.dat keeps the first 815 bytes of it per column.
struct _ColHeader {
    char P5ProdName[41];
    char P5CompName[41];
    StoredBool8 Valid;
    char DataCategory;
    char ProductCode[5];
    StoredBool8 Pref;
    char CompanyCode[5];
    StoredBool8 Plus;
    StoredBool8 Pref2;
    StoredBool8 Plus2;
    StoredBool8 Pref3;
    StoredBool8 Plus3;
    StoredBool8 Pref4;
    StoredBool8 Plus4;
    StoredBool8 Pref5;
    StoredBool8 Plus5;
    StoredBool8 SmokerRate;
    char ILetter;
    char Flag;
    TWinCat WinCat;
    TWinCat GWinCat;
    int16_t RenAge;
    int16_t ConvAge;
    StoredBool8 IsNearest;
    uint8_t DummySpace[14];
};
static_assert(sizeof(_ColHeader) == 820);
static_assert(offsetof(_ColHeader, Valid) == 82 && offsetof(_ColHeader, ProductCode) == 84);
static_assert(offsetof(_ColHeader, Pref) == 89 && offsetof(_ColHeader, CompanyCode) == 90);
static_assert(offsetof(_ColHeader, Plus) == 95 && offsetof(_ColHeader, Pref2) == 96);
static_assert(offsetof(_ColHeader, SmokerRate) == 104 && offsetof(_ColHeader, Flag) == 106);
static_assert(offsetof(_ColHeader, WinCat) == 107 && offsetof(_ColHeader, GWinCat) == 454);
static_assert(offsetof(_ColHeader, RenAge) == 801 && offsetof(_ColHeader, ConvAge) == 803);
static_assert(offsetof(_ColHeader, IsNearest) == 805 && offsetof(_ColHeader, DummySpace) == 806);

// TPick5Header, the comparison's heading, 212 bytes:
//   0 Header (12)  12 EOFChar  13 ClientName (41)  54 AgentName (41)
//   95 FaceAmount (9)  104 ActualAge  105 NearestAge  106 Male  107 Smoker
//   108 Pref  109 StateNum  110 Plus  111 FiledClients  112 MiniFraggle (5 x 16)
//   192 DummySpace (20)
// pick.dat keeps the first 211 bytes of it per client.
struct TPick5Header {
    uint8_t Header[12];
    char EOFChar;
    char ClientName[41];
    char AgentName[41];
    char FaceAmount[9];
    uint8_t ActualAge;
    uint8_t NearestAge;
    StoredBool8 Male;
    StoredBool8 Smoker;
    StoredBool8 Pref;
    uint8_t StateNum;
    StoredBool8 Plus;
    uint8_t FiledClients;
    TTMiniFraggle MiniFraggle[5];
    uint8_t DummySpace[20];
};
static_assert(sizeof(TPick5Header) == 212);
static_assert(offsetof(TPick5Header, EOFChar) == 12 && offsetof(TPick5Header, ClientName) == 13);
static_assert(offsetof(TPick5Header, AgentName) == 54 && offsetof(TPick5Header, FaceAmount) == 95);
static_assert(offsetof(TPick5Header, ActualAge) == 104 && offsetof(TPick5Header, StateNum) == 109);
static_assert(offsetof(TPick5Header, Plus) == 110 && offsetof(TPick5Header, FiledClients) == 111);
static_assert(offsetof(TPick5Header, MiniFraggle) == 112 && offsetof(TPick5Header, DummySpace) == 192);

// TPick5Headings, 1,944 bytes: 0 CompanyName, 972 ProductName (12 entries of 81).
struct TPick5Headings {
    char CompanyName[Pick5Columns][81];
    char ProductName[Pick5Columns][81];
};
static_assert(sizeof(TPick5Headings) == 1944);
static_assert(offsetof(TPick5Headings, ProductName) == 972);

// TPick5ExtraInfo, 82 bytes: 0 ProductFamName (41), 41 RateCategory (41).
// pick.dat keeps one per column.
struct TPick5ExtraInfo {
    char ProductFamName[41];
    char RateCategory[41];
};
static_assert(sizeof(TPick5ExtraInfo) == 82);

// TRowResult, one year line of a single-product quote, 48 bytes:
//   0 DiscountFlag  2 Age  4 CurrAstAge  6 GuarAstAge  8 BasicPremGuar
//   16 BasicPremCurr  24 Waiver  32 Column5  40 Column6
struct TRowResult {
    int16_t DiscountFlag;
    int16_t Age;
    int16_t CurrAstAge;
    int16_t GuarAstAge;
    double BasicPremGuar;
    double BasicPremCurr;
    double Waiver;
    double Column5;
    double Column6;
};
static_assert(sizeof(TRowResult) == 48);
static_assert(offsetof(TRowResult, BasicPremGuar) == 8 && offsetof(TRowResult, BasicPremCurr) == 16);
static_assert(offsetof(TRowResult, Waiver) == 24 && offsetof(TRowResult, Column5) == 32);
static_assert(offsetof(TRowResult, Column6) == 40);

// TProductLineFigures, the premiums of one comparison result row as numbers,
// 24 bytes: 0 Premium  8 SecondPremium  16 HasPremium  17 HasSecondPremium
// 18 six zero bytes. A flag is 1 where the row's text (GetSingleProductLine)
// shows that figure: not for a rejected row, nor where the text is "N/A".
struct TProductLineFigures {
    double Premium;
    double SecondPremium;
    uint8_t HasPremium;
    uint8_t HasSecondPremium;
    uint8_t Reserved[6];
};
static_assert(sizeof(TProductLineFigures) == 24);
static_assert(offsetof(TProductLineFigures, SecondPremium) == 8);
static_assert(offsetof(TProductLineFigures, HasPremium) == 16 && offsetof(TProductLineFigures, HasSecondPremium) == 17);

// TDCompProdIndexes, one product of the product index as a quote names it, 18
// bytes: 0 CompanyCode (5)  5 BestFitNeeded  9 ProductIndexes  13 ProductOffsets
// (one 16-bit entry per client each)  17 _ProductCategory
struct TDCompProdIndexes {
    char CompanyCode[5];
    int16_t BestFitNeeded[2];
    int16_t ProductIndexes[2];
    int16_t ProductOffsets[2];
    char _ProductCategory;
};
static_assert(sizeof(TDCompProdIndexes) == 18);
static_assert(offsetof(TDCompProdIndexes, BestFitNeeded) == 5);
static_assert(offsetof(TDCompProdIndexes, ProductIndexes) == 9);
static_assert(offsetof(TDCompProdIndexes, ProductOffsets) == 13);
static_assert(offsetof(TDCompProdIndexes, _ProductCategory) == 17);

// PrefState, 8 bytes: counts of Pick 12 columns by class.
struct PrefState {
    int16_t pref;
    int16_t prefplus;
    int16_t reg;
    int16_t regplus;
};
static_assert(sizeof(PrefState) == 8);

// TExpRisk, one class variant of a product family, 44 bytes:
//   0 Text (32)  32 Selected  34 Available  36 RejButWasAsked  38 ClientNum
//   40 RGPFType  42 Offset
struct TExpRisk {
    char Text[32];
    StoredBool16 Selected;
    StoredBool16 Available;
    StoredBool16 RejButWasAsked;
    int16_t ClientNum;
    int16_t RGPFType;
    int16_t Offset;
};
static_assert(sizeof(TExpRisk) == 44);
static_assert(offsetof(TExpRisk, Selected) == 32 && offsetof(TExpRisk, ClientNum) == 38);
static_assert(offsetof(TExpRisk, Offset) == 42);

// TProdCode, 6 bytes: 0 ProdCode (5), 5 ProdCodez.
struct TProdCode {
    char ProdCode[5];
    char ProdCodez;
};
static_assert(sizeof(TProdCode) == 6);

// TDJointEqu, one joint-equivalent entry as exported, 15 bytes:
//   0 CompanyCode (5)  5 Categ  6 IsSmoker  8 IsMale  10 IsPref  12 IsPlus  14 Age
struct TDJointEqu {
    char CompanyCode[5];
    char Categ;
    StoredBool16 IsSmoker;
    StoredBool16 IsMale;
    StoredBool16 IsPref;
    StoredBool16 IsPlus;
    uint8_t Age;
};
static_assert(sizeof(TDJointEqu) == 15);
static_assert(offsetof(TDJointEqu, Categ) == 5 && offsetof(TDJointEqu, IsSmoker) == 6);
static_assert(offsetof(TDJointEqu, IsMale) == 8 && offsetof(TDJointEqu, IsPref) == 10);
static_assert(offsetof(TDJointEqu, IsPlus) == 12 && offsetof(TDJointEqu, Age) == 14);

// TCommonProd, a product family, 798 bytes: 0 MonthlyAvail, 2 QuarterlyAvail,
// 4 HalfAvail, 6 the 18 class variants, which are also seen as the groups PFNS
// (6), RGNS (6), PFSM (3) and RGSM (3) in that order.
struct TCommonProd {
    StoredBool16 MonthlyAvail;
    StoredBool16 QuarterlyAvail;
    StoredBool16 HalfAvail;
    TExpRisk ExpRisk[18];

    TExpRisk* PFNS() { return ExpRisk; }
    TExpRisk* RGNS() { return ExpRisk + 6; }
    TExpRisk* PFSM() { return ExpRisk + 12; }
    TExpRisk* RGSM() { return ExpRisk + 15; }
};
static_assert(sizeof(TCommonProd) == 798);
static_assert(offsetof(TCommonProd, ExpRisk) == 6);

// TNewCompInfo, one company's address record, 379 bytes:
//   0 CompanyCode (5)  5 CompanyName (41)  46 Address1 (51)  97 Address2 (51)
//   148 City (31)  179 State  180 Code (11)  191 Phone (11)  202 Fax (11)
//   213 TollFree (11)  224 Marketing (51)  275 MoreInfo  276 VersionMagicNum
//   277 WebAddress (51)  328 EmailAddress (51)
struct TNewCompInfo {
    char CompanyCode[5];
    char CompanyName[41];
    char Address1[51];
    char Address2[51];
    char City[31];
    uint8_t State;
    char Code[11];
    char Phone[11];
    char Fax[11];
    char TollFree[11];
    char Marketing[51];
    StoredBool8 MoreInfo;
    char VersionMagicNum;
    char WebAddress[51];
    char EmailAddress[51];
};
static_assert(sizeof(TNewCompInfo) == 379);
static_assert(offsetof(TNewCompInfo, State) == 179 && offsetof(TNewCompInfo, Marketing) == 224);
static_assert(offsetof(TNewCompInfo, MoreInfo) == 275 && offsetof(TNewCompInfo, WebAddress) == 277);
static_assert(offsetof(TNewCompInfo, EmailAddress) == 328);

// TListProdInfo, one product of a category product list, 115 bytes:
//   0 ProductName (41)  41 CompanyCode (5)  46 ProdCode (5)  51 NameCode (20)
//   71 RateCardRef (13)  84 DateOfRateCard  90 DateProdCreated  96 DateProdChanged
//   102 IsDisabled  104 StateCodes (9)  113 DiskPosn
struct TListProdInfo {
    char ProductName[41];
    char CompanyCode[5];
    char ProdCode[5];
    char NameCode[20];
    char RateCardRef[13];
    TBasicDate DateOfRateCard;
    TBasicDate DateProdCreated;
    TBasicDate DateProdChanged;
    StoredBool16 IsDisabled;
    uint8_t StateCodes[9];
    int16_t DiskPosn;
};
static_assert(sizeof(TListProdInfo) == 115);
static_assert(offsetof(TListProdInfo, RateCardRef) == 71 && offsetof(TListProdInfo, DateOfRateCard) == 84);
static_assert(offsetof(TListProdInfo, IsDisabled) == 102 && offsetof(TListProdInfo, StateCodes) == 104);
static_assert(offsetof(TListProdInfo, DiskPosn) == 113);

// TGatherHeader, 20 bytes: 0 magic, 4 Monthly, 5 autoindex, 6 num, 8 xtop_date (12).
struct TGatherHeader {
    uint32_t magic;
    char Monthly;
    char autoindex;
    int16_t num;
    char xtop_date[12];
};
static_assert(sizeof(TGatherHeader) == 20);
static_assert(offsetof(TGatherHeader, num) == 6 && offsetof(TGatherHeader, xtop_date) == 8);

// TMenuStr, 51 bytes: one zero-terminated menu text.
struct TMenuStr {
    char Text[51];
};
static_assert(sizeof(TMenuStr) == 51);

// TDFamilyRates, the product families of one product for one quote, 2,312 bytes,
// one entry per class variant of TCommonProd:
//   0 Selected  2 CommonProductFamily  800 PremiumAAmounts  944 PremiumMAmounts
//   1088 WaiverAmounts  1232 FamilyID  1250 ImageIndexs  1286 ProductSmokerStatus
//   1322 Checked  1358 MenuText  2276 SortIndex
struct TDFamilyRates {
    int16_t Selected;
    TCommonProd CommonProductFamily;
    double PremiumAAmounts[18];
    double PremiumMAmounts[18];
    double WaiverAmounts[18];
    char FamilyID[18];
    int16_t ImageIndexs[18];
    int16_t ProductSmokerStatus[18];
    StoredBool16 Checked[18];
    TMenuStr MenuText[18];
    int16_t SortIndex[18];
};
static_assert(sizeof(TDFamilyRates) == 2312);
static_assert(offsetof(TDFamilyRates, PremiumAAmounts) == 800);
static_assert(offsetof(TDFamilyRates, FamilyID) == 1232 && offsetof(TDFamilyRates, ImageIndexs) == 1250);
static_assert(offsetof(TDFamilyRates, Checked) == 1322 && offsetof(TDFamilyRates, MenuText) == 1358);
static_assert(offsetof(TDFamilyRates, SortIndex) == 2276);

#pragma pack(pop)
