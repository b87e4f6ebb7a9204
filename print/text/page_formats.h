#pragma once
// Header, footer and table formats of a page recorder: table lines of cells
// laid out by a format ("<1.5|>2|^0.75": alignment and width per column in
// the measure unit), optional grid lines, a header and a footer line written
// on every new page, border lines, and the friendly "&" form of a header or
// footer. No printout sets them; the recorder keeps them as features.

#include <functional>
#include <string>
#include <vector>

#include "print/pages/page_printer.h"

class Clock;

// Text routines of the printing unit.
// Every occurrence, left to right; the inserted text is not scanned again.
std::string ReplaceSubString(const std::string& find, const std::string& replacement, const std::string& text);
// The pieces between separators; at least one, empty pieces kept.
void TokenizeString(const std::string& text, const std::string& separator, std::vector<std::string>& list);
// The text up to and including its last blank or control character, or all of it.
std::string StripBackToWhiteSpace(const std::string& text);
std::string ExpandTabsAsSpaces(const std::string& text, int size);
std::string GenSpace(int n);

enum class TColumnAlign { Left, Right, Center };

struct FormatToken {
    TColumnAlign align = TColumnAlign::Left;
    double width = 0;  // negative: no grid lines for the column
};

enum TPageBorder { pbTop = 1, pbBottom = 2, pbLeft = 4, pbRight = 8 };

class PageFormats {
public:
    // Hooks itself into the recorder's new-page processing; the clock fills
    // the friendly form's dates and the logical fields.
    PageFormats(TPagePrinter& printer, const Clock& clock);
    ~PageFormats();
    PageFormats(const PageFormats&) = delete;
    PageFormats& operator=(const PageFormats&) = delete;

    std::string TokenSeparator = "|";
    bool TableGrid = false;
    int PageBorders = 0;  // TPageBorder flags
    std::string Header, Footer;

    FormatToken ParseFormatToken(const std::string& token) const;
    // The normalised format; with convert, widths taken from the other unit.
    std::string ValidateFormatString(const std::string& format, bool convert) const;
    void SetTableFormat(const std::string& format) { tableFormat_ = ValidateFormatString(format, false); }
    void SetHeaderFormat(const std::string& format) { headerFormat_ = ValidateFormatString(format, false); }
    void SetFooterFormat(const std::string& format) { footerFormat_ = ValidateFormatString(format, false); }
    const std::string& GetTableFormat() const { return tableFormat_; }
    const std::string& GetHeaderFormat() const { return headerFormat_; }
    const std::string& GetFooterFormat() const { return footerFormat_; }
    void SetFriendlyHeader(const std::string& text);
    void SetFriendlyFooter(const std::string& text);
    // Changes the recorder's unit and converts the formats' widths with it.
    void SetMeasureUnit(TMeasureUnit unit);

    std::string ExpandLogicalFields(const std::string& text) const;
    void WriteTableLine(const std::string& line);

private:
    void ExpandFriendly(const std::string& text, std::string& line, std::string& format) const;
    void WriteRows(const std::string& format, const std::string& line);
    void NewPage();

    TPagePrinter& prn_;
    const Clock& clock_;
    std::function<void()> chained_;
    std::string tableFormat_, headerFormat_, footerFormat_;
    std::string friendlyHeader_, friendlyFooter_;
    bool inHeaderOrFooter_ = false;
};
