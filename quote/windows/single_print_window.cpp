/*
 * Turns the single-product window's quote into a printable document and connects the print
 * commands to the window. The commands reach the window through hooks, which look at the form when
 * they are called, so a printout follows the quote current at that moment.
 * GatherSinglePrintDocument loads the slot's print options, requotes the window's choice, fills
 * the shared settings from that quote and adds one rate page per quote. Detail pages come last,
 * because they build on the settings already filled.
 */
#include "quote/windows/single_print_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <cstring>
#include <filesystem>

#include "engine/base/info_rec.h"
#include "frame/core/email_routines.h"
#include "frame/core/named_settings.h"
#include "frame/core/print_strings.h"
#include "frame/core/text_routines.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/base/money_text.h"
#include "engine/base/text_codes.h"
#include "print/windows/pick12_style_editor.h"
#include "print/pages/print_fonts.h"
#include "print/windows/print_preview.h"
#include "print/windows/print_windows.h"
#include "quote/printouts/french_product_names.h"
#include "quote/single/single_cash_values.h"
#include "quote/single/single_quote_service.h"
#include "quote/commands/print_option_settings.h"
#include "quote/windows/single_detail_window.h"
#include "quote/windows/single_zeb_form.h"
#include "frame/core/trimmed_text.h"

namespace {

// The page of one quote: its year lines as the window lays them (in policy
// years when the window shows them so), its cash values, comments and terms,
// and the index totals of the engine's quote, which is this one.
SingleRatePage RatePageOf(const SingleQuote& quote, int clientNum, bool policyYears, bool indexes) {
    SingleRatePage page;
    page.clientNum = clientNum;
    page.renewableTo = quote.terms.renewableTo;
    page.convertableTo = quote.terms.convertibleTo;
    SingleYearGrid years = quote.Grid();
    // Only the printed header changes here; the copy of the grid is local to this page.
    if (policyYears) years.headers[0] = "Year";
    // Left empty when the product was not quoted, which also keeps the index totals off the page
    // below.
    if (quote.Quoted()) page.grid = years.ShownTexts();
    SingleCashValues cash;
    page.cashShown = quote.CashValues(cash);
    // At least two rows are copied even when fewer are reported: a count of 1 gives 2 rows, a
    // count of 5 gives 5.
    if (page.cashShown)
        for (int r = 0; r < std::max(2, cash.RowCount()); ++r) page.cash.push_back(cash.cells[static_cast<size_t>(r)]);
    page.comments = quote.comments;
    // The indexes from the first line's age, also while the grid shows policy years.
    if (indexes && page.grid.size() > 1) {
        const auto totals = SingleQuoteService::IndexTotals(years.FirstAge().value_or(0), quote.info);
        page.index = {totals[0], totals[1], totals[2], totals[3]};
    }
    page.faceAmount = quote.Life().faceAmount;
    return page;
}

}  // namespace

// ageNearest chooses between the two ages stored in the life, so it should come from the same
// quote as the life itself.
SinglePrintClient PrintClientOf(const QuotedLife& life, bool ageNearest, bool french) {
    SinglePrintClient c;
    c.name = life.name;
    // The dollar sign is always added here; the detail pages take it off again in FirstPage.
    c.faceAmount = "$" + MoneyText::Amount(life.faceAmount, 0);
    c.sexText = Util::GetPrintString(french, life.male ? PS_MALE : PS_FEMALE);
    c.age = ageNearest ? life.nearestAge : life.actualAge;
    c.classText = life.classText;
    return c;
}

// individualClientPages adds a page for each life and matters only for a multi-life choice. The
// result is complete in itself: names, options and grids are stored in the document, so it can be
// printed after the window has moved on.
SinglePrintCommands::Document GatherSinglePrintDocument(TSingleZEBForm& form, bool individualClientPages) {
    SinglePrintCommands::Document doc;
    SinglePrintoutSettings& s = doc.settings;
    SingleQuoteService& service = form.Service();
    const TInfoRec* info = service.Record();
    const int slot = form.Tag();
    // Without a product record no option can be looked up, and every one counts as off. The
    // options belong to the window's slot, while the maximum per page below is loaded without one.
    auto option = [&](SinglePrintOptions::Item item) {
        return info ? SinglePrintOptions::Load(form.Service().Context(), item, slot, *info) : false;
    };
    s.guaranteedOnly = option(SinglePrintOptions::GuaranteedOnly);
    s.intAdjIndexes = option(SinglePrintOptions::IntAdjIndexes);
    s.yearByYear = option(SinglePrintOptions::YearByYear);
    s.currentWhenSame = option(SinglePrintOptions::CurrentWhenGuaranteed);
    s.secondRenewalPage = option(SinglePrintOptions::SecondRenewalPage);
    s.dollarSigns = option(SinglePrintOptions::DollarSigns);
    s.additionalInfo = option(SinglePrintOptions::AdditionalInfo);
    s.maxPerPage = SinglePrintOptions::LoadMaxPerPage(form.Service().Context());

    // Every page is quoted afresh for its client in the window's mode; the
    // window keeps showing its own quote.
    const SingleQuote& shown = service.Current();
    const QuoteChoice choice = shown.choice;
    s.french = service.French();
    s.joint = service.Joint();
    s.letter = choice.Letter();
    const bool multiLife = choice.MultiLife();
    // A multi-life choice is quoted first as its total, for spouses or for other multi-life kinds,
    // whichever life the window shows. A single choice is quoted as it stands.
    QuoteChoice total = choice;
    total.client = choice.Spouse() ? QuotedClient::SpouseTotal : QuotedClient::MultiLifeTotal;
    const SingleQuote first = service.QuoteFor(multiLife ? total : choice, !s.joint);

    s.ageNearest = first.ageNearest;
    // The licence line needs all three: a program that is not Canadian, the setting, which counts
    // as on when absent, and the State.Lic file. Otherwise it keeps its default.
    if (!service.Canadian() && Util::LoadPrmBool(service.Context(), -1, Util::STATE_LICENSE, true) &&
        std::filesystem::exists(NativePath("State.Lic")))
        s.licenseLine = Util::GetStateLicenseNum();
    // Both lives come from the first quote, whose age rule was stored just above and decides which
    // age is printed.
    for (size_t k = 0; k < s.clients.size(); ++k) s.clients[k] = PrintClientOf(first.lives[k], s.ageNearest, s.french);
    uint8_t state = 0;
    service.ReadClient(0, s.blockClient, state);
    s.stateNum = state;
    doc.clientName = s.clients[0].name;
    s.font = PrintFont(form.PrintFont);
    s.fixedFont = PrintFont("Courier New", 10);
    s.variableFontSize = form.Printing().StyleEditor().VariableFontSize();

    const TExtraProductInfo& product = first.info;
    s.companyName = first.companyName;
    s.productName = first.productName;
    // Works on the settings' own copies in place. The detail pages read the names from the
    // window's quote and so keep the original ones.
    UseFrenchProductNames(s.french, s.companyName, s.productName);
    s.ratingPhrase = TrimmedField(product.Phrase, sizeof product.Phrase);
    s.bestGrade = TrimmedField(product.BestGrade, sizeof product.BestGrade);
    s.isTermProduct = product.IsTermProduct != 0;
    s.finalRenAge = product.RenAge;
    // Set for joint products only; otherwise both keep their defaults.
    if (s.joint) {
        s.malePref = service.ClientLine();
        s.firstToDie = service.FirstToDie();
    }
    // Both tests are needed: the box may be checked while no rating terms exist, and the terms are
    // dereferenced next.
    if (service.Checks().Checked(SingleOption::TableRating) && service.TableRating()) {
        const TableRatingTerms& terms = *service.TableRating();
        SingleTableRating& r = s.rating;
        // A percentage rating wins whatever usePremium says. Without it, usePremium gives a flat
        // extra, and neither flag gives a flat extra per thousand.
        r.kind = terms.percentage    ? SingleTableRating::Percentage
                 : !terms.usePremium ? SingleTableRating::FlatExtraPerThousand
                                     : SingleTableRating::FlatExtra;
        r.tableName = terms.tableName;
        r.amount = terms.amount;
        r.waiver = terms.waiver;
        r.years = terms.years;
    }

    // The window's own header cell decides, so the printout counts years as the grid on screen
    // does. The text must stay the same as the header RatePageOf writes.
    const bool policyYears = form.ResultsModel().CellText(0, 0) == "Year";
    // Client number -1 marks the page of a multi-life total, 0 the page of a single quote.
    doc.pages.push_back(RatePageOf(first, multiLife ? -1 : 0, policyYears, s.intAdjIndexes));
    // With both conditions met the document holds three pages: the total, the first client and the
    // second.
    if (individualClientPages && multiLife)
        for (QuotedClient life : {QuotedClient::Client1, QuotedClient::Client2}) {
            QuoteChoice alone = choice;
            alone.client = life;
            doc.pages.push_back(RatePageOf(service.QuoteFor(alone), alone.Life(), policyYears, s.intAdjIndexes));
        }
    if (s.additionalInfo) GatherSingleDetailPages(form, s);
    return doc;
}

// The hooks keep a reference to the form, so the commands must not outlive it. The busy switch
// comes from the service.
std::unique_ptr<SinglePrintCommands> MakeSinglePrintCommands(TSingleZEBForm& form, TPagePrinter& printer,
                                                             PrintPreviewModel& model,
                                                             std::function<void()> showPreview) {
    SinglePrintCommands::Hooks hooks;
    hooks.multiLife = [&form] { return form.Service().Current().choice.MultiLife(); };
    hooks.gather = [&form](bool individual) { return GatherSinglePrintDocument(form, individual); };
    hooks.gatherDetail = [&form] { return GatherProductDetailDocument(form); };
    hooks.showPreview = std::move(showPreview);
    hooks.emailFile = [&form](const std::string& file) { Util::EmailFile(form.Service().Context(), form.Services(), file); };
    hooks.clientName = [&form] { return form.Service().Current().lives[0].name; };
    hooks.prompter = &form.Questions();
    return std::make_unique<SinglePrintCommands>(printer, model, form.Service().PrinterBusySwitch(), std::move(hooks));
}

std::unique_ptr<SinglePrintCommands> MakeSinglePrintCommands(TSingleZEBForm& form, TPrintPreview& preview) {
    // The preview is captured by reference and must live as long as the commands. It is prepared
    // before exec(), which returns only when the window closes.
    return MakeSinglePrintCommands(form, preview.Prn(), preview.Model(), [&preview] {
        preview.PrepareForShow();
        preview.exec();
    });
}

// Made on first use over the program's preview window and then kept, unless SetPrintCommands has
// put others in place.
SinglePrintCommands& TSingleZEBForm::PrintCommands() {
    if (!printCommands_) printCommands_ = MakeSinglePrintCommands(*this, printing_.Preview());
    return *printCommands_;
}

// Destroys the commands held so far, so a reference taken from PrintCommands before must not be
// used afterwards. Passing null makes the next PrintCommands call build the usual ones.
void TSingleZEBForm::SetPrintCommands(std::unique_ptr<SinglePrintCommands> commands) {
    printCommands_ = std::move(commands);
}
