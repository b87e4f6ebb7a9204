/*
 * Packs a list of up to 200 doubles into a small image made of an encoding letter, a count and a
 * body, and unpacks it again. Encode tries the encodings in table order, lets Fill write each one,
 * decodes it with GetValues and keeps the first that gives back equal numbers. StoredSize tells
 * how much of the image a file holds, and Load relies on it to know how many body bytes to read.
 * The letter 'U' marks a store without usable numbers. Text files go through LoadText, which
 * encodes the numbers anew.
 */
#include "engine/base/array_store.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/xrstring.h"

namespace {

enum class Width { Bits, Quads, Byte, Int32, Float, Double };

// Numbers are multiplied by scale when stored and divided by it when read: 12.5 under 'C' is the
// byte 125. The letter is what a file holds, so changing an entry changes how existing data is
// read.
struct Encoding {
    char letter;
    Width width;
    double scale;
};

// The order in which Encode tries them: narrowest first.
constexpr Encoding kEncodings[] = {
    {'B', Width::Bits, 1},    {'Q', Width::Quads, 1},   {'c', Width::Byte, 1},
    {'C', Width::Byte, 10},   {'e', Width::Byte, 100},  {'E', Width::Byte, 1000},
    {'i', Width::Int32, 1},   {'I', Width::Int32, 10},  {'j', Width::Int32, 100},
    {'J', Width::Int32, 1000}, {'f', Width::Float, 1},  {'F', Width::Float, 10},
    {'g', Width::Float, 100}, {'G', Width::Float, 1000}, {'d', Width::Double, 1},
};

// The mark of a store made from numbers rather than copied or loaded.
constexpr uint8_t kOriginNumbers = 100;

// Null means the letter has no encoding, which includes 'U'; callers use that to detect a store
// without numbers.
const Encoding* FindEncoding(char letter) {
    for (const Encoding& e : kEncodings)
        if (e.letter == letter) return &e;
    return nullptr;
}

// Writes the lowest byte first whatever the machine's own order, so 0x12345678 is stored as 78 56
// 34 12. Get32 must mirror this.
void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t Get32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

void Put64(uint8_t* at, uint64_t value) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t Get64(const uint8_t* at) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

}  // namespace

ArrayStore::ArrayStore() : image_() { image_.letter = 'U'; }

// A negative count is taken as an empty list. The origin mark is set after Encode, because Encode
// replaces the whole image and would wipe it.
ArrayStore::ArrayStore(int count, const double* numbers) : ArrayStore() {
    if (count > record_format::MaxArrayStore)
        throw ExceptionError("Storing more then MAXARRAYSTORE");
    Encode(count < 0 ? 0 : count, numbers);
    image_.origin = kOriginNumbers;
}

ArrayStore::ArrayStore(const void* image) { CopyFrom(image); }

// Reads as many bytes as the image struct has, so the source must be at least that long. Letter
// and count are taken over unchecked; StoredSize and GetValues limit the count themselves.
void ArrayStore::CopyFrom(const void* image) { std::memcpy(&image_, image, sizeof image_); }

// Counts the letter and count bytes plus the used part of the body. Ten numbers in 'B' take 17 / 8
// + 3 = 5 bytes: letter, count, the repeated count in body[0] and two bytes of bits. Without a
// known letter only the first two bytes count.
int ArrayStore::StoredSize() const {
    const Encoding* e = FindEncoding(image_.letter);
    if (!e) return 2;
    // A damaged image may claim up to 255 numbers; the body holds 200.
    const int count = image_.count > record_format::MaxArrayStore ? record_format::MaxArrayStore
                                                                   : image_.count;
    switch (e->width) {
    case Width::Bits: return (count + 7) / 8 + 3;
    case Width::Quads: return (count + 1) / 2 + 2;
    case Width::Byte: return count + 2;
    case Width::Int32:
    case Width::Float: return 4 * count + 2;
    case Width::Double: return 8 * count + 2;
    }
    return 2;
}

// Writes the smallest of the asked count, the stored count and 200, and returns how many that was;
// slots beyond it are left as they were. Returns -1, with nothing written, when the letter has no
// encoding.
int ArrayStore::GetValues(int count, double* numbers) const {
    const Encoding* e = FindEncoding(image_.letter);
    if (!e) return -1;
    int n = count < image_.count ? count : image_.count;
    if (n > record_format::MaxArrayStore) n = record_format::MaxArrayStore;
    if (n < 0) n = 0;
    const uint8_t* body = image_.body;
    // Bits and quads repeat the count in body[0], and the smaller of the two counts holds.
    if ((e->width == Width::Bits || e->width == Width::Quads) && n > body[0]) n = body[0];
    for (int i = 0; i < n; ++i) {
        switch (e->width) {
        // The first number sits in the highest bit: number 10 is in body[2], shifted down by 5.
        case Width::Bits: numbers[i] = (body[1 + i / 8] >> (7 - i % 8)) & 1 ? 1.0 : 0.0; break;
        case Width::Quads: numbers[i] = (body[1 + i / 4] >> (6 - 2 * (i % 4))) & 3; break;
        case Width::Byte: numbers[i] = body[i] / e->scale; break;
        case Width::Int32:
            numbers[i] = static_cast<int32_t>(Get32(body + 4 * i)) / e->scale;
            break;
        case Width::Float:
            numbers[i] = static_cast<double>(std::bit_cast<float>(Get32(body + 4 * i))) / e->scale;
            break;
        case Width::Double: numbers[i] = std::bit_cast<double>(Get64(body + 8 * i)); break;
        }
    }
    return n;
}

// Starts from a blank image, which the |= steps need, and returns false at the first number that
// does not fit, leaving the image half written for the caller to replace. The letter must be in
// the table and the count within 0 to 200.
bool ArrayStore::Fill(char letter, int count, const double* numbers) {
    const Encoding* e = FindEncoding(letter);
    image_ = ArrayStoreImage();
    image_.letter = letter;
    image_.count = static_cast<uint8_t>(count);
    uint8_t* body = image_.body;
    if (e->width == Width::Bits || e->width == Width::Quads) body[0] = static_cast<uint8_t>(count);
    for (int i = 0; i < count; ++i) {
        const double s = numbers[i] * e->scale;
        switch (e->width) {
        case Width::Bits:
            // Anything above 0 becomes a 1 here, so 0.5 passes this step; the comparison in Encode
            // is what rejects it.
            if (numbers[i] > 0) body[1 + i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
            break;
        case Width::Quads: {
            const double v = numbers[i];
            if (v != 0 && v != 1 && v != 2 && v != 3) return false;
            body[1 + i / 4] |= static_cast<uint8_t>(static_cast<int>(v) << (6 - 2 * (i % 4)));
            break;
        }
        case Width::Byte: {
            // Out of range (or NaN) would wrap; it could never pass the tolerance.
            const double t = std::trunc(s + 0.5);
            if (!(t >= 0 && t <= 255)) return false;
            // The tolerance lets through scaling noise: 0.29 * 100 is slightly under 29, is stored
            // as 29 and reads back as 0.29. A real fraction such as 2.5 fails.
            if (t - s > 1e-9 || s - t > 1e-8) return false;
            body[i] = static_cast<uint8_t>(t);
            break;
        }
        case Width::Int32: {
            const double t = std::trunc(s + 0.5);
            // Tested in this form so that a NaN fails too; the cast to int32_t below is undefined
            // for values outside the range.
            if (!(t >= INT32_MIN && t <= INT32_MAX)) return false;
            if (t - s > 1e-8 || s - t > 1e-7) return false;
            Put32(body + 4 * i, static_cast<uint32_t>(static_cast<int32_t>(t)));
            break;
        }
        case Width::Float: {
            // Rejects NaN, infinity and anything too large for a float before the cast.
            if (!(std::fabs(s) <= FLT_MAX)) return false;
            const float f = static_cast<float>(s);
            const double stored = f;
            if (stored - s > 1e-9 || s - stored > 1e-10) return false;
            Put32(body + 4 * i, std::bit_cast<uint32_t>(f));
            break;
        }
        case Width::Double: Put64(body + 8 * i, std::bit_cast<uint64_t>(numbers[i])); break;
        }
    }
    return true;
}

// Returns the stored size, or -1 if the count is out of range, which leaves the image alone, or if
// no encoding is exact, which leaves an empty 'U' store. A single 0.25 fails as bit, byte and
// tenths, then fits 'e' as 25 and takes 3 bytes. A NaN never equals itself, so a list holding one
// ends as 'U'.
int ArrayStore::Encode(int count, const double* numbers) {
    if (count < 0 || count > record_format::MaxArrayStore) return -1;
    double decoded[record_format::MaxArrayStore];
    for (const Encoding& e : kEncodings) {
        // One or two numbers in Q need two body bytes where the stored size
        // keeps one, so they would not survive a file; c stores them in as few.
        if (e.width == Width::Quads && count < 3) continue;
        if (!Fill(e.letter, count, numbers)) continue;
        // Gives each slot a known value, so the comparison below never reads an uninitialised one.
        for (double& slot : decoded) slot = 3.0;
        GetValues(count, decoded);
        bool exact = true;
        for (int i = 0; i < count && exact; ++i) exact = decoded[i] == numbers[i];
        if (exact) return StoredSize();
    }
    image_ = ArrayStoreImage();
    image_.letter = 'U';
    return -1;
}

void ArrayStore::Load(FileDataNode& file) {
    if (file.TextForm) {
        LoadText(file);
        return;
    }
    uint8_t letter = 0, count = 0;
    file.ReadByte(letter);
    file.ReadByte(count);
    // Either would make the body's size unknown or larger than the body.
    if (count > record_format::MaxArrayStore) throw ExceptionError("Corrupted file");
    if (letter != 'U' && !FindEncoding(static_cast<char>(letter)))
        throw ExceptionError("Corrupted file");
    // The image is replaced only after both checks, so a rejected header leaves the store as it
    // was. Letter and count must be set before StoredSize is asked for the body's length.
    image_ = ArrayStoreImage();
    image_.letter = static_cast<char>(letter);
    image_.count = count;
    file.Read(image_.body, StoredSize() - 2, true);
}

// Reads the letter, the count and the comma-separated numbers from a line each. The numbers go
// through the encoding constructor, so a store read as 'd' may end up under a narrower letter.
void ArrayStore::LoadText(FileDataNode& file) {
    char line[64];
    file.ReadLine(line, sizeof line);
    const char letter = line[0];
    file.ReadLine(line, sizeof line);
    int count = 0;
    ParseInt(line, count);
    if (letter != 'd') {
        // Only the double form is written as text; any other reads as no numbers.
        *this = ArrayStore();
        return;
    }
    if (count > record_format::MaxArrayStore)
        throw ExceptionError("Storing more then MAXARRAYSTORE");
    if (count < 0) count = 0;
    // 200 numbers of up to some 30 characters each.
    std::vector<char> numbersLine(8192);
    file.ReadLine(numbersLine.data(), static_cast<int>(numbersLine.size()));
    double numbers[record_format::MaxArrayStore] = {};
    const char* p = numbersLine.data();
    for (int i = 0; i < count; ++i) {
        const char* comma = std::strchr(p, ',');
        // The last number has no comma after it and runs to the end of the line. If the line has
        // fewer numbers than the count says, p stays on the terminator and the remaining tokens
        // are empty.
        const int length = comma ? static_cast<int>(comma - p) : static_cast<int>(std::strlen(p));
        xrstring token;
        token.AssignText(p, 0, length);
        numbers[i] = token.ToDouble();
        p += length;
        if (*p == ',') ++p;
    }
    *this = ArrayStore(count, numbers);
}
