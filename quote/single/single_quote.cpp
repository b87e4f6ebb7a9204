/*
 * Prepares a finished quote for display from its stored fields, without asking for a new one. Grid
 * packs the year lines, product facts and GridChoice's summary of the choice into one input for
 * SingleYearGrid.
 */
#include "quote/single/single_quote.h"

#include "frame/core/print_strings.h"

SingleQuoteChoice SingleQuote::GridChoice() const {
    SingleQuoteChoice grid;
    grid.options = choice.options;
    grid.letter = choice.Letter();
    grid.waivers = choice.Waivers();
    grid.annual = HasOption(choice.options, ODAnnual);
    return grid;
}

SingleYearGrid SingleQuote::Grid(const Util::TextWidth& headerWidth,
                                 const std::array<int, SingleYearGrid::Columns>& columnWidths) const {
    SingleYearGrid::Input input;
    input.choice = GridChoice();
    input.info = info;
    input.guaranteedOnly = guaranteedOnly;
    input.numLinesToShow = lineCount;
    input.lines = lines;
    input.french = choice.French();
    input.headerWidth = headerWidth;
    input.columnWidths = columnWidths;
    return SingleYearGrid::Fill(input);
}

bool SingleQuote::CashValues(SingleCashValues& values) const {
    // Returns before values is touched when nothing was quoted, the product has no such values or
    // the quote is a total.
    if (!Quoted() || !info.IsTypeCSVPUV || choice.Total()) return false;
    const bool french = choice.French();
    return values.Lay(info, Util::GetPrintString(french, PS_CASH), Util::GetPrintString(french, PS_PAID), french);
}
