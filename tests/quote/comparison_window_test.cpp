// The comparison window over the demo data on Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <memory>

#include "app/engine_wrappers.h"
#include "app/subsystems/stand_ins.h"
#include "app/subsystems/subsystems.h"
#include "app/util_state.h"
#include "quote/client_quote_windows.h"
#include "quote/comparison_lookup.h"
#include "quote/multi_zeb_form.h"
#include "tests/app/frame_fixture.h"

namespace {

class ComparisonWindow : public FrameTest {
protected:
    ~ComparisonWindow() override {
        windows_.reset();
    }
    void Open() {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        windows_ = std::make_unique<ClientQuoteWindows>(standIns_.quote);
        // The subsystems get a plain pointer while the fixture keeps ownership, so the windows
        // must stay alive as long as the program may use them.
        Util::Subsystems().quote = windows_.get();
    }
    // The 20-year term category of the demo data.
    void ChooseTwentyYearTerm(TMultiZebForm* form) {
        const int index = form->cbxCategory->findText("20", Qt::MatchContains);
        ASSERT_GE(index, 0);
        // Changing the index runs an engine lookup inside this call, so the new results can be
        // checked as soon as it returns.
        form->cbxCategory->setCurrentIndex(index);
    }
    int Messages(const std::string& text) const {
        int n = 0;
        for (const auto& box : prompter_.boxes) n += box.text == text;
        return n;
    }

    StandInSubsystems standIns_{&prompter_};
    std::unique_ptr<ClientQuoteWindows> windows_;
};

TEST_F(ComparisonWindow, ShowsTheEngineRowsInOrderWithProgress) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = Zebf3frm::Existing();
    ASSERT_NE(form, nullptr);
    ChooseTwentyYearTerm(form);
    const int count = form->NumProds();
    // More than 12 products are needed for the "File First 12 Products" caption checked below.
    ASSERT_GT(count, 12);
    EXPECT_EQ(form->ProgressCaptions().front(), "Engine: Engine Setup");
    EXPECT_EQ(form->ProgressCaptions().back(), "Engine: Idle");
    EXPECT_EQ(form->NumProdNum->text(), QString::number(count));
    EXPECT_FALSE(form->Panel1->isVisible());
    EXPECT_TRUE(form->sgResults->isVisible());

    // Rows in the engine's order: each premium cell is the engine's line.
    const auto lines = ComparisonLookup::ReadLines(count);
    ComparisonModel& model = form->Model();
    // Columns are found by their logical name, because their position in the grid is a separate
    // matter that GridColumn answers.
    const int premiumColumn = model.Columns().GridColumn(ComparisonColumns::Premium);
    const int classColumn = model.Columns().GridColumn(ComparisonColumns::ClassText);
    // Row 0 is the header, so engine line i stands in grid row i + 1 and the total is one more
    // than the products.
    ASSERT_EQ(model.rowCount(), count + 1);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(model.CellText(i + 1, premiumColumn).toStdString(), lines[static_cast<size_t>(i)].premium2);
        EXPECT_EQ(model.CellText(i + 1, classColumn).toStdString(), lines[static_cast<size_t>(i)].classText);
    }
    EXPECT_EQ(model.CellText(1, 0).toStdString(), lines[0].companyName);
    EXPECT_FALSE(lines[0].premium2.empty()) << "first premium " << lines[0].premium1;
    EXPECT_EQ(model.CellText(0, premiumColumn), " Annual");
    EXPECT_EQ(form->FileFirst12->text(), "File First 12 Products");
    EXPECT_TRUE(form->FileFirst12->isEnabled());

    // Number Results: "  1: " before the first name, blank names on repeats.
    form->NumberResults1->setChecked(true);
    EXPECT_TRUE(model.CellText(1, 0).startsWith("  1: "));
    // Numbers count the company names shown, not the rows. If rows 1 and 2 belong to one company,
    // row 2 is blank and skipped, and the name in row 3 gets number 2.
    int shown = 0;
    for (int row = 1; row <= count; ++row) {
        const QString company = model.CellText(row, 0);
        if (company.isEmpty()) continue;
        ++shown;
        EXPECT_TRUE(company.startsWith(QString::fromStdString(ResultNumberPrefix(shown)))) << company.toStdString();
    }
    EXPECT_EQ(form->Lookup().EngineCalls(), 2);  // the first showing and the category change
    EXPECT_EQ(Messages("No Products are available for this case"), 0);
}

TEST_F(ComparisonWindow, NoProductsForTheCase) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = Zebf3frm::Existing();
    // The first category the demo data has no product in.
    int empty = -1;
    // Each step that changes the category runs a lookup of its own. The loop stops at the first
    // one without products, so the form still shows that empty result for the checks below.
    for (int i = 0; i < form->cbxCategory->count() && empty < 0; ++i) {
        form->cbxCategory->setCurrentIndex(i);
        if (form->NumProds() == 0) empty = i;
    }
    // Without an empty category there is nothing to check, so the test is reported as skipped, not
    // as passed.
    if (empty < 0) GTEST_SKIP() << "every demo category has products";
    EXPECT_GE(Messages("No Products are available for this case"), 1);
    // Only the header row is left.
    EXPECT_EQ(form->Model().rowCount(), 1);
    EXPECT_FALSE(form->FileFirst12->isEnabled());
    EXPECT_EQ(form->FileFirst12->text(), "File all Products");
}

// The lookup handles events while it works, so timers and clicks can arrive in the middle of it.
// The test sends both from inside and checks that neither is acted on until the lookup is over,
// and that the refresh is then not lost.
TEST_F(ComparisonWindow, InputDuringALookupWaitsForItsEnd) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = Zebf3frm::Existing();
    const int callsBefore = form->Lookup().EngineCalls();
    bool ranInside = false;
    bool clickHandledInside = false;
    bool checkedInside = false;
    // A timer tick inside the lookup: a click on row 3 and a refresh request.
    QTimer::singleShot(0, form, [&] {
        // True only if the timer fired during the lookup; otherwise the rest of the test would
        // prove nothing.
        ranInside = form->Busy();
        QPoint atRow3 = form->sgResults->visualRect(form->Model().index(3, 0)).center();
        // postEvent queues the click and takes ownership of the event, so it is not deleted here.
        // A direct call to the handler would skip the queue this test is about.
        QApplication::postEvent(form->sgResults->viewport(),
                                new QMouseEvent(QEvent::MouseButtonPress, atRow3, form->sgResults->viewport()->mapToGlobal(atRow3),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        // The refresh is requested through the flag and the tick, and then directly. Neither may
        // start a second engine call inside the first.
        form->ForceGetResultsNeeded = true;
        windows_->CheckForQuickExit();
        form->GetZEBResults();
        // A second tick gives the queued click a chance to be delivered first. The lookup must
        // still be busy then, and row 3 still unselected.
        QTimer::singleShot(0, form, [&] {
            checkedInside = form->Busy();
            clickHandledInside = form->Model().Selection().InRowsSel(3);
        });
    });
    // Returns only when the lookup is over, so the locals captured by reference are still alive
    // when both timers run.
    ChooseTwentyYearTerm(form);
    EXPECT_TRUE(ranInside);
    EXPECT_TRUE(checkedInside);
    EXPECT_FALSE(clickHandledInside);
    // One call for the category change and none for the requests made inside it.
    EXPECT_EQ(form->Lookup().EngineCalls(), callsBefore + 1);
    // Once the lookup has ended, the queued click selects its row and the
    // pending refresh runs at the next tick.
    EXPECT_TRUE(form->Model().Selection().InRowsSel(3));
    windows_->CheckForQuickExit();
    // The remembered request leads to exactly one more call, although it was made in two ways.
    EXPECT_EQ(form->Lookup().EngineCalls(), callsBefore + 2);
}

TEST_F(ComparisonWindow, HeaderClickOrdersTheColumnAndKeepsTheSelectedResult) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = Zebf3frm::Existing();
    ChooseTwentyYearTerm(form);
    ComparisonModel& model = form->Model();
    form->RowClick(2, Qt::NoModifier);
    // Sorting moves the rows, so the premium text is kept to recognise the selected result
    // afterwards.
    const QString premium = model.CellText(2, model.Columns().GridColumn(ComparisonColumns::Premium));
    form->HeaderClick(model.Columns().GridColumn(ComparisonColumns::Product));
    EXPECT_EQ(form->SortCol(), ComparisonColumns::Product);
    ASSERT_EQ(model.Selection().Rows().size(), 1u);
    // The selection must follow the result and not the row number, so the row is read again and
    // may differ from 2.
    const int row = model.Selection().Rows().front();
    EXPECT_EQ(model.CellText(row, model.Columns().GridColumn(ComparisonColumns::Premium)), premium);
    // Product names come in order now.
    const int product = model.Columns().GridColumn(ComparisonColumns::Product);
    // Starts at 2 because each row is compared with the one before it and row 0 is the header.
    // Equal names are allowed, and upper and lower case count as the same.
    for (int r = 2; r < model.rowCount(); ++r)
        EXPECT_LE(QString::compare(model.CellText(r - 1, product), model.CellText(r, product), Qt::CaseInsensitive), 0)
            << r;
}

}  // namespace

// The application lives for the whole run, and goes before the process ends.
int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform when it is built. A platform
    // already set in the environment is kept, so the windows can also be watched on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
