// The product database window over a copy of the demo data on Qt's offscreen
// platform: the company group and disabled products as the engine stores
// them, the products' states, the licence page, the index rebuild and the
// company list as a PDF file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "frame/core/frame_services.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/named_settings.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "updates/core/update_archive.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/text_routines.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "platform/ini_file.h"
#include "print/pages/page_printer.h"
#include "print/windows/pick12_style_editor.h"
#include "print/windows/print_preview_model.h"
#include "quote/widgets/category_combo.h"
#include "print/windows/print_windows.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/comparison/comparison_service.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/options_list_form.h"
#include "quote/windows/product_listing_print.h"
#include "quote/listings/product_listing_source.h"
#include "quote/widgets/red_cross_check_list.h"
#include "quote/widgets/state_form.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/test_program.h"

namespace {

// Stands in for the print and save dialogs. The print dialog is accepted with its state untouched;
// the save dialog answers with saveAs, and an unset saveAs is what a cancelled save looks like to
// the caller.
class SavingDialogs : public PrintDialogs {
public:
    bool RunPrintDialog(PrintDialogState&) override { return true; }
    std::optional<std::string> RunSaveDialog(const SaveDialogRequest&) override { return saveAs; }
    std::optional<std::string> saveAs;
};

// Shared ground for the window tests. Each test calls Open first, then takes the form through
// Form, which runs a command on it as the menu would. Stored choices are checked by running the
// same command again and looking at what the form loads.
class ProductChoices : public FrameTest {
protected:
    ~ProductChoices() override { windows_.reset(); }
    // The demo data has to be on disk before the program starts, and the program has to be running
    // before the windows are built. The return type is void because ASSERT_EQ leaves by a plain
    // return.
    void Open() {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        windows_ = std::make_unique<ClientQuoteWindows>(
            TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_, TestProgram::Subsystems().health, nullptr);
        // Registers the windows as the program's quote subsystem, so code that goes through the
        // subsystems reaches the same object the tests hold.
        TestProgram::Subsystems().quote = windows_.get();
    }
    // DoAction takes no argument, so the command has to be in ActionSelected before the call. The
    // form belongs to windows_; a second call rearranges and reloads it, which is how tests read
    // back what was stored.
    TfrmOptionsList* Form(TListAction action) {
        TfrmOptionsList* form = &windows_->OptionsList();
        form->ActionSelected = action;
        form->DoAction();
        return form;
    }
    // Counts boxes whose whole text equals the given one, over everything prompted since the
    // fixture was made. Counts therefore add up within a test: two saves that each ask the same
    // question give 2.
    int Messages(const std::string& text) const {
        int n = 0;
        for (const auto& box : prompter_.boxes) n += box.text == text;
        return n;
    }
    // The comparison's product names in the 20-year term category.
    std::set<std::string> ComparedProducts() {
        // Shows the comparison, forces fresh results and returns what it lists, so that calls
        // before and after a change of the stored choices can be compared.
        windows_->ShowComparison();
        TMultiZebForm* form = windows_->ExistingComparison();
        // Set before the category moves, so the change below recalculates instead of reusing
        // results from an earlier call.
        form->ForceGetResultsNeeded = true;
        const int index = form->cbxCategory->findText("20", Qt::MatchContains);
        // findText gives -1 when nothing matches. This is EXPECT and not ASSERT because a function
        // that returns a value cannot use ASSERT.
        EXPECT_GE(index, 0);
        // Qt signals an index change only when the index really differs, so the combo is first
        // moved elsewhere and then back. With index 0 it goes to 1 and then 0; with index 4 it
        // goes to 0 and then 4.
        form->cbxCategory->setCurrentIndex(index == 0 ? 1 : 0);
        form->cbxCategory->setCurrentIndex(index);
        std::set<std::string> names;
        // The bar keeps company and product apart, so "AB" with "C" differs from "A" with "BC".
        // The set drops order and merges lines with equal names.
        for (const auto& line : ComparisonService::ReadTexts(form->NumProds()))
            names.insert(line.companyName + "|" + line.productName);
        return names;
    }
    // Gives the first entry containing the text, or -1 when there is none, so callers check the
    // result before using it as an index.
    int ComboIndex(QComboBox* combo, const char* part) { return combo->findText(part, Qt::MatchContains); }

    RecordingSubsystems standIns_{&prompter_};
    // The printing windows the quote windows print with, made as they are used.
    PrintWindowServices printing_{TestProgram::Context(), {&prompter_, &clock_, nullptr}, nullptr};
    std::unique_ptr<ClientQuoteWindows> windows_;
};

}  // namespace

// Checks the arrangement as plain data from ArrangementFor, with no window and no program started.
TEST(ProductChoicesArrangement, PanelsAndControlsByCommand) {
    // One row per command: the window height, then which parts show. For example, SELECT_COMPS
    // expects height 453 with panel 2, the edit menu and the check list, and nothing else.
    struct Case {
        TListAction action;
        int height;
        bool panel1, panel2, panel3, editMenu, checkList, printIcon, showCode;
    };
    using A = TListAction;
    const Case cases[] = {
        {A::NONE, 89, false, false, false, false, true, false, false},
        {A::REBUILD_INDEX, 89, false, false, false, false, true, false, false},
        {A::LIST_ALL_COMPS, 453, true, false, false, false, true, true, true},
        {A::LIST_PRODS_BY_PROD_CODE, 453, true, false, false, false, true, true, false},
        {A::SELECT_COMPS, 453, false, true, false, true, true, false, false},
        {A::ENABLE_PRODS_BY_CATEG, 453, false, true, false, true, true, false, false},
        {A::ENABLE_STATE_CODES, 453, false, true, false, false, false, false, false},
        {A::FIND_UPDATE_FILE, 453, false, false, true, false, true, false, false},
        {A::CHANGE_STATE_LICENSE, 89, false, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        const OptionsArrangement a = ArrangementFor(c.action);
        // The command's number is added to each failure message, since all rows share the same
        // checks and the line alone would not tell which row failed.
        const int n = static_cast<int>(c.action);
        EXPECT_EQ(a.height, c.height) << n;
        EXPECT_EQ(a.panel1, c.panel1) << n;
        EXPECT_EQ(a.panel2, c.panel2) << n;
        EXPECT_EQ(a.panel3, c.panel3) << n;
        EXPECT_EQ(a.editMenu, c.editMenu) << n;
        // The buttons have no column of their own: they must appear exactly when the edit menu
        // does.
        EXPECT_EQ(a.buttons, c.editMenu) << n;
        EXPECT_EQ(a.checkList, c.checkList) << n;
        EXPECT_EQ(a.printIcon, c.printIcon) << n;
        EXPECT_EQ(a.showCode, c.showCode) << n;
        // Only the NONE row expects a text. There the right side is false, so actionText must not
        // be empty; for the other rows it is true, so actionText must be empty.
        EXPECT_EQ(a.actionText.empty(), c.action != A::NONE) << n;
    }
}

// The text holds '1' for a checked entry and '0' for an unchecked one, in list order, and its
// length follows the vector instead of a fixed size.
TEST(ProductChoicesSelection, OneCharacterPerEntrySizedToTheList) {
    EXPECT_EQ(SelectionText({false, false, false}), "000");
    EXPECT_EQ(SelectionText({true, false, true}), "101");
    // Longer than the 604 entries the old fixed text held.
    EXPECT_EQ(SelectionText(std::vector<bool>(700, true)), std::string(700, '1'));
}

TEST_F(ProductChoices, CompanyGroupStoredWithEveryEntryUncheckedQuotesAll) {
    Open();
    TfrmOptionsList* form = Form(TListAction::SELECT_COMPS);
    const int companies = form->checkModel->rowCount();
    // With more than two companies, a group of one is clearly different from both "none" and
    // "all", the two states this test must tell apart.
    ASSERT_GT(companies, 2);
    // A group of the first company only, then every entry unchecked.
    std::vector<bool> first(static_cast<size_t>(companies), false);
    first[0] = true;
    form->checkModel->SetChecks(first);
    form->btnOkayClick();
    EXPECT_TRUE(form->EnabledModified);
    // Running the command again reloads the checks from what was stored, so the next line compares
    // the saved group and not leftovers on the form.
    form = Form(TListAction::SELECT_COMPS);
    EXPECT_EQ(form->checkModel->Checks(), first);

    form->SetAllChecks(false);
    // Confirms that the form really holds no checks before saving, so the full list found
    // afterwards comes from the reload and not from SetAllChecks.
    EXPECT_EQ(SelectionText(form->checkModel->Checks()), std::string(static_cast<size_t>(companies), '0'));
    form->btnOkayClick();
    // Messages compares whole texts, so the leading blank and the line break are part of the
    // match.
    const std::string question = " The Selected List of Companies is about to be saved to your datafiles,\n"
                                 "by saving this list you are only allowing these companies to be processed";
    // One question from the save of the single company and one from the save of the empty group.
    EXPECT_EQ(Messages(question), 2);
    form = Form(TListAction::SELECT_COMPS);
    // An empty group is read back as no restriction: every company is checked, although none was
    // when OK was clicked.
    for (int i = 0; i < companies; ++i) EXPECT_TRUE(form->checkModel->Checked(i)) << i;
}

TEST_F(ProductChoices, DeclinedConfirmationStoresNothing) {
    Open();
    TfrmOptionsList* form = Form(TListAction::ENABLE_COMPS);
    // Checking everything first makes a wrongly stored answer visible: after the refusal the
    // reloaded list must show no check at all.
    form->SetAllChecks(true);
    prompter_.answerYes = false;
    form->btnOkayClick();
    EXPECT_FALSE(form->EnabledModified);
    form = Form(TListAction::ENABLE_COMPS);
    for (int i = 0; i < form->checkModel->rowCount(); ++i) EXPECT_FALSE(form->checkModel->Checked(i)) << i;
}

TEST_F(ProductChoices, DisabledProductsLeaveTheComparisonUntilEnabled) {
    Open();
    const std::set<std::string> before = ComparedProducts();
    // Two products are disabled below, so more than three are needed for the comparison to keep
    // some lines.
    ASSERT_GT(before.size(), 3u);

    TfrmOptionsList* form = Form(TListAction::ENABLE_PRODS_BY_CATEG);
    const int category = ComboIndex(form->cbxProductCategory, "20");
    ASSERT_GE(category, 0);
    form->cbxProductCategory->setCurrentIndex(category);
    // The direct call fills the list for this category even when setCurrentIndex found the index
    // already current and signalled nothing.
    form->ProductCategoryChanged();
    const int products = form->checkModel->rowCount();
    ASSERT_GT(products, 2);
    // Disable the first two of the category's products.
    std::vector<bool> checks(static_cast<size_t>(products), false);
    // In this list a check marks a product as disabled, the reverse of the company group, where
    // checked companies are the ones quoted.
    checks[0] = checks[1] = true;
    form->checkModel->SetChecks(checks);
    const QString first = form->checkModel->Text(0);
    form->btnOkayClick();

    const std::set<std::string> after = ComparedProducts();
    // Only a decrease is asked for, not a drop of exactly two, because the set merges equal names.
    // The loop below adds that nothing new has come in.
    EXPECT_LT(after.size(), before.size());
    for (const std::string& name : after) EXPECT_TRUE(before.count(name)) << name;

    // The disabled entries come back checked, and enabling them restores the comparison.
    form = Form(TListAction::ENABLE_PRODS_BY_CATEG);
    form->cbxProductCategory->setCurrentIndex(category);
    form->ProductCategoryChanged();
    EXPECT_TRUE(form->checkModel->Checked(0));
    // The same text in the first place shows that the reloaded check belongs to the same product,
    // not merely to the same row.
    EXPECT_EQ(form->checkModel->Text(0), first);
    form->SetAllChecks(false);
    form->btnOkayClick();
    // Comparing whole sets catches both a product that stayed disabled and one that was not there
    // before.
    EXPECT_EQ(ComparedProducts(), before);
}

TEST_F(ProductChoices, ProductStatesEditedThroughTheStatePage) {
    Open();
    TfrmOptionsList* form = Form(TListAction::ENABLE_STATE_CODES);
    // The form is not shown in this test, so isVisible would be false for each child. isVisibleTo
    // tells whether the child would appear once the form is shown.
    EXPECT_FALSE(form->clbEnableCompany->isVisibleTo(form));
    EXPECT_TRUE(form->lbxEnableCompany->isVisibleTo(form));
    ASSERT_GT(form->lbxEnableCompany->count(), 0);
    TfrmState* state = &windows_->OptionsList().StateForm();
    // The page opens modally; the test confirms it from inside.
    QMetaObject::invokeMethod(
        state,
        [state] {
            // Typed in lower case; the button puts it into the page's own form, which is checked
            // after the page closes.
            state->StateListNotApproved->setText("ny");
            state->btnSetNotApproved->click();
            state->btnOkay->click();
        },
        Qt::QueuedConnection);
    // Blocks until the page is closed. The queued call above is delivered by the page's own event
    // loop, so it has to be posted before this line; posted after it, nothing would press OK.
    form->EditProductStates(0);
    EXPECT_EQ(state->windowTitle(), "Enable Or Disable State Codes");
    EXPECT_EQ(state->lbProdName->text(), form->lbxEnableCompany->item(0)->text());
    // The single "ny" has become upper case and stands twice, with a comma after each code.
    EXPECT_EQ(state->StateListNotApproved->text(), "NY,NY,");
    EXPECT_TRUE(form->EnabledModified);

    // The engine holds the product's new states.
    const int position = form->cbxProductCategory->currentIndex();
    // A combo position is not a category number: CategoryIndexMap turns the one into the other,
    // and CatLetter gives the letter the engine takes. Product 0 of this answer is the one edited
    // as list entry 0.
    const auto products = Optlist::LocCalcForListProductCategory(CatLetter(form->CategoryIndexMap[position]), 0);
    ASSERT_FALSE(products.empty());
    // The stored codes are decoded through a fresh check list, so the comparison does not lean on
    // the page's widgets.
    StateCheckList stored = StateCheckList::ForSetting(false);
    stored.SetFromStateCodes(products[0].StateCodes);
    EXPECT_EQ(stored.NotApprovedText(), "NY,NY,");
}

TEST_F(ProductChoices, LicencePageWritesTheFileAndTheSwitch) {
    Open();
    TfrmState* state = &windows_->OptionsList().StateForm();
    // The form is shared with the product states page, so it has to be arranged for licences
    // before its fields are read or filled.
    state->ArrangeLicencePage();
    EXPECT_EQ(state->windowTitle(), "State License Number Edit Form");
    EXPECT_EQ(state->lbState[2]->text(), "AZ");
    state->show();
    state->ebState[2]->setText("AZ-77");
    state->cbLicense->setChecked(true);
    state->btnOkayClick();
    EXPECT_FALSE(state->isVisible());

    // Read in binary so that the carriage returns reach the comparison unchanged on any platform.
    std::ifstream file(folder_.PathOf("State.Lic"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string expected;
    // There is one line for each of the 56 entries, and an entry without a number still keeps its
    // line. The text starts with two empty lines, then AZ-77, then 53 more empty lines, each ended
    // by CR LF.
    for (int k = 1; k <= 56; ++k) expected += (k == 3 ? "AZ-77" : "") + std::string("\r\n");
    EXPECT_EQ(text, expected);
    // The fallback passed is false, so true can only come from the stored switch.
    EXPECT_TRUE(Util::LoadPrmBool(TestProgram::Context(), -1, Util::STATE_LICENSE, false));

    // A printout for a client of that state carries the line.
    Util::InfoRec()->xstate_num = 3;
    EXPECT_EQ(Util::GetStateLicenseNum(), "AZ Life License Number AZ-77");
}

TEST_F(ProductChoices, RebuildShowsDoneOnlyFromTheMenu) {
    Open();
    windows_->RebuildPendingIndex();
    // The pending rebuild runs silently. As the counts add up, the 1 after the menu command below
    // belongs to that command alone.
    EXPECT_EQ(Messages("Done rebuilding index of products"), 0);
    windows_->RunListAction(TListAction::REBUILD_INDEX, "Rebuild Index of Products", false);
    EXPECT_EQ(Messages("Done rebuilding index of products"), 1);
    EXPECT_GT(Util::LocGetNumberOfCompanies(false), 0);
}

TEST_F(ProductChoices, RebuildOverDamagedDataShowsTheEngineErrorAndNotDone) {
    Open();
    // Every product file of the data set cut to a few bytes.
    int damaged = 0;
    // The files are cut only after Open, so the program starts on whole data and meets the damage
    // in the rebuild.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        // Folders are left out.
        if (entry.is_regular_file() && name.rfind("COMP.D", 0) == 0) {
            // The stream is a temporary and closes at the end of the statement, so the short
            // content is on disk before the rebuild reads it.
            std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "bad";
            ++damaged;
        }
    }
    ASSERT_GT(damaged, 0);
    // The number of boxes so far is also the index of the next one, so boxes[before] is the first
    // message the rebuild shows. The assertion after the call makes sure that it exists.
    const size_t before = prompter_.boxes.size();
    windows_->RunListAction(TListAction::REBUILD_INDEX, "Rebuild Index of Products", false);
    ASSERT_GT(prompter_.boxes.size(), before);
    // The engine names the operation that failed.
    EXPECT_NE(prompter_.boxes[before].text.find("RebuildProductIndex"), std::string::npos) << prompter_.boxes[before].text;
    EXPECT_EQ(Messages("Done rebuilding index of products"), 0);
}

TEST_F(ProductChoices, CompanyListAsPdfNamesEveryCompany) {
    Open();
    FixedPrinter printer;
    TPagePrinter prn(printer);
    SavingDialogs dialogs;
    // The save dialog is asked during PrintListing, so the answer has to be in place before that
    // call.
    dialogs.saveAs = folder_.PathOf("companies.pdf");
    IniPick12StyleEditor style{""};
    PrintPreviewModel preview(prn, printer, dialogs, TestProgram::Context(), {&prompter_, &clock_, nullptr, &style, nullptr});
    ListingPrinting printing{prn, preview, nullptr, &style, nullptr, nullptr};
    EngineListingSource source;
    ListingRequest request;
    request.action = TListAction::LIST_ALL_COMPS;
    // A context of its own, apart from the program's: its PrinterBusy starts clear, and it is the
    // flag PrintListing is checked on.
    ProgramContext context;
    ASSERT_TRUE(PrintListing(context, printing, source, request, ListingOutput::Pdf, 1));
    // Both the PDF switch and the busy flag must be back to off after the printout, or the next
    // one would go to a file or be refused.
    EXPECT_FALSE(prn.PrntToPdf);
    EXPECT_FALSE(context.PrinterBusy);
    // Needs the pdftotext tool on the machine. The final dash sends the text to standard output,
    // where RunCommand collects it.
    const std::string text = RunCommand("pdftotext -layout '" + folder_.PathOf("companies.pdf") + "' -");
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Company List"), std::string::npos);
    const int companies = source.CompanyCount();
    ASSERT_GT(companies, 0);
    for (int i = 0; i < companies; ++i) {
        const std::string name = source.CompanyName(source.CompanyCode(i));
        // Searches the whole text, so the order and the layout of the names are left open.
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
}

TEST_F(ProductChoices, PrintingWhileBusyDoesNothing) {
    Open();
    FixedPrinter printer;
    TPagePrinter prn(printer);
    SavingDialogs dialogs;
    IniPick12StyleEditor style{""};
    PrintPreviewModel preview(prn, printer, dialogs, TestProgram::Context(), {&prompter_, &clock_, nullptr, &style, nullptr});
    int shown = 0;
    // The lambda is the show step of the preview; it only counts, so no window opens.
    ListingPrinting printing{prn, preview, nullptr, &style, [&] { ++shown; }, nullptr};
    EngineListingSource source;
    ProgramContext context;
    context.PrinterBusy = true;
    // Refused at once: the counter checked below is still 0, so the show step was not reached.
    // With the flag cleared, the same request goes through.
    EXPECT_FALSE(PrintListing(context, printing, source, ListingRequest{}, ListingOutput::Preview, 1));
    context.PrinterBusy = false;
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(PrintListing(context, printing, source, ListingRequest{}, ListingOutput::Preview, 1));
    EXPECT_EQ(shown, 1);
    // No pages stay in the printer object once the preview call has returned.
    EXPECT_EQ(prn.GetPageCount(), 0);
}

TEST_F(ProductChoices, WindowFollowsTheCommand) {
    Open();
    TfrmOptionsList* form = Form(TListAction::LIST_ALL_COMPS);
    EXPECT_TRUE(form->Panel1->isVisibleTo(form));
    EXPECT_FALSE(form->Panel2->isVisibleTo(form));
    EXPECT_EQ(form->cbShowCode->text(), "Show Company Code");
    EXPECT_TRUE(form->cbShowCode->isChecked());
    EXPECT_EQ(form->height(), 453);

    form = Form(TListAction::LIST_PRODS_BY_CATEG);
    EXPECT_TRUE(form->rgListOption->isVisibleTo(form));
    EXPECT_TRUE(form->cbxCompCateg->isVisibleTo(form));
    // The combo and the map must stay in step, since a combo position is used as the index into
    // CategoryIndexMap.
    EXPECT_EQ(form->cbxCompCateg->count(), static_cast<int>(form->CategoryIndexMap.size()));
    EXPECT_GT(form->cbxCompCateg->count(), 0);

    form = Form(TListAction::FIND_UPDATE_FILE);
    EXPECT_TRUE(form->Panel3->isVisibleTo(form));
    EXPECT_EQ(form->lbAction->text(), "Find Vellomark Update File");
    EXPECT_EQ(form->lbUpdate->text(), "Select which drive to search on");
    EXPECT_GT(form->cbxDrive->count(), 0);

    form = Form(TListAction::PATCH_FILE);
    // This command only shows a message; the window falls back from 453 to the small height of 89.
    EXPECT_EQ(Messages("Edit/Patch Vellomark Data Files Click"), 1);
    EXPECT_EQ(form->height(), 89);
}

TEST_F(ProductChoices, StateListStandsInFourColumnsOfFourteen) {
    Open();
    TfrmState* state = &windows_->OptionsList().StateForm();
    const StateCodeArray none{};
    state->ArrangeAvailabilityPage(none.data(), 0, "A1NS  Northgate Mutual  Northgate Level Term 10");
    // The list has to be shown and its pending events handled before visualRect gives the final
    // places of the entries.
    state->show();
    QApplication::processEvents();
    QAbstractItemModel* model = state->clbStates->model();
    // 56 entries make four full columns of 14.
    ASSERT_EQ(model->rowCount(), 56);
    const QRect first = state->clbStates->visualRect(model->index(0, 0));
    const QRect last = state->clbStates->visualRect(model->index(55, 0));
    EXPECT_EQ(first.height(), 15);
    // Entry 14 heads the second column; entry 55 ends the fourth, inside the list.
    EXPECT_EQ(state->clbStates->visualRect(model->index(14, 0)).top(), first.top());
    EXPECT_GT(state->clbStates->visualRect(model->index(14, 0)).left(), first.right());
    // Entry 55 is 3 * 14 + 13, so it stands in row 13 of the fourth column, 13 * 15 = 195 pixels
    // below the first.
    EXPECT_EQ(last.top(), first.top() + 13 * 15);
    EXPECT_TRUE(state->clbStates->viewport()->rect().contains(last));
    // The page was opened with show and not modally, so the test has to close it itself.
    state->reject();
}

TEST(ProductChoicesDrawing, CheckedEntriesAreLightRedWithACross) {
    QImage image(200, 15, QImage::Format_RGB32);
    struct Case {
        bool checked, selected;
        QRgb fill;
    };
    // The third case is both checked and selected: the selection colour wins the background, while
    // the cross must still be drawn.
    for (const Case c : {Case{true, false, RedCrossFill}, Case{false, false, qRgb(255, 255, 255)},
                         Case{true, true, qRgb(0, 255, 255)}}) {
        // Black is none of the expected fills, so a pixel that was left unpainted cannot pass.
        image.fill(Qt::black);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            PaintRedCrossEntry(painter, image.rect(), "", c.checked, c.selected, false);
        }
        // x = 190 lies far to the right of the box, and the text is empty, so this pixel shows the
        // plain background.
        EXPECT_EQ(image.pixel(190, 7), c.fill) << c.checked << c.selected;
        // The box's centre: red where crossed, white where not.
        const QRgb centre = image.pixel(20 - 15 + 5, 7);
        // The point is x = 20 - 15 + 5 = 10, y = 7. White also has a red part of 255, so the low
        // green part is what tells the cross from an empty box.
        EXPECT_EQ(qRed(centre) > 200 && qGreen(centre) < 100, c.checked) << c.checked << c.selected;
    }
}

TEST_F(ProductChoices, CategoryCombosDrawEachCategoryInItsLook) {
    Open();
    ASSERT_GT(GetWinCatCount(), 0);
    TfrmOptionsList* form = Form(TListAction::ENABLE_PRODS_BY_CATEG);
    QComboBox* combo = form->cbxProductCategory;
    ASSERT_GT(combo->count(), 1);
    for (int i = 0; i < combo->count(); ++i) {
        // Combo rows follow the map and not the engine's own numbering, so the category is looked
        // up through it.
        const TWinCat* category = GetWinCat(form->CategoryIndexMap[static_cast<size_t>(i)]);
        ASSERT_NE(category, nullptr);
        const CategoryLook look = LookOf(*category, combo->font());
        // The colours are read from the item data, which is also where the delegate below gets the
        // background from.
        EXPECT_EQ(combo->itemData(i, Qt::BackgroundRole).value<QBrush>().color(), look.back) << i;
        EXPECT_EQ(combo->itemData(i, Qt::ForegroundRole).value<QBrush>().color(), look.pen) << i;
    }

    // Two entries of different backgrounds: a line below the first.
    QStandardItemModel model;
    for (QColor back : {QColor(Qt::yellow), QColor(Qt::green)}) {
        auto* item = new QStandardItem("x");
        item->setBackground(back);
        model.appendRow(item);
    }
    CategoryComboDelegate delegate;
    QImage image(100, 16, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        // Paints row 0 only; the model's second row is there so that the delegate finds a
        // neighbour of another colour.
        delegate.paint(&painter, option, model.index(0, 0));
    }
    EXPECT_EQ(image.pixel(50, 2), QColor(Qt::yellow).rgb());
    // In a 16 pixel high entry the dividing line is the last row, y = 15. Row 0 must stay yellow,
    // as the line belongs below the entry and not above it.
    EXPECT_EQ(image.pixel(50, 15), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(50, 0), QColor(Qt::yellow).rgb());
}

TEST_F(ProductChoices, FindUpdateFileCopiesTheAcceptedFileIntoTheProgramFolder) {
    Open();
    TempFolder downloads;
    downloads.MakeFolder("inbox");
    downloads.WriteFile("inbox/MONTHLY.CMP", "an archive");
    TfrmOptionsList* form = Form(TListAction::FIND_UPDATE_FILE);
    std::vector<std::string> checked;
    // Replaces the window's own check: each path offered is recorded, and the answer 1 accepts the
    // file whatever it contains.
    form->Verify = [&](const std::string& path) {
        checked.push_back(path);
        return 1;
    };
    form->StartingFolder = [this] { return folder_.Path(); };
    // The search starts from the folder chosen in the drive combo, so the temporary folder is
    // added as an entry and selected. The file lies one level down, so subfolders must be searched
    // too.
    form->cbxDrive->addItem(QString::fromStdString(downloads.Path()));
    form->cbxDrive->setCurrentIndex(form->cbxDrive->count() - 1);
    form->btnOkayClick();
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0], downloads.PathOf("inbox/MONTHLY.CMP"));
    EXPECT_EQ(folder_.ReadFile("MONTHLY.CMP"), "an archive");
    // The prompter answers yes, also to removing the old copy, so the file is gone from where it
    // was found.
    EXPECT_FALSE(downloads.Exists("inbox/MONTHLY.CMP"));
    EXPECT_EQ(Messages("Continue Searching?"), 1);
    EXPECT_FALSE(form->cbxDrive->isEnabled());
}

// The window's own update check: a signed archive of a later edition is
// offered; a foreign file is passed over without a word.
TEST_F(ProductChoices, FindUpdateFileOffersOnlyWhatTheUpdateCheckAccepts) {
    Open();
    ArchiveKey seed{};
    // A fixed, repeatable key: 1, 4, 7 and so on, with the cast keeping the low byte.
    for (size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<uint8_t>(3 * i + 1);
    std::string hex;
    for (uint8_t byte : PublicKeyOf(seed)) {
        // Two hex digits and the closing zero. The leading zero in the format matters: byte 10 has
        // to become "0a", or the key text would come out too short.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    ::IniFile(TestProgram::Context().IniFile).WriteString("Updates", "PublicKey", hex);
    TempFolder downloads;
    downloads.MakeFolder("inbox");
    // Signed with the seed whose public half was just written to the settings, and dated far ahead
    // so that it counts as a later edition.
    const std::vector<uint8_t> image = WriteUpdateArchive({{"A.DAT", {'a'}}}, "20991231", seed);
    std::ofstream(downloads.PathOf("inbox/Update1.cmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // It has the name of an update file but not the content, so only the check can turn it away.
    downloads.WriteFile("inbox/Update0.cmp", "not an archive");

    TfrmOptionsList* form = Form(TListAction::FIND_UPDATE_FILE);
    form->StartingFolder = [this] { return folder_.Path(); };
    form->cbxDrive->addItem(QString::fromStdString(downloads.Path()));
    form->cbxDrive->setCurrentIndex(form->cbxDrive->count() - 1);
    const size_t before = prompter_.boxes.size();
    form->btnOkayClick();
    std::vector<std::string> texts;
    for (size_t i = before; i < prompter_.boxes.size(); ++i) texts.push_back(prompter_.boxes[i].text);
    // The whole list is compared, so any message about Update0.cmp would fail here, as would a
    // change in the order of the questions.
    EXPECT_EQ(texts, (std::vector<std::string>{"Located the vellomark file \"Update1.cmp\" in the above directory"
                                               " Would you like to copy it to the vellomark directory?",
                                               "Remove old copy? (Recommended)", "Continue Searching?"}));
    EXPECT_TRUE(folder_.Exists("Update1.cmp"));
    EXPECT_FALSE(folder_.Exists("Update0.cmp"));
    // A file that was passed over is neither copied nor removed.
    EXPECT_TRUE(downloads.Exists("inbox/Update0.cmp"));
}

TEST_F(ProductChoices, CancelledPrintSetUpRecordsNothing) {
    Open();
    FixedPrinter printer;
    TPagePrinter prn(printer);
    SavingDialogs dialogs;  // no file chosen
    IniPick12StyleEditor style{""};
    PrintPreviewModel preview(prn, printer, dialogs, TestProgram::Context(), {&prompter_, &clock_, nullptr, &style, nullptr});
    ListingPrinting printing{prn, preview, nullptr, &style, nullptr, nullptr};
    EngineListingSource source;
    ProgramContext context;
    EXPECT_FALSE(PrintListing(context, printing, source, ListingRequest{}, ListingOutput::Pdf, 1));
    // The refusal comes before any recording, and both switches must be off, just as after a
    // finished printout.
    EXPECT_EQ(prn.GetPageCount(), 0);
    EXPECT_FALSE(prn.PrntToPdf);
    EXPECT_FALSE(context.PrinterBusy);
}

TEST_F(ProductChoices, EscapeAndFunctionKeysCloseTheWindow) {
    Open();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F3, Qt::Key_F8}) {
        // Each key closes the window, so the command is run and the window shown again for every
        // round.
        TfrmOptionsList* form = Form(TListAction::LIST_ALL_COMPS);
        form->show();
        // Without a visible window the check after the key press would pass for nothing.
        ASSERT_TRUE(form->isVisible());
        QTest::keyClick(form, key);
        EXPECT_FALSE(form->isVisible()) << key;
        EXPECT_EQ(form->result(), QDialog::Rejected) << key;
    }
}
