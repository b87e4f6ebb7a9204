#pragma once
// The company/product file COMP.D<set><letter> (and its modal siblings COMPM,
// COMPQ, COMPH): a 1,024-byte header, then one 1,024-byte record per product;
// record n (from 1) lies at byte n * 1024. Read by _Prod and DList, written by
// ProductFileWriter. Three text fields of a record are stored scrambled
// (record_scramble.h) and stay so in a ProductRecord, which is the record's
// bytes as stored; ProductRecordTexts holds those fields in the clear.

#include <cstddef>
#include <cstdint>

#include "engine/data/little_endian.h"

constexpr int ProductFileHeaderSize = 1024;
constexpr int ProductRecordSize = 1024;
constexpr char ProductFileVersion[] = "V6.00";
constexpr int ProductFileVersionLength = 5;

#pragma pack(push, 1)

// Header, 1,024 bytes:
//   0 version "V6.00"  67 term file flag  69 kind byte (term files: term kind
//   '1'-'4'; others: plan kind, bit 0 the kind bit, above 50 no IACA/PV)
//   70 term files: renewal term of kind '1' and the year limit
//   71 term files: years of kind '3'  72 pay kind '1'-'4'  73 pay years
//   74 pay-to age  75, 81 rate references below the split age  87 split age
//   88, 94 rate references from the split age  110 number of product records
struct ProductFileHeader {
    char version[5];
    uint8_t reserved5[62];
    uint8_t termFile;
    uint8_t reserved68;
    uint8_t kind;
    uint8_t yearLimit;
    uint8_t termYears;
    uint8_t payKind;
    uint8_t payYears;
    uint8_t payToAge;
    char rateRefBelowSplit[2][6];
    uint8_t splitAge;
    char rateRefFromSplit[2][6];
    uint8_t reserved100[10];
    LeI16 productCount;
    uint8_t reserved112[912];
};
static_assert(sizeof(ProductFileHeader) == ProductFileHeaderSize);
static_assert(offsetof(ProductFileHeader, termFile) == 67 && offsetof(ProductFileHeader, kind) == 69);
static_assert(offsetof(ProductFileHeader, yearLimit) == 70 && offsetof(ProductFileHeader, termYears) == 71);
static_assert(offsetof(ProductFileHeader, payKind) == 72 && offsetof(ProductFileHeader, payToAge) == 74);
static_assert(offsetof(ProductFileHeader, rateRefBelowSplit) == 75);
static_assert(offsetof(ProductFileHeader, splitAge) == 87);
static_assert(offsetof(ProductFileHeader, rateRefFromSplit) == 88);
static_assert(offsetof(ProductFileHeader, productCount) == 110);

// One modal block as stored, 23 bytes: 0 factor, 4 divisor, 8 modal policy fee,
// 12 minimum modal premium, 16 modal fee of a later life (floats), 20 rounding
// letter, 21 separate-modal-product flag, 22 one byte. Three in a product record.
struct StoredModalBlock {
    LeF32 factor;
    LeF32 divisor;
    LeF32 modalFee;
    LeF32 minimumModalPremium;
    LeF32 laterLifeModalFee;
    char rounding;
    uint8_t separateModalProduct;
    uint8_t spare;
};
static_assert(sizeof(StoredModalBlock) == 23);
static_assert(offsetof(StoredModalBlock, rounding) == 20);

// The part a scale section shares with the waiver section, 65 bytes (scale
// section +13 to +77; the waiver section is exactly this):
//   +0 number of duration tables  +1 step flag, six issue ages, six row counts
//   +14 re-entry flag, ages, counts  +27 level-schedule flag, six entries, six
//   values  +40 number of bands  +41 six lower band limits (floats)
struct RateScaleCore {
    uint8_t durationTables;
    uint8_t stepFlag;
    uint8_t stepAges[6];
    uint8_t stepRows[6];
    uint8_t reentryFlag;
    uint8_t reentryAges[6];
    uint8_t reentryCounts[6];
    uint8_t scheduleFlag;
    uint8_t scheduleEntries[6];
    uint8_t scheduleValues[6];
    uint8_t bandCount;
    LeF32 bandLimits[6];
};
static_assert(sizeof(RateScaleCore) == 65);
static_assert(offsetof(RateScaleCore, reentryFlag) == 14 && offsetof(RateScaleCore, scheduleFlag) == 27);
static_assert(offsetof(RateScaleCore, bandCount) == 40 && offsetof(RateScaleCore, bandLimits) == 41);

// A scale section, 171 bytes (current scale at record byte 426, guaranteed at 597):
//   +0 column label (12 characters and a zero)  +13 RateScaleCore
//   +78 duration tables of each band's own  +79 single-fee flag  +80 'A' = fee by
//   age bracket  +81 six bracket ages  +87 first fee table (six floats; also the
//   single fee)  +111 threshold 1  +112 second table  +136 threshold 2
//   +137 third table  +161 tiered bands  +162 age step  +163 female rates
//   +164 female setback  +165 unisex rates  +166 unisex setback
//   +167, +168 preferred duration limits (non-smoker, smoker)
//   +169 hundreds-digit table  +170 its first age
struct RateScaleSection {
    char label[13];
    RateScaleCore core;
    uint8_t ownDurationTables;
    uint8_t singleFee;
    char feeByAge;
    uint8_t feeBracketAges[6];
    LeF32 feeTable1[6];
    uint8_t feeThreshold1;
    LeF32 feeTable2[6];
    uint8_t feeThreshold2;
    LeF32 feeTable3[6];
    uint8_t tiered;
    uint8_t ageStep;
    uint8_t femaleRates;
    uint8_t femaleSetback;
    uint8_t unisexRates;
    uint8_t unisexSetback;
    uint8_t preferredLimit[2];
    uint8_t hundredsTable;
    uint8_t hundredsFirstAge;
};
static_assert(sizeof(RateScaleSection) == 171);
static_assert(offsetof(RateScaleSection, core) == 13);
static_assert(offsetof(RateScaleSection, core) + offsetof(RateScaleCore, bandCount) == 53);
static_assert(offsetof(RateScaleSection, ownDurationTables) == 78);
static_assert(offsetof(RateScaleSection, feeTable1) == 87 && offsetof(RateScaleSection, feeThreshold1) == 111);
static_assert(offsetof(RateScaleSection, feeTable2) == 112 && offsetof(RateScaleSection, feeThreshold2) == 136);
static_assert(offsetof(RateScaleSection, feeTable3) == 137 && offsetof(RateScaleSection, tiered) == 161);
static_assert(offsetof(RateScaleSection, ageStep) == 162 && offsetof(RateScaleSection, hundredsFirstAge) == 170);

// Product record, 1,024 bytes. Offsets of the fields the engine reads:
//   0 rate base (byte offset of the product's block in the rate file)
//   4 36 rate-table offsets [column 0..2][sex 0..2][preferred][smoker] (0xFFFF none)
//   76 whole-life value header offset  82 company code (5, scrambled)
//   87 product code (5, scrambled)  133 product name (41, scrambled)
//   175 second scale (term files)  176 nearest-age pricing  178..188 renewal and
//   conversion rules  189 first issue ages [pref][smoker]  193 maximum issue ages
//   197 minimum-face brackets  201 minimum faces  217 maximum face
//   221..227 state 52 rules  228..230 first-year discount  234..246
//   guaranteed-equals-current table  247, 251, 255 dates  259 rate card reference
//   272 minimum premium  276 below-minimum faces allowed  277, 300, 323 modal
//   blocks (monthly, semi-annual, quarterly)  346..348 waiver offer
//   365 French texts in the rate block  366..371 term comment flags and bands
//   395 rate-block directory entries  396 states not offered  405 unisex states
//   426, 597 scale sections  768..773 class flags  774 waiver section
//   839..847 waiver ages, flags, type  848 value tables  852 product kind
//   853..858 premium duration  859 name-code number  863 duration digits offset
//   870 Weiss rating  877 preferred plus  878..884 children's rider and units
//   888..917 later lives and fee tables  923..928 stored class names
//   935, 938, 941 plus variants  944 waiver maximum face  948 waiver states
//   957..964, 975, 976 state maximum ages  962 category special case
//   965 provinces not offered  968..970 tax and company rules
//   971, 972 extra rate digits  973 extra-digit table offset
struct ProductRecord {
    LeU32 rateBase;
    LeU16 rateOffsets[3][3][2][2];
    LeU16 wholeLifeHeader;
    uint8_t reserved78[4];
    // Scrambled: read in the clear through _Prod or ProductRecordTexts.
    char storedCompanyCode[5];
    char storedProductCode[5];
    uint8_t reserved92[41];
    char storedName[41];
    uint8_t reserved174;
    uint8_t secondScale;
    uint8_t nearestAge;
    uint8_t reserved177;
    uint8_t fixedRenewal;
    uint8_t renewalByLevelPeriods;
    char minimumFaceByAge;
    uint8_t renewalYearsAdded;
    uint8_t renewalAge;
    uint8_t lastRateAge;
    uint8_t conversionYearsBelowSplit;
    uint8_t conversionCapBelowSplit;
    uint8_t conversionSplitAge;
    uint8_t conversionYearsFromSplit;
    uint8_t conversionCapFromSplit;
    uint8_t firstIssueAge[2][2];
    uint8_t maximumIssueAge[2][2];
    uint8_t minimumFaceBracketAges[4];
    LeF32 minimumFaces[4];
    LeF32 maximumFace;
    uint8_t maximumIssueAgeState52;
    uint8_t renewalFixedAge52;
    uint8_t renewalYears52;
    uint8_t renewalTakeLater52;
    uint8_t conversionFixedAge52;
    uint8_t conversionYears52;
    uint8_t conversionTakeLater52;
    uint8_t firstYearDiscount;
    uint8_t discountOnlyWithAnnual;
    LeF32 discountPercent;
    uint8_t guaranteedEqualsCurrent;
    uint8_t guaranteedEqualsCurrentAges[6];
    uint8_t guaranteedEqualsCurrentYears[6];
    LeU32 rateCardDate;
    LeU32 enteredDate;
    LeU32 changedDate;
    char rateCardReference[12];
    uint8_t reserved271;
    LeF32 minimumPremium;
    uint8_t belowMinimumFaceAllowed;
    StoredModalBlock monthly;
    StoredModalBlock semiAnnual;
    StoredModalBlock quarterly;
    uint8_t waiverOffered;
    uint8_t waiverMaxAgeIsIssueMax;
    int8_t waiverMaxAge;
    uint8_t reserved349[16];
    uint8_t frenchTexts;
    uint8_t commentsBySex;
    uint8_t commentsUnisex;
    uint8_t commentsNonSmoker;
    uint8_t commentsPreferred;
    uint8_t commentBandCount;
    LeF32 commentBandLimits[6];
    uint8_t directoryCount;
    uint8_t statesNotOffered[9];
    uint8_t unisexStates[9];
    uint8_t reserved414[12];
    RateScaleSection scale[2];
    uint8_t hasNonSmoker;
    uint8_t hasSmoker;
    uint8_t hasPreferredNonSmoker;
    uint8_t hasPreferredSmoker;
    uint8_t nonSmokerMayTakeSmoker;
    uint8_t nonSmokerMayTakePreferredSmoker;
    RateScaleCore waiver;
    uint8_t waiverFirstAge;
    uint8_t waiverLastIssueAge;
    uint8_t waiverLastRateAgePlus1;
    uint8_t waiverFemale;
    uint8_t waiverUnisex;
    uint8_t waiverSmoker;
    uint8_t waiverPreferred;
    uint8_t waiverType;
    char waiverRounding;
    uint8_t valueTables[4];
    char productKind;
    uint8_t noDurationGeometry;
    uint8_t durationEndAge;
    uint8_t durationYears;
    uint8_t durationTakeLarger;
    uint8_t freshOnWholePeriods[2];
    LeU16 nameCodeNumber;
    uint8_t reserved861[2];
    LeU16 durationDigits;
    uint8_t reserved865[5];
    uint8_t weissRating;
    uint8_t reserved871[6];
    uint8_t preferredPlus;
    uint8_t childrensRider;
    uint8_t soldByFamily;
    uint8_t maximumChildren;
    uint8_t facePerUnit;
    uint8_t minimumUnits;
    uint8_t maximumUnits;
    LeF32 pricePerUnit;
    uint8_t secondLifeFee;
    uint8_t reserved889;
    uint8_t feeTableChoice[2];
    uint8_t bandByTotalFace;
    uint8_t reserved893[2];
    uint8_t laterLivesMinimumFace;
    LeF32 laterMinimumFace;
    uint8_t secondLifeFeeFirstToo;
    uint8_t reserved901;
    uint8_t laterLivesMinimumPremium;
    LeF32 laterMinimumPremium;
    uint8_t reserved907[2];
    uint8_t feeTablePresent[2];
    uint8_t feeReductionIsPercent[2];
    LeF32 feeReduction[2];
    uint8_t reserved921[2];
    uint8_t fullClassNames;
    uint8_t classNamesStored;
    uint8_t classCounts[4];
    uint8_t reserved929[6];
    uint8_t nonSmokerPlus;
    uint8_t reserved936[2];
    uint8_t preferredSmokerPlus;
    uint8_t reserved939[2];
    uint8_t smokerPlus;
    uint8_t reserved942[2];
    LeF32 waiverMaximumFace;
    uint8_t waiverStatesNotOffered[9];
    uint8_t stateMaxAges957[5];
    uint8_t specialCase;
    uint8_t stateMaxAges963[2];
    uint8_t provincesNotOffered[3];
    char taxRounding;
    uint8_t taxPerRate;
    uint8_t companyRules;
    uint8_t extraDigits[2];
    LeU16 extraDigitTable;
    uint8_t stateMaxAges975[2];
    uint8_t reserved977[47];
};
static_assert(sizeof(ProductRecord) == ProductRecordSize);

#define VELLOMARK_PR(field, offset) static_assert(offsetof(ProductRecord, field) == (offset), #field)
VELLOMARK_PR(rateOffsets, 4);
VELLOMARK_PR(wholeLifeHeader, 76);
VELLOMARK_PR(storedCompanyCode, 82);
VELLOMARK_PR(storedProductCode, 87);
VELLOMARK_PR(storedName, 133);
VELLOMARK_PR(secondScale, 175);
VELLOMARK_PR(nearestAge, 176);
VELLOMARK_PR(fixedRenewal, 178);
VELLOMARK_PR(minimumFaceByAge, 180);
VELLOMARK_PR(renewalAge, 182);
VELLOMARK_PR(lastRateAge, 183);
VELLOMARK_PR(conversionYearsBelowSplit, 184);
VELLOMARK_PR(conversionCapFromSplit, 188);
VELLOMARK_PR(firstIssueAge, 189);
VELLOMARK_PR(maximumIssueAge, 193);
VELLOMARK_PR(minimumFaceBracketAges, 197);
VELLOMARK_PR(minimumFaces, 201);
VELLOMARK_PR(maximumFace, 217);
VELLOMARK_PR(maximumIssueAgeState52, 221);
VELLOMARK_PR(renewalFixedAge52, 222);
VELLOMARK_PR(conversionFixedAge52, 225);
VELLOMARK_PR(firstYearDiscount, 228);
VELLOMARK_PR(discountOnlyWithAnnual, 229);
VELLOMARK_PR(discountPercent, 230);
VELLOMARK_PR(guaranteedEqualsCurrent, 234);
VELLOMARK_PR(guaranteedEqualsCurrentAges, 235);
VELLOMARK_PR(guaranteedEqualsCurrentYears, 241);
VELLOMARK_PR(rateCardDate, 247);
VELLOMARK_PR(enteredDate, 251);
VELLOMARK_PR(changedDate, 255);
VELLOMARK_PR(rateCardReference, 259);
VELLOMARK_PR(minimumPremium, 272);
VELLOMARK_PR(belowMinimumFaceAllowed, 276);
VELLOMARK_PR(monthly, 277);
VELLOMARK_PR(semiAnnual, 300);
VELLOMARK_PR(quarterly, 323);
VELLOMARK_PR(waiverOffered, 346);
VELLOMARK_PR(waiverMaxAgeIsIssueMax, 347);
VELLOMARK_PR(waiverMaxAge, 348);
VELLOMARK_PR(frenchTexts, 365);
VELLOMARK_PR(commentsBySex, 366);
VELLOMARK_PR(commentsUnisex, 367);
VELLOMARK_PR(commentsNonSmoker, 368);
VELLOMARK_PR(commentsPreferred, 369);
VELLOMARK_PR(commentBandCount, 370);
VELLOMARK_PR(commentBandLimits, 371);
VELLOMARK_PR(directoryCount, 395);
VELLOMARK_PR(statesNotOffered, 396);
VELLOMARK_PR(unisexStates, 405);
VELLOMARK_PR(scale, 426);
VELLOMARK_PR(hasNonSmoker, 768);
VELLOMARK_PR(hasSmoker, 769);
VELLOMARK_PR(hasPreferredNonSmoker, 770);
VELLOMARK_PR(hasPreferredSmoker, 771);
VELLOMARK_PR(nonSmokerMayTakeSmoker, 772);
VELLOMARK_PR(nonSmokerMayTakePreferredSmoker, 773);
VELLOMARK_PR(waiver, 774);
VELLOMARK_PR(waiverFirstAge, 839);
VELLOMARK_PR(waiverLastIssueAge, 840);
VELLOMARK_PR(waiverLastRateAgePlus1, 841);
VELLOMARK_PR(waiverFemale, 842);
VELLOMARK_PR(waiverPreferred, 845);
VELLOMARK_PR(waiverType, 846);
VELLOMARK_PR(waiverRounding, 847);
VELLOMARK_PR(valueTables, 848);
VELLOMARK_PR(productKind, 852);
VELLOMARK_PR(noDurationGeometry, 853);
VELLOMARK_PR(durationEndAge, 854);
VELLOMARK_PR(durationTakeLarger, 856);
VELLOMARK_PR(freshOnWholePeriods, 857);
VELLOMARK_PR(nameCodeNumber, 859);
VELLOMARK_PR(durationDigits, 863);
VELLOMARK_PR(weissRating, 870);
VELLOMARK_PR(preferredPlus, 877);
VELLOMARK_PR(childrensRider, 878);
VELLOMARK_PR(soldByFamily, 879);
VELLOMARK_PR(maximumChildren, 880);
VELLOMARK_PR(facePerUnit, 881);
VELLOMARK_PR(maximumUnits, 883);
VELLOMARK_PR(pricePerUnit, 884);
VELLOMARK_PR(secondLifeFee, 888);
VELLOMARK_PR(feeTableChoice, 890);
VELLOMARK_PR(bandByTotalFace, 892);
VELLOMARK_PR(laterLivesMinimumFace, 895);
VELLOMARK_PR(laterMinimumFace, 896);
VELLOMARK_PR(secondLifeFeeFirstToo, 900);
VELLOMARK_PR(laterLivesMinimumPremium, 902);
VELLOMARK_PR(laterMinimumPremium, 903);
VELLOMARK_PR(feeTablePresent, 909);
VELLOMARK_PR(feeReductionIsPercent, 911);
VELLOMARK_PR(feeReduction, 913);
VELLOMARK_PR(fullClassNames, 923);
VELLOMARK_PR(classNamesStored, 924);
VELLOMARK_PR(classCounts, 925);
VELLOMARK_PR(nonSmokerPlus, 935);
VELLOMARK_PR(preferredSmokerPlus, 938);
VELLOMARK_PR(smokerPlus, 941);
VELLOMARK_PR(waiverMaximumFace, 944);
VELLOMARK_PR(waiverStatesNotOffered, 948);
VELLOMARK_PR(stateMaxAges957, 957);
VELLOMARK_PR(specialCase, 962);
VELLOMARK_PR(stateMaxAges963, 963);
VELLOMARK_PR(provincesNotOffered, 965);
VELLOMARK_PR(taxRounding, 968);
VELLOMARK_PR(taxPerRate, 969);
VELLOMARK_PR(companyRules, 970);
VELLOMARK_PR(extraDigits, 971);
VELLOMARK_PR(extraDigitTable, 973);
VELLOMARK_PR(stateMaxAges975, 975);
#undef VELLOMARK_PR

// The three scrambled fields of a product record in the clear, 51 bytes:
//   0 company code (4 characters and a zero)  5 product code (the same)
//   10 product name (41). Kept beside a file's image, one per record, so that
// the image itself can stay the file's bytes as stored.
struct ProductRecordTexts {
    char companyCode[5];
    char productCode[5];
    char name[41];
};
static_assert(sizeof(ProductRecordTexts) == 51);
static_assert(offsetof(ProductRecordTexts, productCode) == 5 && offsetof(ProductRecordTexts, name) == 10);

#pragma pack(pop)
