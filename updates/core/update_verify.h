#pragma once
// The check of a waiting update archive before it is handed to the installer:
// the trailer's marker and edition date, and the maker's signature, with the
// messages and the offer to delete a rejected file.

#include <string>

#include "updates/core/update_archive.h"

class Prompter;

// The caption of the update's messages.
inline constexpr const char* kUpdateCaption = "Vellomark Quotation System";

// -1 the file does not exist or cannot be read (nothing more is examined),
// 0 rejected, 1 accepted. currentDate is the settings record's xtop_date.
// With searching set a bad download is passed over silently.
int VerifyUpdateArchive(const std::string& path, const std::string& currentDate, const ArchiveKey& publicKey,
                        bool searching, Prompter& prompter);

// The message for a damaged or foreign archive; the installer shows it too.
std::string BadDownloadMessage(const std::string& path);
