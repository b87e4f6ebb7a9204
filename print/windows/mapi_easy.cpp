/*
 * Gathers recipients and attachments, hands them over as one message and keeps the outcome as a
 * numeric code. The Add methods fill the two lists and Send uses them up. Logon and LogOff change
 * only this object's own fields, and Send does not depend on them. Messages go through the
 * prompter and are left out when it is null.
 */
#include "print/windows/mapi_easy.h"

#include "platform/mail_hand_off.h"
#include "platform/prompter.h"

namespace {

constexpr const char* kMailTitle = "Mail";

// The names of the mail result codes 0 to 26; 7 has none.
const char* const kCodeNames[] = {
    "SUCCESS_SUCCESS",
    "MAPI_USER_ABORT",
    "MAPI_E_FAILURE",
    "MAPI_E_LOGIN_FAILURE",
    "MAPI_E_DISK_FULL",
    "MAPI_E_INSUFFICIENT_MEMORY",
    "MAPI_E_ACCESS_DENIED",
    nullptr,
    "MAPI_E_TOO_MANY_SESSIONS",
    "MAPI_E_TOO_MANY_FILES",
    "MAPI_E_TOO_MANY_RECIPIENTS",
    "MAPI_E_ATTACHMENT_NOT_FOUND",
    "MAPI_E_ATTACHMENT_OPEN_FAILURE",
    "MAPI_E_ATTACHMENT_WRITE_FAILURE",
    "MAPI_E_UNKNOWN_RECIPIENT",
    "MAPI_E_BAD_RECIPTYPE",
    "MAPI_E_NO_MESSAGES",
    "MAPI_E_INVALID_MESSAGE",
    "MAPI_E_TEXT_TOO_LARGE",
    "MAPI_E_INVALID_SESSION",
    "MAPI_E_TYPE_NOT_SUPPORTED",
    "MAPI_E_AMBIGUOUS_RECIPIENT",
    "MAPI_E_MESSAGE_IN_USE",
    "MAPI_E_NETWORK_FAILURE",
    "MAPI_E_INVALID_EDITFIELDS",
    "MAPI_E_INVALID_RECIPS",
    "MAPI_E_NOT_SUPPORTED",
};

}  // namespace

TMAPIEasy::TMAPIEasy(MailHandOff* mail, Prompter* prompter) : mail_(mail), prompter_(prompter) {}

TMAPIEasy::~TMAPIEasy() { LogOff(); }

// The pointer is taken by reference so the caller's variable becomes null and a second call does
// no harm.
void TMAPIEasy::Free(TMAPIEasy*& object) {
    delete object;
    object = nullptr;
}

void TMAPIEasy::AddSendFile(const std::string& path) {
    // The test comes before the insertion: the 50th file is taken, the 51st is refused and the
    // list stays as it was.
    if (FFileNames.size() >= kMaxItems) {
        if (prompter_) prompter_->Message("Warning", "You have exceeded the maximum number of Attachments");
        return;
    }
    FFileNames.push_back(path);
}

void TMAPIEasy::AddRecipient(const std::string& nameOrAddress) {
    if (FRecipients.size() >= kMaxItems) {
        if (prompter_) prompter_->Message("Warning", "You have exceeded the maximum number of Recipients");
        return;
    }
    FRecipients.push_back(nameOrAddress);
}

// The message type is accepted but not used.
bool TMAPIEasy::Send(const std::string& subject, const std::string& body, const std::string&) {
    MailMessage message;
    message.to = FRecipients;
    message.subject = subject;
    message.body = body;
    message.attachments = FFileNames;
    std::string draft;
    // A null mail object counts as a failure, just like a refused message.
    FMError = mail_ && mail_->Send(message, draft) ? 0 : kFailure;
    // The lists are emptied after a failure too, so another attempt has to add everything again.
    FRecipients.clear();
    FFileNames.clear();
    if (FMError != 0 && prompter_) prompter_->Error(kMailTitle, "Error sending mail");
    return FMError == 0;
}

bool TMAPIEasy::Logon(const std::string& profile) {
    // A name of exactly 100 characters passes; a longer one leaves FPipeName unchanged.
    if (profile.size() > kMaxProfile) {
        FMError = kLoginFailure;
        ShowError(FMError);
        return false;
    }
    FPipeName = profile;
    return true;
}

void TMAPIEasy::LogOff() { FLoggedOn = false; }

void TMAPIEasy::ShowError(uint32_t code) {
    // The range is tested before the table is indexed, and the null entry for code 7 must not
    // reach the string concatenation.
    if (code >= std::size(kCodeNames) || !kCodeNames[code] || !prompter_) return;
    prompter_->Error(kMailTitle, std::string("EXTERNALSYM ") + kCodeNames[code]);
}
