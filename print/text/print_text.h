#pragma once
// TPrintText: the line-printer style text layer of the printouts. A report
// appends Windows-1252 text and one-byte control codes (pitch, bold, centring,
// columns, tabs, line ends), then renders the buffer onto the current page of
// a TPagePrinter, with the three point sizes shrunk until the block fits.

#include <QFont>
#include <QPoint>

#include <array>
#include <string>

#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"
#include "print/archive/compinf_archive.h"

class Prompter;
class TPagePrinter;

// The control codes inside the buffer.
namespace PrintCode {
inline constexpr char Pitch12 = 1;
inline constexpr char Pitch16 = 2;
inline constexpr char RightJustify = 3;
inline constexpr char MidRightJustify = 4;
inline constexpr char Center = 5;
inline constexpr char EofPage = 6;
inline constexpr char RevLF = 7;
inline constexpr char Tab = 9;
inline constexpr char LineFeed = 10;
inline constexpr char FormFeed = 12;
inline constexpr char Return = 13;
inline constexpr char Pitch10 = 14;
inline constexpr char MidTab = 18;
inline constexpr char UnderLine = 19;
inline constexpr char RightJustifyCol = 21;
inline constexpr char LeftJustifyCol = 22;
inline constexpr char EndRightJustifyCol = 23;
inline constexpr char RightJustifyAt = 24;
inline constexpr char ItalicsOn = 26;
inline constexpr char ItalicsOff = 27;
inline constexpr char StrikeOutOn = 28;
inline constexpr char StrikeOutOff = 29;
inline constexpr char BoldOn = 30;
inline constexpr char BoldOff = 31;
}  // namespace PrintCode

class TPrintText {
public:
    static constexpr int DefaultDocSize = 16384;
    static constexpr int RuledLineSlots = 11;

    explicit TPrintText(TPagePrinter& printer);

    void cls();
    const std::string& TextOut() const { return txt_; }
    // Replaces the buffer by stored text (the archive's members).
    void SetText(std::string text);
    void ClearLinesValid();
    bool LinesValid(int i) const;

    void WrTxt(const std::string& s);
    void WrLnTxt(const std::string& s);
    void WrCLnTxt(const std::string& s);
    void WrBoldTxt(const std::string& s1, const std::string& s2);
    void WrWrapTxt(int lineLength, const std::string& s);
    void LF();
    void LFToLineNum(int n);
    void AddNChars(char c, int n);
    void AddSpaces(int n) { AddNChars(' ', n); }
    void Tab() { Code(PrintCode::Tab); }
    void MidTab() { Code(PrintCode::MidTab); }
    void UnderLine() { Code(PrintCode::UnderLine); }
    void Set10Pitch() { Code(PrintCode::Pitch10); }
    void Set12Pitch() { Code(PrintCode::Pitch12); }
    void Set16Pitch() { Code(PrintCode::Pitch16); }
    void RightJustify() { Code(PrintCode::RightJustify); }
    void MidRightJustify() { Code(PrintCode::MidRightJustify); }
    void Center() { Code(PrintCode::Center); }
    void EofPage() { Code(PrintCode::EofPage); }
    void RevLF() { Code(PrintCode::RevLF); }
    void BoldOn() { Code(PrintCode::BoldOn); }
    void BoldOff() { Code(PrintCode::BoldOff); }
    void ItalicsOn() { Code(PrintCode::ItalicsOn); }
    void ItalicsOff() { Code(PrintCode::ItalicsOff); }
    void StrikeOutOn() { Code(PrintCode::StrikeOutOn); }
    void StrikeOutOff() { Code(PrintCode::StrikeOutOff); }
    void EndRightJustifyColN() { Code(PrintCode::EndRightJustifyCol); }
    void RightJustifyColN(int n);
    void LeftJustifyColN(int n);
    void RightJustifyAt(int n);

    // Set 0: ten column widths, summed into right ends; set 1: ten left starts.
    // In 2400ths of the line width.
    void SetRelativeColWidth(int rightLeft, const std::array<int, 10>& values);

    // Lines in the buffer plus one; fills the per-pitch counts and widest lines.
    // With reduce, every four empty lines in a row are cut out first.
    int CountLineFeeds(bool reduce);

    // Renders the buffer at position and empties it; see the class comment.
    void printTextBlock(const TPick5Header& header, int pageNum, int maxPages, bool variableFontSize,
                        QPoint position, const QFont* font, int& ten, int& twelve, int& sixteen);
    // Renders with a heading record built from the client.
    void ClientTxtBlock(const _clientinfo& client, int stateNum, int pageNum, int maxPages,
                        bool variableFontSize, QPoint position, const QFont* font, int& ten, int& twelve,
                        int& sixteen);

    // Loads a member of the archive and renders it in the fixed font; true
    // when rendered. A missing archive draws "could not open <member>" at
    // (20, 20); a damaged one says "Compinf.arc Corrupted!" through prompter.
    bool VPPrn(const std::string& member, const std::string& archive, const TPick5Header& header, int pageNum,
               int maxPages, bool variableFontSize, QPoint position, int& ten, int& twelve, int& sixteen,
               const QFont& fixedFont, Prompter* prompter, const CompinfArchiveReader& reader = CompinfArchiveReader());

    int LineNum() const { return PTLineNum; }
    int CharNum() const { return charNum; }
    int DocSize() const { return static_cast<int>(docSize_); }

    int FileTextWidth = 95;
    int LineSpace = 3;
    // The logo zone of the first inch: indent and right-hand room, in pixels.
    int LogoLeft = 0;
    int LogoRight = 0;
    int LinesDrawnCount = 0;
    std::array<int, RuledLineSlots> LinesDrawnFromX{}, LinesDrawnFromY{}, LinesDrawnToX{}, LinesDrawnToY{};

    // Measurement results of CountLineFeeds, index 0, 1, 2 for 10, 12, 16 pitch.
    std::array<std::string, 3> WidestLine;
    std::array<int, 3> LineCount{};
    std::array<int, 3> WidestCount{};

private:
    void Code(char c);
    void Append(const std::string& s);
    int ColumnPosition(int set, int n) const;

    friend class PrintTextRenderer;

    TPagePrinter& printer_;
    std::string txt_;
    size_t docSize_ = DefaultDocSize;
    int charNum = 1;
    int PTLineNum = 1;
    std::array<std::array<int, 10>, 2> RelativeColWidth{};
    std::array<std::array<double, 10>, 2> PercentRelColWidth{};
    int PosOfRightJustifyAt = 0;
    int ThisMarginLeft = 0;
    int ThisMarginRight = 0;
};
