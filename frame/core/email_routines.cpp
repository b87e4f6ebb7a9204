/*
 * Composes the program's mails and passes each one to the desktop's mail program. The client mails
 * take their options from LoadPdfMailOptions, fill placeholders through Parse and make attachment
 * paths absolute; the plain and support mails set their text directly. All of them end in HandOff,
 * which alone talks to the user, about left-out recipients before sending and about failure after
 * it. The text builders have no side effects on the message.
 */
#include "frame/core/email_routines.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_services.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "frame/core/support_contact.h"
#include "frame/core/program_context.h"
#include "engine/base/case_insensitive_path.h"
#include "platform/mail_hand_off.h"
#include "platform/prompter.h"
#include "frame/core/trimmed_text.h"

namespace Util {

namespace {

// The PDF options window's own text, kept while no body is stored.
const std::vector<std::string> DefaultBody = {
    "{Client1},", "", "I am  pleased to provide you with the attached insurance quotation.", "", "Sincerely,", "",
    "{Agent}"};
constexpr const char* DefaultSubject = "Your Insurance Quotations from {Agency}";

// n is 0 or 1 for the two clients. The name is empty while the engine is closing; if the record is
// missing otherwise, InfoRec throws and the exception passes through. strnlen keeps the read
// inside the field when no terminator is there.
std::string ClientName(int n) {
    const TInfoRec* info = InfoRec();
    if (!info) return {};
    const char* name = info->ClientInfo[n].Name;
    return TrimmedWhite(std::string_view(name, strnlen(name, sizeof info->ClientInfo[n].Name)));
}

// The casts matter for accented characters: tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Each line is parsed alone, so a placeholder cannot span two lines. The last line gets a line
// feed as well.
std::string Lines(const ProgramContext& context, const std::vector<std::string>& lines, const std::string& formList) {
    std::string body;
    for (const std::string& line : lines) body += Parse(context, line, formList) + "\n";
    return body;
}

// The current folder's file as a native path; names may use "\\".
std::string InCurrentFolder(const std::string& name) {
    // The folder is read at the moment of mailing, so the name must belong to the folder current
    // then. If it cannot be read, the name goes on unchanged.
    char folder[4096];
    if (!getcwd(folder, sizeof folder)) return name;
    return NativePath((std::string(folder) + "/" + name).c_str());
}

// The client's name as the mail program takes a recipient: only when it is
// an address.
std::vector<std::string> ClientRecipient() {
    // Only the first client is considered, and an '@' anywhere in the name is the whole test.
    const std::string name = ClientName(0);
    if (name.find('@') == std::string::npos) return {};
    return {name};
}

// Both services may be null. Without a prompter nothing is shown; without a mail service the
// failure message appears with an empty draft path.
void HandOff(const FrameServices& services, const MailMessage& message) {
    Prompter* prompter = services.prompter;
    MailHandOff* mail = services.mail;
    // The message still goes, for the user to add the recipient there.
    if (const std::string leftOut = LeftOutRecipientsText(message); prompter && !leftOut.empty())
        prompter->Message(ApplicationTitle, leftOut);
    std::string draft;
    if (mail && mail->Send(message, draft)) return;
    if (prompter) prompter->Error(ApplicationTitle, MailFailureText(message, draft));
}

}  // namespace

// An empty draft path drops the sentence about the saved message, and each attachment adds a
// sentence of its own.
std::string MailFailureText(const MailMessage& message, const std::string& draftPath) {
    std::string text = "The mail program could not be started.";
    if (!draftPath.empty()) text += " The message was saved as " + draftPath + ".";
    // Without a mail program the agent sends the files from elsewhere.
    for (const std::string& file : message.attachments) text += " Attach " + file + " by hand.";
    return text;
}

// Three names read as "a", "b" and "c"; the wording after them turns on whether there is one or
// more.
std::string LeftOutRecipientsText(const MailMessage& message) {
    const std::vector<std::string> leftOut = LeftOutRecipients(message);
    if (leftOut.empty()) return {};
    std::string names;
    for (size_t i = 0; i < leftOut.size(); ++i)
        names += (i == 0 ? "" : i + 1 == leftOut.size() ? " and " : ", ") + ("\"" + leftOut[i] + "\"");
    const bool one = leftOut.size() == 1;
    return names + (one ? " is not a plain mail address" : " are not plain mail addresses") +
           " (name@example.com, without blanks, commas or brackets), so the message goes without " +
           (one ? "it" : "them") + ". Add the recipient in the mail program.";
}

// Walks the text once. At each position the placeholders are tried in turn; a match adds its value
// and jumps past it, anything else copies one character. With a first client Ann Lee, "{client1},"
// becomes "Ann Lee,", while an unknown "{x}" stays as typed.
std::string Parse(const ProgramContext& context, const std::string& text, const std::string& formList) {
    // The values are gathered before the scan, so the engine's record is consulted even for a text
    // without placeholders.
    const std::array<std::pair<std::string_view, std::string>, 5> placeholders = {{
        {"{formlist}", formList},
        {"{Client1}", ClientName(0)},
        {"{Client2}", ClientName(1)},
        {"{Agent}", TrimmedWhite(std::string_view(context.Agent, strnlen(context.Agent, sizeof context.Agent)))},
        {"{Agency}", TrimmedWhite(std::string_view(context.Agency, strnlen(context.Agency, sizeof context.Agency)))},
    }};
    std::string out;
    for (size_t at = 0; at < text.size();) {
        bool replaced = false;
        for (const auto& [placeholder, value] : placeholders) {
            if (!StartsWithNoCase(std::string_view(text).substr(at), placeholder)) continue;
            out += value;
            at += placeholder.size();
            replaced = true;
            break;
        }
        if (!replaced) out += text[at++];
    }
    return out;
}

PdfMailOptions LoadPdfMailOptions(const ProgramContext& context) {
    PdfMailOptions options;
    options.body = DefaultBody;
    // Index -1 holds the number of lines, and indexes 0 to count - 1 hold the lines themselves. A
    // count of zero or less keeps the default body.
    if (const int count = LoadPrmInt(context, -1, PDFEMAILBODY, 0); count > 0) {
        options.body.clear();
        for (int i = 0; i < count; ++i) options.body.push_back(LoadPrmStr(context, i, PDFEMAILBODY, ""));
    }
    options.subject = LoadPrmStr(context, -1, PDFEMAILSUBJECT, DefaultSubject);
    if (context.DelIni) options.subject = DefaultSubject;
    options.outlookMethod = LoadPrmBool(context, -1, FORCEOUTLOOK, false);
    return options;
}

// "C:\forms\a12.pdf" with "12|Claim" gives "(a12.pdf) 12 | Claim". A file without a matching
// description is still listed, with nothing after the brackets.
std::string FormList(const std::vector<std::string>& files, const std::vector<std::string>& descriptions) {
    std::string list;
    for (size_t i = 0; i < files.size(); ++i) {
        const size_t slash = files[i].find_last_of('\\');
        std::string description = i < descriptions.size() ? descriptions[i] : std::string();
        if (const size_t bar = description.find('|'); bar != std::string::npos) description.replace(bar, 1, " | ");
        list += "(" + (slash == std::string::npos ? files[i] : files[i].substr(slash + 1)) + ") " + description + "\n";
    }
    return list;
}

// Without the Outlook method the recipient stays empty. The form list is empty here, so
// "{formlist}" simply vanishes from the text.
void EmailFile(const ProgramContext& context, const FrameServices& services, const std::string& fileName) {
    const PdfMailOptions options = LoadPdfMailOptions(context);
    MailMessage message;
    if (options.outlookMethod) message.to = ClientRecipient();
    message.subject = Parse(context, options.subject, "");
    message.body = Lines(context, options.body, "");
    message.attachments = {InCurrentFolder(fileName)};
    HandOff(services, message);
}

// Of the stored options only the method counts here; subject and body are the caller's. The form
// list ends in a line feed and Lines adds one more, so a blank line follows a "{formlist}" that
// ends its line.
void EmailFiles(const ProgramContext& context, const FrameServices& services, const std::string& subject,
                const std::vector<std::string>& body, const std::vector<std::string>& files,
                const std::vector<std::string>& descriptions) {
    const PdfMailOptions options = LoadPdfMailOptions(context);
    MailMessage message;
    if (options.outlookMethod) message.to = ClientRecipient();
    message.subject = Parse(context, subject, "");
    message.body = Lines(context, body, FormList(files, descriptions));
    for (const std::string& file : files) message.attachments.push_back(InCurrentFolder(file));
    HandOff(services, message);
}

// The texts are not parsed: a placeholder in them is sent as it stands.
void EmailTo(const FrameServices& services, const std::string& to, const std::string& copyTo,
             const std::string& subject, const std::string& body) {
    MailMessage message;
    message.to = {to};
    if (!copyTo.empty()) message.cc = {copyTo};
    message.subject = subject;
    message.body = body;
    HandOff(services, message);
}

void EmailWemb(const ProgramContext& context, const FrameServices& services, const std::vector<std::string>& memo,
               const std::string& version) {
    std::string body = "Morva version " + version + "\n";
    body +=
        "Agency: " + TrimmedWhite(std::string_view(context.Agency, strnlen(context.Agency, sizeof context.Agency))) +
        "\n";
    // The agent's line appears only when EditAgent is set.
    if (context.EditAgent)
        body += "Agent:  " + std::string(context.Agent, strnlen(context.Agent, sizeof context.Agent)) + "\n";
    for (size_t i = 0; i < memo.size() && i < 6; ++i) body += memo[i] + "\n";
    // IsCanadian is also false while the engine is closing or has no record, so the text then says
    // US.
    body += IsCanadian() ? "Canadian Edition" : "US Edition";
    MailMessage message;
    message.to = {SupportEmail(context)};
    message.subject = "about morva";
    message.body = body;
    HandOff(services, message);
}

}  // namespace Util
