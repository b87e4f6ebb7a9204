// The Pick 12 window and product list over comparisons filed through the
// exports from the demo data, on Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/api/exports.h"
#include "frame/core/engine_wrappers.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "frame/subsystems/subsystems.h"
#include "pick12/core/pick_grid_model.h"
#include "pick12/core/pick_store.h"
#include "pick12/windows/pick12_subsystem.h"
#include "pick12/windows/pick5_summary.h"
#include "pick12/windows/batch_form.h"
#include "pick12/windows/pick_options_form.h"
#include "pick12/windows/sel16_col.h"
#include "pick12/windows/print_opt_form.h"
#include "pick12/windows/pick12_dialogs.h"
#include "platform/ini_file.h"
#include "tests/support/temp_folder.h"
#include <QImage>
#include <QSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include "frame/core/program_context.h"
#include <QPainter>
#include <QLineEdit>
#include <QListWidget>
#include <optional>
#include <fstream>
#include <iterator>
#include "frame/core/named_settings.h"
#include "frame/widgets/shown_text.h"
#include "print/windows/print_dialogs.h"
#include <QMenuBar>
#include <QMimeData>
#include <QDialogButtonBox>
#include <QCheckBox>
#include <QLabel>
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/demo_filing.h"
#include "tools/demo_data/demo_data.h"
#include "tests/support/test_program.h"

namespace {

// Drives a real Pick 12 window and product list over products that FileProducts quotes and files
// through the engine's exports. The fixture replaces the window's dialogs and its way back to the
// main window with callbacks that record what they are given and answer from members a test can
// set beforehand. Most tests file products, call Show, act on the window by key, click or method,
// then read the grid, the strip, the ini file or the recorded calls. Links must be filled in
// before the subsystem is built, so tests that add some build it again. The tests at the end draw
// cells into images and show small dialogs on their own.
class Pick12Window : public FrameTest {
protected:
    // The demo set has to be on disk before the program starts, and client 0 has to be entered
    // before a test quotes products. The callbacks go into links_ ahead of the subsystem, which
    // takes them in its constructor.
    void SetUp() override {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        SetClient(0, "Road Test", 35);
        links_.window.menuRelay = [this](char choice) { relayed_.push_back(choice); };
        links_.window.askYesNoCancel = [this](const std::string& text) {
            questions_.push_back(text);
            // Read when the question is asked, so a test can set answer_ just before the step that
            // asks.
            return answer_;
        };
        links_.window.askFromTo = [this](const std::vector<std::string>&, int& from, int& to) {
            // Stands in for the user's choice of two columns, counted from 1 as the window shows
            // them. Returning true means the dialog was accepted.
            from = from_;
            to = to_;
            return true;
        };
        links_.window.batches = &batches_;
        links_.window.saveDialog = [this](const SaveDialogRequest& request) {
            proposed_ = request.proposedName;
            // An empty chosen_ acts as a cancelled save dialog; the proposed name is recorded
            // either way.
            return chosen_;
        };
        links_.askRefile = [this]() -> std::optional<bool> {
            ++refileQuestions_;
            return keepClasses_;
        };
        links_.productList.fileSelection = [this](int tag) { filings_.push_back(tag); };
        links_.productList.fileDrop = [this](int tag, int slot) { drops_.push_back({tag, slot}); };
        links_.window.summary.showForms = [this](const std::string& code) { forms_.push_back(code); };
        // No dialog run through this link waits for input. A summary has its company read while it
        // is up, a batch dialog is worked by the test's own batchAnswer_, and the others count as
        // accepted at once.
        links_.window.runModal = [this](QDialog& dialog) {
            ++dialogs_;
            auto* summary = dynamic_cast<TPick5Summary*>(&dialog);
            if (summary) summaryCompany_ = summary->Company->text();
            // batchAnswer_ has to be set before the batch dialog opens, because calling an empty
            // std::function throws.
            if (auto* batch = dynamic_cast<TBatchForm*>(&dialog)) return batchAnswer_(*batch);
            return int{QDialog::Accepted};
        };
        subsystem_ = std::make_unique<Pick12Subsystem>(store_, prompter_, TestProgram::Context(), links_);
    }
    // The subsystem goes before ClosePick5 is called, so none of its windows still stands over the
    // filed columns by then.
    void TearDown() override {
        subsystem_.reset();
        ClosePick5();
    }

    // Enters client n through the engine's own export. Fields not set here stay zero, and both
    // ages are the same, so the quote does not depend on which of them is used. The name is copied
    // without a length check and must fit the Name field.
    static void SetClient(int n, const char* name, int age) {
        _clientinfo client{};
        std::strcpy(client.Name, name);
        client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
        client.FaceAmount = 250000;
        client.Male = 255;
        uint8_t state = Util::InfoRec()->xstate_num;
        GetPutClientInfo(1, 0, n, &client, &state);
    }

    static char TwentyYearTerm() { return demo_filing::TwentyYearTerm(); }
    static TDFraggleArray Clients() { return demo_filing::Clients(); }

    // Files the first quoted products of the 20-year term category into the columns.
    void FileProducts(const std::vector<int>& columns) {
        // A category list of one letter, closed by a zero byte. A zero letter would make the list
        // empty, so the helper stops there rather than quote nothing.
        const char letters[2] = {TwentyYearTerm(), 0};
        ASSERT_NE(letters[0], 0);
        TDFraggleArray clients = Clients();
        int16_t count = 0;
        THealthLookupRecord health{};
        const int rows = F3LookUp(2, letters, 0, &clients, &count, nullptr, 0, 200, "", 0, &health);
        size_t next = 0;
        // Walks the quoted rows and moves on in columns only after a filing, so rejected rows use
        // up no column. With {0, 2}, the first accepted product goes to column 0 and the second to
        // column 2, leaving column 1 open.
        for (int i = 0; i < rows && next < columns.size(); ++i) {
            if (GetCompRejectReason(i) != 0) continue;
            TDCompProdIndexes indexes{};
            char category = 0;
            XRayGetSingleProductInfo(&indexes, &clients, i, &category);
            // A new set of clients for each filing, since the call receives it through a pointer
            // and the next filing should start from the same data.
            TDFraggleArray filing = Clients();
            // Columns count from 0 here, while the window and the product list number them from 1.
            // The export answers with the column it filed into, which has to be the one asked for.
            ASSERT_EQ(FileInfoToPick5(&indexes, &filing, OptionBit(ODAnnual), columns[next]), columns[next]);
            ++next;
        }
        // Fails when the demo data quotes fewer acceptable products than the test wants, rather
        // than leaving later checks to fail on blank columns.
        ASSERT_EQ(next, columns.size());
    }

    // Goes through the two steps in order: the refile check, which may ask its question, then the
    // window. It expects something to be filed, as RefileIfNeeded returns true for an empty
    // comparison. The reference belongs to the present subsystem and must not be used after a test
    // builds another.
    TPick5Window& Show() {
        EXPECT_FALSE(subsystem_->RefileIfNeeded());
        subsystem_->ShowPick12WithoutRefile();
        return subsystem_->Window();
    }

    // Takes the row first, unlike GridCell, which takes the column first. Rows count from 0, so
    // row 1 is the second product.
    static QString StripCell(TPick5Window& window, int row, int column) {
        return window.ProdList->model()->index(row, column).data().toString();
    }
    // Takes the column first, then the row. Column 0 holds the year labels and row 0 the headings,
    // so column 1, row 1 is the first product's first premium.
    static QString GridCell(TPick5Window& window, int column, int row) {
        return window.PickGrid->model()->index(row, column).data().toString();
    }

    RecordingSubsystems standIns_{&prompter_};
    EnginePick12Store store_;
    Pick12Links links_;
    // TearDown resets this by hand. Left to the destructor, members declared below it, such as
    // batches_ to which links_ points, would be destroyed while the window still existed.
    std::unique_ptr<Pick12Subsystem> subsystem_;
    std::vector<char> relayed_;
    std::vector<std::string> questions_;
    std::vector<int> filings_;
    std::vector<std::pair<int, int>> drops_;
    std::vector<std::string> forms_;
    // Answer to the yes, no or cancel questions. With -1 the question about deleting all columns
    // leaves them in place.
    int answer_ = -1;
    int dialogs_ = 0;
    int refileQuestions_ = 0;
    std::string proposed_;
    // Stays empty until a test picks a file, which the save callback passes on as no choice.
    std::optional<std::string> chosen_;
    bool keepClasses_ = true;
    EngineBatchStore batches_;
    std::function<int(TBatchForm&)> batchAnswer_;
    // Copied while the summary is being run, because the dialog can be changed or closed
    // afterwards.
    QString summaryCompany_;
    int from_ = 1, to_ = 2;
};

TEST_F(Pick12Window, ShowsTheFiledProductsByPolicyYear) {
    FileProducts({0, 1, 2});
    TPick5Window& window = Show();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Pick 3 Policy Analysis");
    // Without a stored style the columns share the default window's grid.
    for (int column = 1; column <= 3; ++column) EXPECT_GE(window.PickGrid->columnWidth(column), 250) << column;
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(StripCell(window, row, 0).startsWith(QString::number(row + 1) + ") "));
        EXPECT_EQ(StripCell(window, row, 3), " Rg");
    }
    // The options are set directly and not through their dialog, so the test has to do the
    // follow-up itself: rebuild the flags, drop the results worked out under the old ones, then
    // fill the grid again.
    window.Options().pvac.checked = true;
    window.Options().index.checked = false;
    window.Options().accumulations.checked = true;
    window.Options().SetupFlags();
    window.Grid().ClearResults();
    window.Grid().Refresh();
    const D_ResultT& results = window.Grid().Results();
    // Rows 1 to 5 are years 1 to 5. The two extra rows follow as rows 6 and 7, which pushes year 6
    // down to row 8.
    EXPECT_EQ(GridCell(window, 0, 6), "Accum.");
    EXPECT_EQ(GridCell(window, 0, 7), " PVAC");
    EXPECT_EQ(GridCell(window, 0, 8), "6");
    for (int column = 1; column <= 3; ++column) {
        // Makes sure there is a real first-year premium, so the comparison below cannot pass on
        // figures that are all zero.
        ASSERT_GT(results.Results[column - 1][0], 0.01);
        char expected[40];
        // Results counts years from 0, so index 5 is year 6, the year on row 8. The cell's
        // thousands separators are taken out first because snprintf writes none.
        std::snprintf(expected, sizeof expected, "%.2f", results.Results[column - 1][5]);
        EXPECT_EQ(GridCell(window, column, 8).remove(','), expected) << column;
    }
    window.HandleKey(PickKey::Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(relayed_, std::vector<char>{' '});
}

TEST_F(Pick12Window, AGapBetweenColumnsShowsBlankAndNothingFiledShowsTheMessage) {
    // Show cannot be used here, since it expects RefileIfNeeded to return false and an empty
    // comparison returns true.
    EXPECT_TRUE(subsystem_->RefileIfNeeded());
    subsystem_->ShowPick12WithoutRefile();
    EXPECT_FALSE(subsystem_->Window().isVisible());
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text,
              "There are no products filed to pick 12, (Use F2 or F3 to select products to file).");
    FileProducts({0, 2});
    TPick5Window& window = Show();
    // The title goes by the last column in use and not by the number of products: two products in
    // columns 1 and 3 still make Pick 3.
    EXPECT_EQ(window.windowTitle(), "Pick 3 Policy Analysis");
    // Strip row 1 and grid column 2 are the same open column. The strip shows a single space there
    // and the grid an empty text.
    EXPECT_EQ(StripCell(window, 1, 0), " ");
    EXPECT_EQ(GridCell(window, 2, 1), "");
    EXPECT_NE(GridCell(window, 3, 1), "");
}

TEST_F(Pick12Window, ColumnsSwapDeleteFitAndCloseWithTheLast) {
    FileProducts({0, 1, 2});
    TPick5Window& window = Show();
    const QString first = StripCell(window, 0, 1), third = StripCell(window, 2, 1);
    from_ = 1;
    to_ = 3;
    window.HandleKey(PickKey::F8);
    EXPECT_EQ(StripCell(window, 0, 1), third);
    EXPECT_EQ(StripCell(window, 2, 1), first);

    answer_ = -1;
    EXPECT_TRUE(window.DeleteAllColumns());
    EXPECT_EQ(questions_, std::vector<std::string>{"Delete All Columns?"});
    // The year column and three products, so the answer left the columns alone.
    EXPECT_EQ(window.PickGrid->model()->columnCount(), 4);

    window.PickGrid->resize(1000, 400);
    window.AlignColumnsClick();
    const int first_width = window.PickGrid->columnWidth(0);
    // The 32 pixels and the year column come off the grid's width, and the products share the rest
    // in whole pixels. A year column of 68, for instance, would leave 900 and give each of the
    // three products 300.
    EXPECT_EQ(window.PickGrid->columnWidth(1), (1000 - first_width - 32) / 3);
    // The year column shows "Accum." whole inside the cell's insets.
    EXPECT_GE(first_width, QFontMetrics(window.CurrentLook().accum.font).horizontalAdvance("Accum.") + 2 * PickCellInset);

    // Deleting from the right keeps the numbers of the remaining columns as they are. The window
    // stays open while one product is left and closes with the last.
    window.ColumnDelete(3);
    window.ColumnDelete(2);
    EXPECT_EQ(window.windowTitle(), "Pick 1 Policy Analysis");
    EXPECT_TRUE(window.isVisible());
    window.ColumnDelete(1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Pick12Window, KeysSwitchTheModeShownAndHandChoicesOver) {
    FileProducts({0, 1});
    TPick5Window& window = Show();
    // Kept as text to compare with later: M turns the grid to monthly premiums, and a second M has
    // to bring back exactly this figure.
    const QString annual = GridCell(window, 1, 1);
    // Keys typed into the grid reach the key table, not the view's search.
    QTest::keyClick(window.PickGrid, Qt::Key_M);
    EXPECT_EQ(window.Options().perYear, 12);
    EXPECT_NE(GridCell(window, 1, 1), annual);
    window.HandleKey(PickKey::M);
    EXPECT_EQ(GridCell(window, 1, 1), annual);
    window.HandleKey(PickKey::F3);
    EXPECT_FALSE(window.isVisible());
    // F3 closes the window and passes its choice to the main window as a character, as Escape does
    // with a space.
    EXPECT_EQ(relayed_, std::vector<char>{'3'});
}

TEST_F(Pick12Window, ProductListPicksTheNextOpenColumnAndFilesOnTheSecondClick) {
    FileProducts({0, 1, 4});
    TP5HeaderForm& list = subsystem_->ProductList();
    list.SetTag(3);
    list.Show();
    // FirstOpen counts from 0 and the rows from 1, so slot 5 is row 6. The list goes on after the
    // last filed product, in row 5, and does not choose the gap at rows 3 and 4.
    EXPECT_EQ(list.FirstOpen(), 5);
    EXPECT_EQ(list.RowSelected(), 6);
    EXPECT_NE(list.sgP5header->item(1, 2)->text(), "");
    // The first click on a row other than the selected one just selects it, and the second files.
    // The callback records the filing without carrying it out, so row 3 stays empty for the steps
    // below.
    list.sgP5headerMouseDown(3);
    EXPECT_TRUE(filings_.empty());
    list.sgP5headerMouseDown(3);
    EXPECT_EQ(filings_, std::vector<int>{3});
    EXPECT_EQ(list.FirstOpen(), 2);

    // Deleting row 2 moves the rows below it up by one: the product in row 5 goes to row 4, and
    // row 5 is left empty.
    list.SelectRow(2);
    list.Button3Click();
    EXPECT_EQ(list.sgP5header->item(5, 2)->text(), "");
    EXPECT_NE(list.sgP5header->item(4, 2)->text(), "");
    list.Button1Click();
    for (int row = 1; row <= 12; ++row) EXPECT_EQ(list.sgP5header->item(row, 2)->text(), "") << row;
}

TEST_F(Pick12Window, ClickingAProductShowsItsSummaryAndTheGuaranteedBlockFollows) {
    FileProducts({0, 1});
    TPick5Window& window = Show();
    window.ProdListClick(1);
    EXPECT_EQ(dialogs_, 1);
    TPick5Summary& summary = window.Summary();
    // The strip puts the column number before the name, as in "2) ", and mid(3) drops those three
    // characters.
    EXPECT_EQ(summaryCompany_, StripCell(window, 1, 0).mid(3));
    EXPECT_TRUE(summary.Annual->text().startsWith("$"));
    // isHidden asks about the caption's own state. isVisible would also be false whenever the
    // dialog around it is not on the screen.
    EXPECT_FALSE(summary.SemiAnnualCaption->isHidden());
    EXPECT_TRUE(summary.ProductInfo1->text().startsWith("Renewable to age "));
    // Clicking below the products shows nothing.
    window.ProdListClick(5);
    EXPECT_EQ(dialogs_, 1);

    // Level term guaranteed throughout shows guaranteed premiums alone; with
    // the box cleared, current premiums, then the guaranteed block from its
    // own heading row.
    EXPECT_TRUE(window.Guaranteed->isChecked());
    EXPECT_TRUE(window.Guaranteed->isHidden());
    window.Guaranteed->setChecked(false);
    // The row where the guaranteed block starts, which is also the height of the current block.
    // Both blocks have a heading and the same rows, so the grid is twice as high: 20 years with no
    // extra rows would give 21 and 42.
    const int guarStart = window.Grid().GuarStart();
    ASSERT_GT(guarStart, 0);
    EXPECT_EQ(window.PickGrid->model()->rowCount(), 2 * guarStart);
    EXPECT_EQ(GridCell(window, 0, guarStart), "Guar.");
    EXPECT_EQ(GridCell(window, 0, guarStart + 1), "1");
    window.Guaranteed->setChecked(true);
    // Zero means there is no second block: the guaranteed premiums are the whole grid and their
    // heading is in row 0.
    EXPECT_EQ(window.Grid().GuarStart(), 0);
    EXPECT_EQ(GridCell(window, 0, 0), "Guar.");
}

TEST_F(Pick12Window, ABatchSavedAndLoadedGoesToTheClientEntryAndIsRefiled) {
    FileProducts({0, 1, 2});
    TPick5Window& window = Show();
    const QString second = StripCell(window, 1, 1);
    batchAnswer_ = [this](TBatchForm& form) {
        form.Desc->setCurrentRow(3);
        // The first save on the blank line leads to the name box, and the later ones try to store
        // the name typed there.
        form.SaveClick();
        // A blank name is refused and the dialog stays for a real one.
        form.BatchName->setText("   ");
        form.SaveClick();
        EXPECT_EQ(prompter_.boxes.back().text, "Blank entry is invalid          ");
        // The form is never put on the screen here, so isVisibleTo asks whether the box would show
        // if the form did.
        EXPECT_TRUE(form.BatchName->isVisibleTo(&form));
        form.BatchName->setText("Road Test proposal");
        form.SaveClick();
        return int{QDialog::Rejected};
    };
    window.HandleKey(PickKey::B);
    EXPECT_TRUE(window.isVisible());
    // Read back through the engine, which shows that the name was stored under the line chosen and
    // not just in the dialog.
    EXPECT_EQ(std::string(Util::LocGetDescription(3)), "Road Test proposal");
    // Empties the comparison, so that what shows up later can have come only from the saved batch.
    store_.DeleteAll();

    // A blank line loads nothing; the saved one closes the window for the client entry.
    batchAnswer_ = [this](TBatchForm& form) {
        EXPECT_EQ(form.Desc->item(3)->text(), "Road Test proposal");
        form.Desc->setCurrentRow(0);
        form.RetrieveClick();
        EXPECT_EQ(prompter_.boxes.back().text, "Blank entry is invalid          ");
        form.Desc->setCurrentRow(3);
        form.RetrieveClick();
        // Hands back the result the dialog gave itself, because the window acts on it. A
        // successful retrieve is what closes the window and relays '1'.
        return form.result();
    };
    window.HandleKey(PickKey::B);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(relayed_, std::vector<char>{'1'});

    // Back in Pick 12 the changed clients are refiled after the question.
    EXPECT_FALSE(subsystem_->RefileIfNeeded());
    EXPECT_EQ(refileQuestions_, 1);
    TPick5Window& again = Show();
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(StripCell(again, 1, 1), second);
    EXPECT_NE(GridCell(again, 2, 1), "");
}

// The strip shows every product up to the style's count of rows: a
// comparison of three keeps the count, so eight filed later all show, without
// a scroll bar, and the rows the agent asks for with "Less" are kept.
TEST_F(Pick12Window, TheProductStripShowsEveryProductUpToTheStylesRows) {
    const auto rowsShown = [](TPick5Window& window) {
        const int row = std::max(1, window.ProdList->verticalHeader()->defaultSectionSize());
        // Turns the strip's height into a count of rows: take off 4 pixels and round to the
        // nearest row. With rows of 20 pixels, a height of 165 gives (161 + 10) / 20, or 8.
        return (window.ProdList->height() - 4 + row / 2) / row;
    };
    FileProducts({0, 1, 2});
    TPick5Window& three = Show();
    EXPECT_EQ(rowsShown(three), 3);
    three.close();
    FileProducts({0, 1, 2, 3, 4, 5, 6, 7});
    TPick5Window& eight = Show();
    // Lets pending layout events run, so that the height and the scroll bar's range are final when
    // they are measured.
    QApplication::processEvents();
    EXPECT_EQ(rowsShown(eight), 8);
    EXPECT_EQ(eight.ProdList->verticalScrollBar()->maximum(), 0);
    // Two clicks take the strip from eight rows to six. Closing and showing the window again must
    // keep the agent's six, although there are still eight products.
    eight.Less->click();
    eight.Less->click();
    EXPECT_EQ(rowsShown(eight), 6);
    eight.close();
    TPick5Window& again = Show();
    EXPECT_EQ(rowsShown(again), 6);
}

TEST_F(Pick12Window, CsvExportWritesTheProductsAnEmptyLineAndTheGrid) {
    FileProducts({0, 1});
    TPick5Window& exporting = Show();
    exporting.Exportascsvfileforspreadsheets1Click();
    EXPECT_EQ(prompter_.boxes.back().text, "Done");
    // rfind with position 0 matches nowhere but at the start, so this checks that the proposed
    // name begins with the client's name and leaves the rest open.
    EXPECT_EQ(proposed_.rfind("Road Test ", 0), 0u) << proposed_;
    EXPECT_FALSE(folder_.Exists("pick.csv"));

    chosen_ = folder_.PathOf("pick.csv");
    exporting.Exportascsvfileforspreadsheets1Click();
    // Binary mode keeps the carriage returns, which the search for the empty line below depends
    // on.
    std::ifstream in(*chosen_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string firstCompany = Kept(StripCell(exporting, 0, 0));
    // The product's name fills the first field, three empty fields follow it, and then the next
    // quoted field opens.
    EXPECT_EQ(text.rfind("\"" + firstCompany + "\",\"\",\"\",\"\",\"", 0), 0u) << text.substr(0, 120);
    const size_t blank = text.find("\r\n\r\n");
    ASSERT_NE(blank, std::string::npos);
    // The four characters skipped are the two line ends around the empty line, so the text
    // compared starts with the grid's heading row.
    EXPECT_EQ(text.substr(blank + 4).rfind("\"Guar.\",\"", 0), 0u) << text.substr(blank, 40);
}

TEST_F(Pick12Window, ProductListReadsEachFilingAfresh) {
    TP5HeaderForm& list = subsystem_->ProductList();
    list.Show();
    // Filed while the list is already showing, so the new name can appear only if Setup reads the
    // store again. The selection then moves to the row after the last product.
    FileProducts({0});
    list.Setup();
    EXPECT_NE(list.sgP5header->item(1, 2)->text(), "");
    EXPECT_EQ(list.RowSelected(), 2);
    FileProducts({1});
    list.Setup();
    EXPECT_NE(list.sgP5header->item(2, 2)->text(), "");
    EXPECT_EQ(list.RowSelected(), 3);
}

TEST_F(Pick12Window, LayoutsAreStoredWhenHiddenAndRestoredWhenShown) {
    FileProducts({0, 1});
    TPick5Window& window = Show();
    window.PickGrid->setColumnWidth(1, 123);
    window.PickGrid->setColumnWidth(2, 77);
    // Closing with Escape stores the layout, so the two widths have to be set before it.
    window.HandleKey(PickKey::Escape);
    {
        const IniFile ini(TestProgram::Context().Pick12IniFile);
        EXPECT_EQ(ini.ReadInteger("Pick5Window", "colwidth1", 0), 123);
        // The missing columns up to 11 take the last one's width.
        EXPECT_EQ(ini.ReadInteger("Pick5Window", "colwidth11", 0), 77);
    }
    TPick5Window& again = Show();
    EXPECT_EQ(again.PickGrid->columnWidth(1), 123);
    EXPECT_EQ(again.PickGrid->columnWidth(2), 77);
    // The strip shares the grid's width keys but keeps its names whole.
    EXPECT_GE(again.ProdList->columnWidth(0), again.ProdList->fontMetrics().horizontalAdvance(StripCell(again, 0, 0)));

    // The product list: its placement when hidden, its name columns when it goes.
    TP5HeaderForm& list = subsystem_->ProductList();
    list.Show();
    list.resize(500, 340);
    list.sgP5header->setColumnWidth(1, 150);
    list.hide();
    EXPECT_EQ(IniFile(TestProgram::Context().IniFile).ReadInteger("P5HeaderForm", "Width", 0), 500);
    // The new subsystem is built first and the old one is destroyed by the assignment. The old
    // list writes its name columns as it goes, so they are on file only after this line, and the
    // new list is first asked for below.
    subsystem_ = std::make_unique<Pick12Subsystem>(store_, prompter_, TestProgram::Context(), links_);
    EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), 1, Util::P5HEADER, 0), 150);
    TP5HeaderForm& restored = subsystem_->ProductList();
    EXPECT_EQ(restored.width(), 500);
    EXPECT_EQ(restored.sgP5header->columnWidth(1), 150);
    EXPECT_EQ(restored.sgP5header->columnWidth(2), 209);
}

TEST_F(Pick12Window, FormsAndHelpMenusOpenTheLibraryAndTheSupportSentence) {
    FileProducts({0});
    TPick5Window& window = Show();
    for (QAction* item : window.MainMenu1->actions()) {
        if (item->text() == "Forms" || item->text() == "Help") item->trigger();
    }
    EXPECT_EQ(forms_, std::vector<std::string>{""});
    ASSERT_FALSE(prompter_.boxes.empty());
    // The check stops at the words before the number, so the test does not depend on which number
    // is shown.
    EXPECT_EQ(prompter_.boxes.back().text.rfind("Help is a toll-free call away. Please call ", 0), 0u)
        << prompter_.boxes.back().text;
}

TEST_F(Pick12Window, ActivationClosesTheListAndRecomputesUnlessToBeIgnored) {
    FileProducts({0, 1});
    TP5HeaderForm& list = subsystem_->ProductList();
    TPick5Window& window = Show();
    // Delivers the activation that comes with showing the window now, so that it cannot use up one
    // of those counted below.
    QApplication::processEvents();
    const QString annual = GridCell(window, 1, 1);
    list.Show();
    // The display options hiding over the window: its next two activations change nothing.
    for (QAction* item : window.MainMenu1->actions())
        if (item->text() == "&Display Options") item->trigger();
    auto* options = window.findChild<TPickOptions*>();
    ASSERT_NE(options, nullptr);
    options->hide();
    // Hiding the options sets the count to 2. The event sent below and the first FormActivate each
    // take one, leaving 0, and the third activation is the one that recomputes.
    EXPECT_EQ(window.IgnoreNextActivate, 2);
    // Changed without a refresh, so the grid goes on showing the annual premium until an
    // activation recomputes it. That makes the moment visible.
    window.Options().perYear = 12;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    // The product list closes on an activation even when the recomputing is skipped.
    EXPECT_FALSE(list.isVisible());
    window.FormActivate();
    EXPECT_EQ(window.IgnoreNextActivate, 0);
    EXPECT_EQ(GridCell(window, 1, 1), annual);
    window.FormActivate();
    EXPECT_NE(GridCell(window, 1, 1), annual);
}

TEST_F(Pick12Window, AQuoteRowDroppedOnTheListIsFiledIntoTheRowDroppedOn) {
    FileProducts({0});
    TP5HeaderForm& list = subsystem_->ProductList();
    list.Show();
    // A drag is taken only from the known grid with a row number after the colon. Empty text,
    // another grid's name, a missing number, a letter and a number of three digits are all
    // refused, by the drag check and by the drop itself.
    for (const char* refused : {"", "sgGrid", "sgSingleResults:", "sgSingleResults:x", "sgSingleResults:123"}) {
        EXPECT_FALSE(TP5HeaderForm::sgP5headerDragOver(refused)) << refused;
        list.sgP5headerDragDrop(4, refused);
    }
    EXPECT_TRUE(drops_.empty());
    // Row 7 of the quote grid goes to list row 4, which is slot 3 counted from 0. The filing
    // callback gets tag 2 for that grid, and tag 3 for the comparison used below.
    list.sgP5headerDragDrop(4, "sgSingleResults:7");
    EXPECT_EQ(list.RowSelected(), 4);
    EXPECT_EQ(list.FirstOpen(), 3);

    // Through the grid's own drop, from the comparison.
    QMimeData data;
    data.setData(Pick12RowDragType, QByteArray::fromStdString(Pick12RowDrag::Text({Pick12Filing::ComparisonTag, -1})));
    // The centre of row 6 in viewport coordinates. The events go to the viewport because a Qt item
    // view receives its drags and drops there.
    const QPoint at = list.sgP5header->visualItemRect(list.sgP5header->item(6, 1)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.sgP5header->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted()) << list.sgP5header->viewport()->acceptDrops();
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.sgP5header->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(list.RowSelected(), 6);
    const std::vector<std::pair<int, int>> expected = {{2, 7}, {3, -1}};
    EXPECT_EQ(drops_, expected);
}

TEST_F(Pick12Window, OpeningReadsTheDisplayStyleAndClosingWritesItBack) {
    ASSERT_FALSE(TestProgram::Context().Pick12IniFile.empty());
    {
        IniFile ini(TestProgram::Context().Pick12IniFile);
        // The font colour is a single number with red in its low byte, so 255 is pure red. The
        // background is stored as three parts, and 0, 0, 255 is blue.
        ini.WriteInteger("Column Font 1", "Color", 255);
        ini.WriteInteger("Column Font 1", "bkColor R", 0);
        ini.WriteInteger("Column Font 1", "bkColor G", 0);
        ini.WriteInteger("Column Font 1", "bkColor B", 255);
        ini.WriteString("Column Font 1", "Name", "Times New Roman");
        ini.WriteInteger("Column Font 1", "Width", 120);
        ini.WriteBool("Dollars", "On", true);
        ini.WriteInteger("Grid", "Row Height 2", 30);
    }
    FileProducts({0, 1});
    TPick5Window& window = Show();
    EXPECT_TRUE(window.Styles().StyleSuccessfullyLoaded);
    EXPECT_TRUE(window.Options().showDollars);
    EXPECT_EQ(window.PickGrid->columnWidth(1), 120);
    EXPECT_EQ(window.PickGrid->rowHeight(2), 30);
    EXPECT_EQ(window.Styles().style.column[0].fontName, "Times New Roman");
    // The stored name stays "Times New Roman" while the text is drawn in a substitute family. The
    // check after closing makes sure the substitute is not written back.
    EXPECT_EQ(window.CurrentLook().column[0].font.family(), "Liberation Serif");

    // A premium of column 1 drawn in red on blue, column 2 in the default look.
    PickCell premium;
    premium.kind = PickCellKind::Premium;
    premium.column = 1;
    premium.text = "100.00";
    QImage image(80, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintPickCell(painter, QRect(0, 0, 80, 20), premium, window.CurrentLook(), false);
    premium.column = 2;
    premium.renewal = true;
    const PickCellLook& renewal = window.CurrentLook().LookOf(premium);
    painter.end();
    // A pixel near the corner lies outside the text and so shows the cell's background.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 0, 255));
    EXPECT_EQ(renewal.font.pointSize(), 8);
    EXPECT_EQ(renewal.background, QColor(Qt::white));

    window.PickGrid->setColumnWidth(2, 99);
    window.HandleKey(PickKey::Escape);
    const IniFile ini(TestProgram::Context().Pick12IniFile);
    EXPECT_EQ(ini.ReadInteger("Column Font 2", "Width", 0), 99);
    EXPECT_EQ(ini.ReadString("Column Font 1", "Name", ""), "Times New Roman");
    EXPECT_TRUE(ini.ValueExists("Plans", "Number"));
    // The display options go in only after their "Save as default".
    EXPECT_FALSE(ini.SectionExists("Payments"));
}

TEST_F(Pick12Window, DisplayOptionsSaveAsDefaultWritesThemWithTheStyle) {
    FileProducts({0});
    TPick5Window& window = Show();
    window.HandleKey(PickKey::F9);
    auto* options = window.findChild<TPickOptions*>();
    ASSERT_NE(options, nullptr);
    options->Monthly->click();
    options->Button1->click();
    const IniFile ini(TestProgram::Context().Pick12IniFile);
    // The defaults passed here and below are the opposite of what is expected, so a key that was
    // never written fails the test.
    EXPECT_TRUE(ini.ReadBool("Payments", "Monthly", false));
    EXPECT_FALSE(ini.ReadBool("Payments", "Annual", true));
    // The flag serves one save and has to be down again, or later style saves would write the
    // options too.
    EXPECT_FALSE(window.Styles().DisplayOptionsSaveAsDefault);
}

// The editor's dialogs answer from the test.
class ScriptedStyleChoosers : public PickStyleChoosers {
public:
    // Returning true tells the editor that a choice was made. The fixed values differ from the
    // defaults the tests start with, so a change can be seen in the style and the ini file.
    bool ChooseFont(PickElementStyle& element) override {
        element.fontName = "Courier New";
        element.size = 14;
        return true;
    }
    bool ChooseColours(PickColour& font, PickColour& background) override {
        font = PickColours::Red;
        background = PickColours::Yellow;
        return true;
    }
    bool ChooseJustify(const std::string&, PickJustify& justify) override {
        justify = PickJustify::Left;
        return true;
    }
};

TEST_F(Pick12Window, NamedStylesOfEitherKindAreSavedLoadedAndRemembered) {
    std::vector<SaveDialogRequest> requests;
    std::optional<std::string> chosen;
    TempFolder styles;
    auto* dialogs = &requests;
    ScriptedStyleChoosers choosers;
    links_.window.styleChoosers = &choosers;
    links_.window.styleFileDialog = [dialogs, &chosen](const SaveDialogRequest& request, bool) {
        dialogs->push_back(request);
        return chosen;
    };
    subsystem_ = std::make_unique<Pick12Subsystem>(store_, prompter_, TestProgram::Context(), links_);
    FileProducts({0, 1});
    TPick5Window& window = Show();
    window.Styles().style.column[0].colour = PickColours::Blue;
    chosen = styles.PathOf("mine.sty");
    window.SaveAs2Click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filter, "Pick5 Style|*.sty|Pick5 Print Style|*.pty");
    EXPECT_EQ(requests[0].defaultExtension, "sty");
    EXPECT_EQ(IniFile(*chosen).ReadInteger("Column Font 1", "Color", 0), PickColours::Blue);

    // Moves the style away from what was saved, so that finding blue again proves the file was
    // loaded.
    window.Styles().style.column[0].colour = PickColours::Red;
    window.Open1Click();
    EXPECT_EQ(requests.back().proposedName, *chosen);
    EXPECT_EQ(window.Styles().style.column[0].colour, PickColours::Blue);

    // A print style file becomes the current print style; the display style stays in force.
    IniFile print(styles.PathOf("wide.pty"));
    print.WriteInteger("Printer:Column Font 2", "Size", 19);
    print.WriteBool("Printer:", "Portrait", true);
    // Its years per page raise the years to print.
    print.WriteInteger("Printer:", "Years Per Page", 30);
    // The file's 30 years must be more than the present setting, otherwise the check that loading
    // raises it would prove nothing.
    ASSERT_LT(window.PrintOptions().GetYearsToPrint(), 30);
    chosen = print.FileName();
    window.OpenPrintStyle1Click();
    EXPECT_EQ(window.PrintOptions().GetYearsToPrint(), 30);
    EXPECT_EQ(window.Grid().YearsToPrint(), 30);
    EXPECT_FALSE(window.PrintOptions().printStyleLoading);
    EXPECT_EQ(requests.back().filter, "Pick5 Print Style|*.Pty|Pick5 Style|*.sty");
    EXPECT_FALSE(window.Styles().printerStyle);
    // Loading the print file must leave the display style in force: its colour is still the blue
    // from the .sty file.
    EXPECT_EQ(window.Styles().style.column[0].colour, PickColours::Blue);
    EXPECT_TRUE(window.Styles().Portrait());
    const IniFile pick12(TestProgram::Context().Pick12IniFile);
    EXPECT_EQ(pick12.ReadInteger("Printer:Column Font 2", "Size", 0), 19);
    EXPECT_EQ(pick12.ReadString("Pick5:Printer", "Style", ""), *chosen);
    EXPECT_EQ(pick12.ReadString("Pick5", "Style", ""), styles.PathOf("mine.sty"));

    // The printout's switch: the print style in force, then the display style back.
    window.SwitchStyle(true);
    EXPECT_EQ(window.Styles().style.kind, PickStyleKind::Print);
    EXPECT_EQ(window.Styles().style.column[1].size, 19);
    EXPECT_EQ(PickStyle::From(window.Styles().style).column[1].font.pointSize(), 19);
    window.SwitchStyle(false);
    EXPECT_EQ(window.Styles().style.kind, PickStyleKind::Display);
    EXPECT_EQ(window.Styles().style.column[0].colour, PickColours::Blue);
}

TEST_F(Pick12Window, StyleEditorAndGridPopupChangeTheDisplayStyle) {
    ScriptedStyleChoosers choosers;
    links_.window.styleChoosers = &choosers;
    subsystem_ = std::make_unique<Pick12Subsystem>(store_, prompter_, TestProgram::Context(), links_);
    FileProducts({0, 1, 2});
    TPick5Window& window = Show();
    window.DisplayStyle1Click();
    TPick5StyleForm& form = window.StyleForm();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Display Style Options");
    EXPECT_EQ(form.SaveStyle->text(), "Save Display Style");
    EXPECT_FALSE(form.PrintFace->isVisible());
    // It opens on its first element, chosen and shown in the sample.
    EXPECT_EQ(form.StyleItems->currentText(), "PVAC");
    EXPECT_EQ(form.Sample->text(), "PVAC");

    // Labels count columns from 1 and the style array from 0, so "Column 2" is column[1].
    form.SetActiveLabel("Column 2 Level Period");
    form.SetColor->click();
    EXPECT_EQ(window.Styles().style.column[1].background, PickColours::Yellow);
    EXPECT_EQ(window.CurrentLook().column[1].background, QColor(255, 255, 0));
    // "Set Color" saves the style at once.
    EXPECT_EQ(IniFile(TestProgram::Context().Pick12IniFile).ReadInteger("Column Font 2", "bkColor G", 0), 255);

    window.ColumnFont1Click(3, 4);
    EXPECT_EQ(window.Styles().style.column[2].fontName, "Courier New");
    EXPECT_EQ(window.CurrentLook().column[2].font.family(), "Liberation Mono");
    // Column 0 is the year column, whose style is kept in currentCol and not in the column array.
    window.Justify1Click(0, 4);
    EXPECT_EQ(window.Styles().style.currentCol.justify, PickJustify::Left);
    // Left is stored as 0. The default of 9 tells a stored 0 from a missing key.
    EXPECT_EQ(IniFile(TestProgram::Context().Pick12IniFile).ReadInteger("CurrentCol", "Justify", 9), 0);

    window.PickGrid->setColumnWidth(1, 140);
    form.AllColumnWidths->click();
    EXPECT_EQ(window.PickGrid->columnWidth(3), 140);
    form.RowHeights->setValue(25);
    EXPECT_EQ(window.PickGrid->rowHeight(5), 25);
    form.SameAsColumn1->click();
    EXPECT_EQ(window.Styles().style.column[2].fontName, window.Styles().style.column[0].fontName);
    // The hidden colour reset: a click at the panel's top-left corner, one at
    // its bottom-left, then any click.
    form.PanelClick(2, 2);
    // The second click of the sequence turns the Accum background blue, and the third one,
    // anywhere on the panel, puts in the reset colours.
    form.PanelClick(2, form.Panel->height() - 2);
    EXPECT_EQ(window.CurrentLook().accum.background, QColor(0, 0, 255));
    form.PanelClick(40, 20);
    EXPECT_EQ(window.CurrentLook().accum.background, QColor(0, 128, 128));
    EXPECT_EQ(window.CurrentLook().column[2].colour, QColor(Qt::black));
    EXPECT_EQ(IniFile(TestProgram::Context().Pick12IniFile).ReadInteger("Accum", "bkColor G", 0), 128);

    // The print face works on the print style and gives the display style back when it closes.
    window.PrintStyle1Click();
    EXPECT_TRUE(window.Styles().printerStyle);
    EXPECT_EQ(form.windowTitle(), "Print Style Options");
    form.Portrait->setChecked(true);
    // Cleared first, so that the 2 found after OK can have come only from closing the editor.
    window.IgnoreNextActivate = 0;
    form.OK->click();
    EXPECT_EQ(window.IgnoreNextActivate, 2);
    EXPECT_FALSE(window.Styles().printerStyle);
    EXPECT_EQ(window.Styles().style.currentCol.justify, PickJustify::Left);
    const IniFile pick12(TestProgram::Context().Pick12IniFile);
    EXPECT_TRUE(pick12.ReadBool("Printer:", "Portrait", false));
    EXPECT_EQ(pick12.ReadInteger("Grid", "Row Height 5", 0), 25);
}

TEST_F(Pick12Window, DisplayStyleChosenWhileThePrintFaceIsOpenEditsTheDisplayStyle) {
    ScriptedStyleChoosers choosers;
    links_.window.styleChoosers = &choosers;
    subsystem_ = std::make_unique<Pick12Subsystem>(store_, prompter_, TestProgram::Context(), links_);
    // Gives the display style a font it can be recognised by once the editor has been on the print
    // style.
    IniFile(TestProgram::Context().Pick12IniFile).WriteString("Column Font 1", "Name", "Times New Roman");
    FileProducts({0, 1});
    TPick5Window& window = Show();
    window.PrintStyle1Click();
    TPick5StyleForm& form = window.StyleForm();
    ASSERT_TRUE(form.isVisible());
    window.DisplayStyle1Click();
    EXPECT_TRUE(form.isVisible());
    // Set after the switch back to the display style, so the width belongs to that style. The last
    // two checks make sure it reaches the display section of the ini file and not the print
    // section.
    window.PickGrid->setColumnWidth(1, 140);
    EXPECT_EQ(form.windowTitle(), "Display Style Options");
    EXPECT_FALSE(window.Styles().printerStyle);
    EXPECT_EQ(window.Styles().style.kind, PickStyleKind::Display);
    EXPECT_EQ(window.Styles().style.column[0].fontName, "Times New Roman");
    form.OK->click();
    // The screen's widths stay out of the print style.
    const IniFile pick12(TestProgram::Context().Pick12IniFile);
    EXPECT_EQ(pick12.ReadInteger("Column Font 1", "Width", 0), 140);
    EXPECT_NE(pick12.ReadInteger("Printer:Column Font 1", "Width", 0), 140);
}

TEST(PickCellLooks, StoredFontsAndSystemColoursAsDrawn) {
    PickElementStyle element;
    element.fontName = "MS Sans Serif";
    element.size = 9;
    element.bold = true;
    const QFont font = PickShownFont(element);
    EXPECT_EQ(font.family(), "Liberation Sans");
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(PickShownColour(PickColours::WindowText), QGuiApplication::palette().color(QPalette::Text));
    EXPECT_EQ(PickShownColour(PickColours::Yellow), QColor(255, 255, 0));
}

TEST(PickCellLooks, AFontChosenInTheFamilyDrawnKeepsTheStoredName) {
    PickElementStyle element;
    element.fontName = "MS Sans Serif";
    element.size = 10;
    QFont chosen = PickShownFont(element);
    // Changes size and weight but not the family drawn. Taking the family's name here would
    // replace the stored font with its substitute, so the name must stay until another family is
    // chosen.
    chosen.setPointSize(12);
    chosen.setBold(true);
    TakeChosenFont(chosen, element);
    EXPECT_EQ(element.fontName, "MS Sans Serif");
    EXPECT_EQ(element.size, 12);
    EXPECT_TRUE(element.bold);
    chosen.setFamily("Liberation Mono");
    TakeChosenFont(chosen, element);
    EXPECT_EQ(element.fontName, "Liberation Mono");
}

TEST(Sel16Col, AButtonSetsTheFontOrTheBackgroundOfTheSample) {
    ProgramContext context;
    TSel16Col dialog(context);
    EXPECT_EQ(dialog.windowTitle(), "Select");
    EXPECT_TRUE(dialog.Background->isChecked());
    dialog.SetSample(PickColours::Black, PickColours::White);
    dialog.Colours[6]->click();  // teal
    // The number holds blue, green and red from the high byte down: 0x80, 0x80 and 0 make teal,
    // the QColor(0, 128, 128) checked at the end.
    EXPECT_EQ(dialog.SampleBackground(), 0x808000);
    // The same sixteen buttons serve both colours, and the radio button decides which one a click
    // sets. The background must therefore still be teal after red is chosen for the font.
    dialog.Font->setChecked(true);
    dialog.Colours[9]->click();  // red
    EXPECT_EQ(dialog.SampleFont(), PickColours::Red);
    EXPECT_EQ(dialog.SampleBackground(), 0x808000);
    EXPECT_EQ(dialog.sample->palette().color(QPalette::Window), QColor(0, 128, 128));
}

TEST(PrintOpt, TypingInsideTheCustomTitleKeepsTheCursorWhereItIs) {
    PickPrintOptions options;
    options.customTitle = true;
    options.title = "Pick ## Analysis";
    ProgramContext context;
    TPrintOpt dialog(options, PrintOptLinks{}, context);
    dialog.Title->setCursorPosition(5);
    // Three keys typed at position 5 leave the cursor at 8. If the title were set again after each
    // key, QLineEdit would put the cursor at the end, and the letters after the first would land
    // there.
    QTest::keyClicks(dialog.Title, "of ");
    EXPECT_EQ(dialog.Title->text(), "Pick of ## Analysis");
    EXPECT_EQ(options.title, "Pick of ## Analysis");
    EXPECT_EQ(dialog.Title->cursorPosition(), 8);
}

// The dialog keeps its place in the program ini; shown again, its boxes show
// the options as they stand.
TEST(PrintOpt, KeepsItsPlaceAndShowsTheOptionsAsTheyStand) {
    TempFolder folder;
    // The program context is shared by the tests, so the ini path is kept here and put back at the
    // end.
    const std::string was = TestProgram::Context().IniFile;
    TestProgram::Context().IniFile = folder.PathOf("vellomark.ini");
    PickPrintOptions options;
    options.summary = true;
    {
        TPrintOpt dialog(options, PrintOptLinks{}, TestProgram::Context());
        dialog.show();
        dialog.move(150, 70);
        dialog.hide();
    }
    EXPECT_EQ(IniFile(TestProgram::Context().IniFile).ReadInteger("PrintOpt", "Left", 0), 150);
    EXPECT_EQ(IniFile(TestProgram::Context().IniFile).ReadInteger("PrintOpt", "Top", 0), 70);
    // Changed while no dialog exists. The new dialog must show the option as cleared, and showing
    // it must not write the old tick back.
    options.summary = false;
    TPrintOpt dialog(options, PrintOptLinks{}, TestProgram::Context());
    dialog.show();
    EXPECT_FALSE(dialog.Summary->isChecked());
    EXPECT_FALSE(options.summary);
    dialog.hide();
    TestProgram::Context().IniFile = was;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to happen before QApplication is built, because Qt picks its platform there. A platform
    // already set in the environment is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Tests register themselves before main starts, so those defined below this function run as
    // well.
    return RUN_ALL_TESTS();
}

namespace {

// Ink: a pixel well apart from the background.
bool Inked(const QImage& image, int x, int y, QColor background) {
    // Compares grey levels, so that faint smoothing at the edge of a letter does not count. On
    // white, at 255, a grey of 200 is 55 away and passes as background, while black is far over
    // the limit.
    return std::abs(qGray(image.pixel(x, y)) - qGray(background.rgb())) > 60;
}

// The leftmost column with ink, or -1.
int LeftmostInk(const QImage& image, QColor background) {
    // Columns are the outer loop, so the first hit is the leftmost one, whatever its row.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (Inked(image, x, y, background)) return x;
    return -1;
}

}  // namespace

// A text wider than its cell, on screen in the display style's fonts, starts at
// the inset whatever its justification: a figure or label loses its
// right end at the cell's edge, a heading ends in an ellipsis inside its cell.
TEST(PickCellPainter, TextWiderThanItsCellStartsAtTheInset) {
    const PickStyle style = PickStyle::DisplayDefaults();
    struct Case {
        PickCellKind kind;
        int column;
        bool centred;
        const char* text;
    } cases[] = {
        {PickCellKind::AccumLabel, 0, false, "Accum."},
        {PickCellKind::Premium, 1, false, "2,227,227.50"},
        {PickCellKind::ColumnHeading, 3, false, "3) 20 Yr Level Term"},
        {PickCellKind::ColumnHeading, 11, true, "11) 20 Yr Level Term"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PickCell cell;
        cell.kind = c.kind;
        cell.column = c.column;
        cell.centred = c.centred;
        cell.text = c.text;
        // Half the width the text needs, so each case is too wide for its cell whatever fonts the
        // machine has.
        const int width = QFontMetrics(style.LookOf(cell).font).horizontalAdvance(Shown(c.text)) / 2;
        const QColor background = style.LookOf(cell).background;
        QImage image(width + 40, 24, QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        // The cell sits 20 pixels in, with room on both sides to see any spill.
        PaintPickCell(painter, QRect(20, 0, width, 24), cell, style, false);
        // The painter has to finish before the image's pixels are read.
        painter.end();
        // Its first characters as the text drawn from the inset with room to spare.
        QImage whole(image.size(), QImage::Format_RGB32);
        whole.fill(background);
        QPainter reference(&whole);
        reference.setFont(style.LookOf(cell).font);
        reference.setPen(style.LookOf(cell).colour);
        // The reference has room for the whole text, so it shows where the letters fall when
        // nothing cuts or shortens them.
        reference.drawText(QRect(20 + PickCellInset, 0, 1000, 24), Qt::AlignLeft | Qt::AlignVCenter, Shown(c.text));
        reference.end();
        EXPECT_EQ(LeftmostInk(image, background), LeftmostInk(whole, background));
        const bool heading = c.kind == PickCellKind::ColumnHeading;
        // The first characters as drawn whole; a heading's up to its ellipsis.
        const QString kept = heading ? QFontMetrics(style.LookOf(cell).font)
                                           .elidedText(Shown(c.text), Qt::ElideRight, width - 2 * PickCellInset)
                                           .chopped(1)
                                     : Shown(c.text);
        // A heading matches the reference only up to its ellipsis, less 2 pixels so that the last
        // letter's edge does not count. A figure is compared up to the cell's right edge, where
        // the min in the loop stops it.
        const int compared = heading ? QFontMetrics(style.LookOf(cell).font).horizontalAdvance(kept) - 2 : width;
        int differing = 0;
        for (int x = 20; x < 20 + std::min(width, PickCellInset + compared); ++x)
            for (int y = 0; y < image.height(); ++y) differing += image.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0);
        // A figure may be drawn right up to the cell's edge, while a heading has to end an inset
        // earlier. In a cell 50 pixels wide, starting at 20, a figure may have no ink from pixel
        // 70 on.
        const int inkEnd = 20 + width - (heading ? PickCellInset : 0);
        for (int x = inkEnd; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) ASSERT_FALSE(Inked(image, x, y, background)) << x << "," << y;
    }
}

namespace {

// Each small dialog first shows where it is placed, and a stored layout wins.
TEST_F(Pick12Window, SmallDialogsShowWhereTheyArePlaced) {
    PickDisplayOptions options;
    PickPrintOptions printOptions;
    // Functions rather than dialogs, because each kind is built twice: once to see its first place
    // and once to see the stored one.
    const std::function<std::unique_ptr<QDialog>()> makers[] = {
        [&] { return std::make_unique<TPickOptions>(options, [] {}, TestProgram::Context()); },
        [&] { return std::make_unique<TBatchForm>(batches_, prompter_, TestProgram::Context()); },
        [&] { return std::make_unique<TPick5Summary>(SummaryLinks{}, nullptr, prompter_, TestProgram::Context()); },
        [&] { return std::make_unique<TFromToDlg>(std::vector<std::string>(11, "Product"), TestProgram::Context()); },
        [&] { return std::make_unique<TSel16Col>(TestProgram::Context()); },
        [&] { return std::make_unique<TPrintOpt>(printOptions, PrintOptLinks{}, TestProgram::Context()); },
    };
    // In the same order as the makers above; a new dialog needs an entry at the same position in
    // both lists.
    const QPoint placed[] = {{70, 1}, {70, 1}, {36, 63}, {63, 49}, {166, 86}, {1, 1}};
    for (size_t i = 0; i < std::size(makers); ++i) {
        std::unique_ptr<QDialog> dialog = makers[i]();
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        EXPECT_EQ(dialog->pos(), placed[i]);
        dialog->move(300, 200);
        // Hiding is what stores the place. The first dialog still exists when the second one is
        // built, so nothing here depends on its destructor.
        dialog->hide();
        // Shown again from its stored layout.
        std::unique_ptr<QDialog> again = makers[i]();
        again->show();
        EXPECT_EQ(again->pos(), QPoint(300, 200));
        again->hide();
    }
}

// The from/to dialog's Help button shows the support sentence.
TEST_F(Pick12Window, FromToDialogHelpShowsTheSupportSentence) {
    TFromToDlg dialog(std::vector<std::string>(11, "Product"), TestProgram::Context());
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QPushButton* help = box->button(QDialogButtonBox::Help);
    ASSERT_NE(help, nullptr);
    // Counted before the click, so that a box from an earlier step cannot be taken for the help
    // text.
    const size_t before = prompter_.boxes.size();
    help->click();
    ASSERT_EQ(prompter_.boxes.size(), before + 1);
    EXPECT_NE(prompter_.boxes.back().text.find("Help is a toll-free call away"), std::string::npos);
}

}  // namespace

namespace {

// The refile explanations wrap at word boundaries and show whole.
TEST_F(Pick12Window, RefileExplanationsWrapAndFit) {
    TRefileOptions dialog(TestProgram::Context());
    dialog.show();
    QApplication::processEvents();
    int explanations = 0;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // The explanations are found by a word in their text, and other labels are passed over.
        // The count of two at the end keeps the test from passing when no label matches.
        if (!label->text().contains("premium")) continue;
        ++explanations;
        EXPECT_TRUE(label->wordWrap());
        EXPECT_FALSE(label->text().contains('\n'));
        // A wrapped label needs more height the narrower it is, so the height is compared with
        // what the text needs at the label's present width.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
    }
    EXPECT_EQ(explanations, 2);
    EXPECT_TRUE(dialog.findChildren<QAbstractScrollArea*>().isEmpty());
}

}  // namespace

namespace {

// While the window shows, the main window's buttons show disabled; closing gives them back.
TEST_F(Pick12Window, MainWindowButtonsShowDisabledWhileTheWindowIsOpen) {
    std::vector<bool> shown;
    // The link is added after SetUp built its subsystem, so another one is built to take it up.
    links_.window.modalShown = [&shown](bool on) { shown.push_back(on); };
    subsystem_ = std::make_unique<Pick12Subsystem>(store_, prompter_, TestProgram::Context(), links_);
    FileProducts({0});
    TPick5Window& window = Show();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(shown, std::vector<bool>{true});
    window.HandleKey(PickKey::Escape);
    // One call when the window shows and one when it closes, in that order. A repeated or missing
    // call would change the list.
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

}  // namespace
