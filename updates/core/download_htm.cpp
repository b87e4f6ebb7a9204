/*
 * Downloads one file while keeping a progress view up to date, with each progress report also
 * asking the view whether the user has cancelled.
 */
#include "updates/core/download_htm.h"

#include <cstdio>

#include "platform/http_download.h"

std::string DownloadPercentText(uint32_t progress, uint32_t maximum) {
    if (maximum == 0) return {};
    char text[64];
    // The cast keeps the division from dropping its fraction: 1 of 3 gives "33.33%".
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(progress) / maximum * 100.0);
    return text;
}

namespace Util {

bool Download_HTM(const std::string& address, const std::string& file, DownloadProgressView& view) {
    view.Prepare(address);
    view.Update(0, 100, DownloadPercentText(0, 100), "");
    view.Show();
    // Hides the view on every way out of the function, an exception included.
    struct HideAtEnd {
        DownloadProgressView& view;
        ~HideAtEnd() { view.Hide(); }
    } hide{view};
    DownloadOptions options;
    options.progress = [&view](uint64_t done, uint64_t total, const std::string& status) {
        const auto progress = static_cast<uint32_t>(done);
        const auto maximum = static_cast<uint32_t>(total);
        view.Update(progress, maximum, DownloadPercentText(progress, maximum), status);
        return view.Canceled();
    };
    const DownloadResult result = DownloadToFile(address, file, options);
    // The bar ends full after a failure too; the status text is what tells the outcomes apart.
    view.Update(100, 100, DownloadPercentText(100, 100), result.Ok() ? "Done" : result.message);
    return result.Ok();
}


}  // namespace Util
