#pragma once
// The frame's mail: a saved quote to the client, company forms with their
// list, a plain message to an address and a message to the maker's support.
// Every mail goes to the desktop's mail program through the MailHandOff of
// the services given, as a draft the user checks and sends. Texts are
// Windows-1252.

#include <string>
#include <vector>

struct FrameServices;
struct MailMessage;
struct ProgramContext;

namespace Util {

// What the user is told when the mail program could not be started or ended
// in failure: the draft kept (when one was written) and the files to attach
// by hand.
std::string MailFailureText(const MailMessage& message, const std::string& draftPath);
// What the user is told of recipients the mail leaves out because they are no
// plain address: each named, and why; empty when none is left out.
std::string LeftOutRecipientsText(const MailMessage& message);

// The template with "{formlist}", "{Client1}", "{Client2}", "{Agent}" and
// "{Agency}" (matched without regard to case) replaced by the form list, the
// trimmed names of clients 1 and 2 of the settings record, the trimmed agent
// and agency. One pass: a replacement holding a placeholder stays as it is.
std::string Parse(const ProgramContext& context, const std::string& text, const std::string& formList);

// The mail template of the PDF options ("PDF Email Subject", "PDF Email Body"
// and its lines) and the chosen method ("FORCE Outlook" wins over
// "FORCE Outlook Express"; neither set means "Other").
struct PdfMailOptions {
    std::string subject;
    std::vector<std::string> body;
    bool outlookMethod = false;
};
PdfMailOptions LoadPdfMailOptions(const ProgramContext& context);

// For each file: "(" + its name after the last "\\" + ") " + its description
// with the first "|" widened to " | ", then a line feed.
std::string FormList(const std::vector<std::string>& files, const std::vector<std::string>& descriptions);

// A file of the current folder to the client. With the "Outlook " method the
// client's name is the recipient when it is a mail address.
void EmailFile(const ProgramContext& context, const FrameServices& services, const std::string& fileName);
// Files of the current folder (matched with descriptions by position) to the
// client; the body's "{formlist}" lists them.
void EmailFiles(const ProgramContext& context, const FrameServices& services, const std::string& subject,
                const std::vector<std::string>& body, const std::vector<std::string>& files,
                const std::vector<std::string>& descriptions);
// A message without attachment; an empty copy-to adds no copy.
void EmailTo(const FrameServices& services, const std::string& to, const std::string& copyTo,
             const std::string& subject, const std::string& body);
// A message to the maker's support: the version, agency and agent, the first
// six memo lines and the edition.
void EmailWemb(const ProgramContext& context, const FrameServices& services, const std::vector<std::string>& memo,
               const std::string& version);

}  // namespace Util
