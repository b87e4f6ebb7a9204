// The frame's mail routines: templates filled in one pass, the client as
// recipient only when his name is an address, and what reaches the draft and
// the mail program.

#include "frame/core/email_routines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_services.h"
#include "frame/core/named_settings.h"
#include "frame/core/program_context.h"
#include "platform/mail_hand_off.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/recording_launcher.h"

namespace {

// Checks the mail routines from the stored options and templates to the message handed over. Start
// sets up the program, two clients, an agent and an agency; the routines then fill the
// placeholders from these and pass a MailMessage to services_.mail. That is either this recorder,
// which can also act as a mail program that fails to start, or a DesktopMailHandOff whose launcher
// only records the command. Message boxes are read from the fixture's prompter.
class RecordingMail : public MailHandOff {
public:
    bool Send(const MailMessage& message, std::string& draftPath) override {
        sent.push_back(message);
        // As in a real failure, a draft path is given only when the mail program does not start.
        draftPath = starts ? "" : "/drafts/mail-1.eml";
        return starts;
    }
    std::vector<MailMessage> sent;
    bool starts = true;
};

class EmailRoutines : public FrameTest {
protected:
    // Called by the tests themselves rather than from SetUp, because building a form list needs no
    // running program.
    void Start() {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        // The blanks around the names are there on purpose, to show where they are trimmed.
        SetClient(0, "  Jane Roe ");
        SetClient(1, "John Roe");
        std::strcpy(context_.Agent, " Pat Agent  ");
        std::strcpy(context_.Agency, "Roe & Sons Agency ");
        services_.mail = &mail_;
    }
    static void SetClient(int n, const char* name) {
        char* field = Util::InfoRec()->ClientInfo[n].Name;
        // Clears the whole field first, so a shorter name leaves nothing behind of a longer one.
        // The name must fit the field with its closing zero.
        std::memset(field, 0, sizeof Util::InfoRec()->ClientInfo[n].Name);
        std::strcpy(field, name);
    }
    RecordingMail mail_;
};

TEST_F(EmailRoutines, ParseFillsEveryPlaceholderWithoutRegardToCaseInOnePass) {
    Start();
    // Unknown placeholders and one without its closing brace stay as typed, and the blanks around
    // the stored names are gone from the result.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{Client1}, {client1} and {CLIENT2}", "Jane Roe, Jane Roe and John Roe"},
        {"From {Agent} of {Agency}", "From Pat Agent of Roe & Sons Agency"},
        {"Forms:\n{FormList}end", "Forms:\n(a.pdf) Life\nend"},
        {"{Client3} {Agent", "{Client3} {Agent"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::Parse(context_, c.text, "(a.pdf) Life\n"), c.expected) << c.text;
    // A replacement holding a placeholder stays as it is.
    std::strcpy(context_.Agent, "{Agency}");
    // A second pass would turn "{Agency}" into the agency's name and "{Client1}" into the
    // client's.
    EXPECT_EQ(Util::Parse(context_, "{Agent}/{formlist}", "{Client1}"), "{Agency}/{Client1}");
}

TEST_F(EmailRoutines, FormListNamesEachFileWithItsDescription) {
    // Only the file name after the last backslash is kept. The first "|" gets a blank on either
    // side and later ones stay: "Medical | A|B" becomes "Medical  |  A|B", with the blanks already
    // there kept.
    EXPECT_EQ(Util::FormList({"C:\\forms\\abc.pdf", "def.pdf"}, {"Life|Term", "Medical | A|B"}),
              "(abc.pdf) Life | Term\n(def.pdf) Medical  |  A|B\n");
}

TEST_F(EmailRoutines, PdfOptionsFallBackToTheWindowsOwnTextAndOutlookWins) {
    Start();
    // Nothing has been saved yet, so these are the built-in texts. Their placeholders are still
    // unfilled; that happens when the mail is made.
    Util::PdfMailOptions options = Util::LoadPdfMailOptions(context_);
    EXPECT_EQ(options.subject, "Your Insurance Quotations from {Agency}");
    EXPECT_EQ(options.body.size(), 7u);
    EXPECT_EQ(options.body.front(), "{Client1},");
    EXPECT_FALSE(options.outlookMethod);
    // Index -1 holds the number of lines, and the lines themselves follow from index 0.
    Util::SavePrmInt(context_, -1, Util::PDFEMAILBODY, 2);
    Util::SavePrmStr(context_, 0, Util::PDFEMAILBODY, "Dear {Client1}");
    Util::SavePrmStr(context_, 1, Util::PDFEMAILBODY, "{Agent}");
    Util::SavePrmBool(context_, -1, Util::FORCENOTOUTLOOK, true);
    // With both settings on, this one decides.
    Util::SavePrmBool(context_, -1, Util::FORCEOUTLOOK, true);
    options = Util::LoadPdfMailOptions(context_);
    EXPECT_EQ(options.body, (std::vector<std::string>{"Dear {Client1}", "{Agent}"}));
    EXPECT_TRUE(options.outlookMethod);
}

TEST_F(EmailRoutines, EmailFileAddressesTheClientOnlyWhenHisNameIsAnAddress) {
    Start();
    // The client becomes the recipient only with the Outlook setting on and an address as his
    // name; blanks around the address are trimmed.
    struct Case {
        bool outlook;
        const char* client;
        std::vector<std::string> to;
    } cases[] = {
        {true, "Jane Roe", {}},
        {true, " jane@roe.example ", {"jane@roe.example"}},
        {false, "jane@roe.example", {}},
    };
    for (const Case& c : cases) {
        Util::SavePrmBool(context_, -1, Util::FORCEOUTLOOK, c.outlook);
        SetClient(0, c.client);
        Util::EmailFile(context_, services_, "Quote.pdf");
        ASSERT_FALSE(mail_.sent.empty());
        // Each round adds a message, so the last one belongs to this case.
        const MailMessage& sent = mail_.sent.back();
        EXPECT_EQ(sent.to, c.to) << c.client;
        EXPECT_EQ(sent.attachments, (std::vector<std::string>{folder_.PathOf("Quote.pdf")}));
        EXPECT_EQ(sent.subject, "Your Insurance Quotations from Roe & Sons Agency");
        // Starts at the first line break, because the greeting before it changes with the client.
        EXPECT_EQ(sent.body.substr(sent.body.find('\n')),
                  "\n\nI am  pleased to provide you with the attached insurance quotation.\n\nSincerely,\n\nPat Agent\n");
    }
}

// A recipient that is no plain address is left off the draft, and the agent
// is told which and why before the mail program opens; the message still goes.
TEST_F(EmailRoutines, ARecipientLeftOutIsNamedWithTheReason) {
    Start();
    SetClient(0, "Roe, Jane <jane@roe.example>");
    Util::SavePrmBool(context_, -1, Util::FORCEOUTLOOK, true);
    Util::EmailFile(context_, services_, "Quote.pdf");
    Util::EmailTo(services_, "a@b.example", "Copy Desk; desk@b.example", "S", "B");
    Util::EmailTo(services_, "a@b.example", "", "S", "B");
    // Three messages but two boxes: an empty copy address is no recipient left out, so the third
    // message gives no notice.
    ASSERT_EQ(mail_.sent.size(), 3u);
    EXPECT_TRUE(mail_.sent[0].attachments.size() == 1);
    ASSERT_EQ(prompter_.boxes.size(), 2u);
    EXPECT_EQ(prompter_.boxes[0].text,
              "\"Roe, Jane <jane@roe.example>\" is not a plain mail address (name@example.com, without blanks, "
              "commas or brackets), so the message goes without it. Add the recipient in the mail program.");
    // rfind with position 0 can match only at the start, so this tests how the text begins.
    EXPECT_EQ(prompter_.boxes[1].text.rfind("\"Copy Desk; desk@b.example\" is not a plain mail address", 0), 0u);
    MailMessage two;
    // The first has a blank and the third begins with a hyphen; the valid one between them must
    // not be named.
    two.to = {"x y@z.example", "ok@z.example", "-a@z.example"};
    EXPECT_EQ(Util::LeftOutRecipientsText(two).rfind("\"x y@z.example\" and \"-a@z.example\" are not plain mail "
                                                     "addresses", 0), 0u);
}

TEST_F(EmailRoutines, EmailToWithoutCopyPassesNoCc) {
    Start();
    RecordingLauncher launcher;
    DesktopMailHandOff desktop(launcher, folder_.PathOf("Mail"), "xdg-email");
    services_.mail = &desktop;
    Util::EmailTo(services_, "a@b.example", "", "Hello", "Body");
    Util::EmailTo(services_, "a@b.example", "c@d.example", "Hello", "Body");
    ASSERT_EQ(launcher.calls.size(), 2u);
    // An empty copy address drops "--cc" together with its value, so no empty argument reaches the
    // mail program.
    EXPECT_EQ(launcher.calls[0].arguments,
              (std::vector<std::string>{"--utf8", "--subject", "Hello", "--body", "Body", "a@b.example"}));
    EXPECT_EQ(launcher.calls[1].arguments, (std::vector<std::string>{"--utf8", "--cc", "c@d.example", "--subject",
                                                                     "Hello", "--body", "Body", "a@b.example"}));
}

TEST_F(EmailRoutines, EmailFilesDraftEqualsTheFixtureAndTheMailProgramGetsEachFile) {
    Start();
    folder_.WriteFile("abc.pdf", "%PDF-1.4 abc\n");
    folder_.MakeFolder("Forms");
    // The bytes 0x01 and 0xFF are not plain text and must come through the draft unchanged. The
    // length covers the whole literal: 9 + 2 + 6 = 17.
    folder_.WriteFile("Forms/Term Form.pdf", std::string("%PDF-1.4 \x01\xFF term\n", 17));
    Util::SavePrmBool(context_, -1, Util::FORCEOUTLOOK, true);
    SetClient(0, "jane@roe.example");
    RecordingLauncher launcher;
    // A fixed date and boundary make the draft the same on every run, so it can be compared with
    // the fixture whole.
    DesktopMailHandOff desktop(launcher, folder_.PathOf("Mail"), "xdg-email",
                               [] { return MailDraftStamp{"Wed, 16 Dec 2026 12:00:00 +0000", "=_vellomark_0001"}; });
    services_.mail = &desktop;

    // The backslash in the second name must come out as a real path, while the form list shows the
    // bare file name.
    Util::EmailFiles(context_, services_, "Forms from {Agency}", {"Dear {Client2},", "", "{formlist}", "{Agent}"},
                     {"abc.pdf", "Forms\\Term Form.pdf"}, {"Life|Term", "Term application"});

    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, "xdg-email");
    EXPECT_EQ(launcher.calls[0].arguments,
              (std::vector<std::string>{
                  "--utf8", "--subject", "Forms from Roe & Sons Agency", "--body",
                  "Dear John Roe,\n\n(abc.pdf) Life | Term\n(Term Form.pdf) Term application\n\nPat Agent\n",
                  "--attach", folder_.PathOf("abc.pdf"), "--attach", folder_.PathOf("Forms/Term Form.pdf"),
                  "jane@roe.example"}));
    std::ifstream fixture(VELLOMARK_TEST_DATA "/email_files.eml", std::ios::binary);
    std::stringstream expected;
    expected << fixture.rdbuf();
    // An unreadable fixture would give an empty text, which could equal an empty draft; this stops
    // the test before that.
    ASSERT_FALSE(expected.str().empty());
    std::string draft;
    // The draft's file name is not fixed here, so whatever the folder holds is read.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.PathOf("Mail")))
        draft = folder_.ReadFile("Mail/" + entry.path().filename().string());
    EXPECT_EQ(draft, expected.str());
}

TEST_F(EmailRoutines, EmailWembWritesToSupportWithVersionAgencyAgentAndEdition) {
    Start();
    context_.EditAgent = true;
    Util::EmailWemb(context_, services_, {"m1", "m2", "m3", "m4", "m5", "m6", "m7"}, "8.00.12.14.15.11.56.0 sample");
    ASSERT_EQ(mail_.sent.size(), 1u);
    const MailMessage& sent = mail_.sent[0];
    EXPECT_EQ(sent.to, (std::vector<std::string>{"support@vellomark.example"}));
    EXPECT_EQ(sent.subject, "about morva");
    // Six of the seven lines are written, followed by the edition without a line break. The agency
    // loses its trailing blank, while the agent keeps the two after his name.
    EXPECT_EQ(sent.body,
              "Morva version 8.00.12.14.15.11.56.0 sample\nAgency: Roe & Sons Agency\nAgent:   Pat Agent  \n"
              "m1\nm2\nm3\nm4\nm5\nm6\nUS Edition");
    EXPECT_TRUE(sent.attachments.empty());
}

TEST_F(EmailRoutines, AMailProgramThatDoesNotStartIsReportedWithTheDraft) {
    Start();
    // Send now returns false with a draft path, and the message box has to name that path.
    mail_.starts = false;
    Util::EmailTo(services_, "a@b.example", "", "S", "B");
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].kind, "error");
    EXPECT_EQ(prompter_.boxes[0].text,
              "The mail program could not be started. The message was saved as /drafts/mail-1.eml.");
    // A PDF that was to go with the mail is named for sending by hand.
    folder_.WriteFile("Sent/Insurance.pdf", "%PDF-1.4");
    Util::EmailFile(context_, services_, "Sent\\Insurance.pdf");
    ASSERT_EQ(prompter_.boxes.size(), 2u);
    // Unlike the first message this one has an attachment, so the text goes on to name the file by
    // its full path.
    EXPECT_EQ(prompter_.boxes[1].text, "The mail program could not be started. The message was saved as "
                                       "/drafts/mail-1.eml. Attach " +
                                           folder_.PathOf("Sent/Insurance.pdf") + " by hand.");
}

}  // namespace
