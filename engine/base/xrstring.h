#pragma once
// The engine's heap string of single-byte (Windows-1252) characters. Storage is
// exact-size: every lengthening reallocates to length + 1 bytes.

#include <cstdint>
#include <string_view>

class xrfile;

class xrstring {
public:
    // A count at or above this means "to the end of the text".
    static constexpr int ToEnd = 0x8000;

    xrstring();
    xrstring(const char* text);
    xrstring(const xrstring& other, int start, int count);
    xrstring(const char* first, const char* second);
    explicit xrstring(int value);
    // Exactly these bytes, zeros included.
    explicit xrstring(std::string_view text);
    xrstring(const xrstring& other);
    xrstring(xrstring&& other) noexcept;
    ~xrstring();

    void Allocate(int length);

    xrstring& operator=(const char* text);
    xrstring& operator=(const xrstring& other);
    xrstring& operator=(xrstring&& other) noexcept;
    xrstring& Assign(const char* text) { return *this = text; }
    xrstring& AssignText(const char* text, int start, int count);
    xrstring& AssignSub(const xrstring& source, int start, int count);

    xrstring& SetInt(int value);
    xrstring& SetFixed(double value, int width, int decimals);
    xrstring& SetNumber(double value, int decimals) { return SetFixed(value, 10, decimals); }
    xrstring& SetFloat(float value);
    xrstring& FormatNumber(double value, int width, int decimals, bool commas);
    xrstring& AppendNumber(double value, int width, int decimals);

    xrstring& operator+=(const char* text);
    xrstring& operator+=(const xrstring& other);
    xrstring& Append(const char* text, int count);

    xrstring& Insert(int position, const char* text);
    xrstring& Delete(int position, int count);
    xrstring& Clear();

    int Length() const { return static_cast<int>(length_); }
    char* GetData() const { return text_; }
    operator char*() const { return text_; }
    char LastChar() const { return length_ ? text_[length_ - 1] : '\0'; }
    void SetIndex(int index) { index_ = static_cast<uint32_t>(index); }
    char CurrentChar() const;

    int Compare(const char* text) const;
    int Compare(const xrstring& other) const;
    bool operator==(const char* text) const { return Compare(text) == 0; }
    bool operator==(const xrstring& other) const { return Compare(other) == 0; }

    int Find(const char* text, int start = 0) const;
    int FindNoCase(const char* text, int start = 0) const;
    int FindLast(const char* text) const;
    // texts: a list of zero-terminated texts ending in a null pointer.
    bool ContainsAnyNoCase(const char* const* texts) const;
    xrstring& ReplaceAll(const char* find, const char* replacement);
    xrstring& ReplaceAllNoCase(const char* find, const char* replacement);
    // pairs: find, replacement, find, replacement, ..., null.
    bool ReplaceFirstPairNoCase(const char* const* pairs);

    // Position -1 maps the whole text; otherwise one ASCII letter.
    xrstring& ToUpper(int position = -1);
    xrstring& ToLower(int position = -1);
    xrstring& TrimLeft();
    xrstring& TrimRight();
    xrstring& Trim();
    xrstring& Reverse();

    double ToDouble() const;
    xrstring& FormatDigits(const char* picture);
    xrstring& ReadFile(xrfile& file);
    const char16_t* WideText();
    xrstring& DecodePacked(int count, const unsigned char* bytes);

private:
    void Replace(int position, int removed, const char* text, int added);
    template <typename FindFn>
    xrstring& ReplaceEvery(const char* find, const char* replacement, FindFn findFn);
    void FreeWide();

    uint32_t length_ = 0;
    uint32_t index_ = 0;
    char* text_ = nullptr;
    char16_t* wide_ = nullptr;
};

xrstring operator+(const xrstring& left, const xrstring& right);

// Copies the first text into buffer and appends the others; the caller sizes the buffer.
char* JoinTexts(char* buffer, const char* a, const char* b);
char* JoinTexts(char* buffer, const char* a, const char* b, const char* c);
char* JoinTexts(char* buffer, const char* a, const char* b, const char* c, const char* d,
                const char* e);

// Reads an optionally signed decimal or "0x" hexadecimal integer after blanks and tabs;
// returns the position after the character that stopped it (or the terminator).
const char* ParseInt(const char* text, int& out);
