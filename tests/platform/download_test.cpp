// Downloads against a server on 127.0.0.1 that the test starts and stops.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/http_download.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/support/temp_folder.h"

namespace {

// Members go in reverse order, so the server's thread is joined before the folder it shares the
// test with goes. Fetch and ExpectNoFile must agree on the name got.cmp, or the checks for
// leftovers would look at the wrong file.
class DownloaderTest : public ::testing::Test {
protected:
    DownloadResult Fetch(const std::string& url, const DownloadOptions& options = {}) {
        return DownloadToFile(url, folder_.PathOf("got.cmp"), options);
    }
    void ExpectNoFile() {
        EXPECT_FALSE(folder_.Exists("got.cmp"));
        EXPECT_FALSE(folder_.Exists("got.cmp.part"));
    }
    TempFolder folder_;
    LoopbackHttpServer server_;
};

}  // namespace

TEST_F(DownloaderTest, CompleteTransferAppearsWhole) {
    const std::string body(100000, 'x');
    server_.Serve("/monthly.cmp", {200, body, 0, ""});
    server_.Serve("/moved", {302, "", 0, server_.Url("/monthly.cmp")});
    for (const char* path : {"/monthly.cmp", "/moved"}) {
        // Clears the direct download's file, so that the redirected pass cannot succeed on what
        // the first one left.
        std::filesystem::remove(folder_.PathOf("got.cmp"));
        uint64_t last = 0;
        DownloadOptions options;
        options.progress = [&last](uint64_t done, uint64_t, const std::string&) {
            // Keeps the latest count only: after the final call it must equal the 100000 bytes of
            // the body. Returning false lets the transfer go on; true cancels it.
            last = done;
            return false;
        };
        const DownloadResult result = Fetch(server_.Url(path), options);
        EXPECT_TRUE(result.Ok()) << path << " " << result.message;
        EXPECT_EQ(folder_.ReadFile("got.cmp"), body);
        EXPECT_FALSE(folder_.Exists("got.cmp.part"));
        EXPECT_EQ(last, body.size());
    }
}

// Every failed transfer says so and leaves no file.
TEST_F(DownloaderTest, FailuresLeaveNoFile) {
    // Announces 500 + 500 = 1000 bytes but sends 500 and closes, so the client sees the connection
    // end halfway.
    server_.Serve("/short", {200, std::string(500, 'y'), 500, ""});
    server_.Serve("/big", {200, std::string(5000, 'z'), 0, ""});
    // The redirect starts from an accepted http address, so it ends as Failed, while the same file
    // address given directly is Refused.
    server_.Serve("/to-file", {302, "", 0, "file:///etc/hostname"});
    DownloadOptions capped;
    // The /big body of 5000 bytes is over this cap; the cancelling case fetches the same path
    // without the cap, so only its callback can stop it.
    capped.maxBytes = 1000;
    DownloadOptions cancelling;
    cancelling.progress = [](uint64_t, uint64_t, const std::string&) { return true; };
    struct Case {
        const char* name;
        std::string url;
        DownloadOptions options;
        DownloadOutcome outcome;
    } cases[] = {
        {"missing", server_.Url("/none.cmp"), {}, DownloadOutcome::HttpError},
        {"short", server_.Url("/short"), {}, DownloadOutcome::Failed},
        {"too large", server_.Url("/big"), capped, DownloadOutcome::TooLarge},
        {"cancelled", server_.Url("/big"), cancelling, DownloadOutcome::Cancelled},
        {"redirect to a file", server_.Url("/to-file"), {}, DownloadOutcome::Failed},
        {"file address", "file:///etc/hostname", {}, DownloadOutcome::Refused},
        {"ftp address", "ftp://127.0.0.1/x", {}, DownloadOutcome::Refused},
    };
    // All cases share one folder, so the check after each one ties a leftover file to the case
    // that made it.
    for (const Case& c : cases) {
        const DownloadResult result = Fetch(c.url, c.options);
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_EQ(result.outcome, c.outcome) << c.name << " " << result.message;
        ExpectNoFile();
    }
}

TEST_F(DownloaderTest, NothingListeningFailsInTime) {
    // A port the server just gave up: nobody listens there.
    int port = 0;
    {
        // The inner scope matters: its end joins the server's thread and closes the listening
        // socket before Fetch runs, and only the port number outlives it.
        LoopbackHttpServer gone;
        port = gone.Port();
    }
    DownloadOptions options;
    options.connectSeconds = 2;
    const DownloadResult result = Fetch("http://127.0.0.1:" + std::to_string(port) + "/x", options);
    EXPECT_EQ(result.outcome, DownloadOutcome::Failed);
    ExpectNoFile();
}
