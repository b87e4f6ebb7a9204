#pragma once
// Fetches one web resource into a file while a progress window shows how far
// it got and offers to cancel. True only when the file was stored whole: an
// HTTP error, a cancel or a short transfer give false and no file.

#include <cstdint>
#include <string>

// What the progress window shows; the Qt window and tests implement it.
class DownloadProgressView {
public:
    virtual ~DownloadProgressView() = default;
    virtual void Prepare(const std::string& caption) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Bar position and maximum, the percentage label, the status panel.
    virtual void Update(uint32_t progress, uint32_t maximum, const std::string& percent,
                        const std::string& status) = 0;
    // Lets pending events run; true once the user pressed "Cancel".
    virtual bool Canceled() = 0;
};

// The percentage label: progress / maximum * 100 with two decimals and a
// percent sign, empty for a maximum of 0.
std::string DownloadPercentText(uint32_t progress, uint32_t maximum);

namespace Util {
bool Download_HTM(const std::string& address, const std::string& file, DownloadProgressView& view);
}  // namespace Util
