/*
 * Decides whether an update archive may go to the installer. VerifyUpdateArchive reads the file
 * into memory once and runs its checks on that image: trailer and signature first, then member
 * names, then the edition date. The helpers return message texts or results and show nothing
 * themselves; only VerifyUpdateArchive talks to the prompter.
 */
#include "updates/core/update_verify.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/prompter.h"
#include "updates/core/update_failure.h"

namespace {

std::string OwnName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

std::string UnreadableArchiveMessage(const std::string& path, int error) {
    return "Could not open " + path + ": " + (error != 0 ? std::strerror(error) : "it could not be read") + ".";
}

std::string BadDownloadMessage(const std::string& path) {
    return path + " is not Compatible with the current version " + " of Vellomark. It appears to be a bad download " +
           " Please download the newest " + OwnName(path) + " in order to use this update";
}

std::string UntrustedSignatureMessage(const std::string& path) {
    return path + " is not signed by the trusted key of Vellomark. It may have been tampered with, so it will not " +
           "be installed. Please download the newest " + OwnName(path) + " from Vellomark in order to use this update";
}

std::string SignatureCheckMessage(const std::string& path, const std::vector<uint8_t>& image, const ArchiveKey& key) {
    const auto trailer = ReadArchiveTrailer(image);
    if (!trailer || trailer->marker != ArchiveMarker) return BadDownloadMessage(path);
    // An empty string means no objection, so callers test the result with empty().
    return ArchiveSignatureValid(image, key) ? std::string() : UntrustedSignatureMessage(path);
}

std::string UnsafeMemberMessage(const std::string& path, const std::string& member) {
    return path + " holds \"" + member + "\", which is not a data file of this folder. Nothing was installed.";
}

// Three outcomes: no value for a damaged member list, an empty string when every name passes,
// otherwise the first offending name. Callers must test for a value before looking at the string.
std::optional<std::string> FirstUnsafeMember(const std::vector<uint8_t>& image) {
    std::string error;
    const auto names = ReadArchiveMemberNames(image, error);
    if (!names) return std::nullopt;
    for (const std::string& name : *names)
        if (!SafeMemberName(name)) return name;
    return std::string();
}

int VerifyUpdateArchive(const std::string& path, const std::string& currentDate, const ArchiveKey& publicKey,
                        bool searching, Prompter& prompter) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return -1;
    std::vector<uint8_t> image;
    // Cleared so that a stale code from an earlier call cannot be reported as the reason for this
    // read's failure.
    errno = 0;
    if (!ReadWholeFile(path, image)) {
        prompter.Message(kUpdateCaption, UnreadableArchiveMessage(path, errno));
        return -1;
    }
    const auto trailer = ReadArchiveTrailer(image);
    // A trailer alone proves nothing: the signature must be the maker's too.
    const std::string refused = SignatureCheckMessage(path, image, publicKey);
    // Members are listed only once the signature has passed. No value here therefore means either
    // a refusal or a damaged member list, and the last branch tells them apart by whether refused
    // is empty.
    const std::optional<std::string> unsafe = refused.empty() ? FirstUnsafeMember(image) : std::nullopt;
    if (unsafe) {
        if (!unsafe->empty()) {
            if (searching) return 0;
            prompter.Message(kUpdateCaption, UnsafeMemberMessage(path, *unsafe));
        } else if (std::strcmp(trailer->date, currentDate.c_str()) >= 0) {
            return 1;
        } else {
            prompter.Message(kUpdateCaption, path + " is not Compatible with the current " + "version of Vellomark, it appears to be " +
                                         "for an older version of the software");
        }
    } else {
        if (searching) return 0;
        prompter.Message(kUpdateCaption, refused.empty() ? BadDownloadMessage(path) : refused);
    }
    // Reached only after a rejection message was shown; the silent returns for searching leave the
    // file alone without an offer to delete it.
    OfferToDeleteRefused(path, kUpdateCaption, prompter);
    return 0;
}
