// The quote windows' commands without widgets: filing into Pick 12 against a
// fake product list, the keys, the usage hint's setting, the sample policy
// lookup and where the print options are kept.

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "app/core/menu_dispatch.h"
#include "frame/core/named_settings.h"
#include "frame/core/program_context.h"
#include "engine/base/info_rec.h"
#include "platform/ini_file.h"
#include "quote/commands/hint_window_model.h"
#include "quote/commands/iaca_filing.h"
#include "quote/commands/pick12_filing.h"
#include "quote/commands/print_option_settings.h"
#include "quote/commands/quote_window_keys.h"
#include "quote/commands/sample_policy.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/quote/windows/fake_product_list.h"
#include "tests/support/test_program.h"

namespace {

// Runs the quote windows' commands against fakes that record what they are asked to do, so filing,
// keys, hints, sample lookup and print options can be checked without widgets. In the filing tests
// a command asks a host to file a quote, the product list supplies the column, and the list's row
// and first open column move on for the next quote. Settings tests go through the ini file of the
// program's context, which the fixture sets up beforehand. The last tests start the real engine on
// the demo set and compare its clients and row counts before and after a command.
struct FakeDisplay : Pick12Display {
    bool Showing() const override { return showing; }
    double InterestRate() const override { return 7; }
    double TaxRate() const override { return 50; }
    void Reload() override { ++reloads; }
    bool showing = false;
    int reloads = 0;
};

// The single-product window: records the columns filed and the option
// letter each was filed with.
struct FakeSingleHost : SingleProductFilingHost {
    explicit FakeSingleHost(Prompter& p) : prompter(p) {}
    bool Joint() const override { return joint; }
    bool TableRatingChecked() const override { return tableRating; }
    Prompter& Questions() override { return prompter; }
    char GetOption() const override { return option; }
    void SetOption(char letter) override { option = letter; }
    void RememberChoice() override { ++remembered; }
    void RestoreChoice() override { ++restored; }
    // Keeps the rates it is given so that a test can see they are the display's 7 and 50.
    void ClearResultType(double interest, double tax) override { rates = {interest, tax}; }
    // Returns the column it was given, which lets the test compare the result of FileBare with the
    // column picked.
    int FileInfoToPick5(int column) override {
        filed.push_back(column);
        return column;
    }
    // Passes straight on to the list, so the list's own counter tells how often it was shown.
    void ShowListBeside(Pick12ProductList& list) override { list.Show(); }
    void Requote() override { ++requotes; }
    Prompter& prompter;
    bool joint = false, tableRating = false;
    char option = 'M';
    int remembered = 0, restored = 0, requotes = 0;
    std::pair<double, double> rates{};
    std::vector<int> filed;
};

// The comparison window: each row's quote files into the list's current
// column, as the real one does through FileBare or FileQuote.
struct FakeComparisonHost : ComparisonFilingHost {
    FakeComparisonHost(Prompter& p, FakeProductList& l) : prompter(p), list(l) {}
    bool Joint() const override { return joint; }
    Prompter& Questions() override { return prompter; }
    // A header row is refused before the list is touched, so it uses up no column. Any other row
    // takes the target column and moves the list on: row 10 files into column 9, then firstOpen is
    // 10 and row 11. After column 11 the list is back at firstOpen 0 and row 1, which is how
    // callers notice that it is full.
    bool FileRow(int gridRow, bool bare) override {
        if (headerRows.count(gridRow)) return false;
        const int column = Pick12Filing::TargetColumn(list.row, list.firstOpen);
        filed.push_back({gridRow, column, bare});
        list.firstOpen = Pick12Filing::NextOpen(column);
        list.row = list.firstOpen + 1;
        return true;
    }
    bool HasRejectReason(int gridRow) override { return rejected.count(gridRow) > 0; }
    void DeleteAllColumns() override { ++deletes; }
    void MainWindowKey(int key) override { keys.push_back(key); }
    void BringToFront() override {}

    struct Filed {
        int gridRow, column;
        bool bare;
        // Lets a test compare whole vectors of filings, order included.
        bool operator==(const Filed&) const = default;
    };
    Prompter& prompter;
    FakeProductList& list;
    bool joint = false;
    std::set<int> headerRows, rejected;
    int deletes = 0;
    std::vector<int> keys;
    std::vector<Filed> filed;
};

class QuoteCommands : public FrameTest {
protected:
    // Runs before the body of each test, because several tests open the context's ini file by its
    // path.
    QuoteCommands() { Util::SetIniPaths(TestProgram::Context(), ""); }
    FakeProductList list_;
    FakeDisplay display_;
};

TEST_F(QuoteCommands, JointQuotesAndTableRatingsAreNotFiled) {
    FakeSingleHost host(prompter_);
    Pick12Filing filing;
    list_.showing = true;
    host.joint = true;
    filing.FileToPick12Command(host, list_, display_);
    host.joint = false;
    host.tableRating = true;
    filing.FileToPick12Command(host, list_, display_);
    // The list was showing for both calls, so the refusals come from the joint and table rating
    // checks and not from the hidden list.
    EXPECT_TRUE(host.filed.empty());
    ASSERT_EQ(prompter_.boxes.size(), 2u);
    EXPECT_EQ(prompter_.boxes[0].text, "Joint Life Quotes cannot be filed to Pick12 Illustrations");
    EXPECT_EQ(prompter_.boxes[1].text,
              "Vellomark does not permit the filing of table rated products into Pick 12.\r\rIf you wish to print, "
              "create a pdf or email a pdf copy of this\rindividual product quote you may do so.");

    FakeComparisonHost comparison(prompter_, list_);
    comparison.joint = true;
    EXPECT_EQ(ComparisonPick12::FileSelection(comparison, list_, {1}), 0);
    EXPECT_EQ(ComparisonPick12::FileFirst12(comparison, list_, {{}, {}}, true), 0);
    EXPECT_TRUE(comparison.filed.empty());
    // Both comparison commands refuse as well, with one message each, which brings the two boxes
    // from above to four.
    EXPECT_EQ(prompter_.boxes.size(), 4u);
    EXPECT_EQ(prompter_.boxes[3].text, JointNotFiled);
}

// Rows count from 1 and columns from 0. A picked row from 1 to 12 gives column row - 1, whatever
// the first open column is: row 1 with firstOpen 5 files into column 0. Without a valid row the
// first open column is used, so row 0 with firstOpen 5 gives 5. If that is out of range too, as
// with row 13 and firstOpen 12, filing starts at column 0.
TEST_F(QuoteCommands, ColumnComesFromThePickedRowElseTheFirstOpenOne) {
    struct Case {
        int row, firstOpen, column, nextOpen;
    } cases[] = {
        {12, -1, 11, 0},  // row 12 files into the last column; the next open one is the first
        {1, 5, 0, 1},     {0, 5, 5, 6},   {0, -1, 0, 1},  {13, 12, 0, 1},
    };
    for (const Case& c : cases) {
        FakeSingleHost host(prompter_);
        // The list is reset for each case; otherwise the setup count checked below would add up
        // over the loop.
        list_ = {};
        list_.row = c.row;
        list_.firstOpen = c.firstOpen;
        EXPECT_EQ(Pick12Filing::FileBare(host, list_, display_), c.column) << c.row << " " << c.firstOpen;
        EXPECT_EQ(list_.firstOpen, c.nextOpen);
        // Row and first open column move together, so the next filing goes on from there without a
        // new pick.
        EXPECT_EQ(list_.row, c.nextOpen + 1);
        EXPECT_EQ(host.rates, (std::pair<double, double>{7, 50}));
        EXPECT_EQ(list_.setups, 1);
    }
}

// A comparison row's quote filed without a window: the list shows
// afterwards, the Pick 12 window renews its results and list when it shows.
TEST_F(QuoteCommands, AQuoteFiledWithoutAWindowShowsTheListAndRenewsThePick12Window) {
    for (const bool listShowing : {false, true})
        for (const bool displayShowing : {false, true}) {
            FakeSingleHost filer(prompter_);
            list_ = {};
            list_.row = 4;
            list_.showing = listShowing;
            display_ = {};
            display_.showing = displayShowing;
            // Row 4 means column 3, and the row then moves on to 5, whether or not the two windows
            // are showing.
            EXPECT_EQ(Pick12Filing::FileQuote(filer, list_, display_), 3);
            EXPECT_EQ(filer.filed, std::vector<int>{3});
            EXPECT_TRUE(list_.showing);
            EXPECT_EQ(list_.shows, listShowing ? 0 : 1);
            EXPECT_EQ(display_.reloads, displayShowing ? 1 : 0);
            EXPECT_EQ(list_.row, 5);
        }
}

TEST_F(QuoteCommands, SingleProductFilingShowsTheListFirstAndKeepsTheOptionLetter) {
    FakeSingleHost host(prompter_);
    Pick12Filing filing;
    // With the list hidden, the command does no more than show and tag it, because the user has
    // not yet had a chance to pick a column. Filing takes a second call.
    filing.FileToPick12Command(host, list_, display_);
    EXPECT_EQ(list_.tag, Pick12Filing::SingleProductTag);
    EXPECT_EQ(list_.shows, 1);
    EXPECT_TRUE(host.filed.empty());

    list_.row = 3;
    display_.showing = true;
    filing.FileToPick12Command(host, list_, display_);
    EXPECT_EQ(host.filed, std::vector<int>{2});
    EXPECT_EQ(host.option, 'M');
    // Filing may change the window's choice on the way, so it is remembered once, restored once
    // and the product quoted again. The option letter has to come out as it went in.
    EXPECT_EQ(host.remembered, 1);
    EXPECT_EQ(host.restored, 1);
    EXPECT_EQ(host.requotes, 1);
    EXPECT_EQ(display_.reloads, 1);
    // The busy state has to be over once the command returns.
    EXPECT_FALSE(filing.Busy());
}

TEST_F(QuoteCommands, ComparisonFirstRightClickOnlyShowsTheList) {
    FakeComparisonHost host(prompter_, list_);
    EXPECT_EQ(ComparisonPick12::FileSelection(host, list_, {4}), 0);
    EXPECT_TRUE(list_.showing);
    EXPECT_EQ(list_.tag, Pick12Filing::ComparisonTag);
    // The first call has left the list showing; setting the row plays the part of the user's pick,
    // and row 1 means column 0.
    list_.row = 1;
    EXPECT_EQ(ComparisonPick12::FileSelection(host, list_, {4}), 1);
    EXPECT_EQ(host.filed, (std::vector<FakeComparisonHost::Filed>{{4, 0, false}}));
    EXPECT_TRUE(host.keys.empty());  // one row: the Pick 12 window is not opened
}

TEST_F(QuoteCommands, ComparisonFilesOnlyTheColumnsLeftFromTheCurrentRow) {
    FakeComparisonHost host(prompter_, list_);
    list_.showing = true;
    list_.row = 10;
    // From row 10 there are three places left, columns 9, 10 and 11. Five rows are selected, so
    // rows 6 and 7 are left out instead of wrapping round and overwriting column 0.
    EXPECT_EQ(ComparisonPick12::FileSelection(host, list_, {3, 4, 5, 6, 7}), 3);
    EXPECT_EQ(host.filed, (std::vector<FakeComparisonHost::Filed>{{3, 9, false}, {4, 10, false}, {5, 11, false}}));
    // The list came round to row 1: the Pick 12 window opens (F5).
    EXPECT_EQ(host.keys, std::vector<int>{5});

    // A header row in the selection takes no column and lets one more row in.
    host.filed.clear();
    host.keys.clear();
    host.headerRows = {5};
    // The filing above brought the list round to row 1, so it is put back to row 10 to have three
    // places again.
    list_.row = 10;
    // Row 4 takes column 9, header row 5 is refused, and rows 6 and 7 take columns 10 and 11. Row
    // 8 finds no place left. The result counts quotes filed, not rows looked at.
    EXPECT_EQ(ComparisonPick12::FileSelection(host, list_, {4, 5, 6, 7, 8}), 3);
    EXPECT_EQ(host.filed, (std::vector<FakeComparisonHost::Filed>{{4, 9, false}, {6, 10, false}, {7, 11, false}}));
}

TEST_F(QuoteCommands, FirstTwelveRowsSkipHeaderRowsAndUnqualifiedNonSmokers) {
    // Smoker split: row 1 "Non Smoker Rates", rows 2-4 non-smokers (row 3 "Nc"),
    // row 5 "Smoker Rates", rows 6-20 smokers.
    std::vector<FilingGridRow> split(20);
    split[0].header = split[4].header = true;
    for (int r = 2; r <= 4; ++r) split[static_cast<size_t>(r - 1)].nonSmokerPart = true;
    split[2].health = "Nc";
    split[6].health = "Nc";  // a smoker row: still filed
    // Headers 1 and 5 drop out, and so does row 3, a non-smoker row with health "Nc". Skipped rows
    // do not count towards the twelve, so the result runs on to row 15.
    EXPECT_EQ(ComparisonPick12::FirstTwelveRows(split, false),
              (std::vector<int>{2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // A grid with fewer than twelve rows gives the rows it has; a longer one without headers stops
    // at row 12.
    EXPECT_EQ(ComparisonPick12::FirstTwelveRows(std::vector<FilingGridRow>(5), true), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ComparisonPick12::FirstTwelveRows(std::vector<FilingGridRow>(30), true).back(), 12);
}

TEST_F(QuoteCommands, FileFirstTwelveSkipsRejectedRowsAndFilesEachBare) {
    FakeComparisonHost host(prompter_, list_);
    // A pick and a first open column left over from earlier work; the filing below has to start at
    // column 0 in spite of them.
    list_.row = 7;
    list_.firstOpen = 4;
    host.rejected = {2, 5};
    // The first twelve of the 14 rows are chosen before rejected ones are dropped. Rows 2 and 5
    // are therefore not replaced by 13 and 14, and 12 - 2 = 10 quotes are filed.
    EXPECT_EQ(ComparisonPick12::FileFirst12(host, list_, std::vector<FilingGridRow>(14), true), 10);
    // The list was hidden: shown, its picks and the columns cleared.
    EXPECT_EQ(list_.shows, 1);
    EXPECT_EQ(host.deletes, 1);
    EXPECT_EQ(list_.cleared, 1);
    ASSERT_EQ(host.filed.size(), 10u);
    EXPECT_EQ(host.filed.front(), (FakeComparisonHost::Filed{1, 0, true}));
    EXPECT_EQ(host.filed[1], (FakeComparisonHost::Filed{3, 1, true}));
    // Rejected rows leave no gap: ten quotes fill columns 0 to 9, and row 12 lands in column 9.
    EXPECT_EQ(host.filed.back(), (FakeComparisonHost::Filed{12, 9, true}));
    EXPECT_EQ(host.keys, std::vector<int>{5});
}

TEST_F(QuoteCommands, KeysOfTheSingleProductWindow) {
    using A = QuoteKeyAction;
    using N = QuoteKeyName;
    struct Case {
        QuoteKey key;
        bool comparisonShowing;
        A action;
    } cases[] = {
        {{N::Letter, 'N'}, false, A::ClickShortcut},  // N acts as Ctrl+N: annual
        {{N::Letter, 'N', true}, false, A::ClickShortcut},
        {{N::Letter, 'D'}, false, A::ClickShortcut},
        {{N::Letter, 'R'}, false, A::ClickShortcut},
        {{N::Letter, 'A'}, false, A::MainWindow},
        {{N::Up}, true, A::ToComparison},
        {{N::Down}, true, A::ToComparison},
        {{N::Down}, false, A::MainWindow},
        {{N::Enter}, false, A::FileToPick12},
        {{N::Function, 4}, false, A::SwitchClients},
        {{N::Right}, false, A::PassOn},
        {{N::Digit, '8'}, false, A::PassOn},
        {{N::Digit, '9'}, false, A::MainWindow},
        {{N::Modifier}, false, A::PassOn},
        {{N::Escape}, false, A::Close},
        {{N::Function, 5}, false, A::MainWindow},
        {{N::Function, 8}, false, A::MainWindow},
    };
    // Up and Down go to the comparison if it is showing and to the main window otherwise.
    // Neighbouring keys can differ, as digit 8 is passed on and digit 9 goes to the main window.
    // The key's name and value are printed because many cases share the same action.
    for (const Case& c : cases)
        EXPECT_EQ(SingleProductKeyFor(c.key, {c.comparisonShowing}), c.action)
            << static_cast<int>(c.key.name) << " " << c.key.value;
    // Closing the window stores the choice made in it, while filing to Pick 12 does not.
    EXPECT_TRUE(SingleProductKeyStoresChoice(A::Close));
    EXPECT_FALSE(SingleProductKeyStoresChoice(A::FileToPick12));
}

TEST_F(QuoteCommands, KeysOfTheComparisonWindowAndF5ToF8ReachTheMainWindow) {
    using A = QuoteKeyAction;
    using N = QuoteKeyName;
    struct Case {
        QuoteKey key;
        A action;
    } cases[] = {
        {{N::Enter}, A::OpenRow},        {{N::Right}, A::RightArrow},  {{N::Down}, A::SelectionDown},
        {{N::Up}, A::SelectionUp},       {{N::Function, 4}, A::SwitchClients}, {{N::Escape}, A::Close},
        {{N::Digit, '1'}, A::PassOn},    {{N::Modifier}, A::PassOn},   {{N::Letter, 'N'}, A::MainWindow},
    };
    for (const Case& c : cases) EXPECT_EQ(ComparisonKeyFor(c.key), c.action) << static_cast<int>(c.key.name);
    // F5 to F8: the main window's key handler turns them into its menu choices.
    for (int f = 5; f <= 8; ++f) {
        EXPECT_EQ(ComparisonKeyFor({N::Function, f}), A::MainWindow);
        EXPECT_EQ(SingleProductKeyFor({N::Function, f}, {}), A::MainWindow);
        // Joins the two halves of the path: both windows send the key to the main window, which
        // turns function key f into the digit character, so 5 becomes '5'.
        EXPECT_EQ(MenuChoiceForKey(0, f), static_cast<char>('0' + f));
    }
    // The windows send these named keys themselves, so each has to arrive at the menu choice it is
    // meant for.
    EXPECT_EQ(MenuChoiceForKey(0, IacaKey), '6');
    EXPECT_EQ(MenuChoiceForKey(0, RopAnalysisKey), '9');
    EXPECT_EQ(MenuChoiceForKey(0, Pick12WindowKey), '5');
}

TEST_F(QuoteCommands, UntickingShowThisHintWritesHint1True) {
    HintWindowModel hint(context_);
    hint.SetHintNumber(1);
    EXPECT_EQ(hint.Page(), 1);
    EXPECT_TRUE(hint.CheckBoxVisible());
    // The flag belongs to the caller, one per window. The first successful call sets it, which is
    // why the second call returns false.
    bool shown = false;
    EXPECT_TRUE(HintWindowModel::ShouldShowHint(context_, 1, shown));
    EXPECT_FALSE(HintWindowModel::ShouldShowHint(context_, 1, shown));  // once per window
    hint.ShowInFutureClicked(false);
    // The stored value is the reverse of the tick box: "1" means the hint is no longer shown.
    EXPECT_EQ(IniFile(TestProgram::Context().IniFile).ReadString("Prm", "Hint_1", ""), "1");
    // A fresh flag, so that the false below can come from the stored setting alone and not from an
    // earlier showing.
    bool nextWindow = false;
    EXPECT_FALSE(HintWindowModel::ShouldShowHint(context_, 1, nextWindow));
    hint.ShowInFutureClicked(true);
    // The assignment inside the call resets the flag and still passes the variable itself.
    EXPECT_TRUE(HintWindowModel::ShouldShowHint(context_, 1, nextWindow = false));

    hint.SetHintNumber(2);
    EXPECT_EQ(hint.Page(), 2);
    // The second page has no tick box, so the setting written above belongs to the first page.
    EXPECT_FALSE(hint.CheckBoxVisible());
    EXPECT_EQ(HintWindowModel::Shown(HintWindowModel::Lines()[0]), "To Build a Spreadsheet");
    EXPECT_FALSE(HintWindowModel::IsTitle(HintWindowModel::Lines()[1]));
}

// A model made for another context keeps the setting there, not in the process's.
TEST_F(QuoteCommands, HintSettingFollowsTheModelsContext) {
    ProgramContext other{};
    other.IniFile = folder_.PathOf("other.prm");
    HintWindowModel hint(other);
    hint.SetHintNumber(1);
    hint.ShowInFutureClicked(false);
    EXPECT_EQ(IniFile(other.IniFile).ReadString("Prm", "Hint_1", ""), "1");
    // The empty default comes back, which shows that the key was not written to the process's
    // file.
    EXPECT_EQ(IniFile(context_.IniFile).ReadString("Prm", "Hint_1", ""), "");
    bool shown = false;
    EXPECT_TRUE(HintWindowModel::ShouldShowHint(context_, 1, shown));
    // The call above set the flag. Without this reset the next call would return false whatever
    // the other context holds.
    shown = false;
    EXPECT_FALSE(HintWindowModel::ShouldShowHint(other, 1, shown));
}

// The forms library of one company holding some forms.
struct FakeLibrary : FormsLibrary {
    void SuppressAgreementQuestion(bool s) override { suppressed = s; }
    // Every code but "NONE" counts as known, which gives the tests one company without forms.
    bool HasCompany(const std::string& code) override { return code != "NONE"; }
    void SelectCompany(const std::string& code) override { company = code; }
    // Notes the name before answering, so a test can check which names were looked up, in what
    // order, and that a rejected name was not looked up.
    bool HasForm(const std::string& name) override {
        asked.push_back(name);
        return forms.count(name) > 0;
    }
    bool ShowFor(const std::string& code) override {
        shownFor.push_back(code);
        return accepted;
    }
    void OpenForm(const std::string& name) override { opened = name; }
    void Hide() override { hidden = true; }
    std::set<std::string> forms;
    std::vector<std::string> asked, shownFor;
    std::string company, opened;
    bool suppressed = false, accepted = true, hidden = false;
};

TEST_F(QuoteCommands, SamplePolicyIsAPlainNameAndOnlyTheButtonMailsSupport) {
    SampleProduct product{"ACME", "T10", "L10", 'C', false};
    // The name is made of the two codes and ".pdf"; a French product gets an "f" before the
    // extension.
    EXPECT_EQ(SamplePolicy::BuildSampleName(product, true), "T10L10.pdf");
    product.french = true;
    EXPECT_EQ(SamplePolicy::BuildSampleName(product, true), "T10L10f.pdf");
    // The part before ".pdf" is cut to 22 characters: the "P" and 21 of the 30 x's.
    EXPECT_EQ(SamplePolicy::BuildSampleName({"", "P", std::string(30, 'x'), 'C'}, false),
              "P" + std::string(21, 'x') + ".pdf");

    FakeLibrary library;
    std::vector<std::string> mails;
    auto mail = [&](const std::string& text) { mails.push_back(text); };
    // Visibility: silent, and false outside critical-illness mode.
    EXPECT_FALSE(SamplePolicy::Available(product, library, prompter_, false, mail));
    // The French name is tried first and the English one after it.
    EXPECT_EQ(library.asked, (std::vector<std::string>{"T10L10f.pdf", "T10L10.pdf"}));
    // Agreement questions must not stay suppressed once the lookup is over.
    EXPECT_FALSE(library.suppressed);
    product.criticalIllness = '0';
    library.forms = {"T10L10.pdf"};
    EXPECT_FALSE(SamplePolicy::Available(product, library, prompter_, true, mail));
    EXPECT_TRUE(prompter_.boxes.empty());
    EXPECT_TRUE(mails.empty());

    // The button in critical-illness mode: a missing sample tells the user and mails support.
    product.criticalIllness = 'C';
    library.forms.clear();
    SamplePolicy::SampleClick(product, library, prompter_, mail);
    ASSERT_EQ(prompter_.boxes.size(), 2u);
    EXPECT_EQ(prompter_.boxes[0].text, SampleMissingMail);
    EXPECT_EQ(prompter_.boxes[1].text, "Sample Form for this product was not found");
    // The mail gives the French name, the one built for the product, and not the English name
    // tried after it.
    EXPECT_EQ(mails, std::vector<std::string>{"\n\rSample policy missing for Company ACME Product T10Name T10L10f.pdf"});
    EXPECT_TRUE(library.hidden);

    // Found in English after the French miss: opened.
    library.forms = {"T10L10.pdf"};
    SamplePolicy::SampleClick(product, library, prompter_, mail);
    EXPECT_EQ(library.opened, "T10L10.pdf");
    EXPECT_EQ(library.company, "ACME");

    // A product code from the data that would leave the library's folder is never looked up.
    library.asked.clear();
    product.productCode = "../../x";
    product.french = false;
    // The library is made to hold exactly this name, so the false result must come from the check
    // on the name and not from a missing form.
    library.forms = {"../../xL10.pdf"};
    EXPECT_FALSE(SamplePolicy::Available(product, library, prompter_, false, mail));
    EXPECT_TRUE(library.asked.empty());

    // A company without forms in the library (a rejected critical-illness
    // row's, say): the mail names its codes and the library, which would show
    // another company's forms, stays closed.
    prompter_.boxes.clear();
    mails.clear();
    library.shownFor.clear();
    // With an empty second code the file name is the product code alone, "J1MS.pdf".
    SamplePolicy::SampleClick({"NONE", "J1MS", "", 'C', false}, library, prompter_, mail);
    ASSERT_EQ(prompter_.boxes.size(), 2u);
    EXPECT_EQ(prompter_.boxes[1].text, SampleFormNotFound);
    EXPECT_EQ(mails, std::vector<std::string>{"\n\rSample policy missing for Company NONE Product J1MSName J1MS.pdf"});
    EXPECT_TRUE(library.shownFor.empty());
    // A name without a slash can still lead elsewhere: a drive letter or ".." is refused as well.
    EXPECT_FALSE(SamplePolicy::IsPlainFileName("C:x.pdf"));
    EXPECT_FALSE(SamplePolicy::IsPlainFileName(".."));
    EXPECT_TRUE(SamplePolicy::IsPlainFileName("T10L10.pdf"));
}

TEST_F(QuoteCommands, PrintOptionsKeepTheirKeysIndexesAndRanges) {
    TInfoRec info{};
    // The flag is worded in the negative, so true here makes "guaranteed only" start as false in
    // the table below.
    info.NotSingleGuaranteesOnly = true;
    info.xauto_int_index = true;
    info.xnum_pages = 2;
    info.xsummary_pages = 1;
    // Five of the items keep one value per window, with the slot number at the end of the key. The
    // last three have a key without a number and so share one value between windows.
    struct Case {
        SinglePrintOptions::Item item;
        int slot;
        const char* key;
        bool stored;  // the default, inverted by the click
    } cases[] = {
        {SinglePrintOptions::GuaranteedOnly, 3, "Single Product Print Guaranteed Only_3", false},
        {SinglePrintOptions::IntAdjIndexes, 3, "Interest Adjusted Indexes on Single Product Proposals_3", true},
        {SinglePrintOptions::YearByYear, 2, "Single Product Print Year By Year_2", false},
        {SinglePrintOptions::CurrentWhenGuaranteed, 2, "Single Product Print Current when same as Guaranteed_2",
         false},
        {SinglePrintOptions::Waivers, 0, "Show Waivers_0", false},
        {SinglePrintOptions::SecondRenewalPage, 3, "Single Print Second Renewal Page", false},
        {SinglePrintOptions::AdditionalInfo, 3, "Prt Additional Info", false},
        {SinglePrintOptions::DollarSigns, 3, "Print dollar signs", false},
    };
    IniFile ini(TestProgram::Context().IniFile);
    for (const Case& c : cases) {
        EXPECT_EQ(SinglePrintOptions::Load(TestProgram::Context(), c.item, c.slot, info), c.stored) << c.key;
        EXPECT_EQ(SinglePrintOptions::Toggle(TestProgram::Context(), c.item, c.slot, c.stored), !c.stored);
        // The old value is passed as the default. If the toggle had written nothing, or used
        // another key, the old value would come back and the check would fail.
        EXPECT_EQ(ini.ReadBool("Prm", c.key, c.stored), !c.stored) << c.key;
        EXPECT_EQ(SinglePrintOptions::Load(TestProgram::Context(), c.item, c.slot, info), !c.stored) << c.key;
    }
    // Another window's slot keeps its own value.
    EXPECT_FALSE(SinglePrintOptions::Load(TestProgram::Context(), SinglePrintOptions::Waivers, 1, info));

    EXPECT_EQ(SinglePrintOptions::LoadMaxPerPage(TestProgram::Context()), 32);
    // Values outside 20 to 40 are refused and the caller is told so; 20 itself, saved next, is the
    // lowest one allowed.
    EXPECT_FALSE(SinglePrintOptions::SaveMaxPerPage(TestProgram::Context(), 41));
    EXPECT_TRUE(SinglePrintOptions::SaveMaxPerPage(TestProgram::Context(), 20));
    EXPECT_EQ(ini.ReadInteger("Prm", "Single max per print page", 0), 20);
    EXPECT_EQ(SinglePrintOptions::MaxPerPageCaption(20), "Maximum premiums per page (20)");
    const IntegerDialogSpec maxDialog = SinglePrintOptions::MaxPerPageDialog();
    EXPECT_EQ(std::string(maxDialog.caption), "Max Premiums per Page");
    EXPECT_EQ(std::pair(maxDialog.minimum, maxDialog.maximum), std::pair(20, 40));

    EXPECT_FALSE(SinglePrintOptions::GetDiscountFromIni(TestProgram::Context().IniFile));
    SinglePrintOptions::SaveDiscount(TestProgram::Context().IniFile, true);
    EXPECT_TRUE(ini.ReadBool("Prm", "DiscountChecked", false));
    EXPECT_TRUE(SinglePrintOptions::GetDiscountFromIni(TestProgram::Context().IniFile));

    const IntegerDialogSpec pages = ComparisonPrintOptions::ComparisonPagesDialog();
    const IntegerDialogSpec summary = ComparisonPrintOptions::SummaryPagesDialog();
    EXPECT_EQ(std::string(pages.caption), "Number of Comparison Pages To Print");
    EXPECT_EQ(std::pair(pages.minimum, pages.maximum), std::pair(0, 3));
    EXPECT_EQ(std::string(summary.caption), "Number of Summary Pages To Print");
    EXPECT_EQ(std::pair(summary.minimum, summary.maximum), std::pair(0, 9));
    // Nothing has been stored yet, so the count comes from the info record, where it was set to 2.
    EXPECT_EQ(ComparisonPrintOptions::ComparisonPagesCaption(ComparisonPrintOptions::LoadComparisonPages(TestProgram::Context(), info)),
              "Number of Comparison Pages To Print (2)");
    EXPECT_FALSE(ComparisonPrintOptions::SaveSummaryPages(TestProgram::Context(), 10));
    // Nine is the upper limit and is accepted. From here on the stored value takes the place of
    // the info record's 1, as the caption below shows.
    EXPECT_TRUE(ComparisonPrintOptions::SaveSummaryPages(TestProgram::Context(), 9));
    EXPECT_EQ(ComparisonPrintOptions::SummaryPagesCaption(ComparisonPrintOptions::LoadSummaryPages(TestProgram::Context(), info)),
              "Number of Summary Pages To Print (9)");

    info.NotCompareGuaranteesOnly = true;
    EXPECT_FALSE(ComparisonPrintOptions::LoadGuaranteedOnly(TestProgram::Context(), info));
    EXPECT_TRUE(ComparisonPrintOptions::LoadVerticalLines(TestProgram::Context()));
    // A toggle takes the current state and returns the new one. Vertical lines start as true, so
    // this stores "0".
    EXPECT_FALSE(ComparisonPrintOptions::ToggleVerticalLines(TestProgram::Context(), true));
    EXPECT_EQ(ini.ReadString("Prm", "Print Vertical Lines", ""), "0");
    EXPECT_FALSE(ComparisonPrintOptions::LoadVerticalLines(TestProgram::Context()));
    EXPECT_TRUE(ComparisonPrintOptions::ToggleGuaranteedOnly(TestProgram::Context(), false));
    // The stored value now wins over the info record, which on its own gave false a few steps
    // before.
    EXPECT_TRUE(ComparisonPrintOptions::LoadGuaranteedOnly(TestProgram::Context(), info));
}

}  // namespace

namespace {

// Plays the user's answers from preset fields. The defaults are OK, radio button 1 and list entry
// 6, and the entry is deliberately not -1, so a test can tell whether the selection was used.
struct FakeIacaDialog : File2IacaDialog {
    void SetCashValueCells(const CashValueGrid& rows) override { cells = rows; }
    void Prepare(bool choice, bool cash, const std::string& c) override {
        prepared = true;
        showChoice = choice;
        cashValues = cash;
        caption = c;
    }
    int ShowModal() override { return result; }
    int RadioIndex() const override { return radio; }
    int SelectedEntry() const override { return entry; }
    bool prepared = false, showChoice = false, cashValues = false;
    std::string caption;
    CashValueGrid cells;
    int result = IacaFiling::ModalOk, radio = 1, entry = 6;
};

struct FakeIacaHost : IacaFilingHost {
    IacaOffer Offer() override { return offer; }
    CashValueGrid CashValues() const override { return values; }
    // Keeps slot, radio button and entry together, so an empty list means that nothing was filed.
    void File2IACA(int slot, int radio, int entry) override { filed.push_back({slot, radio, entry}); }
    IacaOffer offer;
    CashValueGrid values;
    std::vector<std::array<int, 3>> filed;
};

// The dialog appears if the product offers a choice or has cash values, and cash values decide the
// caption when both apply. The selected entry is passed on just when the offer says to use the
// cash value: the second cash case shows the same list with entry 6 selected but files -1.
TEST_F(QuoteCommands, IacaFilingAsksOnlyWhenTheProductOffersAChoice) {
    const CashValueGrid grid = {{{"Cash Values"}}, {{""}, {"Guaranteed"}}, {{"  10 Years"}, {"1,000", 0}}};
    struct Case {
        bool choice, useCash, cash;
        int result;
        bool dialogShown;
        const char* caption;
        std::vector<std::array<int, 3>> filed;
    } cases[] = {
        {false, false, false, IacaFiling::ModalOk, false, "", {{1, 1, -1}}},
        {true, false, false, IacaFiling::ModalOk, true, "Select Current or Guaranteed", {{1, 1, -1}}},
        // The value chosen files its own entry of the value list.
        {false, true, true, IacaFiling::ModalOk, true, "Select Cash Value", {{1, 1, 6}}},
        {false, false, true, IacaFiling::ModalOk, true, "Select Cash Value", {{1, 1, -1}}},
        {true, true, true, 2, true, "Select Cash Value", {}},  // cancelled: nothing filed
    };
    for (const Case& c : cases) {
        FakeIacaHost host;
        host.offer = {c.choice, c.useCash};
        if (c.cash) host.values = grid;
        FakeIacaDialog dialog;
        dialog.result = c.result;
        // OK gives 0 and another dialog result is returned less one, so a cancel with 2 gives 1.
        EXPECT_EQ(IacaFiling::FileIACA(host, dialog, 1), c.result == IacaFiling::ModalOk ? 0 : c.result - 1);
        EXPECT_EQ(dialog.prepared, c.dialogShown) << c.caption;
        EXPECT_EQ(dialog.caption, c.caption);
        EXPECT_EQ(dialog.showChoice, c.choice && c.dialogShown);
        // The cells are handed to the dialog when there are cash values; otherwise they stay
        // empty.
        EXPECT_EQ(dialog.cells.size(), c.cash ? grid.size() : 0u) << c.caption;
        EXPECT_EQ(host.filed, c.filed) << c.caption;
    }
}

}  // namespace

#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "engine/api/exports.h"
#include "tests/quote/client/recording_client_health.h"
#include "quote/commands/quote_window_commands.h"

namespace {

class QuoteCommandsOnTheEngine : public QuoteCommands {
protected:
    // Returns void because ASSERT_EQ leaves the function with a plain return.
    void Start() {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
    }
    static std::string ClientName(int n) {
        _clientinfo client{};
        uint8_t state = 0;
        // The first argument chooses the direction: false reads the engine's record into client,
        // true writes it back.
        Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(n), client, state);
        return client.Name;
    }
    static void SetClientName(int n, const char* name) {
        _clientinfo client{};
        uint8_t state = 0;
        // The whole record is read before the name is replaced, so that writing it back leaves the
        // client's other fields as they were.
        Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(n), client, state);
        std::strncpy(client.Name, name, sizeof client.Name - 1);
        Util::LocGetPutClientInfo(true, false, static_cast<int16_t>(n), client, state);
    }
    // The rows of a comparison of the first category for the stored clients.
    static int LookupRows() {
        char letters[2] = {GetCatILetter(0), 0};
        TDFraggleArray clients{};
        LoadFraggle(&clients.Fraggle[0], 0);
        LoadFraggle(&clients.Fraggle[1], 1);
        int16_t count = 0;
        THealthLookupRecord health{};
        return F3LookUp(0, letters, 0, &clients, &count, nullptr, 0, 200, "", 0, &health);
    }
};

TEST_F(QuoteCommandsOnTheEngine, SwitchClientsSwapsTheEngineClientsAndTheHealthAnswersThenQuotes) {
    Start();
    SetClientName(0, "Alice");
    SetClientName(1, "Bob");
    // Counts the swaps and takes the other answers from the base class, so the test needs no
    // questionnaire.
    struct Health : RecordingClientHealth {
        void SwapHealthClients() override { ++swaps; }
        int swaps = 0;
    } health;
    std::vector<std::string> steps;
    // The reload step reads client 0 at the moment it runs. "reload Bob" therefore proves that the
    // engine's clients were swapped before the window was reloaded; hiding comes first and quoting
    // last.
    SwitchClients(&health, {[&] { steps.push_back("hide"); },
                           [&] { steps.push_back("reload " + ClientName(0)); },
                           [&] { steps.push_back("quote"); }});
    EXPECT_EQ(ClientName(0), "Bob");
    EXPECT_EQ(ClientName(1), "Alice");
    EXPECT_EQ(health.swaps, 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"hide", "reload Bob", "quote"}));
}

TEST_F(QuoteCommandsOnTheEngine, QuoteAllCompaniesWidensTheAgentsGroup) {
    Start();
    const int all = Util::LocGetNumberOfCompanies(false);
    // With a single company the group could not be narrower than the full list, and the comparison
    // below would prove nothing.
    ASSERT_GT(all, 1);
    const std::string first = GetCompanyCodeFromIndex(0);
    // The agent's group: the first company only, read by a new engine.
    CallEngineDestructor(0);
    // The group is written after the old engine has gone and before the new one starts, so the new
    // engine finds it on starting.
    folder_.WriteFile("COMP.INC", first.substr(0, 4));
    ASSERT_EQ(StartProgram(), 0);
    ASSERT_EQ(Util::LocGetNumberOfCompanies(true), 1);
    const int groupRows = LookupRows();

    std::vector<char> hidden;
    auto hideAllBut = [&](char choice) { hidden.push_back(choice); };
    // The argument is the state before the click and the result the state after it: false widens
    // to every company, and true, further down, goes back to the group.
    EXPECT_TRUE(QuoteAllCompaniesClick(false, hideAllBut));
    EXPECT_EQ(Util::LocGetNumberOfCompanies(true), all);
    const int allRows = LookupRows();
    EXPECT_GT(allRows, groupRows) << groupRows;
    // Rules out a group without quotes, for which the check above would pass too easily.
    EXPECT_GT(groupRows, 0);
    EXPECT_FALSE(QuoteAllCompaniesClick(true, hideAllBut));
    EXPECT_EQ(Util::LocGetNumberOfCompanies(true), 1);
    // The same row count as at the start shows that the group is back in force for lookups, not
    // just in the company count.
    EXPECT_EQ(LookupRows(), groupRows);
    // Both clicks hide the other windows, the one that widens and the one that narrows, and each
    // passes '3' as the one to keep.
    EXPECT_EQ(hidden, (std::vector<char>{'3', '3'}));
}

}  // namespace
