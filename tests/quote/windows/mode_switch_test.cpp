// Switching between single life, joint life and critical illness on the
// Canadian demo data, with the real windows offscreen: the row the agent
// opens is the product quoted, and the health class stays the one chosen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QComboBox>
#include <QDialog>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/frame_services.h"
#include "app/windows/main_menu_form.h"
#include "forms/windows/forms_windows.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/program_context.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/frame_services.h"
#include "updates/core/update_hooks.h"
#include "frame/core/named_settings.h"
#include "platform/ini_file.h"
#include "quote/comparison/comparison_columns.h"
#include "quote/comparison/comparison_service.h"
#include "quote/windows/client_form.h"
#include "print/windows/print_windows.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/single_product_windows.h"
#include "quote/widgets/form_atb.h"
#include "quote/widgets/single_grid_model.h"
#include "quote/windows/single_zeb_form.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "tests/support/test_program.h"

namespace {

_clientinfo StoredClient(int n) {
    _clientinfo client{};
    uint8_t state = 0;
    Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(n), client, state);
    return client;
}

// Two lives of the Canadian demo's default province, both of class Regular.
void PutRegularClient(int n, const char* name, int age) {
    _clientinfo client = StoredClient(n);
    uint8_t state = Util::InfoRec()->xstate_num;
    std::memset(client.Name, 0, sizeof client.Name);
    std::strncpy(client.Name, name, sizeof client.Name - 1);
    client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
    client.Preferred = 0;
    client.Plus = 0;
    client.Smoker = 0;
    Util::LocGetPutClientInfo(true, false, static_cast<int16_t>(n), client, state);
}

const char* ModeName(SystemQuotes mode) {
    switch (mode) {
        case SystemQuotes::SQSingleLife: return "single life";
        case SystemQuotes::SQJointLife: return "joint life";
        case SystemQuotes::SQCILife: return "critical illness";
        default: return "no change";
    }
}

class ModeSwitch : public FrameTest {
protected:
    ~ModeSwitch() override {
        mainWindow_.reset();
        windows_.reset();
    }

    void Open() {
        WriteDemoSet(true);
        ASSERT_EQ(StartProgram(), 0);
        PutRegularClient(0, "First", 45);
        PutRegularClient(1, "Second", 52);
        MakeWindows();
    }

    // The program ends as "Exit" ends it (the windows save what they show,
    // the engine goes) and starts again over the same folder.
    void Restart() {
        Exit();
        StartAgain();
    }
    void Exit() {
        windows_->SaveClientEntries();
        mainWindow_->Model().Close({0, 0, 304, 455, false}, true);
        mainWindow_->Model().Destroy();
        mainWindow_.reset();
        TestProgram::Subsystems().quote = nullptr;
        windows_.reset();
        SetClosingFlag(0);
    }
    void StartAgain() {
        context_ = {};
        ASSERT_EQ(StartProgram(), 0);
        MakeWindows();
    }

    void MakeWindows() {
        std::remove(folder_.PathOf("email.tmp").c_str());
        mainWindow_ = std::make_unique<TMainMenuForm>(TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(),
                                                      TestProgram::Updates(), forms_);
        // A category dialog is counted and cancelled: F3 should quote at once.
        // The combined category's dialog is answered with every category
        // ticked where the test asks for it.
        windows_ = std::make_unique<ClientQuoteWindows>(
            TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_, TestProgram::Subsystems().health,
            [this](QDialog& dialog) {
                dialogs_.push_back(dialog.windowTitle().toStdString());
                auto* categories = dynamic_cast<TFormATB*>(&dialog);
                if (!acceptCombined_ || !categories || dialog.windowTitle() != "Combined Category Analysis")
                    return int{QDialog::Rejected};
                categories->AllOnClick();
                return int{QDialog::Accepted};
            });
        TestProgram::Subsystems().quote = windows_.get();
        windows_->CreateClientForm();
        windows_->CreateEditFaceDefaults();
        windows_->ShowClientForm();
        client_ = windows_->ClientForm();
        ASSERT_NE(client_, nullptr);
    }

    // F3 as the main window serves it: the client is stored, the comparison shown.
    TMultiZebForm* Compare() {
        windows_->SaveClientEntries();
        windows_->ShowComparison();
        return windows_->ExistingComparison();
    }

    // The comparison row's company and product against what the row's window
    // shows and quotes.
    void ExpectRowOpensItsOwnProduct(TMultiZebForm* comparison, int gridRow, const std::string& where) {
        const int result = comparison->Model().GetMappedRow(gridRow);
        ASSERT_GE(result, 0) << where;
        auto figure = [](QString text) { return text.remove('*').remove('#').trimmed(); };
        const ComparisonColumns& columns = comparison->Model().Columns();
        const QString premium = figure(comparison->Model().CellText(gridRow, columns.GridColumn(ComparisonColumns::Premium)));
        const QString annual = columns.TwoColumn()
                                   ? figure(comparison->Model().CellText(
                                         gridRow, columns.GridColumn(ComparisonColumns::FirstPremium)))
                                   : QString();
        const bool modal = !comparison->OptionItem(Annual1)->isChecked();
        const ComparisonResultLine line = ComparisonService::ReadTexts(result + 1).back();
        prompter_.boxes.clear();
        const QPoint at = comparison->sgResults->visualRect(comparison->Model().GridIndex(gridRow, 0)).center();
        QTest::mouseDClick(comparison->sgResults->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        TSingleZEBForm* row = windows_->SingleWindows().InUse(1);
        ASSERT_NE(row, nullptr) << where;
        EXPECT_TRUE(row->cbxCompany->currentText().contains(QString::fromStdString(line.companyName)))
            << where << ": shows " << row->cbxCompany->currentText().toStdString() << ", row of "
            << line.companyName;
        EXPECT_EQ(row->Service().CompanyCode(), line.companyCode.substr(0, 4)) << where;
        EXPECT_EQ(std::string(row->ExtraProdInfo().ProductCode, 4).substr(0, line.productCode.size()),
                  line.productCode)
            << where;
        // Its first year's premiums are the row's: annual, and the modal one beside it.
        if (!premium.isEmpty() && premium[0].isDigit()) {
            const SingleGridModel& grid = row->ResultsModel();
            const int year = grid.HeadingRows();
            const bool guaranteedOnly = row->GuaranteedOnly();
            const QString yearAnnual = figure(grid.CellText(year, guaranteedOnly ? 2 : 1));
            const QString yearModal = figure(grid.CellText(year, guaranteedOnly ? 5 : 4));
            EXPECT_EQ((modal ? yearModal : yearAnnual).toStdString(), premium.toStdString()) << where;
            if (columns.TwoColumn()) {
                EXPECT_EQ(yearAnnual.toStdString(), annual.toStdString()) << where;
            }
        }
        // Any rejection question names the row's own product.
        const std::string product = line.productName.substr(0, line.productName.find_last_not_of(' ') + 1);
        for (const RecordingPrompter::Box& box : prompter_.boxes) {
            if (box.kind != "question") continue;
            EXPECT_NE(box.text.find(product), std::string::npos) << where << ": " << box.text;
        }
        prompter_.boxes.clear();
        if (TestProgram::Context().IsJoint) {
            // The joint type and the lives' line are both readable.
            ASSERT_TRUE(row->lbFirstToDie->isVisible()) << where;
            ASSERT_TRUE(row->MalePref->isVisible()) << where;
            EXPECT_TRUE(row->lbFirstToDie->text().startsWith("Joint Life")) << where;
            const QRect firstToDie(row->lbFirstToDie->mapTo(row, QPoint(0, 0)), row->lbFirstToDie->size());
            const QRect lives(row->MalePref->mapTo(row, QPoint(0, 0)), row->MalePref->size());
            EXPECT_FALSE(firstToDie.intersects(lives)) << where;
            EXPECT_GE(row->lbFirstToDie->width(), row->lbFirstToDie->sizeHint().width()) << where;
        }
        row->hide();
    }

    // The window's company list is the present mode's, and what it shows is
    // what it quotes.
    void ExpectCompanyListOfTheMode(TSingleZEBForm* form, const std::string& where) {
        const int count = Util::LocGetNumberOfCompanies(true);
        ASSERT_EQ(form->cbxCompany->count(), count) << where;
        for (int i = 0; i < count; ++i) {
            char line[256] = {};
            int16_t products = 0;
            Util::LocGetCompanyNameLine(line, static_cast<int16_t>(i), &products);
            std::string name(line);
            name.erase(name.find_last_not_of(' ') + 1);
            EXPECT_EQ(form->cbxCompany->itemText(i).toStdString(), name) << where << " entry " << i;
        }
    }

    RecordingSubsystems standIns_{&prompter_};
    FrameServices formsServices_{&prompter_};
    FormsWindows forms_{TestProgram::Context(), formsServices_, nullptr};
    std::unique_ptr<TMainMenuForm> mainWindow_;
    // The printing windows the quote windows print with, made as they are used.
    PrintWindowServices printing_{TestProgram::Context(), {&prompter_, &clock_, nullptr}, nullptr};
    std::unique_ptr<ClientQuoteWindows> windows_;
    TClientform* client_ = nullptr;
    std::vector<std::string> dialogs_;
    bool acceptCombined_ = false;
};

// Every sequence starts in single life with the single-product windows of
// the first mode in use; in each mode a comparison row is opened, and the
// main menu's window is opened too.
TEST_F(ModeSwitch, RowOpenedAfterASwitchQuotesItsOwnProductAndRegularStaysRegular) {
    const std::vector<std::vector<SystemQuotes>> sequences = {
        {SystemQuotes::SQJointLife, SystemQuotes::SQCILife, SystemQuotes::SQSingleLife},
        {SystemQuotes::SQCILife, SystemQuotes::SQJointLife, SystemQuotes::SQSingleLife},
        {SystemQuotes::SQJointLife, SystemQuotes::SQSingleLife, SystemQuotes::SQCILife, SystemQuotes::SQSingleLife},
    };
    Open();
    for (size_t s = 0; s < sequences.size(); ++s) {
        mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQSingleLife);
        PutRegularClient(0, "First", 45);
        PutRegularClient(1, "Second", 52);
        client_->FormLoadClient();
        std::string where = "single life";
        for (size_t step = 0; step <= sequences[s].size(); ++step) {
            const SystemQuotes mode = step == 0 ? SystemQuotes::SQSingleLife : sequences[s][step - 1];
            if (step > 0) {
                where += std::string(" -> ") + ModeName(mode);
                mainWindow_->Model().ReInitializeEngine(mode);
            }
            windows_->CheckForQuickExit();

            EXPECT_EQ(client_->Healthcb->currentText().toStdString(), "Regular") << where;
            TMultiZebForm* comparison = Compare();
            ASSERT_NE(comparison, nullptr) << where;
            ASSERT_GT(comparison->NumProds(), 1) << where;
            EXPECT_EQ(StoredClient(0).Preferred, 0) << where;
            // Outside joint quoting Regular is stored as Preferred 0, Plus 0.
            if (mode != SystemQuotes::SQJointLife) {
                EXPECT_EQ(StoredClient(0).Plus, 0) << where;
            }
            ExpectRowOpensItsOwnProduct(comparison, 2, where);

            windows_->ShowSingleProduct();
            TSingleZEBForm* menuWindow = windows_->SingleWindows().InUse(0);
            ASSERT_NE(menuWindow, nullptr) << where;
            ExpectCompanyListOfTheMode(menuWindow, where);
            menuWindow->hide();
            windows_->CheckForQuickExit();
            EXPECT_EQ(client_->Healthcb->currentText().toStdString(), "Regular") << where;
        }
    }
}

// Changing the joint type restarts the engine on another data set: a row
// opened afterwards is still the row's own product.
TEST_F(ModeSwitch, RowOpenedAfterAJointTypeChangeQuotesItsOwnProduct) {
    Open();
    Util::InfoRec()->FirstToDie = '1';
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQJointLife);
    windows_->ReshowClientForm();
    TMultiZebForm* comparison = Compare();
    ASSERT_NE(comparison, nullptr);
    ASSERT_GT(comparison->NumProds(), 1);
    ExpectRowOpensItsOwnProduct(comparison, 2, "first-to-die");
    comparison->hide();
    client_->Last2Die->click();
    ASSERT_EQ(GetJointClassFirstToDie(), '2');
    comparison = Compare();
    ASSERT_GT(comparison->NumProds(), 1);
    ExpectRowOpensItsOwnProduct(comparison, 2, "last-to-die");
}

// F3 in joint life quotes the first category of the joint type at once, for
// each joint type, also when the stored category is the first one.
TEST_F(ModeSwitch, JointComparisonQuotesTheFirstCategoryAtOnce) {
    Open();
    for (const char firstToDie : {'1', '2', '3'}) {
        Util::InfoRec()->FirstToDie = firstToDie;
        dialogs_.clear();
        mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQJointLife);
        TMultiZebForm* comparison = Compare();
        ASSERT_NE(comparison, nullptr);
        const std::string where = std::string("joint type ") + firstToDie;
        EXPECT_TRUE(dialogs_.empty()) << where << ": " << (dialogs_.empty() ? "" : dialogs_.front());
        EXPECT_EQ(comparison->cbxCategory->currentIndex(), 0) << where;
        EXPECT_GT(comparison->NumProds(), 0) << where;
        comparison->hide();
        mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQSingleLife);
    }
}

// After a restart with the first last-to-die category stored.
TEST_F(ModeSwitch, JointComparisonAfterARestartQuotesTheStoredFirstCategory) {
    Open();
    Util::InfoRec()->FirstToDie = '2';
    {
        std::unique_ptr<IniFile> ini = Util::CreateMyIni(TestProgram::Context(), "");
        ASSERT_NE(ini, nullptr);
        ini->WriteInteger("MultiZebForm", "cbxJointCategory2", 0);
    }
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQJointLife);
    TMultiZebForm* comparison = Compare();
    ASSERT_NE(comparison, nullptr);
    EXPECT_TRUE(dialogs_.empty()) << (dialogs_.empty() ? "" : dialogs_.front());
    EXPECT_EQ(comparison->cbxCategory->currentIndex(), 0);
    EXPECT_GT(comparison->NumProds(), 0);
}

// Every critical-illness choice of the client window quotes from its own
// data set.
TEST_F(ModeSwitch, EveryCriticalIllnessChoiceQuotes) {
    Open();
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQCILife);
    windows_->ReshowClientForm();
    for (int choice = 0; choice < 4; ++choice) {
        const std::string where = client_->CIButtons->button(choice)->text().toStdString();
        client_->CIButtons->button(choice)->click();
        EXPECT_NE(TestProgram::Context().IsCI, 0) << where;
        EXPECT_EQ(GetCI(), static_cast<char>('4' + choice)) << where;
        TMultiZebForm* comparison = Compare();
        ASSERT_NE(comparison, nullptr) << where;
        EXPECT_GT(comparison->NumProds(), 0) << where;
        for (const RecordingPrompter::Box& box : prompter_.boxes)
            ADD_FAILURE() << where << ": " << box.kind << " " << box.text;
        prompter_.boxes.clear();
        comparison->hide();
    }
}

// A mode whose data set cannot be read is refused with the engine's message,
// and the program stays wholly in the mode it was in.
TEST_F(ModeSwitch, UnreadableModeLeavesTheProgramInItsMode) {
    Open();
    ASSERT_EQ(std::remove(folder_.PathOf("ZEB.PR6").c_str()), 0);
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQCILife);
    windows_->ReshowClientForm();
    ASSERT_EQ(GetCI(), '4');
    const int companies = Util::LocGetNumberOfCompanies(true);

    prompter_.boxes.clear();
    client_->CIButtons->button(2)->click();
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_NE(prompter_.boxes.front().text.find("ZEB.PR6"), std::string::npos) << prompter_.boxes.front().text;
    prompter_.boxes.clear();
    EXPECT_NE(TestProgram::Context().IsCI, 0);
    EXPECT_EQ(GetCI(), '4');
    EXPECT_EQ(windows_->CriticalIllnessChoice(), 0);
    EXPECT_EQ(Util::LocGetNumberOfCompanies(true), companies);
    EXPECT_EQ(mainWindow_->Model().Colour(), PanelColour::Yellow);
    EXPECT_TRUE(client_->CIGroup->isVisible());
    EXPECT_FALSE(client_->StateSF->isVisible());
    TMultiZebForm* comparison = Compare();
    ASSERT_NE(comparison, nullptr);
    EXPECT_TRUE(dialogs_.empty());
    EXPECT_GT(comparison->NumProds(), 0);
    comparison->hide();

    // From single life the same: single life it stays.
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQSingleLife);
    prompter_.boxes.clear();
    EXPECT_FALSE(mainWindow_->Model().SwitchMode(QuotingMode::CriticalIllnessRop));
    EXPECT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(TestProgram::Context().IsCI, 0);
    EXPECT_EQ(TestProgram::Context().IsJoint, 0);
    EXPECT_EQ(mainWindow_->Model().Colour(), PanelColour::Red);
    EXPECT_FALSE(client_->CIGroup->isVisible());
    EXPECT_TRUE(client_->StateSF->isVisible());
}

// One step of an agent's sequence: what is done, then what F3 must show.
enum class Act { Compare, JointButton, IllnessButton, JointType, IllnessChoice, Choose, Premium, Restart };

// Where the combined category's dialog asks for the categories: nowhere, in
// the step itself (the combo chose the entry), or once at the F3 after it.
enum class Asks { Never, InStep, AtF3 };

struct Step {
    Act act;
    int arg;             // the joint type, the critical-illness choice, the premium item
    const char* chosen;  // Choose: the category picked in the comparison
    const char* shows;   // the category F3 shows (the mode's stored one)
    ComparisonOptionItem premium;
    Asks asks = Asks::Never;
};

constexpr const char* kSingle20 = "20 Year Level Term";
constexpr const char* kWholeLife = "Whole Life";
constexpr const char* kJointTerm = "20 Year Joint Level Term";
constexpr const char* kJointUL = "Joint Universal Life";
constexpr const char* kSurvivorUL = "Survivorship Universal Life";
constexpr const char* kSurvivorFirst = "Survivorship UL, Premiums to First Death";
constexpr const char* kCombined = "Combined Category Analysis";
constexpr const char* kIllness10 = "10 Year Critical Illness";

std::string StepName(const Step& step) {
    switch (step.act) {
        case Act::Compare: return "F3";
        case Act::JointButton: return "Joint Life button";
        case Act::IllnessButton: return "Critical Illness button";
        case Act::JointType: return std::string("joint type ") + static_cast<char>(step.arg);
        case Act::IllnessChoice: return "critical-illness choice " + std::to_string(step.arg);
        case Act::Choose: return std::string("category ") + step.chosen;
        case Act::Premium: return "premium item " + std::to_string(step.arg);
        case Act::Restart: return "restart";
    }
    return {};
}

class ModeTable : public ModeSwitch {
protected:
    // A woman of 38, Regular, and a man of 61, Preferred, at 400,000.
    void PutClients() {
        const struct {
            const char* name;
            int age;
            bool male;
            bool preferred;
        } lives[] = {{"Brenna", 38, false, false}, {"Aldo", 61, true, true}};
        for (int n = 0; n < 2; ++n) {
            _clientinfo client = StoredClient(n);
            uint8_t state = Util::InfoRec()->xstate_num;
            std::memset(client.Name, 0, sizeof client.Name);
            std::strncpy(client.Name, lives[n].name, sizeof client.Name - 1);
            client.ActualAge = client.NearestAge = static_cast<int16_t>(lives[n].age);
            client.Male = lives[n].male ? 1 : 0;
            client.Preferred = lives[n].preferred ? 1 : 0;
            client.Plus = 0;
            client.Smoker = 0;
            client.FaceAmount = 400000;
            Util::LocGetPutClientInfo(true, false, static_cast<int16_t>(n), client, state);
        }
        Util::InfoRec()->FirstToDie = '1';
        Util::LocSaveInfoRec();
        client_->FormLoadClient();
    }

    // A fresh program ini (no stored categories or premium modes) and the two lives.
    void FreshStart() {
        Exit();
        std::remove(folder_.PathOf("Morva.prm").c_str());
        StartAgain();
        PutClients();
        dialogs_.clear();
    }

    void Do(const Step& step) {
        TMultiZebForm* comparison = windows_->ExistingComparison();
        switch (step.act) {
            case Act::Compare: break;
            case Act::JointButton: mainWindow_->Model().JointLifePressed(); break;
            case Act::IllnessButton: mainWindow_->Model().CriticalIllnessPressed(); break;
            case Act::JointType: {
                QRadioButton* button = step.arg == '2'   ? client_->Last2Die
                                       : step.arg == '3' ? client_->Last2DiePrem
                                                         : client_->First2Die;
                ASSERT_TRUE(button->isVisible());
                button->click();
                break;
            }
            case Act::IllnessChoice:
                ASSERT_TRUE(client_->CIGroup->isVisible());
                client_->CIButtons->button(step.arg)->click();
                break;
            case Act::Choose: {
                ASSERT_NE(comparison, nullptr);
                const int index = comparison->cbxCategory->findText(step.chosen);
                ASSERT_GE(index, 0) << step.chosen;
                comparison->cbxCategory->setCurrentIndex(index);
                break;
            }
            case Act::Premium:
                ASSERT_NE(comparison, nullptr);
                comparison->OptionItem(static_cast<ComparisonOptionItem>(step.arg))->trigger();
                break;
            case Act::Restart: Restart(); break;
        }
        windows_->CheckForQuickExit();
    }

    // F3 from the main window or the client window.
    TMultiZebForm* F3(bool fromClient) {
        if (fromClient)
            client_->CompareNow();
        else
            mainWindow_->FormKeyDown(Qt::Key_F3, Qt::NoModifier);
        return windows_->ExistingComparison();
    }

    // One sequence from a fresh program; after every step F3 (by turns from
    // the main window and the client window) shows the mode's state.
    void Run(const std::vector<Step>& sequence, std::string where) {
        FreshStart();
        for (const Step& step : sequence) {
            where += " > " + StepName(step);
            Do(step);
            ExpectDialogs(Asks::InStep, step, where + ": in the step");
            ExpectState(F3(++f3_ % 2 == 0), step, where);
        }
    }
    int f3_ = 0;

    // The dialogs asked since the last look, each where the step expects it.
    void ExpectDialogs(Asks where, const Step& step, const std::string& at) {
        std::vector<std::string> expected;
        if (step.asks == where) expected.push_back(kCombined);
        EXPECT_EQ(dialogs_, expected) << at;
        dialogs_.clear();
    }

    void ExpectState(TMultiZebForm* comparison, const Step& step, const std::string& where) {
        ASSERT_NE(comparison, nullptr) << where;
        ASSERT_TRUE(comparison->isVisible()) << where;
        const bool joint = TestProgram::Context().IsJoint != 0;
        // The mode's stored category, quoted without a dialog (the combined
        // category asks once for its categories when the mode comes to it).
        ExpectDialogs(Asks::AtF3, step, where + ": at F3");
        EXPECT_EQ(comparison->cbxCategory->currentText().toStdString(), step.shows) << where;
        const int index = comparison->cbxCategory->currentIndex();
        ASSERT_GE(index, 0) << where;
        const char letter = comparison->ComboEntries()[static_cast<size_t>(index)].letter;
        EXPECT_EQ(comparison->CategoriesToBeLookedUp(), letter ? std::string(1, letter) : comparison->Categories)
            << where;
        ASSERT_GT(comparison->NumProds(), 0) << where;

        // The client window's title names the mode the main window is in.
        const char* modeTitle = "Vellomark Quotation System";
        if (mainWindow_->Model().Colour() == PanelColour::Blue) modeTitle = "Vellomark Joint Life System";
        if (mainWindow_->Model().Colour() == PanelColour::Yellow) modeTitle = "Vellomark Critical Illness";
        EXPECT_EQ(client_->windowTitle().toStdString(), std::string("Enter Client Information ") + modeTitle) << where;

        // The premium columns of the mode's premium mode; monthly is never annual.
        for (int item = Annual1; item <= AnnualQuarterly1; ++item)
            EXPECT_EQ(comparison->OptionItem(static_cast<ComparisonOptionItem>(item))->isChecked(),
                      item == step.premium)
                << where << ": item " << item;
        const bool twoColumns = step.premium >= AnnualMonthly1;
        const ComparisonColumns& columns = comparison->Model().Columns();
        EXPECT_EQ(columns.TwoColumn(), twoColumns) << where;
        // The premium columns' headers are the ticked item's, as is the mode
        // the heading shows and the option the lookup was made with.
        const char* modalHeader[] = {" Annual", " Monthly", " Half", " Quarterly", " Monthly", " Half", " Quarterly"};
        EXPECT_EQ(comparison->Model().CellText(0, columns.GridColumn(ComparisonColumns::Premium)).toStdString(),
                  modalHeader[step.premium])
            << where;
        if (twoColumns) {
            EXPECT_EQ(comparison->Model().CellText(0, columns.GridColumn(ComparisonColumns::FirstPremium)).toStdString(),
                      " Annual")
                << where;
        }
        const char* showing[] = {"A(n)nual", "(M)onthly", "(H)alf", "(Q)uarterly", "(M)onthly", "(H)alf", "(Q)uarterly"};
        EXPECT_TRUE(comparison->PerYearL->text().startsWith(showing[step.premium]))
            << where << ": " << comparison->PerYearL->text().toStdString();
        if (twoColumns)
            for (int row = 1; row < comparison->Model().GridRowCount(); ++row) {
                const QString annual = comparison->Model().CellText(row, columns.GridColumn(ComparisonColumns::FirstPremium));
                const QString modal = comparison->Model().CellText(row, columns.GridColumn(ComparisonColumns::Premium));
                if (!annual.isEmpty() && annual[0].isDigit()) {
                    EXPECT_NE(annual, modal) << where << ": row " << row;
                }
            }

        // The classes as entered: Regular and Preferred, never Plus.
        EXPECT_EQ(client_->ClientNum(), 0) << where;
        EXPECT_EQ(client_->Healthcb->currentText().toStdString(), "Regular") << where;
        EXPECT_FALSE(comparison->MalePref->text().contains("Plus")) << where << ": " << comparison->MalePref->text().toStdString();
        if (!joint) {
            EXPECT_EQ(StoredClient(0).Plus, 0) << where;
            EXPECT_EQ(StoredClient(1).Plus, 0) << where;
        }
        EXPECT_EQ(StoredClient(0).Preferred, 0) << where;
        EXPECT_EQ(StoredClient(1).Preferred, 1) << where;

        // The Options items of the mode.
        for (ComparisonOptionItem item : {WaiversOn1, TwoLivesSpouse1, TwolivesMultilife1}) {
            EXPECT_EQ(comparison->OptionItem(item)->isVisible(), !joint) << where << ": item " << item;
            if (joint) {
                EXPECT_FALSE(comparison->OptionItem(item)->isChecked()) << where << ": item " << item;
            }
        }
        EXPECT_EQ(comparison->OptionItem(JointAgePremiumCombination1)->isVisible(), joint) << where;

        // The third row, or the last of a shorter list.
        ExpectRowOpensItsOwnProduct(comparison, std::min(3, comparison->NumProds()), where);
    }
};

// Sequences of switches an agent makes, each from a fresh program (whose
// comparison window is made at the first F3, in the mode of the first step);
// after every step F3 (by turns from the main window and the client window)
// shows the mode's stored category, the premium columns of the premium item
// ticked, the classes and Options items, the client window titled by the
// mode, and the third row opens as itself.
TEST_F(ModeTable, EverySwitchSequenceShowsTheStateOfTheModeItIsIn) {
    const std::vector<std::vector<Step>> sequences = {
        // Each joint type keeps its own category, also the multiple entry's position.
        {{Act::JointButton, 0, "", kJointTerm, Annual1},
         {Act::Choose, 0, kJointUL, kJointUL, Annual1},
         {Act::JointType, '2', "", kSurvivorUL, Annual1},
         {Act::Premium, AnnualMonthly1, "", kSurvivorUL, AnnualMonthly1},
         {Act::JointType, '1', "", kJointUL, AnnualMonthly1},
         {Act::JointType, '3', "", kSurvivorFirst, AnnualMonthly1},
         {Act::JointType, '2', "", kSurvivorUL, AnnualMonthly1},
         {Act::Restart, 0, "", kSingle20, Annual1},
         {Act::JointButton, 0, "", kSurvivorUL, Annual1}},
        // F3 in joint life after critical illness quotes the last-to-die category.
        {{Act::JointButton, 0, "", kJointTerm, Annual1},
         {Act::Choose, 0, kJointUL, kJointUL, Annual1},
         {Act::JointType, '2', "", kSurvivorUL, Annual1},
         {Act::JointType, '3', "", kSurvivorFirst, Annual1},
         {Act::IllnessButton, 0, "", kIllness10, Annual1},
         {Act::JointButton, 0, "", kSurvivorFirst, Annual1},
         {Act::JointType, '2', "", kSurvivorUL, Annual1},
         {Act::JointButton, 0, "", kSingle20, Annual1}},
        // A restart in joint life: Regular stays Regular in single life.
        {{Act::JointButton, 0, "", kJointTerm, Annual1}, {Act::Restart, 0, "", kSingle20, Annual1}},
        // The joint Options menu, and its premium mode left behind with joint life.
        {{Act::JointButton, 0, "", kJointTerm, Annual1},
         {Act::Premium, AnnualMonthly1, "", kJointTerm, AnnualMonthly1},
         {Act::JointButton, 0, "", kSingle20, Annual1},
         {Act::Premium, Monthly1, "", kSingle20, Monthly1},
         {Act::IllnessButton, 0, "", kIllness10, Annual1},
         {Act::JointButton, 0, "", kJointTerm, Annual1},
         {Act::JointButton, 0, "", kSingle20, Annual1},
         {Act::Restart, 0, "", kSingle20, Annual1}},
        // The critical-illness choices share their category position and keep the premium mode.
        {{Act::IllnessButton, 0, "", kIllness10, Annual1},
         {Act::Choose, 0, "20 Year Critical Illness", "20 Year Critical Illness", Annual1},
         {Act::IllnessChoice, 2, "", "20 Year CI with ROP", Annual1},
         {Act::Premium, AnnualQuarterly1, "", "20 Year CI with ROP", AnnualQuarterly1},
         {Act::IllnessChoice, 3, "", "20 Year CI with ROP and ROP on Death", AnnualQuarterly1},
         {Act::IllnessButton, 0, "", kSingle20, Annual1},
         {Act::IllnessButton, 0, "", "20 Year CI with ROP and ROP on Death", Annual1},
         {Act::Restart, 0, "", kSingle20, Annual1}},
        // Critical illness straight back to single life, also after a restart.
        {{Act::IllnessButton, 0, "", kIllness10, Annual1},
         {Act::Premium, Monthly1, "", kIllness10, Monthly1},
         {Act::IllnessButton, 0, "", kSingle20, Annual1},
         {Act::Restart, 0, "", kSingle20, Annual1},
         {Act::IllnessButton, 0, "", kIllness10, Annual1},
         {Act::IllnessButton, 0, "", kSingle20, Annual1}},
        // A restart in each mode: each keeps its category; single life its premium mode.
        {{Act::Compare, 0, "", kSingle20, Annual1},
         {Act::Choose, 0, kWholeLife, kWholeLife, Annual1},
         {Act::Premium, AnnualHalf1, "", kWholeLife, AnnualHalf1},
         {Act::Restart, 0, "", kWholeLife, AnnualHalf1},
         {Act::JointButton, 0, "", kJointTerm, Annual1},
         {Act::JointType, '3', "", kSurvivorFirst, Annual1},
         {Act::Restart, 0, "", kWholeLife, AnnualHalf1},
         {Act::JointButton, 0, "", kSurvivorFirst, Annual1},
         {Act::JointType, '1', "", kJointTerm, Annual1},
         {Act::Choose, 0, kJointUL, kJointUL, Annual1},
         {Act::Restart, 0, "", kWholeLife, AnnualHalf1},
         {Act::JointButton, 0, "", kJointUL, Annual1},
         {Act::IllnessButton, 0, "", kIllness10, Annual1},
         {Act::Choose, 0, "Critical Illness to Age 65", "Critical Illness to Age 65", Annual1},
         {Act::Restart, 0, "", kWholeLife, AnnualHalf1},
         {Act::IllnessButton, 0, "", "Critical Illness to Age 65", Annual1}},
    };
    Open();
    for (size_t s = 0; s < sequences.size(); ++s) Run(sequences[s], "sequence " + std::to_string(s + 1));
}

// The combined category stored for last-to-die, reached again by switching
// joint types: F3 asks for its categories once and then compares them, at
// the combined category's own premium mode (annual and quarterly at first).
TEST_F(ModeTable, CombinedAfterJointSwitchAsksOnceAndComparesItsPremiumColumns) {
    acceptCombined_ = true;
    Open();
    Run({{Act::JointButton, 0, "", kJointTerm, Annual1},
         {Act::JointType, '2', "", kSurvivorUL, Annual1},
         {Act::Choose, 0, kCombined, kCombined, AnnualQuarterly1, Asks::InStep},
         {Act::JointType, '1', "", kJointTerm, Annual1},
         {Act::JointType, '2', "", kCombined, AnnualQuarterly1, Asks::AtF3},
         {Act::Compare, 0, "", kCombined, AnnualQuarterly1},
         {Act::Premium, AnnualMonthly1, "", kCombined, AnnualMonthly1},
         {Act::JointType, '3', "", kSurvivorFirst, Annual1},
         {Act::JointType, '2', "", kCombined, AnnualMonthly1, Asks::AtF3},
         {Act::IllnessButton, 0, "", kIllness10, Annual1},
         {Act::JointButton, 0, "", kCombined, AnnualQuarterly1, Asks::AtF3},
         {Act::Restart, 0, "", kSingle20, Annual1},
         {Act::JointButton, 0, "", kCombined, AnnualQuarterly1, Asks::AtF3}},
        "combined after a joint-type switch");
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
