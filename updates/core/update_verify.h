#pragma once
// The check of a waiting update archive before it is handed to the installer:
// the trailer's marker and edition date, and the maker's signature, with the
// messages and the offer to delete a rejected file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "updates/core/update_archive.h"

class Prompter;

// The caption of the update's messages.
inline constexpr const char* kUpdateCaption = "Vellomark Quotation System";

// -1 the file does not exist or cannot be read (nothing more is examined),
// 0 rejected, 1 accepted. currentDate is the settings record's xtop_date.
// A signed archive must also hold only plain data-file names, which the
// installer demands too: checked here, before the program ends for it.
// With searching set a bad download is passed over silently. A rejected
// archive the agent keeps is remembered as refused.
int VerifyUpdateArchive(const std::string& path, const std::string& currentDate, const ArchiveKey& publicKey,
                        bool searching, Prompter& prompter);

// The message for an archive that cannot be read: its name and the system's
// reason (error, errno of the failed read; 0 when none was given).
std::string UnreadableArchiveMessage(const std::string& path, int error);
// The message for a damaged archive; the installer shows it too. The
// archive is named by its own name.
std::string BadDownloadMessage(const std::string& path);
// The message for an archive whose signature is not the trusted key's: it
// may have been tampered with.
std::string UntrustedSignatureMessage(const std::string& path);
// What an archive's trailer and signature refuse: a bad download when the
// trailer is missing or not the maker's, an untrusted signature when the
// trailer is right but the signature does not match the trusted key; empty
// when both are right. The installer checks the same.
std::string SignatureCheckMessage(const std::string& path, const std::vector<uint8_t>& image, const ArchiveKey& key);
// The message for an archive holding a member that is not a plain data file.
std::string UnsafeMemberMessage(const std::string& path, const std::string& member);
// The first member name of an image that is not a plain data file, empty
// when all are; nothing when the member list is damaged.
std::optional<std::string> FirstUnsafeMember(const std::vector<uint8_t>& image);
