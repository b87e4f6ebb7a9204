// The web download with its progress window, against a server on 127.0.0.1.

#include <gtest/gtest.h>

#include "updates/core/download_htm.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/support/temp_folder.h"

namespace {

// Records what a download tells its progress window, so that the tests can check it afterwards.
// Download_HTM sets the caption, reports percentages and asks Canceled whether to stop; cancel is
// set before the call. Each case gets a fresh view, and a failed or cancelled download must leave
// no file.
class RecordingView : public DownloadProgressView {
public:
    void Prepare(const std::string& c) override { caption = c; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void Update(uint32_t, uint32_t, const std::string& p, const std::string&) override { percent = p; }
    bool Canceled() override { return cancel; }
    std::string caption;
    std::string percent;
    bool shown = false;
    bool cancel = false;
};

}  // namespace

TEST(DownloadHtm, PercentText) {
    EXPECT_EQ(DownloadPercentText(0, 0), "");
    EXPECT_EQ(DownloadPercentText(1, 3), "33.33%");
    EXPECT_EQ(DownloadPercentText(100, 100), "100.00%");
    // Near the top of 32 bits, where multiplying by 100 in uint32_t would wrap.
    EXPECT_EQ(DownloadPercentText(4000000000u, 4000000000u), "100.00%");
}

TEST(DownloadHtm, TrueOnlyForAWholeFile) {
    TempFolder folder;
    LoopbackHttpServer server;
    server.Serve("/ok", {200, std::string(3000, 'a'), 0, ""});
    server.Serve("/short", {200, "abc", 100, ""});
    struct Case {
        const char* path;
        bool cancel;
        bool result;
    } cases[] = {{"/ok", false, true}, {"/missing", false, false}, {"/short", false, false}, {"/ok", true, false}};
    for (const Case& c : cases) {
        RecordingView view;
        view.cancel = c.cancel;
        const std::string file = folder.PathOf("page.htm");
        // Clears the page of an earlier case, so that Exists speaks for this download alone.
        std::remove(file.c_str());
        EXPECT_EQ(Util::Download_HTM(server.Url(c.path), file, view), c.result) << c.path << c.cancel;
        EXPECT_EQ(folder.Exists("page.htm"), c.result) << c.path;
        EXPECT_EQ(view.caption, server.Url(c.path));
        EXPECT_FALSE(view.shown);
        // Holds for all four cases, the failed and cancelled ones too.
        EXPECT_EQ(view.percent, "100.00%");
    }
}
