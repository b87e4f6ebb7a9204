#pragma once
// An ini file read and written as Windows profile files are: "[Section]" and
// "Key=Value" lines, sections and keys found without regard to case, names and
// values trimmed of blanks, and of a key repeated in a section the first is the
// one read, replaced and deleted (the same for a repeated section). Bytes are
// kept as they are (Windows-1252 text). A missing file reads as empty; the
// first write creates it.
//
// Every write goes to the file at once, under a lock file beside it that
// other programs on the file honour: the file is read again under the lock,
// changed, written to a temporary file of a name of its own and renamed over
// it, so a crash leaves the old file or the new one and two programs never
// lose each other's keys; what a killed save left beside the file goes at the
// next save. A file that exists but cannot be read, or that is read-only, is
// never written: the write fails and says so, every time.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

    // False when the file could not be written (Problem() says why); inside
    // a Batch the write is held and the Batch's save tells.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    bool WriteBool(std::string_view section, std::string_view key, bool value);
    bool WriteFloat(std::string_view section, std::string_view key, double value);

    // While a Batch lives, reads and writes work on a copy of the file kept
    // in memory, and the writes go to the file once, when the Batch is
    // committed or goes: a style's hundreds of keys then cost one write.
    class Batch {
    public:
        explicit Batch(const IniFile& ini);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Writes what the Batch holds now; false when that failed. An inner
        // Batch leaves it to the outer one and answers true.
        bool Commit();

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

    // False, after saying so as a failed save does, when the file exists but
    // cannot be read: what replaces or removes it would lose what it holds.
    bool CheckReadable() const;

    // What makes the file unfit to be read as it stands, empty when nothing
    // does: a folder in its place or no right to read it, and with
    // wholeWanted also no bytes at all or a last line without its line end
    // (every line this class writes has one: the file was cut short). A
    // missing file is fit: every key reads its fallback.
    std::string Unfit(bool wholeWanted) const;
    // Tells through the problem report that the file was not used, why, and
    // what is used in its place: once, and again only after the file was
    // used whole since (Used).
    void TellNotUsed(const std::string& why, const std::string& instead) const;
    void Used() const;

    // What went wrong with the last save, naming the file and the reason;
    // empty when it succeeded.
    const std::string& Problem() const { return problem_; }

    // Where failed saves are told (the program shows them to the user). Every
    // failed save is told, each time: the agent's action did not happen.
    using ProblemReport = std::function<void(const std::string& text)>;
    static void SetProblemReport(ProblemReport report);

    // One action of the agent that saves several times (closing the
    // program saves every window's layout): while one lives, a failure is
    // told once however many saves meet it.
    class Action {
    public:
        Action();
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;
    };

    // Longer lines are cut to this many bytes on reading: a damaged file
    // costs no more than its length to read.
    static constexpr size_t MaxLineLength = 64 * 1024;

    // How many times this process has read and parsed a file whole, so that
    // a test can count what a series of reads cost.
    static unsigned long FilesRead();

private:
    struct Line {
        std::string text;
        enum Kind { Other, Section, Entry } kind = Other;
        std::string name;   // section or key, trimmed
        std::string value;  // entry value, trimmed
    };
    // The file's lines with its sections and keys indexed.
    struct Contents {
        std::vector<Line> lines;
        // Lower-cased name -> header line of the section's first occurrence.
        std::unordered_map<std::string, int> sections;
        // Lower-cased "section" '\n' "key" -> line of the key's first entry
        // in the section's first occurrence.
        std::unordered_map<std::string, int> keys;
        void Index();
        int FindSection(std::string_view section) const;
        int FindKey(std::string_view section, std::string_view key) const;
        int SectionEnd(int header) const;
        // How the read went: the file missing, read, or why it could not be.
        enum class State { Missing, Read, Unreadable } state = State::Missing;
        std::string unreadable;
        bool empty = false;
        bool lastLineCut = false;
    };
    using Edit = std::function<void(Contents&)>;
    // The identity of the file as last read: a changed file has changed one
    // of these (saves rename a new file over it).
    struct Stamp {
        bool valid = false;
        unsigned long long device = 0, inode = 0, size = 0;
        long long modified = 0, changed = 0;
        bool operator==(const Stamp&) const = default;
    };
    enum class ReadResult { Missing, Read, Unreadable };

    const Contents& Current() const;
    static ReadResult ReadFile(const std::string& native, Contents& into, Stamp& stamp, std::string& reason);
    // Applies edit to the held copy in a Batch, else saves it at once.
    bool Apply(const Edit& edit);
    // Under the lock: read again, apply the edits, write beside, rename over.
    bool Save(const std::vector<Edit>& edits) const;
    bool Fail(const std::string& text) const;
    void Succeeded() const;

    std::string path_;
    mutable Contents cache_;
    mutable Stamp stamp_;
    // The held copy and its edits while a Batch lives.
    mutable Contents held_;
    mutable std::vector<Edit> edits_;
    mutable bool holding_ = false;
    mutable std::string problem_;
};
