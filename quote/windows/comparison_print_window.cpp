/*
 * Turns the state of the comparison window into the plain document that the print commands work
 * on, and connects those commands to the window. The lives, payment choice and rows come from the
 * finished lookup, while other settings come from the session, the program context and the stored
 * print options. Gathering happens anew for each command, so an option changed between two
 * printouts takes effect. The hooks hold the form by reference, so it must outlive the commands
 * made for it.
 */
#include "quote/windows/comparison_print_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include <cstring>
#include <filesystem>

#include "frame/core/lookup_snapshot.h"
#include "frame/core/named_settings.h"
#include "frame/core/print_strings.h"
#include "frame/core/process_setup.h"
#include "frame/core/text_routines.h"
#include "frame/core/program_context.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/base/money_text.h"
#include "engine/base/text_codes.h"
#include "print/pages/print_fonts.h"
#include "print/windows/print_preview.h"
#include "quote/client/client_choices.h"
#include "quote/commands/print_option_settings.h"
#include "quote/comparison/comparison_rows.h"
#include "quote/printouts/comparison_printout_engine_source.h"
#include "quote/windows/multi_zeb_form.h"
#include "frame/core/trimmed_text.h"

namespace {

// Drops only the round brackets and keeps what they enclose: "A (B)" becomes "A B".
std::string WithoutBrackets(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '(' && c != ')') out += c;
    return out;
}

}  // namespace

ComparisonPrintCommands::Document GatherComparisonPrintDocument(TMultiZebForm& form) {
    ComparisonPrintCommands::Document doc;
    ComparisonPrintoutSettings& s = doc.settings;
    // The lookup as it quoted: whom and how, the lives, the category.
    const ComparisonQuote& looked = form.Lookup().Quote();
    s.categoryText = looked.categoryText;
    // The mode's label loses the waiver words, which the heading writes in
    // the language's order.
    const QuoteChoice& choice = looked.choice;
    s.valueOption = choice.Letter();
    s.mode = choice.Mode();
    s.twoColumn = choice.AnnualBeside();
    s.waiver = choice.Waivers();
    s.multiSpousal = choice.Spouse();
    std::string label = ShowingTextOf(choice, choice.French());
    // Cuts from the waiver words to the end of the label, so s.waiver must be set before this. It
    // runs before the brackets go: "A (B W/Disability C)" is cut to "A (B", and WithoutBrackets
    // then removes the bracket left open. A label without these exact words stays whole.
    if (const size_t waiver = label.find(" W/Disability"); s.waiver && waiver != std::string::npos) label.erase(waiver);
    s.modeLabel = WithoutBrackets(label);
    const ComparisonSession& session = form.Session();
    // A zeroed record for the guaranteed-only option when the session has no settings; totalYears
    // and guaranteedHigh then keep the defaults of their struct.
    const TInfoRec none{};
    const TInfoRec* info = session.Settings();
    if (info) {
        s.totalYears = info->xpv_years;
        s.guaranteedHigh = info->xpv_high_side != 0;
    }
    // Read as the "Print Options" menu reads them, so the printout does what its check marks show.
    s.guaranteedOnly = ComparisonPrintOptions::LoadGuaranteedOnly(form.Context(), info ? *info : none);
    s.verticalLines = ComparisonPrintOptions::LoadVerticalLines(form.Context());
    s.canadian = session.Canadian();
    s.french = form.Context().IsFrench != 0;
    s.critical = form.Context().IsCI != 0;
    s.joint = form.Context().IsJoint != 0;
    // The session holds the type as a digit character, so '2' becomes 2.
    s.jointType = session.JointFirstToDie() - '0';
    s.ratingShown = form.ShowRating;
    // The list pages mark each row as the grid's health column does.
    s.healthResults = form.HealthResultsValid();
    s.validNonSmokerRows = form.Lookup().ValidNonSmokerRows();
    // The file test comes last, so the licence number is read only when State.Lic exists and
    // neither a Canadian session nor the setting has ruled the line out.
    if (!s.canadian && Util::LoadPrmBool(form.Context(), -1, Util::STATE_LICENSE, true) &&
        std::filesystem::exists(NativePath("State.Lic")))
        s.licenseLine = Util::GetStateLicenseNum();
    // A rating filter of the client window between its "all" entries heads
    // the pages and marks each product's rating phrase.
    const RatingInfo rating = session.Rating();
    // Outside 1 to 15, such as 0 or 16, both texts stay as they were. The source hook below takes
    // an empty minRating to mean that there is no rating filter.
    if (rating.Rating >= 1 && rating.Rating <= 15) {
        s.minRating = BestRatingText(rating.Rating);
        s.minSize = BestCategoryText(rating.RatingCat);
    }
    // Both lives are filled in even when only one is quoted; the printout decides from its other
    // settings what to use.
    for (int k = 0; k < 2; ++k) {
        const _clientinfo& client = looked.lives[static_cast<size_t>(k)];
        ComparisonPrintClient& c = s.clients[static_cast<size_t>(k)];
        // sizeof gives the field's full width only while Name is an array; with a pointer it would
        // give the pointer's size.
        c.name = TrimmedField(client.Name, sizeof client.Name);
        c.faceAmount = "$" + MoneyText::Amount(client.FaceAmount, 0);
        c.actualAge = client.ActualAge;
        c.nearestAge = client.NearestAge;
        c.male = client.Male != 0;
        c.smoker = client.Smoker != 0;
        c.preferred = client.Preferred != 0;
        c.plus = client.Plus != 0;
        c.summary = form.LookUpSnapshot().GetSFClientInfoStr(k);
        // The state, the age label and the client block describe the first life only. An actual
        // age of 45 gives "Age: 45".
        if (k == 0) {
            s.blockClient = client;
            s.stateNum = looked.stateNum;
            s.ageLabel = "Age: " + std::to_string(client.ActualAge);
        }
    }
    s.font = PrintFont("Arial", 10);
    // Must follow the loop, which fills in the first life's name.
    doc.clientName = s.clients[0].name;

    // The lookup's rows laid out as the grid lays them out.
    for (const ComparisonGridRow& grid : ComparisonRows::Build(looked.rows, form.GridLayout())) {
        ComparisonPrintRow row;
        row.grid = grid;
        // Headings carry no product, so their flags keep the defaults, but they are still added so
        // that the printed order matches the grid. For a product row, status 0 is what counts as
        // valid.
        if (!grid.Heading()) {
            row.highlighted = grid.line.yellow;
            row.valid = grid.line.status == 0;
            row.feeReduced = grid.line.feeReduced;
        }
        doc.rows.push_back(row);
    }
    // The session's page numbers are handed in with the stored settings' keys, or 1 without a
    // session record. Run asks about individual client pages only when compPrint is at least 1.
    doc.compPrint = Util::LoadPrmInt(form.Context(), -1, Util::COMP_PRINT, info ? info->xnum_pages : 1);
    doc.sumPrint = Util::LoadPrmInt(form.Context(), -1, Util::SUM_PRINT, info ? info->xsummary_pages : 1);
    return doc;
}

std::unique_ptr<ComparisonPrintCommands> MakeComparisonPrintCommands(TMultiZebForm& form, TPagePrinter& printer,
                                                                     PrintPreviewModel& model,
                                                                     std::function<void()> showPreview) {
    ComparisonPrintCommands::Hooks hooks;
    hooks.gather = [&form] { return GatherComparisonPrintDocument(form); };
    hooks.source = [&form](const ComparisonPrintCommands::Document& doc) -> std::unique_ptr<ComparisonProductSource> {
        ComparisonQuoteMode mode;
        // Read from the form again, not from the document; the commands call this hook straight
        // after gathering, so both describe the same lookup.
        mode.choice = form.Lookup().Quote().choice;
        mode.totalYears = doc.settings.totalYears;
        return std::make_unique<EngineComparisonProductSource>(doc.settings.categoryText,
                                                               !doc.settings.minRating.empty(), mode);
    };
    hooks.showPreview = std::move(showPreview);
    // May be null, in which case Run skips its question about individual pages.
    hooks.prompter = form.Services().prompter;
    return std::make_unique<ComparisonPrintCommands>(form.Context(), printer, model, std::move(hooks));
}

// The window is captured by reference and must outlive the commands. exec() blocks until the user
// closes it, which Run relies on before it clears the recorded pages.
std::unique_ptr<ComparisonPrintCommands> MakeComparisonPrintCommands(TMultiZebForm& form, TPrintPreview& preview) {
    return MakeComparisonPrintCommands(form, preview.Prn(), preview.Model(), [&preview] {
        preview.PrepareForShow();
        preview.exec();
    });
}
