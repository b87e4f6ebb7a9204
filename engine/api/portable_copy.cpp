// Copies of the system for removable media: the whole program folder for a
// flash drive, or the handheld edition for a memory card. The destination is a
// folder the user chose (a mounted drive); the working folder is the program
// folder. Mounting, dismounting and starting programs from the medium are left
// to the desktop.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/info_rec.h"
#include "engine/base/xrdir.h"
#include "engine/base/xrfile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFlashFolder = "vellmark";
constexpr const char* kCardFolder = "Vellmark";
constexpr const char* kLauncherFolder = "PALM/Launcher";
constexpr const char* kHandheldProgram = "Vellmark.prc";
constexpr const char* kMobileProgram = "Pellmobile.exe";
constexpr const char* kPhoneProgram = "PellPhone.exe";
constexpr const char* kFileList = "pda.dat";
// Offset in the settings record of the byte that ClearNetworkFlag sets to zero.
constexpr int kNetworkByte = 254;
// A program file is scanned this far at most for its version marker.
constexpr std::uintmax_t kLargestProgram = 64u << 20;

// One entry of PDAVer.dat, 112 bytes: 12 blanks, then two version texts of 50
// bytes (zero-padded).
constexpr int kVersionTextSize = 50;
constexpr int kVersionEntrySize = 12 + 2 * kVersionTextSize;
// Zero-filled by default, so a program that is not in the folder still gets an entry in
// PDAVer.dat, with empty texts.
struct VersionEntry {
    char first[kVersionTextSize] = {};
    char second[kVersionTextSize] = {};
};

// Counts the steps of a copy and hands the count to the progress callback. In a count-only run the
// callback is not called and the copy functions write nothing, but they go through the same steps,
// so the total can be had beforehand.
class Copier {
public:
    Copier(CopyProgress progress, bool countOnly) : progress_(progress), countOnly_(countOnly) {}

    bool CountOnly() const { return countOnly_; }
    int Steps() const { return steps_; }

    void Step() {
        ++steps_;
        // A nonzero answer cancels: the exception leaves the copy function and becomes the message
        // in Populate. Files already copied stay on the medium.
        if (!countOnly_ && progress_ && progress_(steps_)) throw ExceptionError("Canceled");
    }
    void Finish() const {
        // Repeats the last count and ignores the answer, as nothing is left to cancel.
        if (!countOnly_ && progress_) progress_(steps_);
    }

private:
    CopyProgress progress_;
    bool countOnly_;
    int steps_ = 0;
};

void Check(const std::error_code& error, const char* what, const fs::path& path) {
    if (error) throw ExceptionError(what, path.string().c_str(), error.message().c_str());
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // Compares the folders themselves, not their spelling, so a link to the program folder is
    // recognised. A folder that does not exist yet counts as different.
    return fs::equivalent(a, b, error) && !error;
}

// The user's choice, refused when it is the root or the home folder itself (a
// copy there would scatter the program over the system or the user's files), or
// when it or its copy folder is the program folder: the card's copy empties its
// folder and replaces programs at its root.
fs::path Destination(const char* chosen, const fs::path& program, const char* copyFolder) {
    if (!chosen || !*chosen) throw ExceptionError("No destination folder chosen");
    std::error_code error;
    // Links and dots are resolved first so that the tests below see the real folder: a link to the
    // root is refused like the root itself.
    const fs::path folder = fs::weakly_canonical(fs::path(chosen), error);
    Check(error, "Destination not found:", chosen);
    if (!fs::is_directory(folder, error)) throw ExceptionError("Destination not found:", chosen);
    if (folder == folder.root_path()) throw ExceptionError("Cannot copy to the root folder:", chosen);
    if (const char* home = std::getenv("HOME"); home && *home) {
        const fs::path homeFolder = fs::weakly_canonical(fs::path(home), error);
        // A HOME that cannot be resolved skips this test instead of stopping the copy.
        if (!error && folder == homeFolder) throw ExceptionError("Cannot copy to the home folder:", chosen);
    }
    if (SameFolder(folder, program) || SameFolder(folder / copyFolder, program))
        throw ExceptionError("Cannot copy into the program folder:", chosen);
    return folder;
}

void MakeFolder(const fs::path& folder) {
    std::error_code error;
    // Makes missing parent folders too; a folder that already exists is no error.
    fs::create_directories(folder, error);
    Check(error, "Could not Create", folder);
}

void CopyInto(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    Check(error, "Could not copy", source);
}

void RemoveIfThere(const fs::path& file) {
    std::error_code error;
    // fs::remove does not treat a missing file as an error, so only a real failure throws.
    fs::remove(file, error);
    Check(error, "Could not delete", file);
}

// The regular files of a folder, with their names as stored.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    // The list is complete before it is returned, so callers may delete these files while going
    // through it. Subfolders are left out.
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file()) files.push_back(it->path());
    // The loop also ends on an error, which is raised here so that a partial list is not taken for
    // the whole folder.
    Check(error, "Could not list", folder);
    return files;
}

// A name of the program folder as it is stored (names match without case).
fs::path FindInFolder(const fs::path& folder, const char* name) {
    for (const fs::path& file : FilesIn(folder))
        if (strcasecmp(file.filename().string().c_str(), name) == 0) return file;
    // When nothing matches, the name comes back as given, and the caller's own test or open meets
    // the missing file.
    return folder / name;
}

// The copy must not start in multi-user mode: the user folders stay behind.
void ClearNetworkFlag(const fs::path& settings) {
    // Opening for both reading and writing does not truncate the file, so anything after the
    // record stays as it was.
    std::fstream file(settings, std::ios::in | std::ios::out | std::ios::binary);
    if (!file) throw ExceptionError("Could not open", settings.string().c_str());
    std::vector<char> record(InfoRecSize);
    if (!file.read(record.data(), InfoRecSize)) throw ExceptionError("Bad Load Error", settings.string().c_str());
    record[kNetworkByte] = 0;
    // The read left the stream behind the record; without going back, the changed record would be
    // written after the old one.
    file.seekp(0);
    if (!file.write(record.data(), InfoRecSize)) throw ExceptionError("Could not write", settings.string().c_str());
}

void PutMessage(char* message, const char* text) {
    // The buffer may be null; a text that is too long is cut to fit.
    if (message) std::snprintf(message, PortableMessageSize, "%s", text);
}

int FieldLength(char tag) {
    // Tells HandheldVersion how many bytes to jump ahead from the byte it has just looked at: an
    // 'n' at 40 leads on to 42, a byte not listed here to 51. The result is at least 1, so the
    // scan always moves forward.
    switch (tag) {
        case 'b': return 5;
        case 'c': return 10;
        case 'e': return 1;
        case 'h': return 9;
        case 'i': return 7;
        case 'n': return 2;
        case 'u': return 3;
        case 's': return 6;
        case 'r': return 3;
        default: return 11;
    }
}

// The zero-terminated text at position, and where the next one starts.
std::string TextAt(const std::vector<char>& bytes, size_t& position) {
    std::string text;
    while (position < bytes.size() && bytes[position] != '\0') text += bytes[position++];
    // Steps over the closing zero. At the end of the bytes this goes past them, and further calls
    // then return empty texts.
    ++position;
    return text;
}

// A full-length text fills its field without a terminator: the fields are fixed.
void CopyVersionText(char* target, const std::string& text) {
    std::memset(target, 0, kVersionTextSize);
    // Texts longer than 50 bytes are cut; shorter ones keep the zeros set above.
    std::memcpy(target, text.data(), std::min(text.size(), static_cast<size_t>(kVersionTextSize)));
}

// The version texts a program file carries after its marker.
VersionEntry HandheldVersion(const fs::path& program) {
    // Looks for the marker's first ten characters followed by 'r'. The rest of the text holding
    // that 'r' is dropped, the next zero-terminated text is the first version text and the one
    // after it the second.
    static constexpr char kMarker[] = "tobiasferne";
    constexpr size_t kCompared = 10;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(program, error);
    Check(error, "Could not open", program);
    // Tested before memory for the whole file is set aside.
    if (size > kLargestProgram) throw ExceptionError("PDAVersion was not found!");
    std::vector<char> bytes(static_cast<size_t>(size));
    std::ifstream file(program, std::ios::binary);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw ExceptionError("Could not open", program.string().c_str());

    // at stands on the possible 'r'. The scan starts at 8, so the test against kCompared is needed
    // to keep the comparison from reaching in front of the buffer.
    for (size_t at = 8; at < bytes.size(); at += static_cast<size_t>(FieldLength(bytes[at]))) {
        if (bytes[at] != 'r' || at < kCompared || std::memcmp(&bytes[at - kCompared], kMarker, kCompared) != 0)
            continue;
        size_t position = at;
        TextAt(bytes, position);
        VersionEntry entry;
        CopyVersionText(entry.first, TextAt(bytes, position));
        std::string second = TextAt(bytes, position);
        // A leading '&' goes together with the character after it: "&x7" becomes "7", and a lone
        // "&" becomes empty.
        if (!second.empty() && second[0] == '&') second.erase(0, std::min<size_t>(2, second.size()));
        if (second.empty()) {
            // Without a second text, a digit from 0 to 2 found 52 bytes after the marker's start
            // is used: with the 'r' at 100, that is byte 142. Any other byte leaves the text
            // empty.
            const size_t digitAt = at - kCompared + 52;
            if (digitAt < bytes.size() && bytes[digitAt] >= '0' && bytes[digitAt] <= '2')
                second.assign(1, bytes[digitAt]);
        }
        CopyVersionText(entry.second, second);
        return entry;
    }
    throw ExceptionError("PDAVersion was not found!");
}

// A name from pda.dat, kept inside the program folder.
std::vector<fs::path> ListedFiles(const fs::path& programFolder, const std::string& name) {
    const bool drive = name.size() >= 2 && name[1] == ':';
    // This tests the name as written; the resolved path is tested again below, because a link
    // inside the folder could still lead out of it.
    if (name.find("..") != std::string::npos || name[0] == '/' || name[0] == '\\' || drive)
        throw ExceptionError("Not a file of the program folder:", name.c_str());
    std::vector<fs::path> files;
    xrdir dir;
    for (bool found = dir.FindFirst(name.c_str()); found; found = dir.FindNext()) {
        std::string relative = name;
        const size_t slash = relative.find_last_of("\\/");
        // The folder part of the listed name is put back in front of the found one: a find of
        // A.DAT for DATA\*.DAT becomes DATA/A.DAT.
        relative = (slash == std::string::npos ? "" : relative.substr(0, slash + 1)) + dir.FoundName();
        for (char& c : relative)
            if (c == '\\') c = '/';
        std::error_code error;
        const fs::path resolved = fs::weakly_canonical(programFolder / relative, error);
        Check(error, "Could not find", relative);
        // Seen from /p/app, the file /p/other/x is "../other/x" and is refused. This relies on
        // programFolder being resolved already, as ProgramFolder returns it.
        const std::string inside = resolved.lexically_relative(programFolder).string();
        if (inside.empty() || inside.rfind("..", 0) == 0)
            throw ExceptionError("Not a file of the program folder:", name.c_str());
        files.push_back(resolved);
    }
    return files;
}

std::vector<std::string> FileListNames(const fs::path& list) {
    std::ifstream file(list, std::ios::binary);
    if (!file) throw ExceptionError("Could not open", list.string().c_str());
    std::vector<std::string> names;
    std::string line;
    while (std::getline(file, line)) {
        // Only the part before the first blank or line end counts: "CALC.DAT 12" gives "CALC.DAT",
        // and a line that starts with a blank is skipped.
        const size_t end = line.find_first_of(" \r\n");
        std::string name = line.substr(0, end);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

fs::path ProgramFolder() {
    std::error_code error;
    // If current_path fails it gives an empty path, on which canonical fails in turn, so one check
    // covers both.
    fs::path folder = fs::canonical(fs::current_path(error), error);
    Check(error, "Program folder not found", ".");
    return folder;
}

int FlashDrive(Copier& copier, const char* destination) {
    const fs::path program = ProgramFolder();
    const fs::path target = Destination(destination, program, kFlashFolder) / kFlashFolder;
    if (!copier.CountOnly()) MakeFolder(target);
    // Takes one step for each file in both modes, so the count-only total matches a full copy of
    // the same folder.
    for (const fs::path& file : FilesIn(program)) {
        if (!copier.CountOnly()) CopyInto(file, target / file.filename());
        copier.Step();
    }
    // Changes the copy, not the program folder's own settings, and so has to follow the copying.
    // Without a settings file the run ends here with an error.
    if (!copier.CountOnly()) ClearNetworkFlag(target / FindInFolder(program, "pell.prm").filename());
    copier.Finish();
    return copier.Steps();
}

// The steps are one for the handheld program, one for each of the two other programs present, one
// for each old file and one for each listed file: with both programs, 5 old files and 30 listed
// ones, 38. A real run fails without the handheld program; the other two may be absent.
int SDCard(Copier& copier, const char* destination) {
    const fs::path program = ProgramFolder();
    const fs::path card = Destination(destination, program, kCardFolder);
    VersionEntry versions[3];

    const fs::path launcher = card / kLauncherFolder;
    const fs::path handheld = FindInFolder(program, kHandheldProgram);
    if (!copier.CountOnly()) {
        MakeFolder(launcher);
        RemoveIfThere(launcher / "Vellomark.prc");
        // Read before the copy, so a program without a version marker ends the run before it
        // reaches the card.
        versions[0] = HandheldVersion(handheld);
        CopyInto(handheld, launcher / kHandheldProgram);
        RemoveIfThere(launcher / "LAUNCHER.DAT");
    }
    copier.Step();

    const struct {
        const char* source;
        const char* target;
        int entry;
    } programs[] = {{kMobileProgram, "Vellomark.exe", 1}, {kPhoneProgram, "ZEB Phone.exe", 2}};
    for (const auto& p : programs) {
        const fs::path source = FindInFolder(program, p.source);
        if (!fs::exists(source)) continue;
        if (!copier.CountOnly()) {
            versions[p.entry] = HandheldVersion(source);
            CopyInto(source, card / p.target);
        }
        copier.Step();
    }

    const fs::path folder = card / kCardFolder;
    if (!copier.CountOnly()) MakeFolder(folder);
    // A count-only run has not made the folder, so it may be missing here.
    if (fs::exists(folder)) {
        // Emptied before PDAVer.dat and the listed files are written; afterwards the new files
        // would be deleted with the old.
        for (const fs::path& old : FilesIn(folder)) {
            if (!copier.CountOnly()) RemoveIfThere(old);
            copier.Step();
        }
    }
    if (!copier.CountOnly()) {
        std::string entries;
        // The order is fixed by the index: handheld program first, then the two of the table
        // above, giving 3 times 112 bytes.
        for (const VersionEntry& version : versions) {
            entries.append(12, ' ');
            entries.append(version.first, kVersionTextSize);
            entries.append(version.second, kVersionTextSize);
        }
        static_assert(3 * kVersionEntrySize == 336);
        std::ofstream out(folder / "PDAVer.dat", std::ios::binary | std::ios::trunc);
        if (!out.write(entries.data(), static_cast<std::streamsize>(entries.size())))
            throw ExceptionError("Could not write", (folder / "PDAVer.dat").string().c_str());
    }

    for (const std::string& name : FileListNames(FindInFolder(program, kFileList))) {
        for (const fs::path& file : ListedFiles(program, name)) {
            // Files from subfolders land side by side in the one folder; of two with the same
            // name, the later replaces the earlier.
            if (!copier.CountOnly()) CopyInto(file, folder / file.filename());
            copier.Step();
        }
    }
    return copier.Steps();
}

// Runs a copy and leaves its outcome in message. After a failure the steps taken so far are
// returned, so the message, not the number, tells whether the copy was completed. A count-only run
// that succeeds leaves the same closing text as a real one.
template <typename Body>
int Populate(CopyProgress progress, char* message, int countOnly, const char* done, Body body) {
    Copier copier(progress, countOnly != 0);
    try {
        const int steps = body(copier);
        PutMessage(message, done);
        return steps;
    } catch (const ExceptionError& e) {
        PutMessage(message, e.GetData());
        return copier.Steps();
    }
}

}  // namespace

extern "C" int PopulateFlashDrive(CopyProgress progress, const char* destination, char* message, int countOnly) {
    return Populate(progress, message, countOnly, "Flash Drive Updated, ready to use Vellomark on another computer",
                    [destination](Copier& copier) { return FlashDrive(copier, destination); });
}

extern "C" int PopulateSDCard(CopyProgress progress, const char* destination, char* message, int countOnly) {
    return Populate(progress, message, countOnly, "SD Card Updated, ready to plug into your PDA",
                    [destination](Copier& copier) { return SDCard(copier, destination); });
}
