/*
 * Runs the list-menu commands through one dialog whose three panels are shown or hidden to suit
 * the command. RunListAction stores the command in ActionSelected, then DoAction arranges the
 * controls, fills the combos or lists and may finish the job itself; OK prints, stores ticks or
 * searches according to that same field. Rows are matched to the data behind them by number alone,
 * so each vector has to keep the order of the list or combo it serves. Closing goes through done,
 * which drops the loaded products, so DoAction has to run again before the next showing.
 */
#include "quote/windows/options_list_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "frame/core/program_context.h"
#include "frame/core/engine_wrappers.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/tool_pictures.h"
#include "updates/checks/running_edition_check.h"
#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "frame/widgets/shown_text.h"
#include "frame/widgets/wait_cursor.h"
#include "engine/base/text_codes.h"
#include "platform/prompter.h"
#include "print/windows/margin_form.h"
#include "print/windows/print_preview.h"
#include "print/windows/print_windows.h"
#include "quote/widgets/category_combo.h"
#include "quote/windows/product_listing_print.h"
#include "quote/listings/product_listing_source.h"
#include "quote/widgets/red_cross_check_list.h"
#include "quote/widgets/state_form.h"
#include "quote/commands/update_search.h"

namespace {

constexpr int kComboLines = 30;

// A fixed-pitch font keeps characters in line from row to row; the size is in pixels, so it does
// not follow the screen's point scaling.
QFont OptionsListFont() {
    QFont font("Courier New");
    font.setPixelSize(12);
    return font;
}

// A command counts as a listing when its arrangement shows Panel1. Giving Panel1 to another
// command would therefore also make OK print for it.
bool IsListing(TListAction action) {
    return ArrangementFor(action).panel1;
}

}  // namespace

TfrmOptionsList::TfrmOptionsList(Prompter* prompter, ProgramContext& context, PrintWindowServices& printing,
                                 QWidget* parent)
    : QDialog(parent), prompter_(prompter), context_(context), printing_(printing) {
    setObjectName("frmOptionsList");
    setWindowTitle("Select a Group of Companies to Quote");
    BuildControls();
    // This has to follow BuildControls, because it uses the controls through their pointers, which
    // are null until then.
    WorkForActionMenuClick(TListAction::NONE);
}

// Defined here rather than in the header because state_ is a unique_ptr to a type the header only
// declares, and deleting it needs the full type.
TfrmOptionsList::~TfrmOptionsList() = default;

void TfrmOptionsList::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    file->addAction("E&xit", this, [this] { reject(); });
    editMenu = menuBar->addMenu("Edit");
    editMenu->addAction("Select All", this, [this] { SetAllChecks(true); });
    editMenu->addAction("Select None", this, [this] { SetAllChecks(false); });
    editMenu->addAction("Toggle All", this, [this] { ToggleAll(); });
    menuBar->addAction("&Help", this, [this] { Util::ShowHelp(context_, " "); });
    printIcon = menuBar->addAction(ToolPictureIcon(ToolPicture::Print), "print", this, [this] { PrintIconClick(); });
    layout->setMenuBar(menuBar);

    lbAction = new QLabel("For Choices Select Action From the Menu", this);
    QFont bold = lbAction->font();
    bold.setBold(true);
    lbAction->setFont(bold);
    layout->addWidget(lbAction);

    Panel1 = new QWidget(this);
    auto* p1 = new QVBoxLayout(Panel1);
    cbShowCode = new QCheckBox("Show Company Codes", Panel1);
    p1->addWidget(cbShowCode);
    cbxCompCateg = new QComboBox(Panel1);
    cbxCompCateg->setMaxVisibleItems(kComboLines);
    plainDelegate_ = new QStyledItemDelegate(cbxCompCateg);
    categoryDelegate_ = new CategoryComboDelegate(cbxCompCateg);
    p1->addWidget(cbxCompCateg);
    rgListOption = new QGroupBox("List Option", Panel1);
    // The ids 0 to 2 given to the radio buttons are the values Request passes on as listOption, so
    // the order of the texts matters.
    listOptions = new QButtonGroup(this);
    auto* options = new QVBoxLayout(rgListOption);
    const char* optionTexts[] = {"With Name Code", "With Rate Card And Reference",
                                 "With Rate Card And Reference Including Entry/Change Date"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(optionTexts[i], rgListOption);
        listOptions->addButton(radio, i);
        options->addWidget(radio);
    }
    listOptions->button(0)->setChecked(true);
    p1->addWidget(rgListOption);
    rgPrintFile = new QGroupBox("Print or File", Panel1);
    // btnOkayClick reads these ids: 0 is the preview, 1 the printer and 2 a PDF. PrintIconClick
    // also picks button 1 by its id, so reordering the texts means changing both.
    printFileOptions = new QButtonGroup(this);
    auto* outputs = new QVBoxLayout(rgPrintFile);
    const char* outputTexts[] = {"Print Preview", "Print or File", "Print to PDF File"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(outputTexts[i], rgPrintFile);
        printFileOptions->addButton(radio, i);
        outputs->addWidget(radio);
    }
    printFileOptions->button(0)->setChecked(true);
    p1->addWidget(rgPrintFile);
    p1->addStretch();
    layout->addWidget(Panel1);

    Panel2 = new QWidget(this);
    auto* p2 = new QVBoxLayout(Panel2);
    cbxProductCategory = new QComboBox(Panel2);
    cbxProductCategory->setMaxVisibleItems(kComboLines);
    cbxProductCategory->setItemDelegate(new CategoryComboDelegate(cbxProductCategory));
    p2->addWidget(cbxProductCategory);
    clbEnableCompany = new QListView(Panel2);
    clbEnableCompany->setFont(OptionsListFont());
    // Lets the view measure one row and use that size for the rest, which holds because the rows
    // share one font and one line of text.
    clbEnableCompany->setUniformItemSizes(true);
    checkModel = new CheckListModel(this);
    checkDelegate = new RedCrossDelegate(this);
    clbEnableCompany->setModel(checkModel);
    clbEnableCompany->setItemDelegate(checkDelegate);
    p2->addWidget(clbEnableCompany);
    // Second view of the same product rows, without ticks. WorkForActionMenuClick shows either
    // this or the check list, never both, and double clicks here open the states dialog.
    lbxEnableCompany = new QListWidget(Panel2);
    lbxEnableCompany->setFont(OptionsListFont());
    p2->addWidget(lbxEnableCompany);
    memo = new QPlainTextEdit(Panel2);
    memo->setVisible(false);
    p2->addWidget(memo);
    layout->addWidget(Panel2);
    // The activated signal comes only from the user's choice, not from setCurrentIndex. Code that
    // fills this combo has to call ProductCategoryChanged itself, as DoDisable does.
    connect(cbxProductCategory, qOverload<int>(&QComboBox::activated), this, [this] { ProductCategoryChanged(); });
    connect(lbxEnableCompany, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { EditProductStates(lbxEnableCompany->row(item)); });

    Panel3 = new QWidget(this);
    auto* p3 = new QVBoxLayout(Panel3);
    cbxDrive = new QComboBox(Panel3);
    p3->addWidget(cbxDrive);
    lbUpdate = new QLabel(Panel3);
    p3->addWidget(lbUpdate);
    p3->addStretch();
    layout->addWidget(Panel3);

    auto* bar = new QHBoxLayout;
    btnAllOn = new QPushButton("All On", this);
    btnAllOff = new QPushButton("All Off", this);
    btnToggle = new QPushButton("Toggle All", this);
    btnOkay = new QPushButton("OK", this);
    btnCancel = new QPushButton("Cancel", this);
    bar->addWidget(btnAllOn);
    bar->addWidget(btnAllOff);
    bar->addWidget(btnToggle);
    bar->addStretch();
    bar->addWidget(btnOkay);
    bar->addWidget(btnCancel);
    layout->addLayout(bar);
    btnOkay->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(btnAllOn, &QPushButton::clicked, this, [this] { SetAllChecks(true); });
    connect(btnAllOff, &QPushButton::clicked, this, [this] { SetAllChecks(false); });
    connect(btnToggle, &QPushButton::clicked, this, [this] { ToggleAll(); });
    connect(btnOkay, &QPushButton::clicked, this, [this] { btnOkayClick(); });
    // A click in the panels hands the focus to OK, ready to carry it out.
    auto toOkay = [this] {
        // Focus moves only while the window is shown, so preparing the controls beforehand does
        // not disturb where showEvent puts it.
        if (isVisible()) btnOkay->setFocus();
    };
    connect(cbShowCode, &QCheckBox::clicked, this, toOkay);
    connect(listOptions, &QButtonGroup::idClicked, this, toOkay);
    connect(printFileOptions, &QButtonGroup::idClicked, this, toOkay);
    connect(cbxCompCateg, qOverload<int>(&QComboBox::activated), this, toOkay);
    connect(cbxProductCategory, qOverload<int>(&QComboBox::activated), this, toOkay);
    connect(clbEnableCompany, &QAbstractItemView::clicked, this, toOkay);
    connect(lbxEnableCompany, &QListWidget::itemClicked, this, toOkay);
    connect(cbxDrive, qOverload<int>(&QComboBox::activated), this, toOkay);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

// Applies the command's arrangement to the controls and fills nothing. It also sets
// ActionSelected, so it can be called directly, as the constructor and the index rebuild do.
// cbxProductCategory is not touched here; DoAction sets its visibility itself.
void TfrmOptionsList::WorkForActionMenuClick(TListAction action) {
    ActionSelected = action;
    const OptionsArrangement a = ArrangementFor(action);
    // Only the idle state shows a prompt. Other commands start with an empty label, so a caller
    // that wants text there has to set it after this call.
    if (action != TListAction::NONE) lbAction->clear();
    else lbAction->setText(Shown(a.actionText));
    printIcon->setVisible(a.printIcon);
    // Kept so that showEvent can apply the same height again after the saved form settings are
    // loaded.
    arrangedHeight_ = a.height;
    resize(width(), a.height);
    Panel1->setVisible(a.panel1);
    Panel2->setVisible(a.panel2);
    Panel3->setVisible(a.panel3);
    editMenu->menuAction()->setVisible(a.editMenu);
    btnAllOn->setVisible(a.buttons);
    btnAllOff->setVisible(a.buttons);
    btnToggle->setVisible(a.buttons);
    clbEnableCompany->setVisible(a.checkList);
    lbxEnableCompany->setVisible(!a.checkList);
    rgListOption->setVisible(a.listOption);
    cbxCompCateg->setVisible(a.compCateg);
    cbShowCode->setVisible(a.showCode);
    // Showing codes is the starting choice each time a command offers the box; an earlier
    // unticking does not carry over.
    if (a.showCode) cbShowCode->setChecked(true);
    memo->setVisible(false);
}

// Carries out ActionSelected, which the caller has to set first. Steps that override the
// arrangement come after WorkForActionMenuClick, since that call would undo them.
void TfrmOptionsList::DoAction() {
    // Ticks are drawn as red crosses for the disabling commands, where a tick marks something
    // switched off; choosing a company group keeps ordinary ticks.
    checkDelegate->SetRedCross(ActionSelected != TListAction::SELECT_COMPS);
    // Companies are a plain list; categories draw in their own look.
    cbxCompCateg->setItemDelegate(ActionSelected == TListAction::LIST_SINGLE_PROD ? plainDelegate_ : categoryDelegate_);
    switch (ActionSelected) {
        case TListAction::REBUILD_INDEX: RebuildIndexofProducts1Click(false); break;
        case TListAction::LIST_ALL_COMPS:
            cbShowCode->setText("Show Company Code");
            WorkForActionMenuClick(ActionSelected);
            break;
        case TListAction::LIST_PRODS_BY_COMP:
        case TListAction::LIST_PRODS_BY_PROD_CODE:
            cbShowCode->setText("Show Product Code");
            WorkForActionMenuClick(ActionSelected);
            break;
        case TListAction::LIST_SINGLE_PROD:
            cbShowCode->setText("Show Product Code");
            WorkForActionMenuClick(ActionSelected);
            // Set after the arrangement, which has just given this combo the visibility held in
            // its own table.
            cbxCompCateg->setVisible(true);
            SetCompCategBox();
            break;
        case TListAction::LIST_PRODS_BY_CATEG:
            WorkForActionMenuClick(ActionSelected);
            cbxCompCateg->setVisible(true);
            rgListOption->setVisible(true);
            SetCompCategBox();
            break;
        case TListAction::SELECT_COMPS:
        case TListAction::ENABLE_COMPS:
            cbxProductCategory->setVisible(false);
            WorkForActionMenuClick(ActionSelected);
            DoDisable();
            break;
        case TListAction::ENABLE_PRODS_BY_CATEG:
        case TListAction::ENABLE_STATE_CODES:
            cbxProductCategory->setVisible(true);
            WorkForActionMenuClick(ActionSelected);
            DoDisable();
            break;
        case TListAction::PATCH_FILE:
            WorkForActionMenuClick(ActionSelected);
            if (prompter_) prompter_->Message(Util::ApplicationTitle, "Edit/Patch Vellomark Data Files Click");
            break;
        case TListAction::FIND_UPDATE_FILE:
            lbUpdate->setText("Select which drive to search on");
            cbxDrive->setEnabled(true);
            FillDrives();
            WorkForActionMenuClick(ActionSelected);
            // The arrangement has just cleared the label, so the heading has to be written last.
            lbAction->setText("Find Vellomark Update File");
            break;
        case TListAction::CHANGE_STATE_LICENSE: {
            WorkForActionMenuClick(ActionSelected);
            TfrmState& state = StateForm();
            state.ArrangeLicencePage();
            // The states dialog runs to its end here, before RunListAction gets as far as showing
            // this window.
            state.exec();
            break;
        }
        default: WorkForActionMenuClick(ActionSelected); break;
    }
    // These two commands have done their work by now, so the result is set to Rejected without
    // hiding or closing anything.
    if (ActionSelected == TListAction::REBUILD_INDEX || ActionSelected == TListAction::CHANGE_STATE_LICENSE)
        setResult(QDialog::Rejected);
}

void TfrmOptionsList::RebuildIndexofProducts1Click(bool fromStartUp) {
    WorkForActionMenuClick(TListAction::REBUILD_INDEX);
    // The flag is turned round: the menu passes false for fromStartUp and RebuildIndex gets true,
    // while the start-up task gives it false.
    Optlist::RebuildIndex(!fromStartUp, context_, prompter_);
}

void TfrmOptionsList::SetCompCategBox() {
    cbxCompCateg->clear();
    if (ActionSelected == TListAction::LIST_SINGLE_PROD) {
        // The row number later becomes request.company, with no name beside it. Sorting or
        // filtering these rows would make the listing pick another company.
        for (const Optlist::CompanyLine& line : Optlist::CollectedCompanies(false)) cbxCompCateg->addItem(Shown(line.name));
    } else {
        FillCategories(*cbxCompCateg);
    }
    // An empty combo keeps index -1, which Request turns into 0.
    if (cbxCompCateg->count() > 0) cbxCompCateg->setCurrentIndex(0);
}

// Loads the list for the four selecting and disabling commands. The stored choices are read again
// first, so ticks changed but not confirmed with OK are not carried into the new list.
void TfrmOptionsList::DoDisable() {
    Optlist::LocReinitializeFromCompIncCompDis();
    if (ActionSelected == TListAction::SELECT_COMPS || ActionSelected == TListAction::ENABLE_COMPS) {
        // Names and ticks are gathered in step, one of each per company, and go to the model in a
        // single call.
        std::vector<QString> texts;
        std::vector<bool> checks;
        for (const Optlist::CompanyLine& line :
             Optlist::CollectedCompanies(ActionSelected == TListAction::ENABLE_COMPS)) {
            texts.push_back(Shown(line.name));
            checks.push_back(line.flagged);
        }
        checkModel->SetEntries(texts, checks);
        // Company commands stop here, as they have no category to choose; the rest is for
        // products.
        return;
    }
    FillCategories(*cbxProductCategory);
    if (cbxProductCategory->count() > 0) cbxProductCategory->setCurrentIndex(0);
    // Called by hand because setCurrentIndex does not raise activated. With no categories it still
    // runs and empties both lists.
    ProductCategoryChanged();
}

// Reloads products_ for the chosen category and rebuilds both views from it. Row n of the check
// list, row n of the plain list and products_[n] are the same product, which EditProductStates and
// the storing of ticks depend on.
void TfrmOptionsList::ProductCategoryChanged() {
    if (ActionSelected != TListAction::ENABLE_PRODS_BY_CATEG && ActionSelected != TListAction::ENABLE_STATE_CODES)
        return;
    const int position = cbxProductCategory->currentIndex();
    products_.clear();
    // The combo position is turned into the engine's index and then into a letter. If the map held
    // 2 and 5, position 1 would load the category with index 5. A position outside the map leaves
    // the list empty.
    if (position >= 0 && position < static_cast<int>(CategoryIndexMap.size()))
        products_ = Optlist::LocCalcForListProductCategory(CatLetter(CategoryIndexMap[static_cast<size_t>(position)]), 0);
    std::vector<QString> texts;
    std::vector<bool> checks;
    lbxEnableCompany->clear();
    for (const TListProdInfo& product : products_) {
        // strnlen stops after 5 characters, so a code that fills its field without a closing null
        // is still read within bounds.
        const std::string company =
            Util::LocGetCompanyName(std::string(product.CompanyCode, strnlen(product.CompanyCode, 5)));
        const QString line = Shown(ChoiceProductLine(ActionSelected, product, company));
        texts.push_back(line);
        // A tick means disabled here, so All On disables the whole category once OK is confirmed.
        checks.push_back(product.IsDisabled != 0);
        lbxEnableCompany->addItem(line);
    }
    checkModel->SetEntries(texts, checks);
    clbEnableCompany->scrollToTop();
    lbxEnableCompany->scrollToTop();
}

// Fills categories_, CategoryIndexMap and the combo in one pass so that a position means the same
// category in all three. Both category combos share the two vectors, and the latest fill replaces
// the earlier one.
void TfrmOptionsList::FillCategories(QComboBox& combo) {
    categories_ = EngineCategoryChoices(Util::IsCanadian());
    CategoryIndexMap.clear();
    std::vector<QString> names;
    for (const CategoryChoice& choice : categories_) {
        names.push_back(Shown(choice.name));
        CategoryIndexMap.push_back(choice.index);
    }
    FillCategoryCombo(combo, names, CategoryIndexMap);
}

// Takes a snapshot of the controls for the listing. With nothing selected, Qt gives -1 for a combo
// or button group, and max turns that into 0.
ListingRequest TfrmOptionsList::Request() const {
    ListingRequest request;
    request.action = ActionSelected;
    request.showCode = cbShowCode->isChecked();
    request.company = std::max(0, cbxCompCateg->currentIndex());
    request.listOption = std::max(0, listOptions->checkedId());
    const int position = cbxCompCateg->currentIndex();
    // The category is filled in only for this command. For a single company's listing the combo
    // holds companies, while CategoryIndexMap may still hold categories from an earlier command.
    if (ActionSelected == TListAction::LIST_PRODS_BY_CATEG && position >= 0 &&
        position < static_cast<int>(CategoryIndexMap.size())) {
        request.categoryIndex = CategoryIndexMap[static_cast<size_t>(position)];
        request.categoryLetter = CatLetter(request.categoryIndex);
        request.categoryName = categories_[static_cast<size_t>(position)].name;
    }
    return request;
}

bool TfrmOptionsList::PrintListingTo(ListingOutput output, int firstPage) {
    TPrintPreview* preview = &printing_.Preview();
    // The values are given in the order of the members of ListingPrinting: printer, preview,
    // margins, style, preview callback, busy callback. Changing that struct means changing this
    // list.
    ListingPrinting printing{preview->Prn(), preview->Model(), &printing_.Margins().Model(), &printing_.StyleEditor(),
                             [preview] {
                                 preview->PrepareForShow();
                                 preview->exec();
                             },
                             [](bool busy) {
                                 if (busy)
                                     QApplication::setOverrideCursor(Qt::WaitCursor);
                                 else
                                     QApplication::restoreOverrideCursor();
                             }};
    EngineListingSource source;
    return PrintListing(context_, printing, source, Request(), output, firstPage);
}

// A listing leaves the window open for another one, and so do the other commands. State codes have
// no case here because their own dialog stores them.
void TfrmOptionsList::btnOkayClick() {
    if (IsListing(ActionSelected)) {
        const int choice = printFileOptions->checkedId();
        // An id other than 1 or 2, including -1 for no choice, gives the preview.
        PrintListingTo(choice == 2 ? ListingOutput::Pdf : choice == 1 ? ListingOutput::Printer : ListingOutput::Preview,
                       1);
        return;
    }
    switch (ActionSelected) {
        case TListAction::SELECT_COMPS:
        case TListAction::ENABLE_COMPS:
        case TListAction::ENABLE_PRODS_BY_CATEG: {
            // With no prompter the question cannot be asked, so nothing is stored, just as when
            // the answer is no.
            if (!prompter_ || !prompter_->AskYesNo(Util::ApplicationTitle, StoreConfirmation(ActionSelected))) return;
            EnabledModified = true;
            // The ticks go by row only, so the model has to hold the rows exactly as DoDisable or
            // ProductCategoryChanged loaded them for this command.
            Optlist::StoreChoices(ActionSelected, checkModel->Checks());
            return;
        }
        case TListAction::FIND_UPDATE_FILE: SearchHardDrive(); return;
        default: return;
    }
}

void TfrmOptionsList::btnCancelClick() {
    SearchQuickExit = true;
    // A search under way lets the window's messages run: Cancel ends it.
    if (activeSearch_) activeSearch_->SearchQuickExit = true;
    reject();
}

// Prints at once and closes whatever the result. The first page passed is 0 here, against 1 from
// the OK button.
void TfrmOptionsList::PrintIconClick() {
    printFileOptions->button(1)->setChecked(true);
    PrintListingTo(ListingOutput::Printer, 0);
    btnCancelClick();
}

void TfrmOptionsList::SetAllChecks(bool checked) {
    // The vector is sized from the model, so each row gets a value and an empty list gives an
    // empty vector.
    checkModel->SetChecks(std::vector<bool>(static_cast<size_t>(checkModel->rowCount()), checked));
}

void TfrmOptionsList::ToggleAll() {
    std::vector<bool> checks = checkModel->Checks();
    for (size_t i = 0; i < checks.size(); ++i) checks[i] = !checks[i];
    checkModel->SetChecks(checks);
    btnOkay->setFocus();
}

void TfrmOptionsList::EditProductStates(int row) {
    // Guards the products_ access below, which matters after done has emptied the list.
    if (row < 0 || row >= static_cast<int>(products_.size())) return;
    TfrmState* state = &StateForm();
    // The callback holds this window's pointer. That is sound because the window owns the dialog
    // through state_, so the dialog cannot outlive it.
    state->OnStatesStored = [this] { EnabledModified = true; };
    // The state codes as the engine holds them now (an earlier edit may have changed them).
    const std::vector<TListProdInfo> current =
        Optlist::LocCalcForListProductCategory(CatLetter(CategoryIndexMap[static_cast<size_t>(
                                                   std::max(0, cbxProductCategory->currentIndex()))]),
                                               0);
    // The fresh list is used only if it still reaches the clicked row; otherwise the loaded one
    // stays, so the index below remains in range.
    if (row < static_cast<int>(current.size())) products_ = current;
    state->ArrangeAvailabilityPage(products_[static_cast<size_t>(row)].StateCodes, row,
                                   lbxEnableCompany->item(row)->text());
    state->exec();
}

void TfrmOptionsList::FillDrives() {
    cbxDrive->clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) cbxDrive->addItem(volume.rootPath());
    // The search reads the combo's text as its drive, so there is at least the root path to choose
    // when no volume is ready.
    if (cbxDrive->count() == 0) cbxDrive->addItem(QDir::rootPath());
}

void TfrmOptionsList::SearchHardDrive() {
    cbxDrive->setEnabled(false);
    lbUpdate->setText("Searching");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateSearch::Hooks hooks;
    hooks.verify = Verify;
    hooks.status = [this](const std::string& text) { lbUpdate->setText(QString::fromStdString(text)); };
    // Keeps the window responding during the search, which runs on this same thread; without it a
    // click on Cancel would not arrive until the end.
    hooks.processEvents = [] { QApplication::processEvents(); };
    hooks.copy = [](const std::string& from, const std::string& to) { Util::LocXRCopyFile(from, to); };
    hooks.prompter = prompter_;
    UpdateSearch search(std::move(hooks));
    SearchQuickExit = false;
    // An unset StartingFolder falls back to the process's working folder.
    const std::string start = StartingFolder ? StartingFolder() : std::filesystem::current_path().string();
    // Points to a local object, so it is set only for the length of the search and cleared before
    // that object goes. btnCancelClick relies on null meaning that no search is running.
    activeSearch_ = &search;
    search.SearchHardDrive(start, cbxDrive->currentText().toStdString());
    activeSearch_ = nullptr;
    // Copied back so that the window's flag tells how this search ended, whoever set it.
    SearchQuickExit = search.SearchQuickExit;
    QApplication::restoreOverrideCursor();
}

void TfrmOptionsList::showEvent(QShowEvent* event) {
    SearchQuickExit = false;
    // Undoes the printer choice that PrintIconClick leaves behind.
    printFileOptions->button(0)->setChecked(true);
    btnCancel->setFocus();
    Util::LoadDefaultFormIni(context_, *this);
    // Comes after the load so that the current command's height wins over whatever height the load
    // leaves.
    resize(width(), arrangedHeight_);
    // The load may leave a filled combo without a selection, so the first row is chosen.
    if (cbxCompCateg->currentIndex() < 0 && cbxCompCateg->count() > 0) cbxCompCateg->setCurrentIndex(0);
    if (cbxProductCategory->currentIndex() < 0 && cbxProductCategory->count() > 0)
        cbxProductCategory->setCurrentIndex(0);
    QDialog::showEvent(event);
}

void TfrmOptionsList::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}

// Accept and reject both pass through here in Qt, so the products are released however the dialog
// ends. The base call comes last because it hides the window, which in turn saves the form
// settings in hideEvent.
void TfrmOptionsList::done(int result) {
    Optlist::LocDelListProdInfoFromMem();
    products_.clear();
    QDialog::done(result);
}

// The function keys close the window and go on to the main window's own
// command for the key.
void TfrmOptionsList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F1:
        case Qt::Key_F2:
        case Qt::Key_F3:
        case Qt::Key_F5:
        case Qt::Key_F6:
        case Qt::Key_F7:
        case Qt::Key_F8: {
            const int key = event->key();
            const Qt::KeyboardModifiers modifiers = event->modifiers();
            // The window is hidden first, so the main window's command does not open behind it.
            // When shown by exec, that command runs before exec returns, as the dialog's loop ends
            // only after this handler.
            reject();
            if (MainWindowKey) MainWindowKey(key, modifiers);
            return;
        }
        case Qt::Key_Escape: reject(); return;
        default: QDialog::keyPressEvent(event);
    }
}

TfrmState& TfrmOptionsList::StateForm() {
    // Made once and kept, so IsCanadian is read at first use only.
    if (!state_) state_ = std::make_unique<TfrmState>(context_, Util::IsCanadian());
    return *state_;
}

void TfrmOptionsList::RunListAction(TListAction action, const std::string& caption, bool modal) {
    setWindowTitle(Shown(caption));
    // DoAction takes its command from this field, so the assignment has to come first. When modal
    // is false the window is prepared but not shown.
    ActionSelected = action;
    DoAction();
    if (modal) exec();
}
