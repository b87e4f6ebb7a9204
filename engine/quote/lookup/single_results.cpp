// What the single-product window reads after a single-product query: the year
// lines, the product's extra values and its premium detail.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/fixed_text.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// Product dates before this moment (1 January 1980, 17:27:53 UTC) are shown as it.
constexpr int64_t kEarliestProductDate = 315595673;

// The value tables of an older-layout product hold this many entries each.
constexpr int kValueEntries = 6;

// Copies at most width characters of a fixed field that need not end in a zero.
std::string Trimmed(const char* text, size_t width) {
    std::string value(text, strnlen(text, width));
    // Only spaces at the two ends are dropped. "  Current " gives first = 2 and a last non-space
    // at 8, so seven characters are kept. A field that is empty or all spaces has to return here,
    // because substr with npos as its start would throw.
    const size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

// The stored value counts seconds from 1970. A stored zero therefore comes out as the earliest
// date, not as 1970. The day follows the machine's local time zone. tm_year counts from 1900 and
// tm_mon from 0, hence the two additions.
TBasicDate LocalDate(uint32_t stored) {
    const time_t moment = std::max<int64_t>(stored, kEarliestProductDate);
    std::tm parts{};
    localtime_r(&moment, &parts);
    TBasicDate date{};
    date.Year = static_cast<int16_t>(parts.tm_year + 1900);
    date.Month = static_cast<int16_t>(parts.tm_mon + 1);
    date.Day = static_cast<int16_t>(parts.tm_mday);
    return date;
}

int16_t AsteriskAge(const _OneProd& engine, int scale) { return static_cast<int16_t>(engine.GetAsteriskAge(scale)); }

// The lives whose premiums a quote holds: 1 or 2.
int InsuredCount(const TInfoRec& settings) { return std::clamp<int>(settings.NumberInsured, 1, 2); }

// Puts back the engine's premium mode, modal record and factor records, which a
// premium worked out in another mode changes.
class ModalStateGuard {
public:
    explicit ModalStateGuard(_VisibleEngine& engine)
        : engine_(engine), index_(engine.ModalIndex()), mode_(engine.GetModeNumber()) {
        // The factor records are copied by value, so later writes to the engine's records do not
        // reach the saved ones.
        for (int m = 0; m < 3; ++m) factors_[m] = engine._Prod::ModalFactor(m);
    }
    // Runs on a normal return and also when pricing throws. The factors go back last, so whatever
    // the two calls before do to the records, the saved copies are what remains.
    ~ModalStateGuard() {
        engine_.SetModeNumber(mode_);
        // Mode index 0, 1, 2 is mode type 1, 2, 3.
        engine_.SelectModalRecord(index_ + 1);
        for (int m = 0; m < 3; ++m) engine_._Prod::ModalFactor(m) = factors_[m];
    }
    // A copied guard would put the state back a second time, possibly over later changes.
    ModalStateGuard(const ModalStateGuard&) = delete;
    ModalStateGuard& operator=(const ModalStateGuard&) = delete;

private:
    // Held by reference, so the engine must outlive the guard.
    _VisibleEngine& engine_;
    int index_;
    int32_t mode_;
    ModalFactorRecord factors_[3];
};

// The modal current premium of one mode type (1 monthly, 2 quarterly, 3
// semi-annual) at the age, worked out as the quote's modal premiums would be in
// that mode.
double ModePremium(_VisibleEngine& engine, int modeType, int client, int age) {
    // Must come before any change to the engine. The return expression is worked out first and the
    // guard's destructor runs after it, so the caller gets the premium of the asked mode and an
    // engine in its old mode.
    ModalStateGuard guard(engine);
    TFraggle fraggle{};
    engine.GetClientFraggle(fraggle, client);
    // An equivalent life of a joint quote is priced at its joint entry's sex.
    if (const int sex = engine.JointEntrySexNum(); sex >= 0) fraggle.SexNum = static_cast<int16_t>(sex);
    // These fields are set after GetClientFraggle has filled the structure, and so replace what it
    // put there. Column 0 matches the column of the annual premium passed to CalcModalYearPremium
    // below.
    fraggle.ClientNum = static_cast<int16_t>(client);
    fraggle.ClientInfoNum = static_cast<int16_t>(client);
    fraggle.PrColNum = 0;
    fraggle.OrigAge = fraggle.WorkingAge = static_cast<int16_t>(age);
    fraggle.DoingMultiLife = engine.IsMultiLifeOptions();
    engine.SelectModalRecord(modeType);
    // The mode number that the company rules read: 1 monthly, 2 quarterly, 3 semi-annual.
    engine.SetModeNumber(modeType);
    return engine.CalcModalYearPremium(engine.GetValue(client, 0, age, 0), fraggle, age);
}

}  // namespace

// Prepares the year lines and fills info. It returns the number of ages for the chosen table,
// which bounds the n that GetOneWorkLine takes, so it has to run before the lines are read, and
// for the same client. Zero means no product or a reported error.
int16_t _VisibleEngine::UniqueAgeAndColumnSetup(TDFraggleArray& fraggles, int16_t& singleColumn,
                                                TExtraProductInfo& info, int client, bool waiver) {
    try {
        const ProductRecord& record = _Prod::Record();
        if (GetProductName()[0] == '\0') return 0;

        // Joint life and one life keep their premiums under client 0: both
        // clients are asked for as client 0, as the year lines are.
        if (client < 0 && !IsMultiLifeOptions()) client = 0;
        const bool nearest = UsesNearestAge();
        // A client number other than 1 is read as client 0, so the index stays within the two
        // lives.
        int chosen = client == 1 ? 1 : 0;
        int age = 0;
        // A client still negative here means a quote with separate lives. The older life gives the
        // age, and the strict comparison keeps client 0 when both are equal. Ages 40 and 45 give
        // chosen = 1 and age = 45.
        if (client < 0) {
            const int insured = InsuredCount(InfoRec());
            for (int i = 0; i < insured; ++i) {
                const int clientAge = nearest ? ClientNearestAge(i) : ClientActualAge(i);
                if (i == 0 || clientAge > age) {
                    chosen = i;
                    age = clientAge;
                }
            }
        } else {
            age = nearest ? ClientNearestAge(chosen) : ClientActualAge(chosen);
        }
        // -1 stands for the table of both lives together, and GetOneWorkLine reads the same table
        // with GetAge(-1, n).
        const int ageTable = client < 0 ? -1 : chosen;

        // Availability is asked before the waiver is switched on. With waiver false the engine's
        // setting is left as it is.
        info.WaiverAvailable = QueryWaiverAvailable();
        if (waiver) SetDoWaiver(1);

        // A joint quote takes its issue age from the first fraggle and not from a client's own
        // age.
        const int issueAge = IsUsingJoint() ? fraggles.Fraggle[0].OrigAge : age;
        int stopped = 0;
        int lastYear = 125;
        const int stopRule = HasOption(OptionSet(), ODUseHighSide) ? 2 : 1;
        // Keep this ahead of GetAge and GetNumAges below, which are asked for the same ageTable.
        const int conversionAge = BuildPremiumAges(issueAge, ageTable, stopped, lastYear, waiver, stopRule);

        const bool useAsterisk = record.scale[0].core.reentryFlag != 0;
        // One column is enough when there is neither a second scale nor a reentry flag. Either of
        // them makes this 0.
        singleColumn = !HasTwoScales() && !useAsterisk ? 1 : 0;
        info.UseAst = useAsterisk;

        CopyField(info.PrintOutCol1, record.scale[0].label, sizeof record.scale[0].label);
        // The second heading stays empty without a second scale, and also when that scale's label,
        // with its outer spaces dropped, is exactly "Guaranteed".
        info.PrintOutCol2[0] = '\0';
        if (HasTwoScales() && Trimmed(record.scale[1].label, sizeof record.scale[1].label) != "Guaranteed")
            CopyField(info.PrintOutCol2, record.scale[1].label, sizeof record.scale[1].label);

        info.RenAge = static_cast<int16_t>(GetRenewalAge());
        info.ConAge = static_cast<int16_t>(conversionAge);

        const int firstAge = GetAge(ageTable, 0);
        info.IsTermProduct = IsExtendedFormat();
        if (!IsExtendedFormat()) {
            const int waiverLastAge = record.waiverLastRateAgePlus1;
            info.PremDuration = static_cast<int16_t>(Locator().GetPremDuration(chosen));
            // The waiver lasts no longer than the premiums. With a waiver limit of 65, a first age
            // of 40 and premiums for 30 years this gives min(30, 25) = 25. With premiums for 20
            // years it gives 20.
            info.WaivDuration = static_cast<int16_t>(std::min<int>(info.PremDuration, waiverLastAge - firstAge));
            info.WPRen2Age = static_cast<int16_t>(waiverLastAge);
        }

        info.Phrase[0] = '\0';
        if (fraggles.Fraggle[0].RatingType == 'B') {
            // The fifth byte stays zero and closes the four-character code. The company is loaded
            // again just when its code differs from the one already held.
            char code[5] = {};
            std::memcpy(code, RecordCompanyCode(), 4);
            if (std::strncmp(companyInfo_.Text(CompanyField::Code).GetData(), code, 4) != 0)
                companyInfo_.LoadByCode(code);
            char line[256] = {};
            GetBestRatingLine(fraggles.Fraggle[0].CompanyCateg, line);
            const size_t length = strnlen(line, sizeof line - 1);
            // Cuts the last three characters of the rating line: a length of 10 leaves 7. A line
            // shorter than three becomes empty instead of giving a negative index.
            line[length >= 3 ? length - 3 : 0] = '\0';
            CopyText(info.Phrase, line);
            char grade[6] = {}, modifiers[6] = {}, sizeClass[6] = {};
            GetRatingCodes(fraggles.Fraggle[0].CompanyCateg, grade, modifiers, sizeClass);
            CopyText(info.BestGrade, grade);
        }

        CopyField(info.ProductCode, RecordProductCode(), 4);
        CopyField(info.BestNumber, companyInfo_.Text(CompanyField::BestCode).GetData(), 4);
        CopyText(info.CommentLine1, GetTermComment(0));
        CopyText(info.CommentLine2, GetTermComment(1));
        CopyText(info.CommentLine3, GetTermComment(2));
        CopyText(info.CommentLine4, GetTermComment(3));
        info.FirstPremiumDiscount = record.firstYearDiscount != 0;
        info.AnnualDiscountOnly = record.discountOnlyWithAnnual != 0;
        info.DiscountPercent = static_cast<float>(record.discountPercent.get());
        info.IsROP = IsROPCategory();

        // The flag tells the reader which values were filled. Accumulation products go through
        // GetAccumInfo, other older-layout products get the two value tables, and an
        // extended-format product without accumulations gets neither.
        info.IsTypeCSVPUV = false;
        if (IsPVOrAccum()) {
            GetAccumInfo(firstAge, info);
        } else if (!IsExtendedFormat()) {
            info.IsTypeCSVPUV = true;
            for (int table = 0; table < 2; ++table) {
                info.IsTwoCol[table] = Locator().HasCSVPUVValues(table, 0);
                bool empty = true;
                for (int entry = 0; entry < kValueEntries; ++entry) {
                    TValues values{};
                    Locator().GetCSVPUVStruct(table, 0, entry, values);
                    // Both tables lie in one flat array, six entries each, so table 1, entry 2
                    // lands at index 8. The byte copy needs the array's elements to have the
                    // layout of TValues.
                    std::memcpy(&info.CSOrPUValues[table * kValueEntries + entry], &values, sizeof values);
                    // One nonzero value in any entry is enough for the table to count as filled.
                    if (values.Values[0] != 0 || values.Values[1] != 0) empty = false;
                }
                info.AreValuesEmpty[table] = empty;
                // Tables and scales run in opposite order: table 0 takes the label of scale 1, and
                // table 1 that of scale 0.
                const int scale = 1 - table;
                const char* label = IsPrintingFrench() ? GetFrenchColumnLabel(scale) : record.scale[scale].label;
                CopyField(info.CSVPUVHeading[table], label, sizeof info.CSVPUVHeading[table] - 1);
            }
        }

        // Without the rider the unit fields below keep whatever the caller had in them.
        info.ChildrensRider = record.childrensRider != 0;
        if (record.childrensRider) {
            info.SoldByFamily = record.soldByFamily != 0;
            info.FaceAmountPerUnit = static_cast<char>(record.facePerUnit);
            info.MinNumUnits = static_cast<char>(record.minimumUnits);
            info.MaxNumUnits = static_cast<char>(record.maximumUnits);
            info.MaxNumChildren = static_cast<char>(record.maximumChildren);
            info.PricePerUnit = static_cast<float>(record.pricePerUnit.get());
        }

        return GetNumAges(ageTable);
    } catch (const ExceptionError& e) {
        // The error is reported and not passed on. The caller sees 0 ages, while info may already
        // be partly filled.
        ReportEngineError(ExceptionError("UniqueAgeAndColumnSetup", e.GetData()).GetData());
        return 0;
    }
}

// Fills line n from the premium tables. GetValue takes the client, the kind (0 annual, 1 the
// quote's mode), the age and the column (0 current, 1 guaranteed, 2 waiver). A client of 0 or more
// reads one life; a negative one on a quote with separate lives adds both together.
void _VisibleEngine::GetOneWorkLine(TRowResult& line, int n, int client) {
    try {
        const bool twoLives = IsMultiLifeOptions();
        // Joint life and one life keep their premiums under client 0.
        if (client < 0 && !twoLives) client = 0;
        const int kind = GetModeNumber() != 0 ? 1 : 0;
        const bool values = IsPVOrAccum();

        if (client >= 0) {
            const int c = client == 1 ? 1 : 0;
            line.Age = GetAge(c, n);
            line.BasicPremCurr = GetValue(c, 0, line.Age, 0);
            line.BasicPremGuar = GetValue(c, 0, line.Age, 1);
            line.CurrAstAge = AsteriskAge(*this, 0);
            line.GuarAstAge = AsteriskAge(*this, 1);
            line.DiscountFlag = PolicyFeeApplies(c, line.Age) ? 1 : 0;
            // For accumulation products the waiver and columns 5 and 6 are not written, so they
            // keep the caller's values.
            if (values) return;
            line.Waiver = GetValue(c, kind, line.Age, 2);
            // Both totals include the waiver: a current premium of 100 with a waiver of 5 shows
            // 105.
            line.Column5 = GetValue(c, kind, line.Age, 0) + line.Waiver;
            line.Column6 = GetValue(c, kind, line.Age, 1) + line.Waiver;
            return;
        }

        line.Age = GetAge(-1, n);
        // One life with a reduced fee is enough to flag the whole line.
        bool reduced = false;
        for (int i = 0; i < InsuredCount(InfoRec()); ++i)
            if (FeeReduced(i)) reduced = true;
        line.DiscountFlag = reduced ? 1 : 0;
        // The line's ages are those of the older life; equal ages pick client 1.
        const int first = ClientActualAge(1) >= ClientActualAge(0) ? 1 : 0;
        const int other = 1 - first;
        if (values) return;

        line.Waiver = GetValue(first, kind, line.Age, 2);
        const bool nearest = UsesNearestAge();
        const int firstAge = nearest ? ClientNearestAge(first) : ClientActualAge(first);
        const int otherAge = nearest ? ClientNearestAge(other) : ClientActualAge(other);
        // Keeps the age gap between the lives constant over the years. If the lives are 45 and 40,
        // the line for age 50 reads the other life at 50 + (40 - 45) = 45.
        const int otherLineAge = line.Age + (otherAge - firstAge);
        line.BasicPremCurr = GetValue(first, 0, line.Age, 0) + GetValue(other, 0, otherLineAge, 0);
        line.BasicPremGuar = GetValue(first, 0, line.Age, 1) + GetValue(other, 0, otherLineAge, 1);
        if (kind == 1) {
            line.Column5 = GetValue(first, 1, line.Age, 0) + GetValue(other, 1, otherLineAge, 0);
            line.Column6 = GetValue(first, 1, line.Age, 1) + GetValue(other, 1, otherLineAge, 1);
        }
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("GetOneWorkLine", e.GetData()).GetData());
    }
}

void _VisibleEngine::GetAccumInfo(int firstAge, TExtraProductInfo& info) {
    try {
        // Two calls, for 0 and 1, fill the same AccumInfo. A failure is reported here, so the
        // setup that called this carries on with its remaining fields.
        _OneProd::GetPVorAccums(0, info.AccumInfo, firstAge);
        _OneProd::GetPVorAccums(1, info.AccumInfo, firstAge);
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("GetAccumInfo", e.GetData()).GetData());
    }
}

void _VisibleEngine::GetPVorAccums(int firstAge, TExtraProductInfo& info) {
    // Set before the values are read, and not put back here.
    SetOptionSet(OptionBit(ODIntAdjIndex));
    GetAccumInfo(firstAge, info);
}

void _VisibleEngine::GetProductDetail(TProdDetail& detail) {
    const int client = detail.ClientNum == 1 ? 1 : 0;
    const ProductRecord& record = _Prod::Record();
    // Uses the first age of the built table, or the client's own age when no ages have been built
    // yet.
    const int age = GetNumAges(client) > 0 ? GetAge(client, 0) : (UsesNearestAge() ? ClientNearestAge(client)
                                                                                  : ClientActualAge(client));

    const ProductDetailValues& values = ProductDetail();
    detail.RatePerThousand = values.rate;
    detail.BandFrom = values.lowerLimit;
    detail.BandTo = values.upperLimit;
    detail.PolicyFee = ColumnZeroFee();
    detail.TotalPremium = GetValue(client, 0, age, 0);
    // Needs the two fields set just above: a total of 250 with a fee of 50 leaves 200.
    detail.TotalPremWithoutPolicyFee = detail.TotalPremium - detail.PolicyFee;
    // The modal table holds the premiums of the quote's mode; a quote in another
    // mode than monthly still shows the monthly premium here.
    detail.MonthlyPremium = ModalIndex() == 0 ? GetValue(client, 1, age, 0) : ModePremium(*this, 1, client, age);
    // Each call puts the engine's mode back before the next begins, so neither result depends on
    // the other.
    detail.QuartPremium = ModePremium(*this, 2, client, age);
    detail.SemiPremium = ModePremium(*this, 3, client, age);

    CopyField(detail.RateCardRef, record.rateCardReference, sizeof record.rateCardReference);
    detail.DateOfRateCard = LocalDate(record.rateCardDate.get());
    detail.DateEnteredByVellomark = LocalDate(record.enteredDate.get());
    detail.DateLastChangedByVellomark = LocalDate(record.changedDate.get());
    detail.ProductComments = ProductComments();
    detail.AgentComments = AgentComments();
    detail.FeeReduced = PolicyFeeApplies(client, -1);
}

void _VisibleEngine::GetThisProdOptions(TCommonProd& options) {
    // In these three numbers zero means available. Starting at 1 makes a mode that the call leaves
    // untouched unavailable.
    int monthly = 1, quarterly = 1, semiAnnual = 1;
    GetModalAvailability(monthly, quarterly, semiAnnual);
    options.MonthlyAvail = monthly == 0;
    options.QuarterlyAvail = quarterly == 0;
    options.HalfAvail = semiAnnual == 0;
    // Copies raw bytes and adds no closing zero, so Family() must supply at least the size of
    // ExpRisk.
    std::memcpy(options.ExpRisk, Family(), sizeof options.ExpRisk);
}
