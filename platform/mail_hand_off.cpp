/*
 * Turns a MailMessage into an .eml draft on disk and an argument list for a mail program. Send
 * builds the draft in memory through WriteMailDraft, stores it under a fresh name, then starts the
 * program with the list from MailProgramArguments. The two results are independent: a draft that
 * fails still lets the program start, and a missing program still leaves the draft. The program is
 * given the texts and attachment paths, not the draft, whose path goes to the caller and to
 * failedLater. Both forms filter addresses through IsPlainMailAddress, so they name the same
 * recipients.
 */
#include "platform/mail_hand_off.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "engine/base/text_codes.h"
#include "platform/launcher.h"

namespace {

constexpr const char* Crlf = "\r\n";

// Three bytes become four digits of six bits each. The casts to unsigned char matter: a signed
// char above 0x7F would spread its sign bits over the neighbouring digits.
std::string Base64(std::string_view bytes) {
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for texts shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += Digits[v >> 18 & 63];
        out += Digits[v >> 12 & 63];
        out += Digits[v >> 6 & 63];
        out += Digits[v & 63];
    }
    // One or two bytes are left over and are padded to four characters: "M" gives "TQ==", "Ma"
    // gives "TWE=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += Digits[v >> 18 & 63];
        out += Digits[v >> 12 & 63];
        out += i + 1 < bytes.size() ? Digits[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

// Base64 in lines of 76 characters, each ending in CR LF.
std::string Base64Lines(std::string_view bytes) {
    const std::string encoded = Base64(bytes);
    std::string out;
    // 76 is a multiple of 4, so a line holds whole groups, 57 bytes of input. 58 bytes encode to
    // 80 characters, a line of 76 and one of 4. Empty input gives no line.
    for (size_t at = 0; at < encoded.size(); at += 76) out += encoded.substr(at, 76) + Crlf;
    return out;
}

// Every line break becomes CR LF, as a text part wants it.
std::string CrlfLines(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // A CR LF pair is taken as one break; without the skip its LF would add a second one.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += Crlf;
        } else if (text[i] == '\n') {
            out += Crlf;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Encoded words of at most 75 characters, cut between UTF-8 characters.
std::string EncodedWords(const std::string& utf8) {
    std::string out;
    size_t at = 0;
    while (at < utf8.size()) {
        // 45 bytes give 60 digits without padding, and the 12 characters of framing make 72. If
        // the cut falls on a continuation byte (10xxxxxx), end moves back to the start of that
        // character. The bound at + 1 keeps each word at least one byte long, so the loop ends
        // even on malformed UTF-8.
        size_t end = std::min(utf8.size(), at + 45);
        while (end < utf8.size() && end > at + 1 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        // A line break and a blank fold the header. Readers drop the white space between
        // neighbouring encoded words, so the text joins up again without a gap.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(std::string_view(utf8).substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ContentTypeOf(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // tolower is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "pdf") return "application/pdf";
    if (extension == "txt") return "text/plain";
    return "application/octet-stream";
}

// A quoted file name when it is plain ASCII, else the RFC 2231 form.
std::string FileNameParameter(const std::string& key, const std::string& name) {
    bool plain = true;
    // Quotes and backslashes would need escaping inside the quoted form, and control characters
    // could break the header line, so they too lead to the encoded form.
    for (unsigned char c : name)
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') plain = false;
    if (plain) return key + "=\"" + name + "\"";
    std::string out = key + "*=UTF-8''";
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (unsigned char c : name) {
        // ASCII only, whatever the locale says of the other bytes.
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '-' ||
            c == '_') {
            out += static_cast<char>(c);
        } else {
            // Each byte is encoded by itself, so a two-byte UTF-8 character gives two escapes: C3
            // A9 becomes "%C3%A9".
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

std::vector<std::string> PlainAddresses(const std::vector<std::string>& addresses) {
    std::vector<std::string> out;
    for (const std::string& a : addresses)
        if (IsPlainMailAddress(a)) out.push_back(a);
    return out;
}

// The comma can serve as separator because IsPlainMailAddress refuses addresses that contain one;
// pass only filtered lists.
std::string Joined(const std::vector<std::string>& addresses) {
    std::string out;
    for (const std::string& a : addresses) out += (out.empty() ? "" : ", ") + a;
    return out;
}

// The first match in PATH order wins; an empty result means none was found.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry traditionally means the current folder; it is skipped, so no program
        // is picked up from there.
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

MailDraftStamp NewMailDraftStamp() {
    // Mail dates use English names whatever the locale, so they come from these tables rather than
    // from strftime.
    static constexpr std::array<const char*, 7> Days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Minutes east of UTC. The sign is printed apart from the digits: -12600 seconds is -210
    // minutes and gives "-0330". Taking it from the hours would lose it for offsets under one
    // hour.
    const long offset = local.tm_gmtoff / 60;
    char date[64];
    std::snprintf(date, sizeof date, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", Days[local.tm_wday], local.tm_mday,
                  Months[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                  offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    std::random_device random;
    char boundary[40];
    // Base64 has no "_" or "-", so no line of an encoded part can be mistaken for this boundary.
    std::snprintf(boundary, sizeof boundary, "=_vellomark_%08x%08x", random(), random());
    return {date, boundary};
}

bool IsPlainMailAddress(const std::string& address) {
    const size_t at = address.find('@');
    // xdg-email would read a leading "-" as an option, since addresses are passed as bare
    // arguments.
    if (at == std::string::npos || at == 0 || at + 1 == address.size() || address.front() == '-') return false;
    for (unsigned char c : address) {
        // Refusing control characters also keeps a line break in an address from starting a header
        // of its own.
        if (c <= 0x20 || c >= 0x7F) return false;
        if (std::string_view("<>()[],;:\"\\?&=").find(static_cast<char>(c)) != std::string_view::npos) return false;
    }
    return true;
}

// Uses the same test as PlainAddresses, so each recipient is either handed off or listed here.
// Order and duplicates are kept.
std::vector<std::string> LeftOutRecipients(const MailMessage& message) {
    std::vector<std::string> out;
    for (const auto* list : {&message.to, &message.cc})
        for (const std::string& a : *list)
            if (!IsPlainMailAddress(a)) out.push_back(a);
    return out;
}

// The text grows in a local string and is moved to draft only at the end, so a failure leaves the
// caller's string as it was.
bool WriteMailDraft(const MailMessage& message, const MailDraftStamp& stamp, std::string& draft) {
    std::string out;
    out += "Date: " + stamp.date + Crlf;
    // When no address passes the filter the header is left out altogether, rather than written
    // empty.
    if (const std::string to = Joined(PlainAddresses(message.to)); !to.empty()) out += "To: " + to + Crlf;
    if (const std::string cc = Joined(PlainAddresses(message.cc)); !cc.empty()) out += "Cc: " + cc + Crlf;
    const std::string subject = EncodedWords(Cp1252ToUtf8(message.subject));
    out += std::string("Subject:") + (subject.empty() ? "" : " ") + subject + Crlf;
    out += std::string("MIME-Version: 1.0") + Crlf;
    // Opened by a mail program, the draft is a message to edit and send.
    out += std::string("X-Unsent: 1") + Crlf;
    // The boundary is quoted because it contains "=", which a bare parameter value may not hold.
    out += "Content-Type: multipart/mixed; boundary=\"" + stamp.boundary + "\"" + Crlf;
    out += Crlf;
    out += "--" + stamp.boundary + Crlf;
    out += std::string("Content-Type: text/plain; charset=UTF-8") + Crlf;
    out += std::string("Content-Transfer-Encoding: base64") + Crlf;
    out += Crlf;
    // The order matters: line breaks are settled on the text before base64 hides them from any
    // later step.
    out += Base64Lines(CrlfLines(Cp1252ToUtf8(message.body)));
    for (const std::string& path : message.attachments) {
        std::ifstream file(path, std::ios::binary);
        // One unreadable attachment fails the whole draft, so a draft never lacks a file without
        // the caller knowing.
        if (!file) return false;
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad()) return false;
        const std::string name = BaseName(path);
        out += "--" + stamp.boundary + Crlf;
        out += "Content-Type: " + ContentTypeOf(name) + "; " + FileNameParameter("name", name) + Crlf;
        out += "Content-Disposition: attachment; " + FileNameParameter("filename", name) + Crlf;
        out += std::string("Content-Transfer-Encoding: base64") + Crlf;
        out += Crlf;
        out += Base64Lines(bytes);
    }
    // The two hyphens after the boundary mark the end of the last part.
    out += "--" + stamp.boundary + "--" + Crlf;
    draft = std::move(out);
    return true;
}

// Each option and its value are separate entries, so blanks or quotes in a text need no escaping.
// The recipients come last, as arguments without an option.
std::vector<std::string> MailProgramArguments(const MailMessage& message) {
    std::vector<std::string> arguments = {"--utf8"};
    for (const std::string& cc : PlainAddresses(message.cc)) {
        arguments.push_back("--cc");
        arguments.push_back(cc);
    }
    arguments.push_back("--subject");
    arguments.push_back(Cp1252ToUtf8(message.subject));
    arguments.push_back("--body");
    arguments.push_back(Cp1252ToUtf8(message.body));
    for (const std::string& path : message.attachments) {
        arguments.push_back("--attach");
        arguments.push_back(path);
    }
    for (const std::string& to : PlainAddresses(message.to)) arguments.push_back(to);
    return arguments;
}

DesktopMailHandOff::DesktopMailHandOff(Launcher& launcher, std::string draftFolder, std::string mailProgram,
                                       std::function<MailDraftStamp()> stamp)
    : launcher_(launcher),
      draftFolder_(std::move(draftFolder)),
      mailProgram_(std::move(mailProgram)),
      stamp_(stamp ? std::move(stamp) : NewMailDraftStamp) {}

// draftPath is cleared first, so a path left from an earlier call is never taken for this draft.
bool DesktopMailHandOff::Send(const MailMessage& message, std::string& draftPath) {
    draftPath.clear();
    std::string draft;
    if (WriteMailDraft(message, stamp_(), draft)) {
        // The result is not looked at, since mkdir also fails when the folder exists already;
        // mkstemps then shows whether a file can be made there.
        mkdir(draftFolder_.c_str(), 0700);
        std::string name = draftFolder_ + "/mail-XXXXXX.eml";
        // mkstemps replaces the X's in name itself, so name then holds the real path. The 4 is the
        // length of ".eml", which must stay behind the X's.
        const int fd = mkstemps(name.data(), 4);
        if (fd >= 0) {
            const bool written = write(fd, draft.data(), draft.size()) == static_cast<ssize_t>(draft.size());
            // close stands first so that it runs even after a failed write; a draft not fully
            // written is removed and draftPath stays empty.
            if (close(fd) == 0 && written)
                draftPath = name;
            else
                unlink(name.c_str());
        }
    }
    const std::string program = mailProgram_.empty() ? FindOnPath("xdg-email") : mailProgram_;
    if (program.empty()) return false;
    // A mail program that finds no mail client ends with an error, in its own time.
    return launcher_.StartWatched(program, MailProgramArguments(message), {},
                                  [failed = failedLater, message, draftPath](bool succeeded) {
                                      // The callback may run after Send has returned, so it works
                                      // on copies of the message, the path and failedLater. A
                                      // handler set after Send does not apply to this mail.
                                      if (!succeeded && failed) failed(message, draftPath);
                                  });
}
