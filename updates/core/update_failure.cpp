#include "updates/core/update_failure.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/prompter.h"

namespace fs = std::filesystem;

namespace {

// Both files are a few lines; anything longer was not written by us.
constexpr std::streamsize kMaxListSize = 64 * 1024;

std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(kMaxListSize), '\0');
    in.read(text.data(), kMaxListSize);
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::vector<std::string> lines;
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Written beside and renamed over, so a reader never sees half a list.
bool WriteWhole(const fs::path& path, const std::string& text) {
    const fs::path partial = path.string() + ".new";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written) {
        std::remove(partial.c_str());
        return false;
    }
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) std::remove(partial.c_str());
    return !error;
}

// A name from the result file is used only as a plain archive name of the folder.
bool PlainArchiveName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return false;
    if (name.size() < 4) return false;
    std::string extension = name.substr(name.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".cmp";
}

struct Identity {
    long long size = -1;
    long long modified = 0;
};

bool IdentityOf(const std::string& path, Identity& identity) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    identity.size = static_cast<long long>(info.st_size);
    identity.modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return true;
}

struct RefusedEntry {
    Identity identity;
    std::string name;
};

std::vector<RefusedEntry> ReadRefused(const fs::path& folder) {
    std::vector<RefusedEntry> entries;
    for (const std::string& line : ReadLines(folder / RefusedArchivesFile)) {
        std::istringstream in(line);
        RefusedEntry entry;
        if (!(in >> entry.identity.size >> entry.identity.modified)) continue;
        in.get();
        std::getline(in, entry.name);
        if (PlainArchiveName(entry.name)) entries.push_back(entry);
    }
    return entries;
}

bool Same(const Identity& a, const Identity& b) { return a.size == b.size && a.modified == b.modified; }

}  // namespace

bool SaveUpdateFailure(const std::string& folder, const UpdateFailure& failure) {
    std::string text;
    std::istringstream lines(failure.message);
    for (std::string line; std::getline(lines, line);) text += "text " + line + "\n";
    for (const std::string& archive : failure.archives) text += "archive " + fs::path(archive).filename().string() + "\n";
    if (failure.passing) text += "passing\n";
    return WriteWhole(fs::path(folder) / UpdateResultFile, text);
}

bool ReportUpdateFailure(const std::string& folder, const std::string& caption, Prompter& prompter) {
    const fs::path file = fs::path(folder) / UpdateResultFile;
    std::error_code error;
    if (!fs::exists(file, error)) return false;
    const std::vector<std::string> lines = ReadLines(file);
    // Gone before anything is shown: the failure is told once.
    fs::remove(file, error);
    std::string message;
    std::vector<std::string> archives;
    bool passing = false;
    for (const std::string& line : lines) {
        if (line == "passing") {
            passing = true;
        } else if (line.rfind("text ", 0) == 0) {
            message += (message.empty() ? "" : "\n") + line.substr(5);
        } else if (line.rfind("archive ", 0) == 0) {
            const std::string name = line.substr(8);
            const fs::path path = fs::path(folder) / name;
            if (PlainArchiveName(name) && fs::is_regular_file(path, error)) archives.push_back(path.string());
        }
    }
    if (message.empty()) return false;
    // A sound archive stays, to be offered again once the folder can take it.
    if (passing && !archives.empty()) {
        prompter.Message(caption, message + "\nThe update is kept and offered again at the next start.");
        return true;
    }
    prompter.Message(caption, message);
    if (archives.empty()) return true;
    if (prompter.AskYesNo(caption, "Delete this file? (Recommended)")) {
        for (const std::string& path : archives) fs::remove(path, error);
    } else {
        for (const std::string& path : archives) RememberRefusedArchive(path);
    }
    return true;
}

bool OfferToDeleteRefused(const std::string& path, const std::string& caption, Prompter& prompter) {
    if (prompter.AskYesNo(caption, "Delete this file? (Recommended)")) {
        std::error_code error;
        fs::remove(path, error);
        return !error;
    }
    RememberRefusedArchive(path);
    return false;
}

bool ArchiveRefused(const std::string& path) {
    Identity now;
    if (!IdentityOf(path, now)) return false;
    const fs::path archive(path);
    for (const RefusedEntry& entry : ReadRefused(archive.parent_path().empty() ? "." : archive.parent_path())) {
        if (entry.name == archive.filename().string() && Same(entry.identity, now)) return true;
    }
    return false;
}

void RememberRefusedArchive(const std::string& path) {
    RefusedEntry added;
    const fs::path archive(path);
    added.name = archive.filename().string();
    if (!PlainArchiveName(added.name) || !IdentityOf(path, added.identity)) return;
    const fs::path folder = archive.parent_path().empty() ? "." : archive.parent_path();
    std::string text;
    // Entries of archives since deleted or replaced are dropped.
    for (const RefusedEntry& entry : ReadRefused(folder)) {
        Identity now;
        if (entry.name == added.name || !IdentityOf((folder / entry.name).string(), now) || !Same(now, entry.identity))
            continue;
        text += std::to_string(entry.identity.size) + " " + std::to_string(entry.identity.modified) + " " + entry.name + "\n";
    }
    text += std::to_string(added.identity.size) + " " + std::to_string(added.identity.modified) + " " + added.name + "\n";
    WriteWhole(folder / RefusedArchivesFile, text);
}
