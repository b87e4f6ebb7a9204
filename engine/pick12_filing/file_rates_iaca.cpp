/*
 * Turns the current quote into the inputs of the interest-adjusted cost analysis, written straight
 * into the engine's settings record. The premiums are gathered by age into a table with a list of
 * the ages in use, which is adjusted for payments that stop early and for two insured lives, then
 * handed to IacaTransfer to be cut into bands. Cash value, face, names and end age are set on the
 * way, and the record is saved last. A quote with nothing to file is turned away before the
 * settings are written.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/base/money_text.h"
#include "engine/pick12_filing/file_rates.h"
#include "engine/pick12_filing/iaca_transfer.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// A cash value row counts through tables of six entries: row 8 is table 1, entry 2.
constexpr int IacaValueEntries = 6;
constexpr int IacaInsuredLives = 2;

// Cuts the text to the field, which is cleared first and so ends in a zero. The text itself must
// be terminated, since strlen measures it.
template <size_t N>
void IacaName(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

}  // namespace

// The summary mark is set before the early return, so it is on even when the amount is zero.
std::string _FileRates::SetIACACSV(int row, int issueAge, bool severalLives) {
    TInfoRec& settings = *engine_.GetInfoRec();
    settings.xa_summary = true;
    if (engine_.IsKindAbove50() || severalLives || row < 0) return IacaTransfer::ZeroAmount;
    const int table = row / IacaValueEntries;
    const int entry = row % IacaValueEntries;
    const char kind = engine_.Locator().GetCSVPUVKind(table, 0, entry);
    // Codes below '(' (40) count years from issue and higher ones are ages: with issue age 45, a
    // kind of 20 gives 65, and a kind of 65 also gives 65.
    settings.xa_summ_age = static_cast<int16_t>(kind >= '(' ? kind : kind + issueAge);
    // The amount is cut to whole units, not rounded.
    return MoneyText::FaceField(std::floor(engine_.Locator().GetCSVPUVAmount(table, 0, entry, 0)));
}

// Slot 0 also fills the insured's face and clears the present cash value; the other slot writes
// its face as text.
bool _FileRates::File2IACA(TFraggle& fraggle, int slot, int scale, int row) {
    try {
        TInfoRec& settings = *engine_.GetInfoRec();
        // A negative client number asks for both lives together, which a joint product does not
        // need because it is priced as one.
        const bool severalLives = engine_.IsMultiLifeOptions() && !joint_ && fraggle.ClientNum < 0;
        // Overwrites the caller's fraggle with client 0's.
        if (severalLives) engine_.GetClientFraggle(fraggle, 0);
        const int client = joint_ || severalLives ? 0 : std::clamp(static_cast<int>(fraggle.ClientNum), 0, 1);

        IacaPremiumTable table;
        // Both arrays are indexed by age, not by policy year; rowAges lists the ages that count.
        for (int age = 0; age < IacaPremiumTable::Ages; ++age) {
            table.current[static_cast<size_t>(age)] = engine_.GetValue(client, 0, age, 0);
            table.guaranteed[static_cast<size_t>(age)] = engine_.GetValue(client, 0, age, 1);
        }
        table.rows = std::clamp(static_cast<int>(engine_.GetNumAges(client)), 0, IacaPremiumTable::Ages);
        for (int i = 0; i < table.rows; ++i) table.rowAges[static_cast<size_t>(i)] = engine_.GetAge(client, i);
        // The quoted life's own issue age: its premium table starts there,
        // whichever life's fraggle names the client.
        const int issueAge = table.rows > 0 ? table.rowAges[0] : fraggle.OrigAge;
        int endAge = engine_.GetRenewalAge();

        const bool extended = engine_.IsExtendedFormat();
        if (!extended) {
            // No age rows, or a negative first premium, means the quote gives nothing to analyse.
            if (table.rows <= 0 || table.Current(0) < 0) return false;
            const int duration = engine_.Locator().GetPremDuration(client);
            // Premiums paid to the table's end: the rows the quote has stand
            // (a first year's discount is a row of its own).
            if (duration + issueAge <= 98 && table.rows < IacaPremiumTable::Ages) {
                // Adds a row where payments stop: issue age 45 with 20 years paid adds age 65 at
                // premium 0, so the paid band ends at year 20.
                const int age = duration + issueAge;
                table.rowAges[static_cast<size_t>(table.rows++)] = static_cast<int16_t>(age);
                table.current[static_cast<size_t>(age)] = 0;
            }
            endAge = std::min(99, issueAge + 57);
        }
        const bool twoScales = extended && engine_.GetNumPremiumScales() > 1;
        // A guaranteed scale can be chosen only where the product has two; otherwise the scale
        // argument has no effect.
        const bool guaranteed = twoScales && scale != 0;

        std::string cashValue = IacaTransfer::ZeroAmount;
        if (!extended) {
            cashValue = SetIACACSV(row, issueAge, severalLives);
            endAge = 100;
        }
        char* sum = slot == 0 ? settings.xa_1_sum_CSV : settings.xa_2_sum_CSV;
        // The size of the first field serves for either slot, so the two fields must be equally
        // long.
        std::memset(sum, 0, sizeof settings.xa_1_sum_CSV);
        std::memcpy(sum, cashValue.data(), std::min(cashValue.size(), sizeof settings.xa_1_sum_CSV - 1));

        double face = 0;
        _clientinfo& insured = settings.IACAClientInfo;
        if (severalLives) {
            // Each policy year's premium is the sum over the insured lives.
            IacaPremiumTable both = table;
            for (int i = 0; i < table.rows; ++i) {
                // Each life is read at its own age for the same policy year: with issue age 45,
                // row age 47 is year 2, and lives aged 45 and 40 are read at 47 and 42.
                const int year = table.rowAges[static_cast<size_t>(i)] - issueAge;
                double current = 0, guaranteedPremium = 0;
                for (int c = 0; c < IacaInsuredLives; ++c) {
                    const int age = settings.ClientInfo[c].ActualAge + year;
                    current += engine_.GetValue(c, 0, age, 0);
                    guaranteedPremium += engine_.GetValue(c, 0, age, 1);
                }
                const size_t at = static_cast<size_t>(table.rowAges[static_cast<size_t>(i)]);
                // A negative age becomes a huge size_t, so this one test keeps out both ends.
                if (at < both.current.size()) {
                    both.current[at] = current;
                    both.guaranteed[at] = guaranteedPremium;
                }
            }
            table = both;
            for (int c = 0; c < IacaInsuredLives; ++c) face += settings.ClientInfo[c].FaceAmount;
            // The name is padded with blanks up to its last byte, which holds the terminator.
            std::memset(insured.Name, ' ', sizeof insured.Name - 1);
            std::memcpy(insured.Name, "Two Lives", 9);
            insured.Name[sizeof insured.Name - 1] = 0;
            insured.Male = insured.Smoker = insured.Preferred = 2;
            insured.ActualAge = settings.ClientInfo[0].ActualAge;
            insured.NearestAge = settings.ClientInfo[0].NearestAge;
        } else {
            // The analysis is the quoted life's: its name, ages and face.
            const _clientinfo& quoted = settings.ClientInfo[client];
            // Copies a fixed 69 bytes, so it depends on the layout of _clientinfo; the face is
            // carried separately.
            std::memcpy(static_cast<void*>(&insured), &quoted, 69);
            face = quoted.FaceAmount;
            // A joint product is analysed at the age it was priced at: the
            // equivalent age, or the older life's for a product priced from
            // both lives; its premium rows start there.
            if (joint_) insured.ActualAge = insured.NearestAge = static_cast<int16_t>(issueAge);
        }
        if (slot != 0) {
            const std::string text = MoneyText::FaceField(std::floor(face));
            std::memset(settings.xa_2_face, 0, sizeof settings.xa_2_face);
            std::memcpy(settings.xa_2_face, text.data(), std::min(text.size(), sizeof settings.xa_2_face - 1));
        } else {
            insured.FaceAmount = static_cast<float>(face);
            std::strcpy(settings.xa_present_CSV, IacaTransfer::ZeroAmount);
        }
        // The stored end age is raised when this quote runs longer, but held to 56 years after
        // issue. With nothing stored and endAge 100, issue age 45 gives 99 and issue age 30 gives
        // 86.
        settings.xa_end_age =
            static_cast<int16_t>(std::min(issueAge + 56, std::max(static_cast<int>(settings.xa_end_age), endAge - 1)));
        // The summary age lies within the analysis' years, as its window keeps it.
        if (settings.xa_summary) {
            const int first = insured.ActualAge + 1;
            // std::clamp needs its lower bound not to exceed the upper, which the max ensures when
            // the analysis ends early.
            const int last = std::max(first, settings.xa_end_age + 1);
            settings.xa_summ_age = static_cast<int16_t>(std::clamp(static_cast<int>(settings.xa_summ_age), first, last));
        }
        const xrstring company = engine_.GetCompanyName();
        IacaName(slot == 0 ? settings.xa_1_comp_name : settings.xa_2_comp_name, company.GetData());
        IacaName(slot == 0 ? settings.xa_1_prod : settings.xa_2_prod, engine_.GetProductName());
        // Takes endAge itself, not the limited xa_end_age, so the last band can run past the
        // analysis.
        IacaTransfer::SetPremsAndYear(settings, slot, guaranteed, twoScales, table, endAge, issueAge);
        engine_.SaveIfChanged(false);
        return true;
    } catch (const ExceptionError& e) {
        throw ExceptionError("SetIACAPremsAndYear", e.GetData());
    }
}
