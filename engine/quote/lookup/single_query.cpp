// The single-product query: one product of one company quoted for the clients
// of a quote, for the single-product window or, in lookup mode, as one result
// row of the all-companies lookup.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/zebutil.h"
#include "engine/quote/lookup/health_info.h"
#include "engine/quote/lookup/joint_class.h"
#include "engine/quote/lookup/lookup.h"
#include "engine/data/modal_conversion.h"
#include "engine/quote/lookup/query_clients.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// More companies than this in the product index cannot be told apart.
constexpr int kMaxCompanies = 300;

// First rejection reasons that are shown as the product's row or lines.
bool IsShownRejection(int reason, bool joint) {
    // CalcAllProductValues answers any other nonzero reason with 0, and a lookup then stores no
    // row for the product. Reason 23 is shown for joint quotes only.
    switch (reason) {
        case 2: case 3: case 7: case 10: case 11: case 15: case 22: case 29: return true;
        case 23: return joint;
        default: return false;
    }
}

// Resets a flag when the scope ends, whichever way it ends.
struct FlagReset {
    uint8_t& flag;
    ~FlagReset() { flag = 0; }
};

}  // namespace

// Gives the class of the client named in the first slot as a single bit, to compare with the class
// types of a product family. A plus class sits one bit below its base class, hence the halving: 8
// becomes 4. A negative client number names no single client and gives 0.
int _Processer::GetClassBit(const TDFraggleArray& fraggles) {
    const int n = fraggles.Fraggle[0].ClientNum;
    if (n < 0) return 0;
    const TFraggle& fraggle = fraggles.Fraggle[ClientIndex(n)];
    int bit = fraggle.Smoker ? (fraggle.Pref ? ClassPreferredSmoker : ClassSmoker)
                             : (fraggle.Pref ? ClassPreferredNonSmoker : ClassNonSmoker);
    if (fraggle.Plus) bit /= 2;
    return bit;
}

int16_t _VisibleEngine::NextRowPosition() const { return query_.nextRow; }

void _VisibleEngine::SetNextRowPosition(int16_t position) { query_.nextRow = position; }

bool _VisibleEngine::QueryWaiverAvailable() const { return query_.waiverAvailable; }

// Quotes one product: sets the client amounts, lets best fit replace the product and the class if
// asked, then runs the query on a copy of the indexes. The caller's indexes change only through
// best fit, and the company code is put back in any case.
int _VisibleEngine::QuoteSingleProduct(TDFamilyRates& work, TDFraggleArray& fraggles, TDCompProdIndexes& indexes,
                                       TOptionSet options, bool jointFromCaller, RejectCallback reject,
                                       int sequence, bool lookup, bool firstAttempt) {
    char companyCode[sizeof indexes.CompanyCode];
    std::memcpy(companyCode, indexes.CompanyCode, sizeof companyCode);
    // The clients are kept as they came in, and taken again below once best fit has changed their
    // class.
    lookupClients_[0] = fraggles.Fraggle[0];
    lookupClients_[1] = fraggles.Fraggle[1];
    useLookupClients_ = 1;
    query_.failed = false;
    // A destructor does this work because SelectBestFitFamily can throw past this method. The
    // files are closed and the caller's company code restored on that way out as well.
    struct Cleanup {
        _VisibleEngine& engine;
        TDCompProdIndexes& indexes;
        const char* code;
        ~Cleanup() {
            engine.useLookupClients_ = 0;
            engine.ForceCloseFiles();
            std::memcpy(indexes.CompanyCode, code, sizeof indexes.CompanyCode);
        }
    } cleanup{*this, indexes, companyCode};
    if (!jointFromCaller) SetEngineJoint(HasOption(options, ODUsingJoint));

    const bool twoLives = TwoLives(options);
    // With two lives both clients carry the joint total: 100,000 and 50,000 give each 150,000.
    // Otherwise each keeps its own face amount.
    const float total = fraggles.Fraggle[0].FaceAmount + fraggles.Fraggle[1].FaceAmount;
    for (TFraggle& fraggle : fraggles.Fraggle) {
        fraggle.DoingMultiLife = StoredBool16(twoLives);
        fraggle.TotalFaceAmounts = twoLives ? total : fraggle.FaceAmount;
    }

    // SetupAndReadTheProductEntry corrects indexes and offsets in place, so it is given this copy
    // rather than the caller's own.
    TDCompProdIndexes query = indexes;
    const int clientNum = fraggles.Fraggle[0].ClientNum;
    // For a quote of both clients, one of them asking for best fit is enough.
    bool bestFit = clientNum < 0 ? (indexes.BestFitNeeded[0] || indexes.BestFitNeeded[1])
                                 : indexes.BestFitNeeded[ClientIndex(clientNum)] != 0;
    // A joint quote for the single-product window keeps the product it was given, unless the
    // caller has set up the joint engine itself.
    if (HasOption(options, ODUsingJoint) && !lookup && !jointFromCaller) bestFit = false;
    if (bestFit) {
        SelectBestFitFamily(fraggles, indexes, options, work);
        std::memcpy(indexes.CompanyCode, companyCode, sizeof companyCode);
        std::memcpy(query.BestFitNeeded, indexes.BestFitNeeded, sizeof query.BestFitNeeded);
        std::memcpy(query.ProductIndexes, indexes.ProductIndexes, sizeof query.ProductIndexes);
        std::memcpy(query.ProductOffsets, indexes.ProductOffsets, sizeof query.ProductOffsets);
        const TExpRisk* families = work.CommonProductFamily.ExpRisk;
        for (int i = 0; i < _ProdRate::FamilySize; ++i) {
            // Only one variant is left selected by best fit, so the search ends at the first. For
            // a pair of clients the family is client 0's, the one whose fraggle is changed here.
            if (!families[i].Selected) continue;
            const int type = families[i].RGPFType;
            TFraggle& quoted = fraggles.Fraggle[ClientIndex(clientNum)];
            // The quoted class becomes that of the chosen variant, read from its type bits. Type
            // 0x01 clears all three masks but the smoker one: preferred, plus, non-smoker. Type
            // 0x20 gives preferred and smoker without plus.
            quoted.Pref = (type & 0xcc) == 0 ? 1 : 0;
            quoted.Smoker = (type & 0xff0f) == 0 ? 1 : 0;
            quoted.Plus = (type & 0xffaa) == 0 ? 1 : 0;
            break;
        }
        lookupClients_[0] = fraggles.Fraggle[0];
        lookupClients_[1] = fraggles.Fraggle[1];
    }

    int result = ProcessSingleProductQuery(fraggles, query, options, jointFromCaller, reject, sequence, lookup,
                                           firstAttempt, false);
    // A disabled company gives 0 whatever the query returned. The saved code is tested, as the
    // indexes may have been changed in the meantime.
    if (IsCompanyDisabled(companyCode)) result = 0;
    return result;
}

// Picks the family variant that suits the client's class and writes its offset and index into the
// caller's indexes. Variants are tried in the order of their sort index; the steps after the
// search are fallbacks, each weaker than the one before.
int _VisibleEngine::SelectBestFitFamily(TDFraggleArray& fraggles, TDCompProdIndexes& indexes, TOptionSet options,
                                        TDFamilyRates& rates) {
    if (fraggles.Fraggle[0].ClientNum == -1) {
        // Client 0 goes last, so that the family rates left for the caller are its own. Each
        // client works on a copy of the fraggles but writes to its own slot of the shared indexes.
        for (int client : {1, 0}) {
            TDFraggleArray one = fraggles;
            one.Fraggle[0].ClientNum = static_cast<int16_t>(client);
            const int result = SelectBestFitFamily(one, indexes, options, rates);
            if (client == 0) return result;
        }
    }
    const int c = ClientIndex(fraggles.Fraggle[0].ClientNum);
    // The product list is loaded through a scratch copy, so the caller's indexes change only where
    // they are assigned below.
    TDCompProdIndexes scratch = indexes;
    const char none[4] = {};
    LoadCompanyProducts(scratch, 0, 0, indexes.CompanyCode, none, 0);
    const auto& table = ProductTable();
    const int count = static_cast<int>(table.size());
    int n = indexes.ProductIndexes[c];
    // An offset of -1 means that the product is named by its index alone. That index is used if it
    // lies in the table and has the right category; otherwise a slot is looked up by category.
    if (indexes.ProductOffsets[c] == -1) {
        if (n < 0 || n >= count || table[static_cast<size_t>(n)].category != indexes._ProductCategory)
            n = FindProductSlot(999999, indexes._ProductCategory);
    } else {
        n = InfoRec().LastUsed[0].LastProdUsed;
    }
    // With 12 products only 0 to 11 may pass, since the table is indexed with n right below. The
    // exception leaves this method and is not handled in QuoteSingleProduct either.
    if (n < 0 || n >= count) throw ExceptionError("Bad product number for best fit", n);
    const char letter = table[static_cast<size_t>(n)].category;
    OpenFiles(letter);
    // Closes the files on each way out from here, including an exception while the rates are
    // built.
    struct Release {
        _ProdRate& files;
        ~Release() { files.CloseFiles(); }
    } release{*this};
    SetupFromHeader();
    const int offset = table[static_cast<size_t>(n)].productNumber;
    indexes.ProductOffsets[c] = static_cast<int16_t>(offset);

    const int classBit = GetClassBit(fraggles);
    LoadProductFamily(offset, true, classBit);
    BuildFamilyRates(*this, rates, letter, fraggles, indexes.CompanyCode, options, classBit, false);

    TExpRisk* families = rates.CommonProductFamily.ExpRisk;
    // Cleared for the whole family first, so that exactly one variant ends up selected.
    for (int i = 0; i < _ProdRate::FamilySize; ++i) families[i].Selected = StoredBool16(false);
    int chosen = -1;
    int lastAvailable = -1;
    int firstVariant = -1;
    for (int k = 0; k < _ProdRate::FamilySize; ++k) {
        const int j = rates.SortIndex[k];
        // A slot without a variant (no record) names no product to quote.
        if (j < 0 || j >= _ProdRate::FamilySize || families[j].Offset == 0) continue;
        if (firstVariant < 0) firstVariant = j;
        // The first variant in sort order whose type is at least the client's class bit wins. For
        // class bit 8 and types 2, 4 and 16 it is 16; with only 2 and 4 the last available one is
        // taken after the loop.
        if (families[j].RGPFType >= classBit) {
            chosen = j;
            break;
        }
        if (families[j].Available) lastAvailable = j;
    }
    if (chosen < 0) chosen = lastAvailable;
    // A family with no variant the class filter leaves gets no sort order: its
    // first variant in table order then.
    for (int j = 0; firstVariant < 0 && j < _ProdRate::FamilySize; ++j)
        if (families[j].Offset != 0) firstVariant = j;
    if (chosen < 0) chosen = firstVariant;
    // A family without a single variant still needs an index inside the array, hence the clamp.
    if (chosen < 0) chosen = std::clamp<int>(rates.SortIndex[0], 0, _ProdRate::FamilySize - 1);
    families[chosen].Selected = StoredBool16(true);
    // Offset and index are set together, as later steps take either one for the same product.
    indexes.ProductOffsets[c] = families[chosen].Offset;
    n = FindProductSlot(families[chosen].Offset, letter);
    indexes.ProductIndexes[c] = static_cast<int16_t>(n);
    return n;
}

// Runs the query for one client, or for both in turn and then their total. The result is the
// number of premium lines, or in a lookup whether a row was stored; 0 also stands for a failure,
// which query_.failed tells apart.
int16_t _VisibleEngine::ProcessSingleProductQuery(TDFraggleArray& fraggles, TDCompProdIndexes& indexes,
                                                  TOptionSet options, bool keepLastUsed, RejectCallback reject,
                                                  int sequence, bool lookup, bool firstAttempt, bool useClassBit) {
    try {
        // A lookup asked once for all its products.
        if (!lookup) KeepReturnOfPremiumCurrent();
        // The older client depends on the options of this query, not the last one's.
        SetOptionSet(options);
        ChooseOlderClient();
        if (fraggles.Fraggle[0].ClientNum == -1) {
            const int a0 = fraggles.Fraggle[0].ActualAge;
            const int a1 = fraggles.Fraggle[1].ActualAge;
            // The span starts at the younger age and is shortened by the difference: ages 40 and
            // 45 give 40 and 94.
            SetAgeSpan(std::min(a0, a1), 99 - std::abs(a0 - a1));
            TDFraggleArray one = fraggles;
            // The older client goes last, so the query state that the total is built from is the
            // older client's. Each pass clears only its own client's table, and both are still
            // filled afterwards.
            for (int client : {OtherClient(), OlderClient()}) {
                one.Fraggle[0].ClientNum = static_cast<int16_t>(client);
                ProcessSingleProductQuery(one, indexes, options, keepLastUsed, reject, sequence, lookup,
                                          firstAttempt, useClassBit);
            }
            fraggles = one;
            // The passes wrote single client numbers into the copy; the caller has to get back the
            // -1 that stands for both.
            fraggles.Fraggle[0].ClientNum = -1;
            // The total runs while both lives pay: to the first life's last
            // premium, each life's last age taken in the same policy year at
            // the older life's age, as the total's lines are.
            const int issueAge = GetAge(OlderClient(), 0);
            // Starts above any age, so the first client with premiums sets the limit.
            int limit = 1000;
            for (int c = 0; c < 2; ++c) {
                const int last = LastFilledAge(c);
                // A client without any filled age does not shorten the total.
                if (last == 0) continue;
                const int first = GetNumAges(c) > 0 ? GetAge(c, 0) : FirstFilledAge(c);
                // Turns a life's last age into the older life's age in that year. With issue ages
                // 45 and 40 and a last age of 54 for the younger, 54 - (40 - 45) gives 59.
                limit = std::min(limit, last - (first - issueAge));
            }
            int out = 0;
            BuildPremiumAges(issueAge, -1, out, limit, HasOption(options, ODDoWaiver), 0);
            query_.result = GetNumAges(-1);
            return query_.result;
        }

        const int c = ClientIndex(fraggles.Fraggle[0].ClientNum);
        feeReduced_[c] = 0;
        ClearClientTable(c);
        SetNumAges(c, 0);
        // Rows start again at 0 for the window and for the first attempt of a lookup's first
        // product; later products add theirs behind the rows already stored.
        if (!lookup || (sequence == 0 && firstAttempt)) query_.nextRow = 0;
        SetupProductQuery(options, keepLastUsed, reject, lookup);

        if (useClassBit) query_.classBit = static_cast<int16_t>(GetClassBit(fraggles));
        if (SetupAndReadTheProductEntry(indexes, fraggles.Fraggle[0], firstAttempt, useClassBit, query_.classBit)) {
            TFraggle& quoted = fraggles.Fraggle[c];
            if (quoted.RatingType == 'B')
                quoted.CompanyRating = static_cast<char>(companyInfo_.GetBestRating());
            else if (quoted.RatingType == 'W')
                quoted.CompanyRating = static_cast<char>(_Prod::Record().weissRating);
            SetClientAges(fraggles);
            if (IsUsingJoint()) {
                // Joint pricing overwrites the class and other data of the clients, so it gets a
                // copy. Only the age it was priced at is brought back. Do1ProdJoint sets
                // query_.result itself, unlike Do1Prod.
                TDFraggleArray aside = fraggles;
                Do1ProdJoint(aside);
                const int16_t age = aside.Fraggle[0].OrigAge;
                fraggles.Fraggle[0].OrigAge = age;
                fraggles.Fraggle[0].WorkingAge = age;
            } else {
                SetupForFraggleArray(fraggles);
                query_.result = Do1Prod(fraggles, true);
            }
            if (!lookup) MarkFamilyForClients(fraggles);
        } else if (query_.rejectedUpFront) {
            // What the skipped steps leave that a caller may read after the walk.
            SetClientAges(fraggles);
            SetupForFraggleArray(fraggles);
            ClearAges(c);
        }
        // On return WorkingAge is not an age but tells which basis was used: 1 for nearest age, 0
        // for actual age.
        fraggles.Fraggle[0].WorkingAge = UsesNearestAge() ? 1 : 0;
        if (!lookup) CloseFiles();

        const TInfoRec& info = InfoRec();
        // SaveItToCompResult has taxed only the figures of a row; this taxes the client's premium
        // table, and so must come after pricing. Products taxed per rate are left out.
        if (IsCanadian() && IsTaxCategory() && info.xstate_num != 0 && _Prod::Record().specialCase &&
            !_Prod::Record().taxPerRate)
            ApplyPremiumTax(c, PremiumTaxRate(info.xstate_num), _Prod::Record().taxRounding);

        // A level premium shows on one line; a second line stays only when its
        // premium is another (a first year's discount), or with waivers its
        // waiver (the waiver's end).
        if (!IsExtendedFormat() && !lookup && query_.result == 2 &&
            !SecondLinePremiumDiffers(c, HasOption(options, ODDoWaiver)))
            query_.result = 1;
        return query_.result;
    } catch (const ExceptionError& error) {
        query_.failed = true;
        ReportFailure("ProcessSingleProductQuery ", error);
        return 0;
    }
}

// Compares the first two premium lines column by column: current, guaranteed and, if wanted,
// waiver. A first year of 450 followed by 500 counts as different. Joint premiums are kept in
// table 0, whichever client is asked for.
bool _VisibleEngine::SecondLinePremiumDiffers(int client, bool waiver) {
    const int table = IsUsingJoint() ? 0 : client;
    if (GetNumAges(table) < 2) return false;
    const int first = GetAge(table, 0);
    const int second = GetAge(table, 1);
    for (int column = 0; column < (waiver ? 3 : 2); ++column)
        if (GetValue(table, 0, second, column) != GetValue(table, 0, first, column)) return true;
    return false;
}

// Resets the state of the previous query and then applies this one's options. ClearPreviousLookup
// sets the number insured to 1, so the raise to 2 for multi-life options has to come after it.
void _VisibleEngine::SetupProductQuery(TOptionSet options, bool keepLastUsed, RejectCallback reject, bool lookup) {
    try {
        SetupForP5(reject);
        query_.lookup = lookup;
        query_.keepLastUsed = keepLastUsed;
        query_.result = 0;
        ClearPreviousLookup();
        // Stays -1 in a lookup; only the single-product path counts the company's products.
        query_.companyProducts = -1;
        SetOptionSet(options);
        if (IsMultiLifeOptions()) SetNumberInsured(2);
    } catch (const ExceptionError& error) {
        query_.failed = true;
        ReportFailure("Constructor", error);
    }
}

// These values outlive a product, so each query resets them before it sets its own.
void _VisibleEngine::ClearPreviousLookup() {
    try {
        SetNumberInsured(1);
        SetModalChanged(0);
        SetWaiverWanted(false);
        ClearQuoteBelowMinimum();
        SetStateWord(0);
    } catch (const ExceptionError& error) {
        ReportFailure("ClearPreviousLookup", error);
    }
}

// Gets the product record ready for pricing. False means that there is nothing to price: the
// product is disabled, the class check refused it or an error occurred. Of these only the class
// refusal sets rejectedUpFront, and the caller then still sets up the clients.
bool _VisibleEngine::SetupAndReadTheProductEntry(TDCompProdIndexes& indexes, const TFraggle& quoted,
                                                 bool firstAttempt, bool useClassBit, int classBit) {
    query_.rejectedUpFront = false;
    try {
        const int client = quoted.ClientNum;
        const int c = ClientIndex(client < 0 ? 0 : client);
        TInfoRec& info = InfoRec();
        // Best fit may start from this remembered product, so lookups and callers that keep the
        // last choice must not overwrite it.
        if (!query_.lookup && !query_.keepLastUsed) {
            info.LastUsed[0].LastCompUsed = static_cast<int16_t>(GetCompanyIndex(indexes.CompanyCode));
            info.LastUsed[0].LastProdUsed = indexes.ProductIndexes[0];
            // Written only when it changed: a family-rates row reads up to 18 products.
            Settings().SaveIfChanged(false);
        }
        if (NumCompanies() > kMaxCompanies) throw ExceptionError("Too many number of companies");

        if (query_.lookup) {
            if (firstAttempt) {
                // Only the first attempt reads from the start and loads the rate header; later
                // attempts just move the counter on.
                query_.productCounter = 0;
                ReadProduct(-1);
                LoadRateHeader();
            } else {
                ++query_.productCounter;
            }
            // The codes are four characters without room for a terminator, so the fifth, zeroed
            // byte provides it.
            char company[5] = {}, product[5] = {};
            std::memcpy(company, _Prod::RecordCompanyCode(), 4);
            std::memcpy(product, _Prod::RecordProductCode(), 4);
            if (IsProductDisabled(product, company, true)) {
                // Zero lines make the product count as not quoted; no rejection reason is raised
                // for it.
                SetNumAges(c, 0);
                return false;
            }
        } else {
            const int count = GetNumProducts(indexes.CompanyCode);
            query_.companyProducts = static_cast<int16_t>(count);
            SelectCompany(indexes.CompanyCode);
            TDCompProdIndexes scratch = indexes;
            const char none[4] = {};
            LoadCompanyProducts(scratch, 0, 0, indexes.CompanyCode, none, 0);
            const int n = indexes.ProductIndexes[c];
            const int available = static_cast<int>(ProductTable().size());
            // Valid numbers run from 0 to available - 1. The check must come before the table is
            // indexed, both for the category here and for the offsets below.
            if (n < 0 || n >= available) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "Trying to open product %d past end of product list for client %d, only %d products "
                              "available",
                              n, c, available);
                throw ExceptionError(text);
            }
            const char letter = ProductTable()[static_cast<size_t>(n)].category;
            OpenFiles(letter);
            // A client without a valid product takes over a valid one: if client 0 has 5 and
            // client 1 has -1, both get 5. Starting from the checked n covers the case where
            // client 0's number is the bad one. The offsets then follow from the indexes.
            int lastValid = n;
            for (int i = 0; i < 2; ++i) {
                int number = indexes.ProductIndexes[i];
                if (number < 0 || number >= available) number = lastValid;
                else lastValid = number;
                indexes.ProductIndexes[i] = static_cast<int16_t>(number);
                indexes.ProductOffsets[i] = ProductTable()[static_cast<size_t>(number)].productNumber;
            }
            SetupFromHeader();
            Settings().SaveIfChanged(false);
            LoadProductFamily(indexes.ProductOffsets[c], useClassBit, classBit);
        }

        if (!IsExtendedFormat()) Locator().LoadValueGeometry(*this);
        companyInfo_.LoadByCode(_Prod::RecordCompanyCode());
        if (RejectedForClassUpFront(quoted)) {
            // The reasons the class check leaves.
            Reject_::Clear();
            Reject_::Raise(RejectNoClassRates);
            query_.rejectedUpFront = true;
            return false;
        }
        // The policy fee and the rates read the return-of-premium factors of this
        // product before the client checks look at them; nothing reads them for a
        // product they do not apply to, and the client check loads its own.
        if (ActiveRopData()) {
            char product[5] = {};
            std::memcpy(product, _Prod::RecordProductCode(), 4);
            rop_.LoadRecordFor(product, GetCategory());
        }
        return true;
    } catch (const ExceptionError& error) {
        query_.failed = true;
        ReportFailure("SetupAndReadTheProductEntry", error);
        return false;
    }
}

// About half the products of a category are class variants the client does not
// fit. The class check refuses such a product at once when it has no rates for
// the client's class and none the client may take instead; its inputs are the
// product record and the client's preferred and smoker flags, which the steps
// before it pass on unchanged. Those steps are then skipped, and so is the
// return-of-premium record (copied whole, so nothing of it carries over): each
// product sets what they set again before reading it. The company record still
// loads, since a company's unset numbers carry over from the record before.
// Joint, two-life and budget quotes set up more than the check reads, and keep
// the whole path.
bool _VisibleEngine::RejectedForClassUpFront(const TFraggle& quoted) {
    if (!query_.lookup || IsUsingJoint() || IsMultiLifeOptions() || TwoLives(OptionSet()) || TextsWanted())
        return false;
    if (quoted.ClientNum != 0 || quoted.ClientInfoNum != 0) return false;
    const ProductRecord& record = _Prod::Record();
    if (IsBudgetProduct(record.productKind)) return false;
    // The class is tried on a copy, so the check leaves the quoted client as it was for the steps
    // that follow.
    TFraggle taken = quoted;
    bool substituted = false;
    return !TakeClientClass(taken, substituted);
}

void _VisibleEngine::SetupForFraggleArray(const TDFraggleArray& fraggles) {
    try {
        for (int i = 0; i < 2; ++i) {
            const TFraggle& fraggle = fraggles.Fraggle[i];
            // The low three bits are rebuilt from the client's class, and the other flags stay as
            // they are.
            uint16_t flags = QueryClassFlags(i) & ~uint16_t{7};
            if (fraggle.Pref) flags |= RowPreferred;
            if (fraggle.Plus) flags |= RowPlus;
            if (fraggle.Smoker) flags |= RowSmoker;
            SetQueryClassFlags(i, flags);
        }
    } catch (const ExceptionError& error) {
        ReportFailure("SetupForFraggleArray", error);
    }
}

// Prices the product for one client: settles the class, drops old rejections, then lets
// CalcAllProductValues do the work. A result of -1 means that the client checks ended the product
// without a reason.
int16_t _VisibleEngine::Do1Prod(TDFraggleArray& fraggles, bool lookupResult) {
    try {
        const int q = ClientIndex(fraggles.Fraggle[0].ClientNum);
        TFraggle copy = fraggles.Fraggle[q];
        // The first slot names the client for the whole array, so its number goes with the data of
        // whichever slot is priced.
        copy.ClientNum = fraggles.Fraggle[0].ClientNum;
        SelectModalRecord(GetModeNumber());
        Reject_::Raise(0);
        Reject_::Clear();
        ClearSecondMarks(InfoRec().NumberInsured - 1);
        copy.Pref = QueryClassFlags(copy.ClientInfoNum) & RowPreferred ? 1 : 0;

        SetClassNotPreferred(copy, query_.classFlags);
        // Has to be read here: the flag still holds the outcome of the class step above, and the
        // next statement sets it anew from the client's own class.
        if (GetClassSubstituted()) copy.Pref = 0;

        SetClassSubstituted((QueryClassFlags(q) & RowPreferred) == 0);
        // The row flags start from the query's and are changed product by product in
        // FillCompResult, so they are renewed for each product.
        query_.rowFlags[q] = QueryClassFlags(q);
        query_.allRegular = GetClassSubstituted();
        copy.OrigAge = UsesNearestAge() ? copy.NearestAge : copy.ActualAge;

        // Reasons raised while the class was being settled are dropped, so that the client check
        // starts with none.
        Reject_::Raise(0);
        Reject_::Clear();
        CheckClientClass(copy);
        const int16_t result = CalcAllProductValues(copy, lookupResult);
        // From here on Pref no longer means a preferred class but tells the caller whether the
        // client was accepted.
        copy.Pref = GetClientsOk() ? 1 : 0;
        fraggles.Fraggle[q] = copy;
        if (!query_.lookup && result != -1) ExtraWorkFor1Prod(fraggles.Fraggle[q]);
        return result;
    } catch (const ExceptionError& error) {
        ReportFailure("Do1Prod", error);
        return 0;
    }
}

int16_t _VisibleEngine::Do1ProdJoint(TDFraggleArray& fraggles) {
    TFraggle& first = fraggles.Fraggle[0];
    TInfoRec& info = InfoRec();
    query_.allRegular = false;
    SelectModalRecord(GetModeNumber());
    ClearMarks();
    // Both lives are insured for one amount, the first client's.
    info.ClientInfo[1].FaceAmount = info.ClientInfo[0].FaceAmount;
    info.ClientInfo[0].Plus = info.ClientInfo[1].Plus = 1;
    fraggles.Fraggle[0].Plus = fraggles.Fraggle[1].Plus = 1;

    JointClass* joint = ActiveJointClass();
    OneProdJointEngine jointEngine(*this, info.ClientInfo);
    // 1 only if neither client is preferred; one preferred client is enough for 0.
    int16_t notPreferred = fraggles.Fraggle[0].Pref || fraggles.Fraggle[1].Pref ? 0 : 1;
    if (joint) joint->NotPreferred = notPreferred;
    if (!joint || !joint->FindEntry(first, _Prod::GetCategory(), 1, jointEngine)) {
        Reject_::Raise(DNO_JOINT_AGES);
        first.Pref = 0;
    }
    if (notPreferred) first.Pref = 0;

    SetupForFraggleArray(fraggles);
    TFraggle copy = first;
    const bool bothLives = joint && joint->GetCurrentEntry() == -1;
    if (bothLives) {
        // When both lives are priced, the work starts with the client other than the older one.
        GetClientFraggle(copy, OtherClient());
        if (notPreferred) copy.Pref = 0;
    }

    // The class counts as substituted unless one of the clients is preferred. An entry of the
    // table, where one was found, then decides by its own flag.
    SetClassSubstituted(true);
    for (int i = 0; i < 2; ++i) {
        query_.rowFlags[i] = QueryClassFlags(i);
        if (QueryClassFlags(i) & RowPreferred) SetClassSubstituted(false);
    }
    if (joint && joint->GetCurrentEntry() > 0)
        SetClassSubstituted((joint->CurrentEntry.Flags & kJointPreferred) == 0);

    // This also drops the reason for a missing joint age raised above. CalcAllProductValues looks
    // up the entry again and raises it anew.
    Reject_::Raise(0);
    Reject_::Clear();
    CheckClientClass(copy);
    copy.Plus = 1;
    const int16_t result = CalcAllProductValues(copy, false);
    copy.Pref = GetClientsOk() ? 1 : 0;
    first = copy;
    // Tells the caller that the product was priced from both lives and not as one equivalent life.
    first.AllClientReg = bothLives ? 1 : 0;
    if (!query_.lookup && result != -1) ExtraWorkFor1Prod(first);
    query_.result = result;
    return result;
}

namespace {

// The face a client's premiums are computed for: what a budget premium buys for
// a budget product, else the face asked.
double BudgetFaceFor(_OneProd& engine, const TFraggle& fraggle) {
    if (!engine.IsBudgetProduct(engine._Prod::Record().productKind)) return fraggle.FaceAmount;
    // CalcBudgetFace gets a copy, so the const fraggle of the caller stays untouched.
    TFraggle budget = fraggle;
    return engine.CalcBudgetFace(budget);
}

}  // namespace

// Checks the client and prices the product, into the full tables for the window or into a row for
// a lookup. Returns the number of lines or stored rows, 0 for a rejection that is not shown or a
// failure, and -1 if the checks ended it without a reason.
int16_t _VisibleEngine::CalcAllProductValues(TFraggle& fraggle, bool lookupResult) {
    try {
        const bool joint = IsUsingJoint();
        const bool lookup = query_.lookup;
        {
            // Loading the client again would bring back the class as entered, so the class already
            // settled by the callers is kept across it.
            const char pref = fraggle.Pref, plus = fraggle.Plus, smoker = fraggle.Smoker;
            GetClientFraggle(fraggle, fraggle.ClientInfoNum);
            fraggle.Pref = pref;
            fraggle.Plus = plus;
            fraggle.Smoker = smoker;
        }
        TFraggle work = fraggle;
        work.FaceAmount = static_cast<float>(BudgetFaceFor(*this, work));
        uint8_t jointClasses[4];
        // A joint quote checks the classes on a copy, which leaves the query's own flags
        // unchanged.
        std::memcpy(jointClasses, query_.classFlags, sizeof jointClasses);
        uint8_t* classes = joint ? jointClasses : query_.classFlags;
        if (joint) {
            // The joint lookup below may set this flag for its own use, so it is saved here and
            // put back after it.
            const bool substituted = GetClassSubstituted();
            const char pref = work.Pref, plus = work.Plus;
            GetClientFraggle(work, 0);
            work.Pref = pref;
            work.Plus = plus;
            JointClass* jointClass = ActiveJointClass();
            OneProdJointEngine jointEngine(*this, InfoRec().ClientInfo);
            // The lookup works on a separate fraggle, of which only smoker, age and sex of the
            // equivalent life are taken over.
            TFraggle entry = work;
            if (!jointClass || !jointClass->FindEntry(entry, _Prod::GetCategory(), 1, jointEngine)) {
                Reject_::Raise(DNO_JOINT_AGES);
            } else if (jointClass->GetCurrentEntry() == -1) {
                work.Smoker = static_cast<char>(InfoRec().ClientInfo[ClientIndex(work.ClientInfoNum)].Smoker);
            } else {
                work.Smoker = entry.Smoker;
                work.OrigAge = entry.OrigAge;
                work.SexNum = entry.SexNum;
            }
            SetClassSubstituted(substituted);
        }

        SetupClientQuery(work);
        // Read only now, because SetupClientQuery sets the client number anew.
        const int client = ClientIndex(work.ClientNum);

        int16_t secondPass = query_.lives;
        const int ended = CheckAllClients(work, query_.familyMarks, secondPass, classes, lookup);
        if (joint) query_.lives = secondPass;
        const bool rejectedOnce = ended == 1;
        if (rejectedOnce) {
            // Sorted first, so that reason 0 is the one of highest priority; it decides whether
            // the rejection is shown.
            if (Reject_::Count() >= 2) SortByPriority();
            const int first = Reject_::Count() > 0 ? Reject_::Get(0) : GetCurrent();
            int16_t result;
            if (IsShownRejection(first, joint)) {
                if (lookup) {
                    // The count returned next is 1 if the row was stored and 0 if the store was
                    // full.
                    SaveItToCompResult(work, true);
                    result = GetNumAges(client);
                } else {
                    result = GetNumAges(client);
                }
            } else {
                result = first != 0 ? 0 : -1;
            }
            return result;
        }

        // Worked out again, because the joint entry and the client setup above may have changed
        // the age, class and face amount since the first time.
        work.FaceAmount = static_cast<float>(BudgetFaceFor(*this, work));
        waiverWanted_ = waiverAllowed_;
        if (!lookup) {
            if (joint)
                CalcJointValues(classes, work, false);
            else
                CalcSingleValues(classes, work);
            RoundTables();
        } else if (joint) {
            CalcJointValues(classes, work, true);
            SaveItToCompResult(work, false);
        } else {
            return PriceOneLifeRow(work, classes, lookupResult);
        }
        // Hands the equivalent age back to Do1ProdJoint, which passes it on to the query.
        if (joint) fraggle = work;
        return GetNumAges(work.ClientNum < 0 ? -1 : client);
    } catch (const ExceptionError& error) {
        ReportFailure("CalcAllProductValues", error);
        return 0;
    }
}

// A lookup row of one life: the premium checks, then the modal premiums of the
// first year or, where the row shows them, the yearly premiums it needs.
int16_t _VisibleEngine::PriceOneLifeRow(TFraggle& work, uint8_t* classes, bool lookupResult) {
    const TOptionSet options = OptionSet();
    const bool twoLives = TwoLives(options);
    const int client = ClientIndex(work.ClientNum);
    bool noWaiverPremium = false, nominal = false;
    double premium = 0, waiverPremium = 0;
    // CheckProductPremium runs only if TakePremiumCheck gives false. If it returns true, the
    // method ends without storing a row.
    if (!TakePremiumCheck(work) && CheckProductPremium(noWaiverPremium, nominal, premium, waiverPremium, work))
        return 0;
    SetGuaranteedLevel();
    if (lookupResult && !IsPVOrAccum() && IsModalPremiums()) {
        // A mode with neutral factors, no fee and its own modal product has its three factor
        // records saved. They are put back only after the row is stored, since storing it still
        // reads the modal record in use.
        const ModalFactorRecord& monthly = _Prod::ModalFactor(0);
        const bool separate = monthly.factor == 1.0 && monthly.divisor == 1.0 && monthly.modalFee == 0.0 &&
                              monthly.separateModalProduct;
        ModalFactorRecord saved[3];
        if (separate)
            for (int i = 0; i < 3; ++i) saved[i] = _Prod::ModalFactor(i);
        CalcModalPremiums(work, 1);
        SaveItToCompResult(work, false);
        if (separate)
            for (int i = 0; i < 3; ++i) _Prod::ModalFactor(i) = saved[i];
        // 1 once the row is stored.
        return GetNumAges(client);
    }
    // A rejected product skips the yearly premiums but still gets its row, which carries the
    // reason.
    if (GetCurrent() == 0 && Reject_::Count() == 0) {
        TFraggle values = work;
        // Only the copy is switched to both lives; the row is stored under the single client's
        // number.
        if (twoLives) values.ClientNum = -1;
        const bool pvOrAccum = IsPVOrAccum();
        const bool modal = IsModalPremiums();
        bool run;
        bool yearLimit;
        int years;
        if (IsExtendedFormat()) {
            if (pvOrAccum) {
                years = GetPVYears();
                yearLimit = true;
            } else if (GetYearLimit() != 0) {
                years = GetYearLimit();
                yearLimit = true;
            } else {
                years = 0;
                yearLimit = false;
            }
            const TWinCat* category = CurrentCategory();
            const bool guarOnly = category && category->GuarOnly == 'Y';
            // Apart from present values and modal premiums, the yearly premiums are needed for the
            // yellow mark, which compares them. A guaranteed level product in a guaranteed-only
            // category can do without them.
            run = pvOrAccum || modal || InfoRec().ShowNonGuarInYellow || (guarOnly && !GuaranteedLevel());
        } else {
            run = pvOrAccum || modal || twoLives;
            // One year is enough for an ordinary premium; a present value or accumulation needs
            // all its years, and two lives run without a year limit.
            years = pvOrAccum ? GetPVYears() : 1;
            yearLimit = !twoLives;
        }
        if (run) {
            int lastYear = NoYearLimit;
            CalcClientPremiums(HasOption(options, ODDoWaiver), HasOption(options, ODUseHighSide) ? 2 : 1, lastYear, yearLimit,
                               classes, values, years);
        }
    }
    SaveItToCompResult(work, false);
    return GetNumAges(work.ClientNum < 0 ? -1 : client);
}

void _VisibleEngine::SetupClientQuery(TFraggle& fraggle) {
    // A negative client info number becomes 0, so the tables used from here on belong to a real
    // client.
    fraggle.ClientNum = std::max<int16_t>(fraggle.ClientInfoNum, 0);
    const int client = ClientIndex(fraggle.ClientNum);
    marks_[client] = 0;
    ClearReported();
    // Bands are not looked up for a product that already has a rejection.
    if (GetCurrent() == 0) SetClientBands(fraggle);
    SetupWaiverSwitches(fraggle);
    const TOptionSet options = OptionSet();
    // CheckAllClients receives this count; it is 1 unless the options price two lives.
    query_.lives = static_cast<int16_t>(TwoLives(options) ? InfoRec().NumberInsured : 1);
    query_.allRegular = GetClassSubstituted() || (QueryClassFlags(client) & RowPreferred) == 0;
}

// Decides whether a waiver can be had, is wanted and is priced from its own tables. Available
// tests only the last issue age, wanted the first as well: with ages 18 to 55, issue age 16 is
// available but not wanted, and 60 is neither.
void _VisibleEngine::SetupWaiverSwitches(TFraggle& fraggle) {
    const ProductRecord& record = _Prod::Record();
    const TOptionSet options = OptionSet();
    const bool doWaiver = HasOption(options, ODDoWaiver);
    const bool twoLives = TwoLives(options);
    const int lastIssue = GetWaiverMaxAge(fraggle);
    query_.waiverAvailable = record.waiverOffered && lastIssue >= fraggle.OrigAge;
    if (GetClassSubstituted()) fraggle.Pref = 0;
    SetWaiverWanted((doWaiver || !twoLives) && record.waiverFirstAge <= fraggle.OrigAge &&
                    fraggle.OrigAge <= lastIssue);
    // The waiver can be had but was not asked for, so the wish set just above is withdrawn.
    if (query_.waiverAvailable && !doWaiver) {
        query_.separateWaiver = false;
        SetWaiverWanted(false);
    }
    // A product whose waiver has no rate tables of its own prices it inside the premium.
    const auto ownsWaiverRates = [&record] {
        // Index 2 holds the waiver's tables. A single offset other than 0xFFFF among all sexes and
        // classes is enough.
        for (const auto& sex : record.rateOffsets[2])
            for (const auto& preferred : sex)
                for (const auto& entry : preferred)
                    if (entry.get() != 0xFFFF) return true;
        return false;
    };
    query_.separateWaiver = query_.waiverAvailable && ownsWaiverRates() && !IsPVOrAccum() && !IsModalPremiums() &&
                            !twoLives;
    if (IsModalPremiums()) {
        const ModalFactorRecord& modal = ModalRecordInUse();
        // Factor and divisor must both be 1 for the modal premium to count as unchanged; a factor
        // of 0.09 sets the flag.
        if (!(modal.factor == 1.0 && modal.divisor == 1.0)) SetModalChanged(1);
    }
}

// Adds what only the single-product window shows: term comments, French names and, outside the
// extended format, the cash values. Do1Prod and Do1ProdJoint call it after pricing, and not in a
// lookup.
void _VisibleEngine::ExtraWorkFor1Prod(TFraggle& fraggle) {
    try {
        SetupReentry(fraggle);
        BuildTermComments(fraggle);
        if (IsPrintingFrench()) LoadFrenchNames();
        if (IsExtendedFormat()) return;
        // The budget face is set on a copy, so the caller's fraggle keeps the amount that was
        // asked for.
        TFraggle work = fraggle;
        work.FaceAmount = static_cast<float>(BudgetFaceFor(*this, work));
        Locator().FillCSVPUV(*this, true, ValueEntryCount, work.FaceAmount, ValueEntryAges, work);
        CalcPremDuration(work);
    } catch (const ExceptionError& error) {
        ReportFailure("ExtraWorkFor1Prod", error);
    }
}
