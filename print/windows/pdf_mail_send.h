#pragma once
// Mailing a printout as "Insurance.pdf": each send gets a folder of its own
// under the working folder's "Sent PDF", so a later send never writes over a
// file the mail program may still be reading, and only a file this print
// wrote is attached. Folders older than seven days are removed on the way.
// Every window that mails its printout goes through its preview's
// PrintPreviewModel::MailPrintedPdf, which calls SendPrintedPdf.

#include <functional>
#include <string>

class Clock;
struct FrameServices;
struct ProgramContext;

class PdfMailSend {
public:
    // workingFolder native; clock names the send folder.
    PdfMailSend(std::string workingFolder, const Clock& clock);

    // Makes the send folder (removing old ones first); false when it cannot.
    bool Prepare();
    // The PDF to write, native, and the same relative to the working folder
    // in the stored form ("Sent PDF\\...\\Insurance.pdf").
    const std::string& NativePath() const { return native_; }
    const std::string& RelativePath() const { return relative_; }
    // True when the PDF exists and is not empty.
    bool Written() const;

private:
    std::string workingFolder_;
    const Clock& clock_;
    std::string native_;
    std::string relative_;
};

inline constexpr const char* kSentPdfFolder = "Sent PDF";
inline constexpr int kSentPdfKeepDays = 7;

// Prepares a send folder named by clock (the system's without), lets print
// write the PDF at the path it is given (returning false when it did not
// print) and mails the file with Util::EmailFile, through the context's mail
// settings and the services' mail program, when it was written. False when
// nothing was mailed.
bool SendPrintedPdf(const ProgramContext& context, const FrameServices& services, const Clock* clock,
                    const std::function<bool(const std::string& nativePath)>& print);
