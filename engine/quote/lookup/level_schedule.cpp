// Filling a client's rate table year by year: the level schedule of each
// premium column says in which years a fresh rate is due; the years between
// copy the previous year's rates, so a level product reads one row a period.

#include <algorithm>
#include <cstring>

#include "engine/quote/lookup/one_prod.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

bool WaiverColumnInUse(bool wanted, const TFraggle& fraggle, bool presentValues) {
    return wanted && !fraggle.DoingMultiLife && !presentValues;
}

}  // namespace

int _OneProd::ScheduleEntryAge(const RateScaleCore& core, int position, int issueAge) const {
    if (position < 0 || position > 5) return NoScheduleAge;
    const int entry = core.scheduleEntries[position];
    if (position > 0 && core.scheduleEntries[position - 1] == ScheduleEntryC) return entry;
    if (entry == ScheduleEntryC) return NoScheduleAge;
    if (entry == 0 && core.scheduleValues[position] == 0) return NoScheduleAge;
    if (entry < 50) return issueAge + entry;
    return entry;
}

int _OneProd::NextScheduleAge(const TFraggle& fraggle, int column) {
    const RateScaleCore& core = ColumnCore(column);
    if (!core.scheduleFlag) return NoScheduleAge;
    return ScheduleEntryAge(core, schedulePosition_[column], fraggle.OrigAge);
}

int _OneProd::ScheduleAge(int column, int i) const {
    return column >= 0 && column < 3 && i >= 0 && i < 6 ? scheduleAges_[column][i] : NoScheduleAge;
}

int _OneProd::PeriodCounter(int column, int age) const {
    return column >= 0 && column < 2 && age >= 0 && age < RateAges ? periodCounter_[column][age] : 0;
}

void _OneProd::SetupLevelSchedule(int column, int startAge, int issueAge) {
    if (column < 0 || column > 2) return;
    const RateScaleCore& core = ColumnCore(column);
    int position = 0;
    int period;
    bool schedule = false;
    if (column == 0) {
        period = GetYearLimit();
        schedule = core.scheduleFlag &&
                   (core.scheduleEntries[0] == 0 || (IsExtendedFormat() && startAge - issueAge >= GetYearLimit()));
        if (schedule) period = core.scheduleValues[0];
    } else {
        period = levelPeriod_[0];
    }
    for (int i = 0; i < 6; ++i) {
        const int entry = core.scheduleEntries[i];
        if (entry == 0 && core.scheduleValues[i] == 0) break;
        if (entry != ScheduleEntryC) continue;
        // An age after a 'c' mark that the start age has reached starts the
        // schedule there.
        if (i + 1 < 6 && core.scheduleEntries[i + 1] <= startAge) {
            position = i + 1;
            if (column == 0 && schedule) {
                period = core.scheduleValues[i + 1];
                position = i + 2;
            }
        }
        break;
    }
    levelPeriod_[column] = static_cast<int16_t>(period);
    schedulePosition_[column] = static_cast<int16_t>(position);

    static constexpr int16_t kNoAges[6] = {NoScheduleAge, NoScheduleAge, NoScheduleAge,
                                           NoScheduleAge, NoScheduleAge, NoScheduleAge};
    static_assert(sizeof kNoAges == sizeof scheduleAges_[0]);
    std::memcpy(scheduleAges_[column], kNoAges, sizeof kNoAges);
    if (column < 2 && core.scheduleFlag) {
        const int step = levelPeriod_[0];
        int previous = startAge;
        int p = position;
        bool ended = false;
        for (int k = 0; k < 6; ++k) {
            int age = NoScheduleAge;
            if (!ended && p <= 5) {
                if (core.scheduleEntries[p] == ScheduleEntryC) {
                    ended = true;
                } else if (p > 0 && core.scheduleEntries[p - 1] == ScheduleEntryC) {
                    age = core.scheduleEntries[p++];
                } else {
                    const int listed = ScheduleEntryAge(core, p, issueAge);
                    // Past the listed entries the schedule goes on in level periods.
                    if (step > 0 && listed > previous + step) {
                        age = previous + step;
                    } else {
                        age = listed;
                        ++p;
                    }
                }
            }
            scheduleAges_[column][k] = static_cast<int16_t>(age);
            previous = age;
        }
    }
    TFraggle issue{};
    issue.OrigAge = static_cast<int16_t>(issueAge);
    nextScheduleAge_[column] = static_cast<int16_t>(NextScheduleAge(issue, column));
}

void _OneProd::SetupDurationTables(int issueAge) {
    for (int column = 0; column < 3; ++column) {
        const RateScaleCore& core = ColumnCore(column);
        SetDurationIndex(column, 1);
        lastDurationIndex_[column] = static_cast<int16_t>(std::max<int>(core.durationTables, 1));
        int rows = 0;
        if (core.durationTables == 1) {
            rows = 99;
        } else if (core.stepFlag) {
            for (int i = 0; i < 6; ++i)
                if (core.stepAges[i] >= issueAge) {
                    rows = core.stepRows[i];
                    break;
                }
        }
        durationStepRows_[column] = static_cast<int16_t>(rows);
    }
}

void _OneProd::SetupGuaranteedYears(int issueAge) {
    const ProductRecord& record = _Prod::Record();
    guaranteedYears_ = 0;
    if (!HasTwoScales() || !record.guaranteedEqualsCurrent) return;
    for (int i = 0; i < 6; ++i)
        if (record.guaranteedEqualsCurrentAges[i] >= issueAge) {
            guaranteedYears_ = record.guaranteedEqualsCurrentYears[i];
            return;
        }
}

int _OneProd::GetReentryCount(int issueAge, int scale) {
    if (IsCanadian()) {
        const TWinCat* category = Category();
        if (category && category->SpecialCase == 'Y' && category->SpecialCaseLetter == 'U') return 0;
    }
    const RateScaleCore& core = ColumnCore(scale == 1 ? 1 : 0);
    if (!core.reentryFlag) return 99;
    for (int i = 0; i < 6; ++i)
        if (core.reentryAges[i] >= issueAge) return core.reentryCounts[i];
    return 1;
}

void _OneProd::SetupReentry(const TFraggle& fraggle) {
    for (int scale = 0; scale < 2; ++scale) {
        reentryCount_[scale] = static_cast<int16_t>(GetReentryCount(fraggle.OrigAge, scale));
        reentryAge_[scale] = static_cast<int16_t>(fraggle.OrigAge + reentryCount_[scale]);
    }
}

void _OneProd::SetupClientRates(bool store, bool& out, TFraggle& fraggle) {
    if (store) ClearRateTable();
    const int issue = fraggle.OrigAge;
    for (int column = 0; column < 3; ++column) SetupLevelSchedule(column, issue, issue);
    std::memset(periodCounter_, 0, sizeof periodCounter_);
    CalcRenewalAge(issue);
    SetupGuaranteedYears(issue);
    SetupDurationTables(issue);
    SetupReentry(fraggle);
    SetClientBands(fraggle);
    int belowMinimum = 0;
    CheckFaceLimits(ClientOf(fraggle), belowMinimum, fraggle);
    out = belowMinimum != 0;
}

bool _OneProd::LoadRatesByYear(int lastYear, int& lastLoadedAge, int& waiverLastAge, TFraggle& fraggle,
                               int startAge) {
    bool full = LoadColumnYears(0, lastYear, fraggle, startAge);
    if (HasTwoScales()) full = LoadColumnYears(1, lastYear, fraggle, startAge) || full;
    if (WaiverColumnInUse(waiverWanted_, fraggle, IsPVOrAccum())) {
        full = LoadColumnYears(2, lastYear, fraggle, startAge) || full;
        // Waiver rates end at their table's last age; later rows only copy it.
        columnLastAge_[2] = static_cast<int16_t>(
            std::min<int>(columnLastAge_[2], _Prod::Record().waiverLastRateAgePlus1 - 1));
    }
    lastLoadedAge = columnLastAge_[0];
    waiverLastAge = columnLastAge_[2];
    return full;
}

bool _OneProd::LoadColumnYears(int column, int lastYear, TFraggle& fraggle, int startAge) {
    const ProductRecord& record = _Prod::Record();
    TFraggle work = ForColumn(fraggle, column);
    nextRereadAge_[column] = static_cast<int16_t>(startAge);
    rowsLoaded_[column] = 0;
    columnLastAge_[column] = 100;
    for (int age = std::max(startAge, 0); age < renewalAge_ && age < RateAges; ++age) {
        bool fresh = age >= nextRereadAge_[column];
        const int period = levelPeriod_[column];
        if (fresh && column < 2 && record.freshOnWholePeriods[column] && period > 0 && (age - startAge) % period != 0)
            fresh = false;
        if (!fresh) {
            if (age == 0) continue;
            if (column < 2) {
                for (int b = 0; b < RateBands; ++b) StoreRate(age, column, b, rates_[age - 1][column][b]);
                periodCounter_[column][age] = periodCounter_[column][age - 1];
            } else {
                waiverRates_[age] = age > lastYear ? 0 : waiverRates_[age - 1];
            }
            continue;
        }
        LoadFreshYear(column, lastYear, work, age);
        if (rowsLoaded_[column] >= RateAges && (column != 1 || age >= columnLastAge_[0])) {
            columnLastAge_[column] = static_cast<int16_t>(age);
            return true;
        }
    }
    return false;
}

void _OneProd::LoadFreshYear(int column, int lastYear, TFraggle& fraggle, int age) {
    const ProductRecord& record = _Prod::Record();
    const int issue = fraggle.OrigAge;
    if (column < 2 && age > issue && age > 0)
        periodCounter_[column][age] = static_cast<uint8_t>(std::min(periodCounter_[column][age - 1] + 1, 255));
    if (rowsLoaded_[column] > durationStepRows_[column])
        SetDurationIndex(column, std::min<int>(GetDurationIndex(column) + 1, lastDurationIndex_[column]));
    if (age <= lastYear && age <= record.lastRateAge) LoadYearRate(true, fraggle, age);
    const RateScaleCore& core = ColumnCore(column);
    if (core.scheduleFlag && age >= nextScheduleAge_[column]) {
        const int old = schedulePosition_[column];
        schedulePosition_[column] = static_cast<int16_t>(old + 1);
        if (old >= 0 && old < 6) levelPeriod_[column] = core.scheduleValues[old];
        nextScheduleAge_[column] = static_cast<int16_t>(NextScheduleAge(fraggle, column));
    }
    const int reread = std::max<int>(nextRereadAge_[column], age) + levelPeriod_[column];
    nextRereadAge_[column] = static_cast<int16_t>(std::min<int>(reread, nextScheduleAge_[column]));
    if (column == 0 && rowsLoaded_[0] == reentryCount_[0] && fraggle.ClientNum != -1)
        reentryAge_[0] = static_cast<int16_t>(age);
    ++rowsLoaded_[column];
}
