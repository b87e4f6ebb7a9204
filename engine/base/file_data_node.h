#pragma once
// Reader of the sectioned data files of the data updates (company information,
// categories, return-of-premium data, download sources). A file is a sequence of
// named sections, each holding the fields of one record.
//
// Binary form (little-endian), written by SectionedWriter:
//   section        int32 end offset (absolute position just after the section),
//                  then the name as a stored string (at most 99 characters),
//                  then the fields
//   stored string  uint32 length n, then n bytes, each xor record_format::StoredStringMask
//   16-bit number  2 bytes;  byte  1 byte;  32-bit count  4 bytes
//
// Text form (lines end in "\n", a "\r" before it is ignored):
//   "{" + 8 digits of end offset + name, or "{" + name closed later by "}" + name;
//   strings as "value" (a backslash makes the next character literal);
//   16-bit numbers as a line "n" (optional leading blank); bytes and counts absent.

#include <cstdint>

#include "engine/base/xrfile.h"

class FileDataNode : public xrfile {
public:
    // Open resets TextForm, so a node opened after construction reads the binary form.
    explicit FileDataNode(bool textForm = false);

    // Reads the header at the current position and leaves the file at the
    // section's fields; name holds 100 bytes. At the end of the file nothing is
    // read and the result is false.
    bool ReadSectionHeader(int32_t& endOffset, char* name);

    // From the current position, the first section named name (compared over at
    // most 99 characters) or, with other, the first named differently. Found: the
    // file stands at its fields and position is its header's offset. Otherwise
    // the file goes back to where the search began.
    bool FindSection(int32_t& position, const char* name, bool other = false);

    // Whether the section at the current position is named exactly name; when it
    // is not, the position is restored.
    bool IsSection(int32_t& endOffset, const char* name);

    // One stored string into buffer (maximum + 1 bytes). Returns its length; -1
    // in the text form when no string remains (the buffer is left as it was).
    int ReadString(char* buffer, int maximum);
    // 0 to 65,535 in the binary form; the text form returns the number as
    // written and stores it cut to 16 bits.
    int ReadInt16(uint16_t& out);
    // Bytes and counts exist only in the binary form; the text form leaves out as it was.
    uint8_t ReadByte(uint8_t& out);
    uint32_t ReadCount(uint32_t& out);
    // Text form: drops one line (the closing line after a list); binary form: nothing.
    void SkipLine();

private:
    bool ReadTextHeader(int32_t& endOffset, char* name);
    int ReadTextString(char* buffer, int maximum);
};

// The node the readers construct.
class FileDataNodeIn : public FileDataNode {
public:
    explicit FileDataNodeIn(bool textForm = false) : FileDataNode(textForm) {}
    ~FileDataNodeIn() override;
};
