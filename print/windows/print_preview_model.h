#pragma once
// The behaviour of the "Print Preview" window: the zoom choice, page buttons
// and status, the print set-up before a report records its pages, printing
// all pages or the page shown, PDF files under a chosen or proposed name,
// PDF mail, filing into the filing folder, and the printer style of the
// Pick 12 ini. The window (TPrintPreview) builds the controls and forwards.

#include <functional>
#include <string>

#include "print/windows/print_dialogs.h"

class Clock;
struct FrameServices;
class IniFile;
class MarginFormModel;
class Pick12StyleEditor;
class PrinterDevice;
class Prompter;
struct ProgramContext;
class QuoteFilingSink;
class TPagePrinter;

enum class ZoomKind { FitWidth, FitHeight, FitPage, Percent };
struct ZoomChoice {
    ZoomKind kind;
    int percent = 0;
};
// "Fit To Width", "Fit to Height", "Fit To Screen" by their exact texts; any
// other text is the number its digits form, and one below 26 fits the page.
ZoomChoice ParseZoomChoice(const std::string& text);

struct PreviewStatus {
    bool prevEnabled = false;
    bool nextEnabled = false;
    std::string pageText;  // "Page n of m"
};

class PrintPreviewModel {
public:
    struct Services {
        Prompter* prompter = nullptr;
        const Clock* clock = nullptr;
        QuoteFilingSink* filing = nullptr;
        Pick12StyleEditor* style = nullptr;
        MarginFormModel* margins = nullptr;
        // The program's mail program and prompter, which the PDF mail goes
        // through; without, nothing is mailed.
        const FrameServices* frame = nullptr;
    };
    // The context gives the program's ini (the PDF folder), the Pick 12 ini,
    // the working folder, the filing folder and its identifiers, the busy
    // flag every printout shares, and who signs what prn records.
    PrintPreviewModel(TPagePrinter& prn, PrinterDevice& printer, PrintDialogs& dialogs, ProgramContext& context,
                      Services services);

    // The Pick 12 style editor is in printer mode: LoadIniStyle loads.
    bool PrinterStyle = false;
    // Sets PrinterStyle and tells the Pick 12 window its style menu caption.
    void SetPrinterStyle(bool printerStyle);
    std::function<void(const std::string& caption)> OnStyleMenuCaption;
    // The next PDF goes to DefaultFile without asking.
    bool SaveAsDefaultFile = false;
    std::string DefaultFile = "Insurance.pdf";
    std::string ClientName;
    // Status panel 0; UpdatePrinterText names the selected printer in it.
    std::string PrinterText = "Printer";
    void UpdatePrinterText();
    PrintDialogState Dialog;

    // The logged-in user (default: the engine's WhoAmI) and the filing
    // folder (default: the frame's quote-filing location, F3 fills it).
    std::function<std::string()> WhoAmI;
    std::function<std::string()> FilingFolder;

    PreviewStatus Status(int page) const;

    // Prepares the next print's output; false when the user cancelled.
    bool PrintSetupWindows1Click(const std::string& clientName, int minPage, int maxPage, bool queryUser);
    // Before the window is shown: the dialog's choices go to the recorder.
    void PrepareForShow();
    // Prints with the dialog's range, copies and collation.
    bool Print();
    // Prints the recorded pages, then files them when a filing folder is set.
    bool prnPrint();
    bool PrintAllPages();
    bool PrintThisPage(int page);
    // "Create PDF File": true when the PDF was written.
    bool CreatePdfFile();
    // "Create PDF file and email as an attachment": true when mailed.
    bool CreatePdfAndEmail();
    // SendPrintedPdf with this preview's context, services and clock: the
    // printouts' own PDF mail.
    bool MailPrintedPdf(const std::function<bool(const std::string& nativePath)>& print);

    // The margins dialog whose logo boxes LoadIniStyle fills.
    void SetMarginModel(MarginFormModel* margins) { services_.margins = margins; }

    void LoadIniStyle(const IniFile& ini);
    // LoadIniStyle on the Pick 12 ini, where the margins dialog keeps the style.
    void LoadDefaultPrintStyle();

    ProgramContext& Context() const { return context_; }

    // The name a filed PDF gets in the folder (without ".pdf" made unique).
    std::string FilingName() const;

private:
    void FileDocument(const std::string& folder);
    void RestoreWorkingFolder() const;
    // The folder of the PDF the save dialog was last answered with, kept
    // for its next opening once that PDF is written; empty when none waits.
    std::string chosenPdfFolder_;

    TPagePrinter& prn_;
    PrinterDevice& printer_;
    PrintDialogs& dialogs_;
    ProgramContext& context_;
    Services services_;
};
