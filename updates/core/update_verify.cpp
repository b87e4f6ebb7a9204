#include "updates/core/update_verify.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/prompter.h"

std::string BadDownloadMessage(const std::string& path) {
    return path + " is not Compatible with the current version " + " of Vellomark. It appears to be a bad download " +
           " Please download the newest update.cmp in order to use this update";
}

int VerifyUpdateArchive(const std::string& path, const std::string& currentDate, const ArchiveKey& publicKey,
                        bool searching, Prompter& prompter) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return -1;
    std::vector<uint8_t> image;
    if (!ReadWholeFile(path, image)) {
        prompter.Message(kUpdateCaption, "could not open file!");
        return -1;
    }
    const auto trailer = ReadArchiveTrailer(image);
    // A trailer alone proves nothing: the signature must be the maker's too.
    if (trailer && trailer->marker == ArchiveMarker && ArchiveSignatureValid(image, publicKey)) {
        if (std::strcmp(trailer->date, currentDate.c_str()) >= 0) return 1;
        prompter.Message(kUpdateCaption, path + " is not Compatible with the current " + "version of Vellomark, it appears to be " +
                                     "for an older version of the software");
    } else {
        if (searching) return 0;
        prompter.Message(kUpdateCaption, BadDownloadMessage(path));
    }
    if (prompter.AskYesNo(kUpdateCaption, "Delete this file? (Recommended)")) std::filesystem::remove(path, error);
    return 0;
}
