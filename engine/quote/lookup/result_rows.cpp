// The result rows of the all-companies lookup: one row a quoted (or shown
// rejected) product, with its premiums, texts, health code and the yellow mark
// of a product whose premiums are not guaranteed.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/zebutil.h"
#include "engine/quote/lookup/health_info.h"
#include "engine/quote/lookup/joint_class.h"
#include "engine/data/modal_conversion.h"
#include "engine/quote/lookup/query_clients.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// The province whose two product codes are taxed at a fixed rate.
constexpr int kQuebec = 11;
// PremiumTaxRate returns this in place of what ProvincialTax gives, and PremiumTaxDivisor takes
// either one, so it has to stay in the same unit as the provincial table.
constexpr double kFixedTaxRate = 2.35;

}  // namespace

// The row builder below and the single-product query both get their rate here, so a product's row
// and its premium table are taxed alike. The fixed-rate test comes first, and the table is then
// not consulted.
double _VisibleEngine::PremiumTaxRate(int province) {
    // Two products are taxed at a fixed rate in Quebec and one everywhere,
    // whatever the provincial table says.
    if ((province == kQuebec && IsProdCodeIn({"SUUL", "CANA", nullptr})) || IsProdCodeIn({"CANM", nullptr}))
        return kFixedTaxRate;
    return ProvincialTax(province);
}

// Works out the two figures of a row, the yearly premium and the one for the chosen mode, and
// hands them to FillCompResult with a status. A present value or accumulation takes the place of
// both. Each step may raise a rejection, so the status is read only after the last of them.
void _VisibleEngine::SaveItToCompResult(TFraggle& fraggle, bool rejected) {
    try {
        const int position = query_.nextRow;
        const int client = ClientIndex(fraggle.ClientNum);
        // The store is fixed; a row past it is refused and the product counts as unstored.
        if (position < 0 || position >= MaxRows) {
            // The callers return GetNumAges as their result, so 0 here tells them that no row was
            // stored; FillCompResult sets 1 once it has stored one.
            SetNumAges(client, 0);
            return;
        }
        EnsureResults();
        // DoWeShowProductInYellow only ever sets this bit, so a mark left in the slot by an
        // earlier row has to be cleared first, for rejected products too.
        StoredRow(position).ClientFlags[0] &= static_cast<uint16_t>(~RowShowInYellow);
        // Asked afresh at each use, because the steps below raise new rejections between one use
        // and the next.
        auto hasRejection = [this] { return GetCurrent() != 0 || Reject_::Count() > 0; };
        auto firstReason = [this] { return Reject_::Count() > 0 ? Reject_::Get(0) : GetCurrent(); };
        if (rejected) {
            FillCompResult(fraggle, client, NoPremium, NoPremium, firstReason());
            return;
        }
        const TOptionSet options = OptionSet();
        const bool joint = IsUsingJoint();
        const bool twoLives = TwoLives(options);
        // FillCompResult copies both clients' flags into the row. In a plain one-life quote the
        // second client is not priced, so its flags are set again here from the query instead of
        // staying as the previous product left them.
        if (!joint && !twoLives && fraggle.ClientInfoNum == 0) query_.rowFlags[1] = QueryClassFlags(1);
        // Has to run before FillCompResult, which reads the mark back from the stored row.
        DoWeShowProductInYellow(fraggle, position);

        int kind = 0;
        bool modalAvailable = true;
        if (IsModalPremiums()) {
            kind = 1;
            // Without a modal flag for the premium column the product keeps its yearly premium;
            // only the modal figure becomes NoPremium.
            if (IsPlainModalRecord(ModalRecordInUse())) modalAvailable = GetColumnModalFlag(fraggle.PrColNum) != 0;
        }
        const int issue = fraggle.OrigAge;
        const bool pvOrAccum = IsPVOrAccum();
        double current = 0, guaranteed = 0, annualCurrent = 0, annualGuaranteed = 0;
        double modalWaiver = 0, annualWaiver = 0;
        if (pvOrAccum && !hasRejection()) {
            const int scale = HasTwoScales() ? 1 : 0;
            const int knownTo = GetAsteriskAge(scale);
            // The high side needs its scale known past the last year asked. Issue age 40 with 20
            // years ends at age 59, so a scale known to 59 is refused and one known to 60 passes.
            if (HasOption(options, ODUseHighSide) && GetPVYears() + issue - 1 >= knownTo)
                Reject_::Raise(DMISSING_GUARS);
            double value = 0;
            if (!hasRejection()) {
                int years = 0;
                bool ok = true;
                if (IsExtendedFormat()) {
                    years = GetPVYears();
                } else if (CalcPremDuration(fraggle) != 0) {
                    Reject_::Raise(DNOT_ENOUGH);
                    ok = false;
                } else {
                    SetAge(0, 0, static_cast<int16_t>(issue));
                    LevelPremiumForDuration(fraggle);
                    SetUseHighSide(0);
                    // The value cannot run longer than premiums are paid: a premium duration of 10
                    // with 20 years asked gives 10.
                    years = std::min<int>(Locator().GetPremDuration(client), GetPVYears());
                }
                // A value is taken only if the product does not renew before the years are over.
                // Age 40 with 10 years needs a renewal age of at least 50; at 49 the value stays 0
                // and is rejected below.
                if (ok && GetRenewalAge() >= issue + years) {
                    TAccumInfo rows[7];
                    // Only the first of the seven rows asks for a year; the others are held at -1.
                    for (TAccumInfo& row : rows) row = TAccumInfo{-1, {0, 0}};
                    rows[0].AccumYear = static_cast<int16_t>(years);
                    GetPVorAccums(0, rows, issue);
                    GetPVorAccums(1, rows, issue);
                    const double high = rows[0].AccumInfo[1];
                    value = HasOption(OptionSet(), ODUseHighSide) && high != 0 ? high : rows[0].AccumInfo[0];
                }
            }
            // Zero means that no value could be found, not a free product, so it becomes a
            // rejection whose reason depends on whether the category takes guaranteed products
            // only.
            if (value == 0 && !hasRejection()) {
                const TWinCat* category = CurrentCategory();
                Reject_::Raise(category && category->GuarOnly == 'Y' ? int{RejectNotGuaranteed} : int{DNOT_ENOUGH});
            }
            // With the guaranteed figure at 0, the choice between guaranteed and current further
            // down falls on this value.
            annualCurrent = value;
            annualGuaranteed = 0;
        } else {
            CalcPremDuration(fraggle);
            // The last argument picks the column: 0 current, 1 guaranteed and, further down, 2 the
            // waiver. The second argument is 0 for yearly and 1 for modal premiums.
            current = modalAvailable ? RoundToCents(GetValue(client, kind, issue, 0)) : NoPremium;
            guaranteed = modalAvailable ? RoundToCents(GetValue(client, kind, issue, 1)) : NoPremium;
            annualCurrent = RoundToCents(GetValue(client, 0, issue, 0));
            annualGuaranteed = RoundToCents(GetValue(client, 0, issue, 1));
            // For a quote of both lives the figures so far are client 0's, since ClientIndex(-1)
            // is 0. The second life is added from its own table at its own age.
            if (twoLives && fraggle.ClientNum == -1) {
                const _clientinfo& second = InfoRec().ClientInfo[1];
                const int age = UsesNearestAge() ? second.NearestAge : second.ActualAge;
                if (modalAvailable) {
                    current += GetValue(1, kind, age, 0);
                    guaranteed += GetValue(1, kind, age, 1);
                }
                annualCurrent += GetValue(1, 0, age, 0);
                annualGuaranteed += GetValue(1, 0, age, 1);
            }
        }
        if (HasOption(options, ODDoWaiver) && !pvOrAccum && !twoLives) {
            if (modalAvailable) modalWaiver = GetValue(client, kind, issue, 2);
            annualWaiver = GetValue(client, 0, issue, 2);
            // A waiver that was asked for but has no price rejects the product, as the row would
            // otherwise show a premium without it.
            if (annualWaiver == 0 && !hasRejection()) Reject_::Raise(DNO_WAIVER);
        }

        // The guaranteed premium wins over the current one when there is one. Current 300,
        // guaranteed 350 and waiver 12 give 362; with no guaranteed premium the result is 312.
        double premium = annualWaiver + (annualGuaranteed != 0 ? annualGuaranteed : annualCurrent);
        double second;
        if (pvOrAccum && !hasRejection())
            second = premium;
        else if (modalAvailable)
            second = modalWaiver + (guaranteed != 0 ? guaranteed : current);
        else
            second = NoPremium;

        if (IsCanadian() && IsTaxCategory()) {
            const ProductRecord& record = _Prod::Record();
            if (InfoRec().xstate_num == 0) {
                // Raised after the premiums are worked out, yet in time for the status check
                // below, which then withdraws both of them.
                Reject_::Raise(RejectNoProvince);
            } else if (!record.taxPerRate) {
                const double divisor = PremiumTaxDivisor(PremiumTaxRate(fraggle.StateNum));
                const char letter = record.taxRounding;
                for (double* value : {&premium, &second}) {
                    // NoPremium is a marker and not an amount; dividing or rounding it would turn
                    // it into something that later tests no longer recognise.
                    if (*value == NoPremium) continue;
                    // Only special-case products are divided by the tax divisor, but all that
                    // reach this point are rounded. Rounding works in cents by the record's
                    // letter: 12.345 goes in as 1234.5 and is scaled back afterwards.
                    if (record.specialCase && divisor != 0) *value /= divisor;
                    *value = RoundValue(*value * 100, letter) * 0.01;
                }
            }
        }

        int32_t status = 0;
        if (hasRejection()) {
            status = firstReason();
            premium = second = NoPremium;
        }
        // This matters for a present value or accumulation, whose second figure was copied from
        // the first without regard to the mode.
        if (!modalAvailable) second = NoPremium;
        FillCompResult(fraggle, client, premium, second, status);
    } catch (const ExceptionError& error) {
        ReportFailure("SaveItToCompResult", error);
    }
}

// Stores one row at the next free position and advances that position. The order inside counts:
// the row is filled, its class flags are settled, and only then is the health code looked up,
// since it depends on those flags.
void _VisibleEngine::FillCompResult(const TFraggle& fraggle, int client, double premium, double secondPremium,
                                    int32_t status) {
    try {
        const int position = query_.nextRow;
        if (position < 0 || position >= MaxRows) {
            SetNumAges(client, 0);
            return;
        }
        EnsureResults();
        const ProductRecord& record = _Prod::Record();
        const ProductRecordTexts& texts = _Prod::RecordTexts();
        const char* name = texts.name;
        char plainName[sizeof texts.name] = {};
        if (IsPrintingFrench()) {
            LoadFrenchNames();
            name = GetFrenchProductName();
        } else {
            // One byte less than the field is copied into a zeroed buffer, so the name is
            // terminated even if the record fills its whole field.
            std::memcpy(plainName, texts.name, sizeof plainName - 1);
            name = plainName;
        }
        // The row holds an index into the shared list of names, so rows of the same name share one
        // entry.
        const int nameIndex = ProductNames().FindOrAdd(name);

        CompResult& row = StoredRow(position);
        char company[5] = {}, variant[5] = {};
        std::memcpy(company, texts.companyCode, 4);
        std::memcpy(variant, texts.productCode, 4);
        const int16_t feeFlag = PolicyFeeApplies(client, fraggle.OrigAge) ? 1 : 0;
        FillRow(row, fraggle, 0, company, variant, static_cast<int16_t>(position), _Prod::GetCategory(),
                _Prod::GetCategoryUsed(), status, premium, feeFlag, static_cast<int16_t>(nameIndex));
        row.Premium = premium;
        row.SecondPremium = secondPremium;
        // The row is taken from here on, so the rest of the method must use position and not
        // nextRow.
        ++query_.nextRow;

        // The row's flags are overwritten from rowFlags below, so the yellow mark is carried over
        // to rowFlags first or it would be lost.
        query_.rowFlags[0] = static_cast<uint16_t>((query_.rowFlags[0] & ~RowShowInYellow) |
                                                   (row.ClientFlags[0] & RowShowInYellow));

        const bool joint = IsUsingJoint();
        const uint16_t variants[4] = {RowPlusVariantA, RowPlusVariantB, RowPlusVariantC, RowPlusVariantD};
        const uint8_t productFlags[4] = {record.preferredPlus, record.nonSmokerPlus, record.preferredSmokerPlus,
                                         record.smokerPlus};
        // Flags are cleared as well as set, because rowFlags may still hold the variants of the
        // previous product. The two arrays above are paired by index and must keep the same order.
        auto setVariants = [&](uint16_t& flags, int count) {
            for (int i = 0; i < count; ++i) {
                if (productFlags[i]) flags |= variants[i];
                else flags &= static_cast<uint16_t>(~variants[i]);
            }
        };
        if (!joint) {
            setVariants(query_.rowFlags[ClientIndex(client)], 4);
        } else {
            // A product priced from both lives shows each client's own class; one
            // priced as an equivalent life shows the class the query took for it.
            const JointClass* jointClass = ActiveJointClass();
            // A negative entry number stands for a product priced from both lives.
            const bool bothLives = jointClass && jointClass->GetCurrentEntry() < 0;
            const TInfoRec& info = InfoRec();
            for (int i = 0; i < 2; ++i) {
                uint16_t& flags = query_.rowFlags[i];
                setVariants(flags, 2);
                if (!bothLives) {
                    if (GetClassSubstituted()) flags &= static_cast<uint16_t>(~RowPreferred);
                } else {
                    flags &= static_cast<uint16_t>(~(RowPreferred | RowPlus | RowSmoker));
                    if (info.ClientInfo[i].Preferred) flags |= RowPreferred;
                    if (info.ClientInfo[i].Plus) flags |= RowPlus;
                    if (info.ClientInfo[i].Smoker) flags |= RowSmoker;
                }
            }
        }
        row.ClientFlags[0] = query_.rowFlags[0];
        row.ClientFlags[1] = query_.rowFlags[1];

        const bool health = _HealthInfo::Exists();
        // Code 2 is what remains when there is no health data, the row has a status, or the
        // client's health entry is not valid.
        int healthCode = 2;
        if (health && status == 0) {
            auto clientCode = [&](int i) {
                if (!query_.health.Valid[i]) return 2;
                const bool preferred = (row.ClientFlags[i] & RowPreferred) != 0;
                const bool smoker = (row.ClientFlags[i] & RowSmoker) != 0;
                // Preferred non-smoker gives 0, regular non-smoker 1, preferred smoker 2 and
                // regular smoker 3.
                const int classCode = preferred ? (smoker ? 2 : 0) : (smoker ? 3 : 1);
                char code[5] = {};
                std::memcpy(code, row.ProductCode, 3);
                code[3] = row.ClassLetters[i];
                // The column number is stored as two bytes, low byte first, client 0 in bytes 0
                // and 1 and client 1 in bytes 2 and 3. Bytes 0x2C and 0x01 give 300.
                const int16_t column =
                    static_cast<int16_t>(query_.health.MappedID[2 * i] | (query_.health.MappedID[2 * i + 1] << 8));
                return static_cast<int>(_HealthInfo::GetHealthResult(code, classCode, column));
            };
            healthCode = joint ? CombineHealthCodes(clientCode(0), clientCode(1)) : clientCode(ClientIndex(client));
        }
        SetRowHealthLetter(row, healthCode);
        // The row stays in the results with its health letter, but codes 1 and 3 cost it both
        // premiums when noRedX_ is set.
        if (health && noRedX_ && status == 0 && (healthCode == 1 || healthCode == 3)) {
            row.Status = DNO_PREMIUM;
            row.Premium = NoPremium;
            row.SecondPremium = NoPremium;
        }
        order_[position] = static_cast<int16_t>(position);
        SetNumAges(client, 1);
    } catch (const ExceptionError& error) {
        ReportFailure("FillCompResult", error);
    }
}

// Marks the row when its premiums may change within the year limit without a guarantee. An early
// renewal is enough; otherwise the yearly premiums are compared, and CheckGuarantee has the last
// word.
void _VisibleEngine::DoWeShowProductInYellow(const TFraggle& fraggle, int rowPosition) {
    try {
        SetupReentry(fraggle);
        if (GetCurrent() != 0) return;
        if (!IsGuarOnlyCategory() && !InfoRec().ShowNonGuarInYellow) return;
        SetGuaranteedLevel();
        if (GuaranteedLevel()) return;
        const int issue = fraggle.OrigAge;
        const int limit = GetYearLimit();
        // With issue age 40 and a limit of 20 years, a renewal age of 50 lies before 60 and marks
        // the product without comparing any premiums.
        bool mark = CalcRenewalAge(issue) < issue + limit;
        if (!mark) {
            const int client = ClientIndex(fraggle.ClientNum);
            const double first = GetValue(client, 0, issue, 0);
            const int end = std::min(issue + limit, static_cast<int>(Ages));
            bool differs = false;
            // Stops at the first age whose premium is not the issue age's current one. With two
            // scales the second scale is held against that same figure, so a level but higher
            // guaranteed premium counts as a difference too.
            for (int age = issue; age < end && !differs; ++age) {
                differs = GetValue(client, 0, age, 0) != first;
                if (HasTwoScales()) differs = differs || GetValue(client, 0, age, 1) != first;
            }
            if (!HasTwoScales())
                mark = GetReentryCount(issue, 0) <= 0 || differs;
            else
                mark = differs || (GetReentryCount(issue, 0) < limit && GetReentryCount(issue, 1) < limit);
        }
        if (mark && CheckGuarantee(rowPosition) == 1 && rowPosition >= 0 && rowPosition < MaxRows) {
            EnsureResults();
            StoredRow(rowPosition).ClientFlags[0] |= RowShowInYellow;
        }
    } catch (const ExceptionError& error) {
        ReportFailure("DoWeShowProductInYellow", error);
    }
}
