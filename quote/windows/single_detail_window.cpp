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

QAction* ModeItem(TSingleZEBForm& form, DetailMode mode) {
    switch (mode) {
        case DetailMode::Annual: return form.Annual1;
        case DetailMode::HalfYearly: return form.SemiAnnual1;
        case DetailMode::Quarterly: return form.Quarterly1;
        case DetailMode::Monthly: return form.Monthly1;
    }
    return form.Annual1;
}

}  // namespace

ProductDetailChecks SingleDetailWindow::Checks() const {
    ProductDetailChecks checks;
    checks.annual = form_.Annual1->isChecked();
    checks.waivers = form_.WaiversOn1->isChecked();
    checks.monthly = form_.Monthly1->isChecked();
    checks.quarterly = form_.Quarterly1->isChecked();
    checks.halfYearly = form_.SemiAnnual1->isChecked();
    checks.multiLife1 = form_.TwolivesMultilife1->isChecked();
    checks.multiLife2 = form_.TwoLivesSpouse1->isChecked();
    return checks;
}

void SingleDetailWindow::SetChecks(const ProductDetailChecks& checks) {
    form_.Annual1->setChecked(checks.annual);
    form_.WaiversOn1->setChecked(checks.waivers);
    form_.Monthly1->setChecked(checks.monthly);
    form_.Quarterly1->setChecked(checks.quarterly);
    form_.SemiAnnual1->setChecked(checks.halfYearly);
    form_.TwolivesMultilife1->setChecked(checks.multiLife1);
    form_.TwoLivesSpouse1->setChecked(checks.multiLife2);
}

bool SingleDetailWindow::ModeEnabled(DetailMode mode) const { return ModeItem(form_, mode)->isEnabled(); }

void SingleDetailWindow::ProductChange() {
    // The option letter follows the checks.
    form_.GetOptions();
    form_.GetSingleZEBResults(false);
}

void SingleDetailWindow::ApplyClass(int item) {
    const auto& items = form_.RateMenu().items;
    if (item < 0 || item >= static_cast<int>(items.size())) return;
    form_.changeHealthClick(items[static_cast<size_t>(item)].tag);
}

void SingleDetailWindow::ReadDetail(int client, TProdDetail& detail) { detail = form_.Service().ProductDetail(client); }

std::vector<PopupRateClass> SingleDetailWindow::RateClasses(int client) {
    form_.SetupRateCategory(client, false);
    std::vector<PopupRateClass> captions;
    for (const RateClassItem& item : form_.RateMenu().items)
        captions.push_back({item.visible ? item.caption : std::string(), item.checked});
    return captions;
}

std::string SingleDetailWindow::GridCell(int row, int column) const {
    return form_.ResultsModel().YearGrid().ShownText(row, column);
}

namespace {

ProductDetailPage1Data FirstPage(TSingleZEBForm& form, SingleDetailWindow& window, int client,
                                 const SinglePrintClient& c, bool ageNearest, bool inPrintout,
                                 const std::string& companyName, const std::string& productName) {
    ProductDetailPage1Data page;
    page.inPrintout = inPrintout;
    page.french = form.Service().French();
    page.clientNum = client;
    page.clientName = c.name;
    page.clientLine = c.sexText + " " +
                      Util::GetPrintString(page.french, ageNearest ? PS_AGE_NEAREST_BIRTH : PS_AGE_LAST_BIRTH) +
                      std::to_string(c.age);
    page.companyName = companyName;
    page.productName = productName;
    window.ReadDetail(client, page.detail);
    page.faceAmount = c.faceAmount.empty() || c.faceAmount[0] != '$' ? c.faceAmount : c.faceAmount.substr(1);
    page.classes =
        ProductDetailClasses::Gather(window, client, inPrintout, form.Service().Lives().Fraggle[client].Smoker != 0);
    return page;
}

// The child rider's lines when the product offers one, else none.
std::vector<std::string> ChildRider(TSingleZEBForm& form, const std::string& companyName,
                                    const std::string& productName) {
    if (!form.KidsTermRider1->isEnabled()) return {};
    const TExtraProductInfo& info = form.ExtraProdInfo();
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
        std::vector<std::string> block = printBlock(form.Service().CompanyCode(), client);
        if (!block.empty()) blocks.push_back(std::move(block));
    }
    return blocks;
}

}  // namespace

void GatherSingleDetailPages(TSingleZEBForm& form, SinglePrintoutSettings& s) {
    SingleDetailWindow window(form);
    const ProductDetailChecks checks = window.Checks();
    const bool multiLife = checks.multiLife1 || checks.multiLife2;
    const int savedEntry = form.cbxClient->currentIndex();
    const TDFraggleArray savedLives = form.Service().Lives();
    // The detail pages name the chosen entries, also in French mode.
    const std::string company = form.CompanyName();
    const std::string product = form.ProductName();
    auto restore = [&] {
        window.SetChecks(checks);
        form.Service().Lives() = savedLives;
        form.QuoteClientEntry(savedEntry);
    };
    try {
        for (int client : multiLife ? std::vector<int>{0, 1} : std::vector<int>{0}) {
            if (multiLife) form.QuoteClientEntry(client);
            s.detailFirstPages.push_back(FirstPage(form, window, client, s.clients[static_cast<size_t>(client)],
                                                   s.ageNearest, true, company, product));
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // The agent's block closes the printout's last page.
    s.preparedBy = LoadPreparedByBlock(form.Service().Context(), true, true);
    // The second page holds, inside the printout, the child rider and the
    // medical requirements only.
    std::vector<std::vector<std::string>> medical = MedicalBlocks(form, multiLife);
    if (form.KidsTermRider1->isEnabled() || !medical.empty()) {
        ProductDetailPage2Data second;
        second.inPrintout = true;
        second.companyName = company;
        second.productName = product;
        if (form.KidsTermRider1->isEnabled()) second.childRider = ChildRider(form, company, product);
        second.medical = std::move(medical);
        s.detailSecondPage = second;
    }
}

ProductDetailDocument GatherProductDetailDocument(TSingleZEBForm& form) {
    SingleDetailWindow window(form);
    const ProductDetailChecks checks = window.Checks();
    const bool multiLife = checks.multiLife1 || checks.multiLife2;
    const int savedEntry = form.cbxClient->currentIndex();
    const TDFraggleArray savedLives = form.Service().Lives();
    RejectQuestionState& reject = form.Reject();
    // Every rejection while the pages are gathered is quoted without asking.
    reject.StillIllustrateAsked = true;
    reject.StillIllustrateYN = 1;
    auto restore = [&] {
        window.SetChecks(checks);
        form.Service().Lives() = savedLives;
        form.QuoteClientEntry(savedEntry);
        form.changeHealthClick(-1);
        reject.StillIllustrateAsked = false;
    };

    ProductDetailDocument doc;
    try {
        const bool ageNearest = form.Service().Lives().Fraggle[0].WorkingAge != 0;
        const std::string company = form.CompanyName();
        const std::string product = form.ProductName();
        std::array<SinglePrintClient, 2> clients;
        for (int k = 0; k < 2; ++k) {
            _clientinfo record{};
            uint8_t state = 0;
            clients[static_cast<size_t>(k)] = ReadPrintClient(form.Service(), k, ageNearest, record, state);
            if (k == 0) {
                doc.blockClient = record;
                doc.stateNum = state;
            }
        }
        for (int client : multiLife ? std::vector<int>{0, 1} : std::vector<int>{0}) {
            if (multiLife) form.QuoteClientEntry(client);
            doc.firstPages.push_back(FirstPage(form, window, client, clients[static_cast<size_t>(client)],
                                               ageNearest, false, company, product));
        }
        doc.secondPage.companyName = company;
        doc.secondPage.productName = product;
        doc.secondPage.companyInfoLoaded =
            LoadCompanyInformation(form.Service().CompanyCode(), doc.secondPage.companyInfo);
        doc.secondPage.childRider = ChildRider(form, company, product);
        doc.secondPage.medical = MedicalBlocks(form, multiLife);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    doc.font = PrintFont("Courier New", 10);
    doc.variableFontSize = form.Printing().StyleEditor().VariableFontSize();
    return doc;
}
