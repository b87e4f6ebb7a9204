/*
 * Builds a report in one byte buffer, where text and control codes lie side by side, and measures
 * it for the renderer. The writing methods append text and keep charNum, LF closes a line and
 * keeps PTLineNum, and the justify and column methods add codes that act when the block is drawn.
 * Drawing empties the buffer but leaves both counters alone; cls() resets them. Column positions
 * must be set before a block that uses them is rendered.
 */
#include "print/text/print_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "print/pages/page_printer.h"
#include "print/pages/text_measurer.h"
#include "print/text/text_placeholders.h"

namespace {

constexpr char kCr = PrintCode::Return;

bool IsEmptyLineByte(char c) { return c == ' ' || c == '.' || c == '\r' || c == '\n' || c == PrintCode::MidTab; }

int PitchIndex(int pitch) { return pitch == 10 ? 0 : pitch == 12 ? 1 : 2; }

// Four empty lines in a row are cut out; the blanks of the first join the
// line after them. A line holding a tab is never empty.
std::string ReduceEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    std::vector<std::string> kept;
    int empties = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        bool last = i + 1 == lines.size();
        // The piece after the last line end never counts as empty, so lines[i + 1] below exists
        // whenever a fourth empty line is found.
        bool empty = !last && std::all_of(lines[i].begin(), lines[i].end(), IsEmptyLineByte);
        if (!empty) {
            empties = 0;
            kept.push_back(lines[i]);
            continue;
        }
        kept.push_back(lines[i]);
        if (++empties == 4) {
            std::string joined = kept[kept.size() - 4];
            kept.resize(kept.size() - 4);
            // The next line is changed before the loop reaches it. If it is empty too, it starts a
            // new run: of five empty lines one stays, of eight none.
            lines[i + 1] = joined + lines[i + 1];
            empties = 0;
        }
    }
    std::string out;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i) out += "\r\n";
        out += kept[i];
    }
    return out;
}

}  // namespace

TPrintText::TPrintText(TPagePrinter& printer) : printer_(printer) {
    FileTextWidth = printer.GetOrientation() == TPrinterOrientation::poLandscape ? 200 : 95;
    // The arrays start out zeroed, and LinesValid would take a zero end point for a drawn line.
    ClearLinesValid();
    txt_.reserve(DefaultDocSize);
    cls();
}

void TPrintText::cls() {
    txt_.clear();
    charNum = 1;
    PTLineNum = 1;
    PosOfRightJustifyAt = 0;
}

void TPrintText::SetText(std::string text) {
    txt_ = std::move(text);
    docSize_ = std::max<size_t>(docSize_, txt_.size() + 1);
}

// All eleven slots: a stale last line would reach the next page's vertical lines.
void TPrintText::ClearLinesValid() {
    LinesDrawnCount = 0;
    LinesDrawnToX.fill(-1);
    LinesDrawnToY.fill(-1);
    LinesDrawnFromX.fill(0);
    LinesDrawnFromY.fill(0);
}

bool TPrintText::LinesValid(int i) const {
    if (i < 0 || i >= RuledLineSlots) return false;
    return LinesDrawnToX[i] >= 0 && LinesDrawnToY[i] >= 0;
}

// Past the capacity the buffer grows: no report comes near it, and a stored
// text may be larger.
void TPrintText::Append(const std::string& s) {
    txt_ += s;
    if (txt_.size() + 1 > docSize_) docSize_ = txt_.size() + 1;
}

void TPrintText::Code(char c) { Append(std::string(1, c)); }

// charNum counts bytes, so codes inside s count too, while codes added through Code() leave it
// unchanged.
void TPrintText::WrTxt(const std::string& s) {
    Append(s);
    charNum += static_cast<int>(s.size());
}

void TPrintText::WrLnTxt(const std::string& s) {
    WrTxt(s);
    LF();
}

void TPrintText::WrCLnTxt(const std::string& s) {
    Center();
    WrTxt(s);
    LF();
}

void TPrintText::WrBoldTxt(const std::string& s1, const std::string& s2) {
    BoldOn();
    WrTxt(s1);
    WrTxt(s2);
    BoldOff();
}

// Breaks at the first blank after lineLength characters and drops that blank, so a word may run
// past the limit. With 10, "hello world again" breaks before "again".
void TPrintText::WrWrapTxt(int lineLength, const std::string& s) {
    for (char c : s) {
        if (c == ' ' && charNum > lineLength) {
            LF();
            continue;
        }
        Append(std::string(1, c));
        ++charNum;
    }
}

void TPrintText::LF() {
    Append("\r\n");
    ++PTLineNum;
    charNum = 1;
}

void TPrintText::LFToLineNum(int n) {
    while (PTLineNum < n) {
        LF();
        if (PTLineNum < n) Tab();
    }
}

void TPrintText::AddNChars(char c, int n) {
    if (n > 0) WrTxt(std::string(n, c));
}

// The column travels as a digit right after the code, so readers must consume both bytes. Above 9
// the text goes to the right margin instead; below 0 it uses column 0.
void TPrintText::RightJustifyColN(int n) {
    if (n > 9) {
        RightJustify();
        return;
    }
    Append({PrintCode::RightJustifyCol, static_cast<char>('0' + std::max(0, n))});
}

void TPrintText::LeftJustifyColN(int n) {
    Append({PrintCode::LeftJustifyCol, static_cast<char>(n > 9 || n < 0 ? '0' : '0' + n)});
}

// The position is kept outside the buffer, one per block: the last call before rendering holds for
// all such codes in it.
void TPrintText::RightJustifyAt(int n) {
    Code(PrintCode::RightJustifyAt);
    PosOfRightJustifyAt = n;
}

void TPrintText::SetRelativeColWidth(int rightLeft, const std::array<int, 10>& values) {
    if (rightLeft < 0 || rightLeft > 1) return;
    int sum = 0;
    for (int k = 0; k < 10; ++k) {
        // Widths of 600 and 600 in set 0 give right ends 0.25 and 0.5, in a file of 95 characters
        // columns 24 and 48. File columns use the FileTextWidth of this moment.
        sum = rightLeft == 0 ? sum + values[k] : values[k];
        PercentRelColWidth[rightLeft][k] = sum / 2400.0;
        RelativeColWidth[rightLeft][k] =
            printer_.GetPrintToFile() ? static_cast<int>(std::lround(sum / 2400.0 * FileTextWidth)) : sum;
    }
}

// On paper the result depends on the margins that Render stores, so it has meaning only once they
// are set. A column outside 0 to 9 falls back to 0.
int TPrintText::ColumnPosition(int set, int n) const {
    if (n < 0 || n > 9) n = 0;
    if (printer_.GetPrintToFile()) return RelativeColWidth[set][n];
    return ThisMarginLeft +
           static_cast<int>(std::lround((ThisMarginRight - ThisMarginLeft) * PercentRelColWidth[set][n]));
}

int TPrintText::CountLineFeeds(bool reduce) {
    if (reduce) txt_ = ReduceEmptyLines(txt_);
    LineCount.fill(0);
    WidestCount.fill(0);
    for (auto& s : WidestLine) s.clear();
    int lines = 0;
    // The pitch carries over from line to line until another pitch code comes.
    int pitch = 10;
    size_t start = 0;
    while (start <= txt_.size()) {
        size_t end = txt_.find("\r\n", start);
        bool last = end == std::string::npos;
        std::string line = txt_.substr(start, last ? std::string::npos : end - start);
        int tabs = 0;
        int width = 0;
        for (char c : line) {
            if (c == PrintCode::Pitch10) pitch = 10;
            if (c == PrintCode::Pitch12) pitch = 12;
            if (c == PrintCode::Pitch16) pitch = 16;
            if (c == PrintCode::Tab) {
                tabs += (pitch == 16 && width < 90) ? 2 : 1;
            } else {
                ++width;
            }
        }
        if (last) break;
        start = end + 2;
        // A line followed by a dot command other than ".p..." is left out of the counts.
        bool nextIsCommand = start < txt_.size() && txt_[start] == '.' &&
                             (start + 1 >= txt_.size() || txt_[start + 1] != 'p');
        if (nextIsCommand) continue;
        ++lines;
        int idx = PitchIndex(pitch);
        ++LineCount[idx];
        // Each tab widens the estimate by a full line width: 30 characters and one tab count as
        // 60. The markers put before the line stand for that room when it is measured in a real
        // font.
        width *= tabs + 1;
        if (width > WidestCount[idx]) {
            WidestCount[idx] = width;
            std::string marker = pitch == 16 ? "-----TAB-----" : "----TAB----";
            std::string widest;
            for (int t = 0; t < tabs; ++t) widest += marker;
            WidestLine[idx] = widest + line;
        }
    }
    return lines + 1;
}

void TPrintText::ClientTxtBlock(const _clientinfo& client, int stateNum, int pageNum, int maxPages,
                                bool variableFontSize, QPoint position, const QFont* font, int& ten,
                                int& twelve, int& sixteen) {
    TPick5Header header{};
    std::memcpy(header.ClientName, client.Name, strnlen(client.Name, 40));
    header.StateNum = static_cast<uint8_t>(stateNum);
    header.ActualAge = static_cast<uint8_t>(client.ActualAge);
    header.NearestAge = static_cast<uint8_t>(client.NearestAge);
    header.Male = client.Male != 0;
    header.Smoker = client.Smoker != 0;
    header.Pref = client.Preferred != 0;
    header.Plus = client.Plus != 0;
    std::string face = std::to_string(static_cast<long long>(std::llround(client.FaceAmount)));
    // Pads with zeros to eight digits: 250000 becomes "00250000".
    if (face.size() < 8) face.insert(0, 8 - face.size(), '0');
    std::memcpy(header.FaceAmount, face.data(), std::min<size_t>(face.size(), 8));
    FileTextWidth = printer_.GetOrientation() == TPrinterOrientation::poLandscape ? 200 : 95;
    printTextBlock(header, pageNum, maxPages, variableFontSize, position, font, ten, twelve, sixteen);
}
