/*
 * Lays out the single-product window, quotes the chosen product and shows the result. A choice in
 * a list or menu updates the checks, lives and product indexes held by service_ and then reaches
 * GetSingleZEBResults, which runs the quote, writes the client line and fills the grids through
 * FillGridWithInfo. Three flags keep these steps from running into each other: GettingResults
 * around a quote, busy_ around ProductChange and fitting_ around the column layout. Xrayed marks a
 * window whose lives come from a comparison row or a picked rate class and must not be loaded
 * again.
 */
#include "quote/windows/single_zeb_form.h"

#include "frame/core/program_context.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <cstring>

#include "engine/base/info_rec.h"
#include "frame/widgets/form_ini.h"
#include "frame/core/named_settings.h"
#include "frame/core/print_strings.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "frame/core/text_routines.h"
#include "frame/widgets/xr_spin_edit.h"
#include "engine/base/text_codes.h"
#include "platform/prompter.h"
#include "print/windows/margin_form.h"
#include "print/windows/print_windows.h"
#include "quote/single/single_column_widths.h"
#include "quote/widgets/comparison_cell_painter.h"
#include "quote/widgets/kids_rider_form.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/widgets/options_form.h"
#include "quote/widgets/quote_dialogs.h"
#include "quote/single/single_cash_values.h"
#include "quote/single/single_option_checks.h"
#include "quote/single/single_year_lines.h"
#include "quote/single/single_quote_service.h"
#include "quote/windows/single_product_neighbours.h"
#include "quote/printouts/single_print_commands.h"
#include "quote/windows/single_product_windows.h"
#include "quote/widgets/table_rating_dialog.h"
#include "frame/core/trimmed_text.h"

namespace {

// The designed width: the menu bar and five year columns side by side.
constexpr int kSingleDesignedWidth = 548;

// Shared by the headings, the body rows, the height of the values grid and the test in FitColumns
// for whether all rows fit, so these change together.
constexpr int kSingleRowHeight = 21;
// Texts stand this far in from a cell's edge.
constexpr int kSingleTextLeft = 5;

// A menu caption shows "&" as itself.
QString MenuText(const std::string& text) { return Shown(text).replace("&", "&&"); }

// The picture of a class: its two-letter code in the comparison grid's class
// colours, on grey for the smoker classes.
QIcon ClassPicture(int picture) {
    // Pictures 0 to 3 are the four codes on white and 4 to 7 the same codes on grey: picture 5
    // gives 5 % 4 = 1, so Pf on grey. A number outside 0 to 7 gives an empty icon.
    static const char* const codes[] = {"P+", "Pf", "R+", "Rg"};
    if (picture < 0 || picture > 7) return {};
    QPixmap pixmap(20, 16);
    pixmap.fill(picture > 3 ? QColor(210, 210, 210) : QColor(255, 255, 255));
    QPainter painter(&pixmap);
    QColor colour(0, 0, 0);
    const QString code = codes[picture % 4];
    ClassTextColour(code, colour);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, code);
    return QIcon(pixmap);
}

// A comment line with "#" shows in red.
void AddComment(QComboBox& box, int at, const std::string& text) {
    box.insertItem(at, Shown(text));
    if (text.find('#') != std::string::npos) box.setItemData(at, QColor(255, 0, 0), Qt::ForegroundRole);
}

}  // namespace

// The order of the steps matters. BuildMenus makes the option items that later steps set,
// BuildCommandMenus needs the finished grids, lists and buttons, and the stored choice is read
// before Invalidate, which places the company list on it. The window is still hidden then, so
// Invalidate fills the lists without quoting.
TSingleZEBForm::TSingleZEBForm(int tag, SingleWindowServices services)
    : tag_(tag),
      prompter_(services.prompter),
      clock_(services.clock),
      services_(services.services),
      printing_(services.printing),
      links_(services.links),
      dialogs_(services.dialogs),
      owner_(services.owner),
      service_(services.context) {
    setObjectName("SingleZEBForm");
    setProperty("singleProductTag", tag);
    setWindowTitle("Single Product Lookup");
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    layout->setMenuBar(MainMenu1);
    BuildMenus();

    auto* panel3 = new QWidget(this);
    panel3->setObjectName("Panel3");
    panel3->setFixedHeight(51);
    auto* top = new QGridLayout(panel3);
    top->setContentsMargins(4, 2, 4, 2);
    top->setVerticalSpacing(1);
    cbxCompany = new QComboBox(panel3);
    cbxCompany->setObjectName("cbxCompany");
    cbxCompany->setMaxVisibleItems(30);
    cbxProduct = new QComboBox(panel3);
    cbxProduct->setObjectName("cbxProduct");
    cbxProduct->setMaxVisibleItems(30);
    lbRenewableTo = new QLabel(panel3);
    lbRenewableTo->setTextFormat(Qt::PlainText);
    QFont small = lbRenewableTo->font();
    small.setPixelSize(9);
    lbRenewableTo->setFont(small);
    btBestsPhrase = new QPushButton("Company Information", panel3);
    top->addWidget(cbxCompany, 0, 0);
    top->addWidget(cbxProduct, 0, 1);
    top->addWidget(lbRenewableTo, 1, 0);
    top->addWidget(btBestsPhrase, 1, 1);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);
    layout->addWidget(panel3);

    auto* panel2 = new QWidget(this);
    panel2->setObjectName("Panel2");
    panel2->setFixedHeight(53);
    auto* middle = new QGridLayout(panel2);
    middle->setContentsMargins(4, 2, 4, 2);
    middle->setVerticalSpacing(1);
    cbxClient = new QComboBox(panel2);
    cbxClient->setObjectName("cbxClient");
    cbxClient->hide();
    cbxComment = new QComboBox(panel2);
    cbxComment->setObjectName("cbxComment");
    cbxComment->setStyleSheet("QComboBox { background: aqua; color: black; }");
    cbxComment->hide();
    FaceAmount = new QLabel(panel2);
    QFont bold = FaceAmount->font();
    bold.setBold(true);
    FaceAmount->setFont(bold);
    PerYearL = new QLabel("Showing Yearly", panel2);
    MalePref = new QLabel(panel2);
    lbFirstToDie = new QLabel(panel2);
    lbFirstToDie->hide();
    lbRateCategory = new QLabel(panel2);
    lbRateCategory->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RateCategoryButton = new QPushButton("&Rate Class", panel2);
    RateCategoryButton->setObjectName("RateCategoryButton");
    for (QLabel* label : {FaceAmount, PerYearL, MalePref, lbFirstToDie, lbRateCategory})
        label->setTextFormat(Qt::PlainText);
    auto* faceLine = new QHBoxLayout;
    faceLine->addWidget(FaceAmount);
    faceLine->addSpacing(5);
    faceLine->addWidget(PerYearL);
    faceLine->addWidget(cbxClient);
    // The joint type goes on the face line: the line below holds the lives.
    faceLine->addSpacing(12);
    faceLine->addWidget(lbFirstToDie);
    faceLine->addStretch(1);
    faceLine->addWidget(lbRateCategory);
    // The class label's last letter keeps clear of the buttons beside it.
    faceLine->addSpacing(8);
    faceLine->addWidget(RateCategoryButton);
    middle->addLayout(faceLine, 0, 0, 1, 2);
    middle->addWidget(MalePref, 1, 0);
    middle->addWidget(cbxComment, 1, 1);
    layout->addWidget(panel2);

    // The message panel and the grids share one place in the layout: one is hidden when the other
    // shows.
    Panel1 = new QLabel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setTextFormat(Qt::PlainText);
    Panel1->setAlignment(Qt::AlignCenter);
    QFont panelFont = Panel1->font();
    panelFont.setPixelSize(16);
    panelFont.setBold(true);
    Panel1->setFont(panelFont);
    layout->addWidget(Panel1, 1);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    // Both grids are built alike. The heading lines belong to the header view and not to the body
    // rows, which is why the header is as high as the model's heading rows together.
    auto makeGrid = [this](QTableView*& grid, SingleGridModel& model, const char* name) {
        grid = new QTableView(Splitter1);
        grid->setObjectName(name);
        grid->setModel(&model);
        grid->setItemDelegate(&delegate_);
        // A row's height per heading line, as the heading rows had.
        auto* headings = new SingleHeaderView(grid);
        grid->setHorizontalHeader(headings);
        headings->setFixedHeight(kSingleRowHeight * model.HeadingRows());
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(kSingleRowHeight);
        grid->setShowGrid(false);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        QFont gridFont("Arial");
        gridFont.setPixelSize(12);
        grid->setFont(gridFont);
        headings->setFont(gridFont);
        Splitter1->addWidget(grid);
    };
    makeGrid(sgSingleResults, results_, "sgSingleResults");
    makeGrid(csvpuv, values_, "csvpuv");
    csvpuv->hide();
    Splitter1->hide();
    layout->addWidget(Splitter1, 1);
    // Starting widths, one for each grid column; FitColumns replaces them when the window shows.
    for (int column = 0; column < SingleGridModel::ColumnCount; ++column)
        sgSingleResults->setColumnWidth(column, std::array{92, 144, 150, 93, 151, 155}[static_cast<size_t>(column)]);

    // activated fires for a user's choice and not when code sets the index, so filling and moving
    // the lists does not start a quote.
    connect(cbxCompany, &QComboBox::activated, this, [this] { cbxCompanyChange(); });
    connect(cbxProduct, &QComboBox::activated, this, [this] { cbxProductChange(); });
    connect(RateCategoryButton, &QPushButton::clicked, this, [this] { RateCategory1Click(); });
    // Entries 0 and 1 are the two lives, 2 the multi-life total and 3 the total for spouses, as
    // HandleSpousal adds them. Choosing a total also moves the checks of the two multi-life items,
    // so that menu and list agree before the quote reads them.
    connect(cbxClient, &QComboBox::activated, this, [this] {
        service_.Lives().Fraggle[0].ClientNum = static_cast<int16_t>(GetClientNum());
        service_.Lives().Fraggle[0].ClientInfoNum = 0;
        if (cbxClient->currentIndex() == 2 || cbxClient->currentIndex() == 3) {
            TwolivesMultilife1->setChecked(cbxClient->currentIndex() == 2);
            TwoLivesSpouse1->setChecked(cbxClient->currentIndex() == 3);
        }
        GetSingleZEBResults(false);
    });

    // Held as a replaceable function; true means the user accepted the dialog.
    ShowTableRating = [](TTableRating& dialog) { return dialog.exec() == QDialog::Accepted; };

    BuildCommandMenus(MainMenu1->actions().front()->menu());

    // Creation.
    setGeometry(476, 1, kSingleDesignedWidth, 423);
    TableRating1->setChecked(false);
    // The mode starts from the flags in the shared options dialog, which GetOptions writes, so a
    // new window takes up the mode last written there.
    const SingleOptionChecks modes = InitialModeChecks(dialogs_.Options().F3OptionsFlags);
    Annual1->setChecked(modes.annual);
    Monthly1->setChecked(modes.monthly);
    SemiAnnual1->setChecked(modes.half);
    Quarterly1->setChecked(modes.quarterly);
    // A negative company or product stands for no stored choice and becomes 0. Both lives start on
    // the same product line.
    const auto [company, product] = service_.LastChoice();
    LastCompany = company < 0 ? 0 : company;
    SingleProductList& products = service_.Products();
    products.lastProduct[0] = products.lastProduct[1] = product < 0 ? 0 : product;
    // Gives changeEvent a snapshot to compare with at the first activation.
    service_.LookUp().Assignf2('A', 0, 0);
    Invalidate();
    LastOptionChoice = 'N';
}

// Takes the window out of the owner's slots, so that none goes on naming it.
TSingleZEBForm::~TSingleZEBForm() { owner_.Forget(this); }

// The tag is held twice, as a field and as a property, and the two must change together.
void TSingleZEBForm::SetTag(int tag) {
    tag_ = tag;
    setProperty("singleProductTag", tag);
}

// Runs before the lists and grids exist, so nothing here may touch them directly; the connected
// lambdas do so later, when a command is chosen. BuildCommandMenus adds the remaining items.
void TSingleZEBForm::BuildMenus() {
    QMenu* file = MainMenu1->addMenu("&File");
    // A print command during a quote would read a grid being refilled.
    QAction* print = file->addAction("&Print", this, [this] { if (!busy_) PrintCommands().DoPrint(true); });
    print->setShortcut(QKeySequence("Ctrl+P"));
    file->addAction("Print Pre&view", this, [this] { if (!busy_) PrintCommands().PrintPreview(); });
    file->addAction("Save Printout as PDF File ", this, [this] { if (!busy_) PrintCommands().SavePdf(); });
    file->addAction("Create Email and Attach PDF File ", this, [this] { if (!busy_) PrintCommands().EmailPdf(); });
    file->addSeparator();
    file->addAction("Printer Setup", this, [this] { PrintCommands().PrinterSetupClick(); });
    file->addAction("Set Margins", this, [this] { printing_.Margins().Execute(); });
    file->addSeparator();
    file->addAction("E&xit", this, [this] { close(); });
    OptionsMenu = MainMenu1->addMenu("&Options");
    auto item = [this](const char* caption, const QKeySequence& key = {}) {
        QAction* action = OptionsMenu->addAction(caption);
        action->setCheckable(true);
        if (!key.isEmpty()) action->setShortcut(key);
        return action;
    };
    Annual1 = item("A&nnual Premium", QKeySequence("Ctrl+N"));
    Annual1->setChecked(true);
    Monthly1 = item("&Monthly Premium", QKeySequence("Ctrl+M"));
    SemiAnnual1 = item("&Half Premium", QKeySequence("Ctrl+H"));
    Quarterly1 = item("&Quarterly Premium", QKeySequence("Ctrl+Q"));
    OptionsMenu->addSeparator();
    Accum1 = item("&Accumulated premiums ...");
    PresentValueAccumulatedCost1 = item("Present &Value Accumulated Cost ...");
    Interestadjustedindexes1 = item("&Interest-adjusted indexes ...");
    OptionsMenu->addSeparator();
    WaiversOn1 = item("Waivers", QKeySequence("Ctrl+W"));
    OptionsMenu->addSeparator();
    TwoLivesSpouse1 = item("Mul&ti-Life (Discount#/Spouse)");
    TwolivesMultilife1 = item("Multi-Life (Disc&ount#)");
    OptionsMenu->addSeparator();
    RateCategory1 = OptionsMenu->addAction("&Rate Class");
    RateCategory1->setShortcut(QKeySequence("Ctrl+R"));
    TableRating1 = item("Table Rating");
    OptionsMenu->addSeparator();
    KidsTermRider1 = OptionsMenu->addAction("Kids' Term Rider");
    AnnualDiscount1 = item("Annual Payment &Discount", QKeySequence("Ctrl+D"));
    AnnualDiscount1->setVisible(false);

    // In the order of SingleOption.
    optionItems_ = {Annual1, Monthly1, SemiAnnual1, Quarterly1,
                    Accum1, PresentValueAccumulatedCost1, Interestadjustedindexes1,
                    WaiversOn1, TwoLivesSpouse1, TwolivesMultilife1, TableRating1, AnnualDiscount1};
    // The service keeps the checks, however an item comes to change.
    for (int i = 0; i < SingleOptionCount; ++i)
        connect(optionItems_[static_cast<size_t>(i)], &QAction::toggled, this, [this, i](bool checked) {
            service_.Checks().SetChecked(static_cast<SingleOption>(i), checked);
        });

    // triggered fires for a user's choice and not for setChecked, so checks set by code do not
    // start a quote. They still reach the service through the toggled connection above.
    const std::pair<QAction*, char> letters[] = {{Annual1, 'N'},
                                                 {Monthly1, 'M'},
                                                 {SemiAnnual1, 'H'},
                                                 {Quarterly1, 'Q'},
                                                 {Accum1, 'A'},
                                                 {PresentValueAccumulatedCost1, 'V'},
                                                 {Interestadjustedindexes1, 'I'}};
    for (const auto& [action, letter] : letters)
        connect(action, &QAction::triggered, this, [this, action = action, letter = letter] {
            cbxOptionsChange(action, letter);
        });
    // Waivers and the two multi-life items exclude each other, so the others are cleared before
    // the quote. The choice is saved under the window's tag, and showEvent reads it back unless
    // the window is Xrayed.
    connect(WaiversOn1, &QAction::triggered, this, [this] {
        TwoLivesSpouse1->setChecked(false);
        TwolivesMultilife1->setChecked(false);
        Util::SavePrmBool(service_.Context(), tag_, Util::SHOW_WAIVERS, WaiversOn1->isChecked());
        cbxOptionsChange(WaiversOn1, 'W');
    });
    // Both multi-life commands use the letter S; the check of TwoLivesSpouse1 tells them apart
    // later in HandleSpousal. ClientNum -1 is the number GetClientNum gives for the two totals.
    connect(TwoLivesSpouse1, &QAction::triggered, this, [this] {
        WaiversOn1->setChecked(false);
        TwolivesMultilife1->setChecked(false);
        BestFit = false;
        service_.Lives().Fraggle[0].ClientNum = -1;
        cbxOptionsChange(TwoLivesSpouse1, 'S');
    });
    connect(TwolivesMultilife1, &QAction::triggered, this, [this] {
        WaiversOn1->setChecked(false);
        TwoLivesSpouse1->setChecked(false);
        cbxOptionsChange(TwolivesMultilife1, 'S');
    });
    connect(RateCategory1, &QAction::triggered, this, [this] { RateCategory1Click(); });
    // TableRating1Click thus finds the check as it was before the click: checked means the rating
    // is to be removed, unchecked that one is to be entered. If the question or the dialog is
    // refused, the item simply stays unchecked.
    connect(TableRating1, &QAction::triggered, this, [this](bool checked) {
        // The command decides the check itself.
        TableRating1->setChecked(!checked);
        TableRating1Click();
    });
    connect(KidsTermRider1, &QAction::triggered, this, [this] {
        TfrmKidsRider* rider = &dialogs_.KidsRider();
        rider->show();
        rider->raise();
    });
    connect(AnnualDiscount1, &QAction::triggered, this, [this] { AnnualPaymentDiscount1Click(); });

    RateCategory = new QMenu(this);
    RateCategory->setObjectName("RateCategory");
    // The entries are made once, empty and hidden, and ShowRateMenu fills them for each product,
    // so the tag is read when an entry is clicked. A negative tag is dropped here because
    // changeHealthClick would take it as a request for the last class.
    for (size_t i = 0; i < rateItems.size(); ++i) {
        QAction* action = RateCategory->addAction(QString());
        action->setCheckable(true);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, i] {
            const int member = service_.RateClasses().menu.items[i].tag;
            if (member >= 0) changeHealthClick(member);
        });
        rateItems[i] = action;
    }
}

bool TSingleZEBForm::Joint() const { return service_.Joint(); }

// Null when there is no link as well as when the link has nothing to give, so callers test the
// result.
TMultiZebForm* TSingleZEBForm::ExistingComparison() const {
    return links_.comparison ? links_.comparison(false) : nullptr;
}

// Draws the items from the service. A changed item sends the value just read back through toggled,
// so both sides end up equal.
void TSingleZEBForm::ShowOptionChecks() {
    for (int i = 0; i < SingleOptionCount; ++i)
        optionItems_[static_cast<size_t>(i)]->setChecked(service_.Checks().Checked(static_cast<SingleOption>(i)));
}

// More than a getter: the set is also written to the shared options dialog, and several callers
// ignore the result and call it for that effect alone.
TOptionSet TSingleZEBForm::GetOptions() {
    const TOptionSet options = service_.Options();
    dialogs_.Options().F3OptionsFlags = options;
    return options;
}

// Turns the client list's entry into a client number: 0 for the first life, 1 for the second, -1
// for either total. Under a letter other than S a filled list is first put back on entry 0, so
// that a total left from before does not count. An empty list gives 0.
int TSingleZEBForm::GetClientNum() {
    const char letter = service_.Letter();
    if (letter != 'S' && cbxClient->count() > 0) cbxClient->setCurrentIndex(0);
    const int entry = cbxClient->currentIndex();
    if (entry == 1) return 1;
    if ((entry == 2 || entry == 3) && letter == 'S') return -1;
    return 0;
}

// The common path of the option commands. Letter and checks are settled first; then HandleSpousal
// rebuilds the client list, because the quote reads the client number from it; the options dialog
// follows and the quote comes last. Without a sender just the letter changes and nothing is
// quoted.
void TSingleZEBForm::cbxOptionsChange(QAction* sender, char letter) {
    SingleOptionState& checks = service_.Checks();
    checks.SetLetter(letter);
    if (sender) {
        const auto item = std::find(optionItems_.begin(), optionItems_.end(), sender);
        if (item != optionItems_.end()) {
            checks.Choose(static_cast<SingleOption>(item - optionItems_.begin()), letter);
            ShowOptionChecks();
        }
        HandleSpousal();
        TOptionsForm* options = &dialogs_.Options();
        if (letter == 'V') options->MakeExtraTabSheetsVisible(false);
        options->SetOption(letter);
        options->ShowOptionsPageControl();
        // Comes before GetOptions and the quote, so both wait until the dialog is done.
        if (letter == 'V' && links_.showOptionsModally) links_.showOptionsModally();
        GetOptions();
        GetSingleZEBResults(false);
    }
    // Only the main menu's window remembers the letter here, and it reads it back from the
    // service, not from the parameter.
    if (tag_ == 0) LastOptionChoice = checks.Letter();
}

// Rebuilds the client list for the letter S and does nothing for others. The order of the entries
// is a contract: lives at 0 and 1, totals at 2 and 3, since GetClientNum, SetupRateCategory and
// the list's own handler test them by number.
void TSingleZEBForm::HandleSpousal() {
    if (service_.Letter() != 'S') return;
    QSignalBlocker block(cbxClient);
    cbxClient->clear();
    // The lines show each client's ages as the client window holds them now;
    // the window's own snapshot keeps the ages of its last quote, so that
    // activation still sees a change.
    TLookUpArray shown = service_.LookUp();
    if (const TInfoRec* record = service_.Record())
        for (int life = 0; life < 2; ++life) {
            shown.Lookup[life].Agelast = record->ClientInfo[life].ActualAge;
            shown.Lookup[life].AgeNearest = record->ClientInfo[life].NearestAge;
        }
    for (int life = 0; life < 2; ++life) {
        const TFraggle& fraggle = service_.Lives().Fraggle[life];
        cbxClient->addItem(Shown(shown.BuildClientStr(life, fraggle.Pref != 0, fraggle.Smoker != 0, fraggle.Plus != 0)));
    }
    cbxClient->addItem("Multi-Life Total Premiums");
    cbxClient->addItem("Multi-Life Total Premiums (Spouse)");
    cbxClient->setCurrentIndex(TwoLivesSpouse1->isChecked() ? 3 : 2);
}

// Entry n of the list is company n of the service, so neither may be sorted or filtered alone. Qt
// selects entry 0 when the first item is added to an empty list, so the wanted company has to be
// set afterwards.
void TSingleZEBForm::ShowCompanyList() {
    const std::vector<SingleCompanyLine>& companies = service_.ReadCompanies();
    QSignalBlocker block(cbxCompany);
    cbxCompany->clear();
    for (const SingleCompanyLine& company : companies) cbxCompany->addItem(Shown(company.name));
}

// Gives the name as the service holds it, not the converted text of the list. An index outside the
// companies gives an empty string.
std::string TSingleZEBForm::CompanyName() const {
    const std::vector<SingleCompanyLine>& companies = service_.Companies();
    const int company = cbxCompany->currentIndex();
    return company >= 0 && company < static_cast<int>(companies.size()) ? companies[static_cast<size_t>(company)].name
                                                                         : std::string();
}

// The entries stand in the order of the list, which need not be the order of the product lines;
// LinkOf leads from one to the other.
std::string TSingleZEBForm::ProductName() const {
    const std::vector<std::string>& entries = service_.Products().entries;
    const int entry = cbxProduct->currentIndex();
    return entry >= 0 && entry < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(entry)] : std::string();
}

// The last product is a product line, not a list position, so the service works out the entry that
// belongs to it.
void TSingleZEBForm::SetProductListFromLastProduct() {
    QSignalBlocker block(cbxProduct);
    cbxProduct->setCurrentIndex(service_.Products().SetProductListFromLastProduct());
}

void TSingleZEBForm::ShowProduct() {
    if (cbxCompany->count() > 0 && cbxCompany->currentIndex() < 0) cbxCompany->setCurrentIndex(0);
    const int company = cbxCompany->currentIndex();
    service_.ReadProducts(company);
    SingleProductList& products = service_.Products();
    {
        QSignalBlocker block(cbxProduct);
        cbxProduct->clear();
        for (const std::string& name : products.entries) cbxProduct->addItem(Shown(name));
    }
    if (company >= 0) {
        SetProductListFromLastProduct();
        TDCompProdIndexes& indexes = service_.Indexes();
        const int lines = static_cast<int>(products.CompCat.size());
        for (int life = 0; life < 2; ++life) {
            if (products.lastProduct[life] >= lines) indexes.BestFitNeeded[life] = -1;
            if (indexes.BestFitNeeded[life] != 0) {
                indexes.ProductIndexes[life] =
                    static_cast<int16_t>(std::max(0, products.LinkOf(std::max(0, cbxProduct->currentIndex()))));
                indexes.ProductOffsets[life] = -1;
            }
            if (products.lastProduct[life] == -1) products.lastProduct[life] = 0;
        }
    }
}

// Reads again what the window shows, from the lives down to the products, and quotes if the window
// is visible and not Xrayed. The company index is cut to the new list's length: 40 with 25
// companies becomes 24.
void TSingleZEBForm::Invalidate() {
    if (!Xrayed) service_.LoadLives();
    ShowCompanyList();
    if (cbxCompany->count() > 0) cbxCompany->setCurrentIndex(std::min(LastCompany, cbxCompany->count() - 1));
    ShowProduct();
    SetProductListFromLastProduct();
    if (isVisible() && !Xrayed) {
        ShowProduct();
        GetSingleZEBResults(false);
    }
}

// Hides the window and moves it to the first company and product without quoting. The lists
// themselves are not read again here; XrayLookup, for one, does so through Invalidate before it
// uses them.
void TSingleZEBForm::ResetForModeSwitch() {
    hide();
    LastCompany = 0;
    service_.Products().lastProduct[0] = service_.Products().lastProduct[1] = 0;
    if (cbxProduct->count() > 0) cbxProduct->setCurrentIndex(0);
    if (cbxCompany->count() > 0) cbxCompany->setCurrentIndex(0);
}

// An option the mode does not offer is unchecked as well as hidden, since a hidden check would
// still count among the service's options. The toggled signal carries the change there.
void TSingleZEBForm::ApplyModeOptions() {
    const ModeOptions& offered = service_.Context().Modes.Current().options;
    for (auto [item, on] : {std::pair{WaiversOn1, offered.waiver}, std::pair{TwoLivesSpouse1, offered.multiLife},
                            std::pair{TwolivesMultilife1, offered.multiLife}}) {
        item->setVisible(on);
        if (!on) item->setChecked(false);
    }
    RateCategory1->setVisible(offered.rateClass);
    RateCategoryButton->setVisible(offered.rateClass);
}

void TSingleZEBForm::ClearSG() { results_.Clear(); }

// A new company clears the grid, lets the rejection question be asked again and marks both lives'
// product index as open (-1), so that ShowProduct takes it from the new list. What remains is a
// product change, and cbxProductChange does the quoting.
void TSingleZEBForm::cbxCompanyChange() {
    reject_.StillIllustrateAsked = false;
    ClearSG();
    Splitter1->hide();
    ProductIsNewLookup = true;
    service_.Indexes().BestFitNeeded[0] = service_.Indexes().BestFitNeeded[1] = -1;
    ShowProduct();
    ProductIsNewLookup = false;
    cbxProductChange();
}

// Gives both lives the product line behind the chosen entry and takes the rate-class family from
// that line before the quote. With no entry selected the indexes stay as they are, and the quote
// still runs.
void TSingleZEBForm::cbxProductChange() {
    const int entry = cbxProduct->currentIndex();
    if (entry >= 0) {
        SingleProductList& products = service_.Products();
        TDCompProdIndexes& indexes = service_.Indexes();
        const int line = products.LinkOf(entry);
        service_.RateClasses().lookupCat = products.CategoryOf(line);
        for (int life = 0; life < 2; ++life) {
            products.lastProduct[life] = line;
            indexes.BestFitNeeded[life] = -1;
            indexes.ProductOffsets[life] = -1;
            indexes.ProductIndexes[life] = static_cast<int16_t>(line);
        }
    }
    if (!Xrayed) service_.LoadLives();
    ProductChange();
}

// busy_ turns away a second call during the quote and holds back the print commands. The grids
// stay up while the printer is busy. In a joint case the age is recalculated before the quote, and
// LastCompany is noted after it.
void TSingleZEBForm::ProductChange() {
    if (busy_) return;
    busy_ = true;
    if (!service_.PrinterBusy()) Splitter1->hide();
    ClearSG();
    ProductIsNewLookup = true;
    if (Joint()) service_.RecalculateJointAge();
    GetSingleZEBResults(false);
    LastCompany = cbxCompany->currentIndex();
    busy_ = false;
}

// Keeps the choice in two places: LastCompany for this window's lists, and the service's store,
// from which the constructor reads a window's starting choice.
void TSingleZEBForm::LocSetLastCompProdChoice() {
    LastCompany = cbxCompany->currentIndex();
    service_.StoreLastChoice(LastCompany);
}

// Comments are hidden here but not shown again: AssignExtraProductInfo does that once it knows
// whether the product has any. EnableCommandItems later reads the menu state set here.
void TSingleZEBForm::SetMenuAndExtraProdVisibility(bool visible) {
    OptionsMenu->menuAction()->setEnabled(visible);
    btBestsPhrase->setVisible(visible);
    lbRenewableTo->setVisible(visible);
    if (!visible) {
        cbxComment->setVisible(false);
        service_.SetCommentsShown(false);
    }
}

// Not a plain read: GetOptions updates the shared dialog, and GetClientNum may move the client
// list.
QuoteChoice TSingleZEBForm::WindowChoice() {
    const TOptionSet options = GetOptions();
    return QuoteChoice::Of(options, GetClientNum());
}

// Quotes the product and draws the result. GettingResults makes a nested call return at once,
// which TableRating1Click uses to hold back a quote. With quickExit true, as from XrayLookup, the
// old grid is not cleared first and no QuoteScope is opened. The line count decides the display:
// positive fills the grid, 0 means not illustrated and negative means no rates.
void TSingleZEBForm::GetSingleZEBResults(bool quickExit) {
    if (GettingResults) return;
    GettingResults = true;
    const bool spousal = service_.Letter() == 'S';
    // For the letter S the client list takes the place of the face amount, the mode text and the
    // client line.
    MalePref->setVisible(!spousal);
    PerYearL->setVisible(!spousal);
    FaceAmount->setVisible(!spousal);
    cbxClient->setVisible(spousal);
    if (!spousal) {
        FaceAmount->setText(Shown(service_.FaceAmountText()));
        PerYearL->setText(Shown(service_.ShowingText()));
    }
    if (cbxCompany->currentIndex() < 0 && cbxCompany->count() > 0)
        cbxCompany->setCurrentIndex(std::min(LastCompany, cbxCompany->count() - 1));

    Panel1->setText("Looking up Premium Rates");
    // The panel stands in for the grid: a grid kept while a printout quotes
    // (the printer busy) keeps its place.
    Panel1->setVisible(Splitter1->isHidden());
    TDFraggleArray& lives = service_.Lives();
    if (!quickExit) ClearSG();
    const QuoteChoice choice = WindowChoice();
    int count = 2;
    {
        // The scope covers the engine call alone and ends with this block. While it lasts, the
        // engine's rejections are put to this window and the timer's work waits. The optional lets
        // a quickExit call go without it.
        std::optional<SingleProductWindows::QuoteScope> running;
        if (!quickExit) running.emplace(owner_, *this);
        count = service_.QuoteWindow(choice, cbxCompany->currentIndex(), Xrayed, BestFit, quickExit).lineCount;
    }
    LocSetLastCompProdChoice();

    // The quote has settled the product: a row opened from the comparison
    // (its family not known before) gets its rate class on the first display
    // as on every later one.
    SingleProductList& products = service_.Products();
    if (products.lastProduct[0] < 0) products.lastProduct[0] = 0;
    if (!quickExit) service_.RateClasses().lookupCat = products.CategoryOf(products.lastProduct[0]);

    const TInfoRec* record = service_.Record();
    const std::string ageText = service_.AgeText();
    bool filled = true;
    if (Joint()) {
        lbRateCategory->hide();
        // Without a record the code '1' is assumed, and the client line falls back to the age text
        // alone.
        const char firstToDie = record ? record->FirstToDie : '1';
        lbFirstToDie->show();
        if (record) {
            JointLineInput line;
            line.life = &lives.Fraggle[0];
            line.clients = record->ClientInfo;
            line.ageNearest = lives.Fraggle[0].WorkingAge != 0;
            line.french = service_.French();
            line.male = Util::GetPrintString(service_.Context(), PS_MALE);
            line.female = Util::GetPrintString(service_.Context(), PS_FEMALE);
            if (lives.Fraggle[0].AllClientReg == 0) line.rateCategory = SetupRateCategory(0, false);
            service_.SetClientLine(JointClientLine(line));
        } else {
            service_.SetClientLine(ageText);
        }
        MalePref->setText(Shown(service_.ClientLine()));
        // A code without a text is reported, and filled becomes false so that no result is drawn
        // from that record.
        if (const std::optional<std::string> kind = FirstToDieText(firstToDie)) {
            service_.SetFirstToDie(*kind);
        } else {
            prompter_.Message(Util::ApplicationTitle, "Corrupted Data in Memory. Please restart");
            service_.SetFirstToDie("Bad Data");
            filled = false;
        }
        lbFirstToDie->setText(Shown(service_.FirstToDie()));
    } else {
        lbRateCategory->show();
        TLookUpArray& lookUp = service_.LookUp();
        // The lookup builds the client line below, so its flags are first brought up to the lives
        // just quoted.
        TLookUpInfo& client = lookUp.Lookup[0];
        client.Pref = static_cast<uint8_t>(lives.Fraggle[0].Pref);
        client.Plus = static_cast<uint8_t>(lives.Fraggle[0].Plus);
        client.Smoker = static_cast<uint8_t>(lives.Fraggle[0].Smoker);
        if (record) {
            // The two fields run in opposite directions: a man is 0 in SexNum and 1 in Male.
            lives.Fraggle[0].SexNum = record->ClientInfo[0].Male ? 0 : 1;
            client.Male = record->ClientInfo[0].Male ? 1 : 0;
        }
        // Comes before the client line, which takes rateCategoryClass from the rate classes.
        SetupRateCategory(lives.Fraggle[0].ClientNum, false);
        service_.SetClientLine(lookUp.buildSexPrefStr(0, ageText, service_.RateClasses().rateCategoryClass, false));
        MalePref->setText(Shown(service_.ClientLine()));
        service_.SetFirstToDie({});
        lbFirstToDie->hide();
        lbFirstToDie->clear();
    }

    if (filled) {
        if (count > 0) {
            // The panel and the grids are not swapped here while the printer is busy; the data are
            // filled in either case.
            if (!service_.PrinterBusy()) {
                SetMenuAndExtraProdVisibility(true);
                Panel1->hide();
                Splitter1->show();
                sgSingleResults->show();
            }
            FillGridWithInfo();
        } else {
            Panel1->setText(count < 0 ? "No Premium Rates" : "Premiums not illustrated");
            Panel1->show();
            Splitter1->hide();
            SetMenuAndExtraProdVisibility(false);
        }
    }
    SetProductListFromLastProduct();
    GettingResults = false;
    ProductIsNewLookup = false;
    // Runs after the Options menu was switched above, because it reads that state. For the Sample
    // button below, a critical illness product needs no check, while any other needs shown lines
    // and an available sample.
    EnableCommandItems();
    // The support mail about a missing sample comes from the button only.
    if (!links_.formsLibrary)
        Sample->hide();
    else if (service_.CriticalIllness() != '0')
        Sample->show();
    else
        Sample->setVisible(service_.LineCountShown() > 0 && SampleAvailable(false));
}

// wholeHeaders_ takes the full headings before the grid is moved into the model, because
// FitColumns shortens the model's copy and has to start from the full text each time. The fitting
// comes last, when headings and figures are in place.
void TSingleZEBForm::FillGridWithInfo() {
    AssignExtraProductInfo();
    SingleYearGrid grid = service_.Current().Grid();
    wholeHeaders_ = grid.headers;
    results_.SetYearGrid(std::move(grid));
    FitColumns();
}

// Depends on the shown flag that AssignExtraProductInfo sets just before. The list is refilled
// even when it stays hidden, so old comments do not linger.
void TSingleZEBForm::ShowComments() {
    cbxComment->clear();
    const std::vector<std::string>& comments = service_.Comments();
    for (size_t i = 0; i < comments.size(); ++i) AddComment(*cbxComment, static_cast<int>(i), comments[i]);
    if (service_.CommentsShown()) cbxComment->setCurrentIndex(0);
    cbxComment->setVisible(service_.CommentsShown());
}

// Fits the window to the quoted product before the year grid is set: options the product lacks are
// switched off, captions and comments are replaced, and the cash value grid is filled or hidden at
// the end.
void TSingleZEBForm::AssignExtraProductInfo() {
    const TExtraProductInfo& info = service_.Info();
    lbRenewableTo->setText(Shown(service_.Terms().Label()));
    WaiversOn1->setEnabled(info.WaiverAvailable);
    // Disabling alone would leave the check in force for the next quote.
    if (!info.WaiverAvailable) WaiversOn1->setChecked(false);
    KidsTermRider1->setEnabled(info.ChildrensRider);
    if (info.ChildrensRider)
        dialogs_.KidsRider().SetInfo(cbxCompany->currentText().toStdString(), cbxProduct->currentText().toStdString(),
                                     info.SoldByFamily, static_cast<uint8_t>(info.FaceAmountPerUnit),
                                     static_cast<uint8_t>(info.MinNumUnits), static_cast<uint8_t>(info.MaxNumUnits),
                                     static_cast<uint8_t>(info.MaxNumChildren), info.PricePerUnit);
    // The stored discount is read just when the item comes into view, so going from one discount
    // product to another leaves the check alone.
    if (info.FirstPremiumDiscount && !AnnualDiscount1->isVisible()) GetDiscountFromIni();
    AnnualDiscount1->setVisible(info.FirstPremiumDiscount);
    // The phrase is a field of fixed size, so the size goes along. An empty phrase gives the
    // button its standard caption and hides the Info item.
    const std::string phrase = FieldText(info.Phrase, sizeof info.Phrase);
    btBestsPhrase->setText(phrase.empty() ? QString("Company Information") : MenuText(phrase));
    Info1->setVisible(!phrase.empty());
    btBestsPhrase->setFont(cbxCompany->font());

    QWidget* panel2 = findChild<QWidget*>("Panel2");
    if (panel2) panel2->setFixedHeight(60);
    service_.SetCommentsShown(!service_.Comments().empty());
    ShowComments();

    // The cash and paid-up values of a life; a total has none.
    SingleCashValues cash;
    // The model is emptied as well as hidden, so values of the previous product cannot come back
    // when the grid next shows. The flag in the service follows what the window shows.
    if (!service_.Current().CashValues(cash)) {
        csvpuv->hide();
        service_.SetValuesShown(false);
        values_.Clear();
        return;
    }
    // At least two rows are taken: a row count of 1 copies 2 rows, a count of 5 copies 5. The
    // neighbours get the rows before they are moved into the model, since cells cannot be relied
    // on afterwards.
    std::vector<SingleGridModel::Row> cells(cash.cells.begin(), cash.cells.begin() + std::max(2, cash.RowCount()));
    owner_.Neighbours().CopyValuesGrid(cells);
    values_.SetCells(std::move(cells), service_.Letter());
    csvpuv->show();
    service_.SetValuesShown(true);
    // As high as its rows and one more: 4 grid rows give 21 * 5 = 105 pixels.
    csvpuv->setFixedHeight(kSingleRowHeight * (values_.GridRowCount() + 1));
    Splitter1->show();
}

// Prepares the rate-class menu, its label and the offered modes for one client and returns the
// menu's result. The result is empty for a joint case or a multi-life total, where no single class
// can be chosen. It is also empty while lookupCat is '?', which XrayLookup sets until a full quote
// has settled the family.
std::string TSingleZEBForm::SetupRateCategory(int clientNum, bool doHealth) {
    SingleRateClasses& rates = service_.RateClasses();
    // Another product's premium never takes part in the table-rating question.
    rates.highestPremium.clear();
    const int entry = cbxClient->currentIndex();
    const bool multi = TwoLivesSpouse1->isChecked() || TwolivesMultilife1->isChecked();
    // A total is recognised by three signs together: list entry 2 or 3, a checked multi-life item
    // and client number -1. With entry 1 the second life's class can still be chosen.
    const bool available = !Joint() && !((entry == 2 || entry == 3) && multi && GetClientNum() == -1);
    RateCategoryButton->setVisible(available);
    lbRateCategory->setVisible(available);
    RateCategory1->setEnabled(available);
    if (!available) return {};
    if (rates.lookupCat == '?') return {};

    // The second client's health counts only when number 1 is asked for in a two-life case; any
    // other number, -1 included, uses client 0.
    const int healthClient = (Joint() || multi) && clientNum == 1 ? 1 : 0;
    SingleProductNeighbours& neighbours = owner_.Neighbours();
    // The set-up call gets a pointer to this local function, so it must not keep it. Null is
    // passed unless marks were asked for and the client's health analysis is valid.
    const RateClassMenu::Validate validate = [&neighbours, healthClient](const std::string& code, int group) {
        return neighbours.ValidateProduct(code, group, healthClient);
    };
    const bool marks = doHealth && neighbours.HealthAnalysisValid(healthClient);
    GetOptions();
    const std::optional<SingleQuoteService::RateClassSetUp> setUp =
        service_.SetUpRateClasses(clientNum, cbxCompany->currentIndex(), marks ? &validate : nullptr);
    if (!setUp) return {};

    // Modes the family does not offer.
    Monthly1->setEnabled(setUp->modes.monthlyEnabled);
    Quarterly1->setEnabled(setUp->modes.quarterlyEnabled);
    SemiAnnual1->setEnabled(setUp->modes.halfEnabled);
    // The set-up may have changed a mode's check in the service, so the items are drawn again.
    ShowOptionChecks();
    ShowRateMenu();
    lbRateCategory->setText(Shown(rates.menu.label));
    // The chosen mode is not offered, so the window falls back to annual. Outside a quote the
    // ordinary command path does this and quotes again. Inside one, GettingResults would turn that
    // quote away, so check and letter are set directly and the running quote goes on.
    if (setUp->unchecked && !GettingResults) {
        cbxOptionsChange(Annual1, 'N');
    } else if (setUp->unchecked) {
        Annual1->setChecked(true);
        service_.Checks().SetLetter('N');
    }
    return rates.menu.result;
}

// The same entry can be a class for one product and a separator for the next, so its properties
// are set anew each time.
void TSingleZEBForm::ShowRateMenu() {
    const RateClassMenu& menu = service_.RateClasses().menu;
    for (size_t i = 0; i < rateItems.size(); ++i) {
        const RateClassItem& item = menu.items[i];
        QAction* action = rateItems[i];
        action->setSeparator(item.IsSeparator());
        const RateClassCaption parts = SplitRateClassCaption(item.caption);
        // The health mark as the screen's health words.
        QString mark;
        if (parts.healthMark == "!Go") mark = "  Go";
        else if (parts.healthMark == "!No") mark = "  No";
        else if (parts.healthMark == "!Nc") mark = "  Nc";
        else if (!parts.healthMark.empty()) mark = "  ?";
        // Qt puts the text after the tab into the menu's shortcut column, so the prices line up on
        // the right with the health mark behind them.
        action->setText(item.IsSeparator() ? QString()
                                           : MenuText(Trimmed(parts.classText)) + "\t" + Shown(Trimmed(parts.price)) + mark);
        QFont font = action->font();
        font.setStrikeOut(parts.struckOut);
        action->setFont(font);
        action->setChecked(item.checked);
        action->setIcon(item.IsSeparator() ? QIcon() : ClassPicture(item.picture));
        action->setEnabled(item.enabled || item.IsSeparator());
        action->setVisible(item.visible);
    }
}

// A client number of -1 becomes 0, since the menu is for one person. Health marks are asked for
// here, unlike during a quote. popup returns at once; the choice arrives later through the
// entries' own connections.
void TSingleZEBForm::RateCategory1Click() {
    SetupRateCategory(std::max(0, GetClientNum()), true);
    // The set-up can show or hide the button, so pending layout work is done before its position
    // is read.
    QApplication::processEvents();
    // The menu opens near the window's right edge, limited by the screen's width: with left 476
    // and width 548, x is 476 + 548 - 7 = 1017.
    int x = geometry().left() + width() - 7;
    if (const QScreen* screen = this->screen()) x = std::min(x, screen->geometry().width());
    const QPoint at(x, geometry().top() + RateCategoryButton->mapTo(this, QPoint(0, 0)).y() +
                           RateCategoryButton->height() + 75);
    RateCategory->popup(at);
}

// A negative member, as changeEvent passes, stands for the last class index kept by the rate
// classes. If PickRateClass refuses the class, nothing changes; otherwise the rejection question
// may be asked again and the product is quoted with the new class.
void TSingleZEBForm::changeHealthClick(int member) {
    const int client = std::max(0, GetClientNum());
    const int index = member >= 0 ? member : service_.RateClasses().lastHealthIndex;
    if (!service_.PickRateClass(client, index)) return;
    reject_.StillIllustrateAsked = false;
    // The class's flags stay: the quote reads no lives from the client window.
    Xrayed = true;
    ProductChange();
    GetSingleZEBResults(false);
}

// Works as a switch. Any rating is dropped first; a checked item is then unchecked, and an
// unchecked one leads through the question and the dialog. Every way, a refused dialog included,
// ends in the common tail, which reads the products again and quotes.
void TSingleZEBForm::TableRating1Click() {
    service_.ClearTableRating();
    if (TableRating1->isChecked()) {
        TableRating1->setChecked(false);
        service_.ClearTableRating();
        Invalidate();
    } else {
        bool go = true;
        const SingleRateClasses& rates = service_.RateClasses();
        // Asks when the premium quoted differs from the highest one on record for this product.
        // snprintf cuts the text at the buffer's size, so long premium texts do not overrun it.
        if (rates.highestPremium != rates.currentPremium) {
            char question[1024];
            std::snprintf(question, sizeof question,
                          "You are attempting to use the table rating options and the premium \ryou are quoting is %s "
                          "despite the fact that the \rhighest premium for this case is %s. \rDo you still want to "
                          "use this lower premium?",
                          rates.currentPremium.c_str(), rates.highestPremium.c_str());
            go = prompter_.AskYesNo(Util::ApplicationTitle, question);
        }
        if (go && ShowTableRating(dialogs_.TableRating())) {
            TableRating1->setChecked(true);
            TwoLivesSpouse1->setChecked(false);
            WaiversOn1->setChecked(false);
            TwolivesMultilife1->setChecked(false);
            // With the flag set, the quote inside cbxOptionsChange returns at once. Without it the
            // product would be quoted before ApplyTableRating has put the rating in.
            GettingResults = true;  // the re-quote follows below
            cbxOptionsChange(TableRating1, 'A');
            GettingResults = false;
            service_.ApplyTableRating(dialogs_.TableRating().Terms());
        }
    }
    ShowProduct();
    if (cbxCompany->count() > 0) cbxCompany->setCurrentIndex(std::min(LastCompany, cbxCompany->count() - 1));
    for (int& last : service_.Products().lastProduct)
        if (last < 0) last = 0;
    SetProductListFromLastProduct();
    GetSingleZEBResults(false);
}

// Turns the window into the view of one comparison row, in steps that build on each other: fill
// the lists, take over the comparison's options, let the service take up the row, then move the
// lists to it. Xrayed is set before the quote, so later refreshes leave the row's lives alone.
void TSingleZEBForm::XrayLookup(int resultIndex) {
    XrayOk = true;
    TableRating1->setChecked(false);
    service_.ClearTableRating();
    // The company list is read again: the window may have been filled in
    // another quoting mode, whose companies are not this mode's.
    Invalidate();
    // The row's window quotes as the comparison's lookup quoted the row.
    if (const TMultiZebForm* comparison = ExistingComparison()) {
        ApplyOptionChecks(ChecksFromComparison(comparison->Lookup().Choice()));
        dialogs_.Options().Waiver = WaiversOn1->isChecked();
    }
    GetOptions();
    LastOptionChoice = service_.Letter();
    ProductIsNewLookup = true;
    service_.XrayProduct(resultIndex);
    // A multi-life row: the client list of both lives and the totals, the totals chosen.
    HandleSpousal();
    TDCompProdIndexes& indexes = service_.Indexes();
    // Found by code, because the position depends on the company list just read. If the company is
    // not in it, the list stays where it is.
    const int company = service_.CompanyIndexOf(indexes.CompanyCode);
    if (company >= 0 && company < cbxCompany->count()) cbxCompany->setCurrentIndex(company);
    LastCompany = cbxCompany->currentIndex();
    // Where BestFitNeeded is not 0, ShowProduct takes the index from the product list, which would
    // replace the row's product. The row's indexes are therefore put back afterwards.
    const TDCompProdIndexes kept = indexes;
    ShowProduct();
    indexes = kept;
    // The quote below runs with quickExit true and leaves this '?' in place, so the rate classes
    // wait for the next ordinary quote.
    service_.RateClasses().lookupCat = '?';
    // The first life is tied to the row's product. The second is tied as well for the letter S,
    // and otherwise stays open (-1).
    indexes.BestFitNeeded[0] = 0;
    indexes.BestFitNeeded[1] = service_.Letter() == 'S' ? 0 : -1;
    const TDFraggleArray& lives = service_.Lives();
    TLookUpArray& lookUp = service_.LookUp();
    for (int life = 0; life < 2; ++life) {
        lookUp.Lookup[life].Pref = static_cast<uint8_t>(lives.Fraggle[life].Pref);
        lookUp.Lookup[life].Plus = static_cast<uint8_t>(lives.Fraggle[life].Plus);
        lookUp.Lookup[life].Smoker = static_cast<uint8_t>(lives.Fraggle[life].Smoker);
        service_.Products().lastProduct[life] = indexes.ProductIndexes[life];
    }
    SetProductListFromLastProduct();
    LastCompany = cbxCompany->currentIndex();
    Xrayed = true;
    GetSingleZEBResults(true);
}

// Carries out a request left in QuickExit. The flag is cleared before hide, so one request hides
// the window once.
void TSingleZEBForm::CheckForQuickExit() {
    if (QuickExit) {
        QuickExit = false;
        hide();
    }
}

// Drops what an earlier showing left behind: a pending QuickExit would hide the window again at
// the next check. Waivers are loaded from the settings unless the window is Xrayed, because a
// comparison row brings its own checks. The columns are fitted last, after any widening.
void TSingleZEBForm::showEvent(QShowEvent* event) {
    reject_.StillIllustrateAsked = false;
    QuickExit = false;
    Util::LoadSaveFontTypeIni(service_.Context(), *this, PrintFont, true);
    if (!Xrayed) WaiversOn1->setChecked(Util::LoadPrmBool(service_.Context(), tag_, Util::SHOW_WAIVERS, false));
    owner_.SetInUse(tag_, this);
    setWindowTitle(QString("Display Single Product (%1)").arg(tag_));
    // A stored or default width narrower than the designed one would fold
    // the menu bar behind its overflow arrow and squeeze the year columns.
    const int wanted = std::max(kSingleDesignedWidth, MainMenu1->sizeHint().width());
    if (width() < wanted) resize(wanted, height());
    QWidget::showEvent(event);
    FitColumns();
}

// The counterpart of showEvent: the print font is written in any case (false where showEvent
// passes true), the window's layout only when the service keeps layouts.
void TSingleZEBForm::hideEvent(QHideEvent* event) {
    owner_.Neighbours().ForgetDragSource(this);
    if (service_.KeepLayouts()) Util::SaveDefaultFormIni(service_.Context(), *this);
    Util::LoadSaveFontTypeIni(service_.Context(), *this, PrintFont, false);
    QWidget::hideEvent(event);
}

// On activation the window is quoted again if letter, company or product no longer match the
// snapshot. A window in the middle of a quote is left alone, and so is an Xrayed one, which keeps
// its row or class. The snapshot is renewed before the work starts, so another activation
// meanwhile finds no difference.
void TSingleZEBForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || service_.Closing()) return;
    if (GettingResults || busy_ || Xrayed) return;
    const auto company = static_cast<int16_t>(cbxCompany->currentIndex());
    const auto product = static_cast<int16_t>(service_.Products().lastProduct[0]);
    const char letter = service_.Letter();
    if (!service_.LookUp().NotEqualf2(letter, company, product)) return;
    service_.LookUp().Assignf2(letter, company, product);
    changeHealthClick(-1);
    Invalidate();
}

// Each column as wide as its header and figures need at the grid's width
// (laid out again whenever that width changes); a header still too wide
// loses its long words.
void TSingleZEBForm::FitColumns() {
    // Setting widths can show or hide a scroll bar, which resizes the viewport and leads back here
    // through eventFilter; fitting_ breaks that circle. Each later way out has to clear it.
    if (fitting_) return;
    fitting_ = true;
    const QFontMetrics metrics(sgSingleResults->font());
    const bool filled = results_.GridRowCount() > 0;
    const bool years = filled && results_.CellText(0, 0) == "Year";
    SingleColumnNeeds needs;
    // Measured on samples a little longer than the headings, the same ones
    // sgSingleResultsMouseDown uses, so a click and a fit agree on the first column.
    needs.first = metrics.horizontalAdvance(years ? "YearA " : "AGEA");
    // An empty column keeps at least a sliver of its place, so that the
    // grid's lines stay where they were.
    needs.empty = std::max(12, sgSingleResults->horizontalHeader()->minimumSectionSize());
    // Before the grid is laid out it will take the window's width.
    needs.available = sgSingleResults->isVisible() ? sgSingleResults->viewport()->width() : width() - 4;
    // No room is left beside the first column, so the old widths stay.
    if (needs.available <= needs.first) {
        fitting_ = false;
        return;
    }
    const SingleYearGrid& grid = results_.YearGrid();
    const int rows = results_.GridRowCount();
    needs.allRowsVisible = rows * kSingleRowHeight < sgSingleResults->height();
    const auto textWidth = [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(Cp1252ToUtf8(text)));
    };
    // A header fits when the width of "A" is left beside it; figures stand
    // 5 pixels in from both edges.
    const int headerRoom = kSingleTextLeft + textWidth("A") + 1;
    // A column needs the wider of its full heading and its figures. With a heading of 60 pixels,
    // an A of 7 and figures of 40, that is 60 + 13 = 73 against 40 + 10 = 50, so 73. Row 0 is the
    // heading itself and is left out of the figures; a column without any text asks for 0.
    for (int column = 1; filled && column < SingleGridModel::ColumnCount; ++column) {
        const std::string& header = wholeHeaders_[static_cast<size_t>(column)];
        int need = header.empty() ? 0 : textWidth(header) + headerRoom;
        for (int row = 1; row < rows; ++row)
            if (const std::string text = grid.ShownText(row, column); !text.empty())
                need = std::max(need, textWidth(text) + 2 * kSingleTextLeft);
        needs.need[static_cast<size_t>(column)] = need;
    }
    const std::array<int, SingleGridModel::ColumnCount> widths = FitSingleColumns(needs);
    for (int column = 0; column < SingleGridModel::ColumnCount; ++column)
        sgSingleResults->setColumnWidth(column, widths[static_cast<size_t>(column)]);
    // Shortening starts from the full headings, so a grid made wider gets its long words back.
    // Cells are set only where the text differs, which spares needless updates. The comparison is
    // made in UTF-8, because the model returns Unicode while the headings are in code page 1252.
    if (filled && !service_.PrinterBusy()) {
        SingleYearGrid::Row headers = wholeHeaders_;
        SingleYearGrid::ShortenHeaders(headers, textWidth, widths, service_.Current().choice.French());
        for (int column = 1; column < SingleGridModel::ColumnCount; ++column)
            if (results_.CellText(0, column).toStdString() != Cp1252ToUtf8(headers[static_cast<size_t>(column)]))
                results_.SetCell(0, column, headers[static_cast<size_t>(column)]);
    }
    // Six equal columns: a width of 540 gives 540 / 6 - 2 = 88 for each. While the values grid is
    // hidden the year grid's width stands in for its own.
    const int values = (csvpuv->isVisible() ? csvpuv->viewport()->width() : needs.available) / 6 - 2;
    for (int column = 0; column < SingleGridModel::ColumnCount; ++column) csvpuv->setColumnWidth(column, values);
    fitting_ = false;
}
