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
#include "quote/comparison/comparison_service.h"
#include "quote/windows/client_form.h"
#include "print/windows/print_windows.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/single_product_windows.h"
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
        std::remove(folder_.PathOf("email.tmp").c_str());
        mainWindow_ = std::make_unique<TMainMenuForm>(TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(),
                                                      TestProgram::Updates(), forms_);
        // A category dialog is counted and cancelled: F3 should quote at once.
        windows_ = std::make_unique<ClientQuoteWindows>(
            TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_, TestProgram::Subsystems().health,
            [this](QDialog& dialog) {
                dialogs_.push_back(dialog.windowTitle().toStdString());
                return int{QDialog::Rejected};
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
    client_->CIButtons->button(2)->setChecked(true);
    prompter_.boxes.clear();
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQCILife);
    EXPECT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(TestProgram::Context().IsCI, 0);
    EXPECT_EQ(TestProgram::Context().IsJoint, 0);
    EXPECT_EQ(mainWindow_->Model().Colour(), PanelColour::Red);
    EXPECT_FALSE(client_->CIGroup->isVisible());
    EXPECT_TRUE(client_->StateSF->isVisible());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
