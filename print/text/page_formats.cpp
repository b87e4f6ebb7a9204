/*
 * Lays out lines of cells by a column format and writes them through the page recorder. Formats
 * are normalised by ValidateFormatString when set, and WriteRows splits format and line at the
 * same separator, wraps the cells and draws or writes them row by row. The constructor hooks
 * NewPage into the recorder, so the header and footer go through the same WriteRows on each new
 * page. Friendly texts are expanded once when set, while the {$...} fields are filled in at the
 * moment a cell is written. The recorder and the clock are held by reference and must outlive the
 * object.
 */
#include "print/text/page_formats.h"

#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "print/pages/printer_device.h"
#include "print/pages/text_measurer.h"

namespace {

constexpr int kCellPadding = 6;

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Gives 0 for Sunday to 6 for Saturday; m must be 1 to 12. January and February count with the
// year before, so that a leap day is added only from March on. For 1 March 2024: 2024 + 506 - 20 +
// 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
int DayOfWeek(int y, int m, int d) {
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

// The short and long date and time forms of a US desktop.
std::string ShortDate(const LocalTime& t) {
    return std::to_string(t.month) + "/" + std::to_string(t.day) + "/" + std::to_string(t.year);
}
std::string LongDate(const LocalTime& t) {
    return std::string(kDays[DayOfWeek(t.year, t.month, t.day)]) + ", " + kMonths[(t.month + 11) % 12] + " " +
           std::to_string(t.day) + ", " + std::to_string(t.year);
}
std::string Time(const LocalTime& t, bool seconds) {
    char text[32];
    // Hours 0 and 12 both show as 12: 0:05 is 12:05 AM, 13:05 is 1:05 PM.
    int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    if (seconds) {
        std::snprintf(text, sizeof text, "%d:%02d:%02d %s", hour, t.minute, t.second, t.hour < 12 ? "AM" : "PM");
    } else {
        std::snprintf(text, sizeof text, "%d:%02d %s", hour, t.minute, t.hour < 12 ? "AM" : "PM");
    }
    return text;
}

char AlignChar(TColumnAlign align) {
    return align == TColumnAlign::Right ? '>' : align == TColumnAlign::Center ? '^' : '<';
}

// Up to 15 significant digits, no trailing zeros: 1.5, 2, 0.75.
std::string WidthText(double width) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", width);
    return text;
}

}  // namespace

std::string ReplaceSubString(const std::string& find, const std::string& replacement, const std::string& text) {
    // An empty search text would be found at the same place for ever.
    if (find.empty()) return text;
    std::string out;
    size_t at = 0;
    while (true) {
        size_t hit = text.find(find, at);
        if (hit == std::string::npos) break;
        out.append(text, at, hit - at);
        out += replacement;
        at = hit + find.size();
    }
    return out + text.substr(at);
}

// The list is cleared first, so text must not be one of its elements. "a||b" gives "a", "" and
// "b"; an empty text gives one empty piece.
void TokenizeString(const std::string& text, const std::string& separator, std::vector<std::string>& list) {
    list.clear();
    if (separator.empty()) {
        list.push_back(text);
        return;
    }
    size_t at = 0;
    while (true) {
        size_t hit = text.find(separator, at);
        if (hit == std::string::npos) break;
        list.push_back(text.substr(at, hit - at));
        at = hit + separator.size();
    }
    list.push_back(text.substr(at));
}

std::string StripBackToWhiteSpace(const std::string& text) {
    for (size_t i = text.size(); i > 0; --i) {
        // Compared as unsigned, or the Windows-1252 characters from 0x80 up would count as control
        // characters where char is signed.
        if (static_cast<unsigned char>(text[i - 1]) < 33) return text.substr(0, i);
    }
    return text;
}

std::string ExpandTabsAsSpaces(const std::string& text, int size) {
    if (size < 1) size = 1;
    std::string out;
    for (char c : text) {
        if (c == '\t') {
            // Fills up to the next multiple of size, counted from the start of the text: with size
            // 4, a tab after 5 characters adds 3 blanks, and after 4 characters a full 4.
            out += std::string(size - out.size() % size, ' ');
        } else {
            out += c;
        }
    }
    return out;
}

// A count below zero gives no blanks; WriteRows relies on this when a text is wider than its
// column.
std::string GenSpace(int n) { return std::string(n > 0 ? n : 0, ' '); }

PageFormats::PageFormats(TPagePrinter& printer, const Clock& clock) : prn_(printer), clock_(clock) {
    // The earlier handler is kept and called first by NewPage. The destructor puts it back, so
    // several objects on one recorder must go in the reverse order of their creation.
    chained_ = prn_.OnNewPage;
    prn_.OnNewPage = [this] { NewPage(); };
}

PageFormats::~PageFormats() { prn_.OnNewPage = chained_; }

FormatToken PageFormats::ParseFormatToken(const std::string& token) const {
    FormatToken result;
    std::string rest = token;
    if (!rest.empty() && (rest[0] == '<' || rest[0] == '>' || rest[0] == '^')) {
        result.align = rest[0] == '>' ? TColumnAlign::Right : rest[0] == '^' ? TColumnAlign::Center : TColumnAlign::Left;
        rest.erase(0, 1);
    }
    result.width = prn_.GetDefaultColWidth();
    if (!rest.empty()) {
        char* end = nullptr;
        double width = std::strtod(rest.c_str(), &end);
        // The number must take up the whole rest of the token and be finite; otherwise the default
        // column width stays. ">2" is right-aligned and 2 wide, while "1.5x" falls back to the
        // default.
        if (end && *end == '\0' && std::isfinite(width)) result.width = width;
    }
    return result;
}

std::string PageFormats::ValidateFormatString(const std::string& format, bool convert) const {
    std::vector<std::string> tokens;
    TokenizeString(format, TokenSeparator, tokens);
    std::string out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        FormatToken token = ParseFormatToken(tokens[i]);
        if (convert) {
            // The recorder must already be in the new unit here: millimetres now means that the
            // widths were inches, so they are multiplied.
            token.width = prn_.GetMeasureUnit() == TMeasureUnit::muMillimeters ? token.width * kMillimetresPerInch
                                                                                : token.width / kMillimetresPerInch;
        }
        if (i) out += TokenSeparator;
        out += AlignChar(token.align) + WidthText(token.width);
    }
    return out;
}

// Turns "Report&rPage &p" into the line "Report|Page {$PAGE}" and a format of two equal columns,
// left and right. The dates, times and file name are fixed at this moment; the title and page
// number stay as fields for ExpandLogicalFields. An unknown code becomes a blank, and a single "&"
// at the end is kept.
void PageFormats::ExpandFriendly(const std::string& text, std::string& line, std::string& format) const {
    const LocalTime now = clock_.Now();
    std::vector<TColumnAlign> cells;
    line.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&' || i + 1 >= text.size()) {
            line += text[i];
            continue;
        }
        char code = text[++i];
        switch (code) {
        case '&': line += '&'; break;
        case 'D': line += LongDate(now); break;
        case 'd': line += ShortDate(now); break;
        case 'T': line += Time(now, true); break;
        case 't': line += Time(now, false); break;
        case 'F': line += prn_.GetFileName(); break;
        case 'f': {
            const std::string& name = prn_.GetFileName();
            size_t slash = name.find_last_of("/\\");
            line += slash == std::string::npos ? name : name.substr(slash + 1);
            break;
        }
        case 'i': line += "{$TITLE}"; break;
        case 'p': line += "{$PAGE}"; break;
        case 'l': case 'c': case 'r':
            if (!line.empty()) {
                // Text in front of the first alignment code forms a left-aligned cell of its own.
                if (cells.empty()) cells.push_back(TColumnAlign::Left);
                line += TokenSeparator;
            }
            cells.push_back(code == 'l' ? TColumnAlign::Left : code == 'c' ? TColumnAlign::Center : TColumnAlign::Right);
            break;
        default: line += ' '; break;
        }
    }
    if (cells.empty()) cells.push_back(TColumnAlign::Left);
    // The cells share the width between the margins equally: 8.5 wide with margins of 1 leaves
    // 6.5, so two cells get 3.25 each.
    const double printable = prn_.GetPhysicalPageWidth() - prn_.GetMarginLeft() - prn_.GetMarginRight();
    char width[40];
    std::snprintf(width, sizeof width, "%.2f", printable / static_cast<double>(cells.size()));
    format.clear();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) format += TokenSeparator;
        format += AlignChar(cells[i]) + std::string(width);
    }
}

void PageFormats::SetFriendlyHeader(const std::string& text) {
    friendlyHeader_ = text;
    ExpandFriendly(text, Header, headerFormat_);
}

void PageFormats::SetFriendlyFooter(const std::string& text) {
    friendlyFooter_ = text;
    ExpandFriendly(text, Footer, footerFormat_);
}

void PageFormats::SetMeasureUnit(TMeasureUnit unit) {
    // Without this return, setting the same unit again would convert the widths a second time.
    if (unit == prn_.GetMeasureUnit()) return;
    // The unit changes first, because both ways below read it from the recorder. Plain formats
    // have their widths converted; a friendly text is expanded again from the page size in the new
    // unit, which also takes the date and time anew.
    prn_.SetMeasureUnit(unit);
    if (friendlyFooter_.empty()) {
        footerFormat_ = ValidateFormatString(footerFormat_, true);
    } else {
        SetFriendlyFooter(friendlyFooter_);
    }
    if (friendlyHeader_.empty()) {
        headerFormat_ = ValidateFormatString(headerFormat_, true);
    } else {
        SetFriendlyHeader(friendlyHeader_);
    }
    tableFormat_ = ValidateFormatString(tableFormat_, true);
}

std::string PageFormats::ExpandLogicalFields(const std::string& text) const {
    const LocalTime now = clock_.Now();
    std::string out = ReplaceSubString("{$LINE}", std::to_string(prn_.GetLineNumber()), text);
    out = ReplaceSubString("{$PAGE}", std::to_string(prn_.GetPageNumber()), out);
    out = ReplaceSubString("{$DATE}", ShortDate(now), out);
    out = ReplaceSubString("{$TIME}", Time(now, true), out);
    // The title goes in last, so a field name inside it is printed as it stands.
    return ReplaceSubString("{$TITLE}", prn_.GetTitle(), out);
}

void PageFormats::WriteTableLine(const std::string& line) { WriteRows(tableFormat_, line); }

// Writes one line of cells as one or more rows. Each pass prints what fits of every cell and keeps
// the remainder in cells; passes go on until no cell has text left. Without WordWrap there is one
// pass, and what does not fit is dropped.
void PageFormats::WriteRows(const std::string& format, const std::string& line) {
    std::vector<std::string> tokens, cells;
    TokenizeString(format, TokenSeparator, tokens);
    TokenizeString(line, TokenSeparator, cells);
    // Missing cells become empty, and cells beyond the format's columns are dropped.
    cells.resize(tokens.size());
    QPainter& canvas = prn_.GetCanvas();
    const bool toFile = prn_.GetPrintToFile();
    auto width = [&](const std::string& s) {
        return static_cast<int>(std::lround(prn_.Measurer().Cp1252Width(canvas.font(), s)));
    };
    // At least 1, as the file output divides by it.
    const int blank = std::max(1, width(" "));
    const int lineHeight = prn_.LineSpace();
    auto cellTop = [&] { return prn_.StartingTop() + prn_.CurrentY(); };
    auto drawGrid = [&](std::vector<QLineF> lines) {
        canvas.save();
        canvas.setPen(QPen(Qt::black, 2));
        for (const QLineF& l : lines) canvas.drawLine(l);
        canvas.restore();
    };
    bool firstRow = true;
    bool more = false;
    do {
        more = false;
        int x = prn_.StartingLeft();
        const int y = cellTop();
        std::string fileLine;
        for (size_t i = 0; i < tokens.size(); ++i) {
            const FormatToken token = ParseFormatToken(tokens[i]);
            // A negative width takes the same room as a positive one; its sign only turns the grid
            // lines off.
            const int w = prn_.MeasureUnitsToPixelsH(std::fabs(token.width));
            const bool grid = TableGrid && token.width >= 0;
            std::string text = cells[i];
            // Fields are filled in before measuring, so that wrapping works on the text that is
            // really printed.
            if (text.find("{$") != std::string::npos) text = ExpandLogicalFields(text);
            size_t fit = 0;
            while (fit < text.size() && width(text.substr(0, fit + 1)) <= w) ++fit;
            // A character wider than its column still goes, so that wrapping ends.
            if (fit == 0 && !text.empty() && prn_.WordWrap) fit = 1;
            std::string part = text.substr(0, fit);
            std::string rest;
            if (prn_.WordWrap) {
                if (fit < text.size()) {
                    size_t space = part.find_last_of(' ');
                    // A cut text goes back to its last blank: if "red apples" has room for 7
                    // characters, "red" is printed and " apples" is left. A blank at position 0
                    // does not count, since cutting there would print nothing and the loop would
                    // never end.
                    if (space != std::string::npos && space > 0) part = part.substr(0, space);
                }
                rest = text.substr(part.size());
                size_t feed = part.find('\n');
                if (feed != std::string::npos) {
                    // A line feed ends the row early; what follows it goes in front of the
                    // remainder for the next row.
                    std::string after = part.substr(feed + 1);
                    part = part.substr(0, feed);
                    rest = after + (rest.empty() || after.empty() ? "" : " ") + rest;
                }
                cells[i] = rest;
                if (!rest.empty()) more = true;
            } else {
                cells[i].clear();
            }
            const int tw = width(part);
            int offset = token.align == TColumnAlign::Right ? w - tw
                         : token.align == TColumnAlign::Center ? (w - tw) / 2
                                                                : 0;
            // Keeps short text 6 pixels off the edge it is aligned to. In a column 100 wide, a
            // text of 40 starts at 6 on the left, 30 centred and 54 on the right; a text of 94 or
            // more gets no padding.
            if (tw < w - kCellPadding) {
                if (token.align == TColumnAlign::Right) offset -= kCellPadding;
                if (token.align == TColumnAlign::Left) offset += kCellPadding;
            }
            if (toFile) {
                // Pixel distances become whole blanks, rounded down: an offset of 54 with a blank
                // of 10 gives 5.
                fileLine += GenSpace(offset / blank) + part + GenSpace((w - offset - tw) / blank);
            } else {
                if (!part.empty()) prn_.TextOut(x + offset, y, part);
                if (grid) {
                    std::vector<QLineF> lines{QLineF(x, y, x, y + lineHeight), QLineF(x + w, y, x + w, y + lineHeight)};
                    // Each row draws its side lines, but only the first draws the top, so wrapped
                    // rows look like one tall cell.
                    if (firstRow) lines.emplace_back(x, y, x + w, y);
                    drawGrid(lines);
                }
            }
            x += w;
        }
        if (toFile) prn_.Write(fileLine);
        firstRow = false;
        if (more) prn_.NewLine();
    } while (more);
    if (TableGrid && !toFile) {
        int x = prn_.StartingLeft();
        // The position is still on the last row here, so its lower edge closes the table line; the
        // final NewLine has to come after this.
        const int y = cellTop() + lineHeight;
        std::vector<QLineF> bottoms;
        for (const std::string& t : tokens) {
            const FormatToken token = ParseFormatToken(t);
            const int w = prn_.MeasureUnitsToPixelsH(std::fabs(token.width));
            if (token.width >= 0) bottoms.emplace_back(x, y, x + w, y);
            x += w;
        }
        drawGrid(bottoms);
    }
    if (!inHeaderOrFooter_) prn_.NewLine();
}

// Writes header, footer and borders around the page area, then puts the position back where the
// earlier handler left it. The Restore object does this on an exception too, and gives back the
// grid setting, which is off meanwhile so that header and footer get no cell lines.
void PageFormats::NewPage() {
    if (chained_) chained_();
    const int x = prn_.CurrentX(), y = prn_.CurrentY();
    const bool grid = TableGrid;
    TableGrid = false;
    inHeaderOrFooter_ = true;
    struct Restore {
        PageFormats& f;
        int x, y;
        bool grid;
        ~Restore() {
            f.TableGrid = grid;
            f.inHeaderOrFooter_ = false;
            f.prn_.MoveTo(x, y);
        }
    } restore{*this, x, y, grid};
    const int lineHeight = prn_.LineSpace();
    const double offset = prn_.GetPageBorderOffset();
    if (!Header.empty()) {
        const int m = prn_.MeasureUnitsToPixelsV(prn_.GetMarginTop() - ((PageBorders & pbTop) ? offset : 0));
        // Centres the line in the top margin, or in the part above the top border. Positions count
        // from the top of the print area, hence negative: a margin of 300 pixels and a line of 50
        // give 125 - 300 = -175.
        int top = (m - lineHeight) / 2 - prn_.MeasureUnitsToPixelsV(prn_.GetMarginTop());
        // The line may not start above the printable area, whose top edge lies at -StartingTop.
        top = std::max(top, -prn_.StartingTop());
        prn_.MoveTo(0, top);
        WriteRows(headerFormat_, Header);
    }
    if (!Footer.empty()) {
        // Centres the footer in the bottom margin, or below the bottom border: with a print height
        // of 2700, a margin of 300 and a line of 50 it starts at 2825, and with a border 60 pixels
        // out at 60 + 2700 + 95 = 2855.
        int bottom = (PageBorders & pbBottom)
                         ? prn_.MeasureUnitsToPixelsV(offset) + prn_.PixelPrintHeight() +
                               (prn_.MeasureUnitsToPixelsV(prn_.GetMarginBottom() - offset) - lineHeight) / 2
                         : prn_.PixelPrintHeight() + (prn_.MeasureUnitsToPixelsV(prn_.GetMarginBottom()) - lineHeight) / 2;
        const int printable = prn_.MeasureUnitsToPixelsV(prn_.GetPrintableHeight());
        // Keeps one whole line inside the printable area: a printable height of 3100 and a
        // StartingTop of 250 allow 2800 at most.
        bottom = std::min(bottom, printable - lineHeight - prn_.StartingTop());
        prn_.MoveTo(0, bottom);
        WriteRows(footerFormat_, Footer);
    }
    if (PageBorders && !prn_.GetPrintToFile()) {
        const int b = prn_.MeasureUnitsToPixelsH(offset);
        // The four sides share these corners, which lie the border offset outside the print area,
        // so neighbouring lines meet.
        const int l = prn_.StartingLeft() - b, t = prn_.StartingTop() - b;
        const int r = prn_.StartingLeft() + prn_.PixelPrintWidth() + b;
        const int btm = prn_.StartingTop() + prn_.PixelPrintHeight() + b;
        QPainter& canvas = prn_.GetCanvas();
        canvas.save();
        canvas.setPen(QPen(Qt::black, 2));
        if (PageBorders & pbTop) canvas.drawLine(l, t, r, t);
        if (PageBorders & pbBottom) canvas.drawLine(l, btm, r, btm);
        if (PageBorders & pbLeft) canvas.drawLine(l, t, l, btm);
        if (PageBorders & pbRight) canvas.drawLine(r, t, r, btm);
        canvas.restore();
    }
}
