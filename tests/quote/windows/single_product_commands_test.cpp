// The single-product window's commands over the demo data on Qt's offscreen
// platform: the CSV export, the print options and the annual discount, the
// keys, the return-of-premium filing, the options copied from the comparison
// window, and the small commands that reach other windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "frame/core/frame_services.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/named_settings.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"
#include "platform/ini_file.h"
#include "print/windows/print_dialogs.h"
#include "print/windows/print_windows.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/comparison/csv_writer.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/widgets/options_form.h"
#include "quote/commands/print_option_settings.h"
#include "quote/single/single_option_checks.h"
#include "quote/windows/single_product_windows.h"
#include "quote/commands/iaca_filing.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/quote/windows/ok_iaca_dialog.h"
#include "tests/support/test_program.h"

namespace {

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

CsvRows RowsOf(SingleGridModel& model) {
    CsvRows rows;
    for (int r = 0; r < model.GridRowCount(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < SingleGridModel::ColumnCount; ++c) rows.back().push_back(model.CellText(r, c).toStdString());
    }
    return rows;
}

class SingleProductCommands : public FrameTest {
protected:
    ~SingleProductCommands() override { windows_.reset(); }
    void Open() {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        windows_ = std::make_unique<ClientQuoteWindows>(
            TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_, TestProgram::Subsystems().health, nullptr);
        TestProgram::Subsystems().quote = windows_.get();
        SingleProductWindowLinks& links = windows_->SingleWindows().Links();
        saved_ = links;
        links = SingleProductWindowLinks{};
        links.comparison = [this](bool make) {
            return make ? &windows_->Comparison() : windows_->ExistingComparison();
        };
        links.clientName = [this] { return clientName_; };
        links.saveDialog = [this](const SaveDialogRequest& request) -> std::optional<std::string> {
            requests_.push_back(request);
            return savePath_;
        };
        links.mainWindowKey = [this](int key, Qt::KeyboardModifiers) {
            mainKeys_.push_back(key);
            return true;
        };
        links.askInteger = [this](const IntegerDialogSpec& spec, int value) -> std::optional<int> {
            asked_.push_back({spec, value});
            return answer_;
        };
        links.showOptionsModally = [this] { ++optionsShown_; };
        links.companyInformation = [this] { ++companyPages_; };
    }
    TSingleZEBForm* MainMenuWindow() {
        windows_->MainMenuRelay('2');
        return windows_->SingleWindows().InUse(0);
    }
    // The first row of the 20-year term comparison in its own window.
    TSingleZEBForm* TwentyYearTermRow() {
        windows_->ShowComparison();
        TMultiZebForm* comparison = windows_->ExistingComparison();
        const int index = comparison->cbxCategory->findText("20", Qt::MatchContains);
        if (index < 0) return nullptr;
        comparison->cbxCategory->setCurrentIndex(index);
        windows_->CheckForQuickExit();
        TSingleZEBForm* form = windows_->SingleWindows().OpenComparisonRow(0);
        if (form) form->show();
        return form;
    }
    IniFile ProgramIni() const { return IniFile(TestProgram::Context().IniFile); }

    struct Asked {
        IntegerDialogSpec spec;
        int value;
    };
    RecordingSubsystems standIns_{&prompter_};
    // The printing windows the quote windows print with, made as they are used.
    PrintWindowServices printing_{TestProgram::Context(), {&prompter_, &clock_, nullptr}, nullptr};
    std::unique_ptr<ClientQuoteWindows> windows_;
    // The program's links, as the windows were made with them.
    SingleProductWindowLinks saved_;
    std::string clientName_ = "Jane Doe";
    std::optional<std::string> savePath_;
    std::vector<SaveDialogRequest> requests_;
    std::vector<int> mainKeys_;
    std::vector<Asked> asked_;
    std::optional<int> answer_;
    int optionsShown_ = 0;
    int companyPages_ = 0;
};

// The file holds the result grid's rows and, right after them, the cash-value
// rows, each cell quoted as the grid shows it, in the one CSV format. The
// demo's permanent products carry no values, so the value grid is laid here.
TEST_F(SingleProductCommands, CsvExportPutsTheCashValueRowsRightAfterTheResultRows) {
    Open();
    TSingleZEBForm* form = MainMenuWindow();
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->NumOfLinesToShow(), 0);
    form->ValuesModel().SetCells({{"Cash Values", "", "", "Paid-up \"Values\"", "", ""},
                                  {"", "Current", "", "", "=SUM(A1)", ""},
                                  {"  Age 65", "1,234", "", "  10 Years", "-5", ""}},
                                 form->OptionLetter());
    form->csvpuv->show();
    ASSERT_TRUE(form->csvpuv->isVisible());
    const std::filesystem::path path = std::filesystem::path(folder_.Path()) / "quote.csv";
    savePath_ = path.string();
    clientName_ = "../x";
    ASSERT_TRUE(form->ExportascsvfileSpreadsheet1Click());

    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].proposedName, "-x 12-16-26 (120000)");
    EXPECT_EQ(requests_[0].defaultExtension, "csv");
    EXPECT_EQ(requests_[0].filter, "Comma Separated Value (csv)|*.csv");
    const std::string bytes = FileBytes(path);
    // Quotes doubled, a formula made text, a negative number left alone.
    const std::string values =
        "\"Cash Values\",\"\",\"\",\"Paid-up \"\"Values\"\"\",\"\",\"\"\r\n"
        "\"\",\"Current\",\"\",\"\",\"'=SUM(A1)\",\"\"\r\n"
        "\"  Age 65\",\"1,234\",\"\",\"  10 Years\",\"-5\",\"\"\r\n";
    const std::string results = CsvWriter::Format(RowsOf(form->ResultsModel()));
    EXPECT_EQ(bytes, results + values);
    // One row of the results: six quoted cells, five commas.
    const std::string header = results.substr(0, results.find("\r\n"));
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 5) << header;
    EXPECT_EQ(header.substr(0, 6), "\"Age\",");

    // Without the value grid only the results are written.
    form->csvpuv->hide();
    ASSERT_TRUE(form->ExportascsvfileSpreadsheet1Click());
    EXPECT_EQ(FileBytes(path), results);

    // A file that cannot be written is reported and nothing is claimed.
    savePath_ = (std::filesystem::path(folder_.Path()) / "missing" / "quote.csv").string();
    EXPECT_FALSE(form->ExportascsvfileSpreadsheet1Click());
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(prompter_.boxes.back().kind, "error");
    EXPECT_EQ(FileBytes(path), results);
}

// Each print-option item keeps its named setting, per window slot or one for
// all windows, and the menu shows what is stored.
TEST_F(SingleProductCommands, PrintOptionItemsKeepTheirSettingsAndIndexes) {
    Open();
    TSingleZEBForm* form = MainMenuWindow();
    ASSERT_NE(form, nullptr);
    form->SetTag(7);
    struct Case {
        SinglePrintOptions::Item item;
        const char* caption;
        Util::TPrmName name;
        int index;
    } cases[] = {
        {SinglePrintOptions::GuaranteedOnly, "Print Guaranteed Premiums Only", Util::SINGGUARONLY, 7},
        {SinglePrintOptions::IntAdjIndexes, "Interest Adjusted Indexes on Printouts", Util::INTADJIND, 7},
        {SinglePrintOptions::YearByYear, "Print year by year for all products", Util::SING_PRINT_YEARBYYEAR, 7},
        {SinglePrintOptions::CurrentWhenGuaranteed, "Print current when same as guaranteed",
         Util::SING_PRINT_CURR_WHEN_GUAR, 7},
        {SinglePrintOptions::SecondRenewalPage, "Print Second Renewal Page", Util::SING_SEC_REN_PAGE, -1},
        {SinglePrintOptions::AdditionalInfo, "Print Additional product Information", Util::PRTADDITIONALINFO, -1},
        {SinglePrintOptions::DollarSigns, "Print $ in front of values", Util::PRTDOLLAR, -1},
    };
    for (const Case& c : cases) {
        QAction* item = form->printOptionItems[c.item];
        ASSERT_NE(item, nullptr) << c.caption;
        EXPECT_EQ(item->text().toStdString(), c.caption);
        EXPECT_TRUE(form->PrintOptionsMenu->actions().contains(item)) << c.caption;
        const bool before = item->isChecked();
        item->trigger();
        EXPECT_EQ(item->isChecked(), !before) << c.caption;
        EXPECT_EQ(Util::LoadPrmBool(TestProgram::Context(), c.index, c.name, before), !before) << c.caption;
        item->trigger();
        EXPECT_EQ(Util::LoadPrmBool(TestProgram::Context(), c.index, c.name, !before), before) << c.caption;
    }
}

TEST_F(SingleProductCommands, MaximumPremiumsPerPageAsksTwentyToFortyAndKeepsTheValue) {
    Open();
    TSingleZEBForm* form = MainMenuWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Maximumpremiumsperpage1->text(), "Maximum premiums per page (32)");
    answer_ = 25;
    form->Maximumpremiumsperpage1->trigger();
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_STREQ(asked_[0].spec.caption, "Max Premiums per Page");
    EXPECT_EQ(asked_[0].spec.minimum, 20);
    EXPECT_EQ(asked_[0].spec.maximum, 40);
    EXPECT_EQ(asked_[0].value, 32);
    EXPECT_EQ(form->SingleMaxPerPage, 25);
    EXPECT_EQ(form->Maximumpremiumsperpage1->text(), "Maximum premiums per page (25)");
    EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), -1, Util::SING_MAX_PER_PAGE, 0), 25);
    // Cancel keeps the value.
    answer_.reset();
    form->Maximumpremiumsperpage1->trigger();
    EXPECT_EQ(form->SingleMaxPerPage, 25);
}

TEST_F(SingleProductCommands, AnnualDiscountIsKeptUnderDiscountChecked) {
    Open();
    TSingleZEBForm* form = MainMenuWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->AnnualDiscount1->isChecked());
    form->AnnualDiscount1->trigger();
    EXPECT_TRUE(ProgramIni().ReadBool("Prm", "DiscountChecked", false));
    form->AnnualDiscount1->setChecked(false);
    EXPECT_TRUE(form->GetDiscountFromIni());
    EXPECT_TRUE(form->AnnualDiscount1->isChecked());
}

// N, M, Q and H act as their Ctrl shortcuts; F4 swaps the clients; F5 to F8
// go to the main window; Escape closes.
TEST_F(SingleProductCommands, KeysActAsTheirShortcutsOrReachTheMainWindow) {
    Open();
    TSingleZEBForm* form = MainMenuWindow();
    ASSERT_NE(form, nullptr);
    form->Monthly1->trigger();
    ASSERT_TRUE(form->Monthly1->isChecked());
    QTest::keyClick(form, Qt::Key_N);
    EXPECT_TRUE(form->Annual1->isChecked());
    EXPECT_FALSE(form->Monthly1->isChecked());
    EXPECT_EQ(form->OptionLetter(), 'N');
    QTest::keyClick(form->sgSingleResults, Qt::Key_Q);
    EXPECT_TRUE(form->Quarterly1->isChecked());
    EXPECT_EQ(form->OptionLetter(), 'Q');

    const TInfoRec* record = Util::InfoRec();
    ASSERT_NE(record, nullptr);
    const std::string first(record->ClientInfo[0].Name);
    const std::string second(record->ClientInfo[1].Name);
    EXPECT_TRUE(form->FormKeyDown(Qt::Key_F4, Qt::NoModifier));
    EXPECT_EQ(std::string(Util::InfoRec()->ClientInfo[0].Name), second);
    EXPECT_EQ(std::string(Util::InfoRec()->ClientInfo[1].Name), first);

    for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) EXPECT_TRUE(form->FormKeyDown(key, Qt::NoModifier));
    EXPECT_EQ(mainKeys_, (std::vector<int>{Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}));
    // The digits 1 to 8 stay with the control.
    EXPECT_FALSE(form->FormKeyDown(Qt::Key_3, Qt::NoModifier));
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

// A premium of the grid goes to section "ROP" as the basic premium with the
// years of the product's category.
TEST_F(SingleProductCommands, FileToReturnOfPremiumWritesTheSection) {
    Open();
    TSingleZEBForm* form = MainMenuWindow();
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->NumOfLinesToShow(), 0);
    ASSERT_TRUE(form->FileToROPClick());
    const IniFile ini = ProgramIni();
    const std::string cell = form->ResultsModel().CellText(1, 2).toStdString();
    std::string digits;
    for (char c : cell)
        if (c != ',' && c != ' ' && c != '*') digits += c;
    const double premium = std::stod(digits);
    if (form->ExtraProdInfo().IsROP)
        EXPECT_DOUBLE_EQ(ini.ReadFloat("ROP", "Rider Premium", -1), premium);
    else
        EXPECT_DOUBLE_EQ(ini.ReadFloat("ROP", "Basic Premium", -1), premium);
    // The demo's 10-year term: 10 years, from the engine or the category letter.
    ASSERT_EQ(form->Service().Indexes()._ProductCategory, '3');
    EXPECT_EQ(ini.ReadInteger("ROP", "Years", 0), 10);

    // With no rider premium filed, going there asks first; No stays here.
    prompter_.answerYes = false;
    form->GoToROPClick();
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(prompter_.boxes.back().kind, "question");
    EXPECT_NE(prompter_.boxes.back().text.find("Are you sure you want to go to the Return of Premium Analysis?"),
              std::string::npos);
    EXPECT_TRUE(mainKeys_.empty());
    prompter_.answerYes = true;
    form->GoToROPClick();
    EXPECT_EQ(mainKeys_, std::vector<int>{Qt::Key_F9});
    EXPECT_TRUE(form->QuickExit);
}

TEST_F(SingleProductCommands, SmallCommandsReachTheirWindows) {
    Open();
    TSingleZEBForm* form = MainMenuWindow();
    ASSERT_NE(form, nullptr);
    // The menu bar as the window shows it (the rating phrase's "Info" hidden),
    // its four picture items last.
    QStringList menus;
    for (QAction* menu : form->MainMenu1->actions())
        if (menu->isVisible()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Options", "Print Options", "Forms", "Help", "Print", "Preview",
                                  "Create PDF", "Email PDF"}));
    EXPECT_TRUE(form->OptionsMenu->actions().indexOf(form->Comparethiscompanysproducts1) ==
                form->OptionsMenu->actions().indexOf(form->TableRating1) + 1);
    // "Forms" follows the library's index: the demo's forms are of three
    // other companies.
    SingleProductWindowLinks& links = windows_->SingleWindows().Links();
    std::vector<std::string> formsShown;
    links.showForms = [&formsShown](const std::string& code) { formsShown.push_back(code); };
    EXPECT_TRUE(saved_.hasForms("CDHL"));
    EXPECT_FALSE(saved_.hasForms(form->Service().CompanyCode())) << form->Service().CompanyCode();
    links.hasForms = [](const std::string&) { return true; };
    form->GetSingleZEBResults(false);
    EXPECT_TRUE(form->Forms1->isEnabled());
    links.hasForms = [](const std::string&) { return false; };
    form->GetSingleZEBResults(false);
    EXPECT_FALSE(form->Forms1->isEnabled());
    form->Forms1Click();
    EXPECT_EQ(formsShown, std::vector<std::string>{form->Service().CompanyCode()});
    form->MedicalUnderwriting1->trigger();
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(prompter_.boxes.back().text, "We do not have medical data for this company");
    form->CompanyInformation1->trigger();
    EXPECT_EQ(companyPages_, 1);
    form->GotoIACA1->trigger();
    EXPECT_EQ(mainKeys_, std::vector<int>{Qt::Key_F6});
    // Nowhere to file until the Pick 12 list and the IACA dialog exist.
    EXPECT_FALSE(form->F2FiletoPick5->isEnabled());
    EXPECT_FALSE(form->AsProduct11->isEnabled());
    EXPECT_FALSE(form->AsProduct21->isEnabled());
    // Present value shows the options window; the other values do not.
    form->Accum1->trigger();
    EXPECT_EQ(optionsShown_, 0);
    form->PresentValueAccumulatedCost1->trigger();
    EXPECT_EQ(optionsShown_, 1);
    EXPECT_EQ(form->OptionLetter(), 'V');

    ASSERT_FALSE(form->Service().CompanyCode().empty());
    form->Comparethiscompanysproducts1->trigger();
    TMultiZebForm* comparison = windows_->ExistingComparison();
    ASSERT_NE(comparison, nullptr);
    EXPECT_TRUE(comparison->isVisible());
    EXPECT_EQ(comparison->SingleCompanyCompCode, form->Service().CompanyCode());
}

TEST_F(SingleProductCommands, TheFirstModeFollowsTheOptionsWindowsFlags) {
    Open();
    windows_->Dialogs().Options().F3OptionsFlags = OptionBit(ODQuarterly);
    TSingleZEBForm* form = windows_->SingleWindows().MainMenuWindow();
    EXPECT_TRUE(form->Quarterly1->isChecked());
    EXPECT_FALSE(form->Annual1->isChecked());
    EXPECT_FALSE(form->TableRating1->isChecked());
}

// A row opened from a comparison in "Annual & Monthly" quotes monthly premiums.
TEST_F(SingleProductCommands, AComparisonRowTakesTheComparisonsOptionChecks) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* comparison = windows_->ExistingComparison();
    ASSERT_NE(comparison, nullptr);
    comparison->OptionItem(AnnualMonthly1)->trigger();
    ASSERT_TRUE(comparison->Checks()[AnnualMonthly1]);
    windows_->CheckForQuickExit();
    ASSERT_GT(comparison->NumProds(), 0);
    TSingleZEBForm* form = windows_->SingleWindows().NewSingleForm(0, false, false);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Monthly1->isChecked());
    EXPECT_FALSE(form->Annual1->isChecked());
    EXPECT_EQ(form->OptionLetter(), 'M');
}

// A comparison row's window files the premiums its quote ran for, though its
// client choice was since moved to the other client (a window restoring the
// choice it was last left on does that).
TEST_F(SingleProductCommands, FileToIacaFilesThePremiumsOfTheQuotedClient) {
    Open();
    OkIacaDialog dialog;
    windows_->SingleWindows().Links().iacaDialog = &dialog;
    TSingleZEBForm* form = TwentyYearTermRow();
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->NumOfLinesToShow(), 0);
    ASSERT_EQ(int{form->Lives().Fraggle[0].ClientNum}, 0);
    const std::string cell = form->ResultsModel().CellText(1, 2).toStdString();
    std::string digits;
    for (char c : cell)
        if (c != ',' && c != ' ' && c != '*' && c != '$') digits += c;
    const double firstYear = std::stod(digits);
    ASSERT_GT(firstYear, 0);
    form->Lives().Fraggle[0].ClientNum = 1;
    ASSERT_EQ(form->FileIACA(0), 0);
    const TInfoRec* record = Util::InfoRec();
    ASSERT_NE(record, nullptr);
    EXPECT_DOUBLE_EQ(record->xa_premium[0][0], firstYear);
    // The demo's 20-year term for the first client, issue age 35: 254.13 in
    // year 1, 267.50 to year 20, then the renewal premium.
    EXPECT_DOUBLE_EQ(record->xa_premium[0][0], 254.13);
    EXPECT_EQ(int{record->xa_to_year[0][0]}, 1);
    EXPECT_DOUBLE_EQ(record->xa_premium[0][1], 267.5);
    EXPECT_EQ(int{record->xa_to_year[0][1]}, 20);
    EXPECT_DOUBLE_EQ(record->xa_premium[0][2], 1510);
}

class FakeProductList : public Pick12ProductList {
public:
    bool Showing() const override { return showing; }
    void SetTag(int t) override { tag = t; }
    int RowSelected() const override { return row; }
    int FirstOpen() const override { return firstOpen; }
    void SetFirstOpen(int column) override { firstOpen = column; }
    void SelectRow(int r) override { row = r; }
    void ClearPicks() override {}
    void Setup() override { ++setups; }
    void Show() override {
        showing = true;
        ++shown;
    }
    bool showing = false;
    int tag = 0, row = 0, firstOpen = 0, setups = 0, shown = 0;
};

class FakePick12 : public Pick12Display {
public:
    bool Showing() const override { return false; }
    double InterestRate() const override { return 5; }
    double TaxRate() const override { return 0; }
    void Reload() override {}
};

// The right button: the list shows first, then files into the picked row's
// column; a table rating is refused with its message. A press on the
// heading cell shows policy years.
TEST_F(SingleProductCommands, RightButtonFilesToPick12AndTheHeadingSwitchesToYears) {
    Open();
    FakeProductList list;
    FakePick12 pick12;
    windows_->SingleWindows().Links().productList = &list;
    windows_->SingleWindows().Links().pick12 = &pick12;
    TSingleZEBForm* form = TwentyYearTermRow();
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->NumOfLinesToShow(), 0);
    EXPECT_TRUE(form->F2FiletoPick5->isEnabled());
    ASSERT_GT(form->ResultsModel().GridRowCount(), 2);
    const int age1 = form->ResultsModel().CellText(1, 0).remove('#').toInt();
    const int age2 = form->ResultsModel().CellText(2, 0).remove('#').toInt();
    form->sgSingleResultsMouseDown(Qt::LeftButton, 0, 0);
    EXPECT_EQ(form->ResultsModel().CellText(0, 0), "Year");
    EXPECT_EQ(form->ResultsModel().CellText(2, 0).trimmed().toInt(), age2 - age1 + 1);
    form->sgSingleResultsMouseDown(Qt::LeftButton, 0, 0);
    EXPECT_EQ(form->ResultsModel().CellText(0, 0), "Age");

    const char letter = form->OptionLetter();
    form->sgSingleResultsMouseDown(Qt::RightButton, 2, 1);
    EXPECT_EQ(list.shown, 1);
    EXPECT_EQ(list.tag, 2);
    EXPECT_EQ(list.setups, 0);
    list.row = 12;
    form->sgSingleResultsMouseDown(Qt::RightButton, 2, 1);
    EXPECT_EQ(list.firstOpen, 0);  // column 11 filed, column 0 next
    EXPECT_EQ(list.row, 1);
    EXPECT_EQ(form->OptionLetter(), letter);
    form->TableRating1->setChecked(true);
    form->sgSingleResultsMouseDown(Qt::RightButton, 2, 1);
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_NE(prompter_.boxes.back().text.find("does not permit the filing of table rated products"), std::string::npos);

    // A row dragged onto the product list names this window's slot.
    const std::unique_ptr<QMimeData> dragged(form->Pick12DragData());
    const std::optional<Pick12RowDrag> drag = Pick12RowDrag::Read(dragged->data(Pick12RowDragType).toStdString());
    ASSERT_TRUE(drag.has_value());
    EXPECT_EQ(drag->tag, Pick12Filing::SingleProductTag);
    EXPECT_EQ(drag->slot, form->Tag());
}

// A comparison row's window takes the choice the comparison's lookup quoted
// with: its mode (the modal one beside annual), value option, waivers and
// multi-life kind, and nothing else.
TEST(SingleOptionChecks, ComparisonChoiceGivesTheItems) {
    struct Case {
        std::vector<ComparisonOptionItem> items;
        bool SingleOptionChecks::*expected;
        bool annual;
    } cases[] = {
        {{Annual1}, &SingleOptionChecks::annual, true},
        {{Monthly1}, &SingleOptionChecks::monthly, false},
        {{AnnualMonthly1}, &SingleOptionChecks::monthly, false},
        {{AnnualHalf1}, &SingleOptionChecks::half, false},
        {{AnnualQuarterly1}, &SingleOptionChecks::quarterly, false},
        {{Annual1, Accum1}, &SingleOptionChecks::accum, true},
        {{Annual1, WaiversOn1}, &SingleOptionChecks::waivers, true},
        {{AnnualMonthly1, TwolivesMultilife1}, &SingleOptionChecks::multiLife, false},
        {{AnnualMonthly1, TwoLivesSpouse1}, &SingleOptionChecks::spouse, false},
    };
    for (const Case& c : cases) {
        ComparisonOptionChecks checks{};
        for (ComparisonOptionItem item : c.items) checks[item] = true;
        const QuoteChoice choice = QuoteChoice::Of(GetOptions(checks, false, false, false, ""), -1);
        const SingleOptionChecks single = ChecksFromComparison(choice);
        EXPECT_TRUE(single.*c.expected) << c.items.back();
        EXPECT_EQ(single.annual, c.annual) << c.items.back();
        EXPECT_EQ(single.spouse, checks[TwoLivesSpouse1]) << c.items.back();
        EXPECT_EQ(single.multiLife, checks[TwolivesMultilife1]) << c.items.back();
    }
    EXPECT_TRUE(InitialModeChecks(0).annual);
    EXPECT_TRUE(InitialModeChecks(OptionBit(ODMonthly) | OptionBit(ODQuarterly)).monthly);
    EXPECT_TRUE(InitialModeChecks(OptionBit(ODHalfYearly)).half);
}

TEST(JointClientLine, ShowsBothLivesAgesAndClasses) {
    TFraggle life{};
    life.OrigAge = 47;
    life.SexNum = 0;
    life.Pref = 1;
    life.Smoker = 0;
    _clientinfo clients[2]{};
    clients[0].Male = 1;
    clients[0].NearestAge = 45;
    clients[0].ActualAge = 44;
    clients[0].Preferred = 1;
    clients[1].Male = 0;
    clients[1].NearestAge = 50;
    clients[1].ActualAge = 49;
    clients[1].Smoker = 1;
    JointLineInput input;
    input.life = &life;
    input.clients = clients;
    input.ageNearest = true;
    input.male = "Male ";
    input.female = "Female ";
    input.rateCategory = "Preferred (PfNS)";
    EXPECT_EQ(JointClientLine(input), "Male (M/F) Age Nearest: 47 (45/50) PfNS Preferred (PfNS) (PN/S)");
    life.AllClientReg = 1;
    input.ageNearest = false;
    input.french = true;
    EXPECT_EQ(JointClientLine(input), "(H/F) Age dernier: 47 (44/49) PfNS (PN/S)");
}

}  // namespace
