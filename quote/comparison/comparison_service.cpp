/*
 * Runs one engine lookup for the session's clients and turns its results into typed rows. LookUp
 * clears what the previous lookup left, copies the lives into quote_ and makes the engine call
 * through lookup_; the count it stores sizes the rows read later. Rows joins each position's
 * texts, figures and flags through ReadRows and Typed, then caches them by the engine's own row
 * number, so after SetSortKey only the order is asked for again. The results and their order stay
 * in the engine, so a LookUp has to come before any reading.
 */
#include "quote/comparison/comparison_service.h"

#include <algorithm>

#include "engine/base/money_text.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/program_context.h"

namespace {

// The engine reports progress through a plain function: the lookup running
// now keeps its callback here (one lookup runs at a time).
const ComparisonService::Progress* g_serviceProgress = nullptr;

// A null caption is passed on as an empty text; with no callback set, or an empty one, the report
// is dropped.
void ServiceProgress(int16_t count, const char* text) {
    if (g_serviceProgress && *g_serviceProgress) (*g_serviceProgress)(count, text ? text : "");
}

// Points the engine's progress function at the caller's callback and puts the earlier one back on
// leaving, also when an exception unwinds. It keeps only the address, so the callback must outlive
// the scope.
class ServiceProgressScope {
public:
    explicit ServiceProgressScope(const ComparisonService::Progress& progress) : previous_(g_serviceProgress) {
        g_serviceProgress = &progress;
    }
    ~ServiceProgressScope() { g_serviceProgress = previous_; }
    ServiceProgressScope(const ServiceProgressScope&) = delete;
    ServiceProgressScope& operator=(const ServiceProgressScope&) = delete;

private:
    const ComparisonService::Progress* previous_;
};

constexpr const char* kNoPremiumText = "N/A";

}  // namespace

std::string PremiumCellText(const ComparisonRow& row, const std::optional<double>& figure) {
    if (figure) return MoneyText::PremiumField(*figure);
    // A rejected row whose reason is empty gives an empty cell; "N/A" is left for status 0 with
    // neither figure nor reason.
    if (!row.rejectReason.empty() || row.status != 0) return row.rejectReason;
    return kNoPremiumText;
}

int ComparisonService::LookUp(const ComparisonRequest& request, const Progress& progress, const Cancelled& cancelled) {
    // Tested before the resets, so a refused call leaves the state of the running lookup alone.
    if (lookup_.Running()) return Refused;
    count_ = 0;
    categories_ = 0;
    nonSmokerRows_ = -1;
    validNonSmokerRows_ = 0;
    byRow_.clear();
    quote_ = ComparisonQuote{};
    quote_.choice = QuoteChoice::Of(request.options, -1);
    quote_.categoryText = request.categoryText;
    quote_.categories = request.categories;
    for (size_t life = 0; life < quote_.lives.size(); ++life) {
        uint8_t state = 0;
        Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(life), quote_.lives[life], state);
        if (life == 0) quote_.stateNum = state;
    }
    TDFraggleArray clients{};
    Util::LoadFraggles(clients);
    // The engine gets a pointer to this copy, and the smoker split is read from it after the run;
    // the caller's request stays unchanged.
    THealthLookupRecord health = request.health;
    ServiceProgressScope scope(progress);
    const int count = lookup_.Run([&] {
        // Giving up answers 0 and not -1, so it ends as a lookup without results instead of being
        // asked again.
        if (cancelled && cancelled()) return 0;
        int16_t found = 0;
        return static_cast<int>(Util::LocF3LookUp(&ServiceProgress, request.mode, request.categories.c_str(),
                                                  request.options, &clients, &found, request.highSide ? 1 : 0,
                                                  request.perCategory, request.company.c_str(), 0, &health));
    });
    count_ = count;
    categories_ = request.categories.size();
    // The pre-pass's non-smoker rows are stored first, whatever order follows.
    if (health.DoingSmokeNonSmoke) {
        nonSmokerRows_ = std::max<int>(health.NumberOfNonSmoke, 0);
        validNonSmokerRows_ = std::max<int>(health.NumValidNonSmoke, 0);
    }
    return count_;
}

std::vector<int> ComparisonService::CountsPerCategory() const {
    std::vector<int> counts;
    for (size_t i = 0; i < categories_; ++i) counts.push_back(Util::LocGetNumProdsPerCat(static_cast<int>(i)));
    return counts;
}

// Changes the order inside the engine only. Rows handed out earlier, and those in quote_, keep the
// old order until Rows is called again.
void ComparisonService::SetSortKey(int sortCol, int premiumKey, const Progress& progress) {
    ServiceProgressScope scope(progress);
    Util::LocSetSortKey(&ServiceProgress, sortCol, premiumKey);
}

int ComparisonService::AbsoluteRow(int orderPosition) { return GetAbsComp(orderPosition); }

int ComparisonService::OrderPosition(int absoluteRow) { return GetSortComp(absoluteRow); }

ComparisonResultLine ComparisonService::ReadText(int position) {
    // Zero-filled, so a buffer the engine leaves untouched reads as an empty text; the health
    // letter is then '\0', not the blank a new line starts with.
    char classText[5] = {}, code[5] = {}, company[41] = {}, product[101] = {}, productCode[4] = {}, letters[3] = {},
         premium[101] = {}, second[101] = {}, health[2] = {}, rating[11] = {};
    Util::LocGetSingleProductLine(classText, code, company, product, productCode, letters, premium, second, health,
                                  rating, position);
    ComparisonResultLine line;
    line.classText = classText;
    line.companyCode = code;
    line.companyName = company;
    line.productName = product;
    line.productCode = productCode;
    line.classLetters = letters;
    line.premium1 = premium;
    line.premium2 = second;
    line.healthLetter = health[0];
    line.rating = rating;
    return line;
}

std::vector<ComparisonResultLine> ComparisonService::ReadTexts(int count) {
    std::vector<ComparisonResultLine> lines;
    lines.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) lines.push_back(ReadText(i));
    return lines;
}

ComparisonRow ComparisonService::Typed(const ComparisonResultLine& texts, const TProductLineFigures& figures,
                                       int32_t status, bool yellow, bool feeReduced) {
    ComparisonRow row;
    row.companyCode = texts.companyCode;
    row.companyName = texts.companyName;
    row.productCode = texts.productCode;
    row.productName = texts.productName;
    row.classText = texts.classText;
    row.classLetters = texts.classLetters;
    row.rating = texts.rating;
    row.status = status;
    row.healthLetter = texts.healthLetter;
    row.yellow = yellow;
    row.feeReduced = feeReduced;
    // A row whose texts the engine could not give has no company code; it
    // shows no figure either.
    if (status == 0 && !texts.companyCode.empty()) {
        if (figures.HasPremium) row.premium = figures.Premium;
        if (figures.HasSecondPremium) row.modalPremium = figures.SecondPremium;
    }
    // A rejected row gives its reason in place of both figures; a text that
    // is neither a figure nor "N/A" is kept to be shown as it came.
    if (!row.premium && texts.premium1 != kNoPremiumText) row.rejectReason = texts.premium1;
    return row;
}

std::vector<ComparisonRow> ComparisonService::ReadRows() {
    // French names come from the product data, open while the rows are read.
    const bool french = context_.IsFrench && count_ > 0;
    if (french) Util::LocOpenCloseZEB(-1);
    // Texts are read for all positions first and matched below with figures and flags by position,
    // so the engine's order must not change in between.
    const std::vector<ComparisonResultLine> texts = ReadTexts(count_);
    std::vector<ComparisonRow> rows;
    rows.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const int position = static_cast<int>(i);
        TProductLineFigures figures;
        GetSingleProductFigures(&figures, position);
        rows.push_back(Typed(texts[i], figures, GetCompRejectReason(position), ShowInYellow(position) != 0,
                             FeeReducedFound(position) != 0));
        // With 4 non-smoker rows, the engine's rows 0 to 3 are marked wherever the sort puts them.
        // Without a split the limit is -1, which no row number from 0 up is below.
        rows.back().nonSmokerRates = AbsoluteRow(position) < nonSmokerRows_;
    }
    if (french) Util::LocOpenCloseZEB(0);
    return rows;
}

std::vector<ComparisonRow> ComparisonService::Rows() {
    const auto count = static_cast<size_t>(std::max(count_, 0));
    // The size tells whether this lookup's rows were already cached, since LookUp empties byRow_.
    // A count of 0 matches at once and gives an empty list without reading the engine.
    if (byRow_.size() != count) {
        std::vector<ComparisonRow> rows = ReadRows();
        byRow_.assign(count, {});
        for (size_t i = 0; i < count; ++i) {
            // A negative row number becomes a huge size_t here, so the single test below catches
            // numbers off either end.
            const auto row = static_cast<size_t>(AbsoluteRow(static_cast<int>(i)));
            if (row >= count) {
                // An order the engine cannot map back: keep nothing.
                byRow_.clear();
                quote_.rows = rows;
                return rows;
            }
            // If positions 0, 1, 2 hold engine rows 2, 0, 1, the first result is stored in slot 2.
            // When a later sort puts engine row 2 last, it is found there again without another
            // read.
            byRow_[row] = rows[i];
        }
        quote_.rows = rows;
        return rows;
    }
    std::vector<ComparisonRow> rows;
    rows.reserve(count);
    // The clamp keeps an out-of-range row number inside the cache; count is at least 1 whenever
    // the loop body runs.
    for (size_t i = 0; i < count; ++i)
        rows.push_back(byRow_[std::min(static_cast<size_t>(AbsoluteRow(static_cast<int>(i))), count - 1)]);
    quote_.rows = rows;
    return rows;
}
