/*
 * Runs a product comparison in the engine and shows the results in a grid that can be sorted,
 * selected from and printed. GetZEBResults decides whether a lookup is needed, swaps the grid for
 * a progress label, runs the engine and has DisplayResults rebuild the grid. Progress reports
 * process window events, so other handlers can run in the middle of a lookup and have to test
 * Busy() first. Grid presses and keys that arrive meanwhile wait in deferred_ until RunDeferred
 * replays them, and a close is postponed. A header click re-sorts the existing results without a
 * new lookup.
 */
#include "quote/multi_zeb_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

#include "app/category_list.h"
#include "app/engine_wrappers.h"
#include "app/frame_services.h"
#include "app/lookup_snapshot.h"
#include "app/process_setup.h"
#include "engine/base/text_codes.h"
#include "platform/prompter.h"
#include "quote/single_product_windows.h"
#include "print/print_windows.h"
#include "quote/comparison_print_window.h"

namespace {

// Modes of the engine's lookup.
constexpr int16_t kOneCategory = 0;

constexpr int kDefaultRowHeight = 18;

// The engine's progress callback is a plain function without a window argument, so the code that
// starts a lookup or a sort puts the receiving window here first.
TMultiZebForm* g_progressWindow = nullptr;
std::unique_ptr<TMultiZebForm> g_form;

// Engine text is in code page 1252, while fromStdString expects UTF-8; without the conversion
// accented letters would be garbled.
QString Shown(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// Holds the inputs of the last lookup for GetZEBResults to compare with. Being static, it outlives
// a form that is freed and made again.
TLookUpArray& LookUpInfo() {
    static TLookUpArray info;
    return info;
}

}  // namespace

TMultiZebForm::TMultiZebForm() {
    setObjectName("MultiZebForm");
    setWindowTitle("Display Product Comparison");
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
    FileFirst12 = file->addAction("File First 12 Products");
    // Stays disabled until DisplayResults finds at least one product.
    FileFirst12->setEnabled(false);
    file->addSeparator();
    file->addAction("E&xit", this, [this] { close(); });
    QMenu* options = menu->addMenu("&Options");
    QAction* jointAges = options->addAction("Joint Age Premium Combination", this, [this] {
        if (!Busy()) PrintCommands().PrintJointAgeList();
    });
    jointAges->setVisible(Util::IsJoint != 0);
    // The case can become joint or single while the window exists, so the item's visibility is
    // decided again whenever the menu opens.
    connect(options, &QMenu::aboutToShow, this, [jointAges] { jointAges->setVisible(Util::IsJoint != 0); });
    NumberResults1 = options->addAction("Number Results");
    NumberResults1->setCheckable(true);
    connect(NumberResults1, &QAction::toggled, this, [this](bool on) {
        // The choice is stored even during a lookup; the DisplayResults call at its end then
        // applies it.
        NumberResults = on;
        if (!Busy()) DisplayResults();
    });
    layout->setMenuBar(menu);

    auto* panel2 = new QWidget(this);
    panel2->setObjectName("Panel2");
    panel2->setMinimumHeight(65);
    auto* top = new QHBoxLayout(panel2);
    cbxCategory = new QComboBox(panel2);
    cbxCategory->setObjectName("cbxCategory");
    cbxCategory->setMaxVisibleItems(50);
    cbxCategory->setMinimumWidth(260);
    auto* categoryLabel = new QLabel("&Category:", panel2);
    categoryLabel->setBuddy(cbxCategory);
    FaceAmount = new QLabel(panel2);
    QFont bold = FaceAmount->font();
    bold.setBold(true);
    FaceAmount->setFont(bold);
    PerYearL = new QLabel("Showing Yearly", panel2);
    NumProducts = new QLabel(panel2);
    NumProdNum = new QLabel(panel2);
    btnMultipleCategories = new QPushButton("&Multiple Categories", panel2);
    btnMultipleCategories->setObjectName("btnMultipleCategories");
    for (QLabel* label : {FaceAmount, PerYearL, NumProducts, NumProdNum}) label->setTextFormat(Qt::PlainText);
    top->addWidget(categoryLabel);
    top->addWidget(cbxCategory);
    top->addSpacing(12);
    top->addWidget(FaceAmount);
    top->addWidget(PerYearL);
    top->addStretch(1);
    top->addWidget(NumProducts);
    top->addWidget(NumProdNum);
    top->addSpacing(12);
    top->addWidget(btnMultipleCategories);
    layout->addWidget(panel2);

    Panel1 = new QLabel("Looking up Results", this);
    Panel1->setObjectName("Panel1");
    Panel1->setTextFormat(Qt::PlainText);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->hide();
    layout->addWidget(Panel1, 1);

    sgResults = new QTableView(this);
    sgResults->setObjectName("sgResults");
    // Model and delegate are members of the form, and the view does not take ownership of either.
    sgResults->setModel(&model_);
    sgResults->setItemDelegate(&delegate_);
    sgResults->horizontalHeader()->hide();
    sgResults->verticalHeader()->hide();
    sgResults->verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    sgResults->setShowGrid(false);
    sgResults->setSelectionMode(QAbstractItemView::NoSelection);
    sgResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont gridFont("Arial");
    gridFont.setPixelSize(12);
    sgResults->setFont(gridFont);
    // Qt delivers mouse events to the table's viewport and key events to the table itself, so
    // eventFilter has to watch both.
    sgResults->viewport()->installEventFilter(this);
    sgResults->installEventFilter(this);
    layout->addWidget(sgResults, 1);

    setTabOrder(cbxCategory, sgResults);
    setTabOrder(sgResults, btnMultipleCategories);

    // Filled before the signal is connected, so choosing the initial category starts no lookup.
    FillCategories();
    connect(cbxCategory, &QComboBox::currentIndexChanged, this, [this] { cbxCategoryChange(); });
    resize(780, 520);
    // Sets up headings and column widths before a lookup has run.
    DisplayResults();
}

TMultiZebForm::~TMultiZebForm() {
    // A progress call that comes after the form is gone then finds null and is dropped.
    if (g_progressWindow == this) g_progressWindow = nullptr;
}

ComparisonPrintCommands& TMultiZebForm::PrintCommands() {
    // Created at the first print command and kept for later ones. The preview window is
    // dereferenced here, so it must exist by then.
    if (!printCommands_) printCommands_ = MakeComparisonPrintCommands(*this, *Printv::PrintPreview());
    return *printCommands_;
}

void TMultiZebForm::FillCategories() {
    bool french = false;
    const CategoryListing listing = BuildCategoryListing(EngineCategories(french), french);
    // Clearing and refilling the box would otherwise emit index changes, and cbxCategoryChange
    // would start a lookup for them.
    QSignalBlocker block(cbxCategory);
    cbxCategory->clear();
    letters_.clear();
    int chosen = 0;
    for (const CategoryListRow& row : listing.rows) {
        // letters_ runs parallel to the box's rows, so a row index finds its category letter. The
        // current category is selected again if it is still listed; otherwise the first row is.
        if (!row.key.empty() && row.key[0] == category_) chosen = static_cast<int>(letters_.size());
        letters_.push_back(row.key.empty() ? 'Z' : row.key[0]);
        cbxCategory->addItem(Shown(row.name));
    }
    if (!letters_.empty()) {
        cbxCategory->setCurrentIndex(chosen);
        category_ = letters_[static_cast<size_t>(chosen)];
    }
}

void TMultiZebForm::cbxCategoryChange() {
    if (Busy()) return;
    int index = cbxCategory->currentIndex();
    if (index >= 0 && index < static_cast<int>(letters_.size())) category_ = letters_[static_cast<size_t>(index)];
    // The selection holds grid rows of the old results, which would point at different products
    // after the lookup.
    model_.Selection().Reset();
    ForceGetResultsNeeded = true;
    GetZEBResults();
}

void TMultiZebForm::ShowComparison() {
    // The window has to be visible before GetZEBResults is called, because that returns at once
    // for a hidden one.
    show();
    raise();
    activateWindow();
    sgResults->setFocus();
    GetZEBResults();
}

void TMultiZebForm::CheckForQuickExit() {
    // A tick that arrives inside a lookup starts nothing.
    if (Busy()) return;
    // A hidden window keeps its pending request, and ShowComparison carries it out when the window
    // is next shown.
    if (isVisible() && ForceGetResultsNeeded) {
        lastCat_ = '?';
        GetZEBResults();
    }
}

void TMultiZebForm::UpdateF3Callback(int16_t count, const char* text) {
    if (g_progressWindow) g_progressWindow->Progress(count, text ? text : "");
}

// Runs inside the engine's call. Processing events here lets timers and repaints in before the
// lookup has returned, which is why busy_ must already be set when the engine is started.
void TMultiZebForm::Progress(int count, const char* text) {
    NumProducts->setText("# of Results: ");
    NumProdNum->setText(QString::number(count));
    const std::string caption = std::string("Engine: ") + text;
    progressCaptions_.push_back(caption);
    Panel1->setText(Shown(caption));
    // The window paints; clicks and keys wait until the lookup has ended.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TMultiZebForm::GetNumProds() {
    lastCat_ = category_;
    progressCaptions_.clear();
    const std::string letters(1, category_);
    TDFraggleArray fraggles{};
    Util::LoadFraggles(fraggles);
    THealthLookupRecord health{};
    g_progressWindow = this;
    const int rows = lookup_.Run([&] {
        int16_t count = 0;
        return static_cast<int>(Util::LocF3LookUp(&UpdateF3Callback, kOneCategory, letters.c_str(), 0, &fraggles,
                                                  &count, 0, 0, "", 0, &health));
    });
    // A refused run produced no results, so the previous count stays and no message about missing
    // products appears.
    if (rows == ComparisonLookup::Refused) return numProds_;
    numProds_ = rows;
    // Without a prompter the empty result is shown silently as an empty grid.
    if (numProds_ == 0)
        if (Prompter* prompter = Util::Services().prompter)
            prompter->Message(Util::ApplicationTitle, "No Products are available for this case");
    return numProds_;
}

void TMultiZebForm::GetZEBResults() {
    if (!isVisible() || Busy()) return;
    const std::string letters(1, category_);
    // The lookup is skipped when nothing forces it, one has already been made, and the inputs
    // equal those remembered. The '?' is the mark for no usable earlier lookup.
    if (!ForceGetResultsNeeded && lastCat_ != '?' && !LookUpInfo().NotEqualf3(letters, 'N')) return;
    busy_ = true;
    // Cleared before the engine runs, so a request made during the lookup survives it and is
    // picked up by the next CheckForQuickExit.
    ForceGetResultsNeeded = false;
    // The inputs are remembered before the lookup; a change made while it runs then counts as
    // different the next time.
    LookUpInfo().Assignf3(letters, 'N');
    sgResults->hide();
    Panel1->show();
    g_progressWindow = this;
    // Gives the engine the window's current sort column before the lookup, so the order matches
    // the column DisplayResults marks.
    Util::LocSetSortKey(&UpdateF3Callback, sortCol_, ComparisonColumns::PremiumSortKey(sortCol_, false));
    GetNumProds();
    Panel1->hide();
    sgResults->show();
    busy_ = false;
    DisplayResults();
    sgResults->scrollToTop();
    // A close asked for during the lookup was ignored by closeEvent and is made good here by
    // hiding the window.
    if (closeAfterLookup_) {
        closeAfterLookup_ = false;
        hide();
    }
    // Must follow the clearing of busy_, or the replayed presses and keys would be queued again.
    RunDeferred();
}

void TMultiZebForm::RunDeferred() {
    std::vector<std::function<void()>> pending;
    // Replayed input may start a sort or lookup that queues more input and calls this method
    // again. Emptying the member first keeps the loop's list unchanged and runs each entry once.
    pending.swap(deferred_);
    for (const auto& input : pending) input();
}

// Rebuilds the grid from the lines the engine holds, in its current order, so it serves after a
// lookup, after a sort and when numbering is switched.
void TMultiZebForm::DisplayResults() {
    ComparisonColumns columns;
    // The grid position of a column depends on whether the rating is shown, so the widths below
    // are set through GridColumn and not by fixed numbers.
    columns.SetColCount(ShowRating, false, false);
    std::array<std::string, ComparisonColumns::LogicalCount> headers{};
    headers[ComparisonColumns::Company] = "Company Name (Click to sort V)";
    headers[ComparisonColumns::Rating] = "AMB";
    headers[ComparisonColumns::Product] = "Product Name (Click to sort V)";
    headers[ComparisonColumns::Premium] = " " + ReduceHeaderCaption("A&nnual Premium");

    ComparisonLayout layout;
    layout.sortCol = sortCol_;
    layout.numberResults = NumberResults;
    const std::vector<ComparisonResultLine> lines = ComparisonLookup::ReadLines(numProds_);
    model_.SetResults(columns, ComparisonRows::Build(lines, layout), ComparisonLookup::ReadYellow(numProds_),
                      headers);
    model_.SetSortCol(sortCol_);

    // Widths in the grid's font: premiums and class fixed, the names share the rest.
    const QFontMetrics metrics(sgResults->font());
    const int premium = metrics.horizontalAdvance("Premiums") + 10;
    const int classWidth = metrics.horizontalAdvance("Wm") + 10;
    const int rating = ShowRating ? metrics.horizontalAdvance("WW") : 0;
    const int rows = model_.rowCount();
    // Leaves 20 pixels free when the rows fit and 40 when a scroll bar is likely. In a grid 400
    // high the limit is 390: 22 rows give 21 * 18 = 378 and fit, 23 give 396 and do not.
    const int available =
        sgResults->viewport()->width() - ((rows - 1) * kDefaultRowHeight < sgResults->height() - 10 ? 20 : 40);
    // The two name columns split what is left, but get at least 60 each. With 600 available, 70
    // for the premium, 20 for the class and no rating, each gets 510 / 2 = 255.
    const int names = std::max(60, (available - premium - metrics.horizontalAdvance("Wm") - rating) / 2);
    sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::Company), names);
    if (ShowRating) sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::Rating), std::max(rating, 40));
    sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::Product), names);
    sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::Premium), premium);
    sgResults->setColumnWidth(columns.GridColumn(ComparisonColumns::ClassText), classWidth);

    // From 12 products on the command offers the first 12; with 11 or fewer it offers them all.
    FileFirst12->setText(numProds_ > 11 ? "File First 12 Products" : "File all Products");
    FileFirst12->setEnabled(numProds_ > 0);
}

void TMultiZebForm::HeaderClick(int gridColumn) {
    if (Busy() || sorting_) return;
    // busy_ covers the engine's sort, while sorting_ stays set until the selection is restored, so
    // presses in between are queued and not applied to half-updated rows.
    sorting_ = true;
    busy_ = true;
    // After the sort the same grid row shows another product. The selected rows are therefore
    // turned into absolute result numbers before the engine's order changes, and back into rows
    // afterwards.
    std::vector<int> chosen;
    for (int row : model_.Selection().Rows())
        if (int result = model_.GetMappedRow(row); result >= 0) chosen.push_back(GetAbsComp(result));
    sortCol_ = model_.Columns().SortColumnForClick(gridColumn);
    g_progressWindow = this;
    Util::LocSetSortKey(&UpdateF3Callback, sortCol_, ComparisonColumns::PremiumSortKey(sortCol_, false));
    busy_ = false;
    DisplayResults();
    if (!chosen.empty()) {
        // Grid row 0 is the header, so sorted position 0 is row 1. The first product starts a new
        // selection and the others join it as if clicked with Ctrl held.
        model_.Selection().Reset(GetSortComp(chosen.front()) + 1);
        for (size_t i = 1; i < chosen.size(); ++i)
            model_.Selection().LeftClick(GetSortComp(chosen[i]) + 1, true, false);
        sgResults->scrollTo(model_.index(model_.Selection().Rows().front(), 0));
    }
    model_.SelectionChanged();
    sorting_ = false;
    // Comes after sorting_ is cleared, since eventFilter would queue the replayed keys again
    // otherwise.
    RunDeferred();
}

void TMultiZebForm::RowClick(int gridRow, Qt::KeyboardModifiers modifiers) {
    // Row 0 is the header and cannot be selected. The upper bound also matters for a queued click,
    // as the grid may have fewer rows by the time it runs.
    if (gridRow < 1 || gridRow >= model_.rowCount()) return;
    model_.Selection().LeftClick(gridRow, modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier);
    model_.SelectionChanged();
}

bool TMultiZebForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgResults->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = sgResults->indexAt(mouse->position().toPoint());
        if (!index.isValid()) return true;
        const int row = index.row();
        const int column = index.column();
        const bool left = mouse->button() == Qt::LeftButton;
        const Qt::KeyboardModifiers modifiers = mouse->modifiers();
        // Captures plain values, because the mouse event no longer exists when a queued press
        // runs. A header press sorts with whichever button was used, while a row reacts to the
        // left one.
        auto press = [this, row, column, left, modifiers] {
            if (row == 0)
                HeaderClick(column);
            else if (left)
                RowClick(row, modifiers);
        };
        // A press during a lookup or a sort waits until it has ended.
        if (Busy() || sorting_)
            deferred_.push_back(press);
        else
            press();
        // Returning true keeps the table from handling the press itself; selection is kept by the
        // model.
        return true;
    }
    if (watched == sgResults->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex index = sgResults->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // A double click during a lookup or sort is dropped, not queued.
        if (index.isValid() && !Busy() && !sorting_) NewSingleForm(index.row());
        return true;
    }
    if (watched == sgResults && event->type() == QEvent::KeyPress && !Busy() && !sorting_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With several rows selected, the one the selection reports as last is opened.
            if (!model_.Selection().Rows().empty()) NewSingleForm(model_.Selection().Last());
            return true;
        }
    }
    if (watched == sgResults && event->type() == QEvent::KeyPress && (Busy() || sorting_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt destroys the original event after delivery, so a clone is queued. The shared pointer
        // makes the closure copyable, as std::function requires. On replay the key passes through
        // this filter again and reaches the normal branches.
        auto copy = std::shared_ptr<QKeyEvent>(key->clone());
        deferred_.push_back([this, copy] { QApplication::sendEvent(sgResults, copy.get()); });
        return true;
    }
    if (watched == sgResults && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        ComparisonSelection& selection = model_.Selection();
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            // The last row index bounds the downward move. The key is consumed even when nothing
            // moved, so the table's own current cell stays where it is.
            bool moved = key->key() == Qt::Key_Down ? selection.Down(model_.rowCount() - 1) : selection.Up();
            if (moved) {
                sgResults->scrollTo(model_.index(selection.Last(), 0));
                model_.SelectionChanged();
            }
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A row opens in a single-product window; the grid keeps the keyboard.
void TMultiZebForm::NewSingleForm(int gridRow) {
    const int result = model_.GetMappedRow(gridRow);
    // A negative result means the row stands for no product, so nothing opens.
    if (result < 0) return;
    Zebf2frm::OpenComparisonRow(result);
    activateWindow();
    sgResults->setFocus();
}

void TMultiZebForm::closeEvent(QCloseEvent* event) {
    // Closing inside a lookup waits for it to end.
    if (Busy()) {
        closeAfterLookup_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

namespace Zebf3frm {

// Creates the form on first use and returns the same one until FreeMultiZEBForm is called. The
// caller gets a pointer without ownership.
TMultiZebForm* MultiZEBForm() {
    if (!g_form) g_form = std::make_unique<TMultiZebForm>();
    return g_form.get();
}

// Returns null when no form exists, for callers that must not create one.
TMultiZebForm* Existing() { return g_form.get(); }

// Pointers handed out earlier are invalid after this; the next MultiZEBForm call builds a new
// form.
void FreeMultiZEBForm() { g_form.reset(); }

}  // namespace Zebf3frm
