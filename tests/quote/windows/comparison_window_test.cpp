// The comparison window over the demo data on Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QMimeData>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cstring>
#include <memory>

#include "frame/core/frame_services.h"
#include "frame/core/engine_wrappers.h"
#include "engine/base/case_insensitive_path.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "frame/subsystems/health_services.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>

#include "frame/core/named_settings.h"
#include "frame/core/print_strings.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/xr_spin_edit.h"
#include "platform/ini_file.h"
#include "print/windows/print_windows.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/widgets/comparison_cell_painter.h"
#include "quote/comparison/comparison_service.h"
#include "quote/commands/company_forms.h"
#include "quote/widgets/form_atb.h"
#include "quote/widgets/hint_form.h"
#include "quote/widgets/int_dialog.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/single_zeb_form.h"
#include "quote/windows/single_product_windows.h"
#include "quote/widgets/options_form.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/quote/windows/fake_product_list.h"
#include "print/pages/page_recording_device.h"
#include "tests/support/test_program.h"

namespace {

// A reason wider than its premium cell ends in an ellipsis inside the cell;
// a figure that fits is drawn whole.
TEST(ComparisonCellPainting, TextWiderThanItsCellEndsInAnEllipsis) {
    PageRecordingDevice device(800, 200, 96, 96);
    QPainter painter(&device);
    ComparisonCellLook look;
    look.premiumColumn = true;
    look.text = "Not available in California";
    PaintComparisonCell(painter, QRect(0, 0, 80, 20), look);
    look.text = "1,234.00";
    PaintComparisonCell(painter, QRect(0, 20, 200, 20), look);
    painter.end();
    std::vector<PageText> texts;
    for (const PageItem& item : device.Page().items)
        if (const auto* text = std::get_if<PageText>(&item)) texts.push_back(*text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].text.endsWith(QChar(0x2026))) << texts[0].text.toStdString();
    EXPECT_LE(texts[0].end, 80);
    EXPECT_EQ(texts[1].text, "1,234.00");
}

class ComparisonWindow : public FrameTest {
protected:
    // Dialogs are answered here, never shown modally: cancelled unless a test says otherwise.
    ~ComparisonWindow() override {
        FreeWindow();
        windows_.reset();
    }
    std::function<int(QDialog&)> RunModal() {
        return [this](QDialog& dialog) {
            ++dialogs_;
            return answer_ ? answer_(dialog) : int{QDialog::Rejected};
        };
    }
    void Open(bool canadian = false) {
        WriteDemoSet(canadian);
        ASSERT_EQ(StartProgram(), 0);
        windows_ = std::make_unique<ClientQuoteWindows>(
            TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_, TestProgram::Subsystems().health, RunModal());
        TestProgram::Subsystems().quote = windows_.get();
    }
    // The window made here, reaching the program's single-product windows.
    TMultiZebForm* MakeWindow(ComparisonWindowLinks links, ClientHealth* health = nullptr) {
        links.openRow = [this](int resultIndex) { windows_->SingleWindows().OpenComparisonRow(resultIndex); };
        links.resetTableRatedWindows = [this] { windows_->SingleWindows().ResetTableRatedWindows(); };
        links.saveHealthSettings = [health = TestProgram::Subsystems().health] {
            if (health) health->LoadSaveHealthIni(false);
        };
        form_ = std::make_unique<TMultiZebForm>(TestProgram::Context(), TestProgram::Services(), printing_, windows_->Dialogs(),
                                                std::move(links), health, &forms_, RunModal());
        return form_.get();
    }
    // Ends the window made here; the dialogs it shares stay with the program's windows.
    void FreeWindow() { form_.reset(); }
    // The program's window, shown anew.
    TMultiZebForm* ShowAnew() {
        windows_.reset();
        windows_ = std::make_unique<ClientQuoteWindows>(
            TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_, TestProgram::Subsystems().health, RunModal());
        TestProgram::Subsystems().quote = windows_.get();
        windows_->ShowComparison();
        return windows_->ExistingComparison();
    }
    // The 20-year term category of the demo data.
    void ChooseTwentyYearTerm(TMultiZebForm* form) {
        const int index = form->cbxCategory->findText("20", Qt::MatchContains);
        ASSERT_GE(index, 0);
        // The window may have restored that category already: choose it afresh.
        if (form->cbxCategory->currentIndex() == index) {
            QSignalBlocker block(form->cbxCategory);
            form->cbxCategory->setCurrentIndex(index == 0 ? 1 : 0);
        }
        form->cbxCategory->setCurrentIndex(index);
    }
    int Messages(const std::string& text) const {
        int n = 0;
        for (const auto& box : prompter_.boxes) n += box.text == text;
        return n;
    }

    // The combo index of the entry named text, -1 when none.
    static int EntryNamed(TMultiZebForm* form, const QString& text) { return form->cbxCategory->findText(text); }

    RecordingSubsystems standIns_{&prompter_};
    std::function<int(QDialog&)> answer_;
    int dialogs_ = 0;
    // The printing windows the quote windows print with, made as they are used.
    PrintWindowServices printing_{TestProgram::Context(), {&prompter_, &clock_, nullptr}, nullptr};
    std::unique_ptr<ClientQuoteWindows> windows_;
    LibraryCompanyForms forms_{context_};
    std::unique_ptr<TMultiZebForm> form_;
};

TEST_F(ComparisonWindow, ShowsTheEngineRowsInOrderWithProgress) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ASSERT_NE(form, nullptr);
    ChooseTwentyYearTerm(form);
    const int count = form->NumProds();
    ASSERT_GT(count, 12);
    EXPECT_EQ(form->ProgressCaptions().front(), "Engine: Engine Setup");
    EXPECT_EQ(form->ProgressCaptions().back(), "Engine: Idle");
    EXPECT_EQ(form->NumProdNum->text(), QString::number(count));
    EXPECT_FALSE(form->Panel1->isVisible());
    EXPECT_TRUE(form->sgResults->isVisible());

    // Rows in the engine's order: each premium cell is the engine's line.
    const auto lines = ComparisonService::ReadTexts(count);
    ComparisonModel& model = form->Model();
    const int premiumColumn = model.Columns().GridColumn(ComparisonColumns::Premium);
    const int classColumn = model.Columns().GridColumn(ComparisonColumns::ClassText);
    ASSERT_EQ(model.GridRowCount(), count + 1);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(model.CellText(i + 1, premiumColumn).toStdString(), lines[static_cast<size_t>(i)].premium2);
        EXPECT_EQ(model.CellText(i + 1, classColumn).toStdString(), lines[static_cast<size_t>(i)].classText);
    }
    EXPECT_EQ(model.CellText(1, 0).toStdString(), lines[0].companyName);
    EXPECT_FALSE(lines[0].premium2.empty()) << "first premium " << lines[0].premium1;
    EXPECT_EQ(model.CellText(0, premiumColumn), " Annual");
    // The headings are the model's header data, not a row; the rows are the results.
    EXPECT_EQ(model.rowCount(), count);
    EXPECT_EQ(model.headerData(premiumColumn, Qt::Horizontal).toString(), " Annual");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Company Name (Click to sort V)");
    EXPECT_EQ(model.data(model.index(0, premiumColumn), Qt::DisplayRole).toString().toStdString(), lines[0].premium2);
    EXPECT_FALSE(model.data(model.index(0, 0), ComparisonModel::HeadingRowRole).toBool());
    // Each heading is drawn by the cell painter, in the height of a row.
    QHeaderView* headings = form->sgResults->horizontalHeader();
    ASSERT_TRUE(headings->isVisible());
    EXPECT_EQ(headings->height(), form->sgResults->verticalHeader()->defaultSectionSize());
    const QImage headingImage = headings->viewport()->grab().toImage();
    for (int column = 0; column < model.columnCount(); ++column) {
        const QRect cell(headings->sectionViewportPosition(column), 0, headings->sectionSize(column), headings->height());
        QImage drawn(cell.size(), headingImage.format());
        drawn.fill(Qt::black);
        QPainter painter(&drawn);
        painter.setFont(headings->font());
        PaintComparisonCell(painter, QRect(QPoint(0, 0), cell.size()), model.CellLook(0, column));
        painter.end();
        EXPECT_EQ(headingImage.copy(cell), drawn) << "column " << column;
    }
    EXPECT_EQ(form->FileFirst12->text(), "File First 12 Products");
    // Filing waits for a Pick 12 product list to file into.
    EXPECT_FALSE(form->FileFirst12->isEnabled());

    // Number Results: "  1: " before the first name, blank names on repeats.
    form->NumberResults1->trigger();
    EXPECT_TRUE(model.CellText(1, 0).startsWith("  1: "));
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

// Every demo category has products, and a client past every issue age gets
// each product's reason: the case without products is a company that offers
// none.
TEST_F(ComparisonWindow, NoProductsForTheCase) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ASSERT_GT(form->NumProds(), 0);
    form->SetSingleCompanyCompCode("QQQQ");
    form->BuildAllATBCategories();
    windows_->CheckForQuickExit();
    EXPECT_EQ(form->NumProds(), 0);
    EXPECT_EQ(Messages("No Products are available for this case"), 1);
    EXPECT_EQ(form->Model().GridRowCount(), 1);  // the column headers only
    EXPECT_FALSE(form->FileFirst12->isEnabled());
    EXPECT_EQ(form->FileFirst12->text(), "File all Products");
}

TEST_F(ComparisonWindow, InputDuringALookupWaitsForItsEnd) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    const int callsBefore = form->Lookup().EngineCalls();
    bool ranInside = false;
    bool clickHandledInside = false;
    bool checkedInside = false;
    // A timer tick inside the lookup: a click on row 3 and a refresh request.
    QTimer::singleShot(0, form, [&] {
        ranInside = form->Busy();
        QPoint atRow3 = form->sgResults->visualRect(form->Model().GridIndex(3, 0)).center();
        QApplication::postEvent(form->sgResults->viewport(),
                                new QMouseEvent(QEvent::MouseButtonPress, atRow3, form->sgResults->viewport()->mapToGlobal(atRow3),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        form->ForceGetResultsNeeded = true;
        windows_->CheckForQuickExit();
        form->GetZEBResults();
        QTimer::singleShot(0, form, [&] {
            checkedInside = form->Busy();
            clickHandledInside = form->Model().Selection().InRowsSel(3);
        });
    });
    ChooseTwentyYearTerm(form);
    EXPECT_TRUE(ranInside);
    EXPECT_TRUE(checkedInside);
    EXPECT_FALSE(clickHandledInside);
    EXPECT_EQ(form->Lookup().EngineCalls(), callsBefore + 1);
    // Once the lookup has ended, the queued click selects its row and the
    // pending refresh runs at the next tick.
    EXPECT_TRUE(form->Model().Selection().InRowsSel(3));
    windows_->CheckForQuickExit();
    EXPECT_EQ(form->Lookup().EngineCalls(), callsBefore + 2);
}

TEST_F(ComparisonWindow, HeaderClickOrdersTheColumnAndKeepsTheSelectedResult) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ChooseTwentyYearTerm(form);
    ComparisonModel& model = form->Model();
    form->RowClick(2, Qt::NoModifier);
    const QString premium = model.CellText(2, model.Columns().GridColumn(ComparisonColumns::Premium));
    form->HeaderClick(model.Columns().GridColumn(ComparisonColumns::Product));
    EXPECT_EQ(form->SortCol(), ComparisonColumns::Product);
    ASSERT_EQ(model.Selection().Rows().size(), 1u);
    const int row = model.Selection().Rows().front();
    EXPECT_EQ(model.CellText(row, model.Columns().GridColumn(ComparisonColumns::Premium)), premium);
    // Product names come in order now.
    const int product = model.Columns().GridColumn(ComparisonColumns::Product);
    for (int r = 2; r < model.GridRowCount(); ++r)
        EXPECT_LE(QString::compare(model.CellText(r - 1, product), model.CellText(r, product), Qt::CaseInsensitive), 0)
            << r;
    // The rows kept from the lookup, reordered, are the engine's rows in its new order.
    const auto lines = ComparisonService::ReadTexts(form->NumProds());
    const int premiumColumn = model.Columns().GridColumn(ComparisonColumns::Premium);
    for (int i = 0; i < form->NumProds(); ++i) {
        EXPECT_EQ(model.CellText(i + 1, premiumColumn).toStdString(), lines[static_cast<size_t>(i)].premium2) << i;
        EXPECT_EQ(model.CellText(i + 1, product).toStdString(), lines[static_cast<size_t>(i)].productName) << i;
    }
}

TEST_F(ComparisonWindow, MultipleCategoriesGroupsTheRowsPerCategory) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ChooseTwentyYearTerm(form);
    const char twenty = form->Category();
    form->NumberResults1->trigger();
    ASSERT_TRUE(form->NumberResults);

    // Tick the 20-year term and two other categories, one of them with no
    // product for this client when the demo data has one; 10 per category.
    std::vector<int> ticked;
    std::vector<std::string> names;
    answer_ = [&](QDialog& dialog) {
        auto& atb = static_cast<TFormATB&>(dialog);
        EXPECT_EQ(atb.windowTitle(), "Multiple Categories");
        EXPECT_FALSE(atb.gbNumResults->isHidden());
        atb.AllOffClick();
        const auto items = atb.Items();
        for (size_t i = 0; i < items.size() && ticked.size() < 3; ++i)
            if (items[i].letter == twenty || ticked.size() < 2) {
                if (items[i].letter == twenty || std::find(ticked.begin(), ticked.end(), static_cast<int>(i)) == ticked.end())
                    ticked.push_back(static_cast<int>(i));
            }
        std::sort(ticked.begin(), ticked.end());
        ticked.erase(std::unique(ticked.begin(), ticked.end()), ticked.end());
        for (int i : ticked) {
            atb.SetTicked(i, true);
            names.push_back(items[static_cast<size_t>(i)].name);
        }
        atb.SetNumResults(10);
        return int{QDialog::Accepted};
    };
    form->btnMultipleCategoriesClick();
    ASSERT_EQ(form->ATBoard, ATB_MULTI_CAT);
    EXPECT_EQ(form->Category(), 'Z');
    EXPECT_EQ(form->CategoriesToBeLookedUp().size(), ticked.size());
    EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), -1, Util::ATB_MAX_NUM_RESULTS, 0), 10);
    std::string saved = ":";
    for (int i : ticked) saved += std::to_string(i) + ":";
    EXPECT_EQ(Util::LoadPrmStr(TestProgram::Context(), -1, Util::MULTI_CAT_SELECTIONS, ""), saved);

    // Each category with products has one header row naming it; its results
    // are numbered from 1, at most 10 of them.
    ComparisonModel& model = form->Model();
    int headers = 0, inGroup = 0, numbered = 0;
    std::vector<std::string> headerNames;
    for (int row = 1; row < model.GridRowCount(); ++row) {
        if (model.GetMappedRow(row) < 0) {
            ++headers;
            headerNames.push_back(model.CellText(row, 0).toStdString());
            inGroup = numbered = 0;
            continue;
        }
        ASSERT_GT(headers, 0) << "a result before the first header row";
        EXPECT_LE(++inGroup, 10);
        const QString company = model.CellText(row, 0);
        if (!company.isEmpty()) {
            EXPECT_TRUE(company.startsWith(QString::fromStdString(ResultNumberPrefix(++numbered)))) << company.toStdString();
        }
    }
    EXPECT_GE(headers, 1);
    EXPECT_LE(headers, static_cast<int>(ticked.size()));
    for (const std::string& name : headerNames)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(model.GridRowCount() - 1 - headers, form->NumProds());
    // The heading rows are rows marked by a role: a filter on it leaves the results.
    QSortFilterProxyModel results;
    results.setSourceModel(&model);
    results.setFilterRole(ComparisonModel::HeadingRowRole);
    results.setFilterFixedString("false");
    EXPECT_EQ(results.rowCount(), form->NumProds());

    // The combined mode shows annual and quarterly premiums without the
    // single modes; back in one category, the mode chosen there returns.
    form->OptionItem(AnnualMonthly1)->trigger();
    answer_ = [](QDialog& dialog) {
        static_cast<TFormATB&>(dialog).AllOnClick();
        return int{QDialog::Accepted};
    };
    form->cbxCategory->setCurrentIndex(EntryNamed(form, "Combined Category Analysis"));
    ASSERT_EQ(form->ATBoard, ATB_COMBINED_CAT);
    EXPECT_TRUE(form->OptionItem(AnnualQuarterly1)->isChecked());
    EXPECT_FALSE(form->OptionItem(Monthly1)->isEnabled());
    EXPECT_EQ(form->Model().CellText(0, form->Model().Columns().GridColumn(ComparisonColumns::Premium)), " Quarterly");
    form->cbxCategory->setCurrentIndex(form->cbxCategory->findText("20", Qt::MatchContains));
    EXPECT_TRUE(form->OptionItem(AnnualMonthly1)->isChecked());
    EXPECT_TRUE(form->OptionItem(Monthly1)->isEnabled());

    // Confirming nothing returns to the 20-year term.
    answer_ = [](QDialog& dialog) {
        static_cast<TFormATB&>(dialog).AllOffClick();
        return int{QDialog::Accepted};
    };
    form->btnMultipleCategoriesClick();
    EXPECT_EQ(form->ATBoard, ATB_NOOPTION);
    EXPECT_EQ(form->Category(), twenty);
    EXPECT_EQ(form->cbxCategory->currentIndex(), TestProgram::Context().Modes.LastSingleCategory());
}

TEST_F(ComparisonWindow, SavedSelectionsAndJointCategoriesFollowTheMode) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    answer_ = [](QDialog& dialog) {
        auto& atb = static_cast<TFormATB&>(dialog);
        atb.AllOffClick();
        atb.SetTicked(1, true);
        return int{QDialog::Accepted};
    };
    // Joint quoting keeps its own selection under its own keys.
    TestProgram::Context().IsJoint = -1;
    form->cbxCategory->blockSignals(true);
    form->cbxCategory->setCurrentIndex(EntryNamed(form, "Multiple Categories"));
    form->cbxCategory->blockSignals(false);
    form->LastATBValue = ATB_NOOPTION;
    EXPECT_TRUE(form->GetCategory(true));
    std::unique_ptr<IniFile> ini = Util::CreateMyIni(TestProgram::Context(), "");
    EXPECT_EQ(ini->ReadString("Prm", "Multiple Joint Categories Selection", "none"), ":1:");
    EXPECT_EQ(ini->ReadString("Prm", "Multiple Categories Selection", "none"), "none");

    // Each joint type gets back the category last used with it (the switches
    // keep this engine: only the positions are looked at).
    auto switchTo = [form](QuotingMode mode) {
        form->KeepModeCategory();
        SwitchQuotingMode(TestProgram::Context(), mode, [](const QuotingModeState&) { return true; });
        form->ModeSwitched();
    };
    auto choose = [form](int index) {
        form->cbxCategory->blockSignals(true);
        form->cbxCategory->setCurrentIndex(index);
        form->cbxCategory->blockSignals(false);
    };
    switchTo(QuotingMode::FirstToDie);
    choose(2);
    switchTo(QuotingMode::LastToDie);
    EXPECT_EQ(form->cbxCategory->currentIndex(), 0);  // nothing saved for last-to-die yet
    choose(3);
    switchTo(QuotingMode::FirstToDie);
    EXPECT_EQ(form->cbxCategory->currentIndex(), 2);
    // The last-to-die choice is also its named setting.
    EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), -1, Util::JTLast2DIE, -1), 3);
    switchTo(QuotingMode::LastToDie);
    EXPECT_EQ(form->cbxCategory->currentIndex(), 3);
    switchTo(QuotingMode::SingleLife);
}

TEST_F(ComparisonWindow, OptionsMenuGivesTheLookupItsOptionsAndHeaders) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ChooseTwentyYearTerm(form);
    ComparisonModel& model = form->Model();
    EXPECT_EQ(form->GetOptions(), OptionBit(ODAnnual));
    form->OptionItem(AnnualMonthly1)->trigger();
    EXPECT_FALSE(form->OptionItem(Annual1)->isChecked());
    EXPECT_EQ(form->GetOptions(), OptionBit(ODAnnualModal) | OptionBit(ODMonthly));
    EXPECT_TRUE(form->ForceGetResultsNeeded);
    windows_->CheckForQuickExit();
    EXPECT_FALSE(form->ForceGetResultsNeeded);
    EXPECT_EQ(model.CellText(0, model.Columns().GridColumn(ComparisonColumns::FirstPremium)), " Annual");
    EXPECT_EQ(model.CellText(0, model.Columns().GridColumn(ComparisonColumns::Premium)), " Monthly");
    EXPECT_EQ(windows_->Dialogs().Options().GetOption(), 'M');
    // The rows stand in annual order and the Annual heading is the one marked.
    const int annual = model.Columns().GridColumn(ComparisonColumns::FirstPremium);
    EXPECT_EQ(form->SortCol(), ComparisonColumns::FirstPremium);
    EXPECT_TRUE(model.CellLook(0, annual).sortHeader);
    EXPECT_FALSE(model.CellLook(0, model.Columns().GridColumn(ComparisonColumns::Premium)).sortHeader);
    double previous = 0;
    for (int row = 1; row < model.GridRowCount(); ++row) {
        const QString text = model.CellText(row, annual).remove(',');
        bool number = false;
        const double premium = text.toDouble(&number);
        if (!number) continue;
        EXPECT_GE(premium, previous) << row;
        previous = premium;
    }
    // A single premium mode marks its one premium column again.
    form->OptionItem(Monthly1)->trigger();
    windows_->CheckForQuickExit();
    EXPECT_EQ(form->SortCol(), ComparisonColumns::Premium);
    EXPECT_TRUE(model.CellLook(0, model.Columns().GridColumn(ComparisonColumns::Premium)).sortHeader);
    form->OptionItem(AnnualMonthly1)->trigger();
    windows_->CheckForQuickExit();

    // "Number Results" is kept for the next run.
    form->NumberResults1->trigger();
    EXPECT_TRUE(Util::LoadPrmBool(TestProgram::Context(), -1, Util::NUMBERF3RESULTS, false));
    form->NumberResults1->trigger();
    EXPECT_FALSE(Util::LoadPrmBool(TestProgram::Context(), -1, Util::NUMBERF3RESULTS, true));

    // A value column opens the quote value options; turning it on clears the
    // rating column and the numbers and goes back to annual premiums.
    form->OptionItem(AMB1)->trigger();
    ASSERT_TRUE(form->ShowRating);
    answer_ = [](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "OptionsForm");
        return int{QDialog::Accepted};
    };
    form->OptionItem(Accum1)->trigger();
    EXPECT_EQ(dialogs_, 1);
    EXPECT_FALSE(form->ShowRating);
    EXPECT_FALSE(form->OptionItem(AMB1)->isChecked());
    EXPECT_TRUE(form->OptionItem(Annual1)->isChecked());
    EXPECT_EQ(form->GetOptions() & OptionBit(ODAccumOn), OptionBit(ODAccumOn));
    form->OptionItem(Accum1)->trigger();
    EXPECT_EQ(form->GetOptions(), OptionBit(ODAnnual));
    EXPECT_EQ(form->PerYearL->text().toStdString(), Util::GetPrintString(TestProgram::Context(), PS_SHOW_YEARLY));
    EXPECT_TRUE(form->FaceAmount->text().startsWith(
        QString::fromStdString(Util::GetPrintString(TestProgram::Context(), PS_FACEAMOUNT))));
}

TEST_F(ComparisonWindow, RetainedCheckMarksComeBackAtTheNextStart) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    form->OptionItem(RetainAsDefaultValue1)->trigger();
    form->OptionItem(Quarterly1)->trigger();
    form->OptionItem(AMB1)->trigger();
    form->OptionItem(WaiversOn1)->trigger();
    form->close();
    form = ShowAnew();
    EXPECT_TRUE(form->OptionItem(RetainAsDefaultValue1)->isChecked());
    EXPECT_TRUE(form->OptionItem(Quarterly1)->isChecked());
    EXPECT_FALSE(form->OptionItem(Annual1)->isChecked());
    EXPECT_TRUE(form->OptionItem(WaiversOn1)->isChecked());
    EXPECT_TRUE(form->ShowRating);
    EXPECT_TRUE(form->Model().Columns().RatingShown());
}

// The Canadian setting warns above a critical-illness comparison; elsewhere no memo shows.
TEST_F(ComparisonWindow, CriticalIllnessWarningInTheCanadianSetting) {
    Open(true);
    ASSERT_TRUE(Util::IsCanadian());
    TestProgram::Context().IsCI = -1;
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    TestProgram::Context().IsCI = 0;
    EXPECT_TRUE(form->ULWarning->isVisibleTo(form));
    const QStringList lines = form->ULWarning->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.front(), "WARNING: The following is a price comparison ONLY of Critical Illness Insurance policies. ");
    EXPECT_EQ(lines.back(), "restrictions or other conditions required to be met in order to satisfy any definition.");
}

TEST_F(ComparisonWindow, NoWarningOutsideTheCanadianSetting) {
    Open();
    TestProgram::Context().IsCI = -1;
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    TestProgram::Context().IsCI = 0;
    EXPECT_FALSE(form->ULWarning->isVisibleTo(form));
}

TEST_F(ComparisonWindow, PositionKeptFromOneShowingToTheNext) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    form->move(123, 77);
    form->resize(900, 560);
    const QRect where = form->geometry();
    form->hide();
    EXPECT_EQ(ShowAnew()->geometry(), where);
}

TEST_F(ComparisonWindow, LabelsDescribeTheQuotedClientFromTheFirstShowing) {
    Open();
    // A male client: a label made before the lookup's snapshot reads "Female".
    _clientinfo& client = Util::InfoRec()->ClientInfo[0];
    client.Male = 1;
    const bool male = true;
    const QString ages = QString("Age: %1/%2").arg(client.ActualAge).arg(client.NearestAge);
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    EXPECT_TRUE(form->MalePref->text().startsWith(male ? "Male " : "Female ")) << form->MalePref->text().toStdString();
    EXPECT_TRUE(form->MalePref->text().contains(ages)) << form->MalePref->text().toStdString();
    EXPECT_TRUE(form->MalePref->isVisibleTo(form));
    EXPECT_EQ(form->AgeLast->text(), ages);
    EXPECT_EQ(form->FaceAmount->text(), "Face Amount 250,000");
}

// While a lookup runs, the labels already describe the client it quotes.
TEST_F(ComparisonWindow, LabelsDescribeTheQuotedClientDuringTheLookup) {
    Open();
    _clientinfo& client = Util::InfoRec()->ClientInfo[0];
    client.Male = 0;
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ASSERT_TRUE(form->MalePref->text().startsWith("Female ")) << form->MalePref->text().toStdString();
    client.Male = 1;
    QString during;
    bool busy = false;
    QTimer::singleShot(0, form, [&] {
        busy = form->Busy();
        during = form->MalePref->text();
    });
    form->ForceGetResultsNeeded = true;
    form->GetZEBResults();
    ASSERT_TRUE(busy);
    EXPECT_TRUE(during.startsWith("Male ")) << during.toStdString();
    EXPECT_TRUE(form->MalePref->text().startsWith("Male ")) << form->MalePref->text().toStdString();
}

// The lookup's progress lets the window paint (and timers run) only once
// the run has taken 50 ms, then at most that often; its captions are all kept.
TEST_F(ComparisonWindow, ProgressPaintsOnlyWhenTheLookupTakesFiftyMilliseconds) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ASSERT_NE(form, nullptr);
    struct Case {
        int64_t step;  // milliseconds between two readings of the clock
        bool ranInside;
    };
    for (const Case& c : {Case{0, false}, Case{50, true}}) {
        SCOPED_TRACE(c.step);
        clock_.steadyStep = c.step;
        bool ran = false;
        bool inside = false;
        QTimer::singleShot(0, form, [&] {
            ran = true;
            inside = form->Busy();
        });
        form->ForceGetResultsNeeded = true;
        form->GetZEBResults();
        EXPECT_EQ(inside, c.ranInside);
        EXPECT_EQ(form->ProgressCaptions().front(), "Engine: Engine Setup");
        EXPECT_EQ(form->ProgressCaptions().back(), "Engine: Idle");
        QApplication::processEvents();
        EXPECT_TRUE(ran);
    }
}

TEST_F(ComparisonWindow, OneCompanysProductsOfEveryCategory) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ChooseTwentyYearTerm(form);
    const char twenty = form->Category();
    const std::string code = ComparisonService::ReadTexts(1).at(0).companyCode;
    form->SetSingleCompanyCompCode(code);
    form->BuildAllATBCategories();
    windows_->CheckForQuickExit();
    EXPECT_TRUE(form->cbxCategory->isHidden());
    EXPECT_FALSE(form->ShowingProdsForACompExit->isHidden());
    ComparisonModel& model = form->Model();
    const auto lines = ComparisonService::ReadTexts(form->NumProds());
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) EXPECT_EQ(line.companyCode, code);
    int headers = 0;
    for (int row = 1; row < model.GridRowCount(); ++row) headers += model.GetMappedRow(row) < 0;
    EXPECT_GE(headers, 2);  // the company offers more than one category
    EXPECT_EQ(model.GridRowCount() - 1 - headers, form->NumProds());

    // Leaving it brings back the combo and its category.
    form->ShowingProdsForACompExitClick();
    EXPECT_FALSE(form->cbxCategory->isHidden());
    EXPECT_TRUE(form->SingleCompanyCompCode.empty());
    EXPECT_EQ(form->ATBoard, ATB_NOOPTION);
    EXPECT_EQ(form->Category(), twenty);
}

TEST_F(ComparisonWindow, QuoteValueOptionsDialog) {
    Open();
    TInfoRec* info = Util::InfoRec();
    ASSERT_NE(info, nullptr);
    Util::LocPut4DigitBCDValue("07.00", info->xpv_int_rate);
    Util::LocPut4DigitBCDValue("50.00", info->xpv_tax_rate);
    info->ClientInfo[0].ActualAge = 60;
    info->ClientInfo[0].NearestAge = 61;
    info->xpv_years = 50;
    TOptionsForm* options = &windows_->Dialogs().Options();
    options->SetOption('V');
    options->show();
    EXPECT_EQ(options->meIntRate->text(), "07.00");
    EXPECT_EQ(options->meTaxRate->text(), "50.00");
    EXPECT_EQ(options->lbATIValue->text(), "3.50");
    EXPECT_EQ(options->seTotalYears2->GetValue(), 50);
    EXPECT_EQ(options->seCompareToAge2->GetValue(), 100);
    EXPECT_EQ(options->ebNearestAge2->text(), "100");
    EXPECT_TRUE(options->gbInterestRate->isVisibleTo(options));
    // The down button: 49 years, nearest 61 + 49 = 110 held at 100; stored at once.
    options->Spinner(false);
    EXPECT_EQ(options->seTotalYears2->GetValue(), 49);
    EXPECT_EQ(info->xpv_years, 49);
    options->rbHigh->click();
    EXPECT_TRUE(info->xpv_high_side);
    options->hide();

    // With the switch pages, "Present Value" from the index page switches to 'V'.
    options->SetOption('I');
    options->MakeExtraTabSheetsVisible(true);
    options->ShowOptionsPageControl();
    EXPECT_FALSE(options->gbInterestRate->isVisibleTo(options));
    QTabBar* tabs = options->OptionsPageControl;
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2), "Interest Adjusted Index");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(options->GetOption(), 'V');
    EXPECT_TRUE(options->gbInterestRate->isVisibleTo(options));
    // An option without parameters keeps its tab hidden.
    options->MakeExtraTabSheetsVisible(false);
    options->SetOption('N');
    options->ShowOptionsPageControl();
    EXPECT_EQ(tabs->count(), 0);
}

TEST_F(ComparisonWindow, SortArrowKeepsClearOfTheHeaderText) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ChooseTwentyYearTerm(form);
    ComparisonModel& model = form->Model();
    const int premium = model.Columns().GridColumn(ComparisonColumns::Premium);
    const QFontMetrics metrics(form->sgResults->font());
    const QString caption = model.CellText(0, premium);
    EXPECT_GE(form->sgResults->columnWidth(premium), SortArrowHeaderWidth(metrics, caption));
    // The arrow starts right of the caption in the column as laid out.
    const QRect cell(0, 0, form->sgResults->columnWidth(premium), 18);
    const int textEnd = 5 + metrics.horizontalAdvance(caption);
    EXPECT_GT(SortArrowLeft(cell, textEnd, true), textEnd);
    EXPECT_LE(SortArrowLeft(cell, textEnd, true) + 8, cell.right());
    // A wide cell keeps the arrow at its usual place.
    EXPECT_EQ(SortArrowLeft(QRect(0, 0, 200, 18), 40, true), 199 - 32);

    // A wider window gives the names the room; the premium column keeps its width.
    const int company = form->sgResults->columnWidth(0);
    const int premiumWidth = form->sgResults->columnWidth(premium);
    form->resize(form->width() + 200, form->height());
    QApplication::processEvents();
    EXPECT_EQ(form->sgResults->columnWidth(0), company + 100);
    EXPECT_EQ(form->sgResults->columnWidth(premium), premiumWidth);
}

TEST_F(ComparisonWindow, HealthColumnHiddenWithoutAnAnalysisAndItsHint) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ChooseTwentyYearTerm(form);
    EXPECT_FALSE(form->HealthResultsValid());
    EXPECT_EQ(form->Model().Columns().GridColumn(ComparisonColumns::Health), -1);
    EXPECT_FALSE(form->Forms->isEnabled());

    // A "?" health cell explains itself; a reject reason is its premium's hint.
    ComparisonColumns columns;
    columns.SetColCount(false, false, true);
    std::vector<ComparisonRow> lines(2);
    lines[0].premium = lines[0].modalPremium = 1234.0;
    lines[0].healthLetter = 'H';
    lines[1].status = 1;
    lines[1].rejectReason = "Not <b>available</b> at this age";
    ComparisonLayout layout;
    layout.healthValid = true;
    ComparisonModel model;
    model.SetResults(columns, ComparisonRows::Build(lines, layout), {});
    const int health = columns.GridColumn(ComparisonColumns::Health);
    const int premium = columns.GridColumn(ComparisonColumns::Premium);
    EXPECT_TRUE(model.Hint(1, health).contains("Don&#x27;t know.") || model.Hint(1, health).contains("Don't know."));
    EXPECT_TRUE(model.Hint(1, premium).isEmpty());
    EXPECT_TRUE(model.Hint(2, premium).contains("Not &lt;b&gt;available&lt;/b&gt;"));  // shown as plain text
    EXPECT_TRUE(model.Hint(2, health).isEmpty());
}

// With two premium columns a reason stands in both, each cut to its narrow
// column: both hints hold it whole.
TEST(ComparisonModelHints, ReasonInEitherPremiumColumnIsItsHint) {
    ComparisonColumns columns;
    columns.SetColCount(false, true, false);
    std::vector<ComparisonRow> lines(2);
    lines[0].premium = 1234.0;
    lines[0].modalPremium = 108.0;
    lines[1].status = 1;
    lines[1].rejectReason = "Below Minimum Face";
    ComparisonModel model;
    model.SetResults(columns, ComparisonRows::Build(lines, ComparisonLayout{}), {});
    for (const int logical : {int{ComparisonColumns::FirstPremium}, int{ComparisonColumns::Premium}}) {
        const int column = columns.GridColumn(logical);
        ASSERT_GE(column, 0) << logical;
        EXPECT_EQ(model.CellText(2, column).trimmed(), "Below Minimum Face") << logical;
        EXPECT_TRUE(model.Hint(2, column).contains("Below Minimum Face")) << logical;
        EXPECT_TRUE(model.Hint(1, column).isEmpty()) << logical;
    }
}

}  // namespace

// The application lives for the whole run, and goes before the process ends.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include <QCheckBox>
#include <QListWidget>
#include <fstream>
#include <iterator>

#include "engine/base/text_codes.h"
#include "engine/api/exports.h"
#include "engine/base/info_rec.h"
#include "print/windows/print_dialogs.h"
#include "quote/comparison/csv_export.h"
#include "quote/widgets/hint_form.h"
#include "quote/widgets/int_dialog.h"

namespace {

// The window with every link recorded.
class ComparisonCommands : public ComparisonWindow {
protected:
    TMultiZebForm* Show() {
        if (form_) {
            form_->ShowComparison();
            ChooseTwentyYearTerm(form_.get());
            return form_.get();
        }
        ComparisonWindowLinks links;
        links.mainWindowKey = [this](int key, Qt::KeyboardModifiers) {
            keys_.push_back(key);
            return true;
        };
        links.hideAllBut = [this](char choice) { calls_.push_back(std::string("hide all but ") + choice); };
        links.reloadClient = [this] { calls_.push_back("reload " + ClientName(0)); };
        links.clientName = [this] { return clientName_; };
        links.saveDialog = [this](const SaveDialogRequest& request) {
            request_ = request;
            return savePath_;
        };
        links.companyInformation = [this](const std::string& code) { calls_.push_back("information " + code); };
        links.showForms = [this](const std::string& code) { calls_.push_back("forms " + code); };
        links.productList = &list_;
        links.fileRowToPick12 = [this](int gridRow, bool bare) {
            filed_.push_back({gridRow, bare, windows_->Dialogs().Options().GetOption()});
            filedAtRows_.push_back(list_.row);
            list_.row = std::min(list_.row + 1, 12);
            return true;
        };
        links.fileRow = [this](int gridRow, RowFiling filing) { rowFilings_.push_back({gridRow, filing}); };
        links.runDrag = [this](QMimeData* data) {
            const std::unique_ptr<QMimeData> owned(data);
            drags_.push_back(data->data(Pick12RowDragType).toStdString());
            return dropOnList_ ? dropOnList_() : Qt::IgnoreAction;
        };
        links.iacaFiling = iacaFiling_;
        TMultiZebForm* form = MakeWindow(std::move(links));
        form->ShowComparison();
        ChooseTwentyYearTerm(form);
        return form;
    }
    static std::string ClientName(int n) {
        _clientinfo client{};
        uint8_t state = 0;
        Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(n), client, state);
        return client.Name;
    }
    static void SetClientName(int n, const char* name) {
        _clientinfo client{};
        uint8_t state = 0;
        Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(n), client, state);
        std::strncpy(client.Name, name, sizeof client.Name - 1);
        Util::LocGetPutClientInfo(true, false, static_cast<int16_t>(n), client, state);
    }
    static QString Header(TMultiZebForm* form) {
        ComparisonModel& model = form->Model();
        return model.CellText(0, model.Columns().GridColumn(ComparisonColumns::Premium));
    }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    struct Filed {
        int gridRow;
        bool bare;
        char option;
        bool operator==(const Filed&) const = default;
    };
    FakeProductList list_{1};
    std::vector<int> keys_;
    std::vector<std::string> calls_;
    std::vector<Filed> filed_;
    // The product list's row when each filing took its column.
    std::vector<int> filedAtRows_;
    // Each drag's text, and what the drop does (nothing: let go elsewhere).
    std::vector<std::string> drags_;
    std::function<Qt::DropAction()> dropOnList_;
    std::vector<std::pair<int, RowFiling>> rowFilings_;
    bool iacaFiling_ = false;
    std::string clientName_ = "Pat Doe";
    std::optional<std::string> savePath_;
    SaveDialogRequest request_;
};

TEST_F(ComparisonCommands, OptionsMenuValueModesClearTheOtherChoicesAndNameTheirColumn) {
    Open();
    TMultiZebForm* form = Show();
    form->OptionItem(AMB1)->trigger();
    form->OptionItem(TwolivesMultilife1)->trigger();
    form->NumberResults1->trigger();
    form->OptionItem(Quarterly1)->trigger();
    form->CheckForQuickExit();
    ASSERT_TRUE(form->Model().Columns().RatingShown());
    answer_ = [](QDialog&) { return int{QDialog::Accepted}; };

    // Accumulated premiums: no rating column, waivers, multi-life or numbers; annual.
    form->OptionItem(Accum1)->trigger();
    form->CheckForQuickExit();
    EXPECT_FALSE(form->Model().Columns().RatingShown());
    for (ComparisonOptionItem item : {AMB1, WaiversOn1, TwoLivesSpouse1, TwolivesMultilife1, Quarterly1,
                                      ComparisonOptionItem::NumberResults1})
        EXPECT_FALSE(form->OptionItem(item)->isChecked()) << ComparisonOptionItems()[item].name;
    EXPECT_FALSE(form->NumberResults);
    EXPECT_TRUE(form->OptionItem(Annual1)->isChecked());
    EXPECT_EQ(Header(form), " Accumulated");
    EXPECT_EQ(windows_->Dialogs().Options().GetOption(), 'A');
    // Off again: annual premiums.
    form->OptionItem(Accum1)->trigger();
    form->CheckForQuickExit();
    EXPECT_EQ(form->GetOptions(), OptionBit(ODAnnual));
    EXPECT_EQ(Header(form), " Annual");

    // " PVAC" from the item, " Pvac" when the options dialog came back with V.
    form->OptionItem(PresentValueAccumulatedCost1)->trigger();
    form->CheckForQuickExit();
    EXPECT_EQ(Header(form), " PVAC");
    form->OptionItem(PresentValueAccumulatedCost1)->trigger();
    answer_ = [](QDialog& dialog) {
        static_cast<TOptionsForm&>(dialog).SetOption('V');
        return int{QDialog::Accepted};
    };
    form->OptionItem(Interestadjustedindexes1)->trigger();
    form->CheckForQuickExit();
    EXPECT_TRUE(form->OptionItem(PresentValueAccumulatedCost1)->isChecked());
    EXPECT_FALSE(form->OptionItem(Interestadjustedindexes1)->isChecked());
    EXPECT_EQ(Header(form), " Pvac");
}

TEST_F(ComparisonCommands, OptionsMenuLastModeIsKeptAndAppliedAtTheNextCreation) {
    Open();
    TMultiZebForm* form = Show();
    form->OptionItem(AnnualMonthly1)->trigger();
    EXPECT_EQ(IniFile(TestProgram::Context().IniFile).ReadString("Prm", "Comparison Last Mode", ""), "4");
    form->OptionItem(Quarterly1)->trigger();
    EXPECT_EQ(IniFile(TestProgram::Context().IniFile).ReadString("Prm", "Comparison Last Mode", ""), "3");
    form->OptionItem(AnnualMonthly1)->trigger();
    form->close();
    FreeWindow();
    form = Show();
    EXPECT_TRUE(form->OptionItem(AnnualMonthly1)->isChecked());
    EXPECT_FALSE(form->OptionItem(Annual1)->isChecked());
    EXPECT_EQ(form->Model().CellText(0, form->Model().Columns().GridColumn(ComparisonColumns::FirstPremium)), " Annual");
    EXPECT_EQ(Header(form), " Monthly");
    // Closing drops both multi-life choices and saves the health answers.
    form->OptionItem(TwoLivesSpouse1)->trigger();
    form->close();
    EXPECT_FALSE(form->OptionItem(TwoLivesSpouse1)->isChecked());
    EXPECT_FALSE(IniFile(TestProgram::Context().IniFile).ReadBool("F3", "TwoLivesSpouse1", true));
    EXPECT_NE(std::find(standIns_.log.calls.begin(), standIns_.log.calls.end(), "HealthServices::LoadSaveHealthIni save"),
              standIns_.log.calls.end());
}

// The program's own comparison window is wired to the health settings it saves.
TEST_F(ComparisonCommands, TheProgramsWindowSavesTheHealthAnswersWhenItCloses) {
    Open();
    TMultiZebForm* form = ShowAnew();
    ASSERT_NE(form, nullptr);
    standIns_.log.calls.clear();
    form->close();
    EXPECT_NE(std::find(standIns_.log.calls.begin(), standIns_.log.calls.end(), "HealthServices::LoadSaveHealthIni save"),
              standIns_.log.calls.end());
}

TEST_F(ComparisonCommands, OptionsMenuPrintOptionsOpenTheIntegerDialogWithTheirRanges) {
    Open();
    TMultiZebForm* form = Show();
    struct Case {
        QAction* item;
        const char* caption;
        int minimum, maximum, chosen;
        Util::TPrmName name;
    } cases[] = {
        {form->ComparisonPages1, "Number of Comparison Pages To Print", 0, 3, 3, Util::COMP_PRINT},
        {form->SummaryPages1, "Number of Summary Pages To Print", 0, 9, 7, Util::SUM_PRINT},
    };
    for (const Case& c : cases) {
        answer_ = [&c](QDialog& dialog) {
            auto& integer = static_cast<Tintdialog&>(dialog);
            EXPECT_EQ(integer.windowTitle(), c.caption);
            EXPECT_EQ(integer.clSpinEdit1->Min(), c.minimum);
            EXPECT_EQ(integer.clSpinEdit1->Max(), c.maximum);
            integer.clSpinEdit1->SetValue(c.chosen);
            return int{QDialog::Accepted};
        };
        c.item->trigger();
        EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), -1, c.name, -1), c.chosen) << c.caption;
        EXPECT_EQ(c.item->text().toStdString(), std::string(c.caption) + " (" + std::to_string(c.chosen) + ")");
    }
    // A cancelled dialog keeps the value.
    answer_ = nullptr;
    form->SummaryPages1->trigger();
    EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), -1, Util::SUM_PRINT, -1), 7);
    // The check items store the new check.
    const bool lines = form->PrintVerticalLines1->isChecked();
    form->PrintVerticalLines1->trigger();
    EXPECT_EQ(form->PrintVerticalLines1->isChecked(), !lines);
    EXPECT_EQ(Util::LoadPrmBool(TestProgram::Context(), -1, Util::COMPPRINTVERTLINES, lines), !lines);
}

TEST_F(ComparisonCommands, CsvExportWritesTheGridAsItShowsThroughTheSaveDialog) {
    Open();
    TMultiZebForm* form = Show();
    clientName_ = "../x";
    // Cancelled: nothing written.
    EXPECT_FALSE(form->Exportascsvfilespreadsheets1Click());
    EXPECT_EQ(request_.defaultExtension, "csv");
    EXPECT_EQ(request_.filter, "Comma Separated Value (csv)|*.csv");
    EXPECT_EQ(request_.proposedName, CsvExport::ProposedName("../x", clock_.now));
    EXPECT_EQ(request_.proposedName.find('/'), std::string::npos);
    EXPECT_NE(request_.proposedName.front(), '.');

    savePath_ = folder_.Path() + "/grid.csv";
    ASSERT_TRUE(form->Exportascsvfilespreadsheets1Click());
    const std::string bytes = ReadAll(*savePath_);
    ComparisonModel& model = form->Model();
    // One line per grid row, the header row first, every cell quoted.
    size_t lines = 0;
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, static_cast<size_t>(model.GridRowCount()));
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")),
              "\"Company Name (Click to sort V)\",\"Product Name (Click to sort V)\",\" Annual\",\"\"");
    const std::string company = Utf8ToCp1252(model.CellText(1, 0).toStdString());
    EXPECT_NE(bytes.find("\r\n\"" + company + "\","), std::string::npos) << company;

    // A folder that does not exist: the error is told, the earlier file stays.
    savePath_ = folder_.Path() + "/missing/grid.csv";
    EXPECT_FALSE(form->Exportascsvfilespreadsheets1Click());
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(prompter_.boxes.back().kind, "error");
}

TEST_F(ComparisonCommands, QuoteCommandsKeysSwitchClientsAndReachTheMainWindow) {
    Open();
    SetClientName(0, "Alice");
    SetClientName(1, "Bob");
    TMultiZebForm* form = Show();
    const int calls = form->Lookup().EngineCalls();
    QTest::keyClick(form->sgResults, Qt::Key_F4);
    EXPECT_EQ(ClientName(0), "Bob");
    EXPECT_EQ(ClientName(1), "Alice");
    EXPECT_EQ(calls_, std::vector<std::string>{"reload Bob"});
    EXPECT_TRUE(form->ForceGetResultsNeeded);
    form->CheckForQuickExit();
    EXPECT_EQ(form->Lookup().EngineCalls(), calls + 1);
    // The button and the menu item do the same.
    form->SwitchClients->click();
    EXPECT_EQ(ClientName(0), "Alice");
    form->OptionItem(SwitchClientsF41)->trigger();
    EXPECT_EQ(ClientName(0), "Bob");

    // F5 to F8 and the plain letters go to the main window; the combo's F4 too.
    for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_N})
        QTest::keyClick(form->sgResults, static_cast<Qt::Key>(key));
    EXPECT_EQ(keys_, (std::vector<int>{Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_N}));
    QTest::keyClick(form->cbxCategory, Qt::Key_F4);
    EXPECT_EQ(ClientName(0), "Alice");
    // Ctrl+N is the annual item's shortcut.
    form->OptionItem(Monthly1)->trigger();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form->sgResults, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(form->OptionItem(Annual1)->isChecked());
    EXPECT_FALSE(form->OptionItem(Monthly1)->isChecked());
    EXPECT_EQ(form->OptionItem(Annual1)->shortcut(), QKeySequence("Ctrl+N"));
    // "Go to IACA" is the main window's F6.
    keys_.clear();
    form->IACA->trigger();
    EXPECT_EQ(keys_, std::vector<int>{Qt::Key_F6});
    // "Go to Return of Premium Analysis" asks when nothing was filed; Yes
    // hides the window at the next tick and gives the main window F9.
    keys_.clear();
    form->GotoROP1->trigger();
    EXPECT_EQ(prompter_.boxes.back().kind, "question");
    EXPECT_EQ(keys_, std::vector<int>{Qt::Key_F9});
    form->CheckForQuickExit();
    EXPECT_FALSE(form->isVisible());
    form = Show();
    // Escape closes the window.
    QTest::keyClick(form->sgResults, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ComparisonCommands, QuoteCommandsCompanyToolsTakeTheSelectedRowsCompany) {
    Open();
    TMultiZebForm* form = Show();
    form->RowClick(2, Qt::NoModifier);
    char code[8] = {};
    ASSERT_TRUE(GetF3CompCode(code, form->Model().GetMappedRow(2)));
    form->OptionItem(CompanyInformation1)->trigger();
    form->Forms1Click();
    EXPECT_EQ(calls_, (std::vector<std::string>{std::string("information ") + code, std::string("forms ") + code}));
    form->MedicalUnderwriting1Click();
    EXPECT_EQ(Messages("We do not have medical data for this company"), 1);
    // "Help": the frame's help text.
    form->Help1->trigger();
    EXPECT_NE(prompter_.boxes.back().text.find("Help is a toll-free call away"), std::string::npos);
}

TEST_F(ComparisonCommands, QuoteCommandsFileIntoPick12ThroughTheProductList) {
    Open();
    TMultiZebForm* form = Show();
    EXPECT_TRUE(form->FiletoPick52->isEnabled());
    EXPECT_TRUE(form->FileFirst12->isEnabled());
    windows_->Dialogs().Options().SetOption('M');
    // The first right click only shows the list; the second files the row.
    // The row's quote is annual; the quote value option letter is never
    // flipped for it.
    form->RightClick(2, Qt::NoModifier);
    EXPECT_TRUE(list_.showing);
    EXPECT_EQ(list_.tag, Pick12Filing::ComparisonTag);
    EXPECT_TRUE(filed_.empty());
    form->RightClick(2, Qt::NoModifier);
    EXPECT_EQ(filed_, (std::vector<Filed>{{2, false, 'M'}}));

    // "File First 12 Products": the first twelve rows without a reject reason, bare, then F5.
    filed_.clear();
    form->FileFirst12->trigger();
    ASSERT_FALSE(filed_.empty());
    EXPECT_LE(filed_.size(), 12u);
    for (const Filed& f : filed_) {
        EXPECT_TRUE(f.bare);
        EXPECT_EQ(f.option, 'M');
        EXPECT_EQ(GetCompRejectReason(form->Model().GetMappedRow(f.gridRow)), 0);
    }
    EXPECT_EQ(keys_.back(), Qt::Key_F5);
    EXPECT_EQ(windows_->Dialogs().Options().GetOption(), 'M');

    // Dragging the selected row away starts a real drag towards the product
    // list in the single-product window's format; let go elsewhere, the row is
    // filed all the same.
    filed_.clear();
    QWidget* viewport = form->sgResults->viewport();
    const QPoint start = form->sgResults->visualRect(form->Model().GridIndex(3, 0)).center();
    const auto dragRow = [&] {
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        QMouseEvent move(QEvent::MouseMove, start + QPoint(40, 0), viewport->mapToGlobal(start + QPoint(40, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 0));
    };
    dragRow();
    ASSERT_EQ(drags_, (std::vector<std::string>{"sgResults"}));
    EXPECT_EQ(Pick12RowDrag::Read(drags_[0])->tag, Pick12Filing::ComparisonTag);
    EXPECT_EQ(filed_, (std::vector<Filed>{{3, false, 'M'}}));
    // Dropped on row 6 of the list: the list files the row there, once.
    filed_.clear();
    filedAtRows_.clear();
    dropOnList_ = [&] {
        list_.row = 6;
        form->FiletoPick52Click();
        return Qt::CopyAction;
    };
    dragRow();
    dropOnList_ = nullptr;
    EXPECT_EQ(filed_, (std::vector<Filed>{{3, false, 'M'}}));
    EXPECT_EQ(filedAtRows_, (std::vector<int>{6}));
    EXPECT_EQ(drags_.size(), 2u);

    // Joint quotes are refused.
    filed_.clear();
    TestProgram::Context().IsJoint = 1;
    form->FiletoPick52->trigger();
    TestProgram::Context().IsJoint = 0;
    EXPECT_TRUE(filed_.empty());
    EXPECT_EQ(Messages("Joint Life Quotes cannot be filed to Pick12 Illustrations"), 1);
}

TEST_F(ComparisonCommands, QuoteCommandsQuoteAllCompaniesWidensTheAgentsGroup) {
    Open();
    const std::string first = GetCompanyCodeFromIndex(0);
    CallEngineDestructor(0);
    folder_.WriteFile("COMP.INC", first.substr(0, 4));
    ASSERT_EQ(StartProgram(), 0);
    TMultiZebForm* form = Show();
    const int groupRows = form->NumProds();
    ASSERT_TRUE(form->OptionItem(QuoteAllCompanies1)->isVisible());
    form->OptionItem(QuoteAllCompanies1)->trigger();
    EXPECT_TRUE(form->OptionItem(QuoteAllCompanies1)->isChecked());
    form->CheckForQuickExit();
    EXPECT_GT(form->NumProds(), groupRows);
    form->OptionItem(QuoteAllCompanies1)->trigger();
    EXPECT_FALSE(form->OptionItem(QuoteAllCompanies1)->isChecked());
    form->CheckForQuickExit();
    EXPECT_EQ(form->NumProds(), groupRows);
    EXPECT_EQ(calls_, (std::vector<std::string>{"hide all but 3", "hide all but 3"}));
}

TEST_F(ComparisonCommands, QuoteCommandsHintShowsOnceUntilUnticked) {
    Open();
    TMultiZebForm* form = Show();
    TForm1Hint* hint = form->Hint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(form->Hint1Shown);
    EXPECT_EQ(hint->HintNumber(), 1);
    EXPECT_EQ(hint->ListBox1->item(0)->text(), "To Build a Spreadsheet");
    hint->CheckBox1->click();
    EXPECT_EQ(IniFile(TestProgram::Context().IniFile).ReadString("Prm", "Hint_1", ""), "1");
    form->hide();
    EXPECT_FALSE(hint->isVisible());
    FreeWindow();
    EXPECT_EQ(Show()->Hint(), nullptr);
}

}  // namespace

namespace {

// "Forms" is offered for one selected row whose company the forms library's
// index lists; the return-of-premium and IACA filings hand the last
// selected row to a single-product window.
TEST_F(ComparisonCommands, QuoteCommandsFormsFollowTheLibraryIndexAndFilingsReachTheSingleForm) {
    Open();
    TMultiZebForm* form = Show();
    // Without an index no company has forms.
    form->RowClick(2, Qt::NoModifier);
    EXPECT_FALSE(form->Forms->isEnabled());
    char code[8] = {};
    ASSERT_TRUE(GetF3CompCode(code, form->Model().GetMappedRow(2)));
    {
        // One line of the index as the engine writes it: "%08d|%s|%40s\n".
        char line[80];
        std::snprintf(line, sizeof line, "%08d|%s|%40s\n", 0, code, "Forms Life");
        std::ofstream index(NativePath((Util::PrePendPath() + "FORMSIND.DAT").c_str()), std::ios::binary);
        index << line;
    }
    // A new showing reads the index again.
    form->ShowComparison();
    form->RowClick(2, Qt::NoModifier);
    EXPECT_TRUE(form->Forms->isEnabled());
    int other = -1;
    for (int row = 1; row < form->Model().GridRowCount() && other < 0; ++row) {
        char rowCode[8] = {};
        if (GetF3CompCode(rowCode, form->Model().GetMappedRow(row)) && std::strcmp(rowCode, code) != 0) other = row;
    }
    ASSERT_GT(other, 0);
    form->RowClick(other, Qt::NoModifier);
    EXPECT_FALSE(form->Forms->isEnabled());
    // Two rows selected: no forms, though the first has them.
    form->RowClick(2, Qt::NoModifier);
    form->RowClick(other, Qt::ControlModifier);
    EXPECT_FALSE(form->Forms->isEnabled());

    form->RowClick(3, Qt::NoModifier);
    form->RowClick(5, Qt::ControlModifier);
    // The IACA filings wait for the analysis' filing dialog.
    EXPECT_TRUE(form->FiletoROP1->isEnabled());
    EXPECT_FALSE(form->FiletoIACAasProduct11->isEnabled());
    FreeWindow();
    iacaFiling_ = true;
    form = Show();
    form->RowClick(3, Qt::NoModifier);
    form->RowClick(5, Qt::ControlModifier);
    for (QAction* item : {form->FiletoROP1, form->FiletoIACAasProduct11, form->FiletoIACAasProduct21}) {
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }
    EXPECT_EQ(rowFilings_, (std::vector<std::pair<int, RowFiling>>{
                               {5, RowFiling::FileToRop}, {5, RowFiling::IacaProduct1}, {5, RowFiling::IacaProduct2}}));
    // The joint age list is offered for joint quotes only.
    EXPECT_FALSE(form->OptionItem(JointAgePremiumCombination1)->isVisible());
    // Without the link the filings are off.
    const TMultiZebForm unlinked(TestProgram::Context(), TestProgram::Services(), printing_, windows_->Dialogs(), {}, nullptr, nullptr,
                                 RunModal());
    EXPECT_FALSE(unlinked.FiletoROP1->isEnabled());
}

}  // namespace

namespace {

// A questionnaire whose first life holds a valid analysis and refuses every product.
struct FakeHealth : ClientHealth {
    bool HasHealthClientChanged(int) override { return false; }
    bool HealthAnalysisValid(int client) override { return client == 0; }
    void ResetQA(int) override {}
    void SwapHealthClients() override {}
    bool ShowQuestionnaire(int, const std::string&) override { return true; }
    bool HasHealthClientBeenDone(int client) override { return done[static_cast<size_t>(client)]; }
    void DoAllValidation(int client) override {
        ++validations[static_cast<size_t>(client)];
        done[static_cast<size_t>(client)] = true;
    }
    ProductCheck DoProductValidation(int, const std::string& code, int status) override {
        checked.push_back(code + " " + std::to_string(status));
        return {1, "Tobacco use."};
    }
    std::array<bool, 2> done{};
    std::array<int, 2> validations{};
    std::vector<std::string> checked;
};

// Every product is validated for a life before its first lookup, and again
// only when asked; the health column's refusal hint names the company, the
// product code with the life's class letter and the life's reasons.
TEST_F(ComparisonWindow, HealthValidationBeforeTheLookupAndRefusalHint) {
    Open();
    FakeHealth health;
    TMultiZebForm* form = MakeWindow({}, &health);
    form->ShowComparison();
    ChooseTwentyYearTerm(form);
    auto lookup = [form] {
        form->ForceGetResultsNeeded = true;
        form->CheckForQuickExit();
    };
    lookup();
    EXPECT_EQ(health.validations, (std::array<int, 2>{1, 0}));
    EXPECT_TRUE(form->HealthResultsValid());
    EXPECT_GE(form->Model().Columns().GridColumn(ComparisonColumns::Health), 0);
    lookup();
    EXPECT_EQ(health.validations[0], 1);
    form->ReDoAllValidation = true;
    lookup();
    EXPECT_EQ(health.validations[0], 2);
    EXPECT_FALSE(form->ReDoAllValidation);

    const int result = form->Model().GetMappedRow(1);
    const auto lines = ComparisonService::ReadTexts(form->NumProds());
    const ComparisonResultLine& line = lines[static_cast<size_t>(result)];
    const std::string hint = form->HealthRejectReasons(1);
    EXPECT_EQ(hint.rfind(Utf8ToCp1252(form->Model().CellText(1, 0).toStdString()) + "\n", 0), 0u) << hint;
    EXPECT_NE(hint.find("Product Code - " + line.productCode + line.classLetters.substr(0, 1)), std::string::npos)
        << hint;
    EXPECT_NE(hint.find("Tobacco use."), std::string::npos);
    ASSERT_EQ(health.checked.size(), 1u);
    // The demo client is a male non-smoker: status 0 or 1 by the class.
    EXPECT_EQ(health.checked[0].back(), line.classText.rfind('P', 0) == 0 ? '0' : '1') << health.checked[0];
    FreeWindow();
}

// Multi-life lookups (two face amounts, the second client's progress) leave
// the window at its size, and the class column fits both lives' classes.
TEST_F(ComparisonWindow, MultiLifeKeepsTheWindowsSizeAndFitsTheClassTexts) {
    Open();
    _clientinfo client{};
    uint8_t state = 0;
    Util::LocGetPutClientInfo(false, false, 1, client, state);
    std::strncpy(client.Name, "Spouse Two of the Multi-Life Quote", sizeof client.Name - 1);
    client.ActualAge = client.NearestAge = 40;
    client.Male = 0;
    Util::LocGetPutClientInfo(true, false, 1, client, state);
    char face[22] = "00,500,000";
    Util::LocGetPutFaceAmount(true, face, 1);
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ChooseTwentyYearTerm(form);
    form->resize(909, form->height());  // the window's width on a first start
    QApplication::processEvents();
    const QSize before = form->size();
    form->OptionItem(TwoLivesSpouse1)->trigger();
    for (int lookup = 0; lookup < 2; ++lookup) {
        form->ForceGetResultsNeeded = true;
        form->CheckForQuickExit();
        QApplication::processEvents();
        EXPECT_EQ(form->size(), before) << lookup;
    }
    // The labels still show their whole texts.
    for (QLabel* label : {form->FaceAmount, form->PerYearL, form->NumProducts})
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    ComparisonModel& model = form->Model();
    ASSERT_GT(model.GridRowCount(), 1);
    const int column = model.Columns().GridColumn(ComparisonColumns::ClassText);
    QFont bold = form->sgResults->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int row = 1; row < model.GridRowCount(); ++row)
        EXPECT_GE(form->sgResults->columnWidth(column), metrics.horizontalAdvance(model.CellText(row, column)) + 10)
            << model.CellText(row, column).toStdString();
}

// A client of the demo data: a smoking man of the age in New York, at the
// face amount (stored as the client window keeps it, "08,500,000").
void SetClient(int n, int age, const char* face) {
    _clientinfo client{};
    uint8_t state = 0;
    Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(n), client, state);
    char newYork[] = "NY(B)";
    state = static_cast<uint8_t>(Util::LocGetStateNum(newYork));
    client.ActualAge = client.NearestAge = static_cast<uint8_t>(age);
    client.Male = 1;
    client.Smoker = 1;
    Util::LocGetPutClientInfo(true, false, static_cast<int16_t>(n), client, state);
    char text[22] = {};
    std::strncpy(text, face, sizeof text - 1);
    Util::LocGetPutFaceAmount(true, text, static_cast<int16_t>(n));
}

QRect InWindow(const QWidget& widget) { return {widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()}; }

// At the window's default size every text of the heading shows whole on its
// line, none under another control or past the window's edge: a smoker of 66
// at $8,500,000, alone and with waivers, and two lives with two face amounts.
TEST_F(ComparisonWindow, HeadingShowsEveryTextWholeAtTheDefaultSize) {
    Open();
    SetClient(0, 66, "08,500,000");
    SetClient(1, 52, "07,250,000");
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    EXPECT_EQ(form->size(), QSize(572, 740));
    form->cbxCategory->setCurrentIndex(form->cbxCategory->findText("10 Year", Qt::MatchStartsWith));
    const struct Case {
        const char* what;
        std::vector<ComparisonOptionItem> items;
    } cases[] = {
        {"one client", {}},
        {"with waivers", {WaiversOn1}},
        {"two lives", {TwoLivesSpouse1}},
        {"two lives with waivers", {TwoLivesSpouse1, WaiversOn1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (ComparisonOptionItem item : c.items) form->OptionItem(item)->trigger();
        form->ForceGetResultsNeeded = true;
        form->CheckForQuickExit();
        QApplication::processEvents();
        ASSERT_GT(form->NumProds(), 0);
        std::vector<QWidget*> shown;
        for (QLabel* label : {form->FaceAmount, form->PerYearL, form->MalePref, form->NumProducts, form->NumProdNum}) {
            if (!label->isVisible()) continue;
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            }
            shown.push_back(label);
        }
        for (QWidget* control : std::initializer_list<QWidget*>{form->cbxCategory, form->btnMultipleCategories,
                                                                form->SwitchClients})
            shown.push_back(control);
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(form->rect().contains(InWindow(*shown[i]))) << shown[i]->objectName().toStdString();
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(InWindow(*shown[i]).intersects(InWindow(*shown[j])))
                    << i << " and " << j << ": " << shown[j]->objectName().toStdString();
        }
        EXPECT_FALSE(form->FaceAmount->text().isEmpty());
        for (ComparisonOptionItem item : c.items)
            if (form->OptionItem(item)->isChecked()) form->OptionItem(item)->trigger();
    }
}

// Six-figure premiums of a smoker of 66 at $8,500,000 show whole in the
// premium columns, one or two of them, at the window's default size; so do
// the reasons in a figure's place (once over both premium columns), whose
// hint holds them too, and the names with their headers. The widths are
// the grid width's alone: a window made narrower and wider again, or
// activated again, shows the same columns.
TEST_F(ComparisonWindow, PremiumColumnsShowTheirFiguresWhole) {
    Open();
    SetClient(0, 66, "08,500,000");
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    EXPECT_EQ(form->size(), QSize(572, 740));
    const int index = form->cbxCategory->findText("10 Year", Qt::MatchStartsWith);
    ASSERT_GE(index, 0);
    form->cbxCategory->setCurrentIndex(index);
    for (const bool twoColumns : {false, true}) {
        SCOPED_TRACE(twoColumns ? "annual and monthly" : "annual");
        if (twoColumns) {
            form->OptionItem(AnnualMonthly1)->trigger();
            form->CheckForQuickExit();
        }
        QApplication::processEvents();
        const ComparisonModel& model = form->Model();
        int sixFigures = 0, reasons = 0;
        for (int logical : {ComparisonColumns::FirstPremium, ComparisonColumns::Premium}) {
            const int column = model.Columns().GridColumn(logical);
            if (column < 0) continue;
            const int width = form->sgResults->columnWidth(column);
            for (int row = 1; row < model.GridRowCount(); ++row) {
                const ComparisonCellLook look = model.CellLook(row, column);
                if (look.text.isEmpty()) continue;
                int cellWidth = width;
                if (look.text.front().isLetter()) {
                    ++reasons;
                    EXPECT_TRUE(model.Hint(row, column).contains(look.text.toHtmlEscaped())) << look.text.toStdString();
                    cellWidth = form->sgResults->visualRect(model.GridIndex(row, column)).width();
                } else {
                    sixFigures += look.text.indexOf(',') == 3;
                }
                PageRecordingDevice device(cellWidth + 40, 40, 96, 96);
                QPainter painter(&device);
                painter.setFont(form->sgResults->font());
                PaintComparisonCell(painter, QRect(0, 0, cellWidth, 18), look);
                painter.end();
                std::vector<PageText> texts;
                for (const PageItem& item : device.Page().items)
                    if (const auto* text = std::get_if<PageText>(&item)) texts.push_back(*text);
                ASSERT_EQ(texts.size(), 1u);
                EXPECT_EQ(texts[0].text, look.text) << "row " << row << " in a column of " << cellWidth;
                EXPECT_LE(texts[0].end, cellWidth);
            }
        }
        EXPECT_GT(sixFigures, 0);
        EXPECT_GT(reasons, 0);

        const QFontMetrics metrics(form->sgResults->font());
        for (int logical : {ComparisonColumns::Company, ComparisonColumns::Product}) {
            const int column = model.Columns().GridColumn(logical);
            const int width = form->sgResults->columnWidth(column);
            EXPECT_GE(width, NameHeaderWidth(metrics, model.CellText(0, column))) << logical;
            for (int row = 1; row < model.GridRowCount(); ++row)
                EXPECT_GE(width, metrics.horizontalAdvance(model.CellText(row, column)) + 10)
                    << model.CellText(row, column).toStdString();
        }
        auto widths = [form] {
            std::vector<int> all;
            for (int column = 0; column < form->Model().columnCount(); ++column)
                all.push_back(form->sgResults->columnWidth(column));
            return all;
        };
        const std::vector<int> before = widths();
        form->resize(400, 740);
        QApplication::processEvents();
        form->resize(572, 740);
        form->FormActivate();
        form->CheckForQuickExit();
        QApplication::processEvents();
        EXPECT_EQ(widths(), before);
    }
}

// The category box shows its entry whole at the window's default size and
// drops down as wide as its longest entry, in the Canadian modes with the
// longest names: joint lives paying to the first death, and critical illness
// with both returns of premium.
TEST_F(ComparisonWindow, CategoryBoxShowsItsLongestEntriesWhole) {
    Open(true);
    ProgramContext& context = TestProgram::Context();
    const struct Case {
        const char* what;
        int16_t joint, illness;
        char engineCategory;
        const char* longest;
    } cases[] = {
        {"joint, premiums to the first death", -1, 0, '3', "Survivorship UL, Premiums to First Death"},
        {"critical illness with both returns", 0, -1, '7', "CI to Age 65 with ROP and ROP on Death"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        context.IsJoint = c.joint;
        context.IsCI = c.illness;
        CallEngineDestructor(0);
        ASSERT_TRUE(Util::LocWinInit(context, c.engineCategory));
        TMultiZebForm* form = MakeWindow({});
        form->resize(572, 740);
        form->show();
        const int entry = EntryNamed(form, c.longest);
        ASSERT_GE(entry, 0);
        {
            QSignalBlocker block(form->cbxCategory);
            form->cbxCategory->setCurrentIndex(entry);
        }
        QApplication::processEvents();
        QComboBox& box = *form->cbxCategory;
        EXPECT_GE(box.width(), box.sizeHint().width());
        const QAbstractItemView& list = *box.view();
        for (int i = 0; i < box.count(); ++i) {
            const QVariant font = box.itemData(i, Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : box.font());
            EXPECT_GE(list.minimumWidth(), metrics.horizontalAdvance(box.itemText(i)) + 2 * list.frameWidth())
                << box.itemText(i).toStdString();
        }
        FreeWindow();
    }
    context.IsJoint = context.IsCI = 0;
    CallEngineDestructor(0);
    ASSERT_TRUE(Util::LocWinInit(context, '0'));
}

// A desktop without an icon theme still shows the picture items' pictures.
TEST_F(ComparisonWindow, PictureItemsShowPicturesWithoutAnIconTheme) {
    Open();
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString(folder_.PathOf("no-icons"))});
    QIcon::setThemeName("none-installed");
    TMultiZebForm* form = MakeWindow({});
    for (QAction* item : {form->print2, form->vprint, form->Pdf, form->PdfEmail}) {
        EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
        EXPECT_FALSE(item->icon().pixmap(16, 16).isNull()) << item->text().toStdString();
    }
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
}

// A double click on a refused row's health cell explains the refusal; on any
// other cell, or on a row the health analysis accepts, it opens the product.
TEST_F(ComparisonWindow, DoubleClickOnARefusedHealthCellShowsItsReasons) {
    Open();
    FakeHealth health;
    TMultiZebForm* form = MakeWindow({}, &health);
    form->ShowComparison();
    ChooseTwentyYearTerm(form);
    form->ForceGetResultsNeeded = true;
    form->CheckForQuickExit();
    ComparisonModel& model = form->Model();
    const int column = model.Columns().GridColumn(ComparisonColumns::Health);
    ASSERT_GE(column, 0);
    // The engine's own health letters accept the demo rows: the second is made a refusal.
    std::vector<ComparisonGridRow> rows = model.Rows();
    ASSERT_GT(rows.size(), 2u);
    rows[1].line.healthLetter = 'N';
    std::array<std::string, ComparisonColumns::LogicalCount> headers{};
    for (int logical = 0; logical < ComparisonColumns::LogicalCount; ++logical)
        if (const int grid = model.Columns().GridColumn(logical); grid >= 0)
            headers[static_cast<size_t>(logical)] = model.CellText(0, grid).toStdString();
    model.SetResults(model.Columns(), rows, headers);
    const int refused = 2;
    ASSERT_EQ(model.CellText(refused, column), "No");
    auto singleShown = [this] {
        const TSingleZEBForm* single = windows_->SingleWindows().InUse(1);
        return single && single->isVisible();
    };
    auto doubleClick = [form, &model](int row, int gridColumn) {
        const QPoint at = form->sgResults->visualRect(model.GridIndex(row, gridColumn)).center();
        QTest::mouseDClick(form->sgResults->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };

    QToolTip::hideText();
    form->sgResults->scrollTo(model.GridIndex(refused, column));
    doubleClick(refused, column);
    EXPECT_FALSE(singleShown());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains("Tobacco use.")) << QToolTip::text().toStdString();

    doubleClick(refused, 0);
    EXPECT_TRUE(singleShown());
    FreeWindow();
}

// Enter opens the last selected row from the grid, the category list and the window.
TEST_F(ComparisonWindow, EnterActsAsADoubleClickOnTheLastSelectedRow) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ChooseTwentyYearTerm(form);
    ASSERT_GT(form->NumProds(), 2);
    form->RowClick(2, Qt::NoModifier);
    for (QWidget* target : std::initializer_list<QWidget*>{form->sgResults, form->cbxCategory, form}) {
        if (windows_->SingleWindows().InUse(1)) windows_->SingleWindows().InUse(1)->hide();
        QTest::keyClick(target, Qt::Key_Return);
        TSingleZEBForm* single = windows_->SingleWindows().InUse(1);
        ASSERT_NE(single, nullptr) << target->objectName().toStdString();
        EXPECT_TRUE(single->isVisible()) << target->objectName().toStdString();
    }
    EXPECT_EQ(form->Model().Selection().Last(), 2);
}

// Activation keeps the category; a quote value option another window changed
// returns the comparison to annual premiums, or with the retained mode is
// set back to the window's.
TEST_F(ComparisonWindow, ActivationKeepsTheCategoryAndChecksTheSharedOption) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    ChooseTwentyYearTerm(form);
    const int index = form->cbxCategory->currentIndex();
    form->FormActivate();
    EXPECT_EQ(form->cbxCategory->currentIndex(), index);
    EXPECT_EQ(form->LastOption, 'N');
    EXPECT_FALSE(form->CheckLastOption);

    TOptionsForm* options = &windows_->Dialogs().Options();
    form->OptionItem(Monthly1)->trigger();
    EXPECT_EQ(form->LastOption, 'M');
    options->SetOption('Q');
    form->FormActivate();
    EXPECT_TRUE(form->OptionItem(Annual1)->isChecked());
    EXPECT_FALSE(form->OptionItem(Monthly1)->isChecked());
    EXPECT_EQ(options->GetOption(), 'N');

    form->OptionItem(Monthly1)->trigger();
    form->CheckLastOption = true;
    options->SetOption('Q');
    form->FormActivate();
    EXPECT_EQ(options->GetOption(), 'M');
    EXPECT_TRUE(form->OptionItem(Monthly1)->isChecked());

    // Unchanged inputs: a health refresh of 2 repeats the lookup, and is used once.
    form->CheckForQuickExit();
    ASSERT_FALSE(form->ForceGetResultsNeeded);
    form->RefreshHealthResults = 2;
    form->FormActivate();
    EXPECT_TRUE(form->ForceGetResultsNeeded);
    EXPECT_EQ(form->RefreshHealthResults, 0);
}

}  // namespace

namespace {

// No printout starts while the grid is refilled; the flag of a printout
// already running outlives the refresh.
TEST_F(ComparisonWindow, PrinterBusyDuringAGridRefresh) {
    Open();
    windows_->ShowComparison();
    TMultiZebForm* form = windows_->ExistingComparison();
    bool busyInside = false;
    QTimer::singleShot(0, form, [&] { busyInside = TestProgram::Context().PrinterBusy; });
    ChooseTwentyYearTerm(form);
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
    const int calls = form->Lookup().EngineCalls();
    TestProgram::Context().PrinterBusy = true;
    form->ForceGetResultsNeeded = true;
    form->CheckForQuickExit();
    EXPECT_EQ(form->Lookup().EngineCalls(), calls + 1);
    EXPECT_TRUE(TestProgram::Context().PrinterBusy);
    TestProgram::Context().PrinterBusy = false;
}

}  // namespace
