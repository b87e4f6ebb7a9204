// The questionnaire window over the demo data on Qt's offscreen platform, and
// its answers seen by the comparison window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "frame/core/frame_services.h"
#include "app/core/health_link.h"
#include "engine/api/exports.h"
#include "engine/base/case_insensitive_path.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/program_context.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "frame/subsystems/subsystems.h"
#include "frame/widgets/shown_text.h"
#include "health/core/health_analysis.h"
#include "health/windows/health_form.h"
#include "health/windows/medu_form.h"
#include "tools/demo_data/demo_tables.h"
#include "platform/ini_file.h"
#include "print/windows/print_windows.h"
#include "quote/comparison/comparison_health_hint.h"
#include "quote/comparison/comparison_lookup.h"
#include "quote/windows/client_form.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/single_product_windows.h"
#include "quote/windows/single_zeb_form.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/file_permissions.h"
#include "tests/support/test_program.h"

namespace {

// Fixture for the questionnaire window over one HealthAnalysis. Start is called by the tests and
// not by the fixture's set-up, so that a test can prepare the health ini before anything reads it.
// The window writes its answers into the analysis, and the tests look for them there, in the ini
// or in the quote windows.
class HealthWindow : public FrameTest {
protected:
    // The order matters: the demo files must exist before the program starts, and the client
    // record is there to be copied only after that. The saved answers are loaded before the
    // clients are copied in, and the window is made last because it works on the finished
    // analysis.
    void Start() {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        const TInfoRec* record = Util::InfoRec();
        ASSERT_NE(record, nullptr);
        analysis_ = std::make_unique<HealthAnalysis>(TestProgram::Context());
        analysis_->LoadSaveHealthIni(true);
        analysis_->CopyClients(record->ClientInfo[0], record->ClientInfo[1]);
        form_ = std::make_unique<TfrmHealth>(context_, *analysis_);
    }
    ~HealthWindow() override {
        // The window refers to *analysis_, so it has to go first.
        form_.reset();
        analysis_.reset();
    }
    template <typename Control>
    Control* RowOf(const std::string& label) {
        // Gives null for an unknown label and also for a control of another type than the one
        // asked for. The check is an EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        auto* control = qobject_cast<Control*>(form_->RowControl(label));
        EXPECT_NE(control, nullptr) << label;
        return control;
    }
    // Ticks "Height/Weight Tables" and answers weight and height, then Finish.
    void AnswerWeight(const char* pounds, int feetItem, int inches) {
        form_->SetInitialState(0);
        RowOf<QCheckBox>("Height/Weight Tables")->setChecked(true);
        form_->NextButton()->click();
        // Tells a wrong page apart from a missing row: without this state the row lookups below
        // would fail one by one.
        ASSERT_EQ(form_->State(), qnHeightWeightTables);
        EXPECT_EQ(form_->NextButton()->text(), "Finish");
        QLineEdit* weight = RowOf<QLineEdit>("Please indicate your weight in pounds");
        // With everything selected the first digit replaces the old weight. Without it the digits
        // would be typed over the old ones from wherever the cursor stands.
        weight->selectAll();
        QTest::keyClicks(weight, QString(pounds) + "x");  // letters are refused
        // This is a list position, not a number of feet: item 1 is 5 ft. For the inches the
        // position and the value are the same.
        RowOf<QComboBox>("Please indicate your height in feet")->setCurrentIndex(feetItem);
        RowOf<QComboBox>("inches")->setCurrentIndex(inches);
        form_->NextButton()->click();
    }

    RecordingSubsystems standIns_{&prompter_};
    // The printing windows the quote windows print with, made as they are used.
    PrintWindowServices printing_{TestProgram::Context(), {&prompter_, &clock_, nullptr}, nullptr};
    // Declared before form_, so that it is also destroyed after it.
    std::unique_ptr<HealthAnalysis> analysis_;
    std::unique_ptr<TfrmHealth> form_;
};

// Answers in a health ini that cannot be read start empty, and the agent is
// told once which file could not be used; a missing one is no fault.
TEST_F(HealthWindow, AHealthIniThatCannotBeReadIsNamedOnce) {
    // Start is not used here, because it would load the health ini before the messages are being
    // collected and before the file is arranged.
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    // The message names the file as the program's settings spell it, while the file operations
    // below need the native form of the path.
    const std::string path = TestProgram::Context().HealthIniFile;
    const std::string native = NativePath(path.c_str());
    std::vector<std::string> told;
    // The report is set for the whole program and refers to the local list, so it is taken away at
    // the end, before the list goes.
    IniFile::SetProblemReport([&told](const std::string& text) { told.push_back(text); });
    struct Case {
        const char* fault;
        void (*arrange)(const std::string& path);
        std::string why;
    };
    // The cases run on the same path and build on each other: the first needs nothing there, the
    // second makes a folder, and the third removes that folder before it writes a real ini and
    // takes all permissions from it.
    const Case cases[] = {
        {"missing", [](const std::string&) {}, ""},
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }, "Is a directory"},
        {"unreadable",
         [](const std::string& p) {
             std::filesystem::remove_all(p);
             IniFile(p).WriteBool("Health Analyzer Client 1", "Is Valid", true);
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        c.arrange(native);
        // Each case counts its own messages. Left from the case before, they would be compared
        // with the wrong reason.
        told.clear();
        {
            // Lasts for the two loads of a case only; arranging the file and comparing the
            // messages happen outside it.
            const OrdinaryFileAccess asAnAgent;
            // Two analyses meet the same fault, yet one message is expected: the second load must
            // stay quiet. Both must still give a first client without valid answers.
            for (int start = 0; start < 2; ++start) {
                HealthAnalysis analysis(TestProgram::Context());
                analysis.LoadSaveHealthIni(true);
                EXPECT_FALSE(analysis.Clients().Client(0).QA.QAValid);
            }
        }
        EXPECT_EQ(told, c.why.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{"Could not use \"" + path + "\" (" + c.why +
                                                                 "). The health questionnaires start empty."});
    }
    // The last case left the file without permissions; they are given back so that it can be used
    // and removed again.
    std::filesystem::permissions(native, std::filesystem::perms::owner_all);
    IniFile::SetProblemReport(nullptr);
}

TEST_F(HealthWindow, FinishValidatesSavesAndTheAnswersComeBackAfterARestart) {
    Start();
    AnswerWeight("260", 1, 8);
    EXPECT_TRUE(form_->JustDoneAll());
    const THealthClient& client = analysis_->Clients().Client(0);
    EXPECT_EQ(client.QA.Weight, 260);
    EXPECT_EQ(client.QA.HeightFeet, 5);
    EXPECT_EQ(client.QA.HeightInches, 8);
    EXPECT_TRUE(client.Done);
    // The ini is read straight after Finish, before the save below, so this entry was written by
    // Finish itself.
    EXPECT_TRUE(IniFile(TestProgram::Context().HealthIniFile).ReadBool("Health Analyzer Client 1", "Is Valid", false));

    // Closing keeps the valid analysis; the next start reads it back.
    analysis_->LoadSaveHealthIni(false);
    // A second analysis over the same settings plays the restart. It shares nothing with the first
    // but the file, so the weight it shows must have come from there.
    HealthAnalysis again(TestProgram::Context());
    again.LoadSaveHealthIni(true);
    EXPECT_TRUE(again.Clients().HealthAnalysisValid(0));
    EXPECT_EQ(again.Clients().Client(0).QA.Weight, 260);
    // Only the first client has answered, so the second must not become valid along with it.
    EXPECT_FALSE(again.Clients().HealthAnalysisValid(1));
}

// Every page fits the one window: it never grows, and the buttons stay put.
TEST_F(HealthWindow, EveryPageFitsTheOneWindowAndTheButtonsStayPut) {
    Start();
    form_->SetInitialState(0);
    // Shown before anything is measured, since Qt lays out a window's children when it is shown.
    form_->show();
    EXPECT_EQ(form_->size(), QSize(454, 380));
    // The reference for all later pages: the button must keep this exact place and size.
    const QRect next = form_->NextButton()->geometry();
    for (const char* section : {"Smoking/Tobacco Use", "Height/Weight Tables", "Blood Pressure", "Cholesterol",
                                "Driving Record", "Family/Health History", "Substance Abuse"})
        RowOf<QCheckBox>(section)->setChecked(true);
    form_->NextButton()->click();
    // The kinds of tobacco can be ticked only here, on the tobacco page, and each adds a page of
    // its own.
    for (const char* kind : {"Cigarettes", "Cigars", "Pipes", "Chewing Tobacco", "Nicotine Patches or Gum"})
        RowOf<QCheckBox>(kind)->setChecked(true);
    int pages = 0;
    // The limit ends the loop if the Finish caption never comes, which would otherwise hang the
    // test.
    while (form_->NextButton()->text() != "Finish" && pages < 40) {
        form_->NextButton()->click();
        // Lets Qt carry out the layout work that the page change has queued; measured earlier, the
        // sizes could still be those of the page before.
        QCoreApplication::processEvents();
        ++pages;
        EXPECT_EQ(form_->size(), QSize(454, 380)) << "page " << pages << " state " << form_->State();
        EXPECT_EQ(form_->NextButton()->geometry(), next) << "page " << pages;
        // The window's size alone would not show a page that is too wide for it, so the width the
        // layout asks for is compared as well.
        EXPECT_LE(form_->sizeHint().width(), 454) << "page " << pages << " state " << form_->State();
    }
    // Guards against a walk that ends early and so checks little. After the tobacco page come the
    // five kinds and the six other sections, at least eleven pages.
    EXPECT_GT(pages, 10);
    form_->hide();
}

// Each wrapped text of a page takes the height its lines need at the width
// it is shown at, on the first page shown and after others: no gap opens
// between the first page's two heading lines.
TEST_F(HealthWindow, TextLinesTakeTheHeightTheirLinesNeed) {
    Start();
    // Compares each label's height with what its text needs at its present width, with two pixels
    // to spare. Hidden labels and those without word wrap are skipped, as the rule concerns just
    // the wrapped text on show.
    auto expectTight = [this](const char* when) {
        QCoreApplication::processEvents();
        for (QLabel* label : form_->findChildren<QLabel*>()) {
            if (!label->isVisible() || !label->wordWrap()) continue;
            EXPECT_LE(label->height(), label->heightForWidth(label->width()) + 2)
                << when << ": " << label->text().toStdString();
        }
    };
    // The second opening repeats the walk on a window that has already been shown and hidden,
    // where sizes kept from the first time could show.
    for (int opening = 0; opening < 2; ++opening) {
        form_->SetInitialState(0);
        form_->show();
        expectTight("opened");
        RowOf<QCheckBox>("Smoking/Tobacco Use")->setChecked(true);
        form_->NextButton()->click();
        expectTight("tobacco page");
        form_->BackButton()->click();
        expectTight("back on the first page");
        form_->hide();
    }
}

TEST_F(HealthWindow, FinishWithNothingTickedSavesValidWithoutValidating) {
    Start();
    form_->SetInitialState(0);
    // With no section ticked the first Next leads to the closing page and does not finish yet; a
    // second Next there does.
    form_->NextButton()->click();
    EXPECT_EQ(form_->State(), qnFinish);
    EXPECT_EQ(form_->NextButton()->text(), "Finish");
    form_->BackButton()->click();
    EXPECT_EQ(form_->State(), qnMain);
    EXPECT_FALSE(form_->BackButton()->isEnabled());
    form_->NextButton()->click();
    form_->NextButton()->click();
    EXPECT_TRUE(form_->JustDoneAll());
    // Nothing was asked, so nothing was validated and the client is not marked done. The ini still
    // says valid, which keeps the empty answers as the client's answers.
    EXPECT_FALSE(analysis_->Clients().Client(0).Done);
    EXPECT_TRUE(IniFile(TestProgram::Context().HealthIniFile).ReadBool("Health Analyzer Client 1", "Is Valid", false));
}

// Number fields take digits only; a digit where nothing is selected types
// over the next one, and an emptied field becomes 0.
TEST_F(HealthWindow, NumberFieldsTypeOverTheirDigits) {
    Start();
    form_->SetInitialState(0);
    RowOf<QCheckBox>("Height/Weight Tables")->setChecked(true);
    form_->NextButton()->click();
    QLineEdit* weight = RowOf<QLineEdit>("Please indicate your weight in pounds");
    // The offscreen platform may give the focus to no widget at all; that is accepted, but focus
    // on another control is not.
    EXPECT_TRUE(weight->hasFocus() || !QApplication::focusWidget());
    // A selection would be replaced as a whole by the first digit; the typing over that is tested
    // here needs a bare cursor.
    weight->deselect();
    weight->setCursorPosition(0);
    QTest::keyClicks(weight, "2a");
    // The 2 takes the place of the first digit and leaves the 50 behind it; the letter changes
    // nothing.
    EXPECT_EQ(weight->text(), "250");
    EXPECT_EQ(analysis_->Clients().Client(0).QA.Weight, 250);
    weight->clear();
    // Qt sends this signal on Enter or when the focus leaves, not on clear(), so the test sends it
    // itself.
    emit weight->editingFinished();
    EXPECT_EQ(weight->text(), "0");
}

// The keyboard reaches an editable combo's field through the combo, which
// holds the focus for it: keys typed there obey the field's rules as keys
// typed into the field itself.
TEST_F(HealthWindow, TheHdlFieldKeepsItsFormAsTyped) {
    Start();
    form_->SetInitialState(0);
    RowOf<QCheckBox>("Cholesterol")->setChecked(true);
    form_->NextButton()->click();
    ASSERT_EQ(form_->State(), qnCholesterol);
    QComboBox* hdl = RowOf<QComboBox>("What is your HDL ratio");
    QComboBox* level = RowOf<QComboBox>("What is your cholesterol level");
    EXPECT_EQ(hdl->currentText(), "5.00");
    // The same keys go once to the combo and once to its line edit, and both ways must give the
    // same text and the same stored ratio.
    for (QWidget* hdlKeys : {static_cast<QWidget*>(hdl), static_cast<QWidget*>(hdl->lineEdit())}) {
        SCOPED_TRACE(hdlKeys->metaObject()->className());
        // Both passes start from the same text, so the second does not lean on what the first
        // left.
        hdl->setEditText("5.00");
        QTest::keyClick(hdlKeys, Qt::Key_Home);
        // Typed over "5.00" from the start: 6 gives "6.00" and steps past the point, 9 gives
        // "6.90", 7 gives "6.97".
        QTest::keyClicks(hdlKeys, "697");
        EXPECT_EQ(hdl->currentText(), "6.97");
        EXPECT_DOUBLE_EQ(analysis_->Clients().Client(0).QA.HDLRatio, 6.97);
        QTest::keyClick(hdlKeys, Qt::Key_Home);
        // The 4 turns "6.97" into "4.97", the letter is refused without moving the cursor, and the
        // 2 gives "4.27". Backspace then zeroes that 2 and leaves "4.07".
        QTest::keyClicks(hdlKeys, "4a2");
        EXPECT_EQ(hdl->currentText(), "4.27");
        QTest::keyClick(hdlKeys, Qt::Key_Backspace);
        EXPECT_EQ(hdl->currentText(), "4.07");
        EXPECT_DOUBLE_EQ(analysis_->Clients().Client(0).QA.HDLRatio, 4.07);
    }
    // The cholesterol level's digits are typed over the same way.
    level->setEditText("150");
    level->lineEdit()->deselect();
    QTest::keyClick(level, Qt::Key_Home);
    // "150" becomes "250" with the 2 and "260" with the 6; the last digit is not touched.
    QTest::keyClicks(level, "26");
    EXPECT_EQ(level->currentText(), "260");
}

// A smoker's answers make the non-smoker client a smoker before the validation.
TEST_F(HealthWindow, CurrentCigarettesMakeTheClientASmoker) {
    Start();
    form_->SetInitialState(0);
    RowOf<QCheckBox>("Smoking/Tobacco Use")->setChecked(true);
    form_->NextButton()->click();
    RowOf<QCheckBox>("Cigarettes")->setChecked(true);
    form_->NextButton()->click();
    ASSERT_EQ(form_->State(), qnCigarettes);
    // The page is left as it opens: the default answer is that the client smokes at present. It is
    // the last page, so this press finishes.
    form_->NextButton()->click();
    EXPECT_TRUE(form_->JustDoneAll());
    // The change must reach both the program's client record and the analysis's own copy. If one
    // were missed, the two would differ and the client would count as changed, which the last
    // check rules out.
    EXPECT_EQ(Util::InfoRec()->ClientInfo[0].Smoker, 1);
    EXPECT_EQ(analysis_->Clients().Client(0).ci.Smoker, 1);
    EXPECT_FALSE(analysis_->HasHealthClientChanged(0));
}

// The demo client 1 (35, male, non-smoker, 250,000) at 260 lb and 5 ft 8 in:
// the comparison's health column refuses the products whose weight limit is
// below that and passes the others.
TEST_F(HealthWindow, TheComparisonShowsWhichProductsTheWeightRefuses) {
    Start();
    AnswerWeight("260", 1, 8);
    // Declared before the windows that point to it, so it outlives them.
    HealthClientLink link(*analysis_, [](int, const std::string&) { return false; });
    ClientQuoteWindows windows(TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_,
                               TestProgram::Subsystems().health, nullptr);
    TestProgram::Subsystems().quote = &windows;
    windows.SetHealth(&link);
    windows.ShowComparison();
    TMultiZebForm* form = windows.ExistingComparison();
    ASSERT_NE(form, nullptr);
    const int index = form->cbxCategory->findText("20", Qt::MatchContains);
    ASSERT_GE(index, 0);
    form->cbxCategory->setCurrentIndex(index);
    // Set before the call so that the results are fetched anew, now with the health answers linked
    // in.
    form->ForceGetResultsNeeded = true;
    form->CheckForQuickExit();
    ASSERT_TRUE(form->HealthResultsValid());
    const int healthColumn = form->Model().Columns().GridColumn(ComparisonColumns::Health);
    ASSERT_GE(healthColumn, 0);
    int refused = 0, passed = 0;
    // Rows are counted from 1 here and in the loops below; row 0 is not a product.
    for (int row = 1; row < form->Model().GridRowCount(); ++row) {
        const std::string mark = form->Model().CellText(row, healthColumn).toStdString();
        if (mark == "No") {
            ++refused;
            EXPECT_NE(form->HealthRejectReasons(row).find("Above maximum weight"), std::string::npos)
                << form->HealthRejectReasons(row);
        }
        // Adds 1 for a "Go" and 0 otherwise, so a row with neither mark is in neither count.
        passed += mark == "Go";
    }
    // Both counts must be above zero: a column that refused or passed everything would not show
    // that the weight decides.
    EXPECT_GT(refused, 0);
    EXPECT_GT(passed, 0);

    // The single-product window's marks read the same results.
    HealthNeighbours marks(*analysis_);
    EXPECT_TRUE(marks.HealthAnalysisValid(0));
    const auto lines = ComparisonService::ReadTexts(form->NumProds());
    for (int row = 1; row < form->Model().GridRowCount(); ++row) {
        // The grid's order is not the order of the results. The mapped number is the index into
        // the lines read above, and a negative one means that the row has no result.
        const int result = form->Model().GetMappedRow(row);
        if (result < 0 || form->Model().CellText(row, healthColumn) != "No") continue;
        const ComparisonResultLine& line = lines[static_cast<size_t>(result)];
        const int status = ComparisonHealthHint::Status(line.classText, false, false);
        // The product is looked up by its code followed by the first class letter, and must be
        // refused here as it is in the grid.
        EXPECT_EQ(marks.ValidateProduct(line.productCode + line.classLetters.substr(0, 1), status, 0), hrNoGo)
            << line.productCode;
        // One refused product is enough for the comparison of the two windows.
        break;
    }

    // Without the red crosses the refused products carry no premium.
    const int premiumColumn = form->Model().Columns().GridColumn(ComparisonColumns::Premium);
    // Counts the rows whose premium holds at least one digit, so blanks and plain words do not
    // count as a quote.
    auto quoted = [&] {
        int count = 0;
        for (int row = 1; row < form->Model().GridRowCount(); ++row)
            count += !form->Model().CellText(row, premiumColumn).trimmed().isEmpty() &&
                     form->Model().CellText(row, premiumColumn).contains(QRegularExpression("[0-9]"));
        return count;
    };
    // Taken before the crosses are switched off. Refused products still have a premium at this
    // point, which is why exactly their number is missing afterwards: 30 quotes with 4 refused
    // would leave 26.
    const int quotedWithCrosses = quoted();
    SetNoRedX(-1);
    // The premiums on show belong to the earlier setting, so the results are asked for again.
    form->ForceGetResultsNeeded = true;
    form->CheckForQuickExit();
    EXPECT_EQ(quoted(), quotedWithCrosses - refused);
    for (int row = 1; row < form->Model().GridRowCount(); ++row) {
        if (form->Model().CellText(row, healthColumn) == "No") {
            EXPECT_FALSE(form->Model().CellText(row, premiumColumn).contains(QRegularExpression("[0-9]"))) << row;
        }
    }
    // The setting does not belong to this window, so it is put back for whatever runs next.
    SetNoRedX(0);
    // Takes the link out while it and the windows still exist.
    windows.SetHealth(nullptr);
    form->close();
}

// A client without valid answers starts the questionnaire afresh: the red
// crosses come back and the comparison checks every product again.
TEST_F(HealthWindow, AClientWithoutValidAnswersStartsWithTheRedCrossesBack) {
    Start();
    form_->SetInitialState(0);
    RowOf<QCheckBox>("Remove Red Xs from the Comparison")->setChecked(true);
    // Clears the setting behind the tick; the page shows it once SetInitialState has started the
    // questionnaire again.
    form_->ClearRemoveRedX();
    form_->SetInitialState(0);
    EXPECT_FALSE(RowOf<QCheckBox>("Remove Red Xs from the Comparison")->isChecked());

    int cleared = 0;
    // The third argument is called when the crosses are to come back; here it just counts the
    // calls.
    HealthClientLink link(*analysis_, [](int, const std::string&) { return false; }, [&cleared] { ++cleared; });
    ClientQuoteWindows windows(TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_,
                               TestProgram::Subsystems().health, nullptr);
    TestProgram::Subsystems().quote = &windows;
    windows.SetHealth(&link);
    windows.CreateClientForm();
    windows.ShowComparison();
    TMultiZebForm* comparison = windows.ExistingComparison();
    ASSERT_NE(comparison, nullptr);
    // Set to false first, so that the true found after the click must come from the click.
    comparison->ReDoAllValidation = false;
    // This client has not finished a questionnaire, so opening it from the client window counts as
    // a fresh start: one call of the counter and a comparison told to validate everything again.
    windows.ClientForm()->btnHealthAnalyser->click();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(comparison->ReDoAllValidation);
    windows.SetHealth(nullptr);
    comparison->close();
}

TEST(HealthLabels, AStoredRateIsGreenAnUnstoredOneRed) {
    QLabel label;
    Hutil::SetLabelRateStoredFontColor(label, true);
    // This is the dark green; Qt's own Qt::green is the brighter 0, 255, 0.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 128, 0));
    Hutil::SetLabelRateStoredFontColor(label, false);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// Switching the clients in a single-product window takes their health
// answers along, as the client window's switch does.
TEST_F(HealthWindow, SwitchingClientsInASingleProductWindowSwapsTheAnswers) {
    Start();
    // Only the first client gets this weight, so it can serve to tell whose answers are where
    // after the switch.
    AnswerWeight("260", 1, 8);
    HealthClientLink link(*analysis_, [](int, const std::string&) { return false; });
    ClientQuoteWindows windows(TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_,
                               TestProgram::Subsystems().health, nullptr);
    TestProgram::Subsystems().quote = &windows;
    windows.SetHealth(&link);
    windows.ShowSingleProduct();
    TSingleZEBForm* single = windows.SingleWindows().InUse(0);
    ASSERT_NE(single, nullptr);
    single->SwitchClients1Click();
    // Both sides are checked, since a plain copy from the first client to the second would pass
    // the first check alone.
    EXPECT_EQ(analysis_->Clients().Client(1).QA.Weight, 260);
    EXPECT_NE(analysis_->Clients().Client(0).QA.Weight, 260);
    windows.SetHealth(nullptr);
    single->close();
}

}  // namespace

namespace {

// The demo data's medical files: every fifth company has none.
class MedicalWindow : public FrameTest {
protected:
    void Start() {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        MeduSources sources;
        // The two clients differ in name, sex and face amount but share the age of 35, so a
        // different result comes from the client chosen and not from the age.
        sources.client = [](int index) {
            MeduSources::Client client;
            client.name = index == 0 ? "First" : "Second";
            client.client = {35, 35, index == 0, false, index == 0 ? 250000.0 : 2000000.0};
            client.smokerText = "Non-Smoker";
            return client;
        };
        form_ = std::make_unique<TfrmMedu>(prompter_, sources);
    }
    std::unique_ptr<TfrmMedu> form_;
};

TEST_F(MedicalWindow, ShowsTheCompanysRequirementsAndDates) {
    Start();
    ASSERT_TRUE(form_->FillCompanies());
    const std::vector<DemoCompany>& companies = DemoCompanies();
    // Entry 4 is the fifth company, the first one without medical files. The four before it all
    // have them, so company 1 is also at position 1 in the combo.
    EXPECT_FALSE(form_->CompanyExists(companies[4].code));
    ASSERT_TRUE(form_->CompanyExists(companies[1].code));
    form_->RefreshInfo(true);
    EXPECT_EQ(form_->CompanyCombo()->currentIndex(), 1);
    EXPECT_EQ(form_->FaceCombo()->currentText(), "250,000");
    // 35 at 250,000: the second age and face bands ask for more than the first.
    const QString memo = form_->Memo()->toPlainText();
    EXPECT_TRUE(memo.contains("Blood profile")) << memo.toStdString();
    EXPECT_TRUE(form_->PublishedDate()->text().endsWith(", 2026")) << form_->PublishedDate()->text().toStdString();
    EXPECT_TRUE(form_->ChangedDate()->text().startsWith("Nov ")) << form_->ChangedDate()->text().toStdString();

    // Client 2 at 2,000,000; then a face above the largest band.
    form_->Tabs()->setCurrentIndex(1);
    // Changing the tab brings up the second client's own face amount, not the one shown for the
    // first.
    EXPECT_EQ(form_->FaceCombo()->currentText(), "2,000,000");
    // With separators this would be "150,000,000", 11 characters and so one too long. The entry is
    // brought down to 99,999,999, the largest amount that fits in 10.
    form_->FaceCombo()->setEditText("150000000");  // typed without separators: 10 characters at most
    form_->DoFaceChange(1);
    EXPECT_EQ(form_->FaceCombo()->currentText(), "99,999,999");
    form_->RefreshInfo(false);
    // The message takes the place of the requirements, and the published date is emptied with it,
    // so nothing from the amount before stays on show.
    EXPECT_EQ(form_->Memo()->toPlainText(), "Above Maxiumum Face Amount");
    EXPECT_TRUE(form_->PublishedDate()->text().isEmpty());
}

// The product detail pages print the same requirements for each client.
TEST_F(MedicalWindow, ThePrintedBlockOfAClient) {
    Start();
    const std::vector<DemoCompany>& companies = DemoCompanies();
    // A company without medical files gives an empty block, not one with just the client's
    // heading.
    EXPECT_TRUE(form_->PrintBlock(companies[4].code, 0).empty());
    const std::vector<std::string> block = form_->PrintBlock(companies[1].code, 1);
    // An ASSERT, because the lines below index up to block[4].
    ASSERT_GE(block.size(), 5u);
    EXPECT_EQ(block[0], "Second");
    EXPECT_EQ(block[1], "Female Non-Smoker Actual Age 35");
    EXPECT_EQ(block[2], "Face Amount 2,000,000");
    EXPECT_EQ(block[3], "");
    // After the client's heading and a blank line the printed text goes on with the memo's first
    // line, which ties the print to what the window shows.
    EXPECT_EQ(block[4], Kept(form_->Memo()->toPlainText().split('\n').front()));
}

// A folder in place of medfact.dat: told once through the window's own
// message, naming the file, and the window still follows company changes.
TEST_F(MedicalWindow, AnUnreadableFileIsNamedOnceAndTheWindowStaysUsable) {
    Start();
    ASSERT_TRUE(form_->FillCompanies());
    // The contents are kept so that the same file can be put back at the end.
    const std::string fact = folder_.ReadFile("medfact.dat");
    ASSERT_TRUE(std::remove("medfact.dat") == 0);
    ASSERT_TRUE(std::filesystem::create_directory("medfact.dat"));
    const std::vector<DemoCompany>& companies = DemoCompanies();
    ASSERT_TRUE(form_->CompanyExists(companies[1].code));
    form_->RefreshInfo(true);
    // Each change of company needs the file again. Together with the refresh above that makes
    // three attempts, but just one message box.
    form_->CompanyCombo()->setCurrentIndex(2);
    form_->CompanyCombo()->setCurrentIndex(3);
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].kind, "error");
    EXPECT_EQ(prompter_.boxes[0].text, "Cannot read medfact.dat (a folder, not a file)");
    EXPECT_TRUE(form_->Memo()->toPlainText().isEmpty());
    // The file back: the next company change shows its requirements.
    std::filesystem::remove("medfact.dat");
    folder_.WriteFile("medfact.dat", fact);
    // Position 3 was current, so this is a real change; Qt sends no signal when the same position
    // is set again.
    form_->CompanyCombo()->setCurrentIndex(1);
    EXPECT_TRUE(form_->Memo()->toPlainText().contains("Blood profile")) << form_->Memo()->toPlainText().toStdString();
}

TEST_F(MedicalWindow, AMissingFileIsToldAndChangesNothing) {
    Start();
    // Removed after the window was made and before FillCompanies, which is the call that reads it.
    ASSERT_TRUE(std::remove("medcomp.dat") == 0);
    EXPECT_FALSE(form_->FillCompanies());
    EXPECT_EQ(form_->CompanyCombo()->count(), 0);
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].kind, "error");
    // With no companies read any code is unknown, and asking for one gives a plain false.
    EXPECT_FALSE(form_->CompanyExists("ABCD"));
}

}  // namespace
