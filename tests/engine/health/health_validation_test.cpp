// Validation of a client's answers against one product's criteria, and of
// every record for one client.

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/health/health_info.h"
#include "tests/engine/health/health_test_support.h"

namespace {

using namespace health_test;
using health::_HealthInfo;

using Criteria = std::function<void(THealthProdRecord&)>;
using Answers = std::function<void(TQuestionnaireAnswers&)>;

// One row of the table: the parts become the record's valid bits, criteria fills in the zeroed
// record, and answers changes the default client. The result and the reasons are what validation
// must then give. The parts member just refers to its array, which lives as long as the
// brace-initialised table.
struct Case {
    const char* what;
    std::initializer_list<int> parts;
    Criteria criteria;
    Answers answers;
    int result;
    const char* reasons;
};

// One table with a first byte of 1, for which the cases fill column 0. The last byte is the base
// size that pressure and cholesterol use; driving has 4 there.
void OneTable(TBaseTableInfo& base) { base = {1, 1, 6}; }

// NumRanges serves as both the count and the next free row, so the record has to start zeroed, as
// NewRecord leaves it. Each row begins at age 0, and toAge alone decides whether it still covers
// the client's 35 years. There is no check against the size of the array.
void PressureRow(TBPressureInfo& info, int toAge, int systolic, int dystolic) {
    info.BPressureRow[info.NumRanges++] = {0, static_cast<uint8_t>(toAge), static_cast<int16_t>(systolic),
                                           static_cast<int16_t>(dystolic)};
}

// Works as PressureRow does. The ratio is kept as a float, while the client's answer is a double.
void CholesterolRow(TCholesterolInfo& info, int toAge, int level, float ratio) {
    info.CholesterolRow[info.NumRanges++] = {0, static_cast<uint8_t>(toAge), static_cast<int16_t>(level), ratio};
}

// Switches the section on and states that no medication is taken, so that a case about the two
// values is not refused for treatment.
void Pressure(TQuestionnaireAnswers& qa, int systolic, int dystolic) {
    qa.AllowBloodPressure = 1;
    qa.SystolicPressure = static_cast<int16_t>(systolic);
    qa.DystolicPressure = static_cast<int16_t>(dystolic);
    qa.CurrBloodPressureMed = 0;
}

void Cholesterol(TQuestionnaireAnswers& qa, int level, double ratio) {
    qa.AllowCholesterol = 1;
    qa.CholesterolLevel = static_cast<int16_t>(level);
    qa.HDLRatio = ratio;
    qa.CurrCholesterolMed = 0;
}

// Allows one moving violation within the given number of months. The conviction limits of the
// record stay zero unless the case sets them.
void OneViolationTable(THealthProdRecord& r, int period) {
    r.DDetails.DBase = {1, 1, 4};
    r.DDetails.di.DrivingRow[0][0] = {1, static_cast<int16_t>(period)};
}

// Two violations in all, one in each half year. A period of 6 months reaches just the first
// answer, and 1 is not above the limit of 1. A period of 7 months reaches into the second answer,
// so both count and 2 is too many.
void ViolationsInFirstYear(TQuestionnaireAnswers& qa) {
    qa.AllowDriving = 1;
    qa.MovingViolations[0] = 1;  // less than 6 months ago
    qa.MovingViolations[1] = 1;  // 6 to 12 months ago
}

// Deaths counted from two members: a table of one death cutoff (2, 60).
void TwoDeathsBefore60(THealthProdRecord& r) {
    // One table. The cutoff is the number of members that refuses: one death passes and two do
    // not, so the reason text names 1, the highest number still allowed. Cutoff[1], for contracted
    // diseases, stays zero and is not applied.
    r.FHDetails.FHBase = {1, 0};
    r.FHDetails.fi[0].Cutoff[0] = {2, 60, 0};
    r.FHDetails.fi[0].Diseases[CVD][0] = 1;
}

// Either table may pass: each rejects one death before 60, of CVD or of CAD.
void TwoTablesOfOneDeath(THealthProdRecord& r) {
    // Two tables, and the second byte is 0: one passing table is enough. A death from CVD alone
    // fails table 0 but passes table 1, which looks at CAD.
    r.FHDetails.FHBase = {2, 0};
    for (int t = 0; t < 2; ++t) r.FHDetails.fi[t].Cutoff[0] = {1, 60, 0};
    r.FHDetails.fi[0].Diseases[CVD][0] = 1;
    r.FHDetails.fi[1].Diseases[CAD][0] = 1;
}

// Fills the members from entry 0 on, as many as NumDeaths says. Death at 50 lies below the cutoff
// age of 60 used by the tables here, so each member counts as a hit.
void ParentsDiedOfCVD(TQuestionnaireAnswers& qa, int deaths) {
    qa.AllowFamily = 1;
    qa.NumDeaths = static_cast<int16_t>(deaths);
    for (int m = 0; m < deaths; ++m) {
        qa.FamilyAttrib[m].IsParent = 1;
        qa.FamilyAttrib[m].Diseases[CVD] = 1;
        qa.FamilyAttrib[m].AgeDied = 50;
    }
}

// Two cigars a day, below the limit of 5 that CigarsAllowed sets.
void CigarSmoker(TQuestionnaireAnswers& qa) {
    qa.AllowTobacco = 1;
    qa.AllowCigars = 1;
    qa.AvgCigars = 2;
}

void CigarsAllowed(THealthProdRecord& r) {
    r.TobaccoInfo.AllowCigars = 1;
    r.TobaccoInfo.MaxMinAllowCigars = 5;
}

// The client is a man of 35, so the cases fill column 0 and rows or tables that cover that age.
// Each case sets just what it is about, and all the rest keeps the questionnaire's defaults.
const Case kCases[] = {
    {"7 ft 3 in is weighed at the 7 ft 0 in entry",
     {PartWeight},
     [](THealthProdRecord& r) {
         // Entry 30 alone allows 300 lbs and the others 100. A weight of 250 therefore passes only
         // if a height above 7 ft 0 in is held at that entry.
         for (int h = 0; h < HeightSteps; ++h) r.WeightInfo.MaxWeight[0][h] = 100;
         r.WeightInfo.MaxWeight[0][30] = 300;
     },
     [](TQuestionnaireAnswers& qa) {
         qa.AllowHeightWeight = 1;
         qa.HeightFeet = 7;
         qa.HeightInches = 3;
         qa.Weight = 250;
     },
     hrGo, ""},
    {"over the weight limit",
     {PartWeight},
     [](THealthProdRecord& r) { r.WeightInfo.MaxWeight[0][14] = 220; },
     [](TQuestionnaireAnswers& qa) {
         // The height is left at its default, which is the height of entry 14, the one the
         // criteria fill. The weight is one pound above the limit there.
         qa.AllowHeightWeight = 1;
         qa.Weight = 221;
     },
     hrNoGo, "Above maximum weight limit of 220 lbs\n"},
    {"pressure table 0 fails and table 1 passes",
     {PartBloodPressure},
     [](THealthProdRecord& r) {
         // With 140 over 80, table 0 refuses because 140 is above 130, and table 1 accepts because
         // 140 is within 150. One passing table settles the result, and the reasons of the failed
         // one are dropped.
         r.BPDetails.BPBase = {1, 2, 6};
         PressureRow(r.BPDetails.bpi[0][0], 99, 130, 85);
         PressureRow(r.BPDetails.bpi[1][0], 99, 150, 95);
     },
     [](TQuestionnaireAnswers& qa) { Pressure(qa, 140, 80); }, hrGo, ""},
    {"both pressure tables fail: the last one's reasons",
     {PartBloodPressure},
     [](THealthProdRecord& r) {
         // Table 0 fails on both values, 140 against 130 and 80 against 70, and table 1 on the
         // systolic value alone. The single expected line shows that table 0's reasons are
         // replaced and not added to.
         r.BPDetails.BPBase = {1, 2, 6};
         PressureRow(r.BPDetails.bpi[0][0], 99, 130, 70);
         PressureRow(r.BPDetails.bpi[1][0], 99, 135, 85);
     },
     [](TQuestionnaireAnswers& qa) { Pressure(qa, 140, 80); }, hrNoGo, "Above Maximum Systolic Pressure of 135\n"},
    {"cholesterol rows all below the client's age",
     {PartCholesterol},
     [](THealthProdRecord& r) {
         OneTable(r.CDetails.CBase);
         // Both rows end before 35, so no row applies to the client and nothing is judged,
         // although 250 and 7.0 are far above the limits in them.
         CholesterolRow(r.CDetails.ci[0][0], 30, 100, 1.0f);
         CholesterolRow(r.CDetails.ci[0][0], 34, 100, 1.0f);
     },
     [](TQuestionnaireAnswers& qa) { Cholesterol(qa, 250, 7.0); }, hrGo, ""},
    {"cholesterol and HDL ratio equal to the limits",
     {PartCholesterol},
     [](THealthProdRecord& r) {
         OneTable(r.CDetails.CBase);
         // The float 4.1f is slightly less than the double 4.1. Comparing the two directly would
         // put the answer above the limit, so an equal ratio passes only if the comparison allows
         // for the float.
         CholesterolRow(r.CDetails.ci[0][0], 99, 240, 4.1f);
     },
     [](TQuestionnaireAnswers& qa) { Cholesterol(qa, 240, 4.1); }, hrGo, ""},
    {"cholesterol and HDL ratio above the limits",
     {PartCholesterol},
     [](THealthProdRecord& r) {
         OneTable(r.CDetails.CBase);
         // The same limits, each now exceeded. Both are reported, cholesterol first, and the ratio
         // is printed with four decimals.
         CholesterolRow(r.CDetails.ci[0][0], 99, 240, 4.1f);
     },
     [](TQuestionnaireAnswers& qa) { Cholesterol(qa, 241, 4.2); }, hrNoGo,
     "Above Maximum Cholesterol level of 240\nAbove Maximum HDL Ratio of 4.1000\n"},
    {"violation period 6 counts the first answer only",
     {PartDriving},
     [](THealthProdRecord& r) { OneViolationTable(r, 6); },
     ViolationsInFirstYear,
     hrGo,
     ""},
    {"violation period 7 counts the first two",
     {PartDriving},
     [](THealthProdRecord& r) { OneViolationTable(r, 7); },
     ViolationsInFirstYear,
     hrNoGo,
     "Above maximum number of 1 moving violations in the last 7 months\n"},
    {"a DUI three years ago against five years",
     {PartDriving},
     [](THealthProdRecord& r) {
         // The client has no moving violations, so this row passes and the conviction decides.
         OneViolationTable(r, 36);
         r.DDetails.di.Dwi = 5;
     },
     [](TQuestionnaireAnswers& qa) {
         qa.AllowDriving = 1;
         qa.DwiConviction = 1;
         // The answer is a range and not a number of years: 4 stands for 3 to 4 years, which is
         // short of the 5 years required.
         qa.LastDwiConviction = 4;  // 3 to 4 years
     },
     hrNoGo, "No DUI/DWI convictions allowed in the last 5 year(s)\n"},
    {"a cigar smoker within the limits who fails the pressure limit",
     {PartTobacco, PartBloodPressure},
     [](THealthProdRecord& r) {
         // A cigar smoker who keeps within the limits gets results of their own: the refusal for
         // 160 over a limit of 140 becomes hrNoGoCigs in place of hrNoGo.
         CigarsAllowed(r);
         OneTable(r.BPDetails.BPBase);
         PressureRow(r.BPDetails.bpi[0][0], 99, 140, 90);
     },
     [](TQuestionnaireAnswers& qa) {
         CigarSmoker(qa);
         Pressure(qa, 160, 80);
     },
     hrNoGoCigs, "Above Maximum Systolic Pressure of 140\n"},
    {"a cigar smoker within the limits asked about missing criteria",
     {PartTobacco},
     CigarsAllowed,
     [](TQuestionnaireAnswers& qa) {
         // The record has no cholesterol part, so the answer cannot be judged. The result is
         // unknown, again in its form for cigar smokers.
         CigarSmoker(qa);
         Cholesterol(qa, 200, 4.0);
     },
     hrDoNotKnowCigs, ""},
    {"a cigar smoker above the daily limit",
     {PartTobacco},
     CigarsAllowed,
     [](TQuestionnaireAnswers& qa) {
         CigarSmoker(qa);
         // One cigar above the limit of 5. The tobacco part itself now refuses, and the result is
         // the plain hrNoGo.
         qa.AvgCigars = 6;
     },
     hrNoGo, "Above maximum allowable limit of 5 cigars per day\n"},
    {"a former smoker who stopped 4 years ago against 5 years",
     {PartTobacco},
     [](THealthProdRecord& r) { r.TobaccoInfo.MaxMinAllowCigarettes = 5; },
     [](TQuestionnaireAnswers& qa) {
         qa.AllowTobacco = qa.AllowCigarettes = 1;
         // The client no longer smokes. With the record's AllowCigarettes at 0, the limit of 5 is
         // read as years since the last use, whereas with AllowCigars set the same kind of field
         // is a daily maximum. The answer 5 stands for 4 to 5 years, which is too short.
         qa.CurrCigarettes = 0;
         qa.LastCigarettes = 5;  // 4 to 5 years
     },
     hrNoGo, "Below minimum allowable time of 5 years since last use of cigarettes\n"},
    {"one parent died of CVD at 50 against a cutoff of 2 before 60",
     {PartFamily},
     TwoDeathsBefore60,
     [](TQuestionnaireAnswers& qa) { ParentsDiedOfCVD(qa, 1); },
     hrGo,
     ""},
    {"two parents died of CVD at 50 against a cutoff of 2 before 60",
     {PartFamily},
     TwoDeathsBefore60,
     [](TQuestionnaireAnswers& qa) { ParentsDiedOfCVD(qa, 2); },
     hrNoGo,
     "Above maximum cutoff of 1 family member(s)  who died of at least one of the named diseases before the age "
     "of 60\n"},
    {"either of two tables may pass: one hit",
     {PartFamily},
     TwoTablesOfOneDeath,
     [](TQuestionnaireAnswers& qa) { ParentsDiedOfCVD(qa, 1); },
     hrGo,
     ""},
    {"either of two tables may pass: both hit, the first table's reason",
     {PartFamily},
     TwoTablesOfOneDeath,
     [](TQuestionnaireAnswers& qa) {
         ParentsDiedOfCVD(qa, 1);
         // The same member now has both diseases, so table 0 refuses for CVD and table 1 for CAD,
         // and no table is left to pass.
         qa.FamilyAttrib[0].Diseases[CAD] = 1;
     },
     hrNoGo,
     "Above maximum cutoff of 0 family member(s)  who died of at least one of the named diseases before the age "
     "of 60\n"},
    {"a member who died and contracted early, against both cutoffs",
     {PartFamily},
     [](THealthProdRecord& r) {
         TwoDeathsBefore60(r);
         // Lowers the death cutoff from 2 to 1, so that a single member is enough. With a
         // contraction cutoff set as well, the reason names both ages in one sentence.
         r.FHDetails.fi[0].Cutoff[0] = {1, 60, 0};
         r.FHDetails.fi[0].Cutoff[1] = {1, 55, 0};
     },
     [](TQuestionnaireAnswers& qa) {
         ParentsDiedOfCVD(qa, 1);
         // Contracted at 45, before 55, and died at 50, before 60: the one member meets both
         // cutoffs.
         qa.FamilyAttrib[0].AgeContracted = 45;
     },
     hrNoGo,
     "Above maximum cutoff of 0 family member(s)  who died of at least one of the named diseases with a death age "
     "before 60 and/or contraction age before 55\n"},
    {"a contracted disease marked not counted when both cutoffs are used",
     {PartFamily},
     [](THealthProdRecord& r) {
         TwoDeathsBefore60(r);
         r.FHDetails.fi[0].Cutoff[1] = {1, 55, 0};
         // The first flag puts diabetes among the diseases that count, and the second takes it out
         // again when both cutoffs are in use, as they are here.
         r.FHDetails.fi[0].Diseases[Diabetes][0] = r.FHDetails.fi[0].Diseases[Diabetes][1] = 1;
     },
     [](TQuestionnaireAnswers& qa) {
         qa.AllowFamily = 1;
         qa.NumContracted = 1;
         // Contracted at 40, before 55, this would reach the cutoff of 1 if it counted. The member
         // is entry 3, while deaths are entered from 0 on in ParentsDiedOfCVD.
         qa.FamilyAttrib[3].Diseases[Diabetes] = 1;
         qa.FamilyAttrib[3].AgeContracted = 40;
     },
     hrGo, ""},
    {"family by age: the table of the client's age",
     {PartFamilyByAge},
     [](THealthProdRecord& r) {
         // The table for ages 0 to 30 refuses at one death and the one for 31 to 99 at three. Two
         // deaths pass for a client of 35 only if the second table is taken.
         r.FHDetailsNew.NumberOfAgeTables = 2;
         r.FHDetailsNew.fiAge[0] = {0, 30, 2, {1, 0}, {}};
         r.FHDetailsNew.fiAge[0].fi[0].Cutoff[0] = {1, 60, 0};
         r.FHDetailsNew.fiAge[0].fi[0].Diseases[CVD][0] = 1;
         r.FHDetailsNew.fiAge[1] = {31, 99, 2, {1, 0}, {}};
         r.FHDetailsNew.fiAge[1].fi[0].Cutoff[0] = {3, 60, 0};
         r.FHDetailsNew.fiAge[1].fi[0].Diseases[CVD][0] = 1;
     },
     [](TQuestionnaireAnswers& qa) { ParentsDiedOfCVD(qa, 2); }, hrGo, ""},
    {"a family history that cannot be judged keeps an earlier refusal",
     {PartWeight, PartFamily},
     [](THealthProdRecord& r) {
         // The weight of 201 is refused first. The family part then cannot be judged because the
         // number of deaths is -1, and that must not turn the refusal into an unknown result.
         r.WeightInfo.MaxWeight[0][14] = 200;
         TwoDeathsBefore60(r);
     },
     [](TQuestionnaireAnswers& qa) {
         qa.AllowHeightWeight = 1;
         qa.Weight = 201;
         qa.AllowFamily = 1;
         qa.NumDeaths = -1;
     },
     hrNoGo, "Above maximum weight limit of 200 lbs\n"},
    {"deaths not known and a table of a death cutoff only",
     {PartFamily},
     TwoDeathsBefore60,
     [](TQuestionnaireAnswers& qa) {
         qa.AllowFamily = 1;
         // The same unknown number of deaths with nothing refused before it: the result is
         // hrDoNotKnow, without a reason.
         qa.NumDeaths = -1;
     },
     hrDoNotKnow, ""},
    {"substance abuse not chosen, but a drug treatment stored",
     {PartSubstanceAbuse},
     [](THealthProdRecord& r) { r.SADetails.sa = {0, 0, 1, 5}; },
     [](TQuestionnaireAnswers& qa) { qa.DrugAbuse = {1, 2}; },
     hrNoGo, "Below minimum 5 years since last drug abuse treatment\n"},
    {"only substance abuse chosen, against a record without it",
     {PartTobacco},
     [](THealthProdRecord&) {},
     [](TQuestionnaireAnswers& qa) {
         // The section is chosen but the record holds tobacco criteria alone, so there is nothing
         // to judge the drug answer by. In the case before, the section was not chosen, yet the
         // stored treatment was judged because the record had the part.
         qa.AllowSubAbuse = 1;
         qa.DrugAbuse = {1, 2};
     },
     hrDoNotKnow, ""},
};

class HealthValidation : public HealthFolderTest {};

TEST_F(HealthValidation, ProductCriteriaCases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        THealthProdRecord record = NewRecord("P1AS", 1, c.parts);
        // The criteria have to be filled in before the file is written, since validation reads the
        // record from health.dat and not from this struct.
        c.criteria(record);
        WriteHealthFile({record});
        _HealthInfo info("health.dat");
        THealthClient client = DefaultClient();
        c.answers(client.QA);
        EXPECT_EQ(info.DoProductValidation(false, "P1AS", 1, client, 35, true), c.result);
        EXPECT_EQ(std::string(info.RejectText()), c.reasons);
        // The client's ID is 0 from DefaultClient, so the result goes to slot 0, and slot 1 has to
        // stay as loaded.
        EXPECT_EQ(info.GetHealthResult("P1AS", 1, 0), c.result);
        EXPECT_EQ(info.GetHealthResult("P1AS", 1, 1), hrDoNotKnow);
    }
    EXPECT_TRUE(g_reports.empty());
}

// A record every answer fails: the reasons in order, each kept only while the
// text stays within 688 characters (a reason that does not fit is dropped
// whole; a shorter later one may still fit).
TEST_F(HealthValidation, ReasonsStopAt688Characters) {
    THealthProdRecord r = NewRecord("P1AS", 0,
                                    {PartTobacco, PartWeight, PartBloodPressure, PartCholesterol, PartDriving,
                                     PartSubstanceAbuse});
    // All five kinds of tobacco are disallowed, which gives the first five reasons.
    r.TobaccoInfo = {0, 0, 0, 0, 0, 5, 3, 3, 3, 2};
    for (int h = 0; h < HeightSteps; ++h) r.WeightInfo.MaxWeight[0][h] = r.WeightInfo.MaxWeight[1][h] = 180;
    OneTable(r.BPDetails.BPBase);
    PressureRow(r.BPDetails.bpi[0][0], 99, 130, 80);
    // Medication is allowed here but with waiting times of 24 and 12 months, so treatment gives
    // two reasons. For cholesterol it is not allowed at all, which gives one.
    r.BPDetails.bpi[0][0].AllowMedication = 1;
    r.BPDetails.bpi[0][0].NumMonthsSinceLastMedicated = 24;
    r.BPDetails.bpi[0][0].MedControlDuration = 12;
    OneTable(r.CDetails.CBase);
    CholesterolRow(r.CDetails.ci[0][0], 99, 200, 4.5f);
    OneViolationTable(r, 36);
    // Sets the whole of di, the violation row included. What stays from the call above is the base
    // with its one table.
    r.DDetails.di = {3, 5, 3, 2, {{{1, 36}, {}}, {}, {}}};
    // The alcohol limit of 10 is reported as a number of years, while the 99 for drugs gives the
    // text that no past abuse is allowed.
    r.SADetails.sa = {1, 10, 1, 99};
    WriteHealthFile({r});

    THealthClient client = DefaultClient();
    TQuestionnaireAnswers& qa = client.QA;
    qa.AllowTobacco = qa.AllowCigarettes = qa.AllowCigars = qa.AllowPipes = qa.AllowChewingTobacco =
        qa.AllowNicotinePatches = 1;
    qa.AllowHeightWeight = 1;
    qa.Weight = 250;
    Pressure(qa, 150, 95);
    qa.CurrBloodPressureMed = qa.TreatedForHighBloodPressure = 1;
    Cholesterol(qa, 260, 6.0);
    qa.CurrCholesterolMed = 1;
    ViolationsInFirstYear(qa);
    // Makes three violations within the 36 months, against the one allowed.
    qa.MovingViolations[0] = 2;
    qa.RecklessConviction = qa.DwiConviction = qa.SuspendedConviction = qa.MoreThanOneAccident = 1;
    qa.DrugAbuse = {1, 0};
    qa.AlcAbuse = {1, 2};

    // The order is the order in which the parts are judged. It matters because earlier reasons
    // take up the room first.
    const std::vector<std::string> all = {
        "Cigarettes Not Allowed",
        "Cigars not allowed",
        "Pipes not allowed",
        "Chewing Tobacco not allowed",
        "Nicotine Patches not allowed",
        "Above maximum weight limit of 180 lbs",
        "Above Maximum Systolic Pressure of 130",
        "Above Maximum Dystolic Pressure of 80",
        "Below minimum allowable time of 12 months since high blood pressure has been successfully controlled",
        "Below minimum allowable time of 24 months since last treated for high blood pressure",
        "Above Maximum Cholesterol level of 200",
        "Above Maximum HDL Ratio of 4.5000",
        "Cholesterol Medication not allowed",
        "No reckless driving convictions allowed in the last 3 year(s)",
        "No DUI/DWI convictions allowed in the last 5 year(s)",
        "No revoked/suspended license convictions allowed in the last 3 year(s)",
        "More than one accident convictions are not allowed in the last 2 year(s)",
        "Above maximum number of 1 moving violations in the last 36 months",
        "No past drug abuse or treatment allowed",
        "Below minimum 10 years since last alcohol abuse treatment",
    };
    std::string expected;
    size_t everything = 0;
    for (const std::string& reason : all) {
        everything += reason.size() + 1;
        // Follows the rule with each line's newline counted. The reasons up to the DUI line take
        // 641 characters. The next three, 71, 73 and 66 long, would pass 688 and are left out. The
        // drug abuse line of 40 fits and brings the text to 681, after which the alcohol line of
        // 58 does not fit.
        if (expected.size() + reason.size() + 1 <= 688) expected += reason + "\n";
    }
    // Makes sure that the limit is reached at all. With shorter reasons the test would pass
    // without checking anything about it.
    ASSERT_GT(everything, 688u);

    _HealthInfo info("health.dat");
    EXPECT_EQ(info.DoProductValidation(false, "P1AS", 0, client, 35, true), hrNoGo);
    EXPECT_EQ(std::string(info.RejectText()), expected);
    EXPECT_LE(std::string(info.RejectText()).size(), 688u);
}

TEST_F(HealthValidation, ValidateAllStoresEachRecordsResultInTheClientsSlot) {
    THealthProdRecord light = NewRecord("A1AS", 0, {PartWeight});
    THealthProdRecord heavy = NewRecord("B1AS", 0, {PartWeight});
    AddSecondary(heavy, "B2AS");
    for (int h = 0; h < HeightSteps; ++h) {
        light.WeightInfo.MaxWeight[0][h] = 200;
        heavy.WeightInfo.MaxWeight[0][h] = 280;
    }
    THealthProdRecord noWeight = NewRecord("C1AS", 0, {PartTobacco});
    WriteHealthFile({light, heavy, noWeight});
    _HealthInfo info("health.dat");
    THealthClient client = DefaultClient();
    // The ID chooses the slot that receives the results, here the second of the two.
    client.ID = 1;
    client.QA.AllowHeightWeight = 1;
    client.QA.Weight = 260;

    // With the first argument true every record is judged and the code and status are not used. At
    // 260 lbs A1AS refuses at 200, B1AS accepts at 280, and C1AS has no weight part, which makes
    // the returned value unknown.
    EXPECT_EQ(info.DoProductValidation(true, "", 0, client, 35, true), hrDoNotKnow);  // the last record's
    EXPECT_EQ(info.GetHealthResult("A1AS", 0, 1), hrNoGo);
    EXPECT_EQ(info.GetHealthResult("B1AS", 0, 1), hrGo);
    // A secondary code has no result of its own and gives that of its primary, B1AS.
    EXPECT_EQ(info.GetHealthResult("B2AS", 0, 1), hrGo);
    EXPECT_EQ(info.GetHealthResult("C1AS", 0, 1), hrDoNotKnow);
    EXPECT_EQ(info.GetHealthResult("A1AS", 0, 0), hrDoNotKnow);  // the other slot is untouched
    EXPECT_EQ(info.GetHealthResult("A1AS", 1, 1), hrDoNotKnow);  // no record for that status
    EXPECT_STREQ(info.RejectText(), "");                          // reasons are not collected

    client.ID = 2;  // no such slot: refused, nothing stored
    // At 150 lbs A1AS would now accept, so the refusal still found in slot 1 shows that this run
    // stored nothing.
    client.QA.Weight = 150;
    EXPECT_EQ(info.DoProductValidation(true, "", 0, client, 35, true), hrDoNotKnow);
    EXPECT_EQ(info.GetHealthResult("A1AS", 0, 1), hrNoGo);
}

TEST_F(HealthValidation, EmptyListAnswersDoNotKnowAndKeepsTheLastReasons) {
    THealthProdRecord record = NewRecord("A1AS", 0, {PartWeight});
    WriteHealthFile({record});  // every weight limit 0
    _HealthInfo info("health.dat");
    THealthClient client = DefaultClient();
    client.QA.AllowHeightWeight = 1;
    // A limit of 0 refuses any weight, which leaves a reason text for the steps below to clear or
    // keep.
    EXPECT_EQ(info.DoProductValidation(false, "A1AS", 0, client, 35, true), hrNoGo);
    EXPECT_EQ(info.DoProductValidation(false, "Z1AS", 0, client, 35, true), hrDoNotKnow);
    EXPECT_STREQ(info.RejectText(), "");  // a product without a record has no reasons
    // Fills the text again, since the call for Z1AS has just emptied it.
    EXPECT_EQ(info.DoProductValidation(false, "A1AS", 0, client, 35, true), hrNoGo);
    ASSERT_TRUE(info.DeleteProdRecord("A1AS", 0, false));
    // With no entries left there is nothing to judge, and the call returns before it touches the
    // text. This differs from a single product without a record, where the text is cleared.
    EXPECT_EQ(info.DoProductValidation(true, "", 0, client, 35, true), hrDoNotKnow);
    EXPECT_STREQ(info.RejectText(), "Above maximum weight limit of 0 lbs\n");
}

}  // namespace
