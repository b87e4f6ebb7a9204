#include "engine/quote/lookup/lookup.h"
#include "engine/quote/lookup/query_clients.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/quote/lookup/health_info.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// Amount markers of the family table while it is sorted: a family priced
// although rejected sorts after every real premium, one without a premium after
// those.
constexpr double kRejectedAmount = 900000000000.0;
constexpr double kNoFamilyAmount = 1000000000.0;
constexpr double kRejectedShown = 0.01;
// A second client's cheapest family below this has no usable premium.
constexpr double kLowestSecondPremium = 0.02;

constexpr int kFilteredPerCategoryMax = 50;
constexpr int kCategoryTextMax = 100;
constexpr int kProgressRows = 25;
constexpr int kSecondClientProgressRows = 16;
// A product is tried at most at preferred plus, preferred, regular plus and
// regular; the bound also keeps a query that reports an unexpected class from
// looping.
constexpr int kMaxClassAttempts = 4;

constexpr int kNonSmokerFamilies = 12;
constexpr int kPreferredNonSmokerEnd = 6;
constexpr int kPreferredSmokerEnd = 15;
// Class filters of a non-smoker class (and the unused high bits).
constexpr int kNonSmokerFilterBits = 0xff0f;
// RGPFType bits of the "plus" classes.
constexpr int kPlusClassBits = 0x55;
// The smoker classes start at this class bit.
constexpr int kSmokerClassBit = 16;

// ProductSmokerStatus bits, and the row flags they give the second client.
constexpr int16_t kFamilyPlusVariantA = 8;
constexpr int16_t kFamilyPlusVariantB = 16;

constexpr int32_t kDearerDuplicate = DNOT_PREFERRED;

bool g_rejectionReported = false;

// The family quotes only note that a rejection was reported and let the product
// be priced, so that a rejected family can still be told apart from the others.
int16_t NoteRejection(int16_t, const char*) {
    g_rejectionReported = true;
    return 1;
}

int16_t AcceptEverything(int16_t, const char*) { return 1; }

constexpr TOptionSet kTwoLivesBits = OptionBit(ODMultiLife) | OptionBit(ODMultiSpouse);


void Report(ProgressCallback progress, int count, const char* text) {
    if (progress) progress(static_cast<int16_t>(count), text);
}

// A product index with no product chosen for either client.
TDCompProdIndexes NoProduct(const char* companyCode) {
    TDCompProdIndexes indexes{};
    // Asked once per class attempt of every product: no formatting.
    if (companyCode && *companyCode)
        std::memcpy(indexes.CompanyCode, companyCode, strnlen(companyCode, sizeof indexes.CompanyCode - 1));
    for (int i = 0; i < 2; ++i) indexes.ProductIndexes[i] = indexes.ProductOffsets[i] = -1;
    return indexes;
}

int16_t ReadColumn(const THealthLookupRecord& health, int client) {
    const uint8_t* bytes = health.MappedID + 2 * client;
    return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

// The health code of a row for one client: 2 without a health analysis or a
// valid client, otherwise the analysis's result for the row's product and class.
int ClientHealthCode(const _VisibleEngine& engine, const CompResult& row, int client) {
    if (!_HealthInfo::Exists()) return 2;
    const THealthLookupRecord& health = engine.HealthLookup();
    if (!health.Valid[client]) return 2;
    const int type = RowClassType(row, client);
    const bool preferred = type == ClassPreferred || type == ClassPreferredPlus;
    const bool smoker = (row.ClientFlags[client] & RowSmoker) != 0;
    const int classCode = (preferred ? 0 : 1) + (smoker ? 2 : 0);
    char code[5];
    GetRowVariantCode(row, client, code);
    return _HealthInfo::GetHealthResult(code, classCode, ReadColumn(health, client));
}

bool SameProduct(const CompResult& a, const CompResult& b) {
    return std::strncmp(a.CompanyCode, b.CompanyCode, 4) == 0 && std::strncmp(a.ProductCode, b.ProductCode, 3) == 0;
}

// Whether a later row of a duplicate group replaces the group's cheapest so far.
// A cheapest that was never quoted (rejected, or without premium) gives way to
// any quoted row, so that a rejected first record cannot take the whole
// product out of the result.
bool TakesOver(const CompResult& later, const CompResult& cheapest) {
    if (later.Premium < 0) return false;
    if (later.Premium < cheapest.Premium) return true;
    const bool cheapestQuoted = cheapest.Status == 0 && cheapest.Premium >= 0;
    return !cheapestQuoted && later.Status == 0;
}

// The class flags of the second client from the image index of its cheapest
// family: 0-1 preferred non-smoker, 2-3 regular non-smoker, 4-5 preferred
// smoker, 6-7 regular smoker; the even index of each pair is the "plus" class.
uint16_t SecondClientFlags(const TDFamilyRates& rates, int family, uint16_t firstClientFlags) {
    const int image = rates.ImageIndexs[family];
    uint16_t flags = 0;
    if (image == 0 || image == 1 || image == 4 || image == 5) flags |= RowPreferred;
    if (image % 2 == 0) flags |= RowPlus;
    if (image >= 4) flags |= RowSmoker;
    if (rates.ProductSmokerStatus[family] & kFamilyPlusVariantA) flags |= RowPlusVariantA;
    if (rates.ProductSmokerStatus[family] & kFamilyPlusVariantB) flags |= RowPlusVariantB;
    flags |= firstClientFlags & RowShowInYellow;
    return flags;
}

// The company, clients and product table of a result row (GetSingleProductInfo).
char LoadRowProduct(_VisibleEngine& engine, TDCompProdIndexes& indexes, TDFraggleArray& clients,
                    const CompResult& row) {
    std::snprintf(indexes.CompanyCode, sizeof indexes.CompanyCode, "%.4s", row.CompanyCode);
    const bool joint = engine.IsUsingJoint();
    for (int i = 0; i < 2; ++i) {
        TFraggle& fraggle = clients.Fraggle[i];
        engine.GetClientFraggle(fraggle, i);
        if (!row.ClassLetters[i]) continue;
        fraggle.Pref = (row.ClientFlags[i] & RowPreferred) ? 1 : 0;
        fraggle.Smoker = (row.ClientFlags[i] & RowSmoker) ? 1 : 0;
        fraggle.Plus = joint || IsRowPlus(row, i) ? 1 : 0;
    }
    if (!indexes.CompanyCode[0]) throw ExceptionError("Unknown Company Name");
    char product[4];
    std::snprintf(product, sizeof product, "%.3s", row.ProductCode);
    engine.SelectCompany(indexes.CompanyCode);
    engine.LoadCompanyProducts(indexes, row.ClassLetters[0], row.ClassLetters[1], indexes.CompanyCode, product,
                               row.Category);
    return row.Category;
}

// The category letter the product index files a category's products under.
char IndexLetter(_VisibleEngine& engine, char category) {
    if (engine.WinCatCount() > 0)
        if (const TWinCat* record = engine.WinCatByNumber(category)) return record->Letter;
    return category;
}

}  // namespace

// One run of the all-companies lookup, made for the run and dropped after it.
class _ZebMultiLookup {
public:
    _ZebMultiLookup(_VisibleEngine& engine, int16_t mode, ProgressCallback progress, int16_t perCategoryMax,
                    const char* companyFilter)
        : engine_(engine),
          mode_(mode),
          progress_(progress),
          perCategoryMax_(perCategoryMax),
          companyFilter_(companyFilter ? companyFilter : "") {}

    int16_t F3LookUp(const char* categories, TOptionSet options, TDFraggleArray& clients, bool highSide,
                     int16_t startCount, const THealthLookupRecord& health);

    static int16_t Run(_VisibleEngine& engine, int16_t mode, const char* categories, TOptionSet options,
                       TDFraggleArray& clients, ProgressCallback progress, bool highSide, int16_t perCategoryMax,
                       const char* companyFilter, int16_t startCount, THealthLookupRecord& health);
    static int16_t RunQuietly(_VisibleEngine& engine, int16_t mode, const char* categories, TOptionSet options,
                              TDFraggleArray& clients, ProgressCallback progress, bool highSide,
                              int16_t perCategoryMax, const char* companyFilter, int16_t startCount,
                              THealthLookupRecord& health);

private:
    bool PerCategory() const { return mode_ == 2; }
    bool Full() const { return engine_.NextRowPosition() >= _Premium::MaxRows; }

    int LookUpCategories(int categoriesLeft, int start, const char* categories, TOptionSet options,
                         TDFraggleArray& clients, int keep, bool lastLetter);
    int LookUpOneCategory(int start, char letter, TOptionSet options, TDFraggleArray& clients, int keep,
                          bool lastLetter);
    int LookUpTwoLives(int start, char letter, TOptionSet options, TDFraggleArray& clients, int keep,
                       bool lastLetter);
    // The rows one product record gave in its class walk.
    int WalkClasses(int product, int start, int rowsBefore, TOptionSet options, const TDFraggleArray& clients,
                    const std::string& title);
    void AddSecondClient(CompResult& row, const TDFamilyRates& rates, int family, TOptionSet options,
                         const TFraggle& second);
    std::string CategoryTitle(char letter);

    _VisibleEngine& engine_;
    int16_t mode_;
    ProgressCallback progress_;
    int perCategoryMax_;
    std::string companyFilter_;
    int rowsSoFar_ = 0;
};

std::string _ZebMultiLookup::CategoryTitle(char letter) {
    char name[101];
    engine_.CategoryName(engine_.CategoryPosition(letter), name);
    return name;
}

int16_t _ZebMultiLookup::RunQuietly(_VisibleEngine& engine, int16_t mode, const char* categories,
                                    TOptionSet options, TDFraggleArray& clients, ProgressCallback progress,
                                    bool highSide, int16_t perCategoryMax, const char* companyFilter,
                                    int16_t startCount, THealthLookupRecord& health) {
    for (int i = 0; i < 2; ++i) {
        TFraggle& fraggle = clients.Fraggle[i];
        if (TwoLives(options)) {
            fraggle.DoingMultiLife = true;
            fraggle.TotalFaceAmounts = clients.Fraggle[0].FaceAmount + clients.Fraggle[1].FaceAmount;
        } else {
            fraggle.DoingMultiLife = false;
            fraggle.TotalFaceAmounts = fraggle.FaceAmount;
        }
    }
    engine.savedSortKey_ = engine.PrimarySortKey();

    if (_HealthInfo::Exists() && health.DoNonSmokeLookup) {
        const TDFraggleArray setAside = clients;
        {
            auto prePass = std::make_unique<_ZebMultiLookup>(engine, mode, progress, perCategoryMax, companyFilter);
            prePass->F3LookUp(categories, options, clients, highSide, -1, health);
        }
        int valid = 0, found = 0;
        for (int i = 0; i < engine.GetRowCount(); ++i) {
            const int code = engine.GetRowHealthCode(i);
            if (code == 0) ++valid;
            if (code == 0 || code == 3 || code == 4) ++found;
        }
        if (found > 0) {
            health.DoingSmokeNonSmoke = true;
            health.NumberOfNonSmoke = static_cast<int16_t>(found);
            health.NumValidNonSmoke = static_cast<int16_t>(valid);
            startCount = static_cast<int16_t>(found);
            const int32_t key = engine.savedSortKey_ == SortByHealth ? SortByHealth : SortByHealthGo;
            engine.SetSortKeys(key, key);
            engine.SortResults();
        } else {
            health.DoingSmokeNonSmoke = false;
            health.NumberOfNonSmoke = 0;
        }
        clients = setAside;
    }

    engine.ClearTables(0, -1);
    engine.SetCategoryText(categories);
    auto run = std::make_unique<_ZebMultiLookup>(engine, mode, progress, perCategoryMax, companyFilter);
    return run->F3LookUp(categories, options, clients, highSide, startCount, health);
}

int16_t _ZebMultiLookup::Run(_VisibleEngine& engine, int16_t mode, const char* categories, TOptionSet options,
                             TDFraggleArray& clients, ProgressCallback progress, bool highSide,
                             int16_t perCategoryMax, const char* companyFilter, int16_t startCount,
                             THealthLookupRecord& health) {
    // The lookup's own callbacks answer every rejection without reading its
    // text, so none is written for its thousands of quotes.
    struct QuietRejections {
        explicit QuietRejections(_VisibleEngine& e) : engine(e), wanted(e.Reject_::TextsWanted()) {
            engine.Reject_::SetTextsWanted(false);
        }
        ~QuietRejections() { engine.Reject_::SetTextsWanted(wanted); }
        _VisibleEngine& engine;
        bool wanted;
    } quiet(engine);
    return RunQuietly(engine, mode, categories, options, clients, progress, highSide, perCategoryMax, companyFilter,
                      startCount, health);
}

int16_t _ZebMultiLookup::F3LookUp(const char* categories, TOptionSet options, TDFraggleArray& clients,
                                  bool highSide, int16_t startCount, const THealthLookupRecord& health) {
    const bool prePass = startCount == -1;
    rowsSoFar_ = 0;
    try {
        Report(progress_, 0, "Engine Setup");
        engine_.KeepReturnOfPremiumCurrent();
        if (_HealthInfo::Exists()) engine_.SetHealthLookup(health);
        for (int i = 0; i < 2; ++i) engine_.GetClientFraggle(clients.Fraggle[i], i);
        if (prePass) {
            for (int i = 0; i < 2; ++i) {
                clients.Fraggle[i].Smoker = 0;
                engine_.lookupClients_[i] = clients.Fraggle[i];
            }
            engine_.useLookupClients_ = 1;
        }

        const char* text = categories ? categories : "";
        const int letters = static_cast<int>(strnlen(text, kCategoryTextMax));
        const int walk = mode_ == 0 ? std::min(letters, 1) : letters;
        engine_.SetUseHighSide(highSide ? 1 : 0);

        if (PerCategory()) {
            if (!companyFilter_.empty()) perCategoryMax_ = kFilteredPerCategoryMax;
            std::fill(std::begin(engine_.categoryCounts_), std::end(engine_.categoryCounts_), int16_t{0});
            const bool annual = HasOption(options, ODAnnual);
            const int32_t byPremium = annual ? SortByPremium : SortBySecondPremium;
            const int32_t primary = engine_.NoRedX() ? SortByHealthMerged : byPremium;
            engine_.SetSortKeys(primary, annual ? SortByPremium : SortBySecondPremium);
        }

        if (startCount < 0) startCount = 0;
        if (startCount == 0) engine_.ClearResults();
        ResetFillMemo();
        rowsSoFar_ = startCount;
        rowsSoFar_ = LookUpCategories(walk, startCount, text, options, clients, startCount, false);
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("F3LookUp", e.GetData()).GetData());
    }
    // "Idle" closes every run, an interrupted one too, so that the window's
    // progress display never stays on a category.
    Report(progress_, rowsSoFar_, "Idle");
    engine_.ForceCloseFiles();
    if (prePass) engine_.useLookupClients_ = 0;
    return static_cast<int16_t>(rowsSoFar_);
}

int _ZebMultiLookup::LookUpCategories(int categoriesLeft, int start, const char* categories, TOptionSet options,
                                      TDFraggleArray& clients, int keep, bool lastLetter) {
    if (categoriesLeft < 1) {
        const char letter = categories[0];
        if (TwoLives(options)) return LookUpTwoLives(start, letter, options, clients, keep, lastLetter);
        return LookUpOneCategory(start, letter, options, clients, keep, lastLetter);
    }

    int nextStart = start;
    std::vector<CompResult> inFront;
    if (PerCategory() || keep < 1) {
        const bool annual = HasOption(options, ODAnnual) || HasOption(options, ODAnnualModal);
        engine_.SetSortKeys(annual ? SortByPremium : SortBySecondPremium, SortByPremium);
    } else {
        // The pre-pass rows stay in front: stored with a token premium, in their
        // order, while the main run is ordered; their own values come back after.
        keep = std::min(keep, static_cast<int>(engine_.GetRowCount()));
        try {
            inFront.reserve(static_cast<size_t>(keep));
        } catch (const std::bad_alloc&) {
            throw ExceptionError("Out of memory, trying to alloc NonSmokeCompResult");
        }
        for (int i = 0; i < keep; ++i) inFront.push_back(*engine_.RowAtOrder(i));
        for (int i = 0; i < keep; ++i) {
            CompResult row = inFront[static_cast<size_t>(i)];
            InitRowPremium(row, 1.0);
            engine_.PutRow(i, row);
        }
        engine_.SetSortKeys(SortByPremium, SortByPremium);
        engine_.SetNextRowPosition(static_cast<int16_t>(keep));
        nextStart = keep;
    }

    std::vector<CompResult> kept;
    int total = 0;
    bool ordered = false;
    for (int i = 0; i < categoriesLeft && !Full(); ++i) {
        engine_.OpenFiles(categories[i]);
        // Switched on, joint quoting rebuilds the joint array, so each category
        // is quoted for the couple stored now.
        engine_.SetEngineJoint(HasOption(options, ODUsingJoint));
        const bool last = i == categoriesLeft - 1;
        const int found = LookUpCategories(0, nextStart, categories + i, options, clients, keep, last);
        if (last) ordered = true;
        if (PerCategory()) {
            int taken = 0;
            const int rows = engine_.GetRowCount();
            while (taken < rows && taken < perCategoryMax_ && engine_.RowAtOrder(taken)->Status == 0) ++taken;
            // The engine keeps 40 counts; a category past them still gives its
            // rows, and GetNumProdsPerCat answers 0 for it.
            if (i < _VisibleEngine::CategoryCountsSize) engine_.categoryCounts_[i] = static_cast<int16_t>(taken);
            total += taken;
            try {
                kept.reserve(kept.size() + static_cast<size_t>(taken));
            } catch (const std::bad_alloc&) {
                throw ExceptionError("Out of memory, trying to alloc CatCompResult");
            }
            for (int k = 0; k < taken; ++k) kept.push_back(*engine_.RowAtOrder(k));
            ResetFillMemo();
            nextStart = 0;
            rowsSoFar_ = total;
        } else {
            nextStart += found;
            rowsSoFar_ = nextStart;
        }
    }
    engine_.CloseFiles();

    if (!PerCategory()) {
        if (!ordered) {
            // The store filled up before the last category: order what it holds.
            engine_.SetRowCount(nextStart);
            engine_.SortResults();
        }
        for (int i = 0; i < static_cast<int>(inFront.size()); ++i) engine_.PutRow(i, inFront[static_cast<size_t>(i)]);
        rowsSoFar_ = engine_.GetRowCount();
        return rowsSoFar_;
    }

    Report(progress_, total, "Sorting");
    const int stored = std::min(static_cast<int>(kept.size()), static_cast<int>(_Premium::MaxRows));
    for (int i = 0; i < stored; ++i) engine_.PutRow(i, kept[static_cast<size_t>(i)]);
    engine_.SetRowCount(stored);
    if (!companyFilter_.empty()) engine_.InitializeComps();
    rowsSoFar_ = stored;
    return stored;
}

int _ZebMultiLookup::LookUpOneCategory(int start, char letter, TOptionSet options, TDFraggleArray& clients,
                                       int keep, bool lastLetter) {
    const std::string title = "Looking up " + CategoryTitle(letter);
    Report(progress_, start, title.c_str());
    engine_.OpenFiles(letter);
    int rows = 0;
    try {
        engine_.SetupFromHeader();
        engine_.InitializeComps();
        if (PerCategory() && !companyFilter_.empty()) engine_.SetIncludedFromText(companyFilter_.c_str());

        const int products = engine_.GetProductCount();
        if (engine_.OpenProdDis(letter) != products) {
            engine_.SetNextRowPosition(static_cast<int16_t>(start));
            for (int l = 0; l < products && !Full(); ++l) {
                rows += WalkClasses(l, start, rows, options, clients, title);
                rowsSoFar_ = start + rows;
            }
        }
    } catch (...) {
        engine_.CloseFiles();
        throw;
    }
    engine_.CloseFiles();
    Report(progress_, start + rows, "Sorting");

    if (PerCategory() || lastLetter) {
        engine_.SetRowCount(start + rows);
        if (keep > 0 && !PerCategory()) {
            if (engine_.savedSortKey_ == SortByHealth) engine_.SetSortKeys(SortByHealthMerged, SortByHealthMerged);
            engine_.SortResults();
            engine_.SetSortKeys(engine_.savedSortKey_, engine_.savedSortKey_);
        } else {
            engine_.SortResults();
        }
    }
    return rows;
}

int _ZebMultiLookup::WalkClasses(int product, int start, int rowsBefore, TOptionSet options,
                                 const TDFraggleArray& clients, const std::string& title) {
    const bool joint = HasOption(options, ODUsingJoint);
    const bool cherryPick = HasOption(options, ODCherryPick);
    const bool ownClassOnly = engine_.InfoRec().xno_pref_nonpref;
    char pref = clients.Fraggle[0].Pref;
    char plus = clients.Fraggle[0].Plus;
    bool plusFound = false;
    int stored = 0;

    for (int attempt = 0; attempt < kMaxClassAttempts && !Full(); ++attempt) {
        const bool first = attempt == 0;
        TDFraggleArray work = clients;
        work.Fraggle[0].ClientNum = 0;
        work.Fraggle[0].Pref = pref;
        work.Fraggle[0].Plus = plus;
        if (!first) {
            work.Fraggle[1].Pref = pref;
            work.Fraggle[1].Plus = plus;
        }
        TDCompProdIndexes indexes = NoProduct("");
        const int sequence = start + product;
        // The query starts the store afresh at the first attempt of sequence 0.
        const int before = sequence == 0 && first ? 0 : engine_.NextRowPosition();
        engine_.ProcessSingleProductQuery(work, indexes, options, false, AcceptEverything, sequence, true, first,
                                          false);
        const int made = std::max(0, engine_.NextRowPosition() - before);

        if (joint) {
            stored += made;
            if (made == 0 && first && pref) {
                pref = 0;
                continue;
            }
            break;
        }

        if (made > 0) {
            if (plus) plusFound = true;
            stored += made;
            if (cherryPick) break;
            if ((start + rowsBefore + stored) % kProgressRows == 0)
                Report(progress_, start + rowsBefore + stored, title.c_str());
            pref = work.Fraggle[0].Pref;
            plus = work.Fraggle[0].Plus;
        }
        if ((!pref && !plus) || ownClassOnly) break;
        if (plus && !plusFound) {
            plus = 0;
        } else if (pref) {
            pref = 0;
            plus = 1;
        } else {
            break;
        }
    }
    return stored;
}

int _ZebMultiLookup::LookUpTwoLives(int start, char letter, TOptionSet options, TDFraggleArray& clients, int keep,
                                    bool lastLetter) {
    const TOptionSet firstOptions =
        (options & ~(kTwoLivesBits | OptionBit(ODAnnualDiscountWanted))) | OptionBit(ODBestComp) |
        OptionBit(ODCherryPick);
    const int found = LookUpOneCategory(start, letter, firstOptions, clients, keep, lastLetter);
    // The set as the first life was quoted in: ODModalPremiums is the engine's own
    // reading of the premium mode, never among the options a window hands over.
    const TOptionSet quoted = engine_.OptionSet();
    int end = start + found;
    engine_.SetRowCount(end);
    MarkDearerDuplicates(engine_, start, end);

    const std::string title = "Looking up Second client " + CategoryTitle(letter);
    TDFamilyRates rates{};
    bool haveRates = false;
    char ratesCompany[5] = {}, ratesProduct[4] = {};
    int ratesClassBit = -1;
    int position = start;
    for (int w = 0; position < end; ++w) {
        if (w % kSecondClientProgressRows == 0) {
            char text[160];
            std::snprintf(text, sizeof text, "%s (%d%%)", title.c_str(), found > 0 ? w * 100 / found : 0);
            Report(progress_, position, text);
        }
        CompResult& row = *engine_.RowAt(position);
        SetRowClassLetter(row, 1, row.ClassLetters[0]);
        TDCompProdIndexes indexes = NoProduct("");
        LoadRowProduct(engine_, indexes, clients, row);
        TDFraggleArray second = clients;
        second.Fraggle[0].ClientNum = 1;
        const int classBit = _Processer::GetClassBit(second);

        int family = -1;
        if (row.Status == 0) {
            const bool sameFamily = haveRates && std::strncmp(ratesCompany, row.CompanyCode, 4) == 0 &&
                                    std::strncmp(ratesProduct, row.ProductCode, 3) == 0 && ratesClassBit == classBit;
            const int productNumber =
                indexes.ProductOffsets[1] >= 0 ? indexes.ProductOffsets[1] : indexes.ProductOffsets[0];
            if (!sameFamily && productNumber > 0) {
                engine_.LoadProductFamily(productNumber, true, classBit);
                const int age0 = clients.Fraggle[0].ActualAge, age1 = clients.Fraggle[1].ActualAge;
                engine_.SetAgeSpan(std::min(age0, age1), 99 - std::abs(age0 - age1));
                BuildFamilyRates(engine_, rates, row.Category, second, indexes.CompanyCode, firstOptions, classBit,
                                 true);
                haveRates = true;
                std::snprintf(ratesCompany, sizeof ratesCompany, "%.4s", row.CompanyCode);
                std::snprintf(ratesProduct, sizeof ratesProduct, "%.3s", row.ProductCode);
                ratesClassBit = classBit;
            }
            if (haveRates && ratesClassBit == classBit)
                family = classBit >= kSmokerClassBit ? rates.SortIndex[kNonSmokerFamilies] : rates.SortIndex[0];
        }
        if (family < 0 || family >= _ProdRate::FamilySize || rates.PremiumAAmounts[family] < kLowestSecondPremium) {
            engine_.DeleteRow(position);
            --end;
            continue;
        }
        AddSecondClient(row, rates, family, quoted, clients.Fraggle[1]);
        ++position;
    }

    engine_._Options::SetOptionSet(options);
    Report(progress_, end, "Sorting");
    engine_.SetRowCount(end);
    engine_.SortResults();
    engine_.CloseFiles();
    return end - start;
}

void _ZebMultiLookup::AddSecondClient(CompResult& row, const TDFamilyRates& rates, int family, TOptionSet options,
                                      const TFraggle& second) {
    const double annual = rates.PremiumAAmounts[family];
    const double modal = rates.PremiumMAmounts[family];
    const double premium = row.Premium + annual;
    double secondPremium = premium;
    if (HasOption(options, ODModalPremiums))
        secondPremium = row.SecondPremium == NoPremium || modal == NoPremium ? NoPremium : row.SecondPremium + modal;
    const int16_t fee = row.FeeFlag || engine_.PolicyFeeApplies(1, second.OrigAge) ? 1 : 0;

    char company[5], variant[5];
    std::snprintf(company, sizeof company, "%.4s", row.CompanyCode);
    std::snprintf(variant, sizeof variant, "%.4s", engine_._Prod::RecordProductCode());
    const CompResult before = row;
    engine_.FillRow(row, second, 1, company, variant, rates.CommonProductFamily.ExpRisk[family].Offset, before.Category,
                    before.CategoryUsed, before.Status, premium, fee, before.NameIndex);
    SetRowClassLetter(row, 1, rates.FamilyID[family]);
    row.ClientFlags[1] = SecondClientFlags(rates, family, before.ClientFlags[0]);
    SetRowPremiums(row, premium, secondPremium);
    if (_HealthInfo::Exists())
        SetRowHealthLetter(row,
                           CombineHealthCodes(ClientHealthCode(engine_, row, 0), ClientHealthCode(engine_, row, 1)));
    else
        row.HealthLetter = 'M';
}

void MarkDearerDuplicates(_Premium& results, int first, int end) {
    CompResult* cheapest = nullptr;
    for (int position = first; position < end; ++position) {
        CompResult* row = results.RowAt(position);
        if (!row) break;
        if (!cheapest || !SameProduct(*cheapest, *row)) {
            cheapest = row;
        } else if (TakesOver(*row, *cheapest)) {
            cheapest->Status = kDearerDuplicate;
            cheapest = row;
        } else {
            row->Status = kDearerDuplicate;
        }
    }
}

int16_t LookUpAllCompanies(_VisibleEngine& engine, int16_t mode, const char* categories, TOptionSet options,
                           TDFraggleArray& clients, int16_t& count, ProgressCallback progress, bool highSide,
                           int16_t perCategoryMax, const char* companyFilter, int16_t startCount,
                           THealthLookupRecord& health) {
    count = _ZebMultiLookup::Run(engine, mode, categories, options, clients, progress, highSide, perCategoryMax,
                                 companyFilter, startCount, health);
    return count;
}

void BuildFamilyRates(_VisibleEngine& engine, TDFamilyRates& rates, char category, TDFraggleArray& clients,
                      const char* companyCode, TOptionSet options, int classFilter, bool rejectsAsHigh) {
    const TOptionSet savedOptions = engine.OptionSet();
    rates = TDFamilyRates{};
    rates.Selected = -1;
    engine.GetThisProdOptions(rates.CommonProductFamily);
    TExpRisk* families = rates.CommonProductFamily.ExpRisk;
    for (int i = 0; i < _ProdRate::FamilySize; ++i) {
        if (families[i].Selected) {
            rates.Selected = static_cast<int16_t>(i);
            rates.Checked[i] = true;
            break;
        }
    }
    if (rates.Selected < 0) return;

    const bool filtered = classFilter != -1;
    if (filtered)
        for (int i = 0; i < _ProdRate::FamilySize; ++i)
            if (families[i].RGPFType < classFilter) families[i].Available = false;

    // The product table of the company, read once: it turns each family's
    // record number into the product number the query takes.
    TDCompProdIndexes table = NoProduct(companyCode);
    engine.SelectCompany(table.CompanyCode);
    engine.LoadCompanyProducts(table, 0, 0, table.CompanyCode, "", category);
    const char indexLetter = IndexLetter(engine, category);
    const int quoted = clients.Fraggle[0].ClientNum == 1 ? 1 : 0;
    const TOptionSet oneLife = options & ~kTwoLivesBits;

    auto quote = [&](int family, TDFraggleArray& work) {
        TDCompProdIndexes indexes = NoProduct(companyCode);
        indexes._ProductCategory = category;
        indexes.ProductOffsets[quoted] = families[family].Offset;
        indexes.ProductIndexes[quoted] =
            static_cast<int16_t>(engine.FindProductSlot(families[family].Offset, indexLetter));
        engine.Reject_::Clear();
        g_rejectionReported = false;
        return engine.ProcessSingleProductQuery(work, indexes, oneLife, true, NoteRejection, 0, false, true, false);
    };

    bool smokerStopArmed = false;
    for (int i = 0; i < _ProdRate::FamilySize; ++i) {
        if (!families[i].Available) continue;
        const bool smoker = i >= kNonSmokerFamilies;
        if (filtered && (classFilter & kNonSmokerFilterBits) && smokerStopArmed && smoker) break;
        const bool preferred = i < kPreferredNonSmokerEnd || (smoker && i < kPreferredSmokerEnd);
        const bool plus = (families[i].RGPFType & kPlusClassBits) != 0;
        int image = (smoker ? 4 : 0) + (preferred ? 1 : 3);
        if (plus) --image;
        rates.ImageIndexs[i] = static_cast<int16_t>(image);

        TDFraggleArray work = clients;
        work.Fraggle[0].ClientNum = static_cast<int16_t>(quoted);
        TFraggle& client = work.Fraggle[quoted];
        client.Pref = preferred ? 1 : 0;
        client.Smoker = smoker ? 1 : 0;
        client.Plus = plus ? 1 : 0;

        if (quote(i, work) <= 0) {
            families[i].Available = false;
            rates.PremiumAAmounts[i] = rates.PremiumMAmounts[i] = 0;
            continue;
        }
        const int reason = engine.Reject_::Get(0);
        if ((g_rejectionReported && rejectsAsHigh) || reason == DABOVE_FACE || reason == DBELOW_FACE ||
            reason == DBELOW_FACE_NOT_ALLOWED) {
            rates.PremiumAAmounts[i] = rates.PremiumMAmounts[i] = kRejectedAmount;
        } else {
            TRowResult line{};
            engine.GetOneWorkLine(line, 0, quoted);
            const bool waiver = HasOption(options, ODDoWaiver);
            rates.PremiumAAmounts[i] = line.BasicPremCurr;
            if (HasOption(options, ODAnnual)) {
                rates.PremiumMAmounts[i] = line.BasicPremCurr;
                rates.WaiverAmounts[i] = waiver ? line.Waiver : 0;
            } else if (waiver) {
                rates.PremiumMAmounts[i] = line.Column5;
                rates.WaiverAmounts[i] = line.Waiver;
            } else {
                rates.PremiumMAmounts[i] = line.Column5 - line.Waiver;
                rates.WaiverAmounts[i] = 0;
            }
        }
        families[i].RejButWasAsked = g_rejectionReported;
        const ProductRecord& record = engine._Prod::Record();
        rates.FamilyID[i] = engine._Prod::RecordProductCode()[3];
        rates.ProductSmokerStatus[i] = static_cast<int16_t>((record.preferredPlus ? kFamilyPlusVariantA : 0) |
                                                            (record.nonSmokerPlus ? kFamilyPlusVariantB : 0));
        if (!smoker) smokerStopArmed = true;
        if (filtered)
            for (int j = i + 1; j < _ProdRate::FamilySize; ++j)
                if (families[j].Offset == families[i].Offset) families[j].Available = false;
    }

    if (!filtered) {
        TDFraggleArray work = clients;
        work.Fraggle[0].ClientNum = static_cast<int16_t>(quoted);
        quote(rates.Selected, work);
    }

    for (int j = 0; j < _ProdRate::FamilySize; ++j) {
        rates.SortIndex[j] = static_cast<int16_t>(j);
        if (rates.PremiumAAmounts[j] != 0) {
            std::snprintf(rates.MenuText[j].Text, sizeof rates.MenuText[j].Text, "%.*s",
                          static_cast<int>(sizeof families[j].Text), families[j].Text);
        } else {
            rates.PremiumAAmounts[j] = rates.PremiumMAmounts[j] = kNoFamilyAmount;
        }
    }
    const double* amounts = HasOption(options, ODModalPremiums) ? rates.PremiumMAmounts : rates.PremiumAAmounts;
    auto byAmount = [amounts](int16_t a, int16_t b) { return amounts[a] < amounts[b]; };
    std::stable_sort(rates.SortIndex, rates.SortIndex + kNonSmokerFamilies, byAmount);
    std::stable_sort(rates.SortIndex + kNonSmokerFamilies, rates.SortIndex + _ProdRate::FamilySize, byAmount);

    for (double* list : {rates.PremiumAAmounts, rates.PremiumMAmounts}) {
        for (int j = 0; j < _ProdRate::FamilySize; ++j) {
            if (list[j] == kNoFamilyAmount) list[j] = 0;
            else if (list[j] == kRejectedAmount) list[j] = kRejectedShown;
        }
    }
    engine._Options::SetOptionSet(savedOptions);
}

char GetSingleProductInfo(_VisibleEngine& engine, TDCompProdIndexes& indexes, TDFraggleArray& clients,
                          int orderPosition) {
    try {
        const CompResult* row = engine.RowAtOrder(orderPosition);
        if (!row) throw ExceptionError("Bad Result Ptr");
        return LoadRowProduct(engine, indexes, clients, *row);
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("GetSingleProductInfo", e.GetData()).GetData());
    }
    return 0;
}
