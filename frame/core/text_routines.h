#pragma once
// The small text routines the windows and printouts share: names of the
// maker and the provinces, the state licence line, date and amount texts,
// commas in face amounts, cell alignment, file-name cleaning, key filters.
// Texts are Windows-1252; number texts always use "." as decimal separator.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "frame/core/frame_exception.h"
#include "frame/core/program_context.h"
#include "platform/clock.h"

struct TBasicDate;

// A text that is no number or no date, where the user typed one.
class ConversionError : public FrameException {
public:
    using FrameException::FrameException;
};

namespace Util {

// "Vellomark Software Inc." in the Canadian edition, else "Vellomark Software, Inc.".
std::string VellomarkName();
std::string CircleR();  // the registered sign
std::string CircleC();  // the copyright sign
// The province named by a character of ">" to "J"; "Canada" for any other.
std::string GetProvinceText(char c);
// The agent's licence line for the quote's state: empty in the Canadian
// edition, for all states, or when "state.lic" has no text for the state.
std::string GetStateLicenseNum();
// Line n (from 1) of a text file; empty for n below 1, past the end, or when
// the file is missing (which is reported with the support line).
std::string GetFileLine(const std::string& fileName, int n);

// Today without time of day; the date and time now (the frame's clock).
CalendarDate MorvaDate();
LocalTime MorvaNow();

// "mmm dd, yyyy" with the first " 01" made "  1", cut to maxLength characters.
void SetBasicDateString(const TBasicDate& date, char* destination, int maxLength);
// The text without commas (empty is "0") as a number, capped at 99999999.99
// for width 8 and 9999999999.99 otherwise; negative gives 0. Raises
// ConversionError for text that is no number.
double StrippedTextToDouble(const std::string& text, int width);
// The amount with two decimals, "0" in front below 10 ("05.00").
std::string GetMaskEditString(double amount);
// The client's face amount as the client window's face text shows it, without
// its leading "0" and "," characters: "250,000"; empty without engine.
std::string GetFaceAmountStr(int client);
// Blanks that make text width + 1 characters long when put in front; sets
// star when the text holds "*".
std::string OneSize(int width, const std::string& text, bool& star);
// OneSize of the trimmed text, followed by the trimmed text.
std::string OneSizeTxt(int width, const std::string& text, bool& star);

// A cell's horizontal extent in pixels (right exclusive, as a Windows rectangle).
struct CellSpan {
    int left = 0;
    int right = 0;
};
using TextWidth = std::function<int(const std::string&)>;
// The left offset that puts the text's decimal point (its part before the
// first "." with ".00" appended) 5 pixels from the cell's right edge; 0 when
// it does not fit.
int DecimalAlign(const std::string& text, const TextWidth& width, CellSpan cell);
// The same with the text as it is.
int DecimalAlignNoDec(const std::string& text, const TextWidth& width, CellSpan cell);

// Face amount edits: "NN,NNN,NNN". The caret is the count of characters before it.
void InsertCommas(std::string& text, int& caret);
void RemoveCommas(std::string& text, int& caret);
void RemoveLZeros(std::string& text, int& caret);

// Replaces the first occurrence of find, compared without regard to case.
bool SearchReplace(std::string& text, const std::string& find, const std::string& replacement);
// The characters a file name may not hold become "-".
std::string Strfixup(std::string text);
// A name that cannot leave the chosen folder or hide itself, for the names
// the save dialogs propose: separators and the other characters no file name
// may hold become "-", control characters go, as do leading dots and blanks;
// at most maxLength characters.
std::string PlainFileName(const std::string& name, size_t maxLength);
// The trimmed text read as hexadecimal digits from its start; "X" starts over at 0.
int HextoInt(const std::string& text);
// Writes the text's bytes; returns the count written. The Ln form adds CR LF.
int Writestring(std::ostream& stream, const std::string& text);
int WritestringLn(std::ostream& stream, const std::string& text);
// Drops the empty items and those beginning with character 26.
void CleanUpWemb(std::vector<std::string>& items);

bool IsDigit(char c);
// Keeps digits, ".", ",", Backspace and Enter; any other key becomes 0.
// True for a digit.
bool DoNumbersOnKeyPress(char& key);
// An amount edit's text after leaving it: "0" for empty, ",", "." or a zero amount.
std::string ebZeroOutInvalid(const std::string& text, int width);

// The client's printed smoker word, "Non-" in front for a non-smoker.
std::string GetSmokerStr(int client);
// The class label of a client: smoker, preferred and plus words in the
// order of the printout's language.
std::string BuildPPStr(bool pref, bool plus, bool smoker);

}  // namespace Util
