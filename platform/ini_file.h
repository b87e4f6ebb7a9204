#pragma once
// An ini file read and written as Windows profile files are: "[Section]" and
// "Key=Value" lines, sections and keys found without regard to case, names and
// values trimmed of blanks, and of a key repeated in a section the first is the
// one read, replaced and deleted (the same for a repeated section). Bytes are
// kept as they are (Windows-1252 text). Every write goes to the file at once:
// the new contents are written beside it and renamed over it, so a crash leaves
// the old file or the new one. A missing file reads as empty; the first write
// creates it.

#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    // path: the file as the engine names it ("C:\\prog\\Morva.prm" or a native
    // path); folders and the name are matched without regard to case.
    explicit IniFile(std::string path);

    const std::string& FileName() const { return path_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // A value that is not a whole decimal number gives the fallback.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    // Stored as "1" and "0"; any whole number other than 0 reads as true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    // "." is the decimal separator; a value that does not parse gives the fallback.
    double ReadFloat(std::string_view section, std::string_view key, double fallback) const;

    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    bool WriteBool(std::string_view section, std::string_view key, bool value);
    bool WriteFloat(std::string_view section, std::string_view key, double value);

    // While a Batch lives, reads and writes work on a copy of the file kept
    // in memory, written once when the Batch goes: a style's hundreds of
    // keys then cost one write, not one each.
    class Batch {
    public:
        explicit Batch(const IniFile& ini);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        const IniFile& ini_;
        // A Batch inside another leaves the copy to the outer one.
        bool outer_ = false;
    };

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // The keys of the section in file order.
    std::vector<std::string> ReadSection(std::string_view section) const;
    bool DeleteKey(std::string_view section, std::string_view key);
    bool EraseSection(std::string_view section);

private:
    struct Line {
        std::string text;
        enum Kind { Other, Section, Entry } kind = Other;
        std::string name;   // section or key, trimmed
        std::string value;  // entry value, trimmed
    };
    std::vector<Line> Load() const;
    bool Store(const std::vector<Line>& lines) const;
    // Index of the section's header line, or -1.
    static int FindSection(const std::vector<Line>& lines, std::string_view section);
    // Index of the first entry of the key in the section starting at header, or -1.
    static int FindKey(const std::vector<Line>& lines, int header, std::string_view key);
    static int SectionEnd(const std::vector<Line>& lines, int header);

    std::string path_;
    // The held copy while a Batch lives; dirty_ once a write changed it.
    mutable std::vector<Line> held_;
    mutable bool holding_ = false;
    mutable bool dirty_ = false;
};
