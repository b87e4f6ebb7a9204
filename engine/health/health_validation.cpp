// Validation of a client's answers against a product's criteria.

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/health/bit_class.h"
#include "engine/health/health_info.h"

namespace health {

namespace {

// The period list's answer (0 to 9) that holds a span of months.
int MonthsBucket(int months) {
    // Each bound is exclusive and the first one above the span wins, so a span equal to a bound
    // moves up: 5 months gives 0, 6 gives 1, 12 gives 2, and 180 or more falls through to 9.
    static constexpr int kUpperMonths[] = {6, 12, 24, 36, 48, 60, 84, 120, 180};
    for (int bucket = 0; bucket < 9; ++bucket)
        if (months < kUpperMonths[bucket]) return bucket;
    return 9;
}

// Turns a limit in years into the scale of the answers: 2 years is 24 months, bucket 3. From 15
// years up the result stays 9, so answer 9 meets even the longest limit.
int YearsBucket(int years) { return MonthsBucket(years * 12); }

// The weight row's entry of a height: 4 ft 6 in is 0, 7 ft 0 in and taller 30.
int HeightStep(int feet, int inches) { return std::clamp(feet * 12 + inches - 54, 0, HeightSteps - 1); }

// Column 0 serves men and tables shared by both sexes; column 1 is read only for a woman when the
// table is not shared.
int SexIndex(uint8_t isUniSex, bool male) { return isUniSex || male ? 0 : 1; }

// A stored count outside 1 to MaxCriteriaTables is read as one table, not clamped to the maximum,
// so callers can index their tables without a further check.
int TableCount(uint8_t stored) { return stored == 0 || stored > MaxCriteriaTables ? 1 : stored; }

// Formats one reason; a text longer than 255 characters is cut, still terminated.
std::string Text(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// A family check that cannot be evaluated makes the result unknown, but never
// lifts a refusal an earlier criterion gave.
int Unknown(int r) { return r == hrNoGo ? hrNoGo : hrDoNotKnow; }

using Reasons = std::vector<std::string>;

// Judges each kind of tobacco by itself and adds to the caller's reasons, so several kinds can
// each leave one. Past use matters only where the kind is not allowed; where it is allowed, only a
// current user's daily amount is checked.
void CheckTobacco(const TQuestionnaireAnswers& qa, const TTobaccoInfo& limits, Reasons& reasons) {
    // One kind of tobacco, the client's answers beside the product's limits. The limit has two
    // meanings: units per day where the kind is allowed, years since last use where it is not.
    // lastUsed is a period list answer, not a number of years.
    struct Kind {
        bool answered, current, allowed;
        int limit, lastUsed, perDay;  // perDay -1: no daily limit
        const char *overLimit, *notAllowed, *tooRecent;
    };
    // The kinds with perDay -1 can leave overLimit null, because the perDay test keeps that text
    // from being formatted.
    const Kind kinds[] = {
        {qa.AllowCigarettes != 0, qa.CurrCigarettes != 0, limits.AllowCigarettes != 0, limits.MaxMinAllowCigarettes,
         qa.LastCigarettes, qa.AvgCigarettes, "Above maximum allowable limit of %d cigarettes per day",
         "Cigarettes Not Allowed", "Below minimum allowable time of %d years since last use of cigarettes"},
        {qa.AllowCigars != 0, qa.CurrCigars != 0, limits.AllowCigars != 0, limits.MaxMinAllowCigars, qa.LastCigars,
         qa.AvgCigars, "Above maximum allowable limit of %d cigars per day", "Cigars not allowed",
         "Below minimum allowable time of %d years since last use of cigars"},
        {qa.AllowPipes != 0, qa.CurrPipe != 0, limits.AllowPipes != 0, limits.MinAllowPipe, qa.LastPipe, -1, nullptr,
         "Pipes not allowed", "Below mimimum allowable time of %d years since last use of Pipes"},
        {qa.AllowChewingTobacco != 0, qa.CurrChewingTobacco != 0, limits.AllowChewingTobacco != 0,
         limits.MinAllowChewingTobacco, qa.LastChewingTobacco, -1, nullptr, "Chewing Tobacco not allowed",
         "Below minimum allowable time of %d years since last use of Chewing Tobacco"},
        {qa.AllowNicotinePatches != 0, qa.CurrNicotinePatches != 0, limits.AllowOtherNicotine != 0,
         limits.MinAllowOtherNicotine, qa.LastNicotinePatches, -1, nullptr, "Nicotine Patches not allowed",
         "Below minimum allowable time of %d years since last use of Nicotine Patches"},
    };
    for (const Kind& kind : kinds) {
        if (!kind.answered) continue;
        if (kind.current) {
            if (!kind.allowed)
                reasons.push_back(kind.notAllowed);
            else if (kind.perDay >= 0 && kind.limit < kind.perDay)
                reasons.push_back(Text(kind.overLimit, kind.limit));
        } else if (!kind.allowed && YearsBucket(kind.limit) > kind.lastUsed) {
            // With a limit of 2 years the bucket is 3, so the answers 0 to 2 are refused and 3 or
            // higher passes.
            reasons.push_back(Text(kind.tooRecent, kind.limit));
        }
    }
}

// One blood pressure table; its reasons, none when it passes.
Reasons BloodPressureTable(const TBPressureInfo& table, const TQuestionnaireAnswers& qa, int age) {
    // Starts empty on each call, since FirstPassingTable takes an empty list to mean that the
    // table passed.
    Reasons reasons;
    // The stored count is capped so that a larger one cannot lead past the row array.
    const int ranges = std::min<int>(table.NumRanges, MaxRanges);
    for (int i = 0; i < ranges; ++i) {
        const TBPressureRow& row = table.BPressureRow[i];
        // The first row whose ToAge reaches the age is the one that applies, so the rows must be
        // stored by rising age. With rows to 40 and 60, age 41 uses the second; at 61 no row
        // applies and the readings are not checked.
        if (row.ToAge < age) continue;
        if (row.MaxSystolicBloodPressure < qa.SystolicPressure)
            reasons.push_back(Text("Above Maximum Systolic Pressure of %d", row.MaxSystolicBloodPressure));
        if (row.MaxDystolicBloodPressure < qa.DystolicPressure)
            reasons.push_back(Text("Above Maximum Dystolic Pressure of %d", row.MaxDystolicBloodPressure));
        // Later rows also reach the age, so without this stop their limits would be applied as
        // well.
        break;
    }
    const bool onMedication = qa.CurrBloodPressureMed != 0;
    if (table.AllowMedication) {
        // A duration of 0 switches this check off. The client's answer is a bucket, so the table's
        // months are converted before the two are compared.
        if (onMedication && table.MedControlDuration > 0 &&
            MonthsBucket(table.MedControlDuration) > qa.BloodPressureControlDuration)
            reasons.push_back(Text("Below minimum allowable time of %d months since high blood pressure has been "
                                   "successfully controlled",
                                   table.MedControlDuration));
        // Applies to clients on medication as well as to those treated in the past. A table value
        // of 0 months falls in bucket 0, which no answer from 0 up can be below.
        if ((qa.TreatedForHighBloodPressure || onMedication) &&
            MonthsBucket(table.NumMonthsSinceLastMedicated) > qa.LastTreatedHighBloodPressure)
            reasons.push_back(Text("Below minimum allowable time of %d months since last treated for high blood pressure",
                                   table.NumMonthsSinceLastMedicated));
    } else if (onMedication || qa.TreatedForHighBloodPressure) {
        // Past treatment refuses here just as current medication does, however long ago it ended.
        reasons.push_back("Blood Pressure Medication not allowed");
    }
    return reasons;
}

// Picks its row by age as BloodPressureTable does, but the medication rules differ: a client on
// medication is held only to the control period, and one no longer on it only to the time since
// last treatment.
Reasons CholesterolTable(const TCholesterolInfo& table, const TQuestionnaireAnswers& qa, int age) {
    Reasons reasons;
    const int ranges = std::min<int>(table.NumRanges, MaxRanges);
    for (int i = 0; i < ranges; ++i) {
        const TCholesterolRow& row = table.CholesterolRow[i];
        if (row.ToAge < age) continue;
        if (row.MaxCh < qa.CholesterolLevel)
            reasons.push_back(Text("Above Maximum Cholesterol level of %d", row.MaxCh));
        // Compared at the stored precision, so a ratio equal to the limit passes.
        const float limit = row.MaxHDLRatio;
        if (limit < static_cast<float>(qa.HDLRatio))
            reasons.push_back(Text("Above Maximum HDL Ratio of %2.4f", static_cast<double>(limit)));
        break;
    }
    const bool onMedication = qa.CurrCholesterolMed != 0;
    if (table.AllowMedication) {
        // The two branches exclude each other, so at most one medication reason comes out of a
        // table.
        if (onMedication) {
            if (table.MedControlDuration > 0 && MonthsBucket(table.MedControlDuration) > qa.CholesterolControlDuration)
                reasons.push_back(Text("Below minimum allowable time of %d months since high cholesterol has been "
                                       "successfully controlled",
                                       table.MedControlDuration));
        } else if (qa.TreatedForHighCholesterol &&
                   MonthsBucket(table.NumMonthsSinceLastMedicated) > qa.LastTreatedHighCholesterol) {
            reasons.push_back(Text("Below mimimum allowable time of %d months since last treated for high cholesterol",
                                   table.NumMonthsSinceLastMedicated));
        }
    } else if (onMedication || qa.TreatedForHighCholesterol) {
        reasons.push_back("Cholesterol Medication not allowed");
    }
    return reasons;
}

// Tables tried in order: the first that passes ends the check; only the last
// one's reasons are kept.
template <typename Info, typename Check>
Reasons FirstPassingTable(const TBaseTableInfo& base, const Info (&tables)[MaxCriteriaTables][2], bool male,
                          Check check) {
    const int count = TableCount(base.NumberOfTables);
    Reasons reasons;
    for (int t = 0; t < count; ++t) {
        // Assignment drops the reasons of the table before, so a later table that passes clears
        // them, and a failure reports one table's limits rather than a mixture.
        reasons = check(tables[t][SexIndex(base.IsUniSex, male)]);
        if (reasons.empty()) break;
    }
    return reasons;
}

// Convictions are checked once for the whole set, while the violation tables are alternatives of
// which one has to pass. A conviction therefore refuses even when a violation table passes.
Reasons DrivingSet(const TBaseTableInfo& base, const TDrivingInfo& info, const TQuestionnaireAnswers& qa) {
    Reasons reasons;
    struct Conviction {
        bool has;
        int last, years;
        const char* text;
    };
    // The last fields are period list answers and the years come from the product; 0 years gives
    // bucket 0, so that conviction never refuses.
    const Conviction convictions[] = {
        {qa.RecklessConviction != 0, qa.LastRecklessConviction, info.Reckless,
         "No reckless driving convictions allowed in the last %d year(s)"},
        {qa.DwiConviction != 0, qa.LastDwiConviction, info.Dwi, "No DUI/DWI convictions allowed in the last %d year(s)"},
        {qa.SuspendedConviction != 0, qa.LastSuspendedConviction, info.Suspended,
         "No revoked/suspended license convictions allowed in the last %d year(s)"},
        {qa.MoreThanOneAccident != 0, qa.LastMoreThanOneAccident, info.MoreThanOneAccident,
         "More than one accident convictions are not allowed in the last %d year(s)"},
    };
    for (const Conviction& c : convictions)
        if (c.has && YearsBucket(c.years) > c.last) reasons.push_back(Text(c.text, c.years));

    const int count = TableCount(base.NumberOfTables);
    for (int t = 0; t < count; ++t) {
        // Driving rows are not split by sex, so the second index stays 0.
        const TDrivingRow& row = info.DrivingRow[t][0];
        // The months at which the client's five violation periods begin. A period counts in full
        // once the table's span goes beyond its start: with TimePeriod 12 the periods from 0 and 6
        // are added, the one from 12 is not.
        static constexpr int kStartsAfter[] = {0, 6, 12, 24, 36};
        int violations = 0;
        for (int i = 0; i < 5; ++i)
            if (row.TimePeriod > kStartsAfter[i]) violations += qa.MovingViolations[i];
        if (row.MaxViolations >= violations) break;
        // A failed table stays silent while another is left to try; only the last one's limits are
        // reported.
        if (t == count - 1)
            reasons.push_back(Text("Above maximum number of %d moving violations in the last %d months",
                                   row.MaxViolations, row.TimePeriod));
    }
    return reasons;
}

}  // namespace

// Counts relatives with a named disease below the cutoff ages and returns the verdict r, changed
// if need be. With a single table, or MustMeetAllTables set, the first table that is hit refuses.
// Otherwise one table without a hit is enough to pass, so hits are collected first and judged
// after the loop.
int _HealthInfo::FamilyCheck(const TFamilyInfo (&fi)[MaxCriteriaTables], const TFamilyBase& base, int r,
                             const TQuestionnaireAnswers& qa) {
    const int tables = TableCount(base.NumberOfTables);
    const bool anyTable = !base.MustMeetAllTables && tables >= 2;
    bool skippedSeen = false;
    // The moment a table's cutoff was reached: which cutoff (0 death, 1 contraction), and whether
    // the relative who reached it had died early, contracted early or both, which decides the
    // wording.
    struct Hit {
        bool set = false;
        int cutoff = 0;
        bool diedEarly = false, contractedEarly = false;
    };
    // The first index is the list, 0 for relatives who died and 1 for those who contracted a
    // disease; the second is the table.
    Hit hits[2][MaxCriteriaTables];
    // A count of -1 stands for an answer not known, unlike 0, which says there are none.
    const bool noDeathCount = qa.NumDeaths == -1, noContractCount = qa.NumContracted == -1;

    auto reasonOf = [](const TFamilyInfo& info, const Hit& hit, int list) {
        const TCutoffInfo& cutoff = info.Cutoff[hit.cutoff];
        // Reaching Number already refuses, so the highest count allowed is one less: a Number of 2
        // is reported as a maximum of 1.
        std::string text = Text("Above maximum cutoff of %d %s who ", cutoff.Number - 1,
                                cutoff.ParentOnly ? "parent(s) " : "family member(s) ");
        const bool died = list == 0 && hit.diedEarly;
        text += died ? "died of " : "contracted ";
        text += "at least one of the named diseases ";
        // When the relative was early on both ages the text names both cutoffs, whichever of them
        // was reached.
        if (died && hit.contractedEarly)
            text += Text("with a death age before %d", info.Cutoff[0].Age) +
                    Text(" and/or contraction age before %d", info.Cutoff[1].Age);
        else
            text += Text("before the age of %d", cutoff.Age);
        return text;
    };

    bool stopTables = false;
    for (int t = 0; t < tables && !stopTables; ++t) {
        const TFamilyInfo& info = fi[t];
        // The table cannot be judged if deaths are unknown and it has no contraction cutoff, or if
        // there were no deaths, contractions are unknown and it has no death cutoff.
        if ((noDeathCount && info.Cutoff[1].Number == 0) ||
            (qa.NumDeaths == 0 && noContractCount && info.Cutoff[0].Number == 0)) {
            skippedSeen = true;
            // The skipped table keeps its hits unset, so the test of every table after the loop
            // cannot refuse; the outcome becomes unknown there instead.
            if (anyTable) continue;
            return Unknown(r);
        }
        const bool bothCutoffs = info.Cutoff[0].Number > 0 && info.Cutoff[1].Number > 0;
        for (int list = 0; list < 2; ++list) {
            // Each list has three slots, and an unknown count of -1 becomes 0 members.
            const int members = std::clamp<int>(list == 0 ? qa.NumDeaths : qa.NumContracted, 0, 3);
            // The counters start again for each list, so one early death and one early contraction
            // from different lists do not add up to 2.
            int counters[2] = {0, 0};
            bool stopList = false;
            for (int m = 0; m < members && !stopList; ++m) {
                // The deaths fill entries 0 to 2 and the contractions 3 to 5, so list 1 with m 2
                // reads entry 5.
                const TFamilyAttrib& member = qa.FamilyAttrib[list * 3 + m];
                // The ages are compared strictly: with a cutoff of 60, age 59 counts and 60 does
                // not. A cutoff with Number 0 is not in use.
                const bool contractedEarly = info.Cutoff[1].Number > 0 && member.AgeContracted < info.Cutoff[1].Age;
                const bool diedEarly = list == 0 && info.Cutoff[0].Number > 0 && member.AgeDied < info.Cutoff[0].Age;
                // A relative who died can count towards both cutoffs, one in the second list only
                // towards contraction.
                for (int k = list == 0 ? 0 : 1; k < 2 && !stopList; ++k) {
                    if (!(k == 0 ? diedEarly : contractedEarly)) continue;
                    if (info.Cutoff[k].ParentOnly && !member.IsParent) continue;
                    bool counts = false;
                    // One matching disease is enough, and a relative with several still counts
                    // once. Where the table uses both cutoffs, a disease with its second flag set
                    // does not count for the second list.
                    for (int d = 0; d < DiseaseCount && !counts; ++d)
                        counts = member.Diseases[d] && info.Diseases[d][0] &&
                                 !(bothCutoffs && list == 1 && info.Diseases[d][1]);
                    // The counter rises only for a relative who counts, because the test before it
                    // ends the expression early. With Number 2 the first such relative moves on
                    // and the second makes the hit.
                    if (!counts || ++counters[k] < info.Cutoff[k].Number) continue;
                    Hit& hit = hits[list][t];
                    // Only the first hit is kept, so a later relative does not change the reported
                    // reason.
                    if (!hit.set) hit = {true, k, diedEarly, contractedEarly};
                    // No other table can lift the refusal in this mode, so both flags end the
                    // search and a single reason is given.
                    if (!anyTable) {
                        AddReason(reasonOf(info, {true, k, diedEarly, contractedEarly}, list).c_str());
                        r = hrNoGo;
                        stopList = true;
                        stopTables = true;
                    }
                }
            }
        }
        // Deaths were given but contractions were not, and the table has only contraction rules at
        // most: finding nothing against the client is then no proof of a pass.
        if (!stopTables && qa.NumDeaths > 0 && noContractCount && r == hrGo && info.Cutoff[0].Number == 0) {
            skippedSeen = true;
            if (!anyTable) return Unknown(r);
        }
    }
    if (anyTable) {
        // Each list is judged alone and must have hit every table. If deaths hit one table and
        // contractions the other, neither list refuses.
        for (int list = 0; list < 2; ++list) {
            bool everyTable = true;
            for (int t = 0; t < tables; ++t) everyTable = everyTable && hits[list][t].set;
            if (!everyTable) continue;
            AddReason(reasonOf(fi[0], hits[list][0], list).c_str());
            r = hrNoGo;
            // A definite refusal outweighs a table that could not be fully judged.
            skippedSeen = false;
        }
        if (skippedSeen) r = Unknown(r);
    }
    return r;
}

// Runs every criterion the client answered instead of stopping at the first refusal, so that all
// reasons are gathered. A refusal replaces an unknown verdict, while an unknown one never replaces
// a refusal.
int _HealthInfo::ValidateRecord(THealthProdRecord& record, const THealthClient& client, int age, bool male) {
    const TQuestionnaireAnswers& qa = client.QA;
    const _BitClass bits(record.ProductHeader.HdrBase.ValidBits);
    int r = hrGo;
    bool cigsMapping = false;
    // An empty list leaves the verdict as it is, so a passed check does not lift an earlier
    // refusal or unknown.
    auto refuse = [&](const Reasons& reasons) {
        for (const std::string& reason : reasons) AddReason(reason.c_str());
        if (!reasons.empty()) r = hrNoGo;
    };

    if (qa.AllowTobacco) {
        if (!bits.TestBit(PartTobacco)) {
            r = hrDoNotKnow;
        } else {
            Reasons reasons;
            CheckTobacco(qa, record.TobaccoInfo, reasons);
            refuse(reasons);
            // Remembered for the end: the client passed on tobacco without having answered about
            // cigarettes, so a later failure gets its own result code.
            if (!qa.AllowCigarettes && r == hrGo) cigsMapping = true;
        }
    }

    // An answered criterion for which the product has no part makes the verdict unknown. This has
    // to come before the checks below, which skip missing parts silently. For weight, driving and
    // family either form of the part will do.
    if (r == hrGo &&
        ((qa.AllowHeightWeight && !bits.TestBit(PartWeight) && !bits.TestBit(PartWeightByAge)) ||
         (qa.AllowBloodPressure && !bits.TestBit(PartBloodPressure)) ||
         (qa.AllowDriving && !bits.TestBit(PartDriving) && !bits.TestBit(PartDrivingByAge)) ||
         (qa.AllowFamily && !bits.TestBit(PartFamily) && !bits.TestBit(PartFamilyByAge)) ||
         (qa.AllowCholesterol && !bits.TestBit(PartCholesterol)) ||
         (qa.AllowSubAbuse && !bits.TestBit(PartSubstanceAbuse))))
        r = hrDoNotKnow;

    if (qa.AllowHeightWeight) {
        const int step = HeightStep(qa.HeightFeet, qa.HeightInches);
        // Not an alternative to the table by age below: a product with both parts is checked
        // against both and can give two reasons.
        if (bits.TestBit(PartWeight)) {
            const TWeightInfoOld& table = record.WeightInfo;
            const int limit = table.MaxWeight[SexIndex(table.IsUniSex, male)][step];
            if (limit < qa.Weight) refuse({Text("Above maximum weight limit of %d lbs", limit)});
        }
        if (bits.TestBit(PartWeightByAge)) {
            const TWeightDetailsNew& details = record.WeightDetailsNew;
            const int count = std::min<int>(details.NumTables, MaxAgeTables);
            for (int t = 0; t < count; ++t) {
                const TWeightInfoNew& table = details.WeightInfoNew[t];
                // Both ends of the age range are included.
                if (age < table.AgeFrom || age > table.AgeTo) continue;
                const int limit = table.MaxWeight[SexIndex(details.IsUniSex, male)][step];
                if (limit < qa.Weight) {
                    refuse({Text("Above maximum weight-age limit of %d lbs", limit)});
                    // One refusal by age is enough, even if the ranges of later tables overlap
                    // this one.
                    break;
                }
            }
        }
    }

    if (qa.AllowBloodPressure && bits.TestBit(PartBloodPressure))
        refuse(FirstPassingTable(record.BPDetails.BPBase, record.BPDetails.bpi, male,
                                 [&](const TBPressureInfo& table) { return BloodPressureTable(table, qa, age); }));
    if (qa.AllowCholesterol && bits.TestBit(PartCholesterol))
        refuse(FirstPassingTable(record.CDetails.CBase, record.CDetails.ci, male,
                                 [&](const TCholesterolInfo& table) { return CholesterolTable(table, qa, age); }));

    // Driving and family tables are chosen by the client's actual age, whereas weight, blood
    // pressure and cholesterol use the age passed in; the two can differ.
    const int clientAge = client.ci.ActualAge;
    if (qa.AllowDriving) {
        if (bits.TestBit(PartDriving)) refuse(DrivingSet(record.DDetails.DBase, record.DDetails.di, qa));
        if (bits.TestBit(PartDrivingByAge)) {
            const TDrivingDetailsNew& details = record.DrivingDetailsNew;
            const int count = std::min<int>(details.NumberOfAgeTables, MaxAgeTables);
            // There is no early stop: every table whose range holds the age is applied, and each
            // can add reasons.
            for (int t = 0; t < count; ++t) {
                const TDrivingDetailsAge& table = details.ddAge[t];
                if (clientAge >= table.AgeFrom && clientAge <= table.AgeTo) refuse(DrivingSet(table.DBase, table.di, qa));
            }
        }
    }

    if (qa.AllowFamily) {
        // The verdict so far goes in and comes back, so FamilyCheck can keep an earlier refusal
        // when it cannot judge the family answers.
        if (bits.TestBit(PartFamily)) r = FamilyCheck(record.FHDetails.fi, record.FHDetails.FHBase, r, qa);
        if (bits.TestBit(PartFamilyByAge)) {
            const TFamilyDetailsNew& details = record.FHDetailsNew;
            const int count = std::min<int>(details.NumberOfAgeTables, MaxAgeTables);
            for (int t = 0; t < count; ++t) {
                const TFamilyDetailsAge& table = details.fiAge[t];
                if (clientAge >= table.AgeFrom && clientAge <= table.AgeTo)
                    r = FamilyCheck(table.fi, table.FHBase, r, qa);
            }
        }
    }

    if (!qa.AllowSubAbuse || bits.TestBit(PartSubstanceAbuse)) {
        const TSubstanceAbuseInfo& sa = record.SADetails.sa;
        struct Abuse {
            const TDAbuse& answer;
            uint8_t applies, years;
            const char *never, *tooRecent;
        };
        const Abuse abuses[] = {
            {qa.DrugAbuse, sa.Drugs, sa.DrugYearsSinceTreatment, "No past drug abuse or treatment allowed",
             "Below minimum %d years since last drug abuse treatment"},
            {qa.AlcAbuse, sa.Alcohal, sa.AlcYearsSinceTreatment, "No past Alcohol abuse or treatment allowed",
             "Below minimum %d years since last alcohol abuse treatment"},
        };
        for (const Abuse& abuse : abuses) {
            if (!abuse.answer.UnderGoneTreatment || !abuse.applies) continue;
            // A value of 99 or more excludes past treatment for good. Below that, plain years are
            // compared, not buckets: with 5 required, 4 years ago is refused and 5 passes.
            if (abuse.years > 98)
                refuse({abuse.never});
            else if (abuse.years > abuse.answer.YearsAgo)
                refuse({Text(abuse.tooRecent, abuse.years)});
        }
    }

    // Comes last so that it sees the final verdict; a client who passed everything keeps hrGo.
    if (cigsMapping) {
        if (r == hrNoGo) r = hrNoGoCigs;
        if (r == hrDoNotKnow) r = hrDoNotKnowCigs;
    }
    return r;
}

// Judges either the one product named by code and status or the whole list, and stores each
// verdict under the client's slot. For the whole list the return value is only that of the last
// product judged; the individual ones are in the stored results.
int _HealthInfo::DoProductValidation(bool validateAll, const char* code, int status, const THealthClient& client,
                                     int age, bool male) {
    if (list_.Count() == 0) return hrDoNotKnow;
    const int slot = client.ID;
    // Results are kept for two clients, so any other ID is turned away before anything is read or
    // cleared.
    if (slot != 0 && slot != 1) return hrDoNotKnow;
    // Filled only for a run over the whole list, and then held until the method returns, so it
    // spans all the reads in the loop.
    std::optional<FileUse> use;
    int count = 1;
    if (validateAll) {
        use.emplace(*this, true);
        collectReasons_ = 0;
        count = list_.Count();
    } else {
        collectReasons_ = 1;
    }
    // Cleared before the first product so that no text from an earlier validation remains.
    rejectText_.clear();

    int r = hrDoNotKnow;
    // One record on the heap serves every pass of the loop; its contents are valid only until the
    // next read.
    auto record = std::make_unique<THealthProdRecord>();
    for (int d = 1; d <= count; ++d) {
        if (validateAll) {
            try {
                store_->ReadNextProdRecord(file_, d, *record);
            } catch (const ExceptionError& e) {
                // The chain cannot be followed past the damage: the products
                // after it stay unjudged ("don't know"), and the file is named once.
                store_->ReportReadFailure("CSideDoProductValidation ", e);
                break;
            }
        } else {
            if (FindRecordOrSecondary(code, status, nullptr) < 0) {
                r = hrDoNotKnow;
                break;
            }
            // A part that cannot be read counts as missing (its bit is cleared).
            ReadProdRecord(code, status, *record, true);
        }
        r = ValidateRecord(*record, client, age, male);
        // The result is filed under the code and status found in the record itself, not under the
        // arguments, which a run over the whole list does not use.
        const TBaseHealthProdHeader& header = record->ProductHeader.HdrBase;
        SetHealthResult(header.ProdCode, header.HealthStatus, r, slot);
    }
    return r;
}

}  // namespace health
