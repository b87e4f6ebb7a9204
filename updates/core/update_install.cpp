#include "updates/core/update_install.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "updates/core/update_verify.h"
#include "platform/prompter.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct CheckedArchive {
    std::string path;
    bool monthly = false;
    std::string date;
    std::vector<ArchiveMember> members;
};

// The existing file of the folder whose name matches without regard to case.
fs::path PlaceFor(const fs::path& folder, const std::string& name) {
    std::error_code error;
    const std::string wanted = Lower(name);
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (Lower(entry.path().filename().string()) == wanted) return entry.path();
    }
    return folder / name;
}

// Empty when written; otherwise why not (a full disk says so).
std::string WriteFile(const fs::path& path, const uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return std::strerror(errno);
    std::string why;
    if (size > 0 && std::fwrite(data, 1, size, out) != size) why = std::strerror(errno);
    if (std::fclose(out) != 0 && why.empty()) why = std::strerror(errno);
    return why;
}

// "YYYYMMDD" as the stamp files keep dates, "YYYY/0M/0D HH:ii".
std::string StampOf(const std::string& date) {
    if (date.size() < 8) return {};
    return date.substr(0, 4) + "/" + date.substr(4, 2) + "/" + date.substr(6, 2) + " 00:00";
}

}  // namespace

bool InstallUpdateArchives(const std::string& folder, const std::vector<std::string>& archives,
                           const ArchiveKey& publicKey, Prompter& prompter, UpdateFailure* failure) {
    // passing: the archives are sound and the folder failed (a full disk).
    const auto refuse = [&](const std::string& message, std::vector<std::string> concerned, bool passing = false) {
        prompter.Error(kUpdateCaption, message);
        if (failure != nullptr) *failure = {message, std::move(concerned), passing};
        return false;
    };
    std::vector<CheckedArchive> checked;
    for (const std::string& path : archives) {
        std::vector<uint8_t> image;
        errno = 0;
        if (!ReadWholeFile(path, image)) return refuse(UnreadableArchiveMessage(path, errno), {});
        const auto trailer = ReadArchiveTrailer(image);
        if (const std::string refused = SignatureCheckMessage(path, image, publicKey); !refused.empty())
            return refuse(refused, {path});
        // The names first: nothing is unpacked from an archive that names a program.
        const std::optional<std::string> unsafe = FirstUnsafeMember(image);
        if (!unsafe) return refuse(BadDownloadMessage(path), {path});
        if (!unsafe->empty()) return refuse(UnsafeMemberMessage(path, *unsafe), {path});
        std::string error;
        auto members = ReadArchiveMembers(image, error);
        if (!members) return refuse(BadDownloadMessage(path), {path});
        CheckedArchive archive;
        archive.path = path;
        archive.monthly = Lower(fs::path(path).filename().string()) == "monthly.cmp";
        archive.date = trailer->date;
        archive.members = std::move(*members);
        checked.push_back(std::move(archive));
    }

    const fs::path root(folder);
    const fs::path staging = root / UpdateStagingFolder;
    std::error_code error;
    fs::remove_all(staging, error);
    if (!fs::create_directory(staging, error))
        return refuse("Could not create " + staging.string() + " (" + error.message() + "). Nothing was installed.",
                      archives, true);
    // Everything is unpacked before anything is replaced, so a full disk
    // leaves the old data whole.
    for (std::size_t a = 0; a < checked.size(); ++a) {
        for (const ArchiveMember& member : checked[a].members) {
            const std::string why =
                WriteFile(staging / (std::to_string(a) + "." + member.name), member.data.data(), member.data.size());
            if (!why.empty()) {
                // The staged files go first: the space is wanted for the message.
                fs::remove_all(staging, error);
                return refuse("Could not write " + member.name + " (" + why + "). Nothing was installed.", archives,
                              true);
            }
        }
    }
    for (std::size_t a = 0; a < checked.size(); ++a) {
        for (const ArchiveMember& member : checked[a].members) {
            fs::rename(staging / (std::to_string(a) + "." + member.name), PlaceFor(root, member.name), error);
            if (error)
                return refuse("Could not replace " + member.name + " (" + error.message() + ")", archives, true);
        }
        const std::string stamp = StampOf(checked[a].date);
        const fs::path stampFile = PlaceFor(root, checked[a].monthly ? "MONTHLY.DAT" : "UPDATE.DAT");
        if (!stamp.empty()) WriteFile(stampFile, reinterpret_cast<const uint8_t*>(stamp.data()), stamp.size());
        fs::remove(checked[a].path, error);
    }
    fs::remove_all(staging, error);
    // The product index is rebuilt by the program's next start.
    WriteFile(PlaceFor(root, "index.tmp"), nullptr, 0);
    return true;
}
