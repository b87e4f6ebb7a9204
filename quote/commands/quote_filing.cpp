/*
 * Turns one held quote into what three filings need: a Pick 12 column, the cost analysis offer
 * with its cash values, and the figures RopFiling::File reads. The instance owns its SingleQuote.
 * Offer and File2IACA run SingleQuoteService::Requote on it before they call the engine, while
 * RopQuoteOf is static and works only from the quote passed in.
 */
#include "quote/commands/quote_filing.h"

#include <algorithm>

#include "engine/api/exports.h"
#include "frame/core/engine_wrappers.h"
#include "quote/single/single_cash_values.h"
#include "quote/single/single_quote_service.h"

// The leading :: reaches the engine's function; without it the name would find this method and
// call itself without end.
void QuoteFiling::ClearResultType(double interestRate, double taxRate) { ::ClearResultType(interestRate, taxRate); }

int QuoteFiling::FileInfoToPick5(int column) {
    // The filing quotes the product itself, from what the quote asked.
    QuoteRequest request = quote_.request;
    // The client number goes into a copy of the request, so quote_ keeps the lives it was quoted
    // with.
    request.lives.Fraggle[0].ClientNum = static_cast<int16_t>(quote_.choice.EngineClient());
    return ::FileInfoToPick5(&request.indexes, &request.lives, quote_.choice.options, column);
}

IacaOffer QuoteFiling::Offer() {
    SingleQuoteService::Requote(quote_);
    int16_t choice = 0, cash = 0;
    GetInitialIACAInfo(&choice, &cash, quote_.choice.EngineClient());
    return {choice != 0, cash != 0};
}

CashValueGrid QuoteFiling::CashValues() const {
    SingleCashValues values;
    if (!quote_.CashValues(values)) return {};
    // The cash-value group: its age column and its two value columns.
    constexpr int kColumns = 3;
    CashValueGrid grid;
    // At least two rows are laid out, even when RowCount() answers 0 or 1.
    for (int row = 0; row < std::max(2, values.RowCount()); ++row) {
        auto& cells = grid.emplace_back();
        for (int column = 0; column < kColumns; ++column)
            cells.push_back({values.cells[static_cast<size_t>(row)][static_cast<size_t>(column)],
                             values.FilingEntry(row, column)});
    }
    return grid;
}

void QuoteFiling::File2IACA(int slot, int radioIndex, int cashValueEntry) {
    SingleQuoteService::Requote(quote_);
    TFraggle life = quote_.request.lives.Fraggle[0];
    life.ClientNum = static_cast<int16_t>(quote_.choice.EngineClient());
    Util::LocFile2IACA(life, static_cast<int16_t>(slot), static_cast<int16_t>(radioIndex),
                       static_cast<int16_t>(cashValueEntry));
}

RopQuote QuoteFiling::RopQuoteOf(const SingleQuote& quote) {
    // The ages of the life whose premium is filed: the life quoted alone, the
    // first life for a total.
    RopQuote rop;
    rop.actualAge = quote.Life().actualAge;
    rop.nearestAge = quote.Life().nearestAge;
    rop.ageNearest = quote.ageNearest;
    rop.categoryLetter = quote.category;
    // A category the engine's list lacks answers 0: no term the filing could use.
    const uint8_t term = GetTermFromCat(quote.category);
    rop.engineTerm = term == 0 ? RopFiling::UnknownTerm : term;
    const TExtraProductInfo& info = quote.info;
    rop.finalRenewalAge = info.IsTermProduct ? info.RenAge : 0;
    rop.ropProduct = info.IsROP != 0;
    // On an early return from here on premium stays empty, and RopFiling::File refuses an empty
    // premium. A first line whose cell is no amount gives 0 instead, which it does file.
    if (!quote.Quoted()) return rop;
    const SingleYearGrid years = quote.Grid();
    if (years.lines.empty()) return rop;
    const SingleYearCell& premium = years.lines.front()[2];
    rop.premium = premium.kind == SingleYearCell::Kind::Amount ? premium.value : 0;
    if (years.lines.size() > 1 && years.lines[1][0].kind == SingleYearCell::Kind::Age)
        rop.secondRowAge = static_cast<int>(years.lines[1][0].value);
    return rop;
}
