/*
 * Builds the style editor dialog and carries edits between its widgets and the shared PickStyles.
 * An element is chosen in the combo, a chooser dialog supplies new values, and Change applies
 * them, redraws the samples and tells the window through the links. The print settings go another
 * way: ReflectPrinter copies the style to the widgets and TakePrinter copies the widgets back.
 * reflecting_ keeps the two from feeding each other, so code that fills widgets from the style
 * must hold it. The dialog is hidden rather than destroyed on OK, and showEvent brings it up to
 * date with the style when it shows again.
 */
#include "pick12/windows/pick_style_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"
#include "pick12/windows/pick_cell_painter.h"
#include "pick12/windows/sel16_col.h"
#include "quote/widgets/just_form.h"

// Copies the picked font into the element, which must still hold its old values on entry, since
// they decide whether the name is kept. If a stored font is missing here and drawn in a
// substitute, accepting that substitute keeps the stored name, and picking another family replaces
// it.
void TakeChosenFont(const QFont& chosen, PickElementStyle& element) {
    // The dialog lists the families this machine has: the one the stored
    // name is drawn in keeps the stored name.
    if (chosen.family() != PickShownFont(element).family()) element.fontName = Kept(chosen.family());
    // QFont gives a point size of -1 when the size was set in pixels; the element then keeps its
    // own, so a stored 9 stays 9.
    element.size = chosen.pointSize() > 0 ? chosen.pointSize() : element.size;
    element.bold = chosen.bold();
    element.italic = chosen.italic();
    element.underline = chosen.underline();
    element.strikeOut = chosen.strikeOut();
}

QtPickStyleChoosers::QtPickStyleChoosers(ProgramContext& context) : context_(context) {}
// Defined here, where TJustForm is a complete type, because justForm_ owns one and must be able to
// delete it.
QtPickStyleChoosers::~QtPickStyleChoosers() = default;

// The element is both the starting font and the result; on cancel it is left as it was and false
// is returned.
bool QtPickStyleChoosers::ChooseFont(PickElementStyle& element) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, PickShownFont(element));
    if (!ok) return false;
    TakeChosenFont(chosen, element);
    return true;
}

// Both colours are written only after the dialog is accepted, so a caller can pass its current
// values and ignore them on false.
bool QtPickStyleChoosers::ChooseColours(PickColour& font, PickColour& background) {
    TSel16Col dialog(context_);
    dialog.SetSample(font, background);
    if (dialog.exec() != QDialog::Accepted) return false;
    font = dialog.SampleFont();
    background = dialog.SampleBackground();
    return true;
}

bool QtPickStyleChoosers::ChooseJustify(const std::string& item, PickJustify& justify) {
    // Made on first use and kept for later calls, so the title and the selection must be set again
    // each time.
    if (!justForm_) justForm_ = std::make_unique<TJustForm>();
    TJustForm* form = justForm_.get();
    form->setWindowTitle(Shown(item));
    form->SetSelected(static_cast<int>(justify));
    if (form->exec() != QDialog::Accepted) return false;
    const int chosen = form->Selected();
    // 0 is left, 1 is centre and any other selection counts as right. The cast above and ShowLooks
    // use the same numbers, so the order of PickJustify must stay in step with the form.
    justify = chosen == 0 ? PickJustify::Left : chosen == 1 ? PickJustify::Centre : PickJustify::Right;
    return true;
}

// Creates the widgets and gives them their starting values first, and connects the signals only
// afterwards, so that filling the combo and the boxes runs no handler on a half-built dialog.
TPick5StyleForm::TPick5StyleForm(PickStyles& styles, PickStyleChoosers& choosers, ProgramContext& context,
                                 PickStyleFormLinks links, QWidget* parent)
    : QDialog(parent), styles_(styles), model_(styles), choosers_(choosers), context_(context),
      links_(std::move(links)) {
    setObjectName("Pick5StyleForm");
    auto* layout = new QVBoxLayout(this);
    Panel = new QWidget(this);
    auto* top = new QVBoxLayout(Panel);
    StyleItems = new QComboBox(Panel);
    StyleItems->setMaxVisibleItems(17);
    // An item model lets ShowLooks give each row its own font and colours.
    auto* items = new QStandardItemModel(StyleItems);
    for (const std::string& item : PickStyleItems::All())
        items->appendRow(new QStandardItem(Shown(item)));
    StyleItems->setModel(items);
    Sample = new QLabel(Panel);
    // Without this the label would not paint the background colour that ShowLooks puts in its
    // palette.
    Sample->setAutoFillBackground(true);
    Sample->setMinimumHeight(40);
    top->addWidget(StyleItems);
    top->addWidget(Sample);
    // A plain QWidget has no clicked signal, so presses on the panel reach PanelClick through
    // eventFilter.
    Panel->installEventFilter(this);
    layout->addWidget(Panel);

    auto* buttons = new QHBoxLayout;
    SetColor = new QPushButton("Set Color", this);
    SetFont = new QPushButton("Set Font", this);
    SetJustification = new QPushButton("Set Justification", this);
    SameAsColumn1 = new QPushButton("Set Columns same as Column 1", this);
    for (QPushButton* button : {SetColor, SetFont, SetJustification, SameAsColumn1}) buttons->addWidget(button);
    layout->addLayout(buttons);

    PrintFace = new QWidget(this);
    auto* print = new QVBoxLayout(PrintFace);
    print->addWidget(new QLabel("Windows Print Options", PrintFace));
    // Radio buttons exclude one another within one parent, so orientation, horizontal lines and
    // list columns each need a group box of their own.
    auto* orientation = new QGroupBox("Print Orientation", PrintFace);
    auto* orientationLayout = new QHBoxLayout(orientation);
    Portrait = new QRadioButton("Portrait", orientation);
    Landscape = new QRadioButton("Landscape", orientation);
    orientationLayout->addWidget(Portrait);
    orientationLayout->addWidget(Landscape);
    print->addWidget(orientation);
    auto* years = new QHBoxLayout;
    YearsPerPage = new QSpinBox(PrintFace);
    // A spin box clamps what it is given: a stored 50 shows as 40, and the next TakePrinter writes
    // 40 to the style.
    YearsPerPage->setRange(10, 40);
    YearsPerPage->setValue(10);
    years->addWidget(new QLabel("Number of Years Per Page", PrintFace));
    years->addWidget(YearsPerPage);
    print->addLayout(years);
    VariableFontSize = new QCheckBox("Allow Variable Font Size", PrintFace);
    VariableFontSize->setChecked(true);
    Preview = new QPushButton("Preview", PrintFace);
    AboveBelow = new QCheckBox("Line Above/Below", PrintFace);
    LineBetween = new QCheckBox("Line Between", PrintFace);
    for (QWidget* widget : std::initializer_list<QWidget*>{VariableFontSize, Preview, AboveBelow, LineBetween})
        print->addWidget(widget);
    auto* lines = new QGroupBox("Grid Lines", PrintFace);
    auto* linesLayout = new QVBoxLayout(lines);
    OutsideEdge = new QCheckBox("Line Outside Edge", lines);
    Vertical = new QCheckBox("Vertical", lines);
    Horizontal5 = new QRadioButton("Horizontal - 5 Years", lines);
    HorizontalAll = new QRadioButton("Horizontal All Years", lines);
    NoHorizontal = new QRadioButton("No Horizontal Grid Lines", lines);
    NoHorizontal->setChecked(true);
    for (QWidget* widget : std::initializer_list<QWidget*>{OutsideEdge, Vertical, Horizontal5, HorizontalAll,
                                                           NoHorizontal})
        linesLayout->addWidget(widget);
    print->addWidget(lines);
    auto* list = new QGroupBox("Company/Product List", PrintFace);
    auto* listLayout = new QHBoxLayout(list);
    SingleColumn = new QRadioButton("Single Column", list);
    DoubleColumn = new QRadioButton("Double Column", list);
    listLayout->addWidget(SingleColumn);
    listLayout->addWidget(DoubleColumn);
    print->addWidget(list);
    SetMargins = new QPushButton("Set Margins", PrintFace);
    LeftJustified = new QCheckBox("Print Left Justified", PrintFace);
    print->addWidget(SetMargins);
    print->addWidget(LeftJustified);
    layout->addWidget(PrintFace);

    DisplayFace = new QWidget(this);
    auto* display = new QHBoxLayout(DisplayFace);
    AllColumnWidths = new QPushButton("All Column widths same as Column 1", DisplayFace);
    RowHeights = new QSpinBox(DisplayFace);
    RowHeights->setRange(5, 32);
    RowHeights->setValue(5);
    display->addWidget(AllColumnWidths);
    display->addWidget(new QLabel("Set Row Heights to", DisplayFace));
    display->addWidget(RowHeights);
    layout->addWidget(DisplayFace);

    auto* bottom = new QHBoxLayout;
    LoadStyle = new QPushButton(this);
    SaveStyle = new QPushButton(this);
    OK = new QPushButton("OK", this);
    for (QPushButton* button : {LoadStyle, SaveStyle, OK}) bottom->addWidget(button);
    layout->addLayout(bottom);

    connect(StyleItems, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { SetActiveLabel(Kept(text)); });
    connect(SetColor, &QPushButton::clicked, this, [this] { SetColorClick(); });
    connect(SetFont, &QPushButton::clicked, this, [this] { SetFontClick(); });
    connect(SetJustification, &QPushButton::clicked, this, [this] { SetJustificationClick(); });
    connect(SameAsColumn1, &QPushButton::clicked, this, [this] { SetColumnsSameClick(); });
    connect(AllColumnWidths, &QPushButton::clicked, this, [this] { AllColumnWidthsClick(); });
    connect(RowHeights, &QSpinBox::valueChanged, this, [this](int height) { RowHeightsChanged(height); });
    connect(LoadStyle, &QPushButton::clicked, this, [this] {
        // Loading comes first; the widgets are then filled from the loaded style, or the next
        // TakePrinter would write the old settings over it.
        if (links_.loadStyle) links_.loadStyle();
        ReflectPrinter();
        ShowLooks();
    });
    connect(SaveStyle, &QPushButton::clicked, this, [this] {
        // Brings the style up to date with the print face before it is saved.
        TakePrinter();
        if (links_.saveStyle) links_.saveStyle();
    });
    connect(OK, &QPushButton::clicked, this, [this] {
        TakePrinter();
        // Hiding leads to hideEvent, where the layout is stored and the closed link is called.
        hide();
    });
    connect(SetMargins, &QPushButton::clicked, this, [this] {
        if (links_.setMargins) links_.setMargins();
    });
    connect(Preview, &QPushButton::clicked, this, [this] {
        TakePrinter();
        if (links_.preview) links_.preview();
    });
    // A radio change toggles two buttons and so calls TakePrinter twice. That does no harm,
    // because it reads the whole face each time and not just the sender.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             Portrait, Landscape, Horizontal5, HorizontalAll, NoHorizontal, SingleColumn, DoubleColumn,
             VariableFontSize, AboveBelow, LineBetween, OutsideEdge, Vertical, LeftJustified})
        connect(button, &QAbstractButton::toggled, this, [this] { TakePrinter(); });
    connect(YearsPerPage, &QSpinBox::valueChanged, this, [this](int years) {
        // Taken before the link is called, so with the print face in use the window finds the new
        // number already in the style.
        TakePrinter();
        if (links_.yearsPerPage) links_.yearsPerPage(years);
    });
    // Starts on the display face; this call also gives the Load and Save buttons their texts,
    // which they were created without.
    SetPrintervisible(false);
    Util::LoadDefaultFormIni(context_, *this);
}

void TPick5StyleForm::SetPrintervisible(bool value) {
    // Set before the captions are asked for, since they come from the model; TakePrinter also
    // tests it. The print widgets are not filled here, that is left to ReflectPrinter.
    model_.PrinterVisible = value;
    PrintFace->setVisible(value);
    DisplayFace->setVisible(!value);
    setWindowTitle(Shown(model_.Caption()));
    LoadStyle->setText(Shown(model_.LoadCaption()));
    SaveStyle->setText(Shown(model_.SaveCaption()));
}

void TPick5StyleForm::ReflectPrinter() {
    // p refers to the live style, so a TakePrinter set off halfway would spoil it. With 20 years
    // stored and 10 in the box, toggling Portrait would write 10 over the 20 before the next line
    // reads it.
    reflecting_ = true;
    const PickPrintLayout& p = styles_.style.printer;
    (p.portrait ? Portrait : Landscape)->setChecked(true);
    YearsPerPage->setValue(p.yearsPerPage);
    VariableFontSize->setChecked(p.variableFontSize);
    AboveBelow->setChecked(p.aboveBelow);
    LineBetween->setChecked(p.lineBetween);
    OutsideEdge->setChecked(p.outsideEdge);
    Vertical->setChecked(p.verticalGrid);
    (p.horizontalGrid ? Horizontal5 : p.horizontalGridAll ? HorizontalAll : NoHorizontal)->setChecked(true);
    (p.singleColumn ? SingleColumn : DoubleColumn)->setChecked(true);
    LeftJustified->setChecked(p.leftJustified);
    reflecting_ = false;
}

// Does nothing while the widgets are being filled, or while the display face is in use, when the
// hidden print widgets must not overwrite the style.
void TPick5StyleForm::TakePrinter() {
    if (reflecting_ || !model_.PrinterVisible) return;
    PickPrintLayout& p = styles_.style.printer;
    p.portrait = Portrait->isChecked();
    p.yearsPerPage = YearsPerPage->value();
    p.variableFontSize = VariableFontSize->isChecked();
    p.aboveBelow = AboveBelow->isChecked();
    p.lineBetween = LineBetween->isChecked();
    p.outsideEdge = OutsideEdge->isChecked();
    p.verticalGrid = Vertical->isChecked();
    // The three horizontal choices are stored as two flags, and "No Horizontal Grid Lines" is both
    // false. Should both be true in a style, ReflectPrinter shows the 5 year choice.
    p.horizontalGrid = Horizontal5->isChecked();
    p.horizontalGridAll = HorizontalAll->isChecked();
    p.singleColumn = SingleColumn->isChecked();
    p.leftJustified = LeftJustified->isChecked();
}

// Reached from the combo's signal and directly from showEvent, so the combo is moved only when it
// shows another item.
void TPick5StyleForm::SetActiveLabel(const std::string& item) {
    model_.SetActiveLabel(item);
    SetJustification->setVisible(PickStyleItems::Justifiable(item));
    if (Kept(StyleItems->currentText()) != item) {
        const int at = StyleItems->findText(Shown(item));
        if (at >= 0) {
            // Without the blocker the move would signal currentTextChanged and call this method
            // again from within itself.
            const QSignalBlocker block(StyleItems);
            StyleItems->setCurrentIndex(at);
        }
    }
    ShowLooks();
}

// Redraws from the style alone, so it can be called after any edit or load. The combo rows show
// their own elements and the sample shows the active one.
void TPick5StyleForm::ShowLooks() {
    // The cast holds because the constructor gave the combo a QStandardItemModel; another model
    // type there would break it.
    auto* items = static_cast<QStandardItemModel*>(StyleItems->model());
    for (int row = 0; row < items->rowCount(); ++row) {
        QStandardItem* item = items->item(row);
        const std::string text = Kept(item->text());
        // An empty row has no text to look an element up by.
        if (text.empty()) continue;
        const PickElementStyle& element = PickStyleItems::ElementOf(styles_.style, text);
        item->setFont(PickShownFont(element));
        item->setForeground(PickShownColour(element.colour));
        item->setBackground(PickShownColour(element.background));
    }
    const PickElementStyle& active = model_.Active();
    Sample->setText(Shown(model_.ActiveItem));
    Sample->setFont(PickShownFont(active));
    QPalette colours = Sample->palette();
    colours.setColor(QPalette::WindowText, PickShownColour(active.colour));
    colours.setColor(QPalette::Window, PickShownColour(active.background));
    Sample->setPalette(colours);
    const int justify = static_cast<int>(active.justify);
    Sample->setAlignment(Qt::AlignVCenter |
                         (justify == 0 ? Qt::AlignLeft : justify == 1 ? Qt::AlignHCenter : Qt::AlignRight));
}

// The common path for edits. beforeChange runs ahead of the edit and changed after it, so a
// handler of the first still finds the old values when the edit makes the change itself.
void TPick5StyleForm::Change(const std::function<void()>& edit) {
    if (links_.beforeChange) links_.beforeChange();
    edit();
    ShowLooks();
    if (links_.changed) links_.changed();
}

void TPick5StyleForm::SetColorClick() {
    PickElementStyle& element = model_.Active();
    // Copies go to the chooser, so a cancel leaves the element and the links untouched.
    PickColour font = element.colour, background = element.background;
    if (!choosers_.ChooseColours(font, background)) return;
    Change([&] {
        element.colour = font;
        element.background = background;
    });
    if (links_.saveCurrentStyle) links_.saveCurrentStyle();
}

void TPick5StyleForm::SetFontClick() {
    // The whole element is copied and written back, so fields the font dialog doesn't set keep
    // their values.
    PickElementStyle chosen = model_.Active();
    if (!choosers_.ChooseFont(chosen)) return;
    Change([&] { model_.Active() = chosen; });
}

void TPick5StyleForm::SetJustificationClick() {
    PickJustify justify = model_.Active().justify;
    if (!choosers_.ChooseJustify(model_.ActiveItem, justify)) return;
    Change([&] { model_.Active().justify = justify; });
}

void TPick5StyleForm::SetColumnsSameClick() {
    Change([this] { model_.SetColumnsSameAsColumn1(); });
    if (links_.saveCurrentStyle) links_.saveCurrentStyle();
}

void TPick5StyleForm::AllColumnWidthsClick() {
    // Only raises the model's flag; no width is changed here.
    Change([this] { model_.ColWidthReset = true; });
}

void TPick5StyleForm::RowHeightsChanged(int height) {
    // showEvent fills the box with the first row's height; without this test, merely opening the
    // dialog would count as an edit and call SetRowHeights with that height.
    if (reflecting_) return;
    Change([this, height] { model_.SetRowHeights(height); });
}

void TPick5StyleForm::PanelClick(int x, int y) {
    // The model resets the colours on an armed click; the window then shows and keeps them.
    if (!model_.PanelClick(x, y, Panel->height())) return;
    // The edit is empty because the model has already made the change; the call is for the redraw
    // and the links.
    Change([] {});
    if (links_.saveCurrentStyle) links_.saveCurrentStyle();
}

bool TPick5StyleForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel && event->type() == QEvent::MouseButtonPress) {
        // The position is relative to the panel, as is the height PanelClick passes to the model.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        PanelClick(at.x(), at.y());
    }
    // The press is not swallowed: after PanelClick it still gets its normal handling.
    return QDialog::eventFilter(watched, event);
}

void TPick5StyleForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    reflecting_ = true;
    const std::vector<int>& rows = styles_.style.rowHeights;
    // The box has room for one value, so the first row stands for all; with no stored heights it
    // keeps what it shows.
    if (!rows.empty()) RowHeights->setValue(rows[0]);
    reflecting_ = false;
    // Called after reflecting_ is cleared because it sets and clears the flag itself.
    ReflectPrinter();
    move(1, 1);
    // Row 0 counts as no choice, as does -1, so a first showing moves to row 1. The signal is
    // blocked, which is why the model is told by hand below.
    if (StyleItems->currentIndex() <= 0) {
        const QSignalBlocker block(StyleItems);
        StyleItems->setCurrentIndex(1);
        // The editor opens on the element it shows chosen.
        model_.SetActiveLabel(Kept(StyleItems->currentText()));
    }
    SetActiveLabel(model_.ActiveItem);
    StyleItems->setFocus();
    if (model_.AutoSave) {
        // Cleared before the click, so the save happens once, even if it leads to another showing.
        // It comes last because the save handler takes the print face, which ReflectPrinter has
        // filled by now.
        model_.AutoSave = false;
        SaveStyle->click();
    }
}

// Runs however the dialog is hidden, by OK or by closing it. The layout is stored before the
// window hears that the editor is closed.
void TPick5StyleForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    Util::SaveDefaultFormIni(context_, *this);
    if (links_.closed) links_.closed();
}
