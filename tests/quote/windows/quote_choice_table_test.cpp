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
#include "forms/core/forms_catalogue.h"
#include "forms/windows/forms_windows.h"
#include "frame/core/print_strings.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/program_context.h"
#include "pick12/core/pick_store.h"
#include "pick12/windows/pick12_subsystem.h"
#include "pick12/windows/pick5_window.h"
#include "platform/ini_file.h"
#include "quote/commands/iaca_filing.h"
#include "quote/commands/sample_policy.h"
#include "frame/core/frame_exception.h"
#include "frame/core/process_setup.h"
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

// The premium of policy year y (from 1) as the engine's year lines give it:
// that of the last line starting at or before the year.
double PremiumInYear(const EngineQuote& quote, int year) {
    const int age = quote.lines.front().Age + year - 1;
    double premium = 0;
    for (const TRowResult& line : quote.lines)
        if (line.Age <= age) premium = line.BasicPremCurr;
    return premium;
}

// The premium the IACA's product 1 pays in policy year y: that of the band
// the year falls in.
double IacaPremiumInYear(const TInfoRec& settings, int year) {
    for (int band = 0; band < settings.xa_max_fld_ptr[0]; ++band)
        if (year - 1 < settings.xa_to_year[0][band]) return settings.xa_premium[0][band];
    return 0;
}

// The years the IACA analyses and where its summary stands: within its rows.
void ExpectIacaWithinItsYears(const TInfoRec& settings, const std::string& where) {
    const int age = settings.IACAClientInfo.ActualAge;
    EXPECT_LE(settings.xa_end_age - age + 1, 57) << where << ": the analysis' years from " << age;
    if (settings.xa_summary) {
        EXPECT_GT(int{settings.xa_summ_age}, age) << where << ": the summary age";
        EXPECT_LE(int{settings.xa_summ_age}, settings.xa_end_age + 1) << where << ": the summary age";
    }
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

// The file-to-IACA dialog choosing the value of one cell of the grid it is
// offered (the first value when none is named).
class ChoosingIacaDialog : public OkIacaDialog {
public:
    int SelectedEntry() const override {
        if (row < 0) return OkIacaDialog::SelectedEntry();
        if (row >= static_cast<int>(cells.size()) || cells[static_cast<size_t>(row)].size() < 2) return -1;
        return cells[static_cast<size_t>(row)][1].entry;
    }
    int row = -1;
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
        // The comparison files its rows into the same list.
        windows_->SetPick12(&productList_, &hiddenPick12_);
        SingleProductWindowLinks& links = windows_->SingleWindows().Links();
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
    // The row filed through the comparison, no window made: Pick 12 gets the
    // first client's annual quote, IACA the quote of the row's window.
    void ExpectRowFilings(TMultiZebForm* form, int gridRow, Mode mode, Multi multi, const std::string& where);
    // Each cash value the window shows, chosen in the file-to-IACA dialog and
    // filed: the analysis' summary value and age are that value's and its
    // entry's in the product's value list. The number of values filed.
    int ExpectEveryCashValueFiled(TSingleZEBForm* form, int result, TOptionSet options, const std::string& where);
    // The multi-life printout with individual client pages: the total's page
    // prints no one client's values and every premium line of the total;
    // each client's page its own values.
    void ExpectTotalPage(TMultiZebForm* form, int gridRow, Multi multi, const std::string& where);

    FrameServices formsServices_{&prompter_};
    FormsWindows forms_{TestProgram::Context(), formsServices_, nullptr};
    std::unique_ptr<TMainMenuForm> mainWindow_;
    FakeProductList productList_{1};
    HiddenPick12 hiddenPick12_;
    EnginePick12Store store_;
    std::unique_ptr<Pick12Subsystem> pick12_;
    std::set<std::pair<int, int>> pick12Printed_;
    ChoosingIacaDialog iaca_;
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
    ExpectRowFilings(form, gridRow, mode, multi, where);
}

void QuoteChoiceTable::ExpectRowFilings(TMultiZebForm* form, int gridRow, Mode mode, Multi multi,
                                        const std::string& where) {
    const int result = form->Model().GetMappedRow(gridRow);
    const bool joint = TestProgram::Context().IsJoint != 0;
    form->RowClick(gridRow, Qt::NoModifier);
    // Pick 12, the list showing on its first row: the first client's annual
    // premiums, year by year.
    if (!joint) {
        Util::Del11Col();
        productList_.row = 1;
        productList_.firstOpen = -1;
        productList_.showing = true;
        form->FiletoPick52Click();
        OpenPick5(0, 0, 0, 0, 1, '3');
        CalcProdDetail(0, 0, 1, 0, 0, -1, 60);
        D_ResultT results{};
        GetResults(&results);
        ClosePick5();
        const EngineQuote annual = QuoteRow(result, SingleOptions(Mode::Annual, multi, false), 0);
        ASSERT_GT(annual.count, 0) << where;
        for (int year = 1; year <= 5; ++year)
            EXPECT_EQ(Figure(results.Results[0][year - 1]), Figure(PremiumInYear(annual, year)))
                << where << ": the row's Pick 12 year " << year;
    }
    // IACA and return of premium: the quote of the row's window, both lives'
    // total with a multi-life option.
    const EngineQuote quote = QuoteRow(result, SingleOptions(mode, multi, joint), multi == Multi::Off ? 0 : -1);
    ASSERT_GT(quote.count, 0) << where;
    iaca_.row = -1;
    ASSERT_TRUE(form->FiletoIACAasProduct11->isEnabled()) << where;
    form->FiletoIACAasProduct11->trigger();
    const TInfoRec& settings = *Util::InfoRec();
    if (joint) {
        EXPECT_EQ(int{settings.IACAClientInfo.ActualAge}, int{quote.lines.front().Age})
            << where << ": the row's IACA age";
    }
    ExpectIacaWithinItsYears(settings, where + ", the row's IACA");
    for (int year = 1; year <= 5; ++year)
        EXPECT_EQ(Figure(IacaPremiumInYear(settings, year)), Figure(PremiumInYear(quote, year)))
            << where << ": the row's IACA year " << year;
    if (!joint && !Util::IsCanadian()) {
        form->FiletoROP1->trigger();
        const IniFile ini(TestProgram::Context().IniFile);
        const TRowResult& first = quote.lines.front();
        EXPECT_EQ(Figure(ini.ReadFloat("ROP", "Basic Premium", 0) + ini.ReadFloat("ROP", "Rider Premium", 0)),
                  Figure(quote.guaranteedOnly ? first.BasicPremCurr : first.BasicPremGuar))
            << where << ": the row's ROP";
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
        // Each of the first five years, also the ones after a discounted first year.
        for (int year = 1; year <= 5; ++year)
            EXPECT_EQ(Figure(results.Results[0][year - 1]), Figure(PremiumInYear(annual, year)))
                << where << ": Pick 12 year " << year;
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
    // A joint product is analysed from the age it was priced at (its first
    // line's), its premium rows and summary within the analysis' years.
    if (joint) {
        EXPECT_EQ(int{settings.IACAClientInfo.ActualAge}, int{first.Age}) << where << ": IACA age";
    }
    ExpectIacaWithinItsYears(settings, where);
    for (int year = 1; year <= 5; ++year)
        EXPECT_EQ(Figure(IacaPremiumInYear(settings, year)), Figure(PremiumInYear(quote, year)))
            << where << ": IACA year " << year;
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

int QuoteChoiceTable::ExpectEveryCashValueFiled(TSingleZEBForm* form, int result, TOptionSet options,
                                                const std::string& where) {
    const SingleGridModel& shown = form->ValuesModel();
    const EngineQuote engine = QuoteRow(result, options, form->Service().Current().choice.EngineClient());
    EXPECT_GT(engine.count, 0) << where;
    if (engine.count <= 0) return 0;
    const int issueAge = engine.lines.front().Age;
    int filed = 0;
    for (int row = 2; row < shown.GridRowCount(); ++row) {
        const std::string value = shown.CellText(row, 1).toStdString();
        if (value.empty()) continue;
        const std::string at = where + ", the value " + value;
        iaca_.row = row;
        EXPECT_EQ(form->FileIACA(0), 0) << at;
        const int entry = iaca_.SelectedEntry();
        EXPECT_GE(entry, 0) << at;
        if (entry < 0) continue;
        ++filed;
        const TInfoRec& settings = *Util::InfoRec();
        auto number = [](std::string text) {
            std::erase(text, ',');
            return std::stod(text);
        };
        // The analysis' value at the summary age is the one the window shows...
        EXPECT_EQ(number(settings.xa_1_sum_CSV), number(value)) << at;
        // ...at the age its row names ("  Age 65", or "  10 Years" after the issue age)...
        const std::string age = shown.CellText(row, 0).trimmed().toStdString();
        const int years = std::stoi(age.substr(age.find_first_of("0123456789")));
        EXPECT_EQ(int{settings.xa_summ_age}, age.rfind("Age", 0) == 0 ? years : issueAge + years) << at;
        // ...and the engine's entry of its value list.
        EXPECT_EQ(number(value), std::floor(engine.info.CSOrPUValues[entry].Values[0])) << at;
    }
    iaca_.row = -1;
    // Every value of the cash-value set is offered.
    int values = 0;
    for (int i = 0; i < 6; ++i)
        if (engine.info.CSOrPUValues[i].Values[0] != 0) ++values;
    EXPECT_EQ(filed, values) << where;
    return filed;
}

void QuoteChoiceTable::ExpectTotalPage(TMultiZebForm* form, int gridRow, Multi multi, const std::string& where) {
    const int result = form->Model().GetMappedRow(gridRow);
    ASSERT_LE(gridRow, 6) << where << ": the row is on the first page";
    form->SetPrintCommands(MakeComparisonPrintCommands(*form, preview_->Prn(), preview_->Model(), Keep()));
    prompter_.answerYes = true;  // individual client pages
    const auto pages = Recorded([form] { return form->PrintCommands().PrintPreview(); });
    ASSERT_GE(pages.size(), 3u) << where;
    // Page 1 is both lives' total, pages 2 and 3 each client's.
    const std::string total = PagesText({pages[0]});
    EXPECT_EQ(total.find("Cash Values"), std::string::npos) << where << ": the total's page\n" << total;
    const EngineQuote quote = QuoteRow(result, SingleOptions(Mode::Annual, multi, false), -1);
    ASSERT_GT(quote.count, 0) << where;
    for (size_t n = 0; n < quote.lines.size() && n < 6; ++n) {
        const TRowResult& line = quote.lines[n];
        const double figure = line.BasicPremGuar != 0 ? line.BasicPremGuar : line.BasicPremCurr;
        EXPECT_NE(total.find(Figure(figure)), std::string::npos)
            << where << ": the total's line at " << line.Age << ", " << Figure(figure) << "\n" << total;
    }
    // Each client's page: its values under its first premium line, and after
    // a discounted first year the premium of the years after it.
    for (int client = 0; client < 2; ++client) {
        const std::string page = PagesText({pages[static_cast<size_t>(client + 1)]});
        EXPECT_NE(page.find("Cash Values"), std::string::npos) << where << ": client page " << client;
        const EngineQuote alone = QuoteRow(result, SingleOptions(Mode::Annual, multi, false), client);
        ASSERT_GT(alone.count, 0) << where;
        const size_t shown = alone.info.FirstPremiumDiscount ? 2 : 1;
        for (size_t n = 0; n < shown && n < alone.lines.size(); ++n) {
            const TRowResult& line = alone.lines[n];
            const double figure = line.BasicPremGuar != 0 ? line.BasicPremGuar : line.BasicPremCurr;
            EXPECT_NE(page.find(Figure(figure)), std::string::npos)
                << where << ": client " << client << "'s line at " << line.Age << "\n" << page;
        }
    }
}

// Whole life products with cash values, one of them discounted in its first
// year, quoted for the first client and for each multi-life choice: every
// output follows the engine's year lines (the discounted year and the ones
// after), every cash value is filed to IACA as shown, and the total's page of
// the comparison printout shows no one client's values.
TEST_F(QuoteChoiceTable, WholeLifeValuesAndFirstYearDiscountsReachEveryOutput) {
    Open(false);
    PutClient(0, kMan);
    PutClient(1, kWoman);
    int cases = 0, valuesFiled = 0;
    for (Multi multi : {Multi::Off, Multi::Spouse}) {
        TMultiZebForm* form = Compare("Whole Life", Mode::Annual, multi);
        ASSERT_GT(form->NumProds(), 3);
        int discounted = -1, plain = -1;
        for (int row = 1; row <= 6 && row < form->Model().GridRowCount(); ++row) {
            const ComparisonRow* line = form->Model().Result(row);
            if (!line || line->status != 0) continue;
            const EngineQuote quote = QuoteRow(form->Model().GetMappedRow(row), OptionBit(ODAnnual), 0);
            if (quote.count <= 0 || !quote.info.IsTypeCSVPUV) continue;
            int& slot = quote.info.FirstPremiumDiscount ? discounted : plain;
            if (slot < 0) slot = row;
        }
        ASSERT_GT(discounted, 0) << MultiName(multi);
        ASSERT_GT(plain, 0) << MultiName(multi);
        // The discounted product in every choice; the other one in the
        // multi-life comparison, for a life and for the total.
        const std::vector<int> products =
            multi == Multi::Off ? std::vector<int>{discounted} : std::vector<int>{discounted, plain};
        for (const int gridRow : products) {
            const std::string where = std::string("whole life, ") + MultiName(multi) + ", " +
                                      (gridRow == discounted ? "discounted" : "not discounted");
            SCOPED_TRACE(where);
            const int result = form->Model().GetMappedRow(gridRow);
            if (gridRow == discounted) {
                // The engine's lines: the first year's premium, then another.
                const EngineQuote quote = QuoteRow(result, OptionBit(ODAnnual), 0);
                EXPECT_EQ(quote.count, 2) << where;
                if (quote.lines.size() >= 2) {
                    EXPECT_NE(Figure(quote.lines[0].BasicPremCurr), Figure(quote.lines[1].BasicPremCurr)) << where;
                }
            }
            ExpectComparison(form, gridRow, Mode::Annual, multi, false, where);
            if (multi != Multi::Off) ExpectTotalPage(form, gridRow, multi, where);
            const std::vector<Chosen> chosen =
                multi == Multi::Off   ? std::vector<Chosen>{Chosen::Client1}
                : gridRow == discounted ? std::vector<Chosen>{Chosen::Client1, Chosen::Client2, Chosen::SpouseTotal}
                                        : std::vector<Chosen>{Chosen::Client2, Chosen::SpouseTotal};
            for (Chosen c : chosen) {
                const std::string at = where + ", " + ChosenName(c);
                TSingleZEBForm* single = OpenRow(form, gridRow);
                ASSERT_NE(single, nullptr) << at;
                if (multi != Multi::Off) {
                    const int entry = static_cast<int>(c);
                    single->cbxClient->setCurrentIndex(entry);
                    emit single->cbxClient->activated(entry);
                }
                ExpectSingleWindow(single, result, Mode::Annual, multi, c, false, at);
                if (c != Chosen::SpouseTotal)
                    valuesFiled += ExpectEveryCashValueFiled(
                        single, result, SingleOptions(Mode::Annual, MultiOf(c, multi), false), at);
                ++cases;
            }
        }
    }
    RecordProperty("cases", cases);
    RecordProperty("values filed", valuesFiled);
    EXPECT_EQ(cases, 6);
    EXPECT_EQ(valuesFiled, 24);  // six values for each life quoted alone
}

// The joint universal life products of the Canadian set, first-to-die: one
// priced from both lives (at the older life's age), one at an equivalent age.
// Each row, filed to IACA from its window and from the comparison, is
// analysed from the age it was priced at, within the analysis' 57 years.
// The older life is the second client.
TEST_F(QuoteChoiceTable, JointProductsAreFiledAtTheAgeTheyArePricedAt) {
    Open(true);
    windows_->CreateClientForm();
    windows_->CreateEditFaceDefaults();
    PutClient(0, kWoman);
    PutClient(1, kMan);
    windows_->ReloadClientControls();
    Util::InfoRec()->FirstToDie = '1';
    Util::LocSaveInfoRec();
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQJointLife);
    TMultiZebForm* form = Compare("Joint Universal", Mode::Annual, Multi::Off);
    ASSERT_GT(form->NumProds(), 1);
    int cases = 0;
    bool olderLife = false, equivalent = false;
    for (int gridRow = 1; gridRow <= form->NumProds(); ++gridRow) {
        const std::string where = "joint universal life, row " + std::to_string(gridRow);
        SCOPED_TRACE(where);
        const int result = form->Model().GetMappedRow(gridRow);
        const EngineQuote quote = QuoteRow(result, SingleOptions(Mode::Annual, Multi::Off, true), 0);
        ASSERT_GT(quote.count, 0) << where;
        const int priced = quote.lines.front().Age;
        olderLife = olderLife || priced == kMan.age;
        equivalent = equivalent || (priced != kMan.age && priced != kWoman.age);
        ExpectComparison(form, gridRow, Mode::Annual, Multi::Off, true, where);
        TSingleZEBForm* single = OpenRow(form, gridRow);
        ASSERT_NE(single, nullptr) << where;
        ExpectSingleWindow(single, result, Mode::Annual, Multi::Off, Chosen::Client1, true, where);
        ++cases;
    }
    EXPECT_TRUE(olderLife) << "a product priced from both lives";
    EXPECT_TRUE(equivalent) << "a product priced at an equivalent age";
    RecordProperty("cases", cases);
    EXPECT_EQ(cases, 3);
}

// The forms library as "Sample" uses it, answering from the demo data's
// forms index which companies have forms.
class RecordingLibrary : public FormsLibrary {
public:
    bool HasCompany(const std::string& code) override {
        FormsCatalogue catalogue(Util::PrePendPath(), TestProgram::Context().formsiniFile);
        try {
            return catalogue.GetCompCodeIndex(code) >= 0;
        } catch (const FrameException&) {
            return false;
        }
    }
    void SuppressAgreementQuestion(bool) override {}
    void SelectCompany(const std::string& code) override { selected.push_back(code); }
    bool HasForm(const std::string&) override { return false; }
    bool ShowFor(const std::string& code) override {
        shownFor.push_back(code);
        return true;
    }
    void OpenForm(const std::string&) override {}
    void Hide() override {}
    std::vector<std::string> selected, shownFor;
};

// Critical illness for a client above the products' maximum issue age: each
// rejected row's window, its "Sample" (the support mail) and its forms carry
// the row's own company and product codes; the forms library is never opened
// on another company's forms.
TEST_F(QuoteChoiceTable, RowsAboveTheMaximumAgeCarryTheirOwnCodes) {
    Open(true);
    PutClient(0, {"Cal Dunn", 57, true, false, false, "00,100,000"});
    PutClient(1, kNobody);
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQCILife);
    RecordingLibrary library;
    std::vector<std::string> mails, forms;
    SingleProductWindowLinks& links = windows_->SingleWindows().Links();
    links.formsLibrary = &library;
    links.supportMail = [&mails](const std::string& text) { mails.push_back(text); };
    links.showForms = [&forms](const std::string& code) { forms.push_back(code); };
    TMultiZebForm* form = Compare("20 Year Critical", Mode::Annual, Multi::Off);
    ASSERT_GT(form->NumProds(), 1);
    int cases = 0;
    for (int gridRow = 1; gridRow <= form->NumProds(); ++gridRow) {
        const ComparisonRow row = *form->Model().Result(gridRow);
        const std::string where = row.companyName + " (" + row.companyCode + ")";
        SCOPED_TRACE(where);
        ASSERT_NE(row.status, 0) << where << ": above the maximum age";
        ASSERT_EQ(row.companyCode.size(), 4u) << where;
        ASSERT_EQ(row.productCode.size(), 3u) << where;
        TSingleZEBForm* single = OpenRow(form, gridRow);
        ASSERT_NE(single, nullptr) << where;
        const SingleQuote& quote = single->Service().Current();
        EXPECT_FALSE(quote.Quoted()) << where;
        EXPECT_EQ(quote.companyCode, row.companyCode) << where;
        EXPECT_EQ(quote.productCode.substr(0, 3), row.productCode) << where;
        mails.clear();
        library.shownFor.clear();
        single->SampleClick();
        ASSERT_EQ(mails.size(), 1u) << where;
        EXPECT_EQ(mails[0].find("Sample policy missing for Company " + row.companyCode + " Product " +
                                quote.productCode + "Name " + quote.productCode),
                  2u)
            << where << ": " << mails[0];
        std::vector<std::string> shown;
        if (library.HasCompany(row.companyCode)) shown.push_back(row.companyCode);
        EXPECT_EQ(library.shownFor, shown) << where;
        forms.clear();
        single->Forms1Click();
        EXPECT_EQ(forms, std::vector<std::string>{row.companyCode}) << where;
        ++cases;
    }
    RecordProperty("cases", cases);
    EXPECT_EQ(cases, form->NumProds());
}

}  // namespace
