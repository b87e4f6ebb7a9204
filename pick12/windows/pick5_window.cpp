/*
 * Runs the comparison window: a product strip above a grid of yearly values, with menus, keys,
 * styles and column changes. FormShow opens the store, loads strip and grid and then the stored
 * style; CloseWindow saves the style and closes the store. Many changes end in OptionsChanged,
 * which repaints the grid and keeps its row heights. One styles object holds either the display or
 * the print style, as its printerStyle flag says, so the old style is saved before the flag
 * changes. Grid column 0 holds labels, so grid column n is store column n - 1.
 */
#include "pick12/windows/pick5_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QScreen>
#include <algorithm>
#include <QVBoxLayout>

#include "frame/core/print_strings.h"
#include "frame/core/process_setup.h"
#include "frame/core/trimmed_text.h"
#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"
#include "frame/core/frame_exception.h"
#include "frame/core/text_routines.h"
#include "platform/ini_file.h"
#include "pick12/core/pick_csv.h"
#include "pick12/core/pick_grid_model.h"
#include "quote/comparison/csv_export.h"
#include "pick12/core/pick_store.h"
#include "pick12/windows/batch_form.h"
#include "pick12/windows/pick_options_form.h"
#include "platform/prompter.h"

namespace {

constexpr const char* NothingFiled =
    "There are no products filed to pick 12, (Use F2 or F3 to select products to file).";
constexpr const char* DeleteOneHint =
    "To Delete a single column right click with your mouse on the column and select Delete";

// Turns a Qt key into the key table's own key. The keypad matters for some: plus and minus count
// only from the pad, 4 only from the main keys. Down with Shift, and keys without an entry, become
// Other.
PickKey KeyOf(const QKeyEvent& event) {
    const bool pad = event.modifiers() & Qt::KeypadModifier;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return PickKey::Enter;
        case Qt::Key_Escape: return PickKey::Escape;
        case Qt::Key_Home: return PickKey::Home;
        case Qt::Key_Down: return event.modifiers() & Qt::ShiftModifier ? PickKey::Other : PickKey::Down;
        case Qt::Key_4: return pad ? PickKey::Other : PickKey::Digit4;
        case Qt::Key_A: return PickKey::A;
        case Qt::Key_B: return PickKey::B;
        case Qt::Key_H: return PickKey::H;
        case Qt::Key_I: return PickKey::I;
        case Qt::Key_L: return PickKey::L;
        case Qt::Key_M: return PickKey::M;
        case Qt::Key_N: return PickKey::N;
        case Qt::Key_P: return PickKey::P;
        case Qt::Key_Q: return PickKey::Q;
        case Qt::Key_V: return PickKey::V;
        case Qt::Key_W: return PickKey::W;
        case Qt::Key_Y: return PickKey::Y;
        case Qt::Key_Plus: return pad ? PickKey::PadPlus : PickKey::Other;
        case Qt::Key_Minus: return pad ? PickKey::PadMinus : PickKey::Other;
        case Qt::Key_Period: return PickKey::FullStop;
        default: break;
    }
    // F1 to F10 are mapped by distance, so F3 becomes PickKey::F1 + 2. This needs PickKey to list
    // F1 to F10 in unbroken order, as Qt does.
    if (event.key() >= Qt::Key_F1 && event.key() <= Qt::Key_F10)
        return static_cast<PickKey>(static_cast<int>(PickKey::F1) + (event.key() - Qt::Key_F1));
    return PickKey::Other;
}

// Payments per year of 2, 4 and 12 have their own text; any other number, 1 included, reads as
// yearly.
std::string ModeText(int perYear, const ProgramContext& context) {
    switch (perYear) {
        case 2: return Util::GetPrintString(context, PS_SHOW_SEMI);
        case 4: return Util::GetPrintString(context, PS_SHOW_QUARTERLY);
        case 12: return Util::GetPrintString(context, PS_SHOW_MONTHLY);
        default: return Util::GetPrintString(context, PS_SHOW_YEARLY);
    }
}

}  // namespace

// Uses the styles object from the links if there is one, so that its owner shares the style state
// with this window. The initialiser reads links_ and not the parameter, which has been moved from
// by then.
TPick5Window::TPick5Window(Pick12Store& store, Prompter& prompter, ProgramContext& context, Pick5WindowLinks links,
                           QWidget* parent)
    : QDialog(parent),
      store_(store),
      prompter_(prompter),
      context_(context),
      links_(std::move(links)),
      styles_(links_.styles ? *links_.styles : ownStyles_) {
    setObjectName("Pick5Window");
    setWindowTitle("Pick window");
    grid_ = std::make_unique<PickGridModel>(store_, options_, context_);
    auto* layout = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    layout->setMenuBar(MainMenu1);
    QMenu* file = MainMenu1->addMenu("&File");
    AddStyleCommands(file);
    connect(file->addAction("Export as csv file, (spreadsheets)"), &QAction::triggered, this,
            [this] { Exportascsvfileforspreadsheets1Click(); });
    connect(file->addAction("Clear Pick 12 Product List"), &QAction::triggered, this, [this] { N6Click(); });
    AddPrintMenus(*file);
    connect(file->addAction("E&xit"), &QAction::triggered, this, [this] { CloseWindow(); });
    connect(MainMenu1->addAction("&Display Options"), &QAction::triggered, this, [this] { ShowDisplayOptions(); });
    connect(MainMenu1->addAction("&Batch"), &QAction::triggered, this, [this] { Batch1Click(); });
    connect(MainMenu1->addAction("Forms"), &QAction::triggered, this, [this] { FormsClick(); });
    connect(MainMenu1->addAction("Help"), &QAction::triggered, this, [this] { Help1Click(); });
    AddPrintTools(*layout);
    auto* panel = new QHBoxLayout;
    FaceAmount = new QLabel("Face Amount", this);
    QFont bold = FaceAmount->font();
    bold.setBold(true);
    FaceAmount->setFont(bold);
    AgeLast = new QLabel(this);
    MalePref = new QLabel(this);
    cbMultilife = new QComboBox(this);
    cbMultilife->setObjectName("cbMultilife");
    // GetMLClientNum depends on the order of these four entries. FormShow replaces their texts
    // when there are two clients.
    cbMultilife->addItems({"Client 1", "Client 2", "Multilife Discount/Spousal", "Multilife Discount"});
    cbMultilife->hide();
    PerYearL = new QLabel("Showing Yearly", this);
    More = new QPushButton("More", this);
    Less = new QPushButton("Less", this);
    Guaranteed = new QCheckBox("Guaranteed", this);
    AlignColumns = new QPushButton("Fit Columns", this);
    for (QWidget* widget : std::initializer_list<QWidget*>{FaceAmount, AgeLast, MalePref, cbMultilife, PerYearL, More,
                                                           Less, Guaranteed, AlignColumns})
        panel->addWidget(widget);
    panel->addStretch();
    layout->addLayout(panel);
    // Without focus these buttons do not draw key presses away from the grid and so from the key
    // table.
    for (QPushButton* button : {More, Less, AlignColumns}) button->setFocusPolicy(Qt::NoFocus);

    // Named, the strip and the grid keep their column widths in the layout.
    ProdList = new QTableView(this);
    ProdList->setObjectName("ProdList");
    stripModel_ = new QStandardItemModel(this);
    ProdList->setModel(stripModel_);
    ProdList->horizontalHeader()->hide();
    ProdList->verticalHeader()->hide();
    ProdList->setFixedHeight(99);
    ProdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(ProdList);

    PickGrid = new QTableView(this);
    PickGrid->setObjectName("PickGrid");
    PickGrid->setModel(grid_.get());
    PickGrid->setItemDelegate(new PickGridDelegate(*grid_, style_, PickGrid));
    PickGrid->horizontalHeader()->hide();
    PickGrid->verticalHeader()->hide();
    PickGrid->verticalHeader()->setDefaultSectionSize(16);
    PickGrid->horizontalHeader()->setDefaultSectionSize(67);
    PickGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    PickGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(PickGrid, 1);

    connect(PickGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Both calls give -1 outside the cells. The actions capture the numbers by value, so they
        // apply to the cell where the menu was opened.
        const int column = PickGrid->columnAt(at.x());
        QMenu menu(this);
        const int row = PickGrid->rowAt(at.y());
        const bool cell = column >= 0 && row >= 0;
        QAction* font = menu.addAction("Column Font");
        QAction* colour = menu.addAction("Column Color");
        QAction* justify = menu.addAction("Justify");
        for (QAction* action : {font, colour, justify}) action->setEnabled(cell);
        connect(font, &QAction::triggered, this, [this, column, row] { ColumnFont1Click(column, row); });
        connect(colour, &QAction::triggered, this, [this, column, row] { ColumnColor1Click(column, row); });
        connect(justify, &QAction::triggered, this, [this, column, row] { Justify1Click(column, row); });
        QAction* deleteColumn = menu.addAction("Column Delete");
        // Column 0 holds the row labels and is not a product.
        deleteColumn->setEnabled(column > 0);
        connect(deleteColumn, &QAction::triggered, this, [this, column] { ColumnDelete(column); });
        connect(menu.addAction("Delete All Columns (F10)"), &QAction::triggered, this, [this] { DeleteAllColumns(); });
        menu.exec(PickGrid->viewport()->mapToGlobal(at));
    });
    // Mouse events arrive at the viewport and key events at the view itself, so the grid is
    // watched in both places.
    PickGrid->viewport()->installEventFilter(this);
    // The views would take letters for their own search: the key table comes first.
    PickGrid->installEventFilter(this);
    ProdList->installEventFilter(this);
    connect(ProdList, &QTableView::clicked, this, [this](const QModelIndex& index) { ProdListClick(index.row()); });
    connect(AlignColumns, &QPushButton::clicked, this, [this] { AlignColumnsClick(); });
    connect(Guaranteed, &QCheckBox::toggled, this, [this](bool on) {
        grid_->SetGuaranteed(on);
        OptionsChanged(true);
    });
    connect(cbMultilife, &QComboBox::currentIndexChanged, this, [this] {
        // Until the store is open there is nothing to load; FormShow sets the client view itself.
        if (!open_) return;
        grid_->SetViewClient(GetMLClientNum());
        ProdListLoad();
        OptionsChanged(true);
    });
    // The rows the agent asks for are the style's count from now on.
    connect(More, &QPushButton::clicked, this, [this] {
        // Adds one row, up to twelve. With rows of 16 pixels the strip grows to at most 4 + 16 *
        // 12 = 196.
        ProdList->setFixedHeight(std::min(ProdList->height() + ProdList->verticalHeader()->defaultSectionSize(),
                                          4 + ProdList->verticalHeader()->defaultSectionSize() * 12));
        // While the print style is current, styles_ holds that style, and the strip's height on
        // the screen must not go into it.
        if (!styles_.printerStyle) styles_.style.plans = StripRowsShown();
    });
    connect(Less, &QPushButton::clicked, this, [this] {
        // Takes one row away but leaves at least one, which is 20 pixels with rows of 16.
        ProdList->setFixedHeight(std::max(ProdList->height() - ProdList->verticalHeader()->defaultSectionSize(),
                                          4 + ProdList->verticalHeader()->defaultSectionSize()));
        if (!styles_.printerStyle) styles_.style.plans = StripRowsShown();
    });
}

TPick5Window::~TPick5Window() {
    // The store belongs to the caller and must not stay open when the window is destroyed without
    // CloseWindow.
    if (open_) store_.Close();
}

// Tells which client the figures are for: 0 or 1 for one client, -1 for both together. A hidden
// choice means a single client and gives 0. isHidden is asked rather than isVisible, because
// isVisible is false until the window itself shows and FormShow needs the answer earlier.
int TPick5Window::GetMLClientNum() const {
    if (cbMultilife->isHidden()) return 0;
    const int item = cbMultilife->currentIndex();
    return item >= 2 ? -1 : item;
}

// Returns false if the window closed itself at once, for lack of products or for a batch proposal.
// The store must be open before headers, strip or grid are read. The style comes after strip and
// grid are loaded, because applying it sizes the columns and rows that exist then.
bool TPick5Window::FormShow() {
    QuickExit = false;
    options_.LoadDefaults(store_.Defaults());
    printOptions_.LoadDefaults(PickPrintDefaultsOfSettings(context_));
    store_.Open(options_.pvac.checked, options_.show5Summary.checked, true, options_.index.checked, '3');
    // Set before the early returns below, so that their CloseWindow closes the store again.
    open_ = true;
    if (store_.NumColumns() == 0) {
        prompter_.Message(Util::ApplicationTitle, NothingFiled);
        QuickExit = true;
        CloseWindow();
        return false;
    }
    {
        // With open_ already true, a change of entry would reload the strip and recompute in the
        // middle of this set-up.
        const QSignalBlocker block(cbMultilife);
        const bool twoClients = store_.NumClients() > 1;
        cbMultilife->setVisible(twoClients);
        for (QWidget* label : {FaceAmount, AgeLast, MalePref}) label->setVisible(!twoClients);
        if (twoClients) {
            for (int client = 0; client < 2; ++client) {
                const TPick5Header header = store_.Header(client);
                cbMultilife->setItemText(client, Shown(PickStripText::ClientLine(header, context_.IsFrench != 0)));
            }
            cbMultilife->setItemText(2, "Multilife (#discount/spouse)");
            cbMultilife->setItemText(3, "Multilife (#discount)");
            cbMultilife->setCurrentIndex(2);
        }
    }
    grid_->SetViewClient(GetMLClientNum());
    grid_->SetGuaranteed(false);
    {
        const QSignalBlocker block(Guaranteed);
        // When the store reports all as guaranteed the box is checked and hidden, and the grid is
        // set to match by hand because the box's signal is blocked.
        const bool allGuaranteed = store_.AllGuaranteed();
        Guaranteed->setChecked(allGuaranteed);
        Guaranteed->setVisible(!allGuaranteed);
        grid_->SetGuaranteed(allGuaranteed);
    }
    ProdListLoad();
    // A proposal just loaded from a batch goes to the client entry first.
    if (PickStripText::IsBatchMarker(store_.Header(0))) {
        prompter_.Message(Util::ApplicationTitle, BatchRetrieved);
        QuickExit = true;
        CloseWindow();
        // The main window serves the choice after the one that opened this window.
        QTimer::singleShot(0, this, [this] {
            if (links_.menuRelay) links_.menuRelay('1');
        });
        return false;
    }
    grid_->ClearResults();
    grid_->Refresh();
    PerYearL->setText(Shown(ModeText(options_.perYear, context_)));
    SetTitle();
    {
        // Two clients open on both summed; the stored layout comes with the style.
        const QSignalBlocker block(cbMultilife);
        if (!cbMultilife->isHidden()) cbMultilife->setCurrentIndex(2);
    }
    // The stored print options may change the years shown; without them the grid's stay.
    printOptions_.SetSpinValue(grid_->YearsToPrint());
    // LoadIniStyle passes this flag on to the style code for a display style, so it is set around
    // this one load alone.
    LoadingDefault = true;
    LoadCurrentStyle();
    LoadingDefault = false;
    // YearsToPrint gives the grid's own value by reference, so the assignment changes the grid,
    // and its results have to be computed again.
    if (grid_->YearsToPrint() != printOptions_.GetYearsToPrint()) {
        grid_->YearsToPrint() = printOptions_.GetYearsToPrint();
        OptionsChanged(true);
    }
    setWindowModality(Qt::ApplicationModal);
    // Without a window manager to maximise it, the window still fills the screen.
    if (QScreen* shown = screen()) resize(shown->availableGeometry().size());
    showMaximized();
    raise();
    activateWindow();
    return true;
}

// Reads the strip's texts from the store and rebuilds the strip, one row per product. The grid
// then takes the number of rows and each row's valid flag, so both views have to be loaded
// together whenever the store's columns or the client view change.
void TPick5Window::ProdListLoad() {
    strip_ = PickStripText::Load(store_, GetMLClientNum(), store_.NumColumns(), context_.IsFrench != 0);
    stripModel_->clear();
    stripModel_->setColumnCount(4);
    std::vector<bool> valid;
    for (const PickStripRow& row : strip_.rows) {
        QList<QStandardItem*> items;
        for (const std::string& cell : row.cells) items.append(new QStandardItem(Shown(cell)));
        stripModel_->appendRow(items);
        valid.push_back(row.valid);
    }
    ProdList->resizeColumnsToContents();
    FitStripHeight();
    grid_->Load(static_cast<int>(strip_.rows.size()), valid);
    SetUpMalePref(GetMLClientNum());
}

// Fills the three labels that describe a single client. For both clients together, which is a
// negative number, and for a batch marker the labels keep their texts.
void TPick5Window::SetUpMalePref(int client) {
    if (client < 0) return;
    const TPick5Header header = store_.Header(client);
    if (PickStripText::IsBatchMarker(header)) return;
    FaceAmount->setText(Shown(PickStripText::FaceLabel(header)));
    AgeLast->setText(Shown(PickStripText::AgeLabel(header)));
    MalePref->setText(Shown(PickStripText::SexAndClass(header, context_.IsFrench != 0)));
}

// Puts the number of products in place of the two signs: five grid columns, less the label column,
// give "Pick 4 Policy Analysis". Both language texts must contain the signs, since replace throws
// when find has no match.
std::string TPick5Window::CaptionText() const {
    std::string title = Util::GetLangStr(context_, "Pick ## Policy Analysis", "##-Choix Analyse des Polices");
    title.replace(title.find("##"), 2, std::to_string(grid_->columnCount() - 1));
    return title;
}

void TPick5Window::SetTitle() { setWindowTitle(Shown(CaptionText())); }

void TPick5Window::Reload() {
    // A hidden window has closed its store, and FormShow loads everything afresh at the next
    // opening.
    if (!isVisible()) return;
    ProdListLoad();
    OptionsChanged(true);
    SetTitle();
}

// The common last step after a change of data, options or style; recompute also drops the results
// worked out so far. The layout is taken before the refresh and the row heights are put back after
// it. Code that writes new widths into the style must call ApplyDisplayStyle first, or
// TakeDisplayLayout overwrites them with the widths still on the grid.
void TPick5Window::OptionsChanged(bool recompute) {
    if (recompute) grid_->ClearResults();
    // A refresh resets the grid's rows to the default height.
    TakeDisplayLayout();
    grid_->Refresh();
    ApplyRowHeights();
    PerYearL->setText(Shown(ModeText(options_.perYear, context_)));
    if (optionsForm_) optionsForm_->Reflect();
}

// The style is saved before hiding, because the test needs a visible window. On FormShow's early
// returns a window not yet shown has no layout worth keeping, so the save is skipped. Clearing
// open_ makes a second call leave the store alone.
void TPick5Window::CloseWindow() {
    // The display style holds the window's layout too.
    if (open_ && isVisible()) SaveCurrentStyle();
    hide();
    if (open_) {
        store_.Close();
        open_ = false;
    }
}

// Closing by the window frame takes the same path as the menu, so the style is saved and the store
// closed.
void TPick5Window::closeEvent(QCloseEvent* event) {
    CloseWindow();
    event->accept();
}

// QuickExit is just a request; the window closes here, when its owner next checks.
void TPick5Window::CheckForQuickExit() {
    if (QuickExit && isVisible()) CloseWindow();
}

void TPick5Window::keyPressEvent(QKeyEvent* event) { HandleKey(KeyOf(*event)); }

// Spontaneous show and hide events come from the window system, for example on minimising. They
// are left out, so modalShown hears of the program's own showing and hiding.
bool TPick5Window::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous() &&
        links_.modalShown)
        links_.modalShown(event->type() == QEvent::Show);
    return QDialog::event(event);
}

// Runs each time the window becomes active. It hides the product list, then either counts off an
// activation to be ignored or brings the view back to both clients together and recomputes.
void TPick5Window::FormActivate() {
    if (links_.closeProductList) links_.closeProductList();
    // The count is set to 2 when the options form or the style editor hides, so the next two
    // activations leave view and results alone.
    if (IgnoreNextActivate > 0) {
        --IgnoreNextActivate;
        return;
    }
    if (!open_) return;
    // A print job's own dialogs hand the activation back while its pages
    // switch the client view; resetting the view then would print the summed
    // clients on a single client's pages.
    if (printCommands_ && printCommands_->PrintJob() > 0) return;
    if (!cbMultilife->isHidden() && cbMultilife->currentIndex() != 2) {
        // The view's change recomputes.
        cbMultilife->setCurrentIndex(2);
        return;
    }
    OptionsChanged(true);
}

void TPick5Window::FormsClick() {
    if (links_.summary.showForms) links_.summary.showForms("");
}

void TPick5Window::Help1Click() { Util::ShowHelp(context_, ""); }

// The key table decides what a key means and this method carries out the command it names. Handled
// commands return at once; for the rest the outcome says whether to repaint and whether the
// results must be computed again.
void TPick5Window::HandleKey(PickKey key) {
    const PickKeyOutcome outcome = PickKeys::Press(key, options_, grid_->YearsToPrint());
    switch (outcome.command) {
        case PickKeyCommand::Close:
        case PickKeyCommand::MainMenu:
            // Closing comes before the relay, so the style is saved and the store closed by the
            // time the choice is acted on.
            CloseWindow();
            if (links_.menuRelay) links_.menuRelay(outcome.choice);
            return;
        case PickKeyCommand::SelectStrip:
            // An existing selection is kept, and an empty strip is left alone.
            if (!ProdList->selectionModel()->hasSelection() && stripModel_->rowCount() > 0)
                ProdList->setCurrentIndex(stripModel_->index(0, 0));
            return;
        case PickKeyCommand::SwapColumns: {
            // The dialog numbers products 1 to 11, so the list is filled up to eleven with empty
            // names when fewer are filed.
            std::vector<std::string> products;
            for (int row = 0; row < 11; ++row)
                products.push_back(row < static_cast<int>(strip_.rows.size()) ? strip_.rows[row].cells[1] : "");
            int from = 0, to = 0;
            if (links_.askFromTo && links_.askFromTo(products, from, to)) PickGridColumnMoved(from, to);
            return;
        }
        case PickKeyCommand::DisplayOptions: ShowDisplayOptions(); return;
        case PickKeyCommand::OpenProduct:
            if (ProdList->currentIndex().isValid()) ProdListClick(ProdList->currentIndex().row());
            return;
        case PickKeyCommand::DeleteAll: DeleteAllColumns(); return;
        case PickKeyCommand::Batch: Batch1Click(); return;
        case PickKeyCommand::Print: Print1Click(); return;
        default: break;
    }
    if (outcome.repaint) OptionsChanged(outcome.recompute);
}

// Built once as a child, which the window then owns, and shown again afterwards. The form is not
// modal here, so its callback updates the grid while it stays open.
void TPick5Window::ShowDisplayOptions() {
    if (!optionsForm_) {
        optionsForm_ = new TPickOptions(options_, [this] { OptionsChanged(true); }, context_, this);
        // Its hiding gives the window its activations back; they change nothing.
        optionsForm_->installEventFilter(this);
        // The flag is set before the save so that the styles object already has it when
        // SaveIniStyle runs.
        optionsForm_->SaveAsDefault = [this] {
            styles_.DisplayOptionsSaveAsDefault = true;
            SaveCurrentStyle();
        };
    }
    optionsForm_->Reflect();
    optionsForm_->show();
    optionsForm_->raise();
}

// Swaps two products and leaves those between them in place. The numbers are grid columns, so 2
// and 4 exchange store columns 1 and 3. Equal numbers, or one below 1, do nothing.
void TPick5Window::PickGridColumnMoved(int from, int to) {
    if (from == to || from < 1 || to < 1) return;
    PickColumns::Swap(store_, from - 1, to - 1);
    ProdListLoad();
    OptionsChanged(true);
}

// Grid column 3 is store column 2. Strip and grid are reloaded before the count is tested, and
// when just the label column is left the window closes instead of showing an empty comparison.
void TPick5Window::ColumnDelete(int gridColumn) {
    if (gridColumn < 1 || gridColumn >= grid_->columnCount()) return;
    PickColumns::Delete(store_, gridColumn - 1);
    ProdListLoad();
    if (grid_->columnCount() <= 1) {
        CloseWindow();
        return;
    }
    SetTitle();
    OptionsChanged(true);
}

// A missing link answers -1 and counts as Cancel. False is returned for No alone, after the hint
// on deleting one column. Yes and Cancel both return true, so true does not tell that anything was
// deleted.
bool TPick5Window::DeleteAllColumns() {
    const int answer = links_.askYesNoCancel ? links_.askYesNoCancel("Delete All Columns?") : -1;
    if (answer == 0) {
        prompter_.Message(Util::ApplicationTitle, DeleteOneHint);
        return false;
    }
    if (answer > 0) {
        store_.DeleteAll();
        CloseWindow();
    }
    return true;
}

// Takes the wider of the label's widths in the strip's font and in the accum font, plus an inset
// on each side.
int TPick5Window::YearColumnWidth() const {
    // "Accum." whole, in the font it is drawn in and with the cell's insets.
    const int label = std::max(ProdList->fontMetrics().horizontalAdvance("Accum."),
                               QFontMetrics(style_.accum.font).horizontalAdvance("Accum."));
    return label + 2 * PickCellInsetFor(QFontMetrics(style_.accum.font));
}

// Gives column 0 its label width and shares the rest evenly among the products, with 32 pixels
// kept back. Before showing, a label width of 48 and four products give each (1000 - 48 - 32) / 4
// = 230.
void TPick5Window::AlignColumnsClick() {
    const int columns = grid_->columnCount();
    const int first = YearColumnWidth();
    PickGrid->setColumnWidth(0, first);
    if (columns > 1) {
        // Before the window shows, its grid has no width of its own yet: fit
        // to the grid of the display style's default 1023-pixel window.
        const int gridWidth = PickGrid->isVisible() ? PickGrid->width() : 1000;
        const int width = (gridWidth - first - 32) / (columns - 1);
        for (int c = 1; c < columns; ++c) PickGrid->setColumnWidth(c, width);
    }
    if (PickGrid->isVisible()) PickGrid->setFocus();
}

// Does three jobs: it marks activations to be ignored when the options form hides, sends keys
// typed in either table to the key table, and turns a drag that starts in the heading row into a
// column swap.
bool TPick5Window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == optionsForm_ && event->type() == QEvent::Hide) IgnoreNextActivate = 2;
    if ((watched == PickGrid || watched == ProdList) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            // These keys stay with the view for moving about. Other keys are used up here, even
            // those without an entry in the key table. Down is among them because KeyOf has its
            // own case for it.
            case Qt::Key_Up:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown: return false;
            default: HandleKey(KeyOf(*key)); return true;
        }
    }
    if (watched == PickGrid->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const int column = PickGrid->columnAt(at.x());
        const bool heading = PickGrid->rowAt(at.y()) == 0;
        if (event->type() == QEvent::MouseButtonPress) {
            // 0 means no drag, which works because the label column cannot be dragged. A press
            // with another button, outside the heading row or on column 0 clears an earlier start.
            dragFrom_ = mouse->button() == Qt::LeftButton && heading && column > 0 ? column : 0;
        } else if (dragFrom_ > 0) {
            // The release counts by its column, whatever row it is on. Beyond the last column
            // columnAt gives -1 and the drag is dropped.
            const int from = dragFrom_;
            dragFrom_ = 0;
            if (column > 0 && column != from) PickGridColumnMoved(from, column);
        }
    }
    return QDialog::eventFilter(watched, event);
}

TPick5Summary& TPick5Window::Summary() {
    // Created once and refilled for each product; the window owns it as its parent.
    if (!summary_) summary_ = new TPick5Summary(links_.summary, links_.opener, prompter_, context_, this);
    return *summary_;
}

// Row n of the strip stands for store column n. With both clients together the first one is
// described, and texts that are not valid open nothing.
void TPick5Window::ProdListClick(int row) {
    if (row < 0 || row >= static_cast<int>(strip_.rows.size())) return;
    PickSummaryView view;
    view.client = GetMLClientNum() < 0 ? 0 : GetMLClientNum();
    view.column = row;
    view.yearsToPrint = grid_->YearsToPrint();
    view.productFamily = strip_.rows[static_cast<size_t>(row)].cells[1];
    view.rateCategory = strip_.rows[static_cast<size_t>(row)].cells[2];
    const PickSummaryTexts texts = PickSummary::Describe(store_, options_, view);
    if (!texts.valid) return;
    TPick5Summary& summary = Summary();
    summary.Fill(texts);
    // The lines after this need the dialog to be finished, so a runModal link must not return
    // before it closes.
    if (links_.runModal)
        links_.runModal(summary);
    else
        summary.exec();
    ProdList->clearSelection();
    // The summary left the store's results in another mode.
    OptionsChanged(true);
}

void TPick5Window::Batch1Click() {
    if (!links_.batches) return;
    TBatchForm form(*links_.batches, prompter_, context_, this);
    const int result = links_.runModal ? links_.runModal(form) : form.exec();
    // After acceptance the window gives way with the same choice '1' that FormShow relays for a
    // batch proposal.
    if (result != QDialog::Accepted) return;
    CloseWindow();
    if (links_.menuRelay) links_.menuRelay('1');
}

// Writes the cells as the grid gives them, read one by one through Cell, so the options, years and
// client view in force decide the figures. The proposed file name uses the client name of the
// first header.
void TPick5Window::Exportascsvfileforspreadsheets1Click() {
    SaveDialogRequest request;
    request.filter = CsvExport::Filter;
    request.defaultExtension = CsvExport::DefaultExtension;
    const TPick5Header header = store_.Header(0);
    request.proposedName =
        CsvExport::ProposedName(FieldText(header.ClientName, sizeof header.ClientName), Util::MorvaNow());
    const std::optional<std::string> path = links_.saveDialog ? links_.saveDialog(request) : std::nullopt;
    if (path) {
        const CsvRows rows = PickCsv::Rows(strip_, grid_->rowCount(), grid_->columnCount(),
                                           [this](int column, int row) { return grid_->Cell(column, row).text; });
        try {
            CsvExport::Write(*path, rows);
        } catch (const FrameException& e) {
            prompter_.Error(Util::ApplicationTitle, e.what());
        }
    }
    PickGrid->viewport()->update();
    prompter_.Message(Util::ApplicationTitle, "Done");
}

// Empties the list without the question that DeleteAllColumns asks, then closes, since an empty
// comparison is not shown.
void TPick5Window::N6Click() {
    store_.DeleteAll();
    CloseWindow();
}

// Describes the grid to the style code. LoadIniStyle calls it for a display style after
// AlignColumnsClick, so column 1 then has its fitted width. Without products the grid's default
// width of 67 stands in.
PickStyleGridShape TPick5Window::GridShape() {
    PickStyleGridShape shape;
    shape.columns = grid_->columnCount();
    shape.rows = grid_->rowCount();
    shape.fittedWidth = shape.columns > 1 ? PickGrid->columnWidth(1) : 67;
    return shape;
}

// Changes the flag and tells the link, but saves and loads nothing. SaveCurrentStyle writes
// whichever style the flag names, so a caller has to save before this call.
void TPick5Window::SetPrinterStyle(bool printerStyle) {
    styles_.printerStyle = printerStyle;
    if (links_.printerStyleChanged) links_.printerStyleChanged(printerStyle);
}

// Reads the print or the display style, as the flag says. For the display it restores the window's
// placement, fits the columns, and then reads the style and applies it. A print style changes
// nothing on the grid, so that branch ends after the margins.
void TPick5Window::LoadIniStyle(const IniFile& ini) {
    const IniFile::Batch batch(ini);
    const bool print = styles_.printerStyle;
    if (!print) {
        {
            // The placement comes back with the style; the client view shown
            // stays, and the strip, which shares the grid's width keys, is
            // fitted to its texts again.
            const int view = cbMultilife->currentIndex();
            const QSignalBlocker block(cbMultilife);
            Util::LoadFormIni(context_, *this, ini);
            cbMultilife->setCurrentIndex(view);
            ProdList->resizeColumnsToContents();
        }
        // A column missing from the style takes the width fitting gives.
        AlignColumnsClick();
    }
    styles_.LoadIniStyle(context_, ini, GridShape(), options_, printOptions_, LoadingDefault && !print);
    if (print) {
        if (links_.loadPrintMargins) links_.loadPrintMargins(ini);
        return;
    }
    ApplyDisplayStyle();
    OptionsChanged(true);
}

// Returns whether the style was written. Without a style successfully loaded it writes nothing, so
// a stored style is not replaced by values that were never read. For a display style the widths
// and heights on the screen are taken first.
bool TPick5Window::SaveIniStyle(IniFile& ini) {
    if (!styles_.StyleSuccessfullyLoaded) return false;
    IniFile::Batch batch(ini);
    const bool print = styles_.printerStyle;
    if (!print) {
        Util::SaveFormIni(*this, ini);
        TakeDisplayLayout();
    }
    styles_.SaveIniStyle(context_, ini, GridShape(), options_, printOptions_, grid_->YearsToPrint());
    if (print && links_.savePrintMargins) links_.savePrintMargins(ini);
    // A failure is named to the agent by the ini file's report.
    return batch.Commit();
}

void TPick5Window::LoadCurrentStyle() {
    const IniFile ini(context_.Pick12IniFile);
    LoadIniStyle(ini);
}

void TPick5Window::SaveCurrentStyle() {
    // Without a path there is no file to save the style in.
    if (context_.Pick12IniFile.empty()) return;
    IniFile ini(context_.Pick12IniFile);
    SaveIniStyle(ini);
}

// Carries the style data onto the screen. The strip's row height has to be set before
// FitStripHeight, which multiplies it. A heading font 13 pixels high gives rows of 17, and three
// rows then make the strip 4 + 17 * 3 = 55 high.
void TPick5Window::ApplyDisplayStyle() {
    const PickStyleData& data = styles_.style;
    style_ = PickStyle::From(data);
    PickGrid->setFont(style_.grid.font);
    QPalette gridColours = PickGrid->palette();
    gridColours.setColor(QPalette::Base, style_.grid.background);
    PickGrid->setPalette(gridColours);
    // The widths are indexed from 0 for the label column to Pick5Columns for the last product, so
    // the loop stops there even if the grid has more columns.
    for (int c = 0; c < grid_->columnCount() && c <= Pick5Columns; ++c)
        PickGrid->setColumnWidth(c, data.widths[static_cast<size_t>(c)]);
    ApplyRowHeights();
    ProdList->setFont(style_.prodhead.font);
    QPalette listColours = ProdList->palette();
    listColours.setColor(QPalette::Base, style_.prodhead.background);
    listColours.setColor(QPalette::Text, style_.prodhead.colour);
    ProdList->setPalette(listColours);
    const int rowHeight = 4 + QFontMetrics(style_.prodhead.font).height();
    ProdList->verticalHeader()->setMinimumSectionSize(1);
    ProdList->verticalHeader()->setDefaultSectionSize(rowHeight);
    FitStripHeight();
    PickGrid->viewport()->update();
    ProdList->viewport()->update();
}

// Puts the style's heights back on the grid. The second height serves as default for rows beyond
// the stored ones, because row 0 is the heading: with 3 heights and 10 rows, rows 3 to 9 get
// heights[1].
void TPick5Window::ApplyRowHeights() {
    if (styles_.printerStyle) return;
    const std::vector<int>& heights = styles_.style.rowHeights;
    QHeaderView* rows = PickGrid->verticalHeader();
    rows->setMinimumSectionSize(1);
    if (heights.size() > 1) rows->setDefaultSectionSize(heights[1]);
    const int count = std::min(grid_->rowCount(), static_cast<int>(heights.size()));
    for (int row = 0; row < count; ++row)
        if (rows->sectionSize(row) != heights[static_cast<size_t>(row)])
            rows->resizeSection(row, heights[static_cast<size_t>(row)]);
}

// Copies the widths, row heights and strip rows on the screen into the display style. While the
// print style is current, or before a style has loaded, the data must not be touched.
void TPick5Window::TakeDisplayLayout() {
    if (styles_.printerStyle || !styles_.StyleSuccessfullyLoaded) return;
    PickStyleData& data = styles_.style;
    for (int c = 0; c < grid_->columnCount() && c <= Pick5Columns; ++c)
        data.widths[static_cast<size_t>(c)] = PickGrid->columnWidth(c);
    const int rows = grid_->rowCount();
    // The list follows the grid's present number of rows, longer or shorter.
    data.rowHeights.resize(static_cast<size_t>(std::max(rows, 0)), PickGrid->verticalHeader()->defaultSectionSize());
    for (int row = 0; row < rows; ++row) data.rowHeights[static_cast<size_t>(row)] = PickGrid->rowHeight(row);
    // With a style count of 8 and 5 products, a strip showing 5 keeps the 8. Cut down to 3, fewer
    // than the products, it makes 3 the new count.
    const int shown = StripRowsShown();
    // A strip cut to fewer products than the style's count keeps the count,
    // so the next comparison's products all show.
    if (shown < data.plans && shown >= stripModel_->rowCount()) return;
    data.plans = shown;
}

// The reverse of FitStripHeight, rounded to the nearest row and at least 1. The first height of 99
// with rows of 16 gives (99 - 4 + 8) / 16 = 6.
int TPick5Window::StripRowsShown() const {
    const int rowHeight = std::max(1, ProdList->verticalHeader()->defaultSectionSize());
    return std::max(1, (ProdList->height() - 4 + rowHeight / 2) / rowHeight);
}

// Shows as many rows as the style asks for, but no more than there are products and at least one.
// A count of 8 with 5 products and rows of 16 gives 4 + 16 * 5 = 84.
void TPick5Window::FitStripHeight() {
    if (styles_.printerStyle) return;
    const int rowHeight = std::max(1, ProdList->verticalHeader()->defaultSectionSize());
    const int rows = std::max(1, std::min(styles_.style.plans, std::max(1, stripModel_->rowCount())));
    ProdList->setFixedHeight(4 + rowHeight * rows);
}

void TPick5Window::AddStyleCommands(QMenu* file) {
    connect(file->addAction("&Load Display Style ..."), &QAction::triggered, this, [this] { Open1Click(); });
    connect(file->addAction("Save Display Style ..."), &QAction::triggered, this, [this] { SaveDisplay(); });
    connect(file->addAction("Load Print Style ..."), &QAction::triggered, this, [this] { OpenPrintStyle1Click(); });
    connect(file->addAction("Save Print Style ..."), &QAction::triggered, this, [this] { SavePrintStyle1Click(); });
    QMenu* styles = MainMenu1->addMenu("&Style Options");
    connect(styles->addAction("Display Style"), &QAction::triggered, this, [this] { DisplayStyle1Click(); });
    connect(styles->addAction("Print Style"), &QAction::triggered, this, [this] { PrintStyle1Click(); });
    connect(styles->addAction("Print Preview"), &QAction::triggered, this, [this] { printpreview2(); });
}

// The save writes the style the flag still names and the load reads the one it names afterwards,
// so the order of the three calls matters.
void TPick5Window::SwitchStyle(bool printerStyle) {
    SaveCurrentStyle();
    SetPrinterStyle(printerStyle);
    LoadCurrentStyle();
}

// Serves opening and saving alike. The print flag decides which kind of style is listed first and
// from which section the last used name is proposed.
SaveDialogRequest TPick5Window::SetupOpenDialog(const IniFile& pick12Ini) const {
    SaveDialogRequest request;
    const bool print = styles_.printerStyle;
    request.filter = print ? "Pick5 Print Style|*.Pty|Pick5 Style|*.sty" : "Pick5 Style|*.sty|Pick5 Print Style|*.pty";
    request.defaultExtension = "sty";
    request.proposedName = pick12Ini.ReadString(print ? "Pick5:Printer" : "Pick5", "Style", "");
    return request;
}

// Loads a named file into whichever style is current. The path goes into that style's section,
// where SetupOpenDialog finds it next time. Cancelling changes nothing.
void TPick5Window::Open1Click() {
    IniFile pick12(context_.Pick12IniFile);
    const std::optional<std::string> path =
        links_.styleFileDialog ? links_.styleFileDialog(SetupOpenDialog(pick12), false) : std::nullopt;
    if (!path) return;
    LoadIniStyle(IniFile(*path));
    if (!context_.Pick12IniFile.empty())
        pick12.WriteString(styles_.printerStyle ? "Pick5:Printer" : "Pick5", "Style", *path);
}

void TPick5Window::SaveAs2Click() {
    IniFile pick12(context_.Pick12IniFile);
    const std::optional<std::string> path =
        links_.styleFileDialog ? links_.styleFileDialog(SetupOpenDialog(pick12), true) : std::nullopt;
    if (!path) return;
    IniFile named(*path);
    // A style that was not saved is not remembered as the last one.
    if (!SaveIniStyle(named)) return;
    if (!context_.Pick12IniFile.empty())
        pick12.WriteString(styles_.printerStyle ? "Pick5:Printer" : "Pick5", "Style", *path);
}

// The display style is saved before the flag changes, because LoadNamedStyle reads it back at the
// end.
void TPick5Window::OpenPrintStyle1Click() {
    SaveCurrentStyle();
    SetPrinterStyle(true);
    LoadNamedStyle(true);
}

void TPick5Window::LoadNamedStyle(bool backToDisplay) {
    printOptions_.printStyleLoading = true;
    Open1Click();
    // The loaded style becomes the current one.
    SaveCurrentStyle();
    // Copied now, because going back to the display style reads into the same styles object.
    const int yearsPerPage = styles_.style.printer.yearsPerPage;
    if (backToDisplay) {
        SetPrinterStyle(false);
        LoadCurrentStyle();
    }
    YearsFromPrintStyle(yearsPerPage);
    printOptions_.printStyleLoading = false;
}

void TPick5Window::SavePrintStyle1Click() {
    // AutoSave is set on the editor's model before the editor is shown by the usual print style
    // command.
    StyleForm().Model().AutoSave = true;
    PrintStyle1Click();
}

void TPick5Window::DisplayStyle1Click() {
    // On its print face the editor holds the print style: closing it saves
    // that and reads the display style back.
    if (StyleForm().isVisible() && StyleForm().PrinterVisible()) StyleForm().hide();
    SaveCurrentStyle();
    StyleForm().SetPrintervisible(false);
    SetPrinterStyle(false);
    StyleOptions();
}

void TPick5Window::SaveDisplay() {
    StyleForm().Model().AutoSave = true;
    DisplayStyle1Click();
}

// The editor is hidden first, while the old style is still current. Its closing runs
// StyleFormClosed, which turns a print style back into the display style and would undo the switch
// if it came later.
void TPick5Window::PrintStyle1Click() {
    if (StyleForm().isVisible()) StyleForm().hide();
    SwitchStyle(true);
    StyleForm().SetPrintervisible(true);
    StyleOptions();
}

// Builds the editor once and ties its callbacks to this window: the layout is taken from the
// screen before a change, StyleChanged applies the edit, and StyleFormClosed saves and returns to
// the display style. Choosers made here are kept in a member, so they live on after this call.
TPick5StyleForm& TPick5Window::StyleForm() {
    if (!styleForm_) {
        if (!links_.styleChoosers && !ownChoosers_) ownChoosers_ = std::make_unique<QtPickStyleChoosers>(context_);
        PickStyleChoosers& choosers = links_.styleChoosers ? *links_.styleChoosers : *ownChoosers_;
        PickStyleFormLinks form;
        form.beforeChange = [this] { TakeDisplayLayout(); };
        form.changed = [this] { StyleChanged(); };
        form.saveCurrentStyle = [this] { SaveCurrentStyle(); };
        form.loadStyle = [this] { LoadNamedStyle(false); };
        form.yearsPerPage = [this](int years) { YearsFromPrintStyle(years); };
        form.saveStyle = [this] { SaveAs2Click(); };
        form.closed = [this] { StyleFormClosed(); };
        form.setMargins = links_.setMargins;
        form.preview = links_.printPreview ? links_.printPreview : [this] { printpreview2(); };
        styleForm_ = new TPick5StyleForm(styles_, choosers, context_, std::move(form), this);
    }
    return *styleForm_;
}

// The print options may refuse the number; the grid then keeps its years and nothing is
// recomputed.
void TPick5Window::YearsFromPrintStyle(int years) {
    if (!printOptions_.SetYearsToPrintFromPrintStyle(years)) return;
    grid_->YearsToPrint() = printOptions_.GetYearsToPrint();
    OptionsChanged(true);
}

// An editor already open is just raised. Otherwise the layout is taken first, so that it starts
// from the widths and heights on the screen.
void TPick5Window::StyleOptions() {
    TPick5StyleForm& form = StyleForm();
    if (form.isVisible()) {
        form.raise();
        return;
    }
    TakeDisplayLayout();
    options_.SetupFlags();
    form.show();
    form.raise();
}

// Brings an edit of the display style onto the screen; edits of the print style leave the window
// as it is.
void TPick5Window::StyleChanged() {
    PickStyleEditorModel& model = StyleForm().Model();
    if (styles_.printerStyle) return;
    PickStyleData& data = styles_.style;
    // A reset gives the later products the width of the first and works out the label column anew:
    // product widths of 90, 70 and 60 all become 90. The flag is then cleared, so that later edits
    // keep the widths they find.
    if (model.ColWidthReset) {
        for (int c = 2; c <= Pick5Columns; ++c) data.widths[static_cast<size_t>(c)] = data.widths[1];
        data.widths[0] = YearColumnWidth();
    }
    model.ColWidthReset = false;
    ApplyDisplayStyle();
    OptionsChanged(true);
}

void TPick5Window::StyleFormClosed() {
    // The editor hid over the window: its coming activations change nothing.
    IgnoreNextActivate = 2;
    // Saved while the flag still names the edited style; a print style then gives way to the
    // display style.
    SaveCurrentStyle();
    if (styles_.printerStyle) {
        SetPrinterStyle(false);
        LoadCurrentStyle();
    }
    if (isVisible()) activateWindow();
}

// The style item depends on the cell's column and row and on the grid's GuarStart. The editor's
// font, colour and justification commands below rely on this call having named the item first.
void TPick5Window::SetActiveLabel(int column, int row) {
    StyleForm().SetActiveLabel(PickStyleItems::ForCell(column, row, grid_->GuarStart()));
}

void TPick5Window::ColumnFont1Click(int column, int row) {
    // The column was taken when the menu opened, so it is checked against the grid as it is now.
    if (column < 0 || column >= grid_->columnCount()) return;
    SetActiveLabel(column, row);
    StyleForm().SetFontClick();
    PickGrid->viewport()->update();
}

void TPick5Window::ColumnColor1Click(int column, int row) {
    if (column < 0 || column >= grid_->columnCount()) return;
    SetActiveLabel(column, row);
    StyleForm().SetColorClick();
    PickGrid->viewport()->update();
}

void TPick5Window::Justify1Click(int column, int row) {
    if (column < 0 || column >= grid_->columnCount()) return;
    SetActiveLabel(column, row);
    StyleForm().SetJustificationClick();
    PickGrid->viewport()->update();
    // Saved at once, so the new justification does not wait for the window to close.
    SaveCurrentStyle();
}
