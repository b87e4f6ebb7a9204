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
#include "quote/single/single_quote_service.h"
#include "quote/commands/print_option_settings.h"
#include "quote/windows/single_detail_window.h"
#include "quote/windows/single_zeb_form.h"
#include "frame/core/trimmed_text.h"

namespace {

std::string Cp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// The window's client combo entry of a client page: 2 both lives, else the life.
int ClientComboEntry(int clientNum) { return clientNum < 0 ? 2 : clientNum; }

SingleRatePage ReadRatePage(TSingleZEBForm& form, int clientNum, bool indexes, const std::array<double, 2>& faces) {
    SingleRatePage page;
    page.clientNum = clientNum;
    // The year lines written as the window shows them.
    const SingleGridModel& results = form.ResultsModel();
    const SingleYearGrid& years = results.YearGrid();
    if (results.GridRowCount() > 0) page.grid = years.ShownTexts();
    const SingleQuoteService& service = form.Service();
    page.cashShown = service.ValuesShown();
    if (page.cashShown) {
        const SingleGridModel& values = form.ValuesModel();
        for (int r = 0; r < values.GridRowCount(); ++r) {
            std::array<std::string, 6> row;
            for (int c = 0; c < 6; ++c) row[static_cast<size_t>(c)] = Cp1252(values.CellText(r, c));
            page.cash.push_back(row);
        }
    }
    if (service.CommentsShown()) page.comments = service.Comments();
    // The indexes from the first line's age, also while the grid shows policy years.
    if (indexes && page.grid.size() > 1) {
        const auto totals = SingleQuoteService::IndexTotals(years.FirstAge().value_or(0), service.Info());
        page.index = {totals[0], totals[1], totals[2], totals[3]};
    }
    page.faceAmount = faces[static_cast<size_t>(clientNum == 1 ? 1 : 0)];
    return page;
}

}  // namespace

SinglePrintClient ReadPrintClient(const SingleQuoteService& service, int client, bool ageNearest, _clientinfo& record,
                                  uint8_t& state) {
    service.ReadClient(client, record, state);
    SinglePrintClient c;
    c.name = TrimmedField(record.Name, sizeof record.Name);
    c.faceAmount = "$" + MoneyText::Amount(record.FaceAmount, 0);
    c.sexText = Util::GetPrintString(service.French(), record.Male != 0 ? PS_MALE : PS_FEMALE);
    c.age = ageNearest ? record.NearestAge : record.ActualAge;
    return c;
}

SinglePrintCommands::Document GatherSinglePrintDocument(TSingleZEBForm& form, bool individualClientPages) {
    SinglePrintCommands::Document doc;
    SinglePrintoutSettings& s = doc.settings;
    SingleQuoteService& service = form.Service();
    const TInfoRec* info = service.Record();
    const int slot = form.Tag();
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

    s.french = service.French();
    s.joint = service.Joint();
    s.letter = service.Letter();
    // The window's ages: nearest when the first life works with its nearest age.
    s.ageNearest = service.Lives().Fraggle[0].WorkingAge != 0;
    if (!service.Canadian() && Util::LoadPrmBool(service.Context(), -1, Util::STATE_LICENSE, true) &&
        std::filesystem::exists(NativePath("State.Lic")))
        s.licenseLine = Util::GetStateLicenseNum();

    std::array<double, 2> faces{};
    for (int k = 0; k < 2; ++k) {
        _clientinfo client{};
        uint8_t state = 0;
        s.clients[static_cast<size_t>(k)] = ReadPrintClient(service, k, s.ageNearest, client, state);
        faces[static_cast<size_t>(k)] = client.FaceAmount;
        if (k == 0) {
            s.blockClient = client;
            s.stateNum = state;
        }
    }
    doc.clientName = s.clients[0].name;
    s.font = PrintFont(form.PrintFont);
    s.fixedFont = PrintFont("Courier New", 10);
    s.variableFontSize = form.Printing().StyleEditor().VariableFontSize();

    const int savedEntry = form.cbxClient->currentIndex();
    const TDFraggleArray savedLives = service.Lives();
    const bool multiLife = s.letter == 'S';
    // The engine may hold another product's lines since the comparison quoted.
    const bool requote = multiLife || service.ComparisonQuotedLast();
    if (requote) form.QuoteClientEntry(multiLife ? 2 : savedEntry);

    const TExtraProductInfo& product = service.Info();
    s.companyName = form.CompanyName();
    s.productName = form.ProductName();
    // The engine has just quoted the window's product.
    UseFrenchProductNames(s.french, s.companyName, s.productName);
    s.ratingPhrase = TrimmedField(product.Phrase, sizeof product.Phrase);
    s.bestGrade = TrimmedField(product.BestGrade, sizeof product.BestGrade);
    s.isTermProduct = product.IsTermProduct != 0;
    s.finalRenAge = product.RenAge;
    s.renewableTo = service.Terms().renewableTo;
    s.convertableTo = service.Terms().convertibleTo;
    if (s.joint) {
        s.malePref = service.ClientLine();
        s.firstToDie = service.FirstToDie();
    } else {
        for (int k = 0; k < 2; ++k)
            s.clients[static_cast<size_t>(k)].classText = form.SetupRateCategory(k, false);
    }
    if (service.Checks().Checked(SingleOption::TableRating) && service.TableRating()) {
        const TableRatingTerms& terms = *service.TableRating();
        SingleTableRating& r = s.rating;
        r.kind = terms.percentage    ? SingleTableRating::Percentage
                 : !terms.usePremium ? SingleTableRating::FlatExtraPerThousand
                                     : SingleTableRating::FlatExtra;
        r.tableName = terms.tableName;
        r.amount = terms.amount;
        r.waiver = terms.waiver;
        r.years = terms.years;
    }

    try {
        if (individualClientPages && multiLife) {
            for (int clientNum : {-1, 0, 1}) {
                if (clientNum >= 0) form.QuoteClientEntry(ClientComboEntry(clientNum));
                doc.pages.push_back(ReadRatePage(form, clientNum, s.intAdjIndexes, faces));
            }
        } else {
            doc.pages.push_back(ReadRatePage(form, multiLife ? -1 : 0, s.intAdjIndexes, faces));
        }
    } catch (...) {
        service.Lives() = savedLives;
        form.QuoteClientEntry(savedEntry);
        throw;
    }
    if (requote) {
        service.Lives() = savedLives;
        form.QuoteClientEntry(savedEntry);
    }
    if (s.additionalInfo) GatherSingleDetailPages(form, s);
    return doc;
}

std::unique_ptr<SinglePrintCommands> MakeSinglePrintCommands(TSingleZEBForm& form, TPagePrinter& printer,
                                                             PrintPreviewModel& model,
                                                             std::function<void()> showPreview) {
    SinglePrintCommands::Hooks hooks;
    hooks.multiLife = [&form] { return form.OptionLetter() == 'S'; };
    hooks.gather = [&form](bool individual) { return GatherSinglePrintDocument(form, individual); };
    hooks.gatherDetail = [&form] { return GatherProductDetailDocument(form); };
    hooks.showPreview = std::move(showPreview);
    hooks.emailFile = [&form](const std::string& file) { Util::EmailFile(form.Service().Context(), form.Services(), file); };
    hooks.clientName = [&form] {
        _clientinfo client{};
        uint8_t state = 0;
        form.Service().ReadClient(0, client, state);
        return TrimmedField(client.Name, sizeof client.Name);
    };
    hooks.prompter = &form.Questions();
    return std::make_unique<SinglePrintCommands>(printer, model, form.Service().PrinterBusySwitch(), std::move(hooks));
}

std::unique_ptr<SinglePrintCommands> MakeSinglePrintCommands(TSingleZEBForm& form, TPrintPreview& preview) {
    return MakeSinglePrintCommands(form, preview.Prn(), preview.Model(), [&preview] {
        preview.PrepareForShow();
        preview.exec();
    });
}

SinglePrintCommands& TSingleZEBForm::PrintCommands() {
    if (!printCommands_) printCommands_ = MakeSinglePrintCommands(*this, printing_.Preview());
    return *printCommands_;
}

void TSingleZEBForm::SetPrintCommands(std::unique_ptr<SinglePrintCommands> commands) {
    printCommands_ = std::move(commands);
}
