/*
 * Lets the user choose a font and a background colour from sixteen buttons and shows the pair on a
 * sample line. The caller hands in the starting pair with SetSample. Each ColourClick then
 * replaces the font or the background, whichever radio button is on, and ShowSample repaints the
 * line from the two stored colours. The chosen pair lives in font_ and background_, and the sample
 * label only mirrors it.
 */
#include "pick12/windows/sel16_col.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "pick12/windows/pick_cell_painter.h"
#include "pick12/windows/pick12_dialogs.h"

// The order is the layout: entry n belongs to button n, at row n / 4 and column n % 4. Entry 9,
// pure red, thus sits in row 2, column 1, both counted from 0. Moving an entry moves its button's
// colour.
const std::array<PickColour, 16> TSel16Col::Palette = {
    PickColours::FromParts(0, 0, 0), PickColours::FromParts(128, 0, 0),
    PickColours::FromParts(0, 128, 0), PickColours::FromParts(128, 128, 0),
    PickColours::FromParts(0, 0, 128), PickColours::FromParts(128, 0, 128),
    PickColours::FromParts(0, 128, 128), PickColours::FromParts(192, 192, 192),
    PickColours::FromParts(128, 128, 128), PickColours::FromParts(255, 0, 0),
    PickColours::FromParts(0, 255, 0), PickColours::FromParts(255, 255, 0),
    PickColours::FromParts(0, 0, 255), PickColours::FromParts(255, 0, 255),
    PickColours::FromParts(0, 255, 255), PickColours::FromParts(255, 255, 255)};

TSel16Col::TSel16Col(ProgramContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName("Sel16Col");
    setWindowTitle("Select");
    auto* layout = new QVBoxLayout(this);
    sample = new QLabel("Sample $1,000,000", this);
    sample->setAutoFillBackground(true);
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumHeight(30);
    layout->addWidget(sample);
    auto* grid = new QGridLayout;
    for (int n = 0; n < 16; ++n) {
        auto* button = new QPushButton(this);
        button->setFlat(true);
        button->setAutoFillBackground(true);
        button->setFixedSize(32, 24);
        QPalette colours = button->palette();
        colours.setColor(QPalette::Button, PickShownColour(Palette[static_cast<size_t>(n)]));
        button->setPalette(colours);
        Colours[static_cast<size_t>(n)] = button;
        grid->addWidget(button, n / 4, n % 4);
        // n is captured by value, as the loop variable is gone when a button is clicked.
        connect(button, &QPushButton::clicked, this, [this, n] { ColourClick(n); });
    }
    layout->addLayout(grid);
    auto* which = new QHBoxLayout;
    Font = new QRadioButton("Font", this);
    Background = new QRadioButton("Background", this);
    // One of the two must be on from the start; until the user switches, clicks change the
    // background.
    Background->setChecked(true);
    which->addWidget(Font);
    which->addWidget(Background);
    layout->addLayout(which);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    ShowSample();
}

// Clicks change this pair at once and a cancel does not restore it, so the caller has to look at
// the dialog's result before using it.
void TSel16Col::SetSample(PickColour font, PickColour background) {
    font_ = font;
    background_ = background;
    ShowSample();
}

void TSel16Col::ColourClick(int n) {
    // The method is public, so an index outside the palette is ignored here.
    if (n < 0 || n >= 16) return;
    (Font->isChecked() ? font_ : background_) = Palette[static_cast<size_t>(n)];
    ShowSample();
}

void TSel16Col::ShowSample() {
    QPalette colours = sample->palette();
    colours.setColor(QPalette::WindowText, PickShownColour(font_));
    colours.setColor(QPalette::Window, PickShownColour(background_));
    sample->setPalette(colours);
}

void TSel16Col::showEvent(QShowEvent* event) {
    PlaceSmallDialog(*this, {166, 86}, context_);
    QDialog::showEvent(event);
}

void TSel16Col::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}
