// Every output of a quote against the engine's own quote for the client and
// mode chosen: the comparison's grid, labels and printout, the row's
// single-product window (grid, labels), its printout and product detail
// pages, its Pick 12, IACA and return-of-premium filings and its CSV export,
// on the real windows offscreen over the demo data. The cases pair the
// clients (one, or two of different sex, age, face and class), the
// multi-life options, the seven premium modes and the client chosen in the
// single-product window; the Canadian set adds the joint types. The
// expected figures are asked of the engine's exports for the case's own
// option set, never read from a window.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/windows/main_menu_form.h"
#include "engine/api/exports.h"
#include "engine/base/info_rec.h"
#include "engine/base/money_text.h"
#include "forms/windows/forms_windows.h"
#include "frame/core/print_strings.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/program_context.h"
#include "pick12/core/pick_store.h"
#include "pick12/windows/pick12_subsystem.h"
#include "pick12/windows/pick5_window.h"
#include "platform/ini_file.h"
#include "quote/commands/iaca_filing.h"
#include "quote/comparison/comparison_options.h"
#include "quote/comparison/comparison_service.h"
#include "quote/windows/comparison_print_window.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/single_print_window.h"
#include "quote/windows/single_product_windows.h"
#include "quote/windows/single_zeb_form.h"
#include "tests/quote/printouts/printout_test_support.h"
#include "tests/quote/windows/fake_product_list.h"
#include "tests/quote/windows/ok_iaca_dialog.h"
#include "tests/quote/windows/printout_window_fixture.h"
#include "tests/support/test_program.h"
#include "updates/core/update_hooks.h"

namespace {

enum class Mode { Annual, Monthly, Half, Quarterly, AnnualMonthly, AnnualHalf, AnnualQuarterly };
enum class Multi { Off, Discount, Spouse };
// The single-product window's client entries: each life, then both lives' totals.
enum class Chosen { Client1, Client2, Total, SpouseTotal };

const char* ModeName(Mode mode) {
    static const char* const names[] = {"annual", "monthly", "half", "quarterly", "annual & monthly",
                                        "annual & half", "annual & quarterly"};
    return names[static_cast<int>(mode)];
}
const char* MultiName(Multi multi) {
    static const char* const names[] = {"no multi-life", "Discount#", "Discount#/Spouse"};
    return names[static_cast<int>(multi)];
}
const char* ChosenName(Chosen chosen) {
    static const char* const names[] = {"client 1", "client 2", "total", "spouse total"};
    return names[static_cast<int>(chosen)];
}

ComparisonOptionItem ModeItem(Mode mode) {
    static const ComparisonOptionItem items[] = {Annual1,        Monthly1,    SemiAnnual1,     Quarterly1,
                                                 AnnualMonthly1, AnnualHalf1, AnnualQuarterly1};
    return items[static_cast<int>(mode)];
}

bool TwoColumn(Mode mode) { return mode >= Mode::AnnualMonthly; }

// The modal option of a mode, none for annual.
TOptionSet ModalBit(Mode mode) {
    switch (mode) {
        case Mode::Monthly:
        case Mode::AnnualMonthly: return OptionBit(ODMonthly);
        case Mode::Half:
        case Mode::AnnualHalf: return OptionBit(ODHalfYearly);
        case Mode::Quarterly:
        case Mode::AnnualQuarterly: return OptionBit(ODQuarterly);
        case Mode::Annual: break;
    }
    return 0;
}

TOptionSet MultiBit(Multi multi) {
    return multi == Multi::Discount ? OptionBit(ODMultiLife)
           : multi == Multi::Spouse ? OptionBit(ODMultiSpouse)
                                    : 0;
}

// The option sets of the case, as the agent's choices ask them: the
// comparison's, and the single-product window's (the modal item beside
// annual checked alone; a total entry picks its multi-life kind).
TOptionSet ComparisonOptions(Mode mode, Multi multi, bool joint) {
    TOptionSet options = TwoColumn(mode) ? OptionBit(ODAnnualModal) | ModalBit(mode)
                         : mode == Mode::Annual ? OptionBit(ODAnnual)
                                                : ModalBit(mode);
    if (joint) options |= OptionBit(ODUsingJoint);
    return options | MultiBit(multi);
}

TOptionSet SingleOptions(Mode mode, Multi multi, bool joint) {
    TOptionSet options = mode == Mode::Annual ? OptionBit(ODAnnual) : ModalBit(mode);
    if (joint) options |= OptionBit(ODUsingJoint);
    return options | MultiBit(multi);
}

int16_t AcceptRejection(int16_t, const char*) { return 1; }

// The engine's quote of a comparison result row for a client (-1 both lives).
struct EngineQuote {
    int count = 0;
    std::vector<TRowResult> lines;
    TExtraProductInfo info{};
    bool guaranteedOnly = false;
};

EngineQuote QuoteRow(int result, TOptionSet options, int client) {
    TDFraggleArray lives{};
    LoadFraggle(&lives.Fraggle[0], 0);
    LoadFraggle(&lives.Fraggle[1], 1);
    lives.Fraggle[0].ClientNum = static_cast<int16_t>(client);
    TDCompProdIndexes indexes{};
    char category = 0;
    XRayGetSingleProductInfo(&indexes, &lives, result, &category);
    lives.Fraggle[0].ClientNum = static_cast<int16_t>(client);
    EngineQuote quote;
    quote.count = Do1WorkF2(&indexes, options, &lives, &AcceptRejection, -1, 0);
    if (quote.count <= 0) return quote;
    for (TAccumInfo& entry : quote.info.AccumInfo) entry.AccumYear = -1;
    int16_t oneScale = 0;
    UniqueAgeAndColumnSetup(&lives, &oneScale, &quote.info, static_cast<int16_t>(client), 0);
    quote.guaranteedOnly = oneScale != 0;
    for (int n = 0; n < quote.count; ++n) {
        TRowResult line{};
        Get1WorkLine(&line, 0, static_cast<int16_t>(n), static_cast<int16_t>(client));
        quote.lines.push_back(line);
    }
    return quote;
}

std::string Figure(double value) { return MoneyText::SignedAmount(value, 2); }

// The mode's word in the premium columns' headings.
TPrintString ModalWord(Mode mode) {
    const TOptionSet modal = ModalBit(mode);
    return modal == OptionBit(ODMonthly) ? PS_MONTHLY : modal == OptionBit(ODQuarterly) ? PS_QUARTERLY : PS_SEMI;
}

// The figures a comparison row shows of a quote's first year: its annual
// premium (the guaranteed one, else the current), its modal one likewise.
double AnnualFigure(const EngineQuote& quote) {
    const TRowResult& line = quote.lines.front();
    return line.BasicPremGuar != 0 ? line.BasicPremGuar : line.BasicPremCurr;
}
double ModalFigure(const EngineQuote& quote) {
    const TRowResult& line = quote.lines.front();
    return line.Column6 != 0 ? line.Column6 : line.Column5;
}

std::string PagesText(const std::vector<std::vector<std::string>>& pages) {
    std::string text;
    for (const auto& page : pages)
        for (const std::string& line : page) text += line + "\n";
    return text;
}

// The Pick 12 window as a filing sees it: not showing, nothing to redraw.
class HiddenPick12 : public Pick12Display {
public:
    bool Showing() const override { return false; }
    double InterestRate() const override { return 5; }
    double TaxRate() const override { return 0; }
    void Reload() override {}
};

struct Client {
    const char* name;
    int age;
    bool male;
    bool smoker;
    bool preferred;
    const char* face;  // as the client window stores it
};

// A woman of 41, preferred non-smoker at $650,000, and a man of 58, regular
// smoker at $2,250,000; the one-client cases have the man alone.
constexpr Client kMan{"Hal Brant", 58, true, true, false, "02,250,000"};
constexpr Client kWoman{"Ida Lowe", 41, false, false, true, "00,650,000"};
// No second client: a nameless record without a face amount.
constexpr Client kNobody{"", 0, true, false, false, "00,000,000"};

class QuoteChoiceTable : public PrintoutWindowTest {
protected:
    ~QuoteChoiceTable() override {
        pick12_.reset();
        ClosePick5();
        mainWindow_.reset();
        windows_.reset();
    }

    void Open(bool canadian) {
        WriteDemoSet(canadian);
        ASSERT_EQ(StartProgram(), 0);
        // The joint types are the main window's mode switches. Its start-up
        // pass (client window, client file, questions) is not wanted here: a
        // slow lookup painting its progress would run it midway.
        if (canadian) {
            mainWindow_ = std::make_unique<TMainMenuForm>(TestProgram::Context(), TestProgram::Services(),
                                                          TestProgram::Subsystems(), TestProgram::Updates(), forms_);
            QCoreApplication::removePostedEvents(mainWindow_.get());
        }
        windows_ = std::make_unique<ClientQuoteWindows>(TestProgram::Context(), TestProgram::Services(),
                                                        TestProgram::Subsystems(), printing_,
                                                        TestProgram::Subsystems().health, nullptr);
        TestProgram::Subsystems().quote = windows_.get();
        preview_ = std::make_unique<TPrintPreview>(
            printer_, dialogs_, TestProgram::Context(),
            PrintPreviewModel::Services{&prompter_, &clock_, &sink_, &style_, nullptr, &TestProgram::Services()});
        SingleProductWindowLinks& links = windows_->SingleWindows().Links();
        links.productList = &productList_;
        links.pick12 = &hiddenPick12_;
        links.iacaDialog = &iaca_;
        links.saveDialog = [this](const SaveDialogRequest&) -> std::optional<std::string> { return csvPath_; };
        links.clientName = [] { return std::string("Table"); };
        csvPath_ = folder_.PathOf("quote.csv");
    }

    static void PutClient(int n, const Client& c) {
        _clientinfo client{};
        uint8_t state = 0;
        Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(n), client, state);
        std::memset(client.Name, 0, sizeof client.Name);
        std::strncpy(client.Name, c.name, sizeof client.Name - 1);
        client.ActualAge = client.NearestAge = static_cast<int16_t>(c.age);
        client.Male = c.male ? 255 : 0;
        client.Smoker = c.smoker ? 1 : 0;
        client.Preferred = c.preferred ? 1 : 0;
        client.Plus = 0;
        Util::LocGetPutClientInfo(true, false, static_cast<int16_t>(n), client, state);
        char face[22] = {};
        std::strncpy(face, c.face, sizeof face - 1);
        Util::LocGetPutFaceAmount(true, face, static_cast<int16_t>(n));
    }

    // The comparison of a category (its combo text holds categoryText) in
    // the case's mode and multi-life option, looked up.
    // categoryText empty: the first category.
    TMultiZebForm* Compare(const char* categoryText, Mode mode, Multi multi) {
        windows_->ShowComparison();
        TMultiZebForm* form = windows_->ExistingComparison();
        const int index = *categoryText ? form->cbxCategory->findText(categoryText, Qt::MatchContains) : 0;
        EXPECT_GE(index, 0) << categoryText;
        if (form->cbxCategory->currentIndex() != index) form->cbxCategory->setCurrentIndex(index);
        for (const auto& [item, wanted] : {std::pair{TwoLivesSpouse1, multi == Multi::Spouse},
                                          std::pair{TwolivesMultilife1, multi == Multi::Discount}})
            if (form->OptionItem(item)->isChecked() != wanted) form->OptionItem(item)->trigger();
        form->OptionItem(ModeItem(mode))->trigger();
        form->CheckForQuickExit();
        return form;
    }

    // The grid row opened with Enter; its window.
    TSingleZEBForm* OpenRow(TMultiZebForm* form, int gridRow) {
        form->RowClick(gridRow, Qt::NoModifier);
        form->FormKeyDown(Qt::Key_Return, Qt::NoModifier);
        return windows_->SingleWindows().InUse(1);
    }

    // Records a command's preview: each page's lines.
    std::vector<std::vector<std::string>> Recorded(const std::function<bool()>& command) {
        recorded_.clear();
        command();
        return recorded_;
    }
    std::function<void()> Keep() {
        return [this] {
            for (int p = 1; p <= preview_->Prn().GetPageCount(); ++p)
                recorded_.push_back(PageLines(preview_->Prn().GetPages(p)));
        };
    }

    void ExpectComparison(TMultiZebForm* form, int gridRow, Mode mode, Multi multi, bool joint,
                          const std::string& where);
    // The Pick 12 window over the column filed, printed: the page of the
    // client's view names that client and holds its first premium.
    void ExpectPick12Printout(int client, bool twoClients, const std::string& firstYear, const std::string& where);
    void ExpectSingleWindow(TSingleZEBForm* form, int result, Mode mode, Multi multi, Chosen chosen, bool joint,
                            const std::string& where);

    FrameServices formsServices_{&prompter_};
    FormsWindows forms_{TestProgram::Context(), formsServices_, nullptr};
    std::unique_ptr<TMainMenuForm> mainWindow_;
    FakeProductList productList_{1};
    HiddenPick12 hiddenPick12_;
    EnginePick12Store store_;
    std::unique_ptr<Pick12Subsystem> pick12_;
    std::set<std::pair<int, int>> pick12Printed_;
    OkIacaDialog iaca_;
    std::string csvPath_;
    std::vector<std::vector<std::string>> recorded_;
};

void QuoteChoiceTable::ExpectPick12Printout(int client, bool twoClients, const std::string& firstYear,
                                            const std::string& where) {
    if (!pick12_) {
        Pick12Links links;
        links.window.printer = &preview_->Prn();
        links.window.preview = &preview_->Model();
        links.window.runModal = [](QDialog&) { return int{QDialog::Accepted}; };
        links.window.askYesNoCancel = [](const std::string&) { return 1; };
        links.window.showPreview = Keep();
        pick12_ = std::make_unique<Pick12Subsystem>(store_, prompter_, TestProgram::Context(), links);
    }
    recorded_.clear();
    pick12_->ShowPick12WithoutRefile();
    TPick5Window& window = pick12_->Window();
    window.PrintCommands().PrintPreview();
    pick12_->ClosePick12();
    ASSERT_FALSE(recorded_.empty()) << where << ": Pick 12 printout";
    // With two clients the pages run client 1, client 2, both; each view's
    // first page is its current premiums.
    const size_t views = twoClients ? 3 : 1;
    const size_t page = twoClients ? static_cast<size_t>(client < 0 ? 2 : client) * recorded_.size() / views : 0;
    ASSERT_LT(page, recorded_.size()) << where;
    const _clientinfo& named = Util::InfoRec()->ClientInfo[client == 1 ? 1 : 0];
    const std::string text = PagesText({recorded_[page]});
    EXPECT_NE(text.find(std::string("Prepared for ") + named.Name), std::string::npos)
        << where << ": Pick 12 page " << page << "\n" << text;
    EXPECT_NE(text.find("\n1|" + firstYear + "\n"), std::string::npos)
        << where << ": Pick 12 page " << page << " year 1 " << firstYear;
}

int EngineClientOf(Chosen chosen) {
    return chosen == Chosen::Client2 ? 1 : chosen == Chosen::Client1 ? 0 : -1;
}

Multi MultiOf(Chosen chosen, Multi multi) {
    return chosen == Chosen::Total ? Multi::Discount : chosen == Chosen::SpouseTotal ? Multi::Spouse : multi;
}

// The comparison's row: its figures, its labels and its printout are the
// engine's quote of the row for both lives (a multi-life option) or the
// first, in the mode chosen.
void QuoteChoiceTable::ExpectComparison(TMultiZebForm* form, int gridRow, Mode mode, Multi multi, bool joint,
                                        const std::string& where) {
    const ComparisonRow* row = form->Model().Result(gridRow);
    ASSERT_NE(row, nullptr) << where;
    const int result = form->Model().GetMappedRow(gridRow);
    const EngineQuote quote = QuoteRow(result, ComparisonOptions(mode, multi, joint), multi == Multi::Off ? 0 : -1);
    ASSERT_GT(quote.count, 0) << where;
    ASSERT_TRUE(row->modalPremium) << where;
    if (mode == Mode::Annual) {
        EXPECT_EQ(Figure(*row->modalPremium), Figure(AnnualFigure(quote))) << where << ": the annual column";
    } else {
        EXPECT_EQ(Figure(*row->modalPremium), Figure(ModalFigure(quote))) << where << ": the modal column";
        if (TwoColumn(mode)) {
            ASSERT_TRUE(row->premium) << where;
            EXPECT_EQ(Figure(*row->premium), Figure(AnnualFigure(quote))) << where << ": the annual column";
        }
    }
    // The heading of the chosen mode's column and the label above the grid.
    const int premium = form->Model().Columns().GridColumn(ComparisonColumns::Premium);
    const std::string heading = form->Model().CellText(0, premium).toStdString();
    const std::string word = mode == Mode::Annual ? "Annual" : PaymentModeWord(QuoteChoice::Of(ModalBit(mode), 0).Mode());
    EXPECT_EQ(heading.rfind(" " + word, 0), 0u) << where << ": heading " << heading;
    static const char* const labels[] = {"A(n)nual Premiums", "(M)onthly Premiums", "(H)alf-Yearly Premiums",
                                         "(Q)uarterly Premiums"};
    const int labelIndex = mode == Mode::Annual ? 0 : static_cast<int>(QuoteChoice::Of(ModalBit(mode), 0).Mode());
    EXPECT_EQ(form->PerYearL->text().toStdString(), labels[labelIndex]) << where;
    const std::string face = form->FaceAmount->text().toStdString();
    if (multi != Multi::Off) {
        EXPECT_EQ(face, "Face Amounts 2,250,000, 650,000") << where;
    }
    else
        EXPECT_EQ(face.rfind("Face Amount ", 0), 0u) << where << ": " << face;

    // The printout: the first block's product prints the same figures under
    // the mode's heading.
    form->SetPrintCommands(MakeComparisonPrintCommands(*form, preview_->Prn(), preview_->Model(), Keep()));
    prompter_.answerYes = false;  // no individual client pages
    const auto pages = Recorded([form] { return form->PrintCommands().PrintPreview(); });
    prompter_.answerYes = true;
    ASSERT_FALSE(pages.empty()) << where;
    const std::string text = PagesText({pages.front()});
    if (gridRow <= 6) {
        const double figure = mode == Mode::Annual ? AnnualFigure(quote) : ModalFigure(quote);
        EXPECT_NE(text.find(Figure(figure)), std::string::npos) << where << ": the printout's figure " << Figure(figure);
        // A modal mode heads its products' premiums with its own word.
        if (mode != Mode::Annual) {
            const std::string modal = Util::GetPrintString(false, ModalWord(mode));
            EXPECT_FALSE(LineWith(pages.front(), "Guaranteed " + modal).empty()) << where << ": heading " << modal;
        }
    }
    // The list pages name both clients of a multi-life comparison as a list.
    if (multi != Multi::Off) {
        const std::string all = PagesText(pages);
        EXPECT_NE(all.find("Prepared for Hal Brant, Ida Lowe by"), std::string::npos) << where;
    }
}

// The row's window for the chosen client: its grid, labels, printout,
// detail pages, filings and export are the engine's quote of that client.
void QuoteChoiceTable::ExpectSingleWindow(TSingleZEBForm* form, int result, Mode mode, Multi multi, Chosen chosen,
                                          bool joint, const std::string& where) {
    const int client = EngineClientOf(chosen);
    const Multi kind = MultiOf(chosen, multi);
    const TOptionSet options = SingleOptions(mode, kind, joint);
    const EngineQuote quote = QuoteRow(result, options, client);
    ASSERT_GT(quote.count, 0) << where;
    const TRowResult& first = quote.lines.front();
    const TRowResult& last = quote.lines.back();

    // The window's choice and grid.
    const SingleQuote& shown = form->Service().Current();
    EXPECT_EQ(shown.choice.options & ~OptionBit(ODPrintingFrench), options) << where;
    EXPECT_EQ(shown.choice.EngineClient(), client) << where;
    EXPECT_EQ(form->NumOfLinesToShow(), quote.count) << where;
    const SingleGridModel& grid = form->ResultsModel();
    ASSERT_GE(grid.GridRowCount(), 2) << where;
    EXPECT_EQ(grid.CellText(1, 0).remove('#').toInt(), first.Age) << where;
    EXPECT_EQ(grid.CellText(quote.count, 0).remove('#').toInt(), last.Age) << where << ": the last line";
    // Both lives' total runs to the first life's last premium, in the older
    // life's ages.
    if (client < 0 && !joint) {
        const TInfoRec& lives = *Util::InfoRec();
        const int older = lives.ClientInfo[1].ActualAge > lives.ClientInfo[0].ActualAge ? 1 : 0;
        int lastOfBoth = 1000;
        for (int c = 0; c < 2; ++c) {
            const EngineQuote alone = QuoteRow(result, options, c);
            ASSERT_GT(alone.count, 0) << where;
            const int shift = lives.ClientInfo[older].ActualAge - lives.ClientInfo[c].ActualAge;
            lastOfBoth = std::min(lastOfBoth, alone.lines.back().Age + shift);
        }
        EXPECT_EQ(last.Age, lastOfBoth) << where << ": the total's last year";
    }
    const double guaranteed = quote.guaranteedOnly ? first.BasicPremCurr : first.BasicPremGuar;
    EXPECT_EQ(grid.CellText(1, 2).toStdString(), Figure(guaranteed)) << where;
    if (mode != Mode::Annual) {
        const double modal = quote.guaranteedOnly ? first.Column5 : first.Column6;
        EXPECT_EQ(grid.CellText(1, 5).toStdString(), Figure(modal)) << where << ": the modal column";
    }
    std::string terms = "Renewable to " + std::to_string(quote.info.RenAge);
    if (quote.info.ConAge > 0) terms += ", Convertible to " + std::to_string(quote.info.ConAge);
    if (!quote.info.IsTermProduct) terms.clear();
    if (!terms.empty()) {
        EXPECT_EQ(form->lbRenewableTo->text().toStdString(), terms) << where;
    }
    const TInfoRec& record = *Util::InfoRec();
    const _clientinfo& life = record.ClientInfo[client == 1 ? 1 : 0];
    if (client >= 0 && !joint) {
        EXPECT_EQ(form->lbRateCategory->text().contains("Non-Smoker"), life.Smoker == 0)
            << where << ": class " << form->lbRateCategory->text().toStdString();
    }

    // The printout: the pages of each client (individual pages with a
    // multi-life option) print that client's figures and terms.
    form->SetPrintCommands(MakeSinglePrintCommands(*form, preview_->Prn(), preview_->Model(), Keep()));
    const auto pages = Recorded([form] { return form->PrintCommands().PrintPreview(); });
    ASSERT_FALSE(pages.empty()) << where;
    const std::vector<int> pageClients = multi == Multi::Off ? std::vector<int>{0} : std::vector<int>{-1, 0, 1};
    for (size_t p = 0; p < pageClients.size() && p < pages.size(); ++p) {
        const EngineQuote page = QuoteRow(result, SingleOptions(mode, kind, joint), pageClients[p]);
        ASSERT_GT(page.count, 0) << where;
        const std::string text = PagesText({pages[p]});
        const std::string at = where + ", printed page of client " + std::to_string(pageClients[p]);
        const double figure = page.guaranteedOnly ? page.lines.front().BasicPremCurr : page.lines.front().BasicPremGuar;
        EXPECT_NE(text.find(Figure(figure)), std::string::npos) << at << ": " << Figure(figure);
        if (page.info.ConAge > 0 && page.info.IsTermProduct) {
            EXPECT_NE(text.find("Convertible to " + std::to_string(page.info.ConAge)), std::string::npos) << at;
        }
        if (pageClients[p] >= 0 && !joint) {
            const _clientinfo& printed = record.ClientInfo[pageClients[p]];
            const std::string classLine = LineWith(pages[p], printed.Smoker ? "Smoker" : "Non-Smoker");
            EXPECT_FALSE(classLine.empty()) << at << ": the class";
            EXPECT_EQ(classLine.find(printed.Smoker ? "Non-Smoker" : "#"), std::string::npos) << at << ": " << classLine;
        }
    }

    // The product detail pages: each client's total premium is its quote's.
    const auto detail = Recorded([form] { return form->PrintCommands().ProductDetail(); });
    ASSERT_FALSE(detail.empty()) << where;
    for (size_t p = 0; p + 1 < detail.size() && p < 2; ++p) {
        const EngineQuote annual = QuoteRow(result, SingleOptions(Mode::Annual, kind, joint), static_cast<int>(p));
        std::string total;
        for (const std::string& line : detail[p])
            if (line.find("  Total Premium ") == 0 && line.find("W/O") == std::string::npos) total = line;
        EXPECT_NE(total.find("$" + Figure(annual.lines.front().BasicPremCurr)), std::string::npos)
            << where << ", detail page " << p << ": " << total << " for " << Figure(annual.lines.front().BasicPremCurr);
    }

    // Pick 12: the column filed holds the client's first annual premium.
    if (!joint) {
        Util::Del11Col();
        productList_.row = 1;
        productList_.showing = true;
        form->FiletoPick52Bare();
        OpenPick5(0, 0, 0, 0, 1, '3');
        CalcProdDetail(static_cast<int16_t>(client), 0, 1, 0, 0, -1, 60);
        D_ResultT results{};
        GetResults(&results);
        ClosePick5();
        const EngineQuote annual = QuoteRow(result, SingleOptions(Mode::Annual, kind, joint), client);
        EXPECT_EQ(Figure(results.Results[0][0]), Figure(annual.lines.front().BasicPremCurr)) << where << ": Pick 12";
        // The printout once for each pair of multi-life option and client choice.
        if (pick12Printed_.insert({static_cast<int>(multi), static_cast<int>(chosen)}).second)
            ExpectPick12Printout(client, multi != Multi::Off, Figure(results.Results[0][0]), where);
    }

    // IACA: the analysis is the client's (both lives for a total).
    ASSERT_EQ(form->FileIACA(0), 0) << where;
    const TInfoRec& settings = *Util::InfoRec();
    if (client >= 0 && !joint) {
        EXPECT_EQ(std::string(settings.IACAClientInfo.Name).substr(0, std::strlen(life.Name)), life.Name) << where;
        EXPECT_EQ(int{settings.IACAClientInfo.ActualAge}, int{life.ActualAge}) << where;
        EXPECT_FLOAT_EQ(settings.IACAClientInfo.FaceAmount, life.FaceAmount) << where;
    } else if (!joint) {
        EXPECT_EQ(std::string(settings.IACAClientInfo.Name).substr(0, 9), "Two Lives") << where;
    }
    EXPECT_EQ(Figure(settings.xa_premium[0][0]), Figure(first.BasicPremCurr)) << where << ": IACA";
    const int firstBandTo = settings.xa_to_year[0][0];
    EXPECT_GE(firstBandTo, 1) << where;
    if (settings.xa_max_fld_ptr[0] > 1) {
        EXPECT_GT(int{settings.xa_to_year[0][1]}, firstBandTo) << where << ": the bands run on";
    }

    // Return of premium: the premium and the age of the life filed.
    if (!TestProgram::Context().IsJoint && !Util::IsCanadian()) {
        ASSERT_TRUE(form->FileToROPClick()) << where;
        const IniFile ini(TestProgram::Context().IniFile);
        EXPECT_EQ(Figure(ini.ReadFloat("ROP", "Basic Premium", 0) + ini.ReadFloat("ROP", "Rider Premium", 0)),
                  Figure(guaranteed))
            << where << ": ROP";
        EXPECT_EQ(ini.ReadInteger("ROP", "AgeA", 0), int{record.ClientInfo[client == 1 ? 1 : 0].ActualAge}) << where;
    }

    // The CSV export: the first year line's figures.
    ASSERT_TRUE(form->ExportascsvfileSpreadsheet1Click()) << where;
    std::ifstream in(csvPath_, std::ios::binary);
    std::stringstream csv;
    csv << in.rdbuf();
    EXPECT_NE(csv.str().find("\"" + Figure(guaranteed) + "\""), std::string::npos) << where << ": CSV";
}

// Pairs of the US cases: each mode with each client choice, each multi-life
// option with each mode and each choice; the first client alone in each
// mode; both clients without a multi-life option in each mode.
struct Group {
    bool twoClients;
    Multi multi;
    Mode mode;
    std::vector<Chosen> chosen;
};

std::vector<Group> UsGroups() {
    std::vector<Group> groups;
    // A comparison without multi-life follows one with it: its rows open
    // without the multi-life choice left behind.
    for (int m = 0; m < 7; ++m) {
        for (Multi multi : {Multi::Discount, Multi::Spouse}) {
            Group group{true, multi, static_cast<Mode>(m), {}};
            for (int c = 0; c < 4; ++c)
                if ((m + c) % 2 == (multi == Multi::Discount ? 0 : 1)) group.chosen.push_back(static_cast<Chosen>(c));
            groups.push_back(group);
        }
        groups.push_back({true, Multi::Off, static_cast<Mode>(m), {Chosen::Client1}});
        groups.push_back({false, Multi::Off, static_cast<Mode>(m), {Chosen::Client1}});
    }
    return groups;
}

TEST_F(QuoteChoiceTable, EveryOutputShowsTheEnginesQuoteOfTheChosenClientAndMode) {
    Open(false);
    PutClient(0, kMan);
    int cases = 0;
    const std::vector<Group> groups = UsGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        PutClient(1, group.twoClients ? kWoman : kNobody);
        const std::string where = std::string(group.twoClients ? "two clients" : "one client") + ", " +
                                  MultiName(group.multi) + ", " + ModeName(group.mode);
        SCOPED_TRACE(where);
        TMultiZebForm* form = Compare("20 Year", group.mode, group.multi);
        ASSERT_GT(form->NumProds(), 3);
        const int gridRow = 1 + static_cast<int>(g % 3);
        ExpectComparison(form, gridRow, group.mode, group.multi, false, where);
        const int result = form->Model().GetMappedRow(gridRow);
        for (Chosen chosen : group.chosen) {
            const std::string at = where + ", " + ChosenName(chosen);
            TSingleZEBForm* single = OpenRow(form, gridRow);
            ASSERT_NE(single, nullptr) << at;
            EXPECT_EQ(single->Service().Current().productCode.substr(0, 3),
                      form->Model().Result(gridRow)->productCode.substr(0, 3))
                << at << ": the row opens its own product";
            if (group.multi != Multi::Off) {
                const int entry = static_cast<int>(chosen);
                single->cbxClient->setCurrentIndex(entry);
                emit single->cbxClient->activated(entry);
            }
            ExpectSingleWindow(single, result, group.mode, group.multi, chosen, false, at);
            ++cases;
        }
    }
    RecordProperty("cases", cases);
    EXPECT_EQ(cases, 42);
}

// The joint types of the Canadian set, each with the premium modes paired:
// the comparison and the row's window quote the couple as the engine does.
TEST_F(QuoteChoiceTable, JointTypesQuoteTheCoupleInEachMode) {
    Open(true);
    windows_->CreateClientForm();
    windows_->CreateEditFaceDefaults();
    PutClient(0, kMan);
    PutClient(1, kWoman);
    windows_->ReloadClientControls();
    int cases = 0;
    char type = 0;
    for (int m = 0; m < 7; ++m) {
        const Mode mode = static_cast<Mode>(m);
        const char wanted = static_cast<char>('1' + m % 3);
        if (wanted != type) {
            if (TMultiZebForm* shown = windows_->ExistingComparison()) shown->hide();
            Util::InfoRec()->FirstToDie = wanted;
            Util::LocSaveInfoRec();
            mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQJointLife);
            ASSERT_EQ(GetJointClassFirstToDie(), wanted);
            type = wanted;
        }
        const std::string where = std::string("joint type ") + type + ", " + ModeName(mode);
        SCOPED_TRACE(where);
        TMultiZebForm* form = Compare("", mode, Multi::Off);
        ASSERT_GT(form->NumProds(), 1) << where;
        ExpectComparison(form, 1, mode, Multi::Off, true, where);
        const int result = form->Model().GetMappedRow(1);
        TSingleZEBForm* single = OpenRow(form, 1);
        ASSERT_NE(single, nullptr) << where;
        ExpectSingleWindow(single, result, mode, Multi::Off, Chosen::Client1, true, where);
        ++cases;
    }
    RecordProperty("cases", cases);
    EXPECT_EQ(cases, 7);
}

}  // namespace
