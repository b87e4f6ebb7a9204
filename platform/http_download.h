#pragma once
// Fetches one web resource into a file: http and https only (redirects too,
// never to another scheme), with time-outs and a size cap. The file appears
// only when the transfer is complete; a failure, a cancel or an HTTP error
// leave no file behind.

#include <cstdint>
#include <functional>
#include <string>

struct DownloadOptions {
    long connectSeconds = 20;
    // The whole transfer is given up when slower than 1 byte/s for this long.
    long stallSeconds = 60;
    uint64_t maxBytes = 512ull * 1024 * 1024;
    // Called with bytes so far and expected bytes (0 when unknown) and a
    // status text; true cancels.
    std::function<bool(uint64_t done, uint64_t total, const std::string& status)> progress;
};

enum class DownloadOutcome { Complete, Failed, HttpError, Cancelled, TooLarge, Refused };

struct DownloadResult {
    DownloadOutcome outcome = DownloadOutcome::Failed;
    long httpStatus = 0;
    std::string message;
    bool Ok() const { return outcome == DownloadOutcome::Complete; }
};

DownloadResult DownloadToFile(const std::string& url, const std::string& target, const DownloadOptions& options);
