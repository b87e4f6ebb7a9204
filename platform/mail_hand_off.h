#pragma once
// Hands a mail to the desktop's mail program for the user to check and send:
// the message is written as an .eml draft (MIME, UTF-8) and passed to
// xdg-email through the Launcher, as separate arguments and never through a
// shell. Texts arrive in Windows-1252, as the rest of the system keeps them.

#include <functional>
#include <string>
#include <vector>

class Launcher;

struct MailMessage {
    // Addresses; one that is not a plain address (no "@", blanks, control
    // characters, a leading "-", or characters that would make it a mailto
    // address with its own fields) is left out.
    std::vector<std::string> to;
    std::vector<std::string> cc;
    std::string subject;
    // Lines separated by "\n".
    std::string body;
    // Native paths.
    std::vector<std::string> attachments;
};

// What a draft holds besides the message: its date and the MIME boundary.
struct MailDraftStamp {
    // "Wed, 16 Dec 2026 12:00:00 +0000"
    std::string date;
    std::string boundary;
};

// The machine's clock and a fresh random boundary.
MailDraftStamp NewMailDraftStamp();

// Whether the text is an address a draft and xdg-email take.
bool IsPlainMailAddress(const std::string& address);
// The recipients (to, then copies) the hand-off leaves out, as they were given.
std::vector<std::string> LeftOutRecipients(const MailMessage& message);

// The draft's bytes: headers, a base64 text part in UTF-8 and one base64 part
// per attachment, lines ending in CR LF. False when an attachment cannot be read.
bool WriteMailDraft(const MailMessage& message, const MailDraftStamp& stamp, std::string& draft);

// The arguments xdg-email gets for the message (the program name not included).
std::vector<std::string> MailProgramArguments(const MailMessage& message);

class MailHandOff {
public:
    virtual ~MailHandOff() = default;
    // True when the mail program was started. draftPath receives the draft
    // written, empty when none could be.
    virtual bool Send(const MailMessage& message, std::string& draftPath) = 0;

    // Called, on a thread of the hand-off's own, when a started mail program
    // ends in failure (one that finds no mail client does, after a while);
    // with the message and its draft path.
    std::function<void(const MailMessage&, const std::string&)> failedLater;
};

// Writes the draft into draftFolder (made when missing) and starts
// mailProgram, by default xdg-email found on PATH; stamp gives each draft its
// date and boundary (default NewMailDraftStamp).
class DesktopMailHandOff : public MailHandOff {
public:
    DesktopMailHandOff(Launcher& launcher, std::string draftFolder, std::string mailProgram = {},
                       std::function<MailDraftStamp()> stamp = {});
    bool Send(const MailMessage& message, std::string& draftPath) override;

private:
    Launcher& launcher_;
    std::string draftFolder_;
    std::string mailProgram_;
    std::function<MailDraftStamp()> stamp_;
};
