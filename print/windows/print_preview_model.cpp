/*
 * Decides what a print puts out and where, and drives the recorder, dialogs and services to do it.
 * Set-up puts the user's answers into Dialog and the recorder, Print turns them into a page range,
 * copies and collation, and prnPrint makes the output and then files a PDF copy if a filing folder
 * is set. The PDF actions hold PrntToPdf on while they run set-up and then PrintAllPages. The
 * recorder's flags and chosenPdfFolder_ carry state from set-up to printing, so that order
 * matters. Loading the printer style is a separate path.
 */
#include "print/windows/print_preview_model.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "frame/core/named_settings.h"
#include "frame/core/scoped_flag.h"
#include "frame/core/text_routines.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "engine/base/case_insensitive_path.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "print/windows/margin_form_model.h"
#include "print/pages/page_printer.h"
#include "print/windows/pdf_mail_send.h"
#include "print/windows/pick12_style_editor.h"
#include "print/pages/printer_device.h"
#include "print/text/text_placeholders.h"
#include "print/windows/quote_filing.h"
#include "frame/core/trimmed_text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPreviewTitle = "Print Preview";
// As many characters of the client's name as a proposed CSV name keeps.
constexpr size_t kMaxProposedName = 64;

// When getcwd fails, for instance on a path longer than the buffer, the answer is ".", and
// changing to that later moves nowhere.
std::string CurrentFolder() {
    char folder[4096];
    return getcwd(folder, sizeof folder) ? folder : ".";
}

// Makes the folder current again when it goes, also when an exception passes.
class FolderKeeper {
public:
    FolderKeeper() : folder_(CurrentFolder()) {}
    ~FolderKeeper() {
        // The test only uses up the result of chdir; a destructor has nobody to report a failure
        // to, so the folder then stays as it is.
        if (chdir(folder_.c_str()) != 0) return;
    }

private:
    std::string folder_;
};

std::string EngineWhoAmI() {
    char buffer[WhoAmISize] = {};
    WhoAmI(buffer);
    return FieldText(buffer, sizeof buffer);
}

}  // namespace

// Texts without digits give 0 and so fit the page. Characters that are not digits are skipped:
// "75%" gives 75 percent, "26" is the lowest percentage accepted, and "25%" fits the page.
ZoomChoice ParseZoomChoice(const std::string& text) {
    if (text == "Fit To Screen") return {ZoomKind::FitPage};
    if (text == "Fit To Width") return {ZoomKind::FitWidth};
    if (text == "Fit to Height") return {ZoomKind::FitHeight};
    long number = 0;
    // Digits stop counting once the number reaches 100000, so it never exceeds 999999 and cannot
    // overflow.
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) && number < 100000) number = number * 10 + (c - '0');
    if (number < 26) return {ZoomKind::FitPage};
    return {ZoomKind::Percent, static_cast<int>(number)};
}

PrintPreviewModel::PrintPreviewModel(TPagePrinter& prn, PrinterDevice& printer, PrintDialogs& dialogs,
                                     ProgramContext& context, Services services)
    : prn_(prn), printer_(printer), dialogs_(dialogs), context_(context), services_(services) {
    WhoAmI = EngineWhoAmI;
    // What is recorded for this preview is signed as the context says when it is recorded.
    prn_.printedBy = [&context] { return PrintedByOf(context); };
    // Reads the context at each call, so a folder filled in later takes effect with the next
    // print.
    FilingFolder = [this] {
        return TrimmedWhite(FieldText(context_.pxtQuoteLocation, sizeof context_.pxtQuoteLocation));
    };
}

void PrintPreviewModel::SetPrinterStyle(bool printerStyle) {
    PrinterStyle = printerStyle;
    if (OnStyleMenuCaption) OnStyleMenuCaption(printerStyle ? "&Style Options (Printer)" : "&Style Options");
}

// With no pages recorded, page 1 gives "Page 1 of 0" and both buttons off.
PreviewStatus PrintPreviewModel::Status(int page) const {
    const int count = prn_.GetPageCount();
    return {page > 1, page < count, "Page " + std::to_string(page) + " of " + std::to_string(count)};
}

void PrintPreviewModel::UpdatePrinterText() {
    PrinterText = "Windows Printer: " + (printer_.HasPrinter() ? printer_.PrinterName() : std::string());
}

// Used when a save dialog is cancelled. An empty working folder, or one that cannot be entered,
// leaves the current folder alone.
void PrintPreviewModel::RestoreWorkingFolder() const {
    if (context_.cwd[0] == 0) return;
    if (chdir(NativePath(context_.cwd).c_str()) != 0) return;
}

// Takes one of three ways: a PDF, where queryUser plays no part; the print dialog; or straight to
// the printer without asking. A false result means nothing should be printed.
bool PrintPreviewModel::PrintSetupWindows1Click(const std::string& clientName, int minPage, int maxPage,
                                                bool queryUser) {
    Dialog.minPage = minPage;
    Dialog.maxPage = maxPage;
    ClientName = clientName;
    // A folder left from a set-up whose print never came must not be stored by a later one.
    chosenPdfFolder_.clear();
    if (prn_.PrntToPdf) {
        // chosenPdfFolder_ stays empty here, so the folder of DefaultFile is never remembered as
        // the user's choice.
        if (SaveAsDefaultFile) {
            prn_.SetFileName(DefaultFile);
            prn_.SetPrintToFile(false);
            prn_.SetTitle(DefaultFile);
            return true;
        }
        SaveDialogRequest request{"Acrobat PDF Files(*.pdf)|*.PDF", "pdf", CurrentFolder(), {}};
        // The current folder is the fallback when the ini has no folder stored.
        if (!context_.IniFile.empty()) request.initialFolder = IniFile(context_.IniFile).ReadString("PDF", "Directory", request.initialFolder);
        LocalTime now;
        if (services_.clock) now = services_.clock->Now();
        char stamp[96];
        // The stamp starts with a space to part it from the client's name, and a time of 14:07:09
        // ends it as (140709). Without a usable name the space is skipped by starting at stamp +
        // 1.
        std::snprintf(stamp, sizeof stamp, " %02d-%02d-%02d (%02d%02d%02d)", now.month, now.day, now.year % 100,
                      now.hour, now.minute, now.second);
        // The client's name may hold anything; the name proposed stays in the folder chosen.
        const std::string plain = Util::PlainFileName(clientName, kMaxProposedName);
        request.proposedName = plain.empty() ? std::string(stamp + 1) : plain + stamp;
        const std::optional<std::string> chosen = dialogs_.RunSaveDialog(request);
        if (!chosen) {
            RestoreWorkingFolder();
            return false;
        }
        // Remembered once the PDF is written there: a folder that refused it
        // (missing, read-only, not a folder at all) is not offered again.
        chosenPdfFolder_ = fs::path(*chosen).parent_path().string();
        prn_.SetTitle(*chosen);
        prn_.SetFileName(*chosen);
        return true;
    }
    if (queryUser) {
        // Clears what the last run left, so the dialog opens with one copy and without print to
        // file.
        Dialog.printToFile = false;
        Dialog.copies = 1;
        if (!dialogs_.RunPrintDialog(Dialog)) return false;
        if (Dialog.printToFile) {
            const std::optional<std::string> chosen =
                dialogs_.RunSaveDialog({"Text Files(*.txt)|*.TXT", "txt", CurrentFolder(),
                                        Util::PlainFileName(clientName, kMaxProposedName)});
            if (!chosen) {
                RestoreWorkingFolder();
                return false;
            }
            prn_.SetTitle(*chosen);
            prn_.SetFileName(*chosen);
            prn_.SetPrintToFile(true);
            // The title ends up as the client's name, cut to 40 characters, while the output keeps
            // the chosen file name.
            prn_.SetTitle(clientName.substr(0, 40));
        } else {
            prn_.SetPrintToFile(false);
        }
        // The dialog may have selected another printer, so the recorder is told before the name in
        // the status panel is renewed.
        prn_.PrinterChanged();
        UpdatePrinterText();
        return true;
    }
    prn_.SetPrintToFile(false);
    Dialog.printToFile = false;
    UpdatePrinterText();
    return true;
}

// Call after recording, since the last page to print is taken from the page count at this moment.
void PrintPreviewModel::PrepareForShow() {
    prn_.SetCopies(Dialog.copies);
    prn_.SetCollate(Dialog.collate);
    prn_.SetPrintFromPage(1);
    prn_.SetPrintToPage(prn_.GetPageCount());
    prn_.SetShowProgress(true);
    Dialog.printToFile = false;
}

bool PrintPreviewModel::Print() {
    const int count = prn_.GetPageCount();
    if (Dialog.pageRange) {
        prn_.SetPrintFromPage(Dialog.fromPage);
        // A range reaching past the end is cut: pages 2 to 9 of a 4-page report print 2 to 4.
        prn_.SetPrintToPage(std::min(Dialog.toPage, count));
    } else {
        prn_.SetPrintFromPage(1);
        prn_.SetPrintToPage(count);
    }
    // The copies and collation chosen go to the recorder, which makes them.
    prn_.SetCopies(Dialog.copies);
    prn_.SetCollate(Dialog.collate);
    const bool printed = prnPrint();
    // Copies and print to file hold for one print only; the collation and the page range stay in
    // Dialog.
    Dialog.copies = 1;
    prn_.SetPrintToFile(false);
    Dialog.printToFile = false;
    return printed;
}

// The keeper puts the working folder back on every way out, so neither printing nor filing can
// leave the process in another folder.
bool PrintPreviewModel::prnPrint() {
    FolderKeeper keeper;
    bool printed = true;
    if (prn_.GetPrintToFile()) {
        // The text file was written while the pages were recorded.
        prn_.Clear();
    } else {
        // Read at each PDF print, so a change in the PDF options applies to the next file.
        if (prn_.PrntToPdf) prn_.AutoLaunchPdf = Util::LoadPrmBool(context_, -1, Util::PDFAUTOOPEN, false);
        // Taken, so that a later print never stores it after all.
        const std::string pdfFolder = prn_.PrntToPdf ? std::exchange(chosenPdfFolder_, {}) : std::string();
        printed = prn_.Print();
        // Stored only after a successful print that had pages.
        if (printed && prn_.GetPageCount() > 0 && !pdfFolder.empty() && !context_.IniFile.empty())
            IniFile(context_.IniFile).WriteString("PDF", "Directory", pdfFolder);
    }
    // Filing follows a successful print of at least one page. FileDocument calls the recorder's
    // Print directly, not prnPrint, so a filed copy is not itself filed again.
    const std::string folder = FilingFolder ? FilingFolder() : std::string();
    if (printed && !folder.empty() && prn_.GetPageCount() > 0) FileDocument(folder);
    return printed;
}

// A user given as "Front Desk (desk-2)" files under "desk-2"; without a pair of parentheses the
// whole text is used. The stamp is appended directly to the name.
std::string PrintPreviewModel::FilingName() const {
    std::string user = TrimmedWhite(WhoAmI ? WhoAmI() : std::string());
    const size_t open = user.find('(');
    const size_t close = user.find(')', open == std::string::npos ? 0 : open);
    if (open != std::string::npos && close != std::string::npos) user = user.substr(open + 1, close - open - 1);
    // Only what is safe in a file name on every system the folder may be shared with.
    std::string name;
    for (char c : user)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_') name += c;
    LocalTime now;
    if (services_.clock) now = services_.clock->Now();
    // Hours run from 12 to 11 with a or p at the end: 0 becomes 12a, 13 becomes 01p.
    const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%04d%02d%02d%02d%c", now.month, now.day, now.year, hour12,
                  now.minute, now.second, now.hour < 12 ? 'a' : 'p');
    return name + stamp;
}

void PrintPreviewModel::FileDocument(const std::string& stored) {
    // Trailing slashes are dropped, except when the folder is the root itself.
    std::string folder = NativePath(stored.c_str());
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string name = FilingName();
    // Each name already taken gets another "1": name, name1, name11. A check that fails counts as
    // not taken, so the loop ends.
    std::error_code error;
    while (fs::exists(fs::path(folder) / (name + ".pdf"), error)) name += "1";
    name += ".pdf";
    // Without a sink or a connection nothing is filed, but prnPrint still reports the print itself
    // as done.
    if (!services_.filing || !services_.filing->Connect(folder)) {
        if (services_.prompter) services_.prompter->Message(kPreviewTitle, "PXT dll not found");
        return;
    }
    // The earlier output comes back afterwards, so no later print writes over
    // the filed file.
    const bool wasPdf = prn_.PrntToPdf;
    const std::string wasFile = prn_.GetFileName();
    const bool wasLaunch = prn_.AutoLaunchPdf;
    // Prints the recorded pages a second time, as a PDF in the filing folder, and without opening
    // it.
    prn_.PrntToPdf = true;
    prn_.AutoLaunchPdf = false;
    prn_.SetFileName((fs::path(folder) / name).string());
    // The earlier output settings must also return when Print throws; otherwise the next print
    // would go to the filed name.
    try {
        prn_.Print();
    } catch (...) {
        prn_.PrntToPdf = wasPdf;
        prn_.AutoLaunchPdf = wasLaunch;
        prn_.SetFileName(wasFile);
        throw;
    }
    prn_.PrntToPdf = wasPdf;
    prn_.AutoLaunchPdf = wasLaunch;
    prn_.SetFileName(wasFile);
    // By now the name includes ".pdf".
    services_.filing->WriteToPXT({FieldText(context_.PXTagentID, sizeof context_.PXTagentID),
                                  FieldText(context_.PXTICMID, sizeof context_.PXTICMID),
                                  FieldText(context_.PXTuserID, sizeof context_.PXTuserID), name, "PXT error"});
    if (services_.prompter) services_.prompter->Message(kPreviewTitle, "PXT file " + folder + " has been written");
}

// Print works out the range from pageRange alone here; the from and to pages are set so that
// Dialog agrees with it.
bool PrintPreviewModel::PrintAllPages() {
    Dialog.pageRange = false;
    Dialog.fromPage = 1;
    Dialog.toPage = prn_.GetPageCount();
    Dialog.printToFile = false;
    prn_.SetShowProgress(true);
    return Print();
}

bool PrintPreviewModel::PrintThisPage(int page) {
    Dialog.pageRange = true;
    Dialog.fromPage = page;
    Dialog.toPage = page;
    Dialog.printToFile = false;
    prn_.SetShowProgress(true);
    const bool printed = Print();
    // Otherwise a later Print would still be limited to this one page.
    Dialog.pageRange = false;
    return printed;
}

bool PrintPreviewModel::CreatePdfFile() {
    bool printed = false;
    {
        // The flag has to cover both steps: set-up takes its PDF way by it, and prnPrint reads it
        // to pick up the chosen folder.
        ScopedFlag pdf(prn_.PrntToPdf);
        // Set-up does not clear this when the user picks a PDF name, and with it set prnPrint
        // would clear the recorder instead of printing.
        prn_.SetPrintToFile(false);
        if (PrintSetupWindows1Click(ClientName, 1, prn_.GetPageCount(), true)) printed = PrintAllPages();
    }
    return printed;
}

bool PrintPreviewModel::MailPrintedPdf(const std::function<bool(const std::string& nativePath)>& print) {
    if (!services_.frame) return false;
    return SendPrintedPdf(context_, *services_.frame, services_.clock, print);
}

// SendPrintedPdf supplies the path and calls back to have the PDF written there. SaveAsDefaultFile
// makes set-up take that path without a dialog; DefaultFile keeps it afterwards.
bool PrintPreviewModel::CreatePdfAndEmail() {
    return MailPrintedPdf([this](const std::string& path) {
        DefaultFile = path;
        ScopedFlag defaultFile(SaveAsDefaultFile);
        ScopedFlag pdf(prn_.PrntToPdf);
        prn_.SetPrintToFile(false);
        return PrintSetupWindows1Click(ClientName, 1, prn_.GetPageCount(), true) && PrintAllPages();
    });
}

// Does nothing outside printer style, and refuses while printing because it would change the
// margins of pages in progress.
void PrintPreviewModel::LoadIniStyle(const IniFile& ini) {
    if (!PrinterStyle) return;
    if (prn_.GetPrinting()) {
        if (services_.prompter)
            services_.prompter->Message(kPreviewTitle, "At Printv LoadFormStyle, Tried to load margins while printing");
        return;
    }
    // Sets the recorder's margins and returns the logo widths, which go to the margins dialog if
    // there is one.
    const StoredLogoWidths logos = LoadStoredMargins(prn_, ini, "0.0");
    prn_.ForceGutter = ini.ReadBool("Printer:", "ForceGutter", false);
    if (services_.margins) {
        // Updating must stay on around all three SetText calls, marking them as filled by code and
        // not typed.
        services_.margins->Updating = true;
        services_.margins->SetText(MarginEdit::TopLeft, logos.left);
        services_.margins->SetText(MarginEdit::TopRight, logos.right);
        services_.margins->SetText(MarginEdit::AfterGrid, logos.afterGrid);
        services_.margins->Updating = false;
    }
    if (services_.style) {
        // The defaults match those of IniPick12StyleEditor: landscape with a variable font size.
        services_.style->SetPortrait(ini.ReadBool("Printer:", "Portrait", false));
        services_.style->SetVariableFontSize(ini.ReadBool("Printer:", "Variable Font Size", true));
    }
}

void PrintPreviewModel::LoadDefaultPrintStyle() {
    if (context_.Pick12IniFile.empty()) return;
    LoadIniStyle(IniFile(context_.Pick12IniFile));
}
