#pragma once
// The comparison window's print commands: "Print", "Print Preview", "Save
// Printout as PDF File" and "Create Email and Attach PDF File". Each plans
// the pages first, so the print dialog offers the document's real page
// count, then records the printout into the preview window's recorder and
// shows, prints, saves or mails it. One printout at a time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quote/printouts/comparison_printout.h"

class Prompter;
class PrintPreviewModel;
struct ProgramContext;
class TPagePrinter;

class ComparisonPrintCommands {
public:
    // What the window hands to one printout.
    struct Document {
        ComparisonPrintoutSettings settings;
        std::vector<ComparisonPrintRow> rows;
        std::string clientName;  // the client window's name, for the file and dialogs
        int compPrint = 1;
        int sumPrint = 1;
    };
    struct Hooks {
        std::function<Document()> gather;
        std::function<std::unique_ptr<ComparisonProductSource>(const Document&)> source;
        std::function<void()> showPreview;  // shows the preview window modally
        Prompter* prompter = nullptr;
        // The joint-equivalent entries; the engine's when not set.
        std::function<std::vector<TDJointEqu>()> jointEntries;
    };

    // The context's PrinterBusy keeps one printout at a time; QueryUser is
    // off while a preview quotes.
    ComparisonPrintCommands(ProgramContext& context, TPagePrinter& printer, PrintPreviewModel& preview, Hooks hooks);

    // Each is false when nothing was printed: busy, cancelled or no rows.
    bool DoPrint(bool queryUser);
    bool PrintPreview();
    bool SavePdf();
    bool EmailPdf();
    // "Joint Age Premium Combination": the list in the preview window.
    bool PrintJointAgeList();
    // "Printer Setup": the preview's print dialog in the printer style, with
    // the pages this comparison would print; false when busy or cancelled.
    bool PrinterSetup();

    // The plan of the last printout.
    const ComparisonPagePlan& LastPlan() const { return plan_; }

private:
    enum class Target { Printer, Preview };
    bool Run(Target target, bool queryUser);

    ProgramContext& context_;
    TPagePrinter& printer_;
    PrintPreviewModel& preview_;
    Hooks hooks_;
    ComparisonPagePlan plan_;
};
