#include "quote/windows/multi_zeb_form.h"

#include <algorithm>
#include <optional>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QGroupBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <cstring>
#include <memory>

#include "frame/widgets/form_ini.h"
#include "frame/widgets/heading_label.h"
#include "frame/core/frame_services.h"
#include "frame/core/lookup_snapshot.h"
#include "frame/core/named_settings.h"
#include "frame/core/print_strings.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "frame/core/program_context.h"
#include "engine/base/text_codes.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "quote/client/client_health.h"
#include "quote/commands/company_forms.h"
#include "quote/comparison/comparison_health_hint.h"
#include "quote/comparison/comparison_widths.h"
#include "quote/widgets/category_combo.h"
#include "quote/widgets/form_atb.h"
#include "quote/widgets/hint_form.h"
#include "quote/widgets/int_dialog.h"
#include "quote/widgets/options_form.h"
#include "quote/widgets/quote_dialogs.h"
#include "print/windows/print_windows.h"
#include "quote/windows/comparison_print_window.h"
#include "frame/core/printer_busy.h"

namespace {

constexpr int kDefaultRowHeight = 18;
constexpr int kWarningHeight = 134;
constexpr int kHintMilliseconds = 10000;
// The lookup's progress paints the window at most this often.
constexpr int64_t kProgressPaintMilliseconds = 50;

int64_t SteadyNow(const Clock* clock) {
    return clock ? clock->SteadyMilliseconds() : SystemClock().SteadyMilliseconds();
}
constexpr const char* kSection = "MultiZebForm";
constexpr const char* kRetainSection = "F3";

const char* const kCriticalIllnessWarning[] = {
    "WARNING: The following is a price comparison ONLY of Critical Illness Insurance policies. ",
    "Different policies include different covered illnesses or conditions.",
    " ",
    "The definition for a covered condition in one policy may be different from one in another policy.",
    " ",
    "It is imperative that you carefully examine the definition of each covered condition",
    "provided by any policy that you are recommending or buying to determine any exclusion,",
    "restrictions or other conditions required to be met in order to satisfy any definition.",
};

const char* const kUniversalLifeWarning[] = {
    "IMPORTANT:  The minimum premiums in this Universal Life (U/L) comparison are based upon a",
    "\"Term to 100\"(T100) Cost of Insurance (COI). Most life insurance companies offering T100 as the",
    "COI in their U/L may also offer other types of COI such as Yearly Renewable Term (YRT).",
    " ",
    "WARNING:  YRT increases in cost each year while T100 is a level cost for life. If you purchase a U/L",
    "policy based upon this comparison, MAKE ABSOLUTELY CERTAIN that the U/L policy has T100 and",
    "NOT YRT as the type of COI in your policy. If in doubt, ask your agent to write you a letter certifying",
    "that the COI is T100, and keep that letter with your policy.",
};

template <size_t N>
QString Lines(const char* const (&lines)[N]) {
    QStringList text;
    for (const char* line : lines) text << line;
    return text.join('\n');
}

}  // namespace

TMultiZebForm::TMultiZebForm(ProgramContext& context, const FrameServices& services, PrintWindowServices& printing,
                             QuoteDialogs& dialogs, ComparisonWindowLinks links, ClientHealth* health,
                             CompanyForms* forms, std::function<int(QDialog&)> runModal)
    : context_(context),
      services_(services),
      printing_(printing),
      runModal_(std::move(runModal)),
      dialogs_(dialogs),
      service_(context),
      health_(health),
      links_(std::move(links)),
      forms_(forms) {
    if (!runModal_) runModal_ = [](QDialog& dialog) { return dialog.exec(); };
    setObjectName("MultiZebForm");
    setWindowTitle("Display Product Comparison");
    busy_ = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    menu = new QMenuBar(this);
    QMenu* file = menu->addMenu("&File");
    // A print command during a lookup would read a grid being refilled.
    QAction* print = file->addAction("&Print", this, [this] { if (!Busy()) PrintCommands().DoPrint(true); });
    print->setShortcut(QKeySequence("Ctrl+P"));
    file->addAction("Print Pre&view", this, [this] { if (!Busy()) PrintCommands().PrintPreview(); });
    file->addAction("Save Printout as PDF File ", this, [this] { if (!Busy()) PrintCommands().SavePdf(); });
    file->addAction("Create Email and Attach PDF File ", this, [this] { if (!Busy()) PrintCommands().EmailPdf(); });
    file->addSeparator();
    BuildCommandItems(file);
    EnableLinkedItems();
    file->addSeparator();
    file->addAction("E&xit", this, [this] { close(); });
    QMenu* options = menu->addMenu("&Options");
    const auto& items = ComparisonOptionItems();
    for (int i = 0; i < OptionItemCount; ++i) {
        const ComparisonOptionItemText& text = items[static_cast<size_t>(i)];
        if (!*text.caption) {
            options->addSeparator();
            continue;
        }
        QAction* action = options->addAction(text.caption);
        if (*text.shortcut) action->setShortcut(QKeySequence(text.shortcut));
        action->setCheckable(text.checkable);
        const auto item = static_cast<ComparisonOptionItem>(i);
        connect(action, &QAction::triggered, this, [this, item] { OptionClick(item); });
        optionItems_[static_cast<size_t>(i)] = action;
    }
    NumberResults1 = OptionItem(ComparisonOptionItem::NumberResults1);
    OptionItem(MedicalUnderwriting1)->setVisible(session_.Canadian());
    OptionItem(QuoteAllCompanies1)->setVisible(false);
    BuildPrintOptionsMenu();
    SetupOptionMenuStr();
    OptionItem(Annual1)->setChecked(true);
    lastModeSetting_ = Util::LoadPrmInt(context_, -1, Util::F3LastMode, 0);
    int startItem = lastModeSetting_;
    NumberResults = Util::LoadPrmBool(context_, -1, Util::NUMBERF3RESULTS, false);
    NumberResults1->setChecked(NumberResults);
    if (std::unique_ptr<IniFile> ini = Util::CreateMyIni(context_, "")) {
        ShowRating = Util::LoadFrmIniBool(context_, "F3", Util::F3SHOWAMB, false, *ini);
        // Retained check marks: the first checked item is the mode's default.
        if (ini->ReadBool(kRetainSection, ComparisonOptionItems()[RetainAsDefaultValue1].name, false)) {
            startItem = -1;
            for (int i = 0; i < OptionItemCount; ++i) {
                QAction* action = optionItems_[static_cast<size_t>(i)];
                if (!action || !action->isCheckable()) continue;
                action->setChecked(ini->ReadBool(kRetainSection, ComparisonOptionItems()[static_cast<size_t>(i)].name, false));
                if (action->isChecked() && startItem < 0 && i != RetainAsDefaultValue1) startItem = i;
            }
            if (startItem < 0) startItem = Annual1;
            NumberResults = NumberResults1->isChecked();
            ShowRating = OptionItem(AMB1)->isChecked();
        }
    }
    // The program starts in single life at the premium item of the last run;
    // a mode already switched to has its premium mode in the table.
    if (!context_.Modes.Premium() && startItem >= Annual1 && startItem <= AnnualQuarterly1)
        context_.Modes.SetPremium(static_cast<PremiumMode>(startItem));
    OptionItem(AMB1)->setChecked(ShowRating);
    Util::LoadSaveFontTypeIni(context_, *this, PrintFont, true);
    layout->setMenuBar(menu);

    auto* panel2 = new QWidget(this);
    panel2->setObjectName("Panel2");
    panel2->setMinimumHeight(65);
    cbxCategory = new QComboBox(panel2);
    cbxCategory->setObjectName("cbxCategory");
    cbxCategory->setMaxVisibleItems(50);
    // As wide as its longest entry while the window has room, never below 260.
    cbxCategory->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbxCategory->setMinimumWidth(260);
    auto* categoryLabel = new QLabel("&Category:", panel2);
    categoryLabel->setBuddy(cbxCategory);
    // Longer texts (two face amounts, two lives' classes) never widen the
    // window nor lose words: they go on in a further line.
    FaceAmount = new HeadingLabel(panel2);
    QFont bold = FaceAmount->font();
    bold.setBold(true);
    FaceAmount->setFont(bold);
    PerYearL = new HeadingLabel("Showing Yearly", panel2);
    MalePref = new HeadingLabel(panel2);
    AgeLast = new QLabel(panel2);
    AgeLast->hide();
    NumProducts = new QLabel(panel2);
    NumProdNum = new QLabel(panel2);
    ShowingProdsForACompExit = new QPushButton("Exit single company comparison", panel2);
    ShowingProdsForACompExit->setObjectName("ShowingProdsForACompExit");
    ShowingProdsForACompExit->hide();
    connect(ShowingProdsForACompExit, &QPushButton::clicked, this, [this] { ShowingProdsForACompExitClick(); });
    btnMultipleCategories = new QPushButton("&Multiple Categories", panel2);
    btnMultipleCategories->setObjectName("btnMultipleCategories");
    SwitchClients = new QPushButton("Switch Clients (F4)", panel2);
    SwitchClients->setObjectName("SwitchClients");
    connect(SwitchClients, &QPushButton::clicked, this, [this] { SwitchClientsClick(); });
    for (QLabel* label : {AgeLast, NumProducts, NumProdNum}) label->setTextFormat(Qt::PlainText);
    // The heading: the category, the face amount with the premium mode, and
    // the client with the count of results, beside the two buttons, which
    // stand 20 pixels from the right edge, one above the other.
    auto* top = new QHBoxLayout(panel2);
    top->setContentsMargins(6, 4, 20, 4);
    top->setSpacing(12);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(3);
    auto* categoryLine = new QHBoxLayout;
    categoryLine->addWidget(categoryLabel);
    categoryLine->addWidget(cbxCategory);
    categoryLine->addWidget(ShowingProdsForACompExit);
    categoryLine->addStretch(1);
    labels->addLayout(categoryLine);
    faceLine_ = new QHBoxLayout;
    faceLine_->addWidget(FaceAmount);
    faceLine_->addSpacing(20);
    faceLine_->addWidget(PerYearL);
    faceLine_->addStretch(1);
    labels->addLayout(faceLine_);
    clientLine_ = new QHBoxLayout;
    clientLine_->addWidget(MalePref);
    clientLine_->addStretch(1);
    clientLine_->addWidget(NumProducts);
    clientLine_->addWidget(NumProdNum);
    labels->addLayout(clientLine_);
    labels->addStretch(1);
    top->addLayout(labels, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(3);
    buttons->addWidget(btnMultipleCategories);
    buttons->addWidget(SwitchClients);
    buttons->addStretch(1);
    top->addLayout(buttons);
    connect(btnMultipleCategories, &QPushButton::clicked, this, [this] { btnMultipleCategoriesClick(); });
    layout->addWidget(panel2);

    Panel1 = new QLabel("Looking up Results", this);
    Panel1->setObjectName("Panel1");
    Panel1->setTextFormat(Qt::PlainText);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setMinimumWidth(1);
    Panel1->hide();
    layout->addWidget(Panel1, 1);

    ULWarning = new QPlainTextEdit(this);
    ULWarning->setObjectName("ULWarning");
    ULWarning->setReadOnly(true);
    ULWarning->setFixedHeight(kWarningHeight);
    ULWarning->hide();
    layout->addWidget(ULWarning);

    sgResults = new QTableView(this);
    sgResults->setObjectName("sgResults");
    sgResults->setModel(&model_);
    sgResults->setItemDelegate(&delegate_);
    // The headings take the height a grid row has.
    auto* headings = new ComparisonHeaderView(sgResults);
    sgResults->setHorizontalHeader(headings);
    headings->setFixedHeight(kDefaultRowHeight);
    headings->setHighlightSections(false);
    sgResults->verticalHeader()->hide();
    sgResults->verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    sgResults->setShowGrid(false);
    sgResults->setSelectionMode(QAbstractItemView::NoSelection);
    sgResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgResults->setMouseTracking(true);
    QFont gridFont("Arial");
    gridFont.setPixelSize(12);
    sgResults->setFont(gridFont);
    headings->setFont(gridFont);
    headings->viewport()->installEventFilter(this);
    sgResults->viewport()->installEventFilter(this);
    sgResults->installEventFilter(this);
    cbxCategory->installEventFilter(this);
    layout->addWidget(sgResults, 1);

    setTabOrder(cbxCategory, sgResults);
    setTabOrder(sgResults, btnMultipleCategories);

    if (TFormATB* atb = FormATB()) atb->SetNumResults(Util::LoadPrmInt(context_, -1, Util::ATB_MAX_NUM_RESULTS, 10));
    BuildCategories();
    {
        std::unique_ptr<IniFile> ini = Util::CreateMyIni(context_, "");
        if (ini) DoJointCategoryIni(true, *ini);
    }
    // The combined category asks for its categories when the window shows.
    GetCategory(false, false);
    ApplyModeOptions();
    connect(cbxCategory, &QComboBox::currentIndexChanged, this, [this] { cbxCategoryChange(); });
    model_.HealthRejectHint = [this](int gridRow) { return Shown(HealthRejectReasons(gridRow)); };
    resize(780, 520);
    busy_ = false;
    DisplayResults();
}

TMultiZebForm::~TMultiZebForm() {
}

ComparisonPrintCommands& TMultiZebForm::PrintCommands() {
    if (!printCommands_) printCommands_ = MakeComparisonPrintCommands(*this, printing_.Preview());
    return *printCommands_;
}

TFormATB* TMultiZebForm::FormATB() {
    if (!atb_) atb_ = std::make_unique<TFormATB>(services_.prompter);
    return atb_.get();
}

void TMultiZebForm::BuildCategories() {
    entries_ = session_.Categories(fromFile_);
    if (fromFile_ && category_ == 'Z') category_ = '3';
    // A category file without entries for the two modes still offers them
    // after its categories, so that several categories can be compared.
    const bool hasModeEntries =
        std::any_of(entries_.begin(), entries_.end(), [](const CategoryComboEntry& entry) { return entry.special; });
    if (!hasModeEntries) {
        entries_.push_back({MultipleCategoriesText, 0, 40, !fromFile_ ? false : true});
        entries_.push_back({CombinedCategoryText, 0, 41, !fromFile_ ? false : true});
    }
    FillCombo();
}

void TMultiZebForm::FillCombo() {
    const bool us = session_.UsSetting();
    QSignalBlocker block(cbxCategory);
    cbxCategory->clear();
    int chosen = -1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const CategoryComboEntry& entry = entries_[i];
        const int index = static_cast<int>(i);
        cbxCategory->addItem(Shown(entry.name));
        QColor back;
        if (entry.name.find("Combined") != std::string::npos && !entry.letter)
            back = QColor(255, 255, 0);
        else if (fromFile_ && !entry.special)
            back = FromStored(entry.backColor);
        else
            back = FromStored(ComparisonCategories::GetCatColour(entry.name, us));
        cbxCategory->setItemData(index, back, Qt::BackgroundRole);
        cbxCategory->setItemData(index, QColor(Qt::black), Qt::ForegroundRole);
        if (entry.name.find("Multiple") != std::string::npos && !entry.letter) {
            QFont bold = cbxCategory->font();
            bold.setBold(true);
            cbxCategory->setItemData(index, bold, Qt::FontRole);
        }
        if (entry.letter && entry.letter == category_) chosen = index;
        if (category_ == 'Z' && !fromFile_ && entry.name == MultipleCategoriesText) chosen = index;
    }
    if (chosen < 0) {
        chosen = 0;
        if (fromFile_) category_ = '3';
        for (size_t i = 0; i < entries_.size() && fromFile_; ++i)
            if (entries_[i].letter == category_) chosen = static_cast<int>(i);
    }
    FitDropDownToEntries(*cbxCategory);
    if (!entries_.empty()) {
        cbxCategory->setCurrentIndex(chosen);
        if (entries_[static_cast<size_t>(chosen)].letter) category_ = entries_[static_cast<size_t>(chosen)].letter;
    }
}

bool TMultiZebForm::GetCategory(bool fromCombo, bool mayAsk) {
    // A one-company comparison keeps its list.
    if (!fromCombo && !SingleCompanyCompCode.empty() && ATBoard == ATB_MULTI_CAT) return true;
    const int index = cbxCategory->currentIndex();
    ATBoard = ComparisonCategories::ModeOfText(cbxCategory->currentText().toStdString());
    TOptionsForm* options = &dialogs_.Options();
    if (ATBoard == ATB_NOOPTION) {
        askCategories_ = false;
        if (index >= 0 && index < static_cast<int>(entries_.size()))
            category_ = entries_[static_cast<size_t>(index)].letter;
        context_.Modes.KeepLastSingleCategory(index);
        options->MakeExtraTabSheetsVisible(false);
        return false;
    }
    category_ = 'Z';
    TFormATB* dialog = FormATB();
    const bool multi = ATBoard == ATB_MULTI_CAT;
    dialog->gbNumResults->setVisible(multi);
    dialog->setWindowTitle(multi ? MultipleCategoriesText : CombinedCategoryText);
    if (multi) dialog->SetNumResults(Util::LoadPrmInt(context_, -1, Util::ATB_MAX_NUM_RESULTS, 10));
    if (ATBoard != LastATBValue) {
        ATBCatSelections =
            Util::LoadPrmStr(context_, -1, multi ? Util::MULTI_CAT_SELECTIONS : Util::CROSS_CAT_SELECTIONS, "");
        const std::vector<CategoryListItem> items = ComparisonCategories::BuildATBCategories(
            entries_, fromFile_, ATBoard, session_.Canadian(), ATBCatSelections, session_.UsSetting());
        dialog->SetItems(items);
        Categories = ComparisonCategories::TickedLetters(items);
        LastATBValue = ATBoard;
    }
    // A switch of the quoting mode asks nothing: the window is not shown,
    // and the agent is asked when it shows (F3, "Compare Now").
    const bool asks = fromCombo || ATBoard == ATB_COMBINED_CAT;
    askCategories_ = asks && !mayAsk;
    const bool confirmed = asks ? mayAsk && runModal_(*dialog) == QDialog::Accepted : true;
    if (confirmed) {
        lastCat_ = '?';
        const std::vector<CategoryListItem> items = dialog->Items();
        Categories = ComparisonCategories::TickedLetters(items);
        ATBCatSelections = ComparisonCategories::SelectionText(items);
        if (multi) {
            Util::SavePrmInt(context_, -1, Util::ATB_MAX_NUM_RESULTS, dialog->NumResults());
            Util::SavePrmStr(context_, -1, Util::MULTI_CAT_SELECTIONS, ATBCatSelections);
        } else {
            Util::SavePrmStr(context_, -1, Util::CROSS_CAT_SELECTIONS, ATBCatSelections);
        }
    }
    options->MakeExtraTabSheetsVisible(true);
    if (Categories.empty() && !askCategories_) {
        // Nothing to look up: back to the category of before.
        ReturnToLastSingleCategory();
        return false;
    }
    return true;
}

// The quoting mode's single category last quoted, else its first entry.
void TMultiZebForm::ReturnToLastSingleCategory() {
    ATBoard = ATB_NOOPTION;
    lastCat_ = '?';
    const std::optional<int> last = context_.Modes.LastSingleCategory();
    int index = 0;
    if (last && *last < static_cast<int>(entries_.size()) && entries_[static_cast<size_t>(*last)].letter) index = *last;
    QSignalBlocker block(cbxCategory);
    cbxCategory->setCurrentIndex(index);
    if (index < static_cast<int>(entries_.size()) && entries_[static_cast<size_t>(index)].letter)
        category_ = entries_[static_cast<size_t>(index)].letter;
}

void TMultiZebForm::SetSingleCompanyCompCode(const std::string& code) {
    SingleCompanyCompCode = code;
    ShowingProdsForACompExit->show();
    cbxCategory->hide();
}

void TMultiZebForm::BuildAllATBCategories() {
    ATBoard = ATB_MULTI_CAT;
    if (!fromFile_) return;
    TFormATB* dialog = FormATB();
    std::vector<CategoryListItem> items;
    for (const CategoryComboEntry& entry : entries_)
        if (!entry.special && entry.letter)
            items.push_back({entry.name, entry.listLetter ? entry.listLetter : entry.letter,
                             entry.backColor, true});
    dialog->AppendItems(items);
    dialog->WasFromSingleCompanyLookup = true;
    Categories += ComparisonCategories::TickedLetters(items);
    category_ = 'Z';
    lastCat_ = '?';
    ForceGetResultsNeeded = true;
}

void TMultiZebForm::ShowingProdsForACompExitClick() {
    ShowingProdsForACompExit->hide();
    cbxCategory->show();
    cbxCategoryChange();
}

void TMultiZebForm::btnMultipleCategoriesClick() {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == MultipleCategoriesText && !entries_[i].letter) {
            // Chosen again, the entry asks for the categories again.
            if (cbxCategory->currentIndex() == static_cast<int>(i))
                cbxCategoryChange();
            else
                cbxCategory->setCurrentIndex(static_cast<int>(i));
            return;
        }
}

// Every mode's stored category position is the mode table's; the program
// ini keeps them from one run to the next.
void TMultiZebForm::DoJointCategoryIni(bool load, IniFile& ini) {
    if (load) {
        context_.Modes.LoadCategoryPositions(ini, kSection);
        ApplyModeCategory();
    } else {
        KeepModeCategory();
        context_.Modes.SaveCategoryPositions(ini, kSection);
    }
}

void TMultiZebForm::ApplyModeCategory() {
    const std::optional<int> position = context_.Modes.CategoryPosition();
    if (!position || *position < 0 || *position >= cbxCategory->count()) return;
    QSignalBlocker block(cbxCategory);
    cbxCategory->setCurrentIndex(*position);
    if (const char letter = entries_[static_cast<size_t>(*position)].letter) category_ = letter;
}

// Only the combo of the mode the table is in tells its position: not one
// still holding the categories of the mode before, nor one hidden by a
// one-company comparison.
void TMultiZebForm::KeepModeCategory() {
    const int index = cbxCategory->currentIndex();
    if (rebuildCategories_ || !SingleCompanyCompCode.empty() || index < 0) return;
    if (context_.Modes.CategoryPosition() == index) return;
    context_.Modes.KeepCategoryPosition(index);
    // Kept for the next run at once: the program may end with the window open.
    if (std::unique_ptr<IniFile> ini = Util::CreateMyIni(context_, ""))
        context_.Modes.SaveCategoryPositions(*ini, kSection);
    // The last-to-die types' choices are also named settings of their own.
    const QuotingMode mode = context_.Modes.Mode();
    if (mode == QuotingMode::LastToDie || mode == QuotingMode::LastToDieFirstDeath)
        Util::SavePrmInt(context_, -1, mode == QuotingMode::LastToDie ? Util::JTLast2DIE : Util::JTLast2DIEP, index);
}

void TMultiZebForm::ModeSwitched() {
    rebuildCategories_ = true;
    lastCat_ = '?';
    LastATBValue = ATB_NOOPTION;
    ForceGetResultsNeeded = true;
    RebuildCategoriesIfNeeded();
    ApplyModeOptions();
}

void TMultiZebForm::RebuildCategoriesIfNeeded() {
    if (!rebuildCategories_ || Busy()) return;
    rebuildCategories_ = false;
    BuildCategories();
    {
        QSignalBlocker block(cbxCategory);
        if (cbxCategory->count() > 0) cbxCategory->setCurrentIndex(0);
    }
    ApplyModeCategory();
    GetCategory(false, false);
}

// The items the mode offers, and its premium mode; items it does not offer
// are hidden and unchecked.
void TMultiZebForm::ApplyModeOptions() {
    const ModeOptions& offered = context_.Modes.Current().options;
    for (auto [item, on] : {std::pair{WaiversOn1, offered.waiver}, std::pair{TwoLivesSpouse1, offered.multiLife},
                            std::pair{TwolivesMultilife1, offered.multiLife}}) {
        OptionItem(item)->setVisible(on);
        if (!on) OptionItem(item)->setChecked(false);
    }
    // The joint age list is a printout of its own.
    OptionItem(JointAgePremiumCombination1)->setVisible(offered.jointAgeList);
    ShowOptions();
}

void TMultiZebForm::cbxCategoryChange() {
    if (Busy()) return;
    // The combo ends a one-company comparison.
    if (!SingleCompanyCompCode.empty()) {
        SingleCompanyCompCode.clear();
        ShowingProdsForACompExit->hide();
        cbxCategory->show();
        LastATBValue = ATB_NOOPTION;
    }
    model_.Selection().Reset();
    GetCategory(true);
    KeepModeCategory();
    ShowOptions();
    ForceGetResultsNeeded = true;
    SetFormEnable();
    GetZEBResults();
}

ComparisonOptionChecks TMultiZebForm::Checks() const {
    ComparisonOptionChecks checks{};
    for (size_t i = 0; i < optionItems_.size(); ++i) checks[i] = optionItems_[i] && optionItems_[i]->isChecked();
    return checks;
}

TOptionSet TMultiZebForm::GetOptions() const {
    const TInfoRec* info = session_.Settings();
    return ::GetOptions(Checks(), context_.IsJoint != 0, context_.IsFrench != 0, info && info->xpv_high_side,
                        cbxCategory->currentText().toStdString());
}

// The check marks exclude each other as the menu's groups do; every change
// repeats the lookup at the next tick.
void TMultiZebForm::OptionClick(ComparisonOptionItem item) {
    QAction* action = OptionItem(item);
    const bool on = action->isChecked();
    auto uncheck = [this](std::initializer_list<ComparisonOptionItem> items) {
        for (ComparisonOptionItem other : items) OptionItem(other)->setChecked(false);
    };
    const auto modes = {Annual1, Monthly1, SemiAnnual1, Quarterly1, AnnualMonthly1, AnnualHalf1, AnnualQuarterly1};
    const auto values = {Accum1, PresentValueAccumulatedCost1, Interestadjustedindexes1};
    switch (item) {
        case Annual1: case Monthly1: case SemiAnnual1: case Quarterly1:
        case AnnualMonthly1: case AnnualHalf1: case AnnualQuarterly1:
            uncheck(modes);
            action->setChecked(true);
            uncheck(values);
            sortCol_ = ComparisonColumns::DefaultSortColumn(item >= AnnualMonthly1);
            break;
        case Accum1: case PresentValueAccumulatedCost1: case Interestadjustedindexes1:
            if (!on) {
                uncheck(modes);
                OptionItem(Annual1)->setChecked(true);
                break;
            }
            // Every item from the value items on is cleared, with annual premiums.
            for (int i = Accum1; i < OptionItemCount; ++i)
                if (i != item && optionItems_[static_cast<size_t>(i)]) optionItems_[static_cast<size_t>(i)]->setChecked(false);
            uncheck(modes);
            OptionItem(Annual1)->setChecked(true);
            ShowRating = false;
            NumberResults = false;
            valueFromLetter_ = false;
            ChangeModal(item, item == Accum1 ? 'A' : item == PresentValueAccumulatedCost1 ? 'V' : 'I');
            break;
        case AMB1:
            if (Busy()) action->setChecked(!on);
            ShowRating = action->isChecked();
            uncheck(values);
            break;
        case WaiversOn1:
            uncheck({TwoLivesSpouse1, TwolivesMultilife1});
            uncheck(values);
            break;
        case TwoLivesSpouse1:
            if (Busy()) action->setChecked(!on);
            uncheck({WaiversOn1, TwolivesMultilife1});
            break;
        case TwolivesMultilife1:
            if (Busy()) action->setChecked(!on);
            if (action->isChecked()) uncheck({WaiversOn1, TwoLivesSpouse1});
            break;
        case ComparisonOptionItem::NumberResults1:
            Util::SavePrmBool(context_, -1, Util::NUMBERF3RESULTS, on);
            NumberResults = on;
            break;
        case SwitchClientsF41: SwitchClientsClick(); return;
        case CompanyInformation1: CompanyInformation1Click(); return;
        case MedicalUnderwriting1: MedicalUnderwriting1Click(); return;
        case JointAgePremiumCombination1:
            if (!Busy()) PrintCommands().PrintJointAgeList();
            return;
        case QuoteAllCompanies1:
            // Qt has toggled the check already; the command toggles it itself.
            action->setChecked(!on);
            QuoteAllCompanies1Click();
            return;
        default:
            break;
    }
    // The next run's default item: the one now checked, else annual. The
    // program starts in single life: only its choices are kept; each mode
    // keeps its premium modes in the table.
    if ((item <= AnnualQuarterly1 || (item >= Accum1 && item <= Interestadjustedindexes1) || item == AMB1 ||
         item == TwoLivesSpouse1 || item == TwolivesMultilife1) &&
        ATBoard != ATB_COMBINED_CAT && context_.Modes.Current().family == ModeFamily::SingleLife) {
        lastModeSetting_ = action->isChecked() ? item : 0;
        Util::SavePrmInt(context_, -1, Util::F3LastMode, lastModeSetting_);
    }
    KeepModePremium();
    const ComparisonPremiumMode mode = PremiumModeOf(Checks());
    dialogs_.Options().SetOption(mode.option);
    if (LastOption != '?') LastOption = mode.option;
    ForceGetResultsNeeded = true;
    if (!Busy()) DisplayResults();
}

// The premium item the quoting mode has in the mode table: the combined
// category analysis its own (annual and quarterly until another is chosen
// in it), with no single premium mode, waivers or multi-life offered; one
// category the mode's premium mode (at the program's start the one kept
// from the last run, else a checked single mode or annual).
void TMultiZebForm::ShowOptions() {
    const ComparisonOptionChecks before = Checks();
    const bool combined = ATBoard == ATB_COMBINED_CAT;
    for (ComparisonOptionItem item : {Annual1, Monthly1, SemiAnnual1, Quarterly1, WaiversOn1, TwoLivesSpouse1,
                                      TwolivesMultilife1, CompanyInformation1})
        OptionItem(item)->setEnabled(!combined);
    const std::optional<PremiumMode> premium =
        combined ? std::optional<PremiumMode>(context_.Modes.CombinedPremium()) : context_.Modes.Premium();
    int wanted = Annual1;
    if (premium) {
        wanted = static_cast<int>(*premium);
    } else {
        for (int item = Annual1; item <= Quarterly1; ++item)
            if (optionItems_[static_cast<size_t>(item)]->isChecked()) wanted = item;
    }
    for (int item = Annual1; item <= AnnualQuarterly1; ++item)
        optionItems_[static_cast<size_t>(item)]->setChecked(item == wanted);
    sortCol_ = ComparisonColumns::DefaultSortColumn(wanted >= AnnualMonthly1);
    if (combined)
        for (ComparisonOptionItem item : {WaiversOn1, TwoLivesSpouse1, TwolivesMultilife1})
            OptionItem(item)->setChecked(false);
    KeepModePremium();
    // The window's own letter: activation takes another only from another window.
    const char option = PremiumModeOf(Checks(), valueFromLetter_).option;
    dialogs_.Options().SetOption(option);
    if (LastOption != '?') LastOption = option;
    // The grid shows the items checked.
    if (Checks() != before) ForceGetResultsNeeded = true;
}

// The premium item checked is the quoting mode's premium mode in the table,
// of one category or of the combined category analysis.
void TMultiZebForm::KeepModePremium() {
    for (int item = Annual1; item <= AnnualQuarterly1; ++item) {
        if (!optionItems_[static_cast<size_t>(item)]->isChecked()) continue;
        const auto premium = static_cast<PremiumMode>(item);
        if (ATBoard == ATB_COMBINED_CAT) {
            context_.Modes.SetCombinedPremium(premium);
            return;
        }
        context_.Modes.SetPremium(premium);
        // Single life starts the next run with the premium mode it shows
        // (a value column stays the default it was made).
        if (context_.Modes.Current().family == ModeFamily::SingleLife && lastModeSetting_ <= AnnualQuarterly1 &&
            lastModeSetting_ != item) {
            lastModeSetting_ = item;
            Util::SavePrmInt(context_, -1, Util::F3LastMode, lastModeSetting_);
        }
        return;
    }
}

// The quote value options for a value column; the agent may switch there
// to another of the three, whose item is then checked instead.
void TMultiZebForm::ChangeModal(ComparisonOptionItem item, char letter) {
    TOptionsForm* options = &dialogs_.Options();
    options->SetOption(letter);
    options->ShowOptionsPageControl();
    if (isVisible() && !options->isVisible()) {
        const bool force = ForceGetResultsNeeded;
        ForceGetResultsNeeded = false;
        runModal_(*options);
        ForceGetResultsNeeded = force;
    }
    options->MakeExtraTabSheetsVisible(false);
    const char chosen = options->GetOption();
    if (LastOption != '?') LastOption = chosen;
    if (chosen != letter && QuoteValueOptions::HasValuePage(chosen)) {
        OptionItem(item)->setChecked(false);
        OptionItem(chosen == 'A' ? Accum1 : chosen == 'V' ? PresentValueAccumulatedCost1 : Interestadjustedindexes1)
            ->setChecked(true);
        valueFromLetter_ = true;
    }
    ForceGetResultsNeeded = true;
}

void TMultiZebForm::UpdateclientCaption() {
    const TInfoRec* info = session_.Settings();
    if (!info) return;
    const char option = PremiumModeOf(Checks()).option;
    // As the client window shows it: 500,000, not the stored 00,500,000.
    auto face = [this](int client) { return session_.FaceAmountText(client); };
    auto ages = [info](int client) {
        return "Age: " + std::to_string(info->ClientInfo[client].ActualAge) + "/" +
               std::to_string(info->ClientInfo[client].NearestAge);
    };
    QHBoxLayout* perYearLine = option == 'S' ? clientLine_ : faceLine_;
    if (perYearLine->indexOf(PerYearL) < 0) {
        (option == 'S' ? faceLine_ : clientLine_)->removeWidget(PerYearL);
        perYearLine->insertWidget(option == 'S' ? 0 : 2, PerYearL);
    }
    if (option == 'S') {
        MalePref->hide();
        FaceAmount->setText(Shown(Util::GetPrintString(context_, PS_FACEAMOUNTS) + " " + face(0) + ", " + face(1)));
    } else {
        MalePref->show();
        AgeLast->setText(Shown(ages(0)));
        FaceAmount->setText(Shown(Util::GetPrintString(context_, PS_FACEAMOUNT) + " " + face(0)));
        std::string label = lookUpInfo_.buildSexPrefStr(0, ages(0), "", false);
        if (context_.IsJoint) label += " / " + lookUpInfo_.buildSexPrefStr(1, ages(1), "", false);
        MalePref->setText(Shown(label));
    }
    // The mode the lookup quotes, also beside annual and with a multi-life option.
    PerYearL->setText(Shown(ShowingTextOf(QuoteChoice::Of(GetOptions(), -1), context_.IsFrench != 0)));
}

void TMultiZebForm::SetFormEnable() {
    bool enable = false;
    if (model_.Selection().Rows().size() == 1 && forms_) {
        if (const ComparisonRow* result = model_.Result(model_.Selection().Rows().front()))
            enable = forms_->GetCompCodeIndex(result->companyCode) >= 0;
    }
    Forms->setEnabled(enable);
}

void TMultiZebForm::ShowComparison() {
    QuickExit = false;
    // The main menu's single-product window gives way at its next tick.
    if (links_.mainMenuSingleGivesWay) links_.mainMenuSingleGivesWay();
    RebuildCategoriesIfNeeded();
    // An update may have rebuilt the forms index since the last showing.
    if (forms_) forms_->Forget();
    Util::LoadSaveFontTypeIni(context_, *this, PrintFont, true);
    if (!positioned_) {
        // The saved position (a multi-category comparison keeps where it is),
        // then the quoting mode's category, which outranks the category of
        // the saved layout; only the index both leave behind is a category
        // change.
        const int before = cbxCategory->currentIndex();
        {
            QSignalBlocker block(cbxCategory);
            if (ATBoard != ATB_MULTI_CAT) Util::LoadDefaultFormIni(context_, *this);
            ApplyModeCategory();
        }
        positioned_ = true;
        if (cbxCategory->currentIndex() != before) cbxCategoryChange();
    }
    // The combined category a switch of the quoting mode came to asks for
    // its categories now, before the window shows their comparison.
    if (askCategories_ && ATBoard == ATB_COMBINED_CAT && !Busy()) {
        GetCategory(false);
        ShowOptions();
    }
    show();
    raise();
    activateWindow();
    sgResults->setFocus();
    UpdateclientCaption();
    GetZEBResults();
}

void TMultiZebForm::hideEvent(QHideEvent* event) {
    positioned_ = false;
    Util::LoadSaveFontTypeIni(context_, *this, PrintFont, false);
    Util::SaveDefaultFormIni(context_, *this);
    if (std::unique_ptr<IniFile> ini = Util::CreateMyIni(context_, "")) DoJointCategoryIni(false, *ini);
    QToolTip::hideText();
    if (hint_) hint_->hide();
    QWidget::hideEvent(event);
}

void TMultiZebForm::CheckForQuickExit() {
    // A tick that arrives inside a lookup starts nothing.
    if (Busy()) return;
    if (QuickExit) {
        QuickExit = false;
        hide();
        return;
    }
    RebuildCategoriesIfNeeded();
    if (isVisible() && ForceGetResultsNeeded) {
        lastCat_ = '?';
        GetZEBResults();
    }
}

void TMultiZebForm::Progress(int count, const char* text) {
    NumProducts->setText("# of Results: ");
    NumProdNum->setText(QString::number(count));
    const std::string caption = std::string("Engine: ") + text;
    progressCaptions_.push_back(caption);
    Panel1->setText(Shown(caption));
    // The window paints once a run has taken kProgressPaintMilliseconds and
    // then at most that often: a quick lookup would otherwise spend most of
    // its time painting its own progress, and its results follow at once.
    // Clicks and keys wait until the lookup has ended.
    const int64_t now = SteadyNow(services_.clock);
    if (now - progressPaintedAt_ < kProgressPaintMilliseconds) return;
    progressPaintedAt_ = now;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Only in the Canadian setting: critical illness, or a universal life category.
void TMultiZebForm::ShowWarningMemo() {
    QString text;
    if (session_.Canadian()) {
        if (context_.IsCI) {
            text = Lines(kCriticalIllnessWarning);
        } else if (const TWinCat* category = fromFile_ && category_ != 'Z' ? session_.FileCategory(category_) : nullptr;
                   category && category->SpecialCase == 'Y' && category->SpecialCaseLetter == 'U') {
            text = Lines(kUniversalLifeWarning);
        }
    }
    ULWarning->setPlainText(text);
    ULWarning->setVisible(!text.isEmpty());
}

int TMultiZebForm::GetNumProds() {
    lastCat_ = category_;
    progressCaptions_.clear();
    categoryCounts_.clear();
    ShowWarningMemo();
    if (category_ != 'Z') context_.Modes.KeepLastSingleCategory(cbxCategory->currentIndex());
    numProds_ = 0;
    categoriesToBeLookedUp_ = category_ == 'Z' ? Categories : std::string(1, category_);
    std::vector<std::string> headerNames;
    if (!SingleCompanyCompCode.empty()) {
        // Every category but the two mode entries, for the one company.
        categoriesToBeLookedUp_.clear();
        for (const CategoryComboEntry& entry : entries_)
            if (!entry.special && entry.letter) {
                categoriesToBeLookedUp_ += entry.listLetter ? entry.listLetter : entry.letter;
                headerNames.push_back(entry.name);
            }
    }
    const ATB_Type lookupMode = SingleCompanyCompCode.empty() ? ATBoard : ATB_MULTI_CAT;
    if (categoriesToBeLookedUp_.empty()) return 0;
    const int16_t perCategory =
        ATBoard == ATB_MULTI_CAT ? static_cast<int16_t>(FormATB()->NumResults()) : int16_t{0};
    // Each quoted life's health analysis, when the questionnaire gives a valid one.
    const ComparisonOptionChecks checks = Checks();
    const int lives = checks[TwoLivesSpouse1] || checks[TwolivesMultilife1] || context_.IsJoint ? 2 : 1;
    THealthLookupRecord health{};
    healthValid_ = false;
    bool allValid = health_ != nullptr;
    bool smokerSplit = false;
    for (int life = 0; life < lives && health_; ++life) {
        const bool valid = health_->HealthAnalysisValid(life) && !health_->HasHealthClientChanged(life);
        // A life not validated since its answers, or every life after a
        // change of the health data, is validated before the lookup.
        if (valid && (!health_->HasHealthClientBeenDone(life) || ReDoAllValidation)) {
            health_->DoAllValidation(life);
            ReDoAllValidation = false;
        }
        health.Valid[life] = valid ? 255 : 0;
        const int id = health_->GetHealthClientID(life);
        health.MappedID[2 * life] = static_cast<uint8_t>(id & 0xFF);
        health.MappedID[2 * life + 1] = static_cast<uint8_t>((id >> 8) & 0xFF);
        healthValid_ = healthValid_ || valid;
        allValid = allValid && valid;
        smokerSplit = smokerSplit || (valid && health_->DoingHealthSmokingAndNon(life));
    }
    // Smoker and non-smoker rates side by side only when every quoted life has an analysis.
    health.DoNonSmokeLookup = lookupMode != ATB_MULTI_CAT && allValid && smokerSplit;
    ComparisonRequest request;
    request.categoryText = Utf8ToCp1252(cbxCategory->currentText().toStdString());
    request.mode = static_cast<int16_t>(lookupMode);
    request.categories = categoriesToBeLookedUp_;
    request.options = GetOptions();
    const TInfoRec* info = session_.Settings();
    request.highSide = info && info->xpv_high_side;
    request.perCategory = perCategory;
    request.company = SingleCompanyCompCode;
    request.health = health;
    const int rows = service_.LookUp(request, [this](int count, const char* text) { Progress(count, text); });
    if (rows == ComparisonService::Refused) return numProds_;
    numProds_ = rows;
    if (lookupMode == ATB_MULTI_CAT) {
        // A header row per ticked category, named as the dialog lists it
        // (every category in a one-company comparison).
        std::vector<std::string> names = headerNames;
        if (SingleCompanyCompCode.empty())
            for (const CategoryListItem& item : FormATB()->Items())
                if (item.ticked) names.push_back(item.name);
        const std::vector<int> counts = service_.CountsPerCategory();
        for (size_t i = 0; i < counts.size(); ++i)
            categoryCounts_.emplace_back(i < names.size() ? names[i] : std::string(), counts[i]);
    }
    // "Quote All Companies" only when the agent quotes a subset of the companies.
    OptionItem(QuoteAllCompanies1)->setVisible(session_.SubsetQuoted());
    context_.LastEngineCallFromF3 = true;
    if (numProds_ == 0)
        if (Prompter* prompter = services_.prompter)
            prompter->Message(Util::ApplicationTitle, "No Products are available for this case");
    return numProds_;
}

const TLookUpArray& TMultiZebForm::LookUpSnapshot() const { return lookUpInfo_; }

void TMultiZebForm::GetZEBResults() {
    if (!isVisible() || Busy()) return;
    const std::string letters = category_ == 'Z' ? Categories : std::string(1, category_);
    const char option = PremiumModeOf(Checks()).option;
    UpdateclientCaption();
    if (!ForceGetResultsNeeded && lastCat_ != '?' && !lookUpInfo_.NotEqualf3(letters, option)) return;
    busy_ = true;
    // No printout starts while the grid is refilled; one already running
    // (a preview open over the window) keeps its flag afterwards.
    std::optional<PrinterBusyScope> printing(std::in_place, context_);
    ForceGetResultsNeeded = false;
    lookUpInfo_.Assignf3(letters, option);
    // The labels read the snapshot just taken: the client being quoted, while the lookup runs.
    UpdateclientCaption();
    sgResults->hide();
    Panel1->show();
    progressPaintedAt_ = SteadyNow(services_.clock);
    service_.SetSortKey(sortCol_, ComparisonColumns::PremiumSortKey(sortCol_, PremiumModeOf(Checks()).singleModal),
                        [this](int count, const char* text) { Progress(count, text); });
    GetNumProds();
    Panel1->hide();
    sgResults->show();
    busy_ = false;
    printing.reset();
    DisplayResults();
    SetFormEnable();
    sgResults->scrollToTop();
    if (closeAfterLookup_) {
        closeAfterLookup_ = false;
        hide();
    }
    RunDeferred();
}

void TMultiZebForm::RunDeferred() {
    std::vector<std::function<void()>> pending;
    pending.swap(deferred_);
    for (const auto& input : pending) input();
}

void TMultiZebForm::DisplayResults() {
    // The labels follow the client the lookup quoted.
    UpdateclientCaption();
    const ComparisonPremiumMode mode = PremiumModeOf(Checks(), valueFromLetter_);
    ComparisonColumns columns;
    columns.SetColCount(ShowRating, mode.twoColumn, healthValid_);
    std::array<std::string, ComparisonColumns::LogicalCount> headers{};
    headers[ComparisonColumns::Company] = "Company Name (Click to sort V)";
    headers[ComparisonColumns::Rating] = "AMB";
    headers[ComparisonColumns::Product] = "Product Name (Click to sort V)";
    headers[ComparisonColumns::Premium] = " " + ReduceHeaderCaption(mode.accumHeader);
    if (mode.twoColumn) headers[ComparisonColumns::FirstPremium] = " " + ReduceHeaderCaption(mode.aaccumHeader);

    ComparisonLayout layout;
    layout.sortCol = sortCol_;
    layout.numberResults = NumberResults;
    layout.healthValid = healthValid_;
    if (ATBoard == ATB_MULTI_CAT) layout.categories = categoryCounts_;
    else layout.smokerSplit = service_.SmokerSplit();
    model_.SetResults(columns, ComparisonRows::Build(service_.Rows(), layout), headers);
    gridLayout_ = layout;
    model_.SetSortCol(sortCol_);

    MeasureColumns();
    LayoutColumns();

    FileFirst12->setText(numProds_ > 11 ? "File First 12 Products" : "File all Products");
    FileFirst12->setEnabled(links_.productList && numProds_ > 0);
    ShowHint();
}

// What the columns' texts need in the grid's font: premiums their figures
// and a reject reason, the class its texts, the names theirs. A category's
// header row and a reason beside the annual figure's reason are drawn over
// the cells beside them, as one text.
void TMultiZebForm::MeasureColumns() {
    const ComparisonColumns& columns = model_.Columns();
    const QFontMetrics metrics(sgResults->font());
    const int rows = model_.GridRowCount();
    const int firstColumn = columns.TwoColumn() ? columns.GridColumn(ComparisonColumns::FirstPremium) : -1;
    const int premiumColumn = columns.GridColumn(ComparisonColumns::Premium);
    const int companyColumn = columns.GridColumn(ComparisonColumns::Company);
    const int productColumn = columns.GridColumn(ComparisonColumns::Product);
    ComparisonWidthNeeds& needs = widthNeeds_;
    needs = {};
    auto textNeed = [&](const QString& text) { return text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + 10; };
    needs.company = NameHeaderWidth(metrics, model_.CellText(0, companyColumn));
    needs.product = NameHeaderWidth(metrics, model_.CellText(0, productColumn));
    // Each premium column at least as wide as "Premiums", its header caption
    // with the sort arrow, and every figure it shows.
    auto premiumWidth = [&](int column) {
        return std::max(metrics.horizontalAdvance("Premiums") + 10,
                        SortArrowHeaderWidth(metrics, model_.CellText(0, column)));
    };
    needs.firstPremium = firstColumn >= 0 ? premiumWidth(firstColumn) : 0;
    needs.premium = premiumWidth(premiumColumn);
    // The class texts are drawn bold; two lives' classes ("RgRg") need more than "Wm".
    QFont boldFont = sgResults->font();
    boldFont.setBold(true);
    const QFontMetrics boldMetrics(boldFont);
    int classWidth = metrics.horizontalAdvance("Wm") + 10;
    const int classColumn = columns.GridColumn(ComparisonColumns::ClassText);
    sgResults->clearSpans();
    for (int row = 1; row < rows; ++row) {
        const ComparisonCellLook premium = model_.CellLook(row, premiumColumn);
        if (premium.groupHeader) {
            // The heading's text stands in its first cell: it has the row.
            const int column = model_.CellText(row, companyColumn).isEmpty() ? productColumn : companyColumn;
            sgResults->setSpan(row - 1, column, 1, model_.columnCount() - column);
            continue;
        }
        needs.company = std::max(needs.company, textNeed(model_.CellText(row, companyColumn)));
        needs.product = std::max(needs.product, textNeed(model_.CellText(row, productColumn)));
        needs.premium = std::max(needs.premium, ComparisonFigureWidth(metrics, premium));
        const bool reason = !premium.text.isEmpty() && !(ComparisonCellAlignment(premium) & Qt::AlignRight);
        if (reason) needs.reason = std::max(needs.reason, textNeed(premium.text) + 4);
        if (firstColumn >= 0) {
            const ComparisonCellLook first = model_.CellLook(row, firstColumn);
            needs.firstPremium = std::max(needs.firstPremium, ComparisonFigureWidth(metrics, first));
            if (reason && first.text == premium.text) sgResults->setSpan(row - 1, firstColumn, 1, 2);
        }
        if (classColumn >= 0)
            classWidth = std::max(classWidth, boldMetrics.horizontalAdvance(model_.CellText(row, classColumn)) + 10);
    }
    classWidth_ = classWidth;
    needs.fixed = classWidth + (ShowRating ? RatingWidth() : 0) + (columns.HealthShown() ? HealthWidth() : 0);
}

int TMultiZebForm::RatingWidth() const {
    return std::max(QFontMetrics(sgResults->font()).horizontalAdvance("WW"), 40);
}

int TMultiZebForm::HealthWidth() const {
    return std::max(QFontMetrics(sgResults->font()).horizontalAdvance("WW"), 28);
}

// The grid's width as it is now (its scroll bar already left out) shared by
// the measured needs; laid out again whenever that width changes.
void TMultiZebForm::LayoutColumns() {
    const ComparisonColumns& columns = model_.Columns();
    ComparisonWidthNeeds needs = widthNeeds_;
    needs.available = sgResults->viewport()->width();
    const ComparisonWidths widths = FitComparisonColumns(needs);
    sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::Company), widths.company);
    if (columns.RatingShown()) sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::Rating), RatingWidth());
    sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::Product), widths.product);
    if (columns.TwoColumn())
        sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::FirstPremium), widths.firstPremium);
    sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::Premium), widths.premium);
    sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::ClassText), classWidth_);
    if (columns.HealthShown()) sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::Health), HealthWidth());
}

void TMultiZebForm::HeaderClick(int gridColumn) {
    if (Busy() || sorting_) return;
    sorting_ = true;
    busy_ = true;
    std::vector<int> chosen;
    for (int row : model_.Selection().Rows())
        if (int result = model_.GetMappedRow(row); result >= 0) chosen.push_back(ComparisonService::AbsoluteRow(result));
    sortCol_ = model_.Columns().SortColumnForClick(gridColumn);
    progressPaintedAt_ = SteadyNow(services_.clock);
    service_.SetSortKey(sortCol_, ComparisonColumns::PremiumSortKey(sortCol_, PremiumModeOf(Checks()).singleModal),
                        [this](int count, const char* text) { Progress(count, text); });
    busy_ = false;
    DisplayResults();
    if (!chosen.empty() && ATBoard != ATB_MULTI_CAT) {
        model_.Selection().Reset(ComparisonService::OrderPosition(chosen.front()) + 1);
        for (size_t i = 1; i < chosen.size(); ++i)
            model_.Selection().LeftClick(ComparisonService::OrderPosition(chosen[i]) + 1, true, false);
        sgResults->scrollTo(model_.GridIndex(model_.Selection().Rows().front(), 0));
    } else if (ATBoard == ATB_MULTI_CAT) {
        sgResults->scrollToTop();
    }
    model_.SelectionChanged();
    sorting_ = false;
    RunDeferred();
}

void TMultiZebForm::RowClick(int gridRow, Qt::KeyboardModifiers modifiers) {
    if (gridRow < 1 || gridRow >= model_.GridRowCount()) return;
    model_.Selection().LeftClick(gridRow, modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier);
    model_.SelectionChanged();
    SetFormEnable();
}

// A right click moves the selection; on a category or smoker header row it does nothing.
void TMultiZebForm::RightClick(int gridRow, Qt::KeyboardModifiers modifiers) {
    if (gridRow < 1 || gridRow >= model_.GridRowCount() || model_.GetMappedRow(gridRow) < 0) return;
    if (modifiers == Qt::NoModifier) model_.Selection().RightClick(gridRow, model_.GridRowCount() - 1);
    model_.SelectionChanged();
    SetFormEnable();
    FiletoPick52Click();
}

bool TMultiZebForm::DragRowsToPick12() {
    auto* data = new QMimeData;
    data->setData(Pick12RowDragType,
                  QByteArray::fromStdString(Pick12RowDrag::Text({Pick12Filing::ComparisonTag, -1})));
    if (links_.runDrag) return links_.runDrag(data) != Qt::IgnoreAction;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    return drag->exec(Qt::CopyAction) != Qt::IgnoreAction;
}

bool TMultiZebForm::eventFilter(QObject* watched, QEvent* event) {
    // The columns follow the grid's width, which a scroll bar coming or
    // going changes as much as the window's size.
    if (watched == sgResults->viewport() && event->type() == QEvent::Resize) {
        LayoutColumns();
        return false;
    }
    if (watched == sgResults->viewport() && event->type() == QEvent::ToolTip) {
        // The reject and health hints stay 10 seconds at the cursor.
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = sgResults->indexAt(help->pos());
        const QString hint = sorting_ || !index.isValid() ? QString() : model_.data(index, Qt::ToolTipRole).toString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, sgResults->viewport(), sgResults->visualRect(index),
                               kHintMilliseconds);
        return true;
    }
    // Dragging selected rows away files them into Pick 12, once per press.
    if (watched == sgResults->viewport() && event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if ((mouse->buttons() & Qt::LeftButton) && !dragFiled_ && !Busy() && !sorting_ &&
            (mouse->position().toPoint() - dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
            dragFiled_ = true;
            // With the product list showing a real drag follows: a drop on one
            // of its rows files the rows there; let go elsewhere, they are
            // filed as soon as the drag ends.
            if (!(links_.productList && links_.productList->Showing() && DragRowsToPick12())) FiletoPick52Click();
        }
    }
    QHeaderView* headings = sgResults->horizontalHeader();
    const bool onHeadings = watched == headings->viewport();
    if ((watched == sgResults->viewport() || onHeadings) && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Grid row 0 is the headings.
        int row = 0, column = -1;
        if (onHeadings) {
            column = headings->logicalIndexAt(mouse->position().toPoint());
            dragFiled_ = true;
        } else {
            dragStart_ = mouse->position().toPoint();
            const QModelIndex index = sgResults->indexAt(dragStart_);
            dragFiled_ = !index.isValid();
            row = index.row() + 1;
            column = index.column();
        }
        if (column < 0) return true;
        const Qt::MouseButton button = mouse->button();
        const Qt::KeyboardModifiers modifiers = mouse->modifiers();
        auto press = [this, row, column, button, modifiers] {
            if (row == 0)
                HeaderClick(column);
            else if (button == Qt::LeftButton)
                RowClick(row, modifiers);
            else if (button == Qt::RightButton)
                RightClick(row, modifiers);
        };
        // A press during a lookup or a sort waits until it has ended.
        if (Busy() || sorting_)
            deferred_.push_back(press);
        else
            press();
        return true;
    }
    if (watched == sgResults->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex index = sgResults->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid()) sgResultsDblClick(index.row() + 1, index.column());
        return true;
    }
    if (watched == sgResults && event->type() == QEvent::KeyPress && (Busy() || sorting_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto copy = std::shared_ptr<QKeyEvent>(key->clone());
        deferred_.push_back([this, copy] { QApplication::sendEvent(sgResults, copy.get()); });
        return true;
    }
    if (watched == sgResults && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers())) return true;
    }
    // The combo keeps its own keys but the function keys, Escape and Enter.
    if (watched == cbxCategory && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool functionKey = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if ((functionKey || enter || key->key() == Qt::Key_Escape) && FormKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMultiZebForm::sgResultsDblClick(int gridRow, int gridColumn) {
    if (Busy() || sorting_ || gridRow < 1) return;
    const int health = model_.Columns().GridColumn(ComparisonColumns::Health);
    if (health >= 0 && gridColumn == health) {
        const QString text = model_.CellText(gridRow, gridColumn).trimmed();
        if (text == "No" || text == "Nc") {
            const QString reasons = model_.Hint(gridRow, gridColumn);
            if (!reasons.isEmpty()) {
                const QRect cell = sgResults->visualRect(model_.GridIndex(gridRow, gridColumn));
                QToolTip::showText(sgResults->viewport()->mapToGlobal(cell.center()), reasons, sgResults->viewport(),
                                   cell, kHintMilliseconds);
            }
            return;
        }
    }
    NewSingleForm(gridRow);
}

// A row opens in a single-product window; the grid keeps the keyboard.
void TMultiZebForm::NewSingleForm(int gridRow) {
    const int result = model_.GetMappedRow(gridRow);
    if (result < 0) return;
    if (links_.openRow) links_.openRow(result);
    activateWindow();
    sgResults->setFocus();
}

std::string TMultiZebForm::HealthRejectReasons(int gridRow) {
    if (model_.GetMappedRow(gridRow) < 0 || !health_ || sorting_) return {};
    const ComparisonGridRow& row = model_.Rows()[static_cast<size_t>(gridRow - 1)];
    const ComparisonOptionChecks checks = Checks();
    const bool multiLife = checks[TwoLivesSpouse1] || checks[TwolivesMultilife1];
    const int lives = multiLife || context_.IsJoint ? 2 : 1;
    const std::string& classes = row.line.classText;
    std::vector<HealthHintLife> hintLives;
    for (int life = 0; life < lives; ++life) {
        const _clientinfo client = session_.Client(life);
        // Each life's class: the class text's part for it ("Pf/Rg").
        const size_t slash = classes.find('/');
        const std::string lifeClass = life == 0 || slash == std::string::npos ? classes : classes.substr(slash + 1);
        HealthHintLife entry;
        entry.productCode = row.line.productCode;
        const std::string& letters = row.line.classLetters;
        if (const char letter = static_cast<size_t>(life) < letters.size() ? letters[static_cast<size_t>(life)] : '\0';
            letter && letter != ' ')
            entry.productCode += letter;
        entry.status = ComparisonHealthHint::Status(lifeClass, client.Smoker != 0, row.line.nonSmokerRates);
        entry.clientType = links_.clientType ? links_.clientType(life) : "Client " + std::to_string(life + 1);
        hintLives.push_back(entry);
    }
    const std::string company = row.Cell(ComparisonColumns::Company);
    return ComparisonHealthHint::Text(Utf8ToCp1252(company), hintLives, multiLife, [&](int life) {
        return health_->DoProductValidation(life, hintLives[static_cast<size_t>(life)].productCode,
                                            hintLives[static_cast<size_t>(life)].status);
    });
}

void TMultiZebForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TMultiZebForm::FormActivate() {
    if (Busy() || sorting_ || session_.Closing()) return;
    RebuildCategoriesIfNeeded();
    // The categories read again, keeping the agent's choice.
    const int index = cbxCategory->currentIndex();
    BuildCategories();
    if (index >= 0 && index < cbxCategory->count()) {
        QSignalBlocker block(cbxCategory);
        cbxCategory->setCurrentIndex(index);
        const char letter = entries_[static_cast<size_t>(index)].letter;
        category_ = letter ? letter : 'Z';
    }
    // A table rating belongs to one single-product quote; the comparison looks up without it.
    if (links_.resetTableRatedWindows) links_.resetTableRatedWindows();
    const std::string letters = category_ == 'Z' ? Categories : std::string(1, category_);
    if (letters.empty()) return;
    TOptionsForm* options = &dialogs_.Options();
    const bool first = LastOption == '?';
    if (first) {
        CheckLastOption = OptionItem(RetainAsDefaultValue1)->isChecked();
        LastOption = PremiumModeOf(Checks(), valueFromLetter_).option;
    }
    // Another window may have changed the shared quote value option: the
    // retained mode is put back, otherwise the window returns to annual.
    if (CheckLastOption) {
        options->SetOption(LastOption);
    } else if (options->GetOption() != LastOption) {
        OptionItem(Annual1)->setChecked(true);
        OptionClick(Annual1);
    }
    if (first || lookUpInfo_.NotEqualf3(letters, options->GetOption())) {
        ForceGetResultsNeeded = true;
    } else if (RefreshHealthResults == 1) {
        DisplayResults();
    } else if (RefreshHealthResults == 2) {
        ForceGetResultsNeeded = true;
    }
    RefreshHealthResults = 0;
}

void TMultiZebForm::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key(), event->modifiers())) QWidget::keyPressEvent(event);
}

void TMultiZebForm::closeEvent(QCloseEvent* event) {
    // Closing inside a lookup waits for it to end.
    if (Busy()) {
        closeAfterLookup_ = true;
        event->ignore();
        return;
    }
    OptionItem(TwoLivesSpouse1)->setChecked(false);
    OptionItem(TwolivesMultilife1)->setChecked(false);
    if (links_.saveHealthSettings) links_.saveHealthSettings();
    // Every check mark, for "Retain As Default Premium Mode" at the next start.
    if (std::unique_ptr<IniFile> ini = Util::CreateMyIni(context_, "")) {
        for (int i = 0; i < OptionItemCount; ++i)
            if (QAction* action = optionItems_[static_cast<size_t>(i)]; action && action->isCheckable())
                ini->WriteBool(kRetainSection, ComparisonOptionItems()[static_cast<size_t>(i)].name, action->isChecked());
        ini->WriteBool(kRetainSection, Util::GetPrmStr(context_, -1, Util::F3SHOWAMB), ShowRating);
    }
    QWidget::closeEvent(event);
}
