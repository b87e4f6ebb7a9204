// Mail to the desktop's mail program: the draft it can open and the arguments
// xdg-email gets, with nothing from outside turned into an option or a field.

#include "platform/mail_hand_off.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "tests/support/recording_launcher.h"
#include "tests/support/temp_folder.h"

namespace {

// A fixed date and boundary make the draft's bytes repeatable, so the tests can compare whole
// drafts. Both values appear as they stand in the output: the date in the Date header and the
// boundary as "--=_b" between parts.
const MailDraftStamp Stamp{"Wed, 16 Dec 2026 12:00:00 +0000", "=_b"};

TEST(MailHandOff, TakesOnlyPlainAddresses) {
    struct Case {
        const char* address;
        bool plain;
    } cases[] = {
        {"jane.doe@example.com", true},
        {"Jane Doe", false},  // a client's name is no address
        {"", false},
        {"@example.com", false},
        {"jane@", false},
        {"--attach=/etc/passwd@x", false},     // would read as an option
        {"mailto:a@b?attach=/etc/passwd", false},  // would bring its own fields
        {"a@b.com\r\nBcc: c@d.com", false},    // a header of its own
        {"a@b.com,c@d.com", false},
        {"jos\xE9@example.com", false},
    };
    // Streaming the address into the failure message tells which row of the table broke.
    for (const Case& c : cases) EXPECT_EQ(IsPlainMailAddress(c.address), c.plain) << c.address;
}

TEST(MailHandOff, ArgumentsCarryCopiesSubjectBodyAttachmentsThenRecipients) {
    MailMessage message;
    // "Jane Doe" is expected nowhere in the arguments below: an entry that is no plain address is
    // dropped, and the rest of the message still goes through.
    message.to = {"a@b.com", "Jane Doe"};
    message.cc = {"c@d.com"};
    message.subject = "Quotes for Ren\xE9";  // Windows-1252
    message.body = "line 1\nline 2";
    message.attachments = {"/tmp/a b.pdf", "/tmp/c.pdf"};
    // Each value is an element of its own after its option, so the blank in "/tmp/a b.pdf" needs
    // no quoting and the body keeps its line break. Recipients have no option and come last.
    EXPECT_EQ(MailProgramArguments(message),
              (std::vector<std::string>{"--utf8", "--cc", "c@d.com", "--subject", "Quotes for Ren\xC3\xA9", "--body",
                                        "line 1\nline 2", "--attach", "/tmp/a b.pdf", "--attach", "/tmp/c.pdf",
                                        "a@b.com"}));
    // With no recipients at all, --cc must vanish together with its value, and the list ends at
    // the last attachment. The order of the remaining arguments does not change.
    message.cc.clear();
    message.to.clear();
    EXPECT_EQ(MailProgramArguments(message),
              (std::vector<std::string>{"--utf8", "--subject", "Quotes for Ren\xC3\xA9", "--body", "line 1\nline 2",
                                        "--attach", "/tmp/a b.pdf", "--attach", "/tmp/c.pdf"}));
}

TEST(MailHandOff, DraftWithoutAttachmentsHasEncodedSubjectAndCrlfText) {
    MailMessage message;
    message.to = {"a@b.com", "not an address"};
    message.subject = "Caf\xE9";
    // The bare line feed becomes CR LF before the encoding: "Hi", 0D 0A, "Bye" are seven bytes,
    // hence the "==" at the end of the base64 text.
    message.body = "Hi\nBye";
    std::string draft;
    ASSERT_TRUE(WriteMailDraft(message, Stamp, draft));
    // "Café" in UTF-8 is 43 61 66 C3 A9: "Q2Fmw6k="; "Hi\r\nBye" is "SGkNCkJ5ZQ==".
    EXPECT_EQ(draft,
              "Date: Wed, 16 Dec 2026 12:00:00 +0000\r\n"
              "To: a@b.com\r\n"
              "Subject: =?UTF-8?B?Q2Fmw6k=?=\r\n"
              "MIME-Version: 1.0\r\n"
              "X-Unsent: 1\r\n"
              "Content-Type: multipart/mixed; boundary=\"=_b\"\r\n"
              "\r\n"
              "--=_b\r\n"
              "Content-Type: text/plain; charset=UTF-8\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "\r\n"
              "SGkNCkJ5ZQ==\r\n"
              "--=_b--\r\n");
}

TEST(MailHandOff, ALongSubjectIsFoldedIntoWordsThatKeepTheirCharactersWhole) {
    MailMessage message;
    // 44 ASCII characters, then "é" (two bytes in UTF-8) across the 45-byte cut.
    message.subject = std::string(44, 'x') + "\xE9" + "y";
    std::string draft;
    ASSERT_TRUE(WriteMailDraft(message, Stamp, draft));
    const size_t start = draft.find("Subject: ");
    // The cut ends at "\r\nMIME" and not at the first CR LF, because a folded subject holds a CR
    // LF itself. This relies on MIME-Version following Subject directly.
    const std::string subject = draft.substr(start, draft.find("\r\nMIME") - start);
    // Taking "é" whole would make 46 bytes, one more than 45, so the first word stops after the 44
    // x's. The second word, "w6l5", is C3 A9 79: both bytes of "é", then "y".
    EXPECT_EQ(subject, "Subject: =?UTF-8?B?" + std::string("eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHg=") +
                           "?=\r\n =?UTF-8?B?w6l5?=");
}

TEST(MailHandOff, AttachmentNamesOutsideAsciiAreEncoded) {
    TempFolder folder;
    // File names are already UTF-8 here, unlike the Windows-1252 subject and body. Each byte
    // outside the plain set is percent-encoded by itself: the blank gives %20 and "é" gives
    // %C3%A9.
    folder.WriteFile("Soumission \xC3\xA9t\xC3\xA9.pdf", "x");
    MailMessage message;
    message.attachments = {folder.PathOf("Soumission \xC3\xA9t\xC3\xA9.pdf")};
    std::string draft;
    ASSERT_TRUE(WriteMailDraft(message, Stamp, draft));
    EXPECT_NE(draft.find("Content-Type: application/pdf; name*=UTF-8''Soumission%20%C3%A9t%C3%A9.pdf\r\n"
                         "Content-Disposition: attachment; filename*=UTF-8''Soumission%20%C3%A9t%C3%A9.pdf\r\n"),
              std::string::npos)
        << draft;
}

TEST(MailHandOff, AnAttachmentThatCannotBeReadGivesNoDraft) {
    MailMessage message;
    message.attachments = {"/nonexistent/quote.pdf"};
    // A known starting value shows that a failed call leaves the caller's string untouched, with
    // no half-built draft in it.
    std::string draft = "unchanged";
    EXPECT_FALSE(WriteMailDraft(message, Stamp, draft));
    EXPECT_EQ(draft, "unchanged");
}

TEST(MailHandOff, SendWritesTheDraftAndStartsTheMailProgram) {
    TempFolder folder;
    RecordingLauncher launcher;
    // The stamp comes from a function, so the test can supply a fixed one and later rebuild the
    // very bytes Send should have written.
    DesktopMailHandOff mail(launcher, folder.PathOf("Mail"), "/usr/bin/xdg-email", [] { return Stamp; });
    MailMessage message;
    message.to = {"a@b.com"};
    message.subject = "S";
    message.body = "B";
    std::string draftPath;
    ASSERT_TRUE(mail.Send(message, draftPath));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, "/usr/bin/xdg-email");
    EXPECT_EQ(launcher.calls[0].arguments,
              (std::vector<std::string>{"--utf8", "--subject", "S", "--body", "B", "a@b.com"}));
    // Searching backwards from position 0 is a "starts with" check. What follows the "mail-"
    // prefix is left open.
    ASSERT_EQ(draftPath.rfind(folder.PathOf("Mail/mail-"), 0), 0u) << draftPath;
    std::string expected;
    ASSERT_TRUE(WriteMailDraft(message, Stamp, expected));
    // ReadFile takes a name relative to the folder, so the folder's path and the slash after it
    // are cut off.
    EXPECT_EQ(folder.ReadFile(draftPath.substr(folder.Path().size() + 1)), expected);

    launcher.starts = false;
    // When the program does not start, Send returns false but still hands back a draft path. That
    // path differs from the first even though the stamp is the same, so one draft does not replace
    // another.
    std::string second;
    EXPECT_FALSE(mail.Send(message, second));
    EXPECT_NE(second, draftPath);
    EXPECT_FALSE(second.empty());
}

// A mail program that ends with an error (as xdg-email does, after a while,
// when no mail client is set up) is reported with the message and its draft;
// one that ends well is not.
TEST(MailHandOff, AMailProgramThatFailsIsReportedLater) {
    TempFolder folder;
    // This test runs real processes: /bin/false ends with status 1 and /bin/true with 0.
    ProcessLauncher launcher;
    MailMessage message;
    message.subject = "S";
    for (const char* program : {"/bin/false", "/bin/true"}) {
        // A promise can be fulfilled only once, so each round needs its own. It is declared before
        // the mail object, whose callback refers to it, and is therefore destroyed after it.
        std::promise<std::string> reported;
        std::future<std::string> report = reported.get_future();
        DesktopMailHandOff mail(launcher, folder.PathOf("Mail"), program, [] { return Stamp; });
        mail.failedLater = [&reported](const MailMessage& sent, const std::string& draft) {
            reported.set_value(sent.subject + " " + draft);
        };
        std::string draftPath;
        ASSERT_TRUE(mail.Send(message, draftPath)) << program;
        const bool failing = std::string(program) == "/bin/false";
        // A failure may take up to ten seconds, but the wait ends as soon as it is reported. For
        // the program that ends well, the whole second has to pass to show that no report comes.
        ASSERT_EQ(report.wait_for(std::chrono::seconds(failing ? 10 : 1)) == std::future_status::ready, failing)
            << program;
        if (failing) {
            // Only the failing round may call get(), which would block for good on a report that
            // never comes.
            EXPECT_EQ(report.get(), "S " + draftPath);
        }
    }
}

}  // namespace
