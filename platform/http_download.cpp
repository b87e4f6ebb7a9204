/*
 * Downloads a web address into a ".part" file beside the target and renames it only after a
 * complete transfer with a 2xx status. DownloadToFile sets up one libcurl transfer, whose Write
 * and Progress callbacks share a Transfer record with it. The callbacks can only make libcurl
 * stop, so they note the reason in that record, and the outcome is worked out from it afterwards.
 * libcurl itself is reached through function pointers that Curl loads once.
 */
#include "platform/http_download.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Lives on the stack of DownloadToFile, which is enough because the transfer runs entirely within
// that call.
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
    // Checked before writing, so the partial file never grows past maxBytes; a body of exactly
    // maxBytes still passes.
    if (t->written + n > t->options->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->written += n;
    // A short write returns less than n, which libcurl takes as an error and ends the transfer.
    return std::fwrite(data, 1, n, t->out);
}

int Progress(void* user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // The total is 0 while the size is unknown; Write then enforces the cap on the bytes that
    // arrive.
    if (total > 0 && static_cast<uint64_t>(total) > t->options->maxBytes) {
        t->tooLarge = true;
        return 1;
    }
    if (t->options->progress &&
        t->options->progress(static_cast<uint64_t>(done), static_cast<uint64_t>(total), "Downloading")) {
        t->cancelled = true;
        // Any value other than 0 makes libcurl abort the transfer.
        return 1;
    }
    return 0;
}

// The transfer library is loaded at the first download, not with the
// program: it brings two dozen libraries that every start would map.
struct CurlCalls {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
};

// The pointer types come from curl's own header through decltype, so the cast gives each looked-up
// symbol its declared signature.
template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Null when the library or one of its calls is missing.
const CurlCalls* Curl() {
    // A static's initialiser runs once, even with several threads calling. A failure is remembered
    // too: later downloads get null without another attempt at loading.
    static const CurlCalls* const calls = []() -> const CurlCalls* {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static CurlCalls bound;
        const bool all = Bind(library, "curl_global_init", bound.globalInit) &&
                         Bind(library, "curl_easy_init", bound.easyInit) &&
                         Bind(library, "curl_easy_setopt", bound.easySetopt) &&
                         Bind(library, "curl_easy_perform", bound.easyPerform) &&
                         Bind(library, "curl_easy_getinfo", bound.easyGetinfo) &&
                         Bind(library, "curl_easy_cleanup", bound.easyCleanup) &&
                         Bind(library, "curl_easy_strerror", bound.easyStrerror);
        if (!all || bound.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return &bound;
    }();
    return calls;
}

// The prefix is compared exactly, so the scheme has to be in lower case.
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
    const CurlCalls* curlCalls = Curl();
    if (!curlCalls) {
        result.message = "the transfer library libcurl.so.4 could not be loaded";
        return result;
    }
    const CurlCalls& c = *curlCalls;

    // Being in the target's own folder, the partial file can be renamed without copying between
    // file systems.
    const std::string partial = target + ".part";
    Transfer transfer;
    transfer.options = &options;
    transfer.out = std::fopen(partial.c_str(), "wb");
    if (transfer.out == nullptr) {
        result.message = "could not create " + partial;
        return result;
    }
    CURL* curl = c.easyInit();
    if (curl == nullptr) {
        std::fclose(transfer.out);
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        result.message = "the transfer could not be started";
        return result;
    }
    c.easySetopt(curl, CURLOPT_URL, url.c_str());
    c.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    c.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    c.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectSeconds);
    c.easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    c.easySetopt(curl, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
    // Stops early when the server announces too large a size; the callbacks cover the other cases.
    c.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    c.easySetopt(curl, CURLOPT_WRITEFUNCTION, Write);
    c.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    c.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    c.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    c.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    // Keeps libcurl from using signals, which would affect the whole process when a download runs
    // in a thread.
    c.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode code = c.easyPerform(curl);
    c.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    c.easyCleanup(curl);
    // Closing flushes the last buffered bytes, so a full disk may show only here; a failed close
    // rules out Complete.
    const bool closed = std::fclose(transfer.out) == 0;

    // The callbacks' flags are tested first, because for libcurl both a cancel and an oversized
    // body are just an aborted transfer.
    if (transfer.cancelled) {
        result.outcome = DownloadOutcome::Cancelled;
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.outcome = DownloadOutcome::TooLarge;
    } else if (code == CURLE_OK && closed && result.httpStatus >= 200 && result.httpStatus < 300) {
        result.outcome = DownloadOutcome::Complete;
    } else if (code == CURLE_OK && result.httpStatus >= 300) {
        // An error page such as a 404 is a successful transfer for libcurl, so only the status
        // tells it apart.
        result.outcome = DownloadOutcome::HttpError;
    }
    if (code != CURLE_OK) result.message = c.easyStrerror(code);

    std::error_code error;
    if (result.Ok()) {
        std::filesystem::rename(partial, target, error);
        if (error) {
            result.outcome = DownloadOutcome::Failed;
            result.message = error.message();
        }
    }
    // Also reached when the rename failed. A file already at the target is left as it was on every
    // failure.
    if (!result.Ok()) std::filesystem::remove(partial, error);
    return result;
}
