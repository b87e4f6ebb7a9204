#include "platform/http_download.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

struct Transfer {
    std::FILE* out = nullptr;
    uint64_t written = 0;
    const DownloadOptions* options = nullptr;
    bool tooLarge = false;
    bool cancelled = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->written + n > t->options->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->written += n;
    return std::fwrite(data, 1, n, t->out);
}

int Progress(void* user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (total > 0 && static_cast<uint64_t>(total) > t->options->maxBytes) {
        t->tooLarge = true;
        return 1;
    }
    if (t->options->progress &&
        t->options->progress(static_cast<uint64_t>(done), static_cast<uint64_t>(total), "Downloading")) {
        t->cancelled = true;
        return 1;
    }
    return 0;
}

bool AllowedScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

DownloadResult DownloadToFile(const std::string& url, const std::string& target, const DownloadOptions& options) {
    DownloadResult result;
    if (!AllowedScheme(url)) {
        result.outcome = DownloadOutcome::Refused;
        result.message = "only http and https addresses are fetched";
        return result;
    }
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    const std::string partial = target + ".part";
    Transfer transfer;
    transfer.options = &options;
    transfer.out = std::fopen(partial.c_str(), "wb");
    if (transfer.out == nullptr) {
        result.message = "could not create " + partial;
        return result;
    }
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    curl_easy_cleanup(curl);
    const bool closed = std::fclose(transfer.out) == 0;

    if (transfer.cancelled) {
        result.outcome = DownloadOutcome::Cancelled;
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.outcome = DownloadOutcome::TooLarge;
    } else if (code == CURLE_OK && closed && result.httpStatus >= 200 && result.httpStatus < 300) {
        result.outcome = DownloadOutcome::Complete;
    } else if (code == CURLE_OK && result.httpStatus >= 300) {
        result.outcome = DownloadOutcome::HttpError;
    }
    if (code != CURLE_OK) result.message = curl_easy_strerror(code);

    std::error_code error;
    if (result.Ok()) {
        std::filesystem::rename(partial, target, error);
        if (error) {
            result.outcome = DownloadOutcome::Failed;
            result.message = error.message();
        }
    }
    if (!result.Ok()) std::filesystem::remove(partial, error);
    return result;
}
