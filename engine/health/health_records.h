#pragma once
// The records of the health analysis, byte-packed images shared by the engine
// side and the windows: a product's criteria for one health status
// (THealthProdRecord, the unit health.dat stores) and one client's questionnaire
// answers (THealthClient, read in place by the validation).

#include <cstddef>
#include <cstdint>

#include "engine/base/info_rec.h"

#pragma pack(push, 1)

// Results of a validation. The "Cigs" pair replaces no-go and do-not-know for a
// client who uses tobacco other than cigarettes and met every tobacco limit.
enum THealthResult : int32_t { hrGo = 0, hrNoGo = 1, hrDoNotKnow = 2, hrNoGoCigs = 3, hrDoNotKnowCigs = 4 };

// Bits of ValidBits: which parts a record holds (bit 6 is never used).
enum HealthPart : int {
    PartTobacco = 0,
    PartWeight = 1,
    PartBloodPressure = 2,
    PartCholesterol = 3,
    PartDriving = 4,
    PartFamily = 5,
    PartSubstanceAbuse = 7,
    PartWeightByAge = 8,
    PartFamilyByAge = 9,
    PartDrivingByAge = 10,
};

// The diseases of the family history, in record order.
enum FamilyDisease : int {
    CVD,
    CAD,
    CVI,
    CVA,
    Diabetes,
    KidneyDisease,
    ColonCancer,
    IntestinalCancer,
    BreastCancer,
    ProstateCancer,
    OtherInternalCancer,
    MalignantMelanoma,
    BasalCellCarcinoma,
    OvarianCancer,
    DiseaseCount
};

constexpr int MaxSecondaryCodes = 35;
constexpr int HeightSteps = 31;  // 4 ft 6 in to 7 ft 0 in, one inch a step
constexpr int MaxCriteriaTables = 3;
constexpr int MaxRanges = 100;
constexpr int MaxAgeTables = 6;

// THealthProdRecord, 10,518 bytes (integers little-endian, flags one byte):
//      0    11  HdrBase: ValidBits (32-bit), HealthStatus, NumSecondaryCodes, ProdCode[5]
//     11   175  SecondaryCodes: 35 codes of 4 characters and a zero byte
//    186    10  TobaccoInfo: five allow flags, five limits
//    196   125  WeightInfo: IsUniSex, MaxWeight[sex 2][height 31] (pounds)
//    321 3,639  BPDetails: IsUniSex, NumberOfTables, BaseSizeWritten, bpi[table 3][sex 2]
//  3,960 4,839  CDetails: as BPDetails, with cholesterol rows
//  8,799    25  DDetails: base, four conviction years, DrivingRow[3][2]
//  8,824   108  FHDetails: SizeOfFamilyBase, NumberOfTables, MustMeetAllTables, fi[3]
//  8,932     4  SADetails
//  8,936   758  WeightDetailsNew: IsUniSex, NumTables, six age tables
//  9,694   661  FHDetailsNew: NumberOfAgeTables, six age tables of family criteria
// 10,355   163  DrivingDetailsNew: NumberOfAgeTables, six age tables of driving criteria
struct TBaseHealthProdHeader {
    int32_t ValidBits;
    uint8_t HealthStatus;
    uint8_t NumSecondaryCodes;
    char ProdCode[5];
};
static_assert(sizeof(TBaseHealthProdHeader) == 11);

struct THealthProdHeader {
    TBaseHealthProdHeader HdrBase;
    char SecondaryCodes[MaxSecondaryCodes][5];
};
static_assert(sizeof(THealthProdHeader) == 186);

struct TTobaccoInfo {
    uint8_t AllowCigarettes;
    uint8_t AllowCigars;
    uint8_t AllowPipes;
    uint8_t AllowChewingTobacco;
    uint8_t AllowOtherNicotine;
    // Allowed: most a day; not allowed: least years since the last use.
    uint8_t MaxMinAllowCigarettes;
    uint8_t MaxMinAllowCigars;
    uint8_t MinAllowPipe;
    uint8_t MinAllowChewingTobacco;
    uint8_t MinAllowOtherNicotine;
};
static_assert(sizeof(TTobaccoInfo) == 10);

struct TWeightInfoOld {
    uint8_t IsUniSex;
    int16_t MaxWeight[2][HeightSteps];
};
static_assert(sizeof(TWeightInfoOld) == 125);

struct TBaseTableInfo {
    uint8_t IsUniSex;
    uint8_t NumberOfTables;
    uint8_t BaseSizeWritten;
};
static_assert(sizeof(TBaseTableInfo) == 3);

struct TBPressureRow {
    uint8_t FromAge;
    uint8_t ToAge;
    int16_t MaxSystolicBloodPressure;
    int16_t MaxDystolicBloodPressure;
};
static_assert(sizeof(TBPressureRow) == 6);

struct TBPressureInfo {
    uint8_t NumRanges;
    uint8_t AllowMedication;
    int16_t NumMonthsSinceLastMedicated;
    int16_t MedControlDuration;
    TBPressureRow BPressureRow[MaxRanges];
};
static_assert(sizeof(TBPressureInfo) == 606);
static_assert(offsetof(TBPressureInfo, BPressureRow) == 6);

struct TBPressureDetails {
    TBaseTableInfo BPBase;
    TBPressureInfo bpi[MaxCriteriaTables][2];
};
static_assert(sizeof(TBPressureDetails) == 3639);

struct TCholesterolRow {
    uint8_t FromAge;
    uint8_t ToAge;
    int16_t MaxCh;
    float MaxHDLRatio;
};
static_assert(sizeof(TCholesterolRow) == 8);

struct TCholesterolInfo {
    uint8_t NumRanges;
    uint8_t AllowMedication;
    int16_t NumMonthsSinceLastMedicated;
    int16_t MedControlDuration;
    TCholesterolRow CholesterolRow[MaxRanges];
};
static_assert(sizeof(TCholesterolInfo) == 806);
static_assert(offsetof(TCholesterolInfo, CholesterolRow) == 6);

struct TCholesterolDetails {
    TBaseTableInfo CBase;
    TCholesterolInfo ci[MaxCriteriaTables][2];
};
static_assert(sizeof(TCholesterolDetails) == 4839);

struct TDrivingRow {
    uint8_t MaxViolations;
    int16_t TimePeriod;  // months
};
static_assert(sizeof(TDrivingRow) == 3);

struct TDrivingInfo {
    // Years during which no such conviction is allowed.
    uint8_t Reckless;
    uint8_t Dwi;
    uint8_t Suspended;
    uint8_t MoreThanOneAccident;
    TDrivingRow DrivingRow[MaxCriteriaTables][2];
};
static_assert(sizeof(TDrivingInfo) == 22);

struct TDrivingDetails {
    TBaseTableInfo DBase;
    TDrivingInfo di;
};
static_assert(sizeof(TDrivingDetails) == 25);

struct TCutoffInfo {
    uint8_t Number;  // members that reject the client; 0: cutoff not used
    uint8_t Age;     // a death or contraction before this age counts
    uint8_t ParentOnly;
};
static_assert(sizeof(TCutoffInfo) == 3);

// Cutoff 0 counts deaths, cutoff 1 contractions. Per disease: [0] the disease
// is named; [1] not counted for members who contracted it when both cutoffs
// are used.
struct TFamilyInfo {
    TCutoffInfo Cutoff[2];
    uint8_t Diseases[DiseaseCount][2];
    uint8_t SizeFixedExtraVars;
};
static_assert(sizeof(TFamilyInfo) == 35);
static_assert(offsetof(TFamilyInfo, SizeFixedExtraVars) == 34);

struct TFamilyBase {
    uint8_t NumberOfTables;
    uint8_t MustMeetAllTables;
};
static_assert(sizeof(TFamilyBase) == 2);

struct TFamilyDetails {
    uint8_t SizeOfFamilyBase;
    TFamilyBase FHBase;
    TFamilyInfo fi[MaxCriteriaTables];
};
static_assert(sizeof(TFamilyDetails) == 108);

struct TSubstanceAbuseInfo {
    // A non-zero Alcohal or Drugs applies the criterion; years above 98 allow
    // no past treatment at all.
    uint8_t Alcohal;
    uint8_t AlcYearsSinceTreatment;
    uint8_t Drugs;
    uint8_t DrugYearsSinceTreatment;
};
struct TSubstanceAbuseDetails {
    TSubstanceAbuseInfo sa;
};
static_assert(sizeof(TSubstanceAbuseDetails) == 4);

struct TWeightInfoNew {
    uint8_t AgeFrom;
    uint8_t AgeTo;
    int16_t MaxWeight[2][HeightSteps];
};
static_assert(sizeof(TWeightInfoNew) == 126);

struct TWeightDetailsNew {
    uint8_t IsUniSex;
    uint8_t NumTables;
    TWeightInfoNew WeightInfoNew[MaxAgeTables];
};
static_assert(sizeof(TWeightDetailsNew) == 758);

struct TFamilyDetailsAge {
    uint8_t AgeFrom;
    uint8_t AgeTo;
    uint8_t SizeOfFamilyBase;
    TFamilyBase FHBase;
    TFamilyInfo fi[MaxCriteriaTables];
};
static_assert(sizeof(TFamilyDetailsAge) == 110);

struct TFamilyDetailsNew {
    uint8_t NumberOfAgeTables;
    TFamilyDetailsAge fiAge[MaxAgeTables];
};
static_assert(sizeof(TFamilyDetailsNew) == 661);

struct TDrivingDetailsAge {
    uint8_t AgeFrom;
    uint8_t AgeTo;
    TBaseTableInfo DBase;
    TDrivingInfo di;
};
static_assert(sizeof(TDrivingDetailsAge) == 27);

struct TDrivingDetailsNew {
    uint8_t NumberOfAgeTables;
    TDrivingDetailsAge ddAge[MaxAgeTables];
};
static_assert(sizeof(TDrivingDetailsNew) == 163);

struct THealthProdRecord {
    THealthProdHeader ProductHeader;
    TTobaccoInfo TobaccoInfo;
    TWeightInfoOld WeightInfo;
    TBPressureDetails BPDetails;
    TCholesterolDetails CDetails;
    TDrivingDetails DDetails;
    TFamilyDetails FHDetails;
    TSubstanceAbuseDetails SADetails;
    TWeightDetailsNew WeightDetailsNew;
    TFamilyDetailsNew FHDetailsNew;
    TDrivingDetailsNew DrivingDetailsNew;
};
static_assert(sizeof(THealthProdRecord) == 10518);
static_assert(offsetof(THealthProdRecord, TobaccoInfo) == 186);
static_assert(offsetof(THealthProdRecord, WeightInfo) == 196);
static_assert(offsetof(THealthProdRecord, BPDetails) == 321);
static_assert(offsetof(THealthProdRecord, CDetails) == 3960);
static_assert(offsetof(THealthProdRecord, DDetails) == 8799);
static_assert(offsetof(THealthProdRecord, FHDetails) == 8824);
static_assert(offsetof(THealthProdRecord, SADetails) == 8932);
static_assert(offsetof(THealthProdRecord, WeightDetailsNew) == 8936);
static_assert(offsetof(THealthProdRecord, FHDetailsNew) == 9694);
static_assert(offsetof(THealthProdRecord, DrivingDetailsNew) == 10355);

// One member of the client's family history.
struct TFamilyAttrib {
    int16_t AgeDied;
    int16_t AgeContracted;
    uint8_t IsParent;
    uint8_t Diseases[DiseaseCount];  // FamilyDisease order
};
static_assert(sizeof(TFamilyAttrib) == 19);

struct TDAbuse {
    uint8_t UnderGoneTreatment;
    uint8_t YearsAgo;  // answer 0 to 11 of the years list
};
static_assert(sizeof(TDAbuse) == 2);

// TQuestionnaireAnswers, 195 bytes. "Bucket" fields are answers 0 to 9 of the
// period list (less than 6 months ... 15 years or more).
//    0  QAValid, the seven section flags, the five tobacco kinds
//   13  cigarettes, cigars (current, per day, last); pipe, chewing, patches
//   27  Weight, HeightFeet, HeightInches   33  blood pressure   41  cholesterol
//   55  MovingViolations[5]   65  convictions   73  NumDeaths, NumContracted
//   77  FamilyAttrib[6]   191  DrugAbuse, AlcAbuse
struct TQuestionnaireAnswers {
    uint8_t QAValid;
    uint8_t AllowTobacco;
    uint8_t AllowHeightWeight;
    uint8_t AllowBloodPressure;
    uint8_t AllowCholesterol;
    uint8_t AllowDriving;
    uint8_t AllowFamily;
    uint8_t AllowSubAbuse;
    uint8_t AllowCigarettes;
    uint8_t AllowCigars;
    uint8_t AllowPipes;
    uint8_t AllowChewingTobacco;
    uint8_t AllowNicotinePatches;
    uint8_t CurrCigarettes;
    int16_t AvgCigarettes;
    uint8_t LastCigarettes;
    uint8_t CurrCigars;
    int16_t AvgCigars;
    uint8_t LastCigars;
    uint8_t CurrPipe;
    uint8_t LastPipe;
    uint8_t CurrChewingTobacco;
    uint8_t LastChewingTobacco;
    uint8_t CurrNicotinePatches;
    uint8_t LastNicotinePatches;
    int16_t Weight;
    int16_t HeightFeet;
    int16_t HeightInches;
    int16_t SystolicPressure;
    int16_t DystolicPressure;
    uint8_t CurrBloodPressureMed;
    uint8_t BloodPressureControlDuration;
    uint8_t TreatedForHighBloodPressure;
    uint8_t LastTreatedHighBloodPressure;
    int16_t CholesterolLevel;
    double HDLRatio;
    uint8_t CurrCholesterolMed;
    uint8_t CholesterolControlDuration;
    uint8_t TreatedForHighCholesterol;
    uint8_t LastTreatedHighCholesterol;
    int16_t MovingViolations[5];
    uint8_t RecklessConviction;
    uint8_t LastRecklessConviction;
    uint8_t DwiConviction;
    uint8_t LastDwiConviction;
    uint8_t SuspendedConviction;
    uint8_t LastSuspendedConviction;
    uint8_t MoreThanOneAccident;
    uint8_t LastMoreThanOneAccident;
    int16_t NumDeaths;      // -1: the client does not know
    int16_t NumContracted;  // -1: the client does not know
    TFamilyAttrib FamilyAttrib[6];  // 0 to 2 died, 3 to 5 contracted
    TDAbuse DrugAbuse;
    TDAbuse AlcAbuse;
};
static_assert(sizeof(TQuestionnaireAnswers) == 195);
static_assert(offsetof(TQuestionnaireAnswers, CurrCigarettes) == 13);
static_assert(offsetof(TQuestionnaireAnswers, Weight) == 27);
static_assert(offsetof(TQuestionnaireAnswers, SystolicPressure) == 33);
static_assert(offsetof(TQuestionnaireAnswers, CholesterolLevel) == 41);
static_assert(offsetof(TQuestionnaireAnswers, MovingViolations) == 55);
static_assert(offsetof(TQuestionnaireAnswers, RecklessConviction) == 65);
static_assert(offsetof(TQuestionnaireAnswers, NumDeaths) == 73);
static_assert(offsetof(TQuestionnaireAnswers, FamilyAttrib) == 77);
static_assert(offsetof(TQuestionnaireAnswers, DrugAbuse) == 191);

// THealthClient, 269 bytes: ID (16-bit, the client slot 0 or 1 and so the
// result slot), Done, OrigValid, ci (the client when the analysis was last
// run), QA.
struct THealthClient {
    int16_t ID;
    uint8_t Done;
    uint8_t OrigValid;
    _clientinfo ci;
    TQuestionnaireAnswers QA;
};
static_assert(sizeof(THealthClient) == 269);
static_assert(offsetof(THealthClient, ci) == 4);
static_assert(offsetof(THealthClient, QA) == 74);

#pragma pack(pop)
