// The single-product window over the demo data on Qt's offscreen platform,
// with the rate-class popup, the table rating and the small quote dialogs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <cstring>
#include <memory>

#include "engine/base/money_text.h"
#include "frame/core/frame_services.h"
#include "frame/core/engine_wrappers.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include "frame/widgets/xr_spin_edit.h"
#include "print/windows/print_windows.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/comparison/comparison_service.h"
#include "tests/quote/windows/ok_iaca_dialog.h"
#include "quote/widgets/int_dialog.h"
#include "quote/widgets/just_form.h"
#include "quote/widgets/single_cell_painter.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/single_product_windows.h"
#include "quote/single/single_year_lines.h"
#include "quote/widgets/edit_face_defaults.h"
#include "quote/widgets/quote_dialogs.h"
#include "quote/widgets/table_rating_dialog.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

class SingleProductWindow : public FrameTest {
protected:
    ~SingleProductWindow() override { windows_.reset(); }
    void Open() {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        windows_ = std::make_unique<ClientQuoteWindows>(
            TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_, TestProgram::Subsystems().health, nullptr);
        TestProgram::Subsystems().quote = windows_.get();
    }
    // The comparison of the demo data's 20-year term category.
    TMultiZebForm* TwentyYearTerm() {
        windows_->ShowComparison();
        TMultiZebForm* form = windows_->ExistingComparison();
        const int index = form->cbxCategory->findText("20", Qt::MatchContains);
        EXPECT_GE(index, 0);
        form->cbxCategory->setCurrentIndex(index);
        return form;
    }
    // A second client of 40 at $500,000, for the multi-life quotes.
    static void PutSpouse() {
        _clientinfo spouse{};
        uint8_t state = 0;
        Util::LocGetPutClientInfo(false, false, 1, spouse, state);
        spouse.ActualAge = spouse.NearestAge = 40;
        Util::LocGetPutClientInfo(true, false, 1, spouse, state);
        char face[22] = "00,500,000";
        Util::LocGetPutFaceAmount(true, face, 1);
    }
    void DoubleClickRow(TMultiZebForm* form, int row) {
        const QPoint at = form->sgResults->visualRect(form->Model().GridIndex(row, 0)).center();
        QTest::mouseDClick(form->sgResults->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Each cell of the grid against the engine's year line with thousands
    // separators and two decimals, the engine made to quote the window's
    // choice again (it quotes the product's family after the window's quote).
    static void ExpectEngineLines(TSingleZEBForm* form) {
        const int lines = form->NumOfLinesToShow();
        ASSERT_GT(lines, 0);
        SingleGridModel& grid = form->ResultsModel();
        ASSERT_EQ(grid.GridRowCount(), lines + 1);
        SingleQuoteService::Requote(form->Service().Current());
        TDFraggleArray lives = form->Service().Lives();
        TExtraProductInfo info{};
        for (auto& entry : info.AccumInfo) entry.AccumYear = -1;
        int16_t oneScale = 0;
        UniqueAgeAndColumnSetup(&lives, &oneScale, &info, 0, 0);
        // A guaranteed-only product shows its one premium in column 2.
        const int currentColumn = form->GuaranteedOnly() ? 2 : 1;
        int figures = 0;
        for (int r = 1; r <= lines; ++r) {
            TRowResult line{};
            Get1WorkLine(&line, 0, r - 1, 0);
            EXPECT_EQ(grid.CellText(r, 0).remove('#').toInt(), line.Age) << r;
            if (line.BasicPremCurr != 0 && line.BasicPremCurr != line.BasicPremGuar) {
                ++figures;
                EXPECT_TRUE(grid.CellText(r, currentColumn)
                                .startsWith(QString::fromStdString(MoneyText::SignedAmount(line.BasicPremCurr, 2))))
                    << r << " " << grid.CellText(r, currentColumn).toStdString();
            }
            if (line.BasicPremGuar != 0 && !form->GuaranteedOnly()) {
                ++figures;
                EXPECT_EQ(grid.CellText(r, 2).toStdString(), MoneyText::SignedAmount(line.BasicPremGuar, 2)) << r;
            }
        }
        EXPECT_GT(figures, 0);
    }

    // The headings are header data, not rows, and the header view draws each
    // heading line's cell (a spanning one once over its columns) exactly as
    // the cell painter does, a grid row's height per line.
    static void ExpectHeadingsAsThePainterDraws(QTableView* grid, const SingleGridModel& model) {
        ASSERT_GE(model.GridRowCount(), model.HeadingRows());
        EXPECT_EQ(model.rowCount(), model.GridRowCount() - model.HeadingRows());
        for (int column = 0; column < model.columnCount(); ++column) {
            EXPECT_EQ(model.data(model.index(0, column), Qt::DisplayRole).toString(),
                      model.CellText(model.HeadingRows(), column))
                << column;
            EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString().count('\n'), model.HeadingRows() - 1);
        }
        QHeaderView* headings = grid->horizontalHeader();
        ASSERT_TRUE(headings->isVisible());
        const int lineHeight = grid->verticalHeader()->defaultSectionSize();
        ASSERT_EQ(headings->height(), lineHeight * model.HeadingRows());
        const QImage shown = headings->viewport()->grab().toImage();
        for (int line = 0; line < model.HeadingRows(); ++line) {
            for (int column = 0; column < model.columnCount(); ++column) {
                const auto [first, span] = model.HeadingSpan(line, column);
                if (column != first) continue;
                int width = 0;
                for (int c = first; c < first + span; ++c) width += headings->sectionSize(c);
                const QRect cell(headings->sectionViewportPosition(first), line * lineHeight, width, lineHeight);
                QImage drawn(cell.size(), shown.format());
                drawn.fill(Qt::black);
                QPainter painter(&drawn);
                painter.setFont(grid->font());
                PaintSingleCell(painter, QRect(QPoint(0, 0), cell.size()), model.CellLook(line, column));
                painter.end();
                EXPECT_EQ(shown.copy(cell), drawn) << "line " << line << " column " << column;
            }
        }
    }

    RecordingSubsystems standIns_{&prompter_};
    // The printing windows the quote windows print with, made as they are used.
    PrintWindowServices printing_{TestProgram::Context(), {&prompter_, &clock_, nullptr}, nullptr};
    std::unique_ptr<ClientQuoteWindows> windows_;
};

TEST_F(SingleProductWindow, DoubleClickOnAComparisonRowOpensSlotOneAndChoiceTwoSlotZero) {
    Open();
    TMultiZebForm* comparison = TwentyYearTerm();
    const int count = comparison->NumProds();
    ASSERT_GT(count, 0);
    const ComparisonResultLine first = ComparisonService::ReadTexts(count).front();
    DoubleClickRow(comparison, 1);

    TSingleZEBForm* form = windows_->SingleWindows().InUse(1);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Display Single Product (1)");
    // Opened no narrower than designed and never narrower than its menu bar.
    EXPECT_GE(form->width(), 548);
    EXPECT_GE(form->width(), form->MainMenu1->sizeHint().width());
    EXPECT_TRUE(form->cbxCompany->currentText().contains(QString::fromStdString(first.companyName)))
        << form->cbxCompany->currentText().toStdString() << " / " << first.companyName;
    EXPECT_EQ(std::string(form->ExtraProdInfo().ProductCode, 4).substr(0, first.productCode.size()),
              first.productCode);
    EXPECT_EQ(form->Panel1->isVisible(), false);
    ExpectEngineLines(form);
    EXPECT_EQ(form->ResultsModel().CellText(0, 0), "Age");
    // The headings are the header's captions, drawn as the heading row was.
    const SingleGridModel& results = form->ResultsModel();
    EXPECT_EQ(results.headerData(0, Qt::Horizontal).toString(), "Age");
    for (int column = 0; column < results.columnCount(); ++column)
        EXPECT_EQ(results.headerData(column, Qt::Horizontal).toString(), results.CellText(0, column)) << column;
    EXPECT_EQ(results.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(results.headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    // The figures answer the painter's colours and placing.
    EXPECT_EQ(results.data(results.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(results.data(results.index(0, 2), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    ExpectHeadingsAsThePainterDraws(form->sgSingleResults, results);
    // A click on the age heading turns it to policy years and back.
    QWidget* headingArea = form->sgSingleResults->horizontalHeader()->viewport();
    QTest::mouseClick(headingArea, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(results.headerData(0, Qt::Horizontal).toString(), "Year");
    EXPECT_EQ(results.data(results.index(0, 0), Qt::DisplayRole).toString().trimmed(), "1");
    QTest::mouseClick(headingArea, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(results.headerData(0, Qt::Horizontal).toString(), "Age");

    windows_->MainMenuRelay('2');
    TSingleZEBForm* mainMenu = windows_->SingleWindows().InUse(0);
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_NE(mainMenu, form);
    EXPECT_TRUE(mainMenu->isVisible());
    EXPECT_EQ(mainMenu->objectName(), "MainMenuSingle");
    EXPECT_EQ(mainMenu->windowTitle(), "Display Single Product (0)");
    // The comparison rows' windows go at the next tick.
    windows_->CheckForQuickExit();
    EXPECT_FALSE(form->isVisible());
}

// The engine rejects the product twice in one lookup and the user says No:
// one question, no lines. A failing engine answers -1.
TEST_F(SingleProductWindow, LineCountsWithoutLinesHideTheGridsAndTheOptionsMenu) {
    Open();
    windows_->MainMenuRelay('2');
    TSingleZEBForm* form = windows_->SingleWindows().InUse(0);
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->NumOfLinesToShow(), 0);
    EXPECT_TRUE(form->OptionsMenu->menuAction()->isEnabled());
    EXPECT_TRUE(form->sgSingleResults->isVisible());

    TestProgram::Context().QueryUser = true;
    prompter_.answerYes = false;
    std::vector<int16_t> answers;
    form->Service().SetQuoteFunction([&](TDCompProdIndexes&, TOptionSet, TDFraggleArray&, bool, bool) -> int16_t {
        answers.push_back(RejectionRoute::Callback(0, "Age is over the product's limit"));
        answers.push_back(RejectionRoute::Callback(0, "Face amount is over the product's limit"));
        return 0;
    });
    form->Reject() = {};
    form->GetSingleZEBResults(false);
    EXPECT_EQ(answers, (std::vector<int16_t>{0, 0}));
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "Age is over the product's limit\rDo you still want to quote?");
    EXPECT_FALSE(TestProgram::Context().StillIllustrate);
    EXPECT_EQ(form->Panel1->text(), "Premiums not illustrated");
    EXPECT_TRUE(form->Panel1->isVisible());
    EXPECT_FALSE(form->sgSingleResults->isVisible());
    EXPECT_FALSE(form->OptionsMenu->menuAction()->isEnabled());

    form->Service().SetQuoteFunction(
        [](TDCompProdIndexes&, TOptionSet, TDFraggleArray&, bool, bool) -> int16_t { return -1; });
    form->GetSingleZEBResults(false);
    EXPECT_EQ(form->Panel1->text(), "No Premium Rates");
    EXPECT_FALSE(form->sgSingleResults->isVisible());
    EXPECT_FALSE(form->OptionsMenu->menuAction()->isEnabled());
}

// A whole life product picked through the window's combos: the first company
// whose list has one, then its "Whole Life" entry. Both grids show: the year
// lines, and the guaranteed cash and paid-up values with their headings, the
// first entry (10 years from issue) in row 2.
TEST_F(SingleProductWindow, AWholeLifeProductShowsTheYearGridAndTheValueGrid) {
    Open();
    windows_->MainMenuRelay('2');
    TSingleZEBForm* form = windows_->SingleWindows().InUse(0);
    ASSERT_NE(form, nullptr);
    int wholeLife = -1;
    for (int company = 0; company < form->cbxCompany->count() && wholeLife < 0; ++company) {
        form->cbxCompany->setCurrentIndex(company);
        emit form->cbxCompany->activated(company);
        wholeLife = form->cbxProduct->findText("Whole Life", Qt::MatchContains);
    }
    ASSERT_GE(wholeLife, 0);
    form->cbxProduct->setCurrentIndex(wholeLife);
    emit form->cbxProduct->activated(wholeLife);

    ExpectEngineLines(form);
    ASSERT_TRUE(form->csvpuv->isVisible());
    const SingleGridModel& values = form->ValuesModel();
    ASSERT_GE(values.GridRowCount(), 3);
    EXPECT_EQ(values.CellText(0, 0), "Cash Values");
    EXPECT_EQ(values.CellText(0, 3), "Paid-up Values");
    EXPECT_EQ(values.CellText(1, 1), "Guaranteed");
    EXPECT_EQ(values.CellText(1, 4), "Guaranteed");
    EXPECT_EQ(values.CellText(2, 0), "  10 Years");
    const double cash = values.CellText(2, 1).remove(',').toDouble();
    const double paidUp = values.CellText(2, 4).remove(',').toDouble();
    EXPECT_GT(cash, 0);
    EXPECT_GT(paidUp, cash);
    // Each column's heading holds both heading lines, the spanning one first.
    EXPECT_EQ(values.headerData(1, Qt::Horizontal).toString(), "Cash Values\nGuaranteed");
    EXPECT_EQ(values.headerData(4, Qt::Horizontal).toString(), "Paid-up Values\nGuaranteed");
    EXPECT_EQ(values.headerData(0, Qt::Horizontal).toString(), "Cash Values\n" + values.CellText(1, 0));
    EXPECT_EQ(values.data(values.index(0, 0), Qt::DisplayRole).toString(), "  10 Years");
    EXPECT_EQ(values.data(values.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignTop);
    ExpectHeadingsAsThePainterDraws(form->csvpuv, values);
    // The grid keeps its height: the heading lines and the rows, and one more.
    EXPECT_EQ(form->csvpuv->height(), 21 * (values.GridRowCount() + 1));

    // Filed to IACA from a window not on screen (a comparison row's), the
    // values are offered as from the window shown.
    struct ValuesDialog : OkIacaDialog {
        void Prepare(bool, bool cash, const std::string&) override { offered = cash; }
        bool offered = false;
    } dialog;
    windows_->SingleWindows().Links().iacaDialog = &dialog;
    form->hide();
    ASSERT_EQ(form->FileIACA(0), 0);
    EXPECT_TRUE(dialog.offered);
    windows_->SingleWindows().Links().iacaDialog = nullptr;
}

// The rejection question is asked while the engine quotes: a timer tick then
// starts no engine call and hides no window.
TEST_F(SingleProductWindow, TimerTicksWaitWhileTheQuoteIsInsideTheEngine) {
    Open();
    TMultiZebForm* comparison = TwentyYearTerm();
    windows_->MainMenuRelay('2');
    TSingleZEBForm* form = windows_->SingleWindows().InUse(0);
    ASSERT_NE(form, nullptr);
    const int comparisonCalls = comparison->Lookup().EngineCalls();
    comparison->ForceGetResultsNeeded = true;
    bool stillShownInside = false;
    form->Service().SetQuoteFunction([&](TDCompProdIndexes&, TOptionSet, TDFraggleArray&, bool, bool) -> int16_t {
        form->QuickExit = true;
        windows_->CheckForQuickExit();
        stillShownInside = form->isVisible();
        return 0;
    });
    form->GetSingleZEBResults(false);
    EXPECT_TRUE(stillShownInside);
    EXPECT_EQ(comparison->Lookup().EngineCalls(), comparisonCalls);
    // The next tick does the waiting work.
    windows_->CheckForQuickExit();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(SingleProductWindow, RejectionAfterTheWindowWasFreedReachesNothing) {
    Open();
    TwentyYearTerm();
    TSingleZEBForm* form = windows_->SingleWindows().NewSingleForm(0, false, true);
    ASSERT_NE(form, nullptr);
    form->show();
    form->GetSingleZEBResults(false);
    EXPECT_EQ(windows_->SingleWindows().Active(), form);
    windows_->SingleWindows().FreeWindow(form);
    EXPECT_EQ(windows_->SingleWindows().Active(), nullptr);
    EXPECT_EQ(windows_->SingleWindows().InUse(1), nullptr);
    TestProgram::Context().QueryUser = false;
    EXPECT_EQ(RejectionRoute::Callback(0, "Too old"), 1);
    EXPECT_EQ(RejectionRoute::Callback(1, "Not offered"), 0);
}

TEST_F(SingleProductWindow, FiftyComparisonWindowsUseSlotsOneToFortyNine) {
    Open();
    TwentyYearTerm();
    std::vector<TSingleZEBForm*> opened;
    for (int i = 0; i < 50; ++i) {
        TSingleZEBForm* form = windows_->SingleWindows().NewSingleForm(0, true, true);
        ASSERT_NE(form, nullptr);
        form->show();
        EXPECT_GE(form->Tag(), 1);
        EXPECT_LE(form->Tag(), 49);
        opened.push_back(form);
    }
    EXPECT_EQ(opened[49], opened[0]);  // the 50th takes slot 1's window again
    EXPECT_EQ(windows_->SingleWindows().InUse(49), opened[48]);
}

TEST_F(SingleProductWindow, AJointRowHidesTheWaiverMultiLifeAndRateClassItems) {
    Open();
    TwentyYearTerm();
    // The table in a joint mode over this engine's rows: only the items are looked at.
    auto keep = [](const QuotingModeState&) { return true; };
    SwitchQuotingMode(TestProgram::Context(), QuotingMode::FirstToDie, keep);
    TSingleZEBForm* form = windows_->SingleWindows().NewSingleForm(0, false, false);
    SwitchQuotingMode(TestProgram::Context(), QuotingMode::SingleLife, keep);
    ASSERT_NE(form, nullptr);
    for (QAction* item : {form->WaiversOn1, form->TwoLivesSpouse1, form->TwolivesMultilife1, form->RateCategory1})
        EXPECT_FALSE(item->isVisible()) << item->text().toStdString();
    EXPECT_TRUE(form->RateCategoryButton->isHidden());
}

TEST_F(SingleProductWindow, OptionsMenuKeepsModesAndValuesConsistent) {
    Open();
    windows_->MainMenuRelay('2');
    TSingleZEBForm* form = windows_->SingleWindows().InUse(0);
    ASSERT_NE(form, nullptr);
    // A value option: waivers off, annual on beside it, totals in the grid.
    form->WaiversOn1->setChecked(true);
    form->Accum1->trigger();
    EXPECT_EQ(form->OptionLetter(), 'A');
    EXPECT_TRUE(form->Accum1->isChecked());
    EXPECT_TRUE(form->Annual1->isChecked());
    EXPECT_FALSE(form->WaiversOn1->isChecked());
    EXPECT_EQ(form->ResultsModel().CellText(0, 3), "Totals at Years");
    // Monthly: the value item goes.
    form->Monthly1->trigger();
    EXPECT_EQ(form->OptionLetter(), 'M');
    EXPECT_FALSE(form->Accum1->isChecked());
    EXPECT_FALSE(form->Annual1->isChecked());
    EXPECT_TRUE(HasOption(form->GetOptions(), ODMonthly));
    // Multi-life: one line per life and the two totals, the totals chosen.
    form->TwolivesMultilife1->trigger();
    EXPECT_EQ(form->OptionLetter(), 'S');
    ASSERT_EQ(form->cbxClient->count(), 4);
    EXPECT_EQ(form->cbxClient->itemText(2), "Multi-Life Total Premiums");
    EXPECT_EQ(form->cbxClient->currentIndex(), 2);
    EXPECT_EQ(form->GetClientNum(), -1);
    EXPECT_TRUE(form->cbxClient->isVisible());
    EXPECT_FALSE(form->FaceAmount->isVisible());
}

// A row opened from the comparison shows its rate class at once, and the
// labels stay as they are when the product is quoted again.
TEST_F(SingleProductWindow, AComparisonRowShowsItsRateClassOnEveryDisplay) {
    Open();
    TMultiZebForm* comparison = TwentyYearTerm();
    ASSERT_GT(comparison->NumProds(), 0);
    DoubleClickRow(comparison, 1);
    TSingleZEBForm* form = windows_->SingleWindows().InUse(1);
    ASSERT_NE(form, nullptr);
    const QString label = form->lbRateCategory->text();
    const QString client = form->MalePref->text();
    EXPECT_FALSE(label.isEmpty());
    EXPECT_EQ(label.toStdString(), form->RateMenu().label);
    const std::string& rateClass = form->Service().RateClasses().rateCategoryClass;
    EXPECT_FALSE(rateClass.empty());
    EXPECT_TRUE(client.endsWith(QString::fromStdString(rateClass))) << client.toStdString();
    // The class is named once: the client line carries its code only.
    EXPECT_FALSE(client.contains(label)) << client.toStdString();

    form->GetSingleZEBResults(false);
    EXPECT_EQ(form->lbRateCategory->text(), label);
    EXPECT_EQ(form->MalePref->text(), client);
}

// At the window's default size the quarterly premiums' headers show whole,
// for one client and for the multi-life total, and the class label ends
// clear of the "Rate Class" button.
TEST_F(SingleProductWindow, QuarterlyHeadersShowWholeAtTheDefaultSize) {
    Open();
    PutSpouse();
    windows_->MainMenuRelay('2');
    TSingleZEBForm* form = windows_->SingleWindows().InUse(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->width(), 548);
    const QRect button(form->RateCategoryButton->mapTo(form, QPoint(0, 0)), form->RateCategoryButton->size());
    const QRect label(form->lbRateCategory->mapTo(form, QPoint(0, 0)), form->lbRateCategory->size());
    ASSERT_TRUE(form->lbRateCategory->isVisible());
    EXPECT_GE(form->lbRateCategory->width(), form->lbRateCategory->sizeHint().width());
    EXPECT_GE(button.left() - label.right(), 6) << form->lbRateCategory->text().toStdString();

    for (QAction* item : {form->Quarterly1, form->TwolivesMultilife1}) {
        item->trigger();
        QApplication::processEvents();
        const std::string where = item->text().toStdString();
        const SingleYearGrid whole = form->Service().Current().Grid();
        const SingleGridModel& grid = form->ResultsModel();
        bool quarterly = false;
        for (int column = 0; column < SingleGridModel::ColumnCount; ++column) {
            const std::string header = whole.headers[static_cast<size_t>(column)];
            EXPECT_EQ(grid.CellText(0, column).toStdString(), header) << where;
            quarterly = quarterly || header.find("Quarterly") != std::string::npos;
        }
        EXPECT_TRUE(quarterly) << where;
    }
    EXPECT_EQ(form->GetClientNum(), -1);
}

// A multi-life comparison row opens with both lives and the totals listed,
// the spouse totals chosen as the comparison shows them.
TEST_F(SingleProductWindow, AMultiLifeRowListsBothLivesAndChoosesTheTotals) {
    Open();
    PutSpouse();
    TMultiZebForm* comparison = TwentyYearTerm();
    comparison->OptionItem(TwoLivesSpouse1)->trigger();
    comparison->CheckForQuickExit();
    ASSERT_GT(comparison->NumProds(), 0);
    DoubleClickRow(comparison, 1);
    TSingleZEBForm* form = windows_->SingleWindows().InUse(1);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->TwoLivesSpouse1->isChecked());
    ASSERT_EQ(form->cbxClient->count(), 4);
    EXPECT_EQ(form->cbxClient->currentText(), "Multi-Life Total Premiums (Spouse)");
    EXPECT_EQ(form->GetClientNum(), -1);
}

// The client lines of the multi-life list show the ages the client window
// holds, also for a client entered after the window first quoted.
TEST_F(SingleProductWindow, MultiLifeClientLinesShowTheClientWindowsAges) {
    Open();
    windows_->MainMenuRelay('2');
    TSingleZEBForm* form = windows_->SingleWindows().InUse(0);
    ASSERT_NE(form, nullptr);
    _clientinfo client{};
    uint8_t state = 0;
    Util::LocGetPutClientInfo(false, false, 1, client, state);
    ASSERT_NE(int{client.ActualAge}, 41);
    std::strncpy(client.Name, "Spouse Two", sizeof client.Name - 1);
    client.ActualAge = 41;
    client.NearestAge = 42;
    Util::LocGetPutClientInfo(true, false, 1, client, state);
    ASSERT_EQ(Util::InfoRec()->ClientInfo[1].ActualAge, 41);

    form->TwolivesMultilife1->trigger();
    ASSERT_EQ(form->cbxClient->count(), 4);
    EXPECT_TRUE(form->cbxClient->itemText(1).startsWith("Spouse Two  41/42 ")) << form->cbxClient->itemText(1).toStdString();
    const TInfoRec* record = Util::InfoRec();
    const QString first = QString(" %1/%2 ").arg(record->ClientInfo[0].ActualAge).arg(record->ClientInfo[0].NearestAge);
    EXPECT_TRUE(form->cbxClient->itemText(0).contains(first)) << form->cbxClient->itemText(0).toStdString();
}

TEST_F(SingleProductWindow, RateClassPickRequotesWithTheClassFlags) {
    Open();
    windows_->MainMenuRelay('2');
    TSingleZEBForm* form = windows_->SingleWindows().InUse(0);
    ASSERT_NE(form, nullptr);
    form->SetupRateCategory(0, true);
    const RateClassMenu& menu = form->RateMenu();
    int other = -1;
    for (const RateClassItem& item : menu.items)
        if (item.visible && !item.IsSeparator() && !item.checked) other = item.tag;
    if (other < 0) GTEST_SKIP() << "the demo family has one class only";
    EXPECT_FALSE(menu.result.empty());
    EXPECT_EQ(form->lbRateCategory->text().toStdString(), menu.label);

    TCommonProd family{};
    GetThisProdOptions(&family);
    const RateClassFlags flags = FlagsOfClass(family.ExpRisk[other].RGPFType);
    form->changeHealthClick(other);
    EXPECT_EQ(form->Service().RateClasses().lastHealthIndex, other);
    EXPECT_EQ(form->Lives().Fraggle[0].Smoker != 0, flags.smoker);
    EXPECT_EQ(form->Lives().Fraggle[0].Pref != 0, flags.pref);
    EXPECT_EQ(form->Lives().Fraggle[0].Plus != 0, flags.plus);
    ExpectEngineLines(form);
}

TEST_F(SingleProductWindow, TableRatingAsksOnACheaperClassAndShowsTheRatedPremiums) {
    Open();
    windows_->MainMenuRelay('2');
    TSingleZEBForm* form = windows_->SingleWindows().InUse(0);
    ASSERT_NE(form, nullptr);
    const QString before = form->ResultsModel().CellText(1, 2);

    // A class cheaper than the family's highest: the question comes first.
    form->Service().RateClasses().currentPremium = " $100.00";
    form->Service().RateClasses().highestPremium = " $200.00";
    prompter_.answerYes = false;
    bool dialogShown = false;
    form->ShowTableRating = [&](TTableRating&) { return dialogShown = true; };
    form->TableRating1Click();
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(prompter_.boxes.back().text.rfind("You are attempting to use the table rating options", 0), 0u);
    EXPECT_NE(prompter_.boxes.back().text.find("is  $100.00 despite"), std::string::npos);
    EXPECT_FALSE(dialogShown);
    EXPECT_FALSE(form->TableRating1->isChecked());

    // 50 percent on the premium.
    prompter_.answerYes = true;
    form->ShowTableRating = [](TTableRating& dialog) {
        dialog.rbPercentage->setChecked(true);
        dialog.edPercent->setText("50");
        dialog.BitBtn2Click();
        return dialog.result() == QDialog::Accepted;
    };
    form->Service().RateClasses().highestPremium = form->Service().RateClasses().currentPremium;
    form->TableRating1Click();
    EXPECT_TRUE(form->TableRating1->isChecked());
    EXPECT_TRUE(form->Annual1->isChecked());
    EXPECT_EQ(form->OptionLetter(), 'N');
    ExpectEngineLines(form);
    EXPECT_NE(form->ResultsModel().CellText(1, 2), before);
}

class SmallQuoteDialogs : public FrameTest {};

TEST_F(SmallQuoteDialogs, TableRatingAmountAndFlatExtra) {
    TTableRating table(context_, prompter_);
    TTableRating* dialog = &table;
    dialog->edPercent->setText("abc");
    dialog->BitBtn2Click();
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "Valid number needed");
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    dialog->edPercent->setText("12.5");
    dialog->BitBtn2Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Percent, 12.5);

    dialog->rbFlatExtra->setChecked(true);
    EXPECT_TRUE(dialog->AppliesToWaiver->isHidden());
    EXPECT_FALSE(dialog->seFlatExtra->isHidden());
    EXPECT_EQ(dialog->seFlatExtra->GetValue(), 99);
    EXPECT_EQ(dialog->Label1->text(), "Flat extra to add");
    dialog->rbPercentage->setChecked(true);
    EXPECT_FALSE(dialog->AppliesToWaiver->isHidden());
    EXPECT_EQ(dialog->Rounding(), 'N');
}

TEST_F(SmallQuoteDialogs, JustificationSamplesStandInOneDecimalColumn) {
    TJustForm justification;
    TJustForm* form = &justification;
    form->show();
    for (int mode = 0; mode < 3; ++mode) {
        form->SetSelected(mode);
        std::vector<int> points;
        for (QLabel* sample : {form->Sample1, form->sample2, form->Sample3}) {
            const QString integer = sample->text().section('.', 0, 0);
            points.push_back(sample->x() + sample->fontMetrics().horizontalAdvance(integer));
        }
        EXPECT_EQ(points[0], points[1]) << mode;
        EXPECT_EQ(points[1], points[2]) << mode;
    }
}

// The owner makes each dialog once, and its questions go to the services' prompter.
TEST_F(SmallQuoteDialogs, SharedDialogsAreMadeOnceAndAskTheServicesPrompter) {
    QuoteDialogs dialogs(TestProgram::Services(), TestProgram::Context());
    EXPECT_EQ(dialogs.ExistingFaceDefaults(), nullptr);
    TEditFaceDefaults* editor = &dialogs.FaceDefaults();
    EXPECT_EQ(dialogs.ExistingFaceDefaults(), editor);
    TTableRating* rating = &dialogs.TableRating();
    EXPECT_EQ(rating, &dialogs.TableRating());
    rating->edPercent->setText("abc");
    rating->BitBtn2Click();
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "Valid number needed");
}

TEST_F(SmallQuoteDialogs, IntegerDialogTakesCaptionRangeAndValue) {
    QuoteDialogs dialogs(TestProgram::Services(), TestProgram::Context());
    Tintdialog* dialog = &dialogs.IntDialog();
    EXPECT_EQ(dialog, &dialogs.IntDialog());
    dialog->clSpinEdit1->SetMin(0);
    dialog->clSpinEdit1->SetMax(999);
    dialog->clSpinEdit1->SetValue(1200);
    EXPECT_EQ(dialog->clSpinEdit1->GetValue(), 999);
}

}  // namespace

// The application lives for the whole run, and goes before the process ends.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
