/*
 * Keeps a run of single-byte characters in a heap buffer that has a zero after the counted length,
 * plus an optional UTF-16 copy made on request. Edits that lengthen the text build a new buffer,
 * mostly through Replace, while Delete and the trims shorten it in place. Methods that change the
 * text drop or empty the wide copy, since it would no longer match. Number formatting goes through
 * SetFixed and then edits the result. The anonymous namespace holds allocation helpers and two
 * tables, built at compile time, that DecodePacked uses to unpack bit-coded text.
 */
#include "engine/base/xrstring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/text_codes.h"
#include "engine/base/xrfile.h"

namespace {

// Allocates one byte more than length and sets just the terminator; the caller fills the rest and
// owns the array, to be freed with delete[].
char* NewText(uint32_t length) {
    char* text = new char[length + 1];
    text[length] = '\0';
    return text;
}

char* CopyOf(const char* text, uint32_t length) {
    char* copy = NewText(length);
    // With length 0 nothing is read, so text may be null, as it can be for an empty string_view or
    // a string emptied by the move constructor.
    if (length) std::memcpy(copy, text, length);
    return copy;
}

// The set is spelled out so that the locale has no say and bytes from 0x80 up, negative where char
// is signed, need no cast. A non-breaking space (0xA0) does not count as white.
bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The digits of a value rounded to some decimals, without point, leading whole-part
// zeros dropped, with the position of the point among them: what a fixed-point
// conversion gives.
struct FixedDigits {
    std::string digits;
    int point = 0;
    bool negative = false;
};

// 1234.5 with 2 decimals gives digits "123450" and point 4; 0.05 gives "05" and point 0, because
// the whole part's zero is dropped. Decimals must already be limited to 30, which SetFixed does.
FixedDigits ToFixedDigits(double value, int decimals) {
    FixedDigits out;
    // Minus zero gets no sign, but a small negative value that rounds to zeros is still marked
    // negative.
    out.negative = std::signbit(value) && value != 0;
    // Whole part of a double has at most 309 digits; decimals are at most 30.
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value));
    const char* p = text;
    while (*p == '0') ++p;
    for (; *p && *p != '.'; ++p) out.digits += *p;
    out.point = static_cast<int>(out.digits.size());
    if (*p == '.') out.digits += p + 1;
    return out;
}

// The alphabet of packed texts, most frequent characters first.
struct PackedAlphabet {
    // Maps a code number to a character. The constructor fills all 256 slots and uses each byte
    // value once, so any number from 0 to 255 decodes to something. Reordering any part of it
    // changes the meaning of texts already packed.
    unsigned char map[256];
    constexpr PackedAlphabet() : map() {
        const char* common =
            " eanrismocCuft01lpTyLdI-PS)(ARY.5hM2kw&Bbgv4F3E69N,/87ODU+HQWjx'G?q";
        int n = 0;
        for (const char* p = common; *p; ++p) map[n++] = static_cast<unsigned char>(*p);
        for (int b : {1, 75, 86, 88, 90, 122, 0}) map[n++] = static_cast<unsigned char>(b);
        for (int b = 2; b <= 31; ++b) map[n++] = static_cast<unsigned char>(b);
        for (int b : {33, 34, 35, 36, 37, 42, 58, 59, 60, 61, 62, 64, 74, 91, 92, 93, 94, 95, 96,
                      123, 124, 125, 126, 127})
            map[n++] = static_cast<unsigned char>(b);
        for (int b = 128; b <= 255; ++b) map[n++] = static_cast<unsigned char>(b);
    }
};
constexpr PackedAlphabet kPackedAlphabet;

// Packed texts decoded a byte at a time: for each byte, and whether the byte
// before ended on a lone zero, what the byte adds and which characters it ends.
struct PackedByteSteps {
    // Effect of one byte on the decoder. A one bit adds 1 to the count, the pair 01 adds 8, and
    // the pair 00 ends the character whose number is the count. So 01 1 00 stands for number 9,
    // and a lone 00 for number 0.
    struct Step {
        uint8_t emits = 0;       // characters the byte ends (up to four)
        uint8_t pendingOut = 0;  // whether it ends on a lone zero
        uint8_t firstAdd = 0;    // added to the running count before the first character
        uint8_t tailAdd = 0;     // the running count after the last character (or added, with none)
        // Slot 0 stays unused, because the first character also depends on the count carried over
        // from earlier bytes and is described by firstAdd.
        uint8_t local[4] = {};   // the codes of the second and later characters
    };
    Step steps[2][256];
    constexpr PackedByteSteps() {
        for (int pending = 0; pending < 2; ++pending) {
            for (int byte = 0; byte < 256; ++byte) {
                Step step;
                int count = 0;
                bool zero = pending != 0;
                for (int bit = 7; bit >= 0; --bit) {
                    const bool one = (byte >> bit) & 1;
                    // The previous bit was a zero, possibly the last bit of the byte before, so
                    // this bit completes a pair.
                    if (zero) {
                        zero = false;
                        if (one) {
                            count += 8;
                        } else {
                            // The first character ended here may have begun in an earlier byte, so
                            // its share is kept apart to be added to the carried count. Later ones
                            // begin and end within this byte and their numbers are final.
                            if (step.emits == 0)
                                step.firstAdd = static_cast<uint8_t>(count);
                            else
                                step.local[step.emits] = static_cast<uint8_t>(count);
                            ++step.emits;
                            count = 0;
                        }
                    } else if (one) {
                        ++count;
                    } else {
                        zero = true;
                    }
                }
                // Byte 0x24 from a clean start splits into 00, 100, 100: three characters with
                // numbers 0, 1 and 1, tailAdd 0 and no pending zero.
                step.tailAdd = static_cast<uint8_t>(count);
                step.pendingOut = zero ? 1 : 0;
                steps[pending][byte] = step;
            }
        }
    }
};
constexpr PackedByteSteps kPackedByteSteps;

}  // namespace

xrstring::xrstring() : text_(NewText(0)) {}

// Null counts as an empty text here, as it does in assignment and Compare.
xrstring::xrstring(const char* text) {
    if (!text) text = "";
    length_ = static_cast<uint32_t>(std::strlen(text));
    text_ = CopyOf(text, length_);
}

// Copies a part of other, together with its index. A start outside the text is moved to the nearer
// end, a count of ToEnd or more than remains takes the rest, and a negative count gives an empty
// text.
xrstring::xrstring(const xrstring& other, int start, int count) : index_(other.index_) {
    int length = other.Length();
    if (start < 0) start = 0;
    if (start > length) start = length;
    if (count >= ToEnd || count > length - start) count = length - start;
    if (count < 0) count = 0;
    length_ = static_cast<uint32_t>(count);
    text_ = CopyOf(other.text_ + start, length_);
}

xrstring::xrstring(const char* first, const char* second) {
    if (!first) first = "";
    if (!second) second = "";
    size_t a = std::strlen(first), b = std::strlen(second);
    length_ = static_cast<uint32_t>(a + b);
    text_ = NewText(length_);
    std::memcpy(text_, first, a);
    std::memcpy(text_ + a, second, b);
}

xrstring::xrstring(int value) : text_(NewText(0)) { SetInt(value); }

// length_ is declared before text_ in the class, so it is already set when CopyOf uses it.
xrstring::xrstring(std::string_view text)
    : length_(static_cast<uint32_t>(text.size())), text_(CopyOf(text.data(), length_)) {}

// The wide copy is not duplicated; WideText builds a new one when asked. The index is carried
// over, whereas the assignment operators leave the target's index alone.
xrstring::xrstring(const xrstring& other)
    : length_(other.length_), index_(other.index_), text_(CopyOf(other.text_, other.length_)) {}

xrstring::xrstring(xrstring&& other) noexcept
    : length_(other.length_), index_(other.index_), text_(other.text_), wide_(other.wide_) {
    // The source is left with a null text_ and length 0, which its destructor and a later
    // assignment accept. Move assignment instead gives the source a fresh empty buffer.
    other.length_ = 0;
    other.text_ = nullptr;
    other.wide_ = nullptr;
}

xrstring::~xrstring() {
    delete[] text_;
    FreeWide();
}

void xrstring::FreeWide() {
    delete[] wide_;
    wide_ = nullptr;
}

// Discards the old text and leaves length characters uninitialised before the terminator, so the
// caller must fill them. A negative length is taken as 0.
void xrstring::Allocate(int length) {
    if (length < 0) length = 0;
    delete[] text_;
    FreeWide();
    length_ = static_cast<uint32_t>(length);
    text_ = NewText(length_);
}

xrstring& xrstring::operator=(const char* text) {
    if (!text) text = "";
    if (text == text_) return *this;
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    // The copy is made before the old buffer is freed, because text may point into the middle of
    // this string.
    char* copy = CopyOf(text, length);
    delete[] text_;
    FreeWide();
    text_ = copy;
    length_ = length;
    return *this;
}

xrstring& xrstring::operator=(const xrstring& other) {
    if (this == &other) return *this;
    char* copy = CopyOf(other.text_, other.length_);
    delete[] text_;
    FreeWide();
    text_ = copy;
    length_ = other.length_;
    return *this;
}

xrstring& xrstring::operator=(xrstring&& other) noexcept {
    if (this == &other) return *this;
    delete[] text_;
    FreeWide();
    text_ = other.text_;
    wide_ = other.wide_;
    length_ = other.length_;
    other.text_ = NewText(0);
    other.wide_ = nullptr;
    other.length_ = 0;
    return *this;
}

// Takes up to count characters from start, or the rest when count reaches ToEnd. Null text,
// negative arguments or a start beyond the terminator give an empty string.
xrstring& xrstring::AssignText(const char* text, int start, int count) {
    if (!text || start < 0 || count < 0) return *this = "";
    // Never look past the terminator, whatever start and count say.
    size_t before = strnlen(text, static_cast<size_t>(start));
    if (before < static_cast<size_t>(start)) return *this = "";
    const char* from = text + start;
    size_t n = count >= ToEnd ? std::strlen(from) : strnlen(from, static_cast<size_t>(count));
    char* copy = CopyOf(from, static_cast<uint32_t>(n));
    delete[] text_;
    FreeWide();
    text_ = copy;
    length_ = static_cast<uint32_t>(n);
    return *this;
}

// A start beyond the end falls back to the last character: "abc" with start 5 and count 1 gives
// "c". A start equal to the length gives an empty text.
xrstring& xrstring::AssignSub(const xrstring& source, int start, int count) {
    int length = source.Length();
    if (start > length) start = length - 1;
    if (start < 0) start = 0;
    if (count < 0) count = 0;
    if (count >= ToEnd || count > length - start) count = length - start;
    // Building the result separately lets source be this string.
    xrstring piece;
    piece.Allocate(count);
    if (count) std::memcpy(piece.text_, source.text_ + start, static_cast<size_t>(count));
    return *this = std::move(piece);
}

xrstring& xrstring::SetInt(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return *this = buffer;
}

// Width 0 trims the text, a negative width leaves it as it is, and a positive one pads on the left
// with blanks. Text longer than width + 1 loses its right end. Decimals outside 0 to 30 are taken
// as 0.
xrstring& xrstring::SetFixed(double value, int width, int decimals) {
    if (decimals > 30 || decimals < 0) decimals = 0;
    FixedDigits fixed = ToFixedDigits(value, decimals);
    int point = fixed.point > 30 ? 0 : fixed.point;
    std::string text;
    if (decimals > 0) {
        std::string digits = fixed.digits;
        // Puts back the zero before the point that ToFixedDigits dropped: 0.05 with 2 decimals
        // arrives as "05" with point 0, becomes "005" with point 1, and ends as "0.05".
        if (point <= 0) {
            digits = std::string(static_cast<size_t>(1 - point), '0') + digits;
            point = 1;
        }
        text = digits.substr(0, static_cast<size_t>(point)) + "." +
               digits.substr(static_cast<size_t>(point));
    } else {
        text = fixed.digits;
    }
    // With no decimals a value that rounds to zero has no digits left; it is shown as a plain "0",
    // without a sign.
    if (text.empty())
        text = "0";
    else if (fixed.negative)
        text = "-" + text;
    *this = text.c_str();
    if (width == 0) return Trim();
    if (width > 0) {
        if (Length() > width + 1) return Delete(width + 1, -1);
        if (Length() < width) {
            std::string pad(static_cast<size_t>(width - Length()), ' ');
            Insert(0, pad.c_str());
        }
    }
    return *this;
}

// Gives five decimals and no padding, so 2.5 becomes "2.50000".
xrstring& xrstring::SetFloat(float value) {
    SetNumber(value, 5);
    return Trim();
}

// Width counts digits and sign but not the point or commas, for which the field grows. Text too
// long for the field loses characters on the left, the opposite of SetFixed. A width of 0 or less
// means no field at all.
xrstring& xrstring::FormatNumber(double value, int width, int decimals, bool commas) {
    SetNumber(value, decimals);
    Trim();
    int n = Length();
    // From here n is the end of the whole part, a minus sign included.
    if (decimals > 0) n -= decimals + 1;
    int inserted = 0;
    if (commas) {
        // Commas go in from right to left, so n stays valid. For "1234567.00" n is 7, then 4,
        // giving "1,234,567.00". Four characters starting with a minus, as in "-123", are just
        // three digits and get none.
        while (n > 4 || (n == 4 && text_[0] != '-')) {
            Insert(n - 3, ",");
            n -= 3;
            ++inserted;
        }
    }
    if (width <= 0) return *this;
    int field = width + (decimals > 0 ? 1 : 0) + inserted;
    if (Length() > field) return Delete(0, Length() - field);
    if (Length() < field) {
        std::string pad(static_cast<size_t>(field - Length()), ' ');
        Insert(0, pad.c_str());
    }
    return *this;
}

xrstring& xrstring::AppendNumber(double value, int width, int decimals) {
    xrstring number;
    number.FormatNumber(value, width, decimals, true);
    return *this += number;
}

xrstring& xrstring::operator+=(const char* text) {
    if (!text || !*text) return *this;
    return Append(text, static_cast<int>(std::strlen(text)));
}

// Uses the stored length, so zeros inside other are appended too; the overload for plain text
// stops at the first zero.
xrstring& xrstring::operator+=(const xrstring& other) {
    if (other.length_ == 0) return *this;
    // Copy first: other may be this string.
    xrstring copy(other);
    return Append(copy.text_, copy.Length());
}

xrstring& xrstring::Append(const char* text, int count) {
    if (count <= 0) return *this;
    Replace(Length(), 0, text, count);
    return *this;
}

// Swaps removed characters at position for added ones from text: in "abcd", position 1, removed 2
// and "XYZ" give "aXYZd". Nothing is checked, so callers must keep position + removed within the
// length. The old buffer is freed last, so text may point into it.
void xrstring::Replace(int position, int removed, const char* text, int added) {
    uint32_t length = length_ - static_cast<uint32_t>(removed) + static_cast<uint32_t>(added);
    char* result = NewText(length);
    std::memcpy(result, text_, static_cast<size_t>(position));
    if (added) std::memcpy(result + position, text, static_cast<size_t>(added));
    std::memcpy(result + position + added, text_ + position + removed,
                length_ - static_cast<uint32_t>(position + removed));
    delete[] text_;
    FreeWide();
    text_ = result;
    length_ = length;
}

// Position may equal the length, which appends; one outside the text changes nothing.
xrstring& xrstring::Insert(int position, const char* text) {
    if (!text || position < 0 || position > Length()) return *this;
    int added = static_cast<int>(std::strlen(text));
    if (added) Replace(position, 0, text, added);
    return *this;
}

// A negative count, or one that reaches past the end, removes everything from position on. The
// buffer is kept, so its size may then exceed the length.
xrstring& xrstring::Delete(int position, int count) {
    if (position < 0 || position > Length() || count == 0) return *this;
    if (count < 0 || count > Length() - position) count = Length() - position;
    // The extra byte moves the terminator along with the tail.
    std::memmove(text_ + position, text_ + position + count,
                 length_ - static_cast<uint32_t>(position + count) + 1);
    length_ -= static_cast<uint32_t>(count);
    FreeWide();
    return *this;
}

// Keeps both buffers, so a pointer obtained earlier from GetData or WideText stays valid and now
// reads as empty.
xrstring& xrstring::Clear() {
    length_ = 0;
    text_[0] = '\0';
    if (wide_) wide_[0] = 0;
    return *this;
}

char xrstring::CurrentChar() const {
    // SetIndex stores a negative index as a huge unsigned number, so -1 also lands here and yields
    // the first character. An index equal to the length yields the terminator.
    if (index_ > length_) return text_[0];
    return text_[index_];
}

int xrstring::Compare(const char* text) const {
    if (!text) text = "";
    // Bytes are compared as unsigned so that accented characters sort after ASCII whether or not
    // char is signed. When one text begins with the other, the shorter sorts first.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(text_);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text);
    size_t bLength = std::strlen(text);
    size_t common = length_ < bLength ? length_ : bLength;
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (length_ == bLength) return 0;
    return length_ < bLength ? -1 : 1;
}

int xrstring::Compare(const xrstring& other) const { return Compare(other.text_); }

// The search ends at the first zero byte, whereas FindNoCase covers the full stored length. Start
// may equal the length; an empty text is found right at start.
int xrstring::Find(const char* text, int start) const {
    if (!text || start < 0 || start > Length()) return -1;
    const char* hit = std::strstr(text_ + start, text);
    return hit ? static_cast<int>(hit - text_) : -1;
}

int xrstring::FindNoCase(const char* text, int start) const {
    if (!text || start < 0 || start > Length()) return -1;
    int n = static_cast<int>(std::strlen(text));
    for (int i = start; i + n <= Length(); ++i) {
        int j = 0;
        while (j < n && AsciiLower(text_[i + j]) == AsciiLower(text[j])) ++j;
        if (j == n) return i;
    }
    return -1;
}

// A text longer than this string makes the first i negative, so the loop is skipped and -1
// returned. An empty text is found at the very end.
int xrstring::FindLast(const char* text) const {
    if (!text) return -1;
    int n = static_cast<int>(std::strlen(text));
    for (int i = Length() - n; i >= 0; --i)
        if (std::memcmp(text_ + i, text, static_cast<size_t>(n)) == 0) return i;
    return -1;
}

bool xrstring::ContainsAnyNoCase(const char* const* texts) const {
    for (; texts && *texts; ++texts)
        if (FindNoCase(*texts) >= 0) return true;
    return false;
}

// Shared loop for both ReplaceAll forms, which differ just in the search passed in. Find and
// replacement must not point into this string, because Replace frees its buffer while they are
// still needed.
template <typename FindFn>
xrstring& xrstring::ReplaceEvery(const char* find, const char* replacement, FindFn findFn) {
    // An empty find would match at every position and the loop would not end.
    if (!find || !*find) return *this;
    if (!replacement) replacement = "";
    int findLength = static_cast<int>(std::strlen(find));
    int replacementLength = static_cast<int>(std::strlen(replacement));
    int position = findFn(*this, find, 0);
    while (position >= 0) {
        Replace(position, findLength, replacement, replacementLength);
        // Searching resumes behind the inserted text, so a replacement that contains find is not
        // replaced again: "a" to "aa" turns "aba" into "aabaa".
        position = findFn(*this, find, position + replacementLength);
    }
    return *this;
}

xrstring& xrstring::ReplaceAll(const char* find, const char* replacement) {
    return ReplaceEvery(find, replacement,
                        [](const xrstring& s, const char* f, int at) { return s.Find(f, at); });
}

xrstring& xrstring::ReplaceAllNoCase(const char* find, const char* replacement) {
    return ReplaceEvery(find, replacement, [](const xrstring& s, const char* f, int at) {
        return s.FindNoCase(f, at);
    });
}

// The order of pairs is their priority: the first whose find text occurs is applied to all its
// occurrences, and the remaining pairs are not tried.
bool xrstring::ReplaceFirstPairNoCase(const char* const* pairs) {
    for (; pairs && pairs[0]; pairs += 2) {
        if (FindNoCase(pairs[0]) >= 0) {
            ReplaceAllNoCase(pairs[0], pairs[1]);
            return true;
        }
    }
    return false;
}

// The whole-text form uses the Windows-1252 mapping, but a single position changes just a to z, so
// an accented letter there stays as it is.
xrstring& xrstring::ToUpper(int position) {
    if (position == -1) {
        for (uint32_t i = 0; i < length_; ++i) text_[i] = Cp1252ToUpper(text_[i]);
    } else if (position >= 0 && position < Length() && text_[position] >= 'a' &&
               text_[position] <= 'z') {
        text_[position] = static_cast<char>(text_[position] - 32);
    }
    FreeWide();
    return *this;
}

xrstring& xrstring::ToLower(int position) {
    if (position == -1) {
        for (uint32_t i = 0; i < length_; ++i) text_[i] = Cp1252ToLower(text_[i]);
    } else if (position >= 0 && position < Length() && text_[position] >= 'A' &&
               text_[position] <= 'Z') {
        text_[position] = static_cast<char>(text_[position] + 32);
    }
    FreeWide();
    return *this;
}

xrstring& xrstring::TrimLeft() {
    int n = 0;
    while (n < Length() && IsWhite(text_[n])) ++n;
    return n ? Delete(0, n) : *this;
}

xrstring& xrstring::TrimRight() {
    while (length_ && IsWhite(text_[length_ - 1])) text_[--length_] = '\0';
    FreeWide();
    return *this;
}

// Trimming the right end first leaves fewer bytes for TrimLeft to move; a text of nothing but
// white space is already empty by then.
xrstring& xrstring::Trim() { return TrimRight().TrimLeft(); }

xrstring& xrstring::Reverse() {
    // j is one past the right-hand character, which keeps the unsigned arithmetic from going below
    // zero on an empty text.
    for (uint32_t i = 0, j = length_; i + 1 < j; ++i, --j) std::swap(text_[i], text_[j - 1]);
    FreeWide();
    return *this;
}

// "$1,234.50" gives 1234.5 and "12-5" gives 125, as a minus after a digit is ignored. A second
// point is skipped too, so "1.2.3" gives 1.23.
double xrstring::ToDouble() const {
    // A minus before the first digit makes the value negative; every other
    // character that is not a digit or the first point is skipped.
    double whole = 0, fraction = 0, scale = 1;
    bool seenPoint = false, seenDigit = false, negative = false;
    for (uint32_t i = 0; i < length_; ++i) {
        char c = text_[i];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (seenPoint) {
                scale /= 10;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c == '-' && !seenDigit) {
            negative = true;
        }
    }
    double value = whole + fraction;
    return negative ? -value : value;
}

// Keeps the text's digits and pours them into picture: N takes the next digit, * takes all that
// remain and ends the picture, other characters are copied. "1234567" with "NNN-NNNN" gives
// "123-4567". Once the digits run out, N adds nothing but literal characters still appear.
xrstring& xrstring::FormatDigits(const char* picture) {
    std::string digits;
    for (uint32_t i = 0; i < length_; ++i)
        if (text_[i] >= '0' && text_[i] <= '9') digits += text_[i];
    std::string result;
    size_t next = 0;
    for (const char* p = picture ? picture : ""; *p; ++p) {
        if (*p == 'N') {
            if (next < digits.size()) result += digits[next++];
        } else if (*p == '*') {
            result += digits.substr(next);
            next = digits.size();
            break;
        } else {
            result += *p;
        }
    }
    return *this = result.c_str();
}

// Loads the whole file, zero bytes included. The old text is released after the read has
// succeeded, so an exception leaves the string unchanged.
xrstring& xrstring::ReadFile(xrfile& file) {
    int32_t size = file.Size();
    if (size < 0) size = 0;
    char* buffer = new (std::nothrow) char[static_cast<size_t>(size) + 1];
    if (!buffer) throw ExceptionError("Could not allocate Buffer");
    buffer[size] = '\0';
    try {
        file.Seek(0);
        file.Read(buffer, size, true);
    } catch (...) {
        delete[] buffer;
        throw;
    }
    delete[] text_;
    FreeWide();
    text_ = buffer;
    length_ = static_cast<uint32_t>(size);
    return *this;
}

// The string owns the result, and callers must not free it. It lasts until the next WideText call
// or a change that drops the wide copy; writes through GetData do not show up in it.
const char16_t* xrstring::WideText() {
    FreeWide();
    wide_ = new char16_t[length_ + 1];
    for (uint32_t i = 0; i < length_; ++i)
        wide_[i] = WideCharOf(static_cast<unsigned char>(text_[i]));
    wide_[length_] = 0;
    return wide_;
}

// Decodes count bytes. The string is replaced at the end, so bad input throws with the old text
// intact.
xrstring& xrstring::DecodePacked(int count, const unsigned char* bytes) {
    // Every character takes at least two bits; a company record decodes many
    // short texts at every start, so most fit on the stack.
    char onStack[256];
    std::vector<char> onHeap;
    char* out = onStack;
    // A byte ends at most four characters, so up to 64 bytes fit the 256 on the stack.
    if (count > static_cast<int>(sizeof onStack) / 4) {
        onHeap.resize(static_cast<size_t>(count) * 4);
        out = onHeap.data();
    }
    size_t length = 0;
    unsigned accumulator = 0;
    unsigned pending = 0;
    for (int i = 0; i < count; ++i) {
        const PackedByteSteps::Step& step = kPackedByteSteps.steps[pending][bytes[i]];
        pending = step.pendingOut;
        // The character goes on past this byte, so its count is carried to the next.
        if (step.emits == 0) {
            accumulator += step.tailAdd;
            continue;
        }
        accumulator += step.firstAdd;
        // Just the first character needs this check, since its count can grow over many bytes.
        // Those that start within one byte cannot get near 255.
        if (accumulator > 255) throw ExceptionError("Bad packed text");
        out[length++] = static_cast<char>(kPackedAlphabet.map[accumulator]);
        for (int k = 1; k < step.emits; ++k) out[length++] = static_cast<char>(kPackedAlphabet.map[step.local[k]]);
        accumulator = step.tailAdd;
    }
    // An unfinished code at the end is dropped.
    Allocate(static_cast<int>(length));
    if (length > 0) std::memcpy(text_, out, length);
    return *this;
}

xrstring operator+(const xrstring& left, const xrstring& right) {
    xrstring result(left);
    result += right;
    return result;
}

// Neither b nor the later texts of the longer overloads may lie in buffer, because the first copy
// overwrites it. Returns buffer.
char* JoinTexts(char* buffer, const char* a, const char* b) {
    std::strcpy(buffer, a);
    return std::strcat(buffer, b);
}

char* JoinTexts(char* buffer, const char* a, const char* b, const char* c) {
    JoinTexts(buffer, a, b);
    return std::strcat(buffer, c);
}

char* JoinTexts(char* buffer, const char* a, const char* b, const char* c, const char* d,
                const char* e) {
    JoinTexts(buffer, a, b, c);
    std::strcat(buffer, d);
    return std::strcat(buffer, e);
}

// From "12,-0x1F" the first call reads 12 and returns the position after the comma; a second call
// there reads -31. With no digits out is 0, and the stopping character is still skipped. A plus
// sign is not accepted, nor is "0X" with a capital.
const char* ParseInt(const char* text, int& out) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    int sign = 1;
    if (*p == '-') {
        sign = -1;
        ++p;
    }
    int base = 10;
    if (p[0] == '0' && p[1] == 'x') {
        base = 16;
        p += 2;
    }
    long long value = 0;
    for (;; ++p) {
        int digit;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (base == 16 && *p >= 'A' && *p <= 'F')
            digit = *p - 'A' + 10;
        else if (base == 16 && *p >= 'a' && *p <= 'f')
            digit = *p - 'a' + 10;
        else
            break;
        // Keeping the low 32 bits at each step prevents overflow of the wider type and gives the
        // same result as wrapping at the end: 4294967297 reads as 1.
        value = value * base + digit;
        if (value > 0xFFFFFFFFLL) value &= 0xFFFFFFFFLL;  // wraps like a 32-bit register
    }
    uint32_t bits = static_cast<uint32_t>(value);
    out = static_cast<int>(sign < 0 ? 0u - bits : bits);
    // Stays on the terminator rather than passing it, so a caller reading a list can see the end.
    return *p ? p + 1 : p;
}
