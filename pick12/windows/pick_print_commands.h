#pragma once
// The Pick 12 window's print commands: "&Print ...", print at once, "Print
// Preview...", "Save Printout as PDF File " and "Create Email and attach PDF
// File ". Each builds the document in the print style and puts the display
// style back however it ends; one job at a time.

#include <functional>
#include <memory>
#include <string>

#include "pick12/core/pick_style_data.h"
#include "pick12/print/pick_printout.h"

class PickDisplayOptions;
class PickGridModel;
class PickPrintOptions;
class Pick12Store;
class PrintPreviewModel;
class Prompter;
class TPagePrinter;

// The style files' side of a print job, wired to the style editor: the
// style in force saved to the Pick 12 ini, and the style of the kind the
// preview's print-style flag selects loaded from it.
struct PickStyleHooks {
    std::function<void()> saveIniStyle;
    std::function<void()> loadIniStyle;
    // The print style in force while the flag is set.
    std::function<PickStyleData()> printStyle;
};

// Print style in force for the life of the object: the style in force
// saved, the flag set and the print style loaded; afterwards the flag as it
// was and the display style loaded again, also after a failure.
class PickPrintStyleScope {
public:
    PickPrintStyleScope(PrintPreviewModel& preview, const PickStyleHooks& hooks);
    ~PickPrintStyleScope();
    PickPrintStyleScope(const PickPrintStyleScope&) = delete;
    PickPrintStyleScope& operator=(const PickPrintStyleScope&) = delete;

private:
    // The flag as it was and the style of that kind loaded again.
    void Restore() noexcept;

    PrintPreviewModel& preview_;
    const PickStyleHooks& hooks_;
    bool was_;
};

class PickPrintCommands {
public:
    struct Hooks {
        PickStyleHooks style;
        // The window's state of the document: the heading's values and the
        // drawing hooks of the printout over its grid.
        std::function<PickPrintoutSettings()> settings;
        std::function<PickPrintout::Hooks(PickGridModel& grid)> printoutHooks;
        // A grid of the comparison for the printout alone, in the window's
        // view and choice of premiums: the window keeps showing its own grid
        // and box meanwhile. Without it the printout draws through the
        // window's grid and sets the window's box.
        std::function<std::unique_ptr<PickGridModel>()> printGrid;
        // The "Guaranteed" box.
        std::function<bool()> guaranteedChecked;
        std::function<bool()> guaranteedVisible;
        std::function<void(bool)> setGuaranteed;
        // The client combo shows (two clients filed).
        std::function<bool()> twoClients;
        // 1 Yes, 0 No, -1 Cancel.
        std::function<int(const std::string&)> askYesNoCancel;
        // Shows the preview window modally.
        std::function<void()> showPreview;
        // Keeps the grids from input and disables the menus while a job runs (true).
        std::function<void(bool busy)> busy;
    };

    PickPrintCommands(TPagePrinter& printer, PrintPreviewModel& preview, Prompter& prompter, Pick12Store& store,
                      PickGridModel& grid, const PickDisplayOptions& options, const PickPrintOptions& printOptions,
                      Hooks hooks);

    // "&Print ..." with the print dialog (queryUser) or at once; false when
    // nothing was printed.
    bool DoPrintJob(bool queryUser = true);
    bool PrintPreview();
    bool PrintToPdf();
    // Mails the PDF this command wrote; false when nothing was mailed.
    bool EmailPdf();

    int PrintJob() const { return printJob_; }
    static constexpr const char* AlreadyPrinting = "Print job is already in progress, please wait";

private:
    // The busy guard: true when another job runs (and says so).
    bool PrinterBusy();
    void EndPrinterBusy();
    // The print style in force, and the plan's input for it and the window's
    // values (the individual client pages are asked for with the document).
    PickStyleData PrintStyle() const;
    PickPlanInput PlanInput(const PickStyleData& style, const PickPrintoutSettings& settings) const;
    // Plans and records the whole document; false when nothing was recorded.
    bool LoadPreview(const PickStyleData& style, PickPrintoutSettings settings);
    // Runs a job: the guard, the print style, and a failure reported.
    bool RunJob(const std::function<bool()>& job);

    TPagePrinter& printer_;
    PrintPreviewModel& preview_;
    Prompter& prompter_;
    Pick12Store& store_;
    PickGridModel& grid_;
    const PickDisplayOptions& options_;
    const PickPrintOptions& printOptions_;
    Hooks hooks_;
    int printJob_ = 0;
};
