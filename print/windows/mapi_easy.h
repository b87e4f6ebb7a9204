#pragma once
// A mail with attachments for the desktop's mail program: recipients and
// files are gathered (at most 50 of each), then Send hands the message over
// as a draft for the user to complete. Only sending is offered; there is no
// session to log on to, so Logon only checks the profile name. Texts are
// Windows-1252.

#include <cstdint>
#include <string>
#include <vector>

class MailHandOff;
class Prompter;

class TMAPIEasy {
public:
    TMAPIEasy(MailHandOff* mail, Prompter* prompter);
    ~TMAPIEasy();
    TMAPIEasy(const TMAPIEasy&) = delete;
    TMAPIEasy& operator=(const TMAPIEasy&) = delete;

    // Destroys the object; nothing for null.
    static void Free(TMAPIEasy*& object);

    void AddSendFile(const std::string& path);
    void AddRecipient(const std::string& nameOrAddress);
    // Sends and empties both lists; false (with "Error sending mail") when
    // the mail program could not take it.
    bool Send(const std::string& subject, const std::string& body, const std::string& messageType = {});
    // Refuses a profile name longer than the 100 characters a profile holds.
    bool Logon(const std::string& profile);
    void LogOff();
    // The error box for a mail result code: "EXTERNALSYM " and the code's name.
    void ShowError(uint32_t code);

    const std::vector<std::string>& FileNames() const { return FFileNames; }
    const std::vector<std::string>& Recipients() const { return FRecipients; }
    uint32_t LastError() const { return FMError; }
    bool LoggedOn() const { return FLoggedOn; }

    static constexpr size_t kMaxItems = 50;
    static constexpr size_t kMaxProfile = 100;
    static constexpr uint32_t kFailure = 2;
    static constexpr uint32_t kLoginFailure = 3;

private:
    MailHandOff* mail_;
    Prompter* prompter_;
    std::vector<std::string> FFileNames;
    std::vector<std::string> FRecipients;
    uint32_t FMError = 0;
    std::string FPipeName;
    bool FLoggedOn = false;
};
