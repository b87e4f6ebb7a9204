// The mail object: its limits, its reuse after Send and its error texts.

#include "print/windows/mapi_easy.h"

#include <gtest/gtest.h>

#include "platform/mail_hand_off.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

class RecordingMail : public MailHandOff {
public:
    bool Send(const MailMessage& message, std::string& draftPath) override {
        sent.push_back(message);
        draftPath.clear();
        return starts;
    }
    std::vector<MailMessage> sent;
    bool starts = true;
};

TEST(MAPIEasy, TheFiftyFirstAttachmentAndRecipientAreRefused) {
    RecordingMail mail;
    RecordingPrompter prompter;
    TMAPIEasy mapi(&mail, &prompter);
    // Runs one past the limit of 50. Each round adds the file before the recipient, so the
    // attachments box comes first.
    for (int i = 1; i <= 51; ++i) {
        mapi.AddSendFile("/tmp/f" + std::to_string(i) + ".pdf");
        mapi.AddRecipient("a" + std::to_string(i) + "@example.com");
    }
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].text, "You have exceeded the maximum number of Attachments");
    EXPECT_EQ(prompter.boxes[1].text, "You have exceeded the maximum number of Recipients");
    ASSERT_TRUE(mapi.Send("s", "b"));
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].attachments.size(), 50u);
    // The items already taken are kept and only the extra one is dropped: the last is f50, not
    // f51.
    EXPECT_EQ(mail.sent[0].attachments.back(), "/tmp/f50.pdf");
    EXPECT_EQ(mail.sent[0].to.size(), 50u);
}

TEST(MAPIEasy, ReusedAfterSendWithoutTheEarlierItems) {
    RecordingMail mail;
    RecordingPrompter prompter;
    // Held by a plain pointer because Free deletes through the caller's variable and sets it to
    // null.
    TMAPIEasy* mapi = new TMAPIEasy(&mail, &prompter);
    mapi->AddRecipient("Jane Roe");  // not an address: the mail program drops it, the user fills it in
    mapi->AddSendFile("/tmp/a.pdf");
    ASSERT_TRUE(mapi->Send("first", "one"));
    EXPECT_TRUE(mapi->FileNames().empty());
    EXPECT_TRUE(mapi->Recipients().empty());
    mapi->AddSendFile("/tmp/b.pdf");
    ASSERT_TRUE(mapi->Send("second", "two"));
    ASSERT_EQ(mail.sent.size(), 2u);
    EXPECT_EQ(mail.sent[0].to, std::vector<std::string>{"Jane Roe"});
    EXPECT_EQ(mail.sent[1].attachments, std::vector<std::string>{"/tmp/b.pdf"});
    EXPECT_TRUE(mail.sent[1].to.empty());
    EXPECT_EQ(mail.sent[1].subject, "second");
    TMAPIEasy::Free(mapi);
    EXPECT_EQ(mapi, nullptr);
    TMAPIEasy::Free(mapi);  // nothing for null
}

TEST(MAPIEasy, FailuresShowTheirTexts) {
    RecordingMail mail;
    mail.starts = false;
    RecordingPrompter prompter;
    TMAPIEasy mapi(&mail, &prompter);
    mapi.AddSendFile("/tmp/a.pdf");
    EXPECT_FALSE(mapi.Send("s", "b"));
    EXPECT_EQ(mapi.LastError(), TMAPIEasy::kFailure);
    // The list is emptied after a failed send too, so a second try has to add its files again.
    EXPECT_TRUE(mapi.FileNames().empty());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].kind, "error");
    EXPECT_EQ(prompter.boxes[0].text, "Error sending mail");

    prompter.boxes.clear();
    // A hundred characters are accepted without a box; one more is refused with one.
    EXPECT_TRUE(mapi.Logon(std::string(100, 'p')));
    EXPECT_FALSE(mapi.Logon(std::string(101, 'p')));
    EXPECT_FALSE(mapi.LoggedOn());
    struct Case {
        uint32_t code;
        const char* text;
    } cases[] = {{0, "EXTERNALSYM SUCCESS_SUCCESS"},
                 {2, "EXTERNALSYM MAPI_E_FAILURE"},
                 {7, nullptr},
                 {21, "EXTERNALSYM MAPI_E_AMBIGUOUS_RECIPIENT"},
                 {26, "EXTERNALSYM MAPI_E_NOT_SUPPORTED"},
                 {27, nullptr}};
    for (const Case& c : cases) mapi.ShowError(c.code);
    ASSERT_EQ(prompter.boxes.size(), 5u);  // the logon refusal and four named codes
    EXPECT_EQ(prompter.boxes[0].text, "EXTERNALSYM MAPI_E_LOGIN_FAILURE");
    // Codes 7 and 27 have no text and show no box. The logon refusal holds place 0 and code 7 is
    // skipped, so cases[3] lands in box 3.
    EXPECT_EQ(prompter.boxes[1].text, cases[0].text);
    EXPECT_EQ(prompter.boxes[2].text, cases[1].text);
    EXPECT_EQ(prompter.boxes[3].text, cases[3].text);
    EXPECT_EQ(prompter.boxes[4].text, cases[4].text);
}

}  // namespace
