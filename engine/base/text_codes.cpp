#include "engine/base/text_codes.h"

#include <cstdint>

namespace {

// Code page 437 bytes 128-255 as Windows-1252: letters keep their accents,
// box-drawing corners and crossings become '+', horizontal lines '-', vertical
// lines and shades the broken bar, Greek and mathematical signs the nearest plain
// letter or sign.
constexpr unsigned char kOemHigh[128] = {
    199, 252, 233, 226, 228, 224, 229, 231, 234, 235, 232, 239, 238, 236, 196, 197,  // 128
    201, 230, 198, 244, 246, 242, 251, 249, 255, 214, 220, 162, 163, 165, 80,  131,  // 144
    225, 237, 243, 250, 241, 209, 170, 186, 191, 172, 172, 189, 188, 161, 171, 187,  // 160
    166, 166, 166, 166, 166, 166, 166, 43,  43,  166, 166, 43,  43,  43,  43,  43,   // 176
    43,  45,  45,  43,  45,  43,  166, 166, 43,  43,  45,  45,  166, 45,  43,  45,   // 192
    45,  45,  45,  43,  43,  43,  43,  43,  43,  43,  43,  166, 95,  166, 166, 175,  // 208
    97,  223, 71,  112, 83,  115, 181, 116, 70,  84,  79,  100, 56,  102, 101, 110,  // 224
    61,  177, 61,  61,  40,  41,  247, 152, 176, 183, 183, 118, 110, 178, 166, 160,  // 240
};

// Wide copies read bytes 128-167 as code page 437 letters. This differs from
// kOemHigh: 143 repeats 229, 158 stays, and 166/167 give the signs © and ®.
constexpr char16_t kWideHigh[40] = {
    199, 252, 233, 226, 228, 224, 229, 231, 234, 235, 232, 239, 238, 236,  // 128
    196, 229, 201, 230, 198, 244, 246, 242, 251, 249, 255, 214, 220, 162,  // 142
    163, 165, 158, 402, 225, 237, 243, 250, 241, 209, 169, 174,            // 156
};

// Windows-1252 0x80-0x9F. The five bytes the code page leaves undefined stand for
// the C1 control of the same value, so every byte survives a round trip.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kUnknown = '?';

unsigned char ByteOf(char c) { return static_cast<unsigned char>(c); }

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char Cp1252Of(uint32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == code) return static_cast<char>(0x80 + i);
    return kUnknown;
}

// Decodes one character at text[pos] and advances pos. A malformed sequence
// yields 0xFFFFFFFF and advances past its longest valid beginning only, so the
// byte that broke it is read again as the start of the next character.
uint32_t DecodeUtf8(std::string_view text, size_t& pos) {
    constexpr uint32_t kBad = 0xFFFFFFFF;
    unsigned char lead = ByteOf(text[pos++]);
    if (lead < 0x80) return lead;
    int more;
    uint32_t code;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return kBad;
    }
    for (int i = 0; i < more; ++i) {
        if (pos >= text.size()) return kBad;
        unsigned char next = ByteOf(text[pos]);
        if (next < low || next > high) return kBad;
        low = 0x80;
        high = 0xBF;
        code = (code << 6) | (next & 0x3F);
        ++pos;
    }
    return code;
}

}  // namespace

unsigned char OemToAnsiChar(unsigned char oem) {
    if (oem >= 128) return kOemHigh[oem - 128];
    // Code page 437 puts these signs among the control codes.
    switch (oem) {
        case 15: return 164;  // currency sign
        case 20: return 182;  // pilcrow
        case 21: return 167;  // section sign
        default: return oem;
    }
}

char16_t WideCharOf(unsigned char byte) {
    if (byte >= 128 && byte <= 167) return kWideHigh[byte - 128];
    return byte;
}

char Cp1252ToUpper(char c) {
    unsigned char b = ByteOf(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    switch (b) {
        case 0x9A: return static_cast<char>(0x8A);  // š
        case 0x9C: return static_cast<char>(0x8C);  // œ
        case 0x9E: return static_cast<char>(0x8E);  // ž
        case 0xFF: return static_cast<char>(0x9F);  // ÿ
        default: return c;
    }
}

char Cp1252ToLower(char c) {
    unsigned char b = ByteOf(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    switch (b) {
        case 0x8A: return static_cast<char>(0x9A);  // Š
        case 0x8C: return static_cast<char>(0x9C);  // Œ
        case 0x8E: return static_cast<char>(0x9E);  // Ž
        case 0x9F: return static_cast<char>(0xFF);  // Ÿ
        default: return c;
    }
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        unsigned char b = ByteOf(c);
        AppendUtf8(out, b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : b);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) out += Cp1252Of(DecodeUtf8(text, pos));
    return out;
}
