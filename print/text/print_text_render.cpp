// Rendering of a TPrintText buffer: fitting the three sizes to the page, then
// drawing line by line with the control codes acting on position and font.

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "print/pages/page_printer.h"
#include "print/text/print_text.h"
#include "print/pages/text_measurer.h"
#include "print/text/text_placeholders.h"

namespace {

bool IsCode(unsigned char c) { return c < 32; }

}  // namespace

// One instance serves one block. Render stores the margins in TPrintText, sets the base font and
// the available space, settles the three sizes and hands the text to DrawLines. Being a friend of
// TPrintText, it reads and clears the buffer directly.
class PrintTextRenderer {
public:
    PrintTextRenderer(TPrintText& pt, TPagePrinter& prn)
        : pt_(pt), prn_(prn), m_(prn.Measurer()), printedBy_(prn.printedBy ? prn.printedBy() : PrintedBy{}) {}

    void Render(const TPick5Header& header, int pageNum, int maxPages, bool variableFontSize, QPoint position,
                const QFont* font, int& ten, int& twelve, int& sixteen);

private:
    // Starts from the block's base font each time, so a pitch code met while drawing also drops
    // bold, underline and strikeout switched on before it. The floor of 1 is there because Qt
    // accepts only positive point sizes.
    QFont FontAt(int size) const {
        QFont f = font_;
        f.setPointSize(std::max(1, size));
        return f;
    }
    double AgHeight(const QFont& f) { return m_.Height(f); }
    double VisibleWidth(const QFont& f, const std::string& s) {
        std::string visible;
        for (size_t i = 0; i < s.size(); ++i) {
            unsigned char c = s[i];
            // A column code owns the byte after it; both are skipped together, or the digit would
            // be measured as text.
            if (c == PrintCode::RightJustifyCol || c == PrintCode::LeftJustifyCol) {
                ++i;
                continue;
            }
            if (!IsCode(c)) visible += s[i];
        }
        return m_.Cp1252Width(f, visible);
    }
    void GetWidthHeight(const std::string& s, int numLines, int size, double& width, double& height);
    // The heights are added because lines of all three pitches share the page; the widths are
    // tested singly because each belongs to a line of its own.
    bool Fits(const std::array<double, 3>& w, const std::array<double, 3>& h) const {
        return h[0] + h[1] + h[2] <= hAv_ && w[0] <= wAv_ && w[1] <= wAv_ && w[2] <= wAv_;
    }
    std::string Measured(const std::string& line, const TPick5Header& header, int pageNum, int maxPages);
    void DrawLines(const std::string& text, QPoint position, int twelve, int ten, int sixteen);

    TPrintText& pt_;
    TPagePrinter& prn_;
    TextMeasurer& m_;
    // Read once per block: every placeholder of the block is signed alike.
    const PrintedBy printedBy_;
    QFont font_;
    double hAv_ = 0, wAv_ = 0;
};

// Estimates one pitch: height from its number of lines, width from its widest line. The line
// spacing is part of the height, so a change of LineSpace makes all earlier results stale.
void PrintTextRenderer::GetWidthHeight(const std::string& s, int numLines, int size, double& width,
                                       double& height) {
    QFont f = FontAt(size);
    height = numLines * (AgHeight(f) + pt_.LineSpace);
    size_t mid = s.find(PrintCode::MidTab);
    size_t col = s.rfind(PrintCode::LeftJustifyCol);
    if (mid != std::string::npos) {
        // The second half starts at the middle of the page, so the wider half decides: halves of
        // 120 and 200 pixels need 400.
        width = 2 * std::max(VisibleWidth(f, s.substr(0, mid)), VisibleWidth(f, s.substr(mid + 1)));
    } else if (col != std::string::npos) {
        // With columns, the line reaches as far as the start of its last left column plus the text
        // behind it, taken relative to the left margin. A code at the very end of the line has no
        // digit and counts as column 0.
        int digit = col + 1 < s.size() ? s[col + 1] - '0' : 0;
        std::string after = col + 2 <= s.size() ? s.substr(col + 2) : std::string();
        after = after.substr(0, after.find('\r'));
        width = VisibleWidth(f, after) + pt_.ColumnPosition(1, digit) - pt_.ThisMarginLeft;
    } else {
        width = VisibleWidth(f, s);
    }
}

// Placeholders are filled in first, so that the width is that of the text as drawn. Tab, middle
// tab and column codes stay in, as GetWidthHeight looks for the last two.
std::string PrintTextRenderer::Measured(const std::string& line, const TPick5Header& header, int pageNum,
                                        int maxPages) {
    std::string s = SubstitutePlaceholders(line, header, printedBy_, pageNum, maxPages);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        if (c == 19 || c == 6 || c == 7 || (c >= 26 && c <= 31) || c == 13 || c == 1) continue;
        // The blank right before a middle tab is dropped, since the width of that half may be
        // doubled.
        if (c == ' ' && i + 1 < s.size() && s[i + 1] == PrintCode::MidTab) continue;
        out += s[i];
    }
    return out;
}

// The three sizes go in and out: the caller gets back what the block was drawn with. Without
// variableFontSize the incoming values are the starting point and may still shrink, so passing the
// same variables on carries the sizes to the next block.
void PrintTextRenderer::Render(const TPick5Header& header, int pageNum, int maxPages, bool variableFontSize,
                               QPoint position, const QFont* font, int& ten, int& twelve, int& sixteen) {
    QPainter& canvas = prn_.GetCanvas();
    if (font) canvas.setFont(*font);
    font_ = canvas.font();
    pt_.LineSpace = 3;
    std::string text = pt_.txt_;
    if (text.empty()) {
        pt_.txt_.clear();
        return;
    }
    canvas.setBrush(Qt::white);
    canvas.setPen(Qt::black);
    if (variableFontSize) {
        ten = 10;
        twelve = 12;
        sixteen = 16;
    }
    const bool toFile = prn_.GetPrintToFile();
    const double availW = prn_.GetAvailablePageWidth();
    // The margins must be stored before anything is measured, because ColumnPosition works from
    // them.
    if (toFile) {
        pt_.ThisMarginLeft = 0;
        pt_.ThisMarginRight = pt_.FileTextWidth;
    } else {
        pt_.ThisMarginLeft = prn_.MeasureUnitsToPixelsH(prn_.GetMarginLeft() - prn_.GetGutterLeft());
        pt_.ThisMarginRight = prn_.MeasureUnitsToPixelsH(availW - prn_.GetMarginRight() + prn_.GetGutterRight());
    }
    int startY = std::max(position.y(), toFile ? 0 : prn_.MeasureUnitsToPixelsV(prn_.GetMarginTop()));
    // Height left below the start of the block, not that of the whole page: a block starting lower
    // has to shrink sooner.
    hAv_ = prn_.MeasureUnitsToPixelsV(prn_.GetAvailablePageHeight() - prn_.GetMarginBottom() +
                                      prn_.GetGutterBottom() + prn_.GetGutterTop()) -
           startY;
    wAv_ = prn_.MeasureUnitsToPixelsH(availW - prn_.GetMarginRight() + prn_.GetGutterRight() -
                                      prn_.GetMarginLeft() + prn_.GetGutterLeft());

    std::array<double, 3> w{}, h{};
    // Works on the counts and widest lines of the latest CountLineFeeds, so it has to run again
    // after each new count.
    auto measureAll = [&](int s16) {
        const int sizes[3] = {ten, twelve, s16};
        for (int k = 0; k < 3; ++k) {
            GetWidthHeight(Measured(pt_.WidestLine[k], header, pageNum, maxPages), pt_.LineCount[k], sizes[k], w[k],
                           h[k]);
        }
    };
    pt_.CountLineFeeds(false);
    measureAll(twelve - 1);
    // Cutting runs of empty lines is tried before any size is reduced. It rewrites the buffer,
    // which is why text is fetched again below.
    if (!Fits(w, h)) {
        pt_.CountLineFeeds(true);
        measureAll(twelve - 1);
    }
    text = pt_.txt_;
    pt_.txt_.clear();
    // Output to a file has no point sizes, so nothing is shrunk there.
    if (!toFile) {
        // Spacing goes first, from 3 to 2, then the sizes in turn, keeping them close together.
        // From 10, 12, 16 the steps are 16 to 13, 12 to 11, 13 to 12, then 10 to 9. At a twelve
        // size of 5 the loop ends even if the block still does not fit.
        while (!Fits(w, h) && twelve > 5) {
            if (pt_.LineSpace >= 3) {
                --pt_.LineSpace;
                measureAll(sixteen);
                continue;
            }
            int k;
            if (sixteen > twelve + 1) {
                --sixteen;
                k = 2;
            } else if (twelve > ten + 1) {
                --twelve;
                k = 1;
            } else {
                ten = std::max(1, ten - 1);
                k = 0;
            }
            const int sizes[3] = {ten, twelve, sixteen};
            // Only the pitch whose size changed needs measuring again.
            GetWidthHeight(Measured(pt_.WidestLine[k], header, pageNum, maxPages), pt_.LineCount[k], sizes[k], w[k],
                           h[k]);
        }
    }
    // Holds also for a block that fitted at once: 10, 12, 16 is drawn as 10, 12, 13.
    if (sixteen > twelve + 1) sixteen = twelve + 1;

    std::string flat;
    flat.reserve(text.size());
    for (char c : text) {
        // From here on a carriage return alone ends a line, which is what DrawLines splits on.
        if (c != '\n') flat += c;
    }
    DrawLines(SubstitutePlaceholders(flat, header, printedBy_, pageNum, maxPages), position, twelve, ten, sixteen);
}

void PrintTextRenderer::DrawLines(const std::string& text, QPoint position, int twelve, int ten, int sixteen) {
    QPainter& canvas = prn_.GetCanvas();
    const bool toFile = prn_.GetPrintToFile();
    const double xl = toFile ? 0 : prn_.MeasureUnitsToPixelsH(prn_.GetMarginLeft() + prn_.GetGutterLeft());
    const double xr = toFile ? pt_.FileTextWidth
                             : prn_.MeasureUnitsToPixelsH(prn_.GetAvailablePageWidth() - prn_.GetMarginRight() +
                                                          prn_.GetGutterRight());
    const int printWidth = toFile ? pt_.FileTextWidth : prn_.PixelPrintWidth();
    // The first inch of the page is the logo zone, where LogoLeft and LogoRight narrow the lines.
    const double topZone = toFile ? 0 : prn_.GetDotsPerInchVert();
    // On paper the position is in 2400ths of the line, so 1200 is the middle between the margins;
    // in a file it is a character column.
    const int rightAt = toFile ? pt_.PosOfRightJustifyAt
                               : pt_.ThisMarginLeft + static_cast<int>(std::lround(pt_.PosOfRightJustifyAt / 2400.0 *
                                                                        (pt_.ThisMarginRight - pt_.ThisMarginLeft)));
    // Text before the first pitch code is drawn in the twelve size. Font and colour live outside
    // the line loop, so they last across line ends until a code changes them.
    QFont f = FontAt(twelve);
    QColor colour = Qt::black;
    auto applyFont = [&] { canvas.setFont(f); };
    applyFont();
    // Widths in file mode are characters.
    auto width = [&](const std::string& s) { return toFile ? double(s.size()) : VisibleWidth(f, s); };
    auto charWidth = [&](char c) {
        return toFile ? 1.0 : m_.Cp1252Width(f, std::string_view(&c, 1));
    };
    double y = std::max(position.y(), toFile ? 0 : prn_.MeasureUnitsToPixelsV(prn_.GetMarginTop()));
    std::string fileLine;
    // Blank padding for the codes that place text on the line, "^" for the
    // gaps column moves open.
    char pad = ' ';
    auto fileTo = [&](double x) {
        while (static_cast<double>(fileLine.size()) < std::lround(x)) fileLine += pad;
    };

    size_t pos = 0;
    // Each pass puts out one printed line. A wrapped line comes back here with pos in the middle
    // of its source line, and the zone is judged anew because y has moved.
    while (pos < text.size()) {
        size_t cr = text.find('\r', pos);
        size_t lineEnd = cr == std::string::npos ? text.size() : cr;
        const bool inZone = !toFile && y < topZone;
        const double indent = inZone ? pt_.LogoLeft : 0;
        const double limit = inZone ? printWidth - pt_.LogoRight : xr;
        bool zoneWrap = inZone;
        if (inZone) {
            while (pos < lineEnd && text[pos] == ' ') ++pos;
        }
        const double startX = (toFile ? 0 : position.x()) + indent;
        double x = startX;
        bool advance = true;
        // A ".po" line is skipped whole and takes no height.
        if (text.compare(pos, 3, ".po") == 0) {
            pos = lineEnd + 1;
            continue;
        }
        if (text.compare(pos, 3, ".pl") == 0) {
            const double ag = AgHeight(f);
            const int ls = std::max(1, pt_.LineSpace);
            if (toFile) {
                prn_.Write(std::string(pt_.FileTextWidth, '_'));
            } else {
                // The rule lies within the line's height: a third of the way down at spacing 3,
                // halfway at 2.
                int ly = static_cast<int>(y + ag / ls);
                int slot = pt_.LinesDrawnCount;
                pt_.LinesDrawnFromX[slot] = position.x();
                pt_.LinesDrawnFromY[slot] = ly;
                pt_.LinesDrawnToX[slot] = position.x() + printWidth;
                pt_.LinesDrawnToY[slot] = ly;
                // The slots form a ring: after slot 10 comes slot 0 again, so a twelfth rule
                // replaces the first.
                pt_.LinesDrawnCount = (slot + 1) % TPrintText::RuledLineSlots;
                canvas.save();
                canvas.setPen(QPen(Qt::black, 1));
                canvas.drawLine(position.x(), ly, position.x() + printWidth, ly);
                canvas.restore();
                // Spacing 3 moves down half a text height, spacing 2 a whole one. At 1 the step is
                // left out, as it would divide by zero.
                if (ls != 1) y += ag / (ls - 1);
            }
            // The rule has made its own step down, so the usual line step is not added.
            advance = false;
            pos += 3;
        }
        std::string run;
        double runX = x;
        // Puts out the characters gathered since runX in one piece. It has to run before font,
        // colour or y changes, or the gathered text would take on the new state.
        auto flush = [&] {
            if (!run.empty() && !toFile) prn_.TextOut(static_cast<int>(std::lround(runX)), static_cast<int>(y), run);
            if (!run.empty() && toFile) {
                fileTo(runX);
                fileLine += run;
            }
            run.clear();
            runX = x;
        };
        // A text that would run into the column text placed next is cut to
        // end a blank before it, its last character an ellipsis.
        auto cutBefore = [&](double nx, const std::string& next) {
            // Must be called before moveTo, which flushes the run and so ends the chance to cut
            // it. Trailing blanks go first, because an overlap by blanks alone needs no ellipsis.
            if (!toFile && !run.empty() && nx < x && next.find_first_not_of(' ') != std::string::npos) {
                while (!run.empty() && run.back() == ' ') run.pop_back();
                if (runX + width(run) > nx) {
                    const std::string ellipsis = "\x85";
                    const double end = nx - charWidth(' ');
                    while (!run.empty() && runX + width(run + ellipsis) > end) run.pop_back();
                    while (!run.empty() && run.back() == ' ') run.pop_back();
                    if (!run.empty()) run += ellipsis;
                }
            }
        };
        auto moveTo = [&](double nx, char padding = '^') {
            // Flushing before pad changes matters in a file: the old run is filled up with the old
            // character, and the gap opened by this move with the new one.
            flush();
            pad = padding;
            x = nx;
            runX = x;
        };
        bool formFeed = false;
        size_t i = pos;
        size_t next = lineEnd + 1;
        for (; i < lineEnd; ++i) {
            unsigned char c = text[i];
            // Text behind the current code up to a stop code or the line end. It is measured
            // ahead, since justified text must be placed before it is drawn.
            auto restUpTo = [&](const char* stops) {
                if (i + 1 >= lineEnd) return std::string();
                size_t e = text.find_first_of(stops, i + 1);
                if (e == std::string::npos || e > lineEnd) e = lineEnd;
                return text.substr(i + 1, e - i - 1);
            };
            switch (c) {
            case PrintCode::FormFeed:
                formFeed = true;
                break;
            case PrintCode::Pitch10: case PrintCode::Pitch12: case PrintCode::Pitch16:
                flush();
                f = FontAt(c == PrintCode::Pitch10 ? ten : c == PrintCode::Pitch12 ? twelve : sixteen);
                applyFont();
                continue;
            case PrintCode::RightJustify: {
                double nx = xr - width(text.substr(i + 1, lineEnd - i - 1));
                // Moves to the right only; a text too long to fit before the edge simply goes on
                // at x.
                if (nx > x) moveTo(nx, ' ');
                zoneWrap = false;
                continue;
            }
            case PrintCode::MidRightJustify: {
                double nx = (int(xl) + int(xr)) / 2 - (width(restUpTo("\t")) + charWidth(' '));
                if (nx > x) moveTo(nx, ' ');
                continue;
            }
            case PrintCode::Center:
                // Centres the text up to the next tab and, unlike right justification, may also
                // move back to the left.
                moveTo((int(xl) + int(xr)) / 2 - width(restUpTo("\t")) / 2, ' ');
                continue;
            case PrintCode::EofPage:
                flush();
                y = hAv_;
                continue;
            case PrintCode::RevLF:
                flush();
                // With a text height of 20 and spacing 3, y goes up by 17, while a normal line
                // step is 23 down.
                y += pt_.LineSpace - AgHeight(f);
                continue;
            case PrintCode::Tab: {
                double mid = (int(xl) + int(xr)) / 2;
                // There are two stops, the middle and three quarters. With edges 0 and 800, a tab
                // at 100 goes to 400 and the next one to 600.
                moveTo(x < mid ? mid : ((int(xl) + int(xr)) / 4) * 3, ' ');
                continue;
            }
            case PrintCode::MidTab:
                moveTo(printWidth / 2, ' ');
                continue;
            case PrintCode::UnderLine:
                flush();
                // One code switches both ways, unlike bold and strikeout, which have a code for
                // each state.
                f.setUnderline(!f.underline());
                applyFont();
                continue;
            case PrintCode::RightJustifyCol: {
                int n = i + 1 < lineEnd ? text[i + 1] - '0' : 0;
                ++i;
                std::string colText = restUpTo("\x15\x17");
                double w = width(colText);
                double nx = pt_.ColumnPosition(0, n) - w;
                // These marks hang out to the right of the column so that the figures stay
                // aligned. With the column end at 500, a text 60 wide including a 10 wide " *"
                // starts at 450, and its figure ends at 500.
                if (colText.find(" *") != std::string::npos) nx += width(" *");
                if (colText.find(" -W") != std::string::npos) nx += width(" -W");
                nx = std::min(nx, xr - w);
                // The left margin is applied last and so wins over the right edge when the text is
                // wider than the line.
                nx = std::max(nx, double(pt_.ThisMarginLeft));
                cutBefore(nx, colText);
                moveTo(nx);
                continue;
            }
            case PrintCode::LeftJustifyCol: {
                int n = i + 1 < lineEnd ? text[i + 1] - '0' : 0;
                ++i;
                cutBefore(pt_.ColumnPosition(1, n), restUpTo("\x15\x16\x17"));
                moveTo(pt_.ColumnPosition(1, n));
                continue;
            }
            // Draws nothing: it marks where the measured text of a justified column ends, and what
            // follows continues right behind it.
            case PrintCode::EndRightJustifyCol:
                continue;
            case PrintCode::RightJustifyAt:
                moveTo(rightAt - width(restUpTo("\x17")));
                continue;
            case PrintCode::ItalicsOn: case PrintCode::ItalicsOff:
                flush();
                // Italics show as dark grey text; the font itself is not slanted.
                colour = c == PrintCode::ItalicsOn ? QColor(64, 64, 64) : QColor(Qt::black);
                canvas.setPen(colour);
                continue;
            case PrintCode::StrikeOutOn: case PrintCode::StrikeOutOff:
                flush();
                f.setStrikeOut(c == PrintCode::StrikeOutOn);
                applyFont();
                continue;
            case PrintCode::BoldOn: case PrintCode::BoldOff:
                flush();
                f.setBold(c == PrintCode::BoldOn);
                applyFont();
                continue;
            default:
                break;
            }
            if (formFeed) break;
            if (IsCode(c)) continue;
            double cw = charWidth(static_cast<char>(c));
            // Wraps at the right edge, even inside a word, and the character that did not fit
            // opens the next line. The test on startX lets a line take at least one character, so
            // an overly wide one cannot hold the loop in place. The half pixel allows for
            // rounding.
            if (x > startX && x + cw > xr + 0.5) {
                next = i;
                break;
            }
            run += static_cast<char>(c);
            x += cw;
            // In the logo zone lines break at a blank within 150 pixels of the limit: with a limit
            // of 900, at the first blank that ends beyond 750. No break is made when a single
            // character is left before the line end.
            if (zoneWrap && c == ' ' && x > limit - 150 && !(i + 2 < text.size() && text[i + 2] == '\r')) {
                next = i + 1;
                break;
            }
        }
        flush();
        if (toFile) {
            prn_.Write(fileLine);
            prn_.NewLine();
            fileLine.clear();
        } else if (advance) {
            y += AgHeight(f) + pt_.LineSpace;
        }
        // The text before a form feed has been put out by now; the rest of the block is dropped.
        if (formFeed) break;
        pos = next;
    }
}

void TPrintText::printTextBlock(const TPick5Header& header, int pageNum, int maxPages, bool variableFontSize,
                                QPoint position, const QFont* font, int& ten, int& twelve, int& sixteen) {
    PrintTextRenderer(*this, printer_).Render(header, pageNum, maxPages, variableFontSize, position, font, ten, twelve,
                                              sixteen);
}
