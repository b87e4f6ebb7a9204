/*
 * Drives the income needs windows by typing, clicking and changing tabs, then checks what reaches
 * the models, the settings record, the report table, the printed pages and the program's ini file.
 * The fixture builds the windows over settings, prompter and context that it owns, and replaces
 * modal display by a callback that records each dialog in modals and lets answer decide its
 * result. Tests that print must create the preview first, because the fixture starts without one.
 * Checks on an open dialog sit inside answer, which runs while the command is still in progress.
 */
#include "calculators/windows/needs_analysis_windows.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "calculators/core/analysis_report_model.h"
#include "calculators/windows/analysis_report_form.h"
#include "calculators/windows/ifca_options_form.h"
#include "calculators/windows/income_calculator_windows.h"
#include "calculators/windows/var_entry_form.h"
#include "engine/base/info_rec.h"
#include "frame/core/program_context.h"
#include "frame/widgets/xr_spin_edit.h"
#include "platform/ini_file.h"
#include "print/windows/print_preview.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// The print dialog is accepted with its state unchanged, and the save dialog returns no file name.
class CalcNeedsDialogs : public PrintDialogs {
public:
    bool RunPrintDialog(PrintDialogState&) override { return true; }
    std::optional<std::string> RunSaveDialog(const SaveDialogRequest&) override { return std::nullopt; }
};

// Member order matters: windows is declared last, so it is destroyed before the settings,
// prompter, context and preview that it reaches through plain pointers and callbacks.
class CalcNeedsWindowsTest : public ::testing::Test {
protected:
    CalcNeedsWindowsTest() {
        NeedsAnalysisWindows::Needs needs;
        needs.settings = settings.get();
        needs.prompter = &prompter;
        // Looked up at each call, so a test can create the preview after this constructor has run;
        // until then the callback returns null.
        needs.preview = [this] { return preview.get(); };
        // Recorded before it is answered, so modals already holds the dialog while answer runs.
        // With no answer set the dialog counts as rejected.
        needs.runModal = [this](QDialog& dialog) {
            modals.push_back(&dialog);
            return answer ? answer(dialog) : int(QDialog::Rejected);
        };
        windows = std::make_unique<NeedsAnalysisWindows>(context, std::move(needs));
    }
    template <typename T>
    T& OptionsChild(const char* name) {
        T* child = windows->Options().findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }

    std::unique_ptr<TInfoRec> settings = std::make_unique<TInfoRec>();
    RecordingPrompter prompter;
    ProgramContext context;
    FixedPrinter device;
    CalcNeedsDialogs dialogs;
    std::unique_ptr<TPrintPreview> preview;
    std::vector<QDialog*> modals;
    std::function<int(QDialog&)> answer;
    std::unique_ptr<NeedsAnalysisWindows> windows;
};

}  // namespace

TEST_F(CalcNeedsWindowsTest, RateAndAmountKeys) {
    QLineEdit& inflation = OptionsChild<QLineEdit>("meIRCInflationRate");
    inflation.clear();
    // After the 6 and the point the text begins with 06: the single digit has been padded to two
    // places.
    QTest::keyClicks(&inflation, "6.");
    EXPECT_EQ(inflation.text().left(2), "06");

    QLineEdit& other = *OptionsChild<QComboBox>("cbxOtherIncome").lineEdit();
    ASSERT_EQ(other.text(), "0");
    // With the cursor behind the 0, a plain insert would give 05. The expected 5 shows that the
    // lone zero is replaced, and the model receives the same text.
    other.setCursorPosition(1);
    QTest::keyClicks(&other, "5");
    EXPECT_EQ(other.text(), "5");
    EXPECT_EQ(windows->Options().Model().cbxOtherIncome, "5");
}

TEST_F(CalcNeedsWindowsTest, DisplayYearByYearResultsShowsTheReportAndBadRatesAreReported) {
    OptionsChild<QComboBox>("cbxGrossAnnualIncome").setCurrentText("62500");
    OptionsChild<QComboBox>("cbxBreadwinnerAge").setCurrentText("40");
    OptionsChild<QComboBox>("cbxNumYearsRequired").setCurrentText("20");
    QTest::mouseClick(&OptionsChild<QPushButton>("btnViewDetails"), Qt::LeftButton);
    TAnalysisReport& report = windows->Report();
    EXPECT_TRUE(report.isVisible());
    ASSERT_EQ(report.Grid().rowCount(), 20);
    EXPECT_EQ(report.Grid().item(0, 2)->text(), "771,761.23");
    EXPECT_EQ(report.windowTitle(), "Income From Capital Analysis - Results");
    EXPECT_FALSE(report.PrePost().isVisible());

    // The first run raised no message, so the single box counted below belongs to this bad rate.
    // The report keeps the 20 rows it already had.
    OptionsChild<QLineEdit>("meIRCInterestRate").setText("x");
    QTest::mouseClick(&OptionsChild<QPushButton>("btnViewDetails"), Qt::LeftButton);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "'x' is not a valid floating point value");
    // What was taken before the bad rate keeps its new value.
    EXPECT_EQ(windows->Options().Model().ifcaria_GrossAnnualIncome, 62500);
    EXPECT_EQ(report.Grid().rowCount(), 20);
}

TEST_F(CalcNeedsWindowsTest, VariableIncomeChoiceOpensTheGridWhoseOkaySetsTheYears) {
    IfcaOptionsModel& model = windows->Options().Model();
    windows->Options().Pages().setCurrentIndex(IfcaOptionsModel::IncomeReplacementTab);
    windows->Options().Pages().setCurrentIndex(IfcaOptionsModel::InvestmentAnalysisTab);
    model.activeTab = IfcaOptionsModel::IncomeReplacementTab;  // the calculator counts, not the tab shown
    answer = [this](QDialog& dialog) {
        EXPECT_EQ(&dialog, &windows->VarEntry());
        EXPECT_FALSE(windows->VarEntry().Model().DoingERC);
        return int(QDialog::Rejected);
    };
    QComboBox& choice = OptionsChild<QComboBox>("cbxIRCChoice");
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is emitted by hand to run the handler.
    choice.setCurrentIndex(3);
    emit choice.activated(3);
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_FALSE(model.depositsShown);
    EXPECT_FALSE(model.initialEnabled);

    // The grid's own "Okay" with two ranges under the variable choice.
    TfrmVarEntry& grid = windows->VarEntry();
    grid.Model().DoingERC = false;
    grid.Grid().setRowCount(2);
    const char* cells[2][3] = {{"1", "10", "5,000.00"}, {"11", "20", "0.00"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) grid.Grid().setItem(r, c, new QTableWidgetItem(cells[r][c]));
    grid.btnOkayClick();
    // Both range ends are stored and the entry after them is 0. The years to invest become 10 and
    // not 20: the second range, years 11 to 20, carries an amount of 0.00.
    EXPECT_EQ(settings->xf_to_year[0], 10);
    EXPECT_EQ(settings->xf_to_year[1], 20);
    EXPECT_EQ(settings->xf_to_year[2], 0);
    EXPECT_EQ(model.analysis[1].cbxYearsToInvest, "10");
}

TEST_F(CalcNeedsWindowsTest, LinkedRetirementSwitchesBetweenThePostAndPreRetirementTables) {
    windows->Options().Pages().setCurrentIndex(IfcaOptionsModel::EasyRetireTab);
    TAnalysisReport& report = windows->Report();
    // Capital equal to the goal, together with chart 1, is the state in which the switch button is
    // expected to show. It is set up before DoEasyRC and ShowValues run; in the plain income
    // report above the button is hidden.
    settings->xf_capital = settings->xr_inv_goal;
    report.Model().WhichChart = 1;
    windows->Options().Model().DoEasyRC();
    report.ShowValues();
    report.show();
    ASSERT_TRUE(report.PrePost().isVisible());
    // The button names the table a click leads to, not the one on view: once the after-retirement
    // table is shown it reads Pre Retirement.
    EXPECT_EQ(report.PrePost().text(), "Post Retirement");
    QTest::mouseClick(&report.PrePost(), Qt::LeftButton);
    EXPECT_EQ(report.PrePost().text(), "Pre Retirement");
    EXPECT_EQ(report.Model().CurrentHeadingToDo, AnalysisReportModel::AfterRetirementTable);
}

TEST(CalcNeedsWindowsHook, TheCalculatorsMakeTheNeedsAnalysisWindowsOnceWithoutTheEngine) {
    ProgramContext context{};
    IncomeCalculatorWindows calculators(context, {});
    NeedsAnalysisWindows& first = calculators.NeedsAnalysis();
    // Comparing addresses proves that the second call hands back the first object instead of
    // building another set.
    EXPECT_EQ(&first, &calculators.NeedsAnalysis());
    EXPECT_EQ(first.Options().windowTitle(), "Income Replacement Calculator");
    EXPECT_EQ(first.VarEntry().windowTitle(), "Variable Entry From");
}

TEST_F(CalcNeedsWindowsTest, PrintPreviewWithTheSummaryPageAndNoSecondPrintout) {
    preview = std::make_unique<TPrintPreview>(device, dialogs, context, PrintPreviewModel::Services{});
    preview->Prn().SetTextMeasurer(std::make_unique<FixedPitchMeasurer>(12));
    OptionsChild<QComboBox>("cbxBreadwinnerAge").setCurrentText("40");
    QTest::mouseClick(&OptionsChild<QPushButton>("btnViewDetails"), Qt::LeftButton);
    TAnalysisReport& report = windows->Report();
    QAction* include = report.findChild<QAction*>("IncludeSummary1");
    ASSERT_NE(include, nullptr);
    include->trigger();
    int recorded = 0;
    // Starts as true so that the final false can only come from the refused inner call, not from
    // an answer that never ran.
    bool secondPrinted = true;
    answer = [&](QDialog& dialog) {
        EXPECT_EQ(&dialog, preview.get());
        recorded = preview->Prn().GetPageCount();
        // Printing again while the preview is open re-enters Print from inside the first call. It
        // has to return false without opening a dialog, which would call this lambda again without
        // end.
        secondPrinted = report.Print(TAnalysisReport::PrintTarget::Preview);
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(report.Print(TAnalysisReport::PrintTarget::Preview));
    EXPECT_EQ(recorded, 2);  // the table, then the summary page
    EXPECT_EQ(preview->Prn().GetPageCount(), 0);

    // A busy printer is refused before a dialog opens: modals still holds just the entry from the
    // first print.
    context.PrinterBusy = true;
    EXPECT_FALSE(report.Print(TAnalysisReport::PrintTarget::Preview));
    context.PrinterBusy = false;
    EXPECT_EQ(modals.size(), 1u);
    EXPECT_FALSE(secondPrinted);
    EXPECT_FALSE(context.PrinterBusy);
}

TEST_F(CalcNeedsWindowsTest, ABackgroundClickOnAnAnalysisTabRecalculatesFromTheIncomeAnalysisBoxes) {
    TfrmIFCAOptions& options = windows->Options();
    options.show();
    options.Pages().setCurrentIndex(IfcaOptionsModel::CapitalAnalysisTab);
    OptionsChild<QLineEdit>("meInflationRate1").setText("07.00");
    OptionsChild<QComboBox>("cbxYearsToInvest").setCurrentText("");
    // The click goes to the page widget itself, not to an edit. It makes the model take the boxes:
    // the rate arrives as typed, and the emptied years box ends as 2.
    QTest::mouseClick(options.Pages().widget(IfcaOptionsModel::CapitalAnalysisTab), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(options.Model().analysis[1].meInflationRate, "07.00");
    EXPECT_EQ(options.Model().analysis[1].cbxYearsToInvest, "2");
}

TEST_F(CalcNeedsWindowsTest, EnteringTheCurrentAgeCopiesItAndRaisesTheRetirementAge) {
    auto& current = OptionsChild<TxrSpinEdit>("seCurrentAge");
    auto& retire = OptionsChild<TxrSpinEdit>("seRetirementAge");
    auto& analysisAge = OptionsChild<TxrSpinEdit>("seAnalysisCurrentAge");
    {
        // The blockers keep the setup values from setting off handlers, so the mismatch of 70, 65
        // and 30 survives until the focus event. They end with this block, and the event runs with
        // signals on again.
        const QSignalBlocker b1(current), b2(retire), b3(analysisAge);
        current.SetValue(70);
        retire.SetValue(65);
        analysisAge.SetValue(30);
    }
    // The event is sent straight to the inner edit, so the window need not be shown or active. The
    // current age of 70 replaces the 30, and the retirement age of 65, now below it, is raised to
    // 70.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(current.Edit(), &focusIn);
    EXPECT_EQ(analysisAge.GetValue(), 70);
    EXPECT_EQ(retire.GetValue(), 70);
}

TEST_F(CalcNeedsWindowsTest, PrintingStartsFromTheStoredMarginsInPortraitWithTheStoredGutterChoice) {
    TempFolder folder;
    context.Pick12IniFile = folder.PathOf("Pick12.ini");
    {
        IniFile pick12(context.Pick12IniFile);
        pick12.WriteString("Printer:", "TopMargin", "1.5");
        pick12.WriteBool("Printer:", "ForceGutter", true);
    }
    preview = std::make_unique<TPrintPreview>(device, dialogs, context, PrintPreviewModel::Services{});
    TPagePrinter& prn = preview->Prn();
    prn.SetTextMeasurer(std::make_unique<FixedPitchMeasurer>(12));
    // Set to the opposite of what is expected, so that portrait during the preview proves that the
    // print command resets it.
    prn.SetOrientation(TPrinterOrientation::poLandscape);
    OptionsChild<QComboBox>("cbxBreadwinnerAge").setCurrentText("40");
    QTest::mouseClick(&OptionsChild<QPushButton>("btnViewDetails"), Qt::LeftButton);
    answer = [&](QDialog&) {
        EXPECT_EQ(prn.GetOrientation(), TPrinterOrientation::poPortrait);
        EXPECT_TRUE(prn.ForceGutter);
        EXPECT_DOUBLE_EQ(prn.GetMarginTop(), 1.5);
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(windows->Report().Print(TAnalysisReport::PrintTarget::Preview));
    // Without this count the test could pass with the checks inside answer never run.
    EXPECT_EQ(modals.size(), 1u);
}

TEST(CalcNeedsWindowsLayout, TheOptionsWindowAndTheReportKeepTheirPlaceInTheProgramIni) {
    TempFolder folder;
    ProgramContext context{};
    context.IniFile = folder.PathOf("app.prm");
    {
        NeedsAnalysisWindows fresh(context, {});
        EXPECT_EQ(fresh.Options().y(), 1);  // nothing stored: the top of the screen
        EXPECT_EQ(fresh.Options().size(), QSize(630, 600));
    }
    folder.WriteFile("app.prm", "[frmIFCAOptions]\r\nLeft=120\r\nTop=40\r\n[AnalysisReport]\r\nLeft=200\r\nTop=60\r\n");
    {
        NeedsAnalysisWindows windows(context, {});
        EXPECT_EQ(windows.Options().pos(), QPoint(120, 40));
        EXPECT_EQ(windows.Report().pos(), QPoint(200, 60));
        for (QWidget* window : {static_cast<QWidget*>(&windows.Options()), static_cast<QWidget*>(&windows.Report())}) {
            window->show();
            window->move(150, 70);
            window->close();
        }
    }
    // A missing key would read as the default 0 and fail, so this also proves that both sections
    // were written.
    const IniFile ini(context.IniFile);
    for (const char* section : {"frmIFCAOptions", "AnalysisReport"}) {
        EXPECT_EQ(ini.ReadInteger(section, "Left", 0), 150) << section;
        EXPECT_EQ(ini.ReadInteger(section, "Top", 0), 70) << section;
    }
}
