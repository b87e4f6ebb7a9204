// Before the frame's state, whose Util::Context().IniFile names a path.
#include "frame/widgets/form_ini.h"
#include "quote/windows/single_zeb_form.h"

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

#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_services.h"
#include "frame/core/named_settings.h"
#include "frame/core/print_strings.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "frame/core/text_routines.h"
#include "frame/widgets/xr_spin_edit.h"
#include "frame/core/program_context.h"
#include "engine/base/text_codes.h"
#include "platform/prompter.h"
#include "quote/widgets/comparison_cell_painter.h"
#include "print/windows/margin_form.h"
#include "print/windows/print_windows.h"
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

constexpr int kSingleRowHeight = 21;
constexpr int kCompanyLineSize = 256;

// A menu caption shows "&" as itself.
QString MenuText(const std::string& text) { return Shown(text).replace("&", "&&"); }

// The picture of a class: its two-letter code in the comparison grid's class
// colours, on grey for the smoker classes.
QIcon ClassPicture(int picture) {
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

// Counts the single-product quotes inside the engine, for the timer's guard.
int g_quotesRunning = 0;

struct QuoteRunningScope {
    QuoteRunningScope() { ++g_quotesRunning; }
    ~QuoteRunningScope() { --g_quotesRunning; }
};

}  // namespace

bool SingleQuoteRunning() { return g_quotesRunning > 0; }

TSingleZEBForm::TSingleZEBForm(int tag) : tag_(tag) {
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
    faceLine->addWidget(RateCategoryButton);
    middle->addLayout(faceLine, 0, 0, 1, 2);
    middle->addWidget(MalePref, 1, 0);
    middle->addWidget(cbxComment, 1, 1);
    layout->addWidget(panel2);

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
    for (int column = 0; column < SingleGridModel::ColumnCount; ++column)
        sgSingleResults->setColumnWidth(column, std::array{92, 144, 150, 93, 151, 155}[static_cast<size_t>(column)]);

    connect(cbxCompany, &QComboBox::activated, this, [this] { cbxCompanyChange(); });
    connect(cbxProduct, &QComboBox::activated, this, [this] { cbxProductChange(); });
    connect(RateCategoryButton, &QPushButton::clicked, this, [this] { RateCategory1Click(); });
    connect(cbxClient, &QComboBox::activated, this, [this] {
        Fraggles.Fraggle[0].ClientNum = static_cast<int16_t>(GetClientNum());
        Fraggles.Fraggle[0].ClientInfoNum = 0;
        if (cbxClient->currentIndex() == 2 || cbxClient->currentIndex() == 3) {
            TwolivesMultilife1->setChecked(cbxClient->currentIndex() == 2);
            TwoLivesSpouse1->setChecked(cbxClient->currentIndex() == 3);
        }
        GetSingleZEBResults(false);
    });

    ShowTableRating = [](TTableRating& dialog) { return dialog.exec() == QDialog::Accepted; };
    Quote = [](TDCompProdIndexes& indexes, TOptionSet options, TDFraggleArray& lives, bool xrayed, bool bestFit) {
        return Do1WorkF2(&indexes, options, &lives, &Zebf2frm::RejectReasonCallback, xrayed ? -1 : 0,
                         bestFit ? -1 : 0);
    };

    BuildCommandMenus(MainMenu1->actions().front()->menu());

    // Creation.
    setGeometry(476, 1, kSingleDesignedWidth, 423);
    TableRating1->setChecked(false);
    const SingleOptionChecks modes = InitialModeChecks(Links().dialogs->Options().F3OptionsFlags);
    Annual1->setChecked(modes.annual);
    Monthly1->setChecked(modes.monthly);
    SemiAnnual1->setChecked(modes.half);
    Quarterly1->setChecked(modes.quarterly);
    CompProdIndexes.BestFitNeeded[0] = CompProdIndexes.BestFitNeeded[1] = -1;
    CompProdIndexes.ProductOffsets[0] = CompProdIndexes.ProductOffsets[1] = -1;
    int16_t company = 0, product = 0;
    GetLastCompProdChoice(&company, &product);
    LastCompany = company < 0 ? 0 : company;
    products_.lastProduct[0] = products_.lastProduct[1] = product < 0 ? 0 : product;
    LookUpInfo.Assignf2('A', 0, 0);
    Invalidate();
    LastOptionChoice = 'N';
}

TSingleZEBForm::~TSingleZEBForm() {
    for (auto& slot : Zebf2frm::InUse)
        if (slot == this) slot = nullptr;
}

void TSingleZEBForm::SetTag(int tag) {
    tag_ = tag;
    setProperty("singleProductTag", tag);
}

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
    file->addAction("Set Margins", this, [] { Margins::MarginForm()->Execute(); });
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
    connect(WaiversOn1, &QAction::triggered, this, [this] {
        TwoLivesSpouse1->setChecked(false);
        TwolivesMultilife1->setChecked(false);
        Util::SavePrmBool(Util::Context(), tag_, Util::SHOW_WAIVERS, WaiversOn1->isChecked());
        cbxOptionsChange(WaiversOn1, 'W');
    });
    connect(TwoLivesSpouse1, &QAction::triggered, this, [this] {
        WaiversOn1->setChecked(false);
        TwolivesMultilife1->setChecked(false);
        BestFit = false;
        Fraggles.Fraggle[0].ClientNum = -1;
        cbxOptionsChange(TwoLivesSpouse1, 'S');
    });
    connect(TwolivesMultilife1, &QAction::triggered, this, [this] {
        WaiversOn1->setChecked(false);
        TwoLivesSpouse1->setChecked(false);
        cbxOptionsChange(TwolivesMultilife1, 'S');
    });
    connect(RateCategory1, &QAction::triggered, this, [this] { RateCategory1Click(); });
    connect(TableRating1, &QAction::triggered, this, [this](bool checked) {
        // The command decides the check itself.
        TableRating1->setChecked(!checked);
        TableRating1Click();
    });
    connect(KidsTermRider1, &QAction::triggered, this, [] {
        TfrmKidsRider* rider = &Links().dialogs->KidsRider();
        rider->show();
        rider->raise();
    });
    connect(AnnualDiscount1, &QAction::triggered, this, [this] { AnnualPaymentDiscount1Click(); });

    RateCategory = new QMenu(this);
    RateCategory->setObjectName("RateCategory");
    for (size_t i = 0; i < rateItems.size(); ++i) {
        QAction* action = RateCategory->addAction(QString());
        action->setCheckable(true);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, i] {
            if (rateMenu_.items[i].tag >= 0) changeHealthClick(rateMenu_.items[i].tag);
        });
        rateItems[i] = action;
    }
}

bool TSingleZEBForm::Joint() const { return Util::Context().IsJoint != 0; }

TOptionSet TSingleZEBForm::GetOptions() {
    TOptionSet options = 0;
    auto set = [&options](bool on, TDOptionState member) {
        if (on) options |= OptionBit(member);
    };
    set(Accum1->isChecked(), ODAccumOn);
    set(Interestadjustedindexes1->isChecked(), ODIntAdjIndex);
    set(PresentValueAccumulatedCost1->isChecked(), ODPresentValue);
    set(WaiversOn1->isChecked(), ODDoWaiver);
    set(TwoLivesSpouse1->isChecked(), ODMultiSpouse);
    set(TwolivesMultilife1->isChecked(), ODMultiLife);
    const bool annual = Annual1->isChecked();
    set(annual, ODAnnual);
    set(annual && AnnualDiscount1->isChecked(), ODAnnualDiscountWanted);
    set(!annual && Monthly1->isChecked(), ODMonthly);
    set(!annual && Quarterly1->isChecked(), ODQuarterly);
    set(!annual && SemiAnnual1->isChecked(), ODHalfYearly);
    set(Joint(), ODUsingJoint);
    set(Util::Context().IsFrench != 0, ODPrintingFrench);
    Links().dialogs->Options().F3OptionsFlags = options;
    if (!Accum1->isChecked() && !Interestadjustedindexes1->isChecked() && !PresentValueAccumulatedCost1->isChecked()) {
        if (Annual1->isChecked()) letter_ = 'N';
        if (Monthly1->isChecked()) letter_ = 'M';
        if (Quarterly1->isChecked()) letter_ = 'Q';
        if (SemiAnnual1->isChecked()) letter_ = 'H';
        if (WaiversOn1->isChecked()) letter_ = 'W';
        if (TwoLivesSpouse1->isChecked() || TwolivesMultilife1->isChecked()) letter_ = 'S';
    }
    return options;
}

int TSingleZEBForm::GetClientNum() {
    if (letter_ != 'S' && cbxClient->count() > 0) cbxClient->setCurrentIndex(0);
    const int entry = cbxClient->currentIndex();
    if (entry == 1) return 1;
    if ((entry == 2 || entry == 3) && letter_ == 'S') return -1;
    return 0;
}

void TSingleZEBForm::cbxOptionsChange(QAction* sender, char letter) {
    letter_ = letter;
    if (sender) {
        QAction* modes[] = {Annual1, Monthly1, SemiAnnual1, Quarterly1};
        QAction* values[] = {Accum1, PresentValueAccumulatedCost1, Interestadjustedindexes1};
        if (letter == 'S' || letter == 'W') {
            for (QAction* item : values) item->setChecked(false);
            bool anyMode = false;
            for (QAction* item : modes) anyMode = anyMode || item->isChecked();
            if (!anyMode) Annual1->setChecked(true);
        }
        if (IsValueLetter(letter)) {
            WaiversOn1->setChecked(false);
            TwoLivesSpouse1->setChecked(false);
            TwolivesMultilife1->setChecked(false);
        }
        if (letter != 'S' && letter != 'W') {
            for (QAction* item : OptionsMenu->actions())
                if (item->isCheckable() && item != WaiversOn1 && item != AnnualDiscount1 && item != TwoLivesSpouse1 &&
                    item != TwolivesMultilife1 && item != TableRating1)
                    item->setChecked(false);
            sender->setChecked(true);
        }
        if (IsValueLetter(letter)) {
            WaiversOn1->setChecked(false);
            Annual1->setChecked(true);
        }
        HandleSpousal();
        TOptionsForm* options = &Links().dialogs->Options();
        if (letter == 'V') options->MakeExtraTabSheetsVisible(false);
        options->SetOption(letter);
        options->ShowOptionsPageControl();
        if (letter == 'V' && Links().showOptionsModally) Links().showOptionsModally();
        GetOptions();
        GetSingleZEBResults(false);
    }
    if (tag_ == 0) LastOptionChoice = letter_;
}

void TSingleZEBForm::HandleSpousal() {
    if (letter_ != 'S') return;
    QSignalBlocker block(cbxClient);
    cbxClient->clear();
    // The lines show each client's ages as the client window holds them now;
    // the window's own snapshot keeps the ages of its last quote, so that
    // activation still sees a change.
    TLookUpArray shown = LookUpInfo;
    if (const TInfoRec* record = Util::InfoRec())
        for (int life = 0; life < 2; ++life) {
            shown.Lookup[life].Agelast = record->ClientInfo[life].ActualAge;
            shown.Lookup[life].AgeNearest = record->ClientInfo[life].NearestAge;
        }
    for (int life = 0; life < 2; ++life) {
        const TFraggle& fraggle = Fraggles.Fraggle[life];
        cbxClient->addItem(Shown(shown.BuildClientStr(life, fraggle.Pref != 0, fraggle.Smoker != 0, fraggle.Plus != 0)));
    }
    cbxClient->addItem("Multi-Life Total Premiums");
    cbxClient->addItem("Multi-Life Total Premiums (Spouse)");
    cbxClient->setCurrentIndex(TwoLivesSpouse1->isChecked() ? 3 : 2);
}

void TSingleZEBForm::ShowCompanyList() {
    const int count = std::max(0, static_cast<int>(Util::LocGetNumberOfCompanies(true)));
    QSignalBlocker block(cbxCompany);
    cbxCompany->clear();
    CompProdCount.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        char line[kCompanyLineSize] = {};
        int16_t products = 0;
        Util::LocGetCompanyNameLine(line, static_cast<int16_t>(i), &products);
        CompProdCount[static_cast<size_t>(i)] = products;
        cbxCompany->addItem(Shown(Trimmed(line)));
    }
}

void TSingleZEBForm::SetProductListFromLastProduct() {
    QSignalBlocker block(cbxProduct);
    cbxProduct->setCurrentIndex(products_.SetProductListFromLastProduct());
}

void TSingleZEBForm::ShowProduct() {
    if (cbxCompany->count() > 0 && cbxCompany->currentIndex() < 0) cbxCompany->setCurrentIndex(0);
    const int company = cbxCompany->currentIndex();
    std::vector<ProductLine> lines;
    if (company >= 0 && company < static_cast<int>(CompProdCount.size())) {
        for (int i = 0; i < CompProdCount[static_cast<size_t>(company)]; ++i) {
            char name[41] = {}, code[5] = {}, category = 0;
            if (i == 0)
                GetFirstProductNameLine(company, name, code, &category, 0);
            else
                GetProductNameLine(name, code, &category, i);
            lines.push_back({category, Trimmed(name), code});
        }
    }
    products_.Build(lines);
    {
        QSignalBlocker block(cbxProduct);
        cbxProduct->clear();
        for (const std::string& name : products_.entries) cbxProduct->addItem(Shown(name));
    }
    if (company >= 0) {
        SetProductListFromLastProduct();
        for (int life = 0; life < 2; ++life) {
            if (products_.lastProduct[life] >= static_cast<int>(lines.size())) CompProdIndexes.BestFitNeeded[life] = -1;
            if (CompProdIndexes.BestFitNeeded[life] != 0) {
                CompProdIndexes.ProductIndexes[life] =
                    static_cast<int16_t>(std::max(0, products_.LinkOf(std::max(0, cbxProduct->currentIndex()))));
                CompProdIndexes.ProductOffsets[life] = -1;
            }
            if (products_.lastProduct[life] == -1) products_.lastProduct[life] = 0;
        }
    }
    FinishedProductNameLine();
}

void TSingleZEBForm::Invalidate() {
    if (!Xrayed) Util::LoadFraggles(Fraggles);
    ShowCompanyList();
    if (cbxCompany->count() > 0) cbxCompany->setCurrentIndex(std::min(LastCompany, cbxCompany->count() - 1));
    ShowProduct();
    SetProductListFromLastProduct();
    if (isVisible() && !Xrayed) {
        ShowProduct();
        GetSingleZEBResults(false);
    }
}

void TSingleZEBForm::ResetForModeSwitch() {
    hide();
    LastCompany = 0;
    products_.lastProduct[0] = products_.lastProduct[1] = 0;
    if (cbxProduct->count() > 0) cbxProduct->setCurrentIndex(0);
    if (cbxCompany->count() > 0) cbxCompany->setCurrentIndex(0);
}

void TSingleZEBForm::ClearSG() { results_.Clear(); }

void TSingleZEBForm::cbxCompanyChange() {
    reject_.StillIllustrateAsked = false;
    ClearSG();
    Splitter1->hide();
    ProductIsNewLookup = true;
    CompProdIndexes.BestFitNeeded[0] = CompProdIndexes.BestFitNeeded[1] = -1;
    ShowProduct();
    ProductIsNewLookup = false;
    cbxProductChange();
}

void TSingleZEBForm::cbxProductChange() {
    const int entry = cbxProduct->currentIndex();
    if (entry >= 0) {
        const int line = products_.LinkOf(entry);
        LookupCat = products_.CategoryOf(line);
        for (int life = 0; life < 2; ++life) {
            products_.lastProduct[life] = line;
            CompProdIndexes.BestFitNeeded[life] = -1;
            CompProdIndexes.ProductOffsets[life] = -1;
            CompProdIndexes.ProductIndexes[life] = static_cast<int16_t>(line);
        }
    }
    if (!Xrayed) Util::LoadFraggles(Fraggles);
    ProductChange();
}

void TSingleZEBForm::ProductChange() {
    if (busy_) return;
    busy_ = true;
    if (!Util::Context().PrinterBusy) Splitter1->hide();
    ClearSG();
    ProductIsNewLookup = true;
    if (Joint()) RecalculateJointAge();
    GetSingleZEBResults(false);
    LastCompany = cbxCompany->currentIndex();
    busy_ = false;
}

void TSingleZEBForm::LocSetLastCompProdChoice() {
    LastCompany = cbxCompany->currentIndex();
    SetLastCompProdChoice(LastCompany, products_.lastProduct[0]);
}

void TSingleZEBForm::SetMenuAndExtraProdVisibility(bool visible) {
    OptionsMenu->menuAction()->setEnabled(visible);
    btBestsPhrase->setVisible(visible);
    lbRenewableTo->setVisible(visible);
    if (!visible) cbxComment->setVisible(false);
}

void TSingleZEBForm::QuoteClientEntry(int entry) {
    if (entry >= cbxClient->count()) return;
    cbxClient->setCurrentIndex(entry);
    Fraggles.Fraggle[0].ClientNum = static_cast<int16_t>(GetClientNum());
    Fraggles.Fraggle[0].ClientInfoNum = 0;
    GetSingleZEBResults(false);
}

void TSingleZEBForm::GetSingleZEBResults(bool quickExit) {
    if (GettingResults) return;
    GettingResults = true;
    const char letter = letter_;
    const bool spousal = letter == 'S';
    MalePref->setVisible(!spousal);
    PerYearL->setVisible(!spousal);
    FaceAmount->setVisible(!spousal);
    cbxClient->setVisible(spousal);
    if (!spousal) {
        FaceAmount->setText(
            Shown(Util::GetPrintString(Util::Context(), PS_FACEAMOUNT) + " " + Util::GetFaceAmountStr(0)));
        std::string showing = Monthly1->isChecked()     ? Util::GetPrintString(Util::Context(), PS_SHOW_MONTHLY)
                              : Quarterly1->isChecked() ? Util::GetPrintString(Util::Context(), PS_SHOW_QUARTERLY)
                              : SemiAnnual1->isChecked() ? Util::GetPrintString(Util::Context(), PS_SHOW_SEMI)
                                                         : Util::GetPrintString(Util::Context(), PS_SHOW_YEARLY);
        if (Util::Context().IsFrench == 0) {
            if (!showing.empty()) showing.pop_back();
            if (WaiversOn1->isChecked()) showing += " W/Disability";
        }
        PerYearL->setText(Shown(showing));
    }
    if (cbxCompany->currentIndex() < 0 && cbxCompany->count() > 0)
        cbxCompany->setCurrentIndex(std::min(LastCompany, cbxCompany->count() - 1));

    Panel1->setText("Looking up Premium Rates");
    // The panel stands in for the grid: a grid kept while a printout quotes
    // (the printer busy) keeps its place.
    Panel1->setVisible(Splitter1->isHidden());
    if (!Xrayed) {
        Util::LoadFraggles(Fraggles);
        Fraggles.Fraggle[0].ClientNum = static_cast<int16_t>(GetClientNum());
    }
    int count = 2;
    if (!quickExit) {
        ClearSG();
        Util::Context().StillIllustrate = true;
        Zebf2frm::ActiveSingleZEBForm = this;
        const TOptionSet options = GetOptions();
        CompProdIndexes._ProductCategory = products_.CategoryOf(CompProdIndexes.ProductIndexes[0]);
        SetCompanyCodeFromSelectedCompanyIndex(cbxCompany->currentIndex(), CompProdIndexes.CompanyCode);
        QuoteRunningScope running;
        quotedClientNum_ = Fraggles.Fraggle[0].ClientNum;
        count = Quote(CompProdIndexes, options, Fraggles, Xrayed, BestFit);
    }
    numOfLinesToShow_ = count;
    Util::Context().LastEngineCallFromF3 = false;
    char companyCode[8] = {};
    GetCompCode(companyCode);
    CurrentCompCode = FieldText(companyCode, 4);
    LocSetLastCompProdChoice();

    // The quote has settled the product: a row opened from the comparison
    // (its family not known before) gets its rate class on the first display
    // as on every later one.
    if (products_.lastProduct[0] < 0) products_.lastProduct[0] = 0;
    if (!quickExit) LookupCat = products_.CategoryOf(products_.lastProduct[0]);

    const TInfoRec* record = Util::InfoRec();
    std::string ageText;
    if (record) {
        const _clientinfo& first = record->ClientInfo[0];
        ageText = Fraggles.Fraggle[0].WorkingAge != 0
                      ? Util::GetPrintString(Util::Context(), PS_AGE_NEAREST_BIRTH) + std::to_string(first.NearestAge)
                      : Util::GetPrintString(Util::Context(), PS_AGE_LAST_BIRTH) + std::to_string(first.ActualAge);
    }
    bool filled = true;
    if (Joint()) {
        lbRateCategory->hide();
        const char firstToDie = record ? record->FirstToDie : '1';
        lbFirstToDie->show();
        if (record) {
            JointLineInput line;
            line.life = &Fraggles.Fraggle[0];
            line.clients = record->ClientInfo;
            line.ageNearest = Fraggles.Fraggle[0].WorkingAge != 0;
            line.french = Util::Context().IsFrench != 0;
            line.male = Util::GetPrintString(Util::Context(), PS_MALE);
            line.female = Util::GetPrintString(Util::Context(), PS_FEMALE);
            if (Fraggles.Fraggle[0].AllClientReg == 0) line.rateCategory = SetupRateCategory(0, false);
            MalePref->setText(Shown(JointClientLine(line)));
        } else {
            MalePref->setText(Shown(ageText));
        }
        if (firstToDie == '1')
            lbFirstToDie->setText("Joint Life first-to-die");
        else if (firstToDie == '2')
            lbFirstToDie->setText("Joint Life last-to-die (premiums to 2nd death)");
        else if (firstToDie == '3')
            lbFirstToDie->setText("Joint Life last-to-die (premiums to 1st death)");
        else {
            if (Prompter* prompter = Util::Services().prompter)
                prompter->Message(Util::ApplicationTitle, "Corrupted Data in Memory. Please restart");
            lbFirstToDie->setText("Bad Data");
            filled = false;
        }
    } else {
        lbRateCategory->show();
        TLookUpInfo& client = LookUpInfo.Lookup[0];
        client.Pref = static_cast<uint8_t>(Fraggles.Fraggle[0].Pref);
        client.Plus = static_cast<uint8_t>(Fraggles.Fraggle[0].Plus);
        client.Smoker = static_cast<uint8_t>(Fraggles.Fraggle[0].Smoker);
        if (record) {
            Fraggles.Fraggle[0].SexNum = record->ClientInfo[0].Male ? 0 : 1;
            client.Male = record->ClientInfo[0].Male ? 1 : 0;
        }
        SetupRateCategory(Fraggles.Fraggle[0].ClientNum, false);
        MalePref->setText(Shown(LookUpInfo.buildSexPrefStr(0, ageText, RateCategoryClass, false)));
        lbFirstToDie->hide();
        lbFirstToDie->clear();
    }

    if (filled) {
        if (count > 0) {
            if (!Util::Context().PrinterBusy) {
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
    EnableCommandItems();
    // The support mail about a missing sample comes from the button only.
    if (!Links().formsLibrary)
        Sample->hide();
    else if (GetCI() != '0')
        Sample->show();
    else
        Sample->setVisible(numOfLinesToShow_ > 0 && SampleAvailable(false));
}

void TSingleZEBForm::FillGridWithInfo() {
    ApplyColumnWidths();
    SingleYearGrid::Input input;
    input.choice.options = GetOptions();
    input.choice.letter = letter_;
    input.choice.waivers = WaiversOn1->isChecked();
    input.choice.annual = Annual1->isChecked();
    Fraggles.Fraggle[0].ClientNum = static_cast<int16_t>(GetClientNum());
    const TInfoRec* record = Util::InfoRec();
    const int client = Fraggles.Fraggle[0].ClientNum;
    const SingleQuoteColumns columns = SingleQuoteService::Columns(
        Fraggles, client, letter_, record ? record->xpv_years : 0, WaiversOn1->isChecked(), extraProdInfo_);
    extraProdInfo_ = columns.info;
    guaranteedOnly_ = columns.guaranteedOnly;
    RatingInfo rating{};
    Util::LocGetPutRatingInfo(false, rating);
    if (rating.Rating == 0) extraProdInfo_.Phrase[0] = '\0';
    AssignExtraProductInfo();

    input.lines = SingleQuoteService::Lines(client, SingleQuoteService::LineCount(letter_, numOfLinesToShow_, columns.valueLines));
    input.info = extraProdInfo_;
    input.guaranteedOnly = guaranteedOnly_;
    input.numLinesToShow = numOfLinesToShow_;
    input.french = Util::Context().IsFrench != 0;
    if (!Util::Context().PrinterBusy) {
        const QFontMetrics metrics(sgSingleResults->font());
        input.headerWidth = [metrics](const std::string& text) {
            return metrics.horizontalAdvance(QString::fromStdString(Cp1252ToUtf8(text)));
        };
        for (int column = 0; column < SingleGridModel::ColumnCount; ++column)
            input.columnWidths[static_cast<size_t>(column)] = sgSingleResults->columnWidth(column);
    }
    SingleYearGrid grid = SingleYearGrid::Fill(input);
    if (grid.feeReducedFound) {
        const std::string feeReduced = Trimmed(Util::GetPrintString(Util::Context(), PS_FEE_REDUCED));
        cbxComment->insertItem(0, Shown(feeReduced));
        if (feeReduced.find('#') != std::string::npos) cbxComment->setItemData(0, QColor(255, 0, 0), Qt::ForegroundRole);
        cbxComment->setCurrentIndex(0);
        cbxComment->show();
    }
    results_.SetYearGrid(std::move(grid));
}

void TSingleZEBForm::AssignExtraProductInfo() {
    const TExtraProductInfo& info = extraProdInfo_;
    CurrentProdCode = FieldText(info.ProductCode, sizeof info.ProductCode);
    std::string renewable = Util::GetPrintString(Util::Context(), PS_RENEWABLE) + std::to_string(info.RenAge);
    for (int i = 0; i < GetWinCatCount(); ++i) {
        const TWinCat* category = GetWinCat(i);
        if (!category) continue;
        if (category->Letter != CompProdIndexes._ProductCategory && GetCatILetter(i) != CompProdIndexes._ProductCategory)
            continue;
        if (FieldText(category->Name, sizeof category->Name).find("To Age 121") != std::string::npos) {
            renewable = Util::GetPrintString(Util::Context(), PS_RENEWABLE) + "121";
            break;
        }
    }
    std::string label = renewable;
    if (info.ConAge >= 1)
        label += ", " + Util::GetPrintString(Util::Context(), PS_CONVERTABLE) + std::to_string(info.ConAge);
    if (!info.IsTermProduct) {
        label = Util::GetPrintString(Util::Context(), PS_PREM_PAY) + std::to_string(info.PremDuration) + " " +
                Util::GetPrintString(Util::Context(), PS_SYEAR);
        if (WaiversOn1->isChecked()) {
            const std::string waiver =
                info.WaivDuration < info.PremDuration
                    ? Util::GetPrintString(Util::Context(), PS_WAIV_PAY) + std::to_string(info.WaivDuration) + " " +
                          Util::GetPrintString(Util::Context(), PS_SYEAR)
                    : Util::GetPrintString(Util::Context(), PS_WAIV_REN) + std::to_string(info.WPRen2Age);
            label += ", " + waiver;
        }
    }
    lbRenewableTo->setText(Shown(label));
    WaiversOn1->setEnabled(info.WaiverAvailable);
    if (!info.WaiverAvailable) WaiversOn1->setChecked(false);
    KidsTermRider1->setEnabled(info.ChildrensRider);
    if (info.ChildrensRider)
        Links().dialogs->KidsRider().SetInfo(cbxCompany->currentText().toStdString(),
                                          cbxProduct->currentText().toStdString(), info.SoldByFamily,
                                          static_cast<uint8_t>(info.FaceAmountPerUnit),
                                          static_cast<uint8_t>(info.MinNumUnits),
                                          static_cast<uint8_t>(info.MaxNumUnits),
                                          static_cast<uint8_t>(info.MaxNumChildren), info.PricePerUnit);
    if (info.FirstPremiumDiscount && !AnnualDiscount1->isVisible()) GetDiscountFromIni();
    AnnualDiscount1->setVisible(info.FirstPremiumDiscount);
    const std::string phrase = FieldText(info.Phrase, sizeof info.Phrase);
    btBestsPhrase->setText(phrase.empty() ? QString("Company Information") : MenuText(phrase));
    Info1->setVisible(!phrase.empty());
    btBestsPhrase->setFont(cbxCompany->font());

    QWidget* panel2 = findChild<QWidget*>("Panel2");
    if (panel2) panel2->setFixedHeight(60);
    cbxComment->clear();
    if (!Trimmed(FieldText(info.CommentLine1, sizeof info.CommentLine1)).empty()) {
        for (const char* line : {info.CommentLine1, info.CommentLine2, info.CommentLine3, info.CommentLine4}) {
            const std::string text = FieldText(line, 41);
            if (!Trimmed(text).empty()) {
                cbxComment->addItem(Shown(text));
                if (text.find('#') != std::string::npos)
                    cbxComment->setItemData(cbxComment->count() - 1, QColor(255, 0, 0), Qt::ForegroundRole);
            }
        }
        cbxComment->setCurrentIndex(0);
        cbxComment->show();
    } else {
        cbxComment->hide();
    }

    // The cash and paid-up values.
    if (!info.IsTypeCSVPUV || (letter_ == 'S' && cbxClient->currentIndex() >= 2)) {
        csvpuv->hide();
        values_.Clear();
        return;
    }
    SingleCashValues cash;
    const bool shown = cash.Lay(info, Util::GetPrintString(Util::Context(), PS_CASH),
                                Util::GetPrintString(Util::Context(), PS_PAID), Util::Context().IsFrench != 0);
    std::vector<SingleGridModel::Row> cells(cash.cells.begin(), cash.cells.begin() + std::max(2, cash.RowCount()));
    Zebf2frm::Neighbours().CopyValuesGrid(cells);
    values_.SetCells(std::move(cells), letter_);
    csvpuv->setVisible(shown);
    if (shown) {
        csvpuv->setFixedHeight(kSingleRowHeight * (values_.GridRowCount() + 1));
        Splitter1->show();
    }
}

std::string TSingleZEBForm::SetupRateCategory(int clientNum, bool doHealth) {
    // Another product's premium never takes part in the table-rating question.
    HighestPremium.clear();
    struct Busy {
        Busy() { ++RateCatBusy; }
        ~Busy() { --RateCatBusy; }
    } busy;
    const int entry = cbxClient->currentIndex();
    const bool multi = TwoLivesSpouse1->isChecked() || TwolivesMultilife1->isChecked();
    const bool available = !Joint() && !((entry == 2 || entry == 3) && multi && GetClientNum() == -1);
    RateCategoryButton->setVisible(available);
    lbRateCategory->setVisible(available);
    RateCategory1->setEnabled(available);
    if (!available) return {};
    if (LookupCat == '?') return {};

    TDFraggleArray copy = Fraggles;
    if (letter_ == 'S') copy.Fraggle[0].ClientNum = static_cast<int16_t>(clientNum);
    LookupCat = products_.CategoryOf(products_.lastProduct[0]);
    TDFamilyRates family{};
    LoadProductFamilyRates(&family, LookupCat, &copy, cbxCompany->currentIndex(), GetOptions());
    if (family.Selected == -1) return {};

    // Modes the family does not offer.
    ModeItems modes;
    modes.monthlyChecked = Monthly1->isChecked();
    modes.quarterlyChecked = Quarterly1->isChecked();
    modes.halfChecked = SemiAnnual1->isChecked();
    const bool unchecked = FollowFamilyModes(family.CommonProductFamily, modes);
    Monthly1->setEnabled(modes.monthlyEnabled);
    Monthly1->setChecked(modes.monthlyChecked);
    Quarterly1->setEnabled(modes.quarterlyEnabled);
    Quarterly1->setChecked(modes.quarterlyChecked);
    SemiAnnual1->setEnabled(modes.halfEnabled);
    SemiAnnual1->setChecked(modes.halfChecked);

    rateMenu_.Build(family, Annual1->isChecked(), WaiversOn1->isChecked(), false, HighestPremium);
    if (doHealth) {
        const bool multi = TwoLivesSpouse1->isChecked() || TwolivesMultilife1->isChecked();
        const int healthClient = (Joint() || multi) && clientNum == 1 ? 1 : 0;
        SingleProductNeighbours& neighbours = Zebf2frm::Neighbours();
        if (neighbours.HealthAnalysisValid(healthClient))
            rateMenu_.AddHealthMarks(family, FieldText(extraProdInfo_.ProductCode, sizeof extraProdInfo_.ProductCode),
                                     [&neighbours, healthClient](const std::string& code, int group) {
                                         return neighbours.ValidateProduct(code, group, healthClient);
                                     });
    }
    ShowRateMenu();
    CurrentPremium = rateMenu_.currentPremium;
    RateCategoryClass = rateMenu_.rateCategoryClass;
    LastRateCategory = rateMenu_.result;
    lbRateCategory->setText(Shown(rateMenu_.label));
    if (unchecked && !GettingResults) {
        letter_ = 'N';
        cbxOptionsChange(Annual1, 'N');
    } else if (unchecked) {
        Annual1->setChecked(true);
        letter_ = 'N';
    }
    return rateMenu_.result;
}

void TSingleZEBForm::ShowRateMenu() {
    for (size_t i = 0; i < rateItems.size(); ++i) {
        const RateClassItem& item = rateMenu_.items[i];
        QAction* action = rateItems[i];
        action->setSeparator(item.IsSeparator());
        const RateClassCaption parts = SplitRateClassCaption(item.caption);
        // The health mark as the screen's health words.
        QString mark;
        if (parts.healthMark == "!Go") mark = "  Go";
        else if (parts.healthMark == "!No") mark = "  No";
        else if (parts.healthMark == "!Nc") mark = "  Nc";
        else if (!parts.healthMark.empty()) mark = "  ?";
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

void TSingleZEBForm::RateCategory1Click() {
    SetupRateCategory(std::max(0, GetClientNum()), true);
    QApplication::processEvents();
    int x = geometry().left() + width() - 7;
    if (const QScreen* screen = this->screen()) x = std::min(x, screen->geometry().width());
    const QPoint at(x, geometry().top() + RateCategoryButton->mapTo(this, QPoint(0, 0)).y() +
                           RateCategoryButton->height() + 75);
    RateCategory->popup(at);
}

void TSingleZEBForm::changeHealthClick(int member) {
    const int client = std::max(0, GetClientNum());
    const int index = member >= 0 ? member : LastHealthIndex;
    if (index < 0 || index >= 18) return;
    LastHealthIndex = index;
    TCommonProd family{};
    GetThisProdOptions(&family);
    const TExpRisk& risk = family.ExpRisk[index];
    CompProdIndexes.ProductIndexes[client] = static_cast<int16_t>(index);
    CompProdIndexes.ProductOffsets[client] = risk.Offset;
    CompProdIndexes.BestFitNeeded[client] = 0;
    const RateClassFlags flags = FlagsOfClass(risk.RGPFType);
    TFraggle& life = Fraggles.Fraggle[client];
    life.Smoker = flags.smoker ? 1 : 0;
    life.Pref = flags.pref ? 1 : 0;
    life.Plus = flags.plus ? 1 : 0;
    LookUpInfo.Lookup[0].Smoker = static_cast<uint8_t>(Fraggles.Fraggle[0].Smoker);
    LookUpInfo.Lookup[0].Pref = static_cast<uint8_t>(Fraggles.Fraggle[0].Pref);
    LookUpInfo.Lookup[0].Plus = static_cast<uint8_t>(Fraggles.Fraggle[0].Plus);

    const int position = LoadProductIndex(risk.Offset, 0, 0);
    CompProdIndexes.ProductIndexes[client] = static_cast<int16_t>(position);
    products_.lastProduct[0] = products_.lastProduct[1] = position;
    reject_.StillIllustrateAsked = false;
    // The class's flags stay: the quote reads no lives from the client window.
    Xrayed = true;
    ProductChange();
    GetSingleZEBResults(false);
}

void TSingleZEBForm::TableRating1Click() {
    ApplyTableRatings(0, 0, 0, 0, 'X', 0, 0);
    if (TableRating1->isChecked()) {
        TableRating1->setChecked(false);
        ApplyTableRatings(0, 0, 0, 0, 'X', 0, 0);
        Invalidate();
    } else {
        bool go = true;
        if (HighestPremium != CurrentPremium) {
            char question[1024];
            std::snprintf(question, sizeof question,
                          "You are attempting to use the table rating options and the premium \ryou are quoting is %s "
                          "despite the fact that the \rhighest premium for this case is %s. \rDo you still want to "
                          "use this lower premium?",
                          CurrentPremium.c_str(), HighestPremium.c_str());
            Prompter* prompter = Util::Services().prompter;
            go = prompter && prompter->AskYesNo(Util::ApplicationTitle, question);
        }
        if (go) {
            TTableRating* dialog = &Links().dialogs->TableRating();
            if (ShowTableRating(*dialog)) {
                TableRating1->setChecked(true);
                TwoLivesSpouse1->setChecked(false);
                WaiversOn1->setChecked(false);
                TwolivesMultilife1->setChecked(false);
                letter_ = 'A';
                GettingResults = true;  // the re-quote follows below
                cbxOptionsChange(TableRating1, 'A');
                GettingResults = false;
                uint64_t bits = 0;
                std::memcpy(&bits, &dialog->Percent, sizeof bits);
                ApplyTableRatings(dialog->rbPercentage->isChecked() ? -1 : 0, static_cast<uint32_t>(bits),
                                  static_cast<uint32_t>(bits >> 32), dialog->GetUsePremium() ? -1 : 0,
                                  dialog->Rounding(), dialog->seFlatExtra->GetValue(),
                                  dialog->AppliesToWaiver->isChecked() ? -1 : 0);
            }
        }
    }
    ShowProduct();
    if (cbxCompany->count() > 0) cbxCompany->setCurrentIndex(std::min(LastCompany, cbxCompany->count() - 1));
    for (int& last : products_.lastProduct)
        if (last < 0) last = 0;
    SetProductListFromLastProduct();
    GetSingleZEBResults(false);
}

void TSingleZEBForm::XrayLookup(int resultIndex) {
    XrayOk = true;
    TableRating1->setChecked(false);
    ApplyTableRatings(0, 0, 0, 0, 'X', 0, 0);
    // The company list is read again: the window may have been filled in
    // another quoting mode, whose companies are not this mode's.
    Invalidate();
    if (const TMultiZebForm* comparison = Links().comparison ? Links().comparison(false) : nullptr) {
        TOptionsForm* options = &Links().dialogs->Options();
        ApplyOptionChecks(ChecksFromComparison(comparison->Checks(), options->F3OptionsFlags));
        options->Waiver = WaiversOn1->isChecked();
    }
    GetOptions();
    LastOptionChoice = letter_;
    ProductIsNewLookup = true;
    Fraggles.Fraggle[0].RatingType = 'B';
    char category = 0;
    XRayGetSingleProductInfo(&CompProdIndexes, &Fraggles, resultIndex, &category);
    // A multi-life row: the client list of both lives and the totals, the totals chosen.
    HandleSpousal();
    const int company = SelectedCompanyIndex(CompProdIndexes.CompanyCode);
    if (company >= 0 && company < cbxCompany->count()) cbxCompany->setCurrentIndex(company);
    LastCompany = cbxCompany->currentIndex();
    const TDCompProdIndexes kept = CompProdIndexes;
    ShowProduct();
    CompProdIndexes = kept;
    LookupCat = '?';
    CompProdIndexes.BestFitNeeded[0] = 0;
    CompProdIndexes.BestFitNeeded[1] = letter_ == 'S' ? 0 : -1;
    for (int life = 0; life < 2; ++life) {
        LookUpInfo.Lookup[life].Pref = static_cast<uint8_t>(Fraggles.Fraggle[life].Pref);
        LookUpInfo.Lookup[life].Plus = static_cast<uint8_t>(Fraggles.Fraggle[life].Plus);
        LookUpInfo.Lookup[life].Smoker = static_cast<uint8_t>(Fraggles.Fraggle[life].Smoker);
        products_.lastProduct[life] = CompProdIndexes.ProductIndexes[life];
    }
    SetProductListFromLastProduct();
    LastCompany = cbxCompany->currentIndex();
    Xrayed = true;
    GetSingleZEBResults(true);
}

void TSingleZEBForm::CheckForQuickExit() {
    if (QuickExit) {
        QuickExit = false;
        hide();
    }
}

void TSingleZEBForm::showEvent(QShowEvent* event) {
    reject_.StillIllustrateAsked = false;
    QuickExit = false;
    Util::LoadSaveFontTypeIni(Util::Context(), *this, PrintFont, true);
    if (!Xrayed) WaiversOn1->setChecked(Util::LoadPrmBool(Util::Context(), tag_, Util::SHOW_WAIVERS, false));
    if (tag_ >= 0 && tag_ < Zebf2frm::SlotCount) Zebf2frm::InUse[static_cast<size_t>(tag_)] = this;
    setWindowTitle(QString("Display Single Product (%1)").arg(tag_));
    // A stored or default width narrower than the designed one would fold
    // the menu bar behind its overflow arrow and squeeze the year columns.
    const int wanted = std::max(kSingleDesignedWidth, MainMenu1->sizeHint().width());
    if (width() < wanted) resize(wanted, height());
    QWidget::showEvent(event);
    ApplyColumnWidths();
}

void TSingleZEBForm::hideEvent(QHideEvent* event) {
    Zebf2frm::Neighbours().ForgetDragSource(this);
    if (!Util::Context().DelIni) Util::SaveDefaultFormIni(Util::Context(), *this);
    Util::LoadSaveFontTypeIni(Util::Context(), *this, PrintFont, false);
    QWidget::hideEvent(event);
}

void TSingleZEBForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || GetClosingFlag() != 0) return;
    if (GettingResults || busy_ || Xrayed) return;
    const auto company = static_cast<int16_t>(cbxCompany->currentIndex());
    const auto product = static_cast<int16_t>(products_.lastProduct[0]);
    if (!LookUpInfo.NotEqualf2(letter_, company, product)) return;
    LookUpInfo.Assignf2(letter_, company, product);
    changeHealthClick(-1);
    Invalidate();
}

void TSingleZEBForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyColumnWidths();
}

void TSingleZEBForm::ApplyColumnWidths() {
    const QFontMetrics metrics(sgSingleResults->font());
    const int first = metrics.horizontalAdvance(results_.CellText(0, 0) == "Year" ? "YearA " : "AGEA");
    // Before the grid is laid out it will take the window's width.
    const int width = sgSingleResults->isVisible() ? sgSingleResults->viewport()->width() : this->width() - 4;
    if (width <= first) return;
    sgSingleResults->setColumnWidth(0, first);
    const int rows = results_.GridRowCount();
    const bool allVisible = rows * kSingleRowHeight < sgSingleResults->height();
    const int other = (width - first - 2) / 5 - 8 + (allVisible ? 6 : 0);
    for (int column = 1; column < SingleGridModel::ColumnCount; ++column) sgSingleResults->setColumnWidth(column, other);
    const int values = (csvpuv->isVisible() ? csvpuv->viewport()->width() : width) / 6 - 2;
    for (int column = 0; column < SingleGridModel::ColumnCount; ++column) csvpuv->setColumnWidth(column, values);
}
