/*
 * Reads sectioned data files in a binary and a text form, chosen by TextForm. Both forms yield a
 * section's name and the offset where it ends, which lets FindSection hop from one section to the
 * next without interpreting the contents. After a match FindSection and IsSection leave the
 * position just behind the header, ready for the value readers; without one they put it back where
 * it was.
 */
#include "engine/base/file_data_node.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/record_format.h"

namespace {

constexpr int kHeaderLineBytes = 1000;  // header lines of up to 999 characters
constexpr int kNameBytes = record_format::SectionNameMax + 1;

// Built byte by byte, so the result does not depend on the machine's byte order: 01 02 00 00 gives
// 513.
uint32_t LittleEndian32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void CopyName(char* name, const char* text) {
    std::strncpy(name, text, record_format::SectionNameMax);
    // strncpy writes no terminator when the text fills the whole length, so it is set here.
    name[record_format::SectionNameMax] = '\0';
}

}  // namespace

FileDataNode::FileDataNode(bool textForm) { TextForm = textForm ? 1 : 0; }

// False means only that the file is at its end; a damaged header throws. The name buffer must hold
// SectionNameMax characters and the terminator.
bool FileDataNode::ReadSectionHeader(int32_t& endOffset, char* name) {
    if (AtEnd()) return false;
    if (TextForm) return ReadTextHeader(endOffset, name);
    unsigned char raw[4];
    Read(raw, 4, true);
    endOffset = static_cast<int32_t>(LittleEndian32(raw));
    if (AtEnd()) throw ExceptionError("Section name without end...");
    ReadString(name, record_format::SectionNameMax);
    return true;
}

bool FileDataNode::ReadTextHeader(int32_t& endOffset, char* name) {
    char line[kHeaderLineBytes];
    ReadLine(line, sizeof line);
    // The search for the closing line reads on through the section, so the position behind the
    // header is kept to return to.
    const int32_t afterHeader = Where();
    const char* brace = std::strchr(line, '{');
    if (!brace) throw ExceptionError("Not at the start of a section on FindSection, near ", line);

    const char* p = brace + 1;
    const bool hasDigits = *p >= '0' && *p <= '9';
    if (hasDigits) {
        // Eight characters, each taken as a digit; a short line gives what it has.
        int64_t value = 0;
        // "{00001234Name" gives 1234 and "Name". The name starts at the ninth character after the
        // brace, so a shorter offset must be padded with zeros.
        for (int i = 0; i < 8 && *p; ++i, ++p) value = value * 10 + (*p - '0');
        endOffset = static_cast<int32_t>(value);
    } else {
        // Only a header at the start of its line finds its closing line.
        endOffset = 0;
    }
    CopyName(name, p);

    if (!hasDigits && brace == line) {
        char closing[kHeaderLineBytes];
        bool found = false;
        while (!AtEnd()) {
            ReadLine(closing, sizeof closing);
            if (closing[0] == '}') {
                found = true;
                break;
            }
        }
        // The first line starting with '}' must carry this section's name, so a section of this
        // kind cannot hold a differently named one with its own closing line.
        if (!found || std::strcmp(closing + 1, name) != 0) {
            std::string message = std::string("End of section ") + name +
                                  " doesn't match near offset " + std::to_string(Where());
            throw ExceptionError(message.c_str());
        }
        endOffset = Where();
    }
    Seek(afterHeader);
    return true;
}

bool FileDataNode::FindSection(int32_t& position, const char* name, bool other) {
    const int32_t start = Where();
    const int32_t size = KnownSize();
    char found[kNameBytes];
    for (int32_t at = start; at < size;) {
        // A file opened to read already stands where the search begins;
        // seeking the stream costs a system call.
        if (at != start || !IsReadOnly()) Seek(at);
        int32_t end = 0;
        if (!ReadSectionHeader(end, found)) break;
        const bool same = std::strncmp(found, name, record_format::SectionNameMax) == 0;
        // With other set the test is reversed: the first section whose name differs from the given
        // one is taken.
        if (same != other) {
            position = at;
            return true;
        }
        // A damaged end offset that points back (or nowhere) would loop for ever.
        if (end <= at) break;
        at = end;
    }
    Seek(start);
    return false;
}

bool FileDataNode::IsSection(int32_t& endOffset, const char* name) {
    const int32_t start = Where();
    char found[kNameBytes];
    int32_t end = 0;
    // Unlike FindSection, this compares whole names, so a given name longer than SectionNameMax
    // never matches. endOffset is written only on a match.
    if (ReadSectionHeader(end, found) && std::strcmp(found, name) == 0) {
        endOffset = end;
        return true;
    }
    Seek(start);
    return false;
}

// The buffer needs maximum + 1 bytes. A longer binary value throws before any of it is read, while
// a longer text value is cut.
int FileDataNode::ReadString(char* buffer, int maximum) {
    if (maximum < 0) maximum = 0;
    if (TextForm) return ReadTextString(buffer, maximum);
    unsigned char raw[4];
    Read(raw, 4, true);
    const uint32_t length = LittleEndian32(raw);
    if (length > static_cast<uint32_t>(maximum)) throw ExceptionError("Corrupt file");
    const int n = static_cast<int>(length);
    Read(buffer, n, true);
    for (int i = 0; i < n; ++i)
        buffer[i] = static_cast<char>(static_cast<unsigned char>(buffer[i]) ^ record_format::StoredStringMask);
    buffer[n] = '\0';
    return n;
}

int FileDataNode::ReadTextString(char* buffer, int maximum) {
    char c = 0;
    // The search for the opening quote may run across lines; if the file ends first, the result is
    // -1 and the buffer stays untouched.
    do {
        if (Read(&c, 1, false) != 1) return -1;
    } while (c != '"');
    std::vector<char> rest(static_cast<size_t>(maximum) + 1);
    // The line is cut before the backslashes are removed, so they count towards maximum.
    ReadLine(rest.data(), maximum + 1);
    // Every backslash goes; a quote right after one stays; any other quote ends
    // the value. A backslash itself therefore cannot be stored in this form.
    int stored = 0;
    for (const char* p = rest.data(); *p; ++p) {
        if (*p == '\\') continue;
        // The rest of line say \"hi\"" gives say "hi", as only the last quote has no backslash
        // before it.
        if (*p == '"' && !(p > rest.data() && p[-1] == '\\')) break;
        buffer[stored++] = *p;
    }
    buffer[stored] = '\0';
    return stored;
}

int FileDataNode::ReadInt16(uint16_t& out) {
    if (TextForm) {
        char line[kHeaderLineBytes];
        ReadLine(line, sizeof line);
        const char* p = line;
        if (*p == ' ') ++p;
        if (*p == '"') ++p;
        int value = 0;
        ParseInt(p, value);
        // In text form out gets the low 16 bits but the full value is returned: 70000 gives 4464
        // in out and returns 70000.
        out = static_cast<uint16_t>(value);
        return value;
    }
    unsigned char raw[2];
    Read(raw, 2, true);
    out = static_cast<uint16_t>(raw[0] | raw[1] << 8);
    return out;
}

uint8_t FileDataNode::ReadByte(uint8_t& out) {
    // The text form reads nothing here and out keeps the caller's value, so it must be set before
    // the call; ReadCount works the same way.
    if (!TextForm) Read(&out, 1, true);
    return out;
}

uint32_t FileDataNode::ReadCount(uint32_t& out) {
    if (!TextForm) {
        unsigned char raw[4];
        Read(raw, 4, true);
        out = LittleEndian32(raw);
    }
    return out;
}

void FileDataNode::SkipLine() {
    if (!TextForm) return;
    char line[kHeaderLineBytes];
    ReadLine(line, sizeof line);
}

FileDataNodeIn::~FileDataNodeIn() = default;
