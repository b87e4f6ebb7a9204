/*
 * Builds the margins dialog and carries values between its widgets and the model, which holds the
 * rules. A finished edit or a unit click copies the box texts into the model, lets it work on the
 * recorder, and then ShowModel writes the results back and redraws the picture. Execute wraps this
 * in loading and storing the settings. ShowModel sets the model's Updating flag while it fills the
 * boxes, and EditChange does nothing during that time.
 */
#include "print/windows/margin_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

#include "platform/prompter.h"

TMarginForm::TMarginForm(TPagePrinter& prn, Prompter* prompter, Pick12StyleEditor* style,
                         const ProgramContext& context, QWidget* parent)
    : QDialog(parent), prn_(prn), model_(prn, prompter, style, context) {
    setObjectName("MarginForm");
    setWindowTitle("Margins");
    auto* left = new QVBoxLayout;
    varFontSize_ = new QCheckBox("Allow &Variable Font Size", this);
    varFontSize_->setObjectName("VarFontSize");
    // The box stays hidden unless the dialog is run through Execute, which shows it for that run.
    varFontSize_->hide();
    left->addWidget(varFontSize_);
    auto* form = new QFormLayout;
    // The table order is the order on screen. Each MarginEdit value needs a row, because the loops
    // over edits_ use every slot without a null test.
    const struct {
        MarginEdit edit;
        const char* name;
        const char* label;
    } boxes[] = {{MarginEdit::Top, "Top", "&Top Margin"},        {MarginEdit::TopLeft, "TopLeft", "Logo L&eft"},
                 {MarginEdit::TopRight, "TopRight", "Logo R&ight"}, {MarginEdit::Left, "Left", "&Left Margin"},
                 {MarginEdit::Right, "Right", "&Right Margin"},
                 {MarginEdit::AfterGrid, "AfterGrid", "Remove Space &Above Footer"},
                 {MarginEdit::Bottom, "Bottom", "&Bottom Margin"}};
    for (const auto& box : boxes) {
        auto* edit = new QLineEdit("0", this);
        edit->setObjectName(box.name);
        edit->setMaximumWidth(90);
        edits_[static_cast<int>(box.edit)] = edit;
        form->addRow(box.label, edit);
        connect(edit, &QLineEdit::editingFinished, this, &TMarginForm::EditChange);
    }
    left->addLayout(form);
    forceGutter_ = new QCheckBox("&Force default gutter width", this);
    forceGutter_->setObjectName("ForceGutter");
    left->addWidget(forceGutter_);
    auto* unitBox = new QGroupBox("Measure Unit", this);
    unitBox->setObjectName("MeasureUnit");
    auto* unitRow = new QHBoxLayout(unitBox);
    unit_ = new QButtonGroup(this);
    auto* inches = new QRadioButton("I&nches", unitBox);
    auto* millimetres = new QRadioButton("&Millimeters", unitBox);
    // The ids 0 and 1 are what ShowModel and UnitChange use to tell inches from millimetres.
    unit_->addButton(inches, 0);
    unit_->addButton(millimetres, 1);
    inches->setChecked(true);
    unitRow->addWidget(inches);
    unitRow->addWidget(millimetres);
    left->addWidget(unitBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("BitBtn1");
    left->addWidget(buttons);
    left->addStretch(1);

    picture_ = new QLabel(this);
    picture_->setObjectName("Image1");
    picture_->setMinimumSize(240, 240);
    picture_->setAlignment(Qt::AlignCenter);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(picture_, 1);

    // The boxes are applied once more before closing. If the change was refused, EditChange has
    // already rejected the dialog, so accept must not follow.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        EditChange();
        if (!model_.CancelRequested) accept();
    });
    // idClicked comes only from a click, so checking a unit button in ShowModel does not convert
    // anything. toggled also fires when ShowModel sets a check box, but then it only returns the
    // model's own value.
    connect(unit_, &QButtonGroup::idClicked, this, &TMarginForm::UnitChange);
    connect(varFontSize_, &QCheckBox::toggled, this, [this](bool on) { model_.VarFontSizeClick(on); });
    connect(forceGutter_, &QCheckBox::toggled, this, [this](bool on) { model_.ForceGutter = on; });
}

void TMarginForm::ShowModel() {
    model_.Updating = true;
    for (int i = 0; i < kMarginEditCount; ++i)
        edits_[i]->setText(QString::fromStdString(model_.Text(static_cast<MarginEdit>(i))));
    unit_->button(prn_.GetMeasureUnit() == TMeasureUnit::muMillimeters ? 1 : 0)->setChecked(true);
    forceGutter_->setChecked(model_.ForceGutter);
    varFontSize_->setChecked(model_.VarFontSize);
    model_.Updating = false;
    DrawMargins();
}

// The model takes the margins from the recorder at each show, so changes made elsewhere appear in
// the boxes.
void TMarginForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    model_.Show();
    ShowModel();
}

// Loading comes before exec because showing the dialog reads the recorder that the loading has
// set. The result of exec is not consulted, so the settings are stored however the dialog was
// closed.
void TMarginForm::Execute() {
    varFontSize_->show();
    model_.LoadDefaultFormIni();
    // A refusal left over from an earlier run would keep OK from closing the dialog.
    model_.CancelRequested = false;
    exec();
    model_.SaveDefaultFormIni();
    varFontSize_->hide();
}

void TMarginForm::EditChange() {
    if (model_.Updating) return;
    // One handler serves all the boxes, so all the texts are copied, not just the one that was
    // left.
    for (int i = 0; i < kMarginEditCount; ++i)
        model_.SetText(static_cast<MarginEdit>(i), edits_[i]->text().toStdString());
    model_.EditChange();
    if (model_.CancelRequested) {
        reject();
        return;
    }
    // The model may have changed texts, such as an empty box turned to "0.0" or a margin the
    // recorder kept differently.
    ShowModel();
}

void TMarginForm::UnitChange(int id) {
    // The model converts the logo widths from its own texts, so what was typed has to reach it
    // first.
    for (int i = 0; i < kMarginEditCount; ++i)
        model_.SetText(static_cast<MarginEdit>(i), edits_[i]->text().toStdString());
    model_.UnitChange(id == 1 ? TMeasureUnit::muMillimeters : TMeasureUnit::muInches);
    ShowModel();
}

void TMarginForm::DrawMargins() {
    const bool portrait = model_.Portrait();
    // At 20 pixels per inch, 170 by 220 is a sheet of 8.5 by 11 inches. The paper size is fixed
    // here and must keep the scale of MarginOutline. The 20 pixels added to the pixmap leave room
    // for frame and shadow.
    const int w = portrait ? 170 : 220, h = portrait ? 220 : 170;
    QPixmap pixmap(w + 20, h + 20);
    pixmap.fill(palette().color(QPalette::Window));
    QPainter painter(&pixmap);
    // The frame 5 pixels left of and above the paper: black border, a green
    // band, a black shadow.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, w + 14, h + 14);
    painter.fillRect(2, 2, w + 11, 3, QColor(0, 128, 0));
    painter.fillRect(w + 10, 10, 4, h + 4, Qt::black);
    painter.fillRect(10, h + 10, w + 4, 4, Qt::black);
    // From here the origin is the paper's corner, which is where MarginOutline measures from.
    painter.translate(5, 5);
    painter.fillRect(0, 0, w, h, Qt::white);
    painter.setPen(Qt::black);
    painter.drawPolyline(model_.MarginOutline(w, h));
    // Painting has to end before the pixmap is handed to the label.
    painter.end();
    picture_->setPixmap(pixmap);
}
