/*
 * Gathers the figures and texts of the product detail pages, either as extra pages of the quote
 * printout or as a document of their own. Both gatherers build one first page per printed life
 * through FirstPage, which asks the service for the life's detail record and then has a
 * ServiceDetailSource quote the product mode by mode for the class table. They share the helpers
 * for the child rider and the medical requirements on the second page. The service's current quote
 * supplies the choice, the names and the product, while the pages' own quotes are made from
 * altered copies of that choice.
 */
#include "quote/windows/single_detail_window.h"

#include <QAction>
#include <QComboBox>

#include "frame/core/program_context.h"
#include "frame/core/print_strings.h"
#include "print/windows/pick12_style_editor.h"
#include "print/pages/print_fonts.h"
#include "print/windows/print_windows.h"
#include "frame/core/text_routines.h"
#include "engine/base/text_codes.h"
#include "quote/single/kids_rider_text.h"
#include "quote/printouts/print_format.h"
#include "quote/windows/single_print_window.h"
#include "quote/windows/single_zeb_form.h"

namespace {

// ChoiceOf clears these bits from the window's options before it sets its own, so a detail quote
// carries one mode bit, and a waiver, accumulation or present-value setting of the window does not
// leak into it. A new mode option belongs in this set as well.
constexpr TOptionSet kModeBits = OptionBit(ODAnnual) | OptionBit(ODMonthly) | OptionBit(ODHalfYearly) |
                                 OptionBit(ODQuarterly) | OptionBit(ODAnnualModal) | OptionBit(ODDoWaiver) |
                                 OptionBit(ODAccumOn) | OptionBit(ODPresentValue) | OptionBit(ODIntAdjIndex) |
                                 OptionBit(ODUseHighSide) | OptionBit(ODAnnualDiscountWanted);

// Annual leaves through the return below the switch, so a value outside the enumeration also
// counts as annual.
TDOptionState ModeOption(DetailMode mode) {
    switch (mode) {
        case DetailMode::Monthly: return ODMonthly;
        case DetailMode::HalfYearly: return ODHalfYearly;
        case DetailMode::Quarterly: return ODQuarterly;
        case DetailMode::Annual: break;
    }
    return ODAnnual;
}

// A figure of the first year line, when the cell holds one.
std::optional<double> FirstLineFigure(const SingleYearGrid& grid, int column) {
    if (grid.lines.empty()) return std::nullopt;
    const SingleYearCell& cell = grid.lines.front()[static_cast<size_t>(column)];
    // A cell of another kind gives nothing instead of its value, so a missing figure stays
    // distinct from an amount of 0.
    if (cell.kind != SingleYearCell::Kind::Amount) return std::nullopt;
    return cell.value;
}

}  // namespace

ServiceDetailSource::ServiceDetailSource(SingleQuoteService& service, const QuoteChoice& base)
    : service_(service), base_(base) {
    // The availability flags are read once, from an annual quote choice, because annual is the
    // mode ModeOffered takes for granted. ChoiceOf needs service_ and base_, which the initialiser
    // list has already set.
    family_ = service_.FamilyOptionsFor(ChoiceOf(base.Life(), DetailMode::Annual, false));
}

// Client 1 selects the second life and any other number the first. With monthly and waiver set in
// the window, a call for (0, Annual, false) drops both bits and sets ODAnnual, plus the annual
// discount when its box is checked.
QuoteChoice ServiceDetailSource::ChoiceOf(int client, DetailMode mode, bool waivers) const {
    QuoteChoice choice = base_;
    choice.client = client == 1 ? QuotedClient::Client2 : QuotedClient::Client1;
    choice.options = (base_.options & ~kModeBits) | OptionBit(ModeOption(mode));
    if (waivers) choice.options |= OptionBit(ODDoWaiver);
    // The mask has just removed the discount bit, so it is taken again from the window's check
    // box, and for the annual mode alone.
    if (mode == DetailMode::Annual && service_.Checks().Checked(SingleOption::AnnualDiscount))
        choice.options |= OptionBit(ODAnnualDiscountWanted);
    return choice;
}

bool ServiceDetailSource::ModeOffered(DetailMode mode) {
    switch (mode) {
        case DetailMode::Monthly: return family_.MonthlyAvail != 0;
        case DetailMode::HalfYearly: return family_.HalfAvail != 0;
        case DetailMode::Quarterly: return family_.QuarterlyAvail != 0;
        case DetailMode::Annual: break;
    }
    return true;
}

DetailModeQuote ServiceDetailSource::Quote(int client, DetailMode mode, bool waivers) {
    const QuoteChoice choice = ChoiceOf(client, mode, waivers);
    // Stays empty unless QuoteFor fills it, in which case the result keeps its default class menu.
    std::optional<RateClassMenu> classes;
    // The annual classes with waiver are quoted with it, as the other modes are.
    const SingleQuote quote = service_.QuoteFor(choice, false, &classes, waivers);
    DetailModeQuote out;
    // Without waivers, or when the product is not quoted, both figures stay unset. With them,
    // columns 3 and 5 of the first year line give the waiver and the total, so a change in the
    // grid's column order must be followed here.
    if (waivers && quote.Quoted()) {
        const SingleYearGrid grid = quote.Grid();
        out.waiver = FirstLineFigure(grid, 3);
        out.totalWithWaiver = FirstLineFigure(grid, 5);
    }
    if (classes) out.classes = std::move(*classes);
    return out;
}

namespace {

// client is 0 or 1 and must match c, since it also picks the life to quote and the smoker entry in
// the service's lives. inPrintout is passed on to the class table as well as to the page.
ProductDetailPage1Data FirstPage(SingleQuoteService& service, const QuoteChoice& base, int client,
                                 const SinglePrintClient& c, bool ageNearest, bool inPrintout,
                                 const std::string& companyName, const std::string& productName) {
    ProductDetailPage1Data page;
    page.inPrintout = inPrintout;
    page.french = service.French();
    page.clientNum = client;
    page.clientName = c.name;
    // The age follows the phrase with nothing put between them, so any gap has to be part of the
    // print string.
    page.clientLine = c.sexText + " " +
                      Util::GetPrintString(page.french, ageNearest ? PS_AGE_NEAREST_BIRTH : PS_AGE_LAST_BIRTH) +
                      std::to_string(c.age);
    page.companyName = companyName;
    page.productName = productName;
    // The detail record of the life's own quote in the window's mode.
    QuoteChoice life = base;
    life.client = client == 1 ? QuotedClient::Client2 : QuotedClient::Client1;
    page.detail = service.ProductDetailFor(life);
    // Drops the one dollar sign that PrintClientOf puts in front: "$500" becomes "500", while an
    // empty text or one without the sign passes unchanged.
    page.faceAmount = c.faceAmount.empty() || c.faceAmount[0] != '$' ? c.faceAmount : c.faceAmount.substr(1);
    // Built on the choice already switched to this life, so the family options in its constructor
    // are asked for the same life as the detail record.
    ServiceDetailSource source(service, life);
    page.classes = ProductDetailClasses::Gather(source, client, inPrintout,
                                                service.Lives().Fraggle[client].Smoker != 0);
    return page;
}

// The child rider's lines when the product offers one, else none.
std::vector<std::string> ChildRider(const SingleQuote& quote, const std::string& companyName,
                                    const std::string& productName) {
    const TExtraProductInfo& info = quote.info;
    if (!info.ChildrensRider) return {};
    KidsRiderInfo rider;
    rider.companyName = companyName;
    rider.productName = productName;
    rider.soldByFamily = info.SoldByFamily != 0;
    rider.faceAmountPerUnit = static_cast<uint8_t>(info.FaceAmountPerUnit);
    rider.minNumUnits = static_cast<uint8_t>(info.MinNumUnits);
    rider.maxNumUnits = static_cast<uint8_t>(info.MaxNumUnits);
    rider.maxNumChildren = static_cast<uint8_t>(info.MaxNumChildren);
    rider.pricePerUnit = static_cast<float>(info.PricePerUnit);
    return KidsRiderLines(rider);
}

// Each quoted client's medical requirements of the window's company.
std::vector<std::vector<std::string>> MedicalBlocks(TSingleZEBForm& form, bool multiLife) {
    std::vector<std::vector<std::string>> blocks;
    const auto& printBlock = form.Links().medicalPrintBlock;
    if (!printBlock) return blocks;
    for (int client = 0; client < (multiLife ? 2 : 1); ++client) {
        std::vector<std::string> block = printBlock(form.Service().Current().companyCode, client);
        // Clients without requirements leave no gap: when only the second has some, the result
        // holds one block at index 0. A block's position therefore does not tell whose it is.
        if (!block.empty()) blocks.push_back(std::move(block));
    }
    return blocks;
}

}  // namespace

// Reads s.clients and s.ageNearest, so both must be filled before the call;
// GatherSinglePrintDocument makes it as its last step. The first pages are appended to those
// already in the settings.
void GatherSingleDetailPages(TSingleZEBForm& form, SinglePrintoutSettings& s) {
    SingleQuoteService& service = form.Service();
    const SingleQuote& shown = service.Current();
    const bool multiLife = shown.choice.MultiLife();
    // The detail pages name the chosen entries, also in French mode.
    const std::string company = shown.companyName;
    const std::string product = shown.productName;
    // A multi-life quote gives two pages in client order, a single one only the page of client 0.
    for (int client : multiLife ? std::vector<int>{0, 1} : std::vector<int>{0})
        s.detailFirstPages.push_back(FirstPage(service, shown.choice, client, s.clients[static_cast<size_t>(client)],
                                               s.ageNearest, true, company, product));
    // The agent's block closes the printout's last page.
    s.preparedBy = LoadPreparedByBlock(service.Context(), true, true);
    // The second page holds, inside the printout, the child rider and the
    // medical requirements only.
    std::vector<std::vector<std::string>> medical = MedicalBlocks(form, multiLife);
    const std::vector<std::string> rider = ChildRider(shown, company, product);
    // With neither a rider nor requirements, detailSecondPage is left untouched and the printout
    // has no second detail page from here.
    if (!rider.empty() || !medical.empty()) {
        ProductDetailPage2Data second;
        second.inPrintout = true;
        second.companyName = company;
        second.productName = product;
        second.childRider = rider;
        second.medical = std::move(medical);
        s.detailSecondPage = second;
    }
}

// Unlike the pages inside the printout, this document gets its second page filled in every case,
// with the company information, and its first pages are gathered with inPrintout false.
ProductDetailDocument GatherProductDetailDocument(TSingleZEBForm& form) {
    SingleQuoteService& service = form.Service();
    const SingleQuote shown = service.Current();
    const bool multiLife = shown.choice.MultiLife();
    RejectQuestionState& reject = form.Reject();
    // Every rejection while the pages are gathered is quoted without asking.
    reject.StillIllustrateAsked = true;
    reject.StillIllustrateYN = 1;
    // The destructor clears the flag on every way out, an exception included, so that later
    // rejections can be asked about again. It has to be in place before the first quote below.
    struct Asking {
        RejectQuestionState& reject;
        ~Asking() { reject.StillIllustrateAsked = false; }
    } asking{reject};

    ProductDetailDocument doc;
    const bool ageNearest = shown.ageNearest;
    const std::string company = shown.companyName;
    const std::string product = shown.productName;
    std::array<SinglePrintClient, 2> clients;
    // Both lives are converted even for a single quote, which then uses only the first. The class
    // text is cleared here, so it does not reach the pages from this record.
    for (size_t k = 0; k < clients.size(); ++k) {
        clients[k] = PrintClientOf(shown.lives[k], ageNearest, service.French());
        clients[k].classText.clear();
    }
    uint8_t state = 0;
    // Fills the block client and the state through its reference parameters, for client 0 also
    // with a multi-life quote.
    service.ReadClient(0, doc.blockClient, state);
    doc.stateNum = state;
    for (int client : multiLife ? std::vector<int>{0, 1} : std::vector<int>{0})
        doc.firstPages.push_back(FirstPage(service, shown.choice, client, clients[static_cast<size_t>(client)],
                                           ageNearest, false, company, product));
    doc.secondPage.companyName = company;
    doc.secondPage.productName = product;
    // The result is kept beside the data, so the page can tell a company without loaded
    // information from one with empty fields.
    doc.secondPage.companyInfoLoaded = LoadCompanyInformation(shown.companyCode, doc.secondPage.companyInfo);
    doc.secondPage.childRider = ChildRider(shown, company, product);
    doc.secondPage.medical = MedicalBlocks(form, multiLife);
    doc.font = PrintFont("Courier New", 10);
    doc.variableFontSize = form.Printing().StyleEditor().VariableFontSize();
    return doc;
}
