#pragma once
// A quote's filings made from its value, without a window: its column of the
// Pick 12 comparison, its product in the interest-adjusted cost analysis and
// its figures for the return-of-premium analysis. A single-product window
// files its own quote through it and the comparison the quote of a result
// row (SingleQuoteService::QuoteResultRow), so no window is made for a
// filing. The engine files and answers only for what it quoted last: each
// engine step asks it for the quote's request again first.

#include "quote/commands/iaca_filing.h"
#include "quote/commands/pick12_filing.h"
#include "quote/commands/rop_filing.h"
#include "quote/single/single_quote.h"

class QuoteFiling : public Pick12Filer, public IacaFilingHost {
public:
    explicit QuoteFiling(SingleQuote quote) : quote_(std::move(quote)) {}
    const SingleQuote& Quote() const { return quote_; }

    // Pick 12: the display's results recomputed, the quote filed into a column.
    void ClearResultType(double interestRate, double taxRate) override;
    int FileInfoToPick5(int column) override;

    // IACA: the engine's offer for the quote, the cash values its window
    // shows, each with its entry of the product's value list, and the filing.
    IacaOffer Offer() override;
    CashValueGrid CashValues() const override;
    void File2IACA(int slot, int radioIndex, int cashValueEntry) override;

    // The figures the return-of-premium analysis takes of the quote: the
    // premium of its grid's first line (column 2), the age of its second
    // line, the term of its category as the engine knows it.
    static RopQuote RopQuoteOf(const SingleQuote& quote);

private:
    SingleQuote quote_;
};
