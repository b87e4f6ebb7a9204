/*
 * A dialog that edits a PickDisplayOptions object in place, without a separate copy to accept or
 * cancel. A click on a box or radio button runs Take, which copies the controls into the options,
 * lets SetupFlags settle them, shows the outcome through Reflect and then tells the owner through
 * changed_. Typing in a rate box takes a shorter path, IntRateMEExit, that leaves the boxes' text
 * alone. Showing the dialog reflects the options again, and hiding it stores the form.
 */
#include "pick12/windows/pick_options_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/windows/pick12_dialogs.h"

// The options and the context are held by reference and must outlive the dialog. Construction ends
// in Reflect and not Take, so changed_ is not called by it.
TPickOptions::TPickOptions(PickDisplayOptions& options, std::function<void()> changed, ProgramContext& context,
                           QWidget* parent)
    : QDialog(parent), options_(options), changed_(std::move(changed)), context_(context) {
    setObjectName("PickOptions");
    setWindowTitle("Display Options");
    resize(387, 414);
    auto* layout = new QVBoxLayout(this);
    ShowDecimals = new QCheckBox("Show Decimals", this);
    ShowDollars = new QCheckBox("Show Dollar Signs", this);
    HighlightLowest = new QCheckBox("Highlight Lowest Column", this);
    for (QCheckBox* box : {ShowDecimals, ShowDollars, HighlightLowest}) layout->addWidget(box);
    auto* payments = new QGroupBox("Premium Payments", this);
    auto* paymentsLayout = new QVBoxLayout(payments);
    // Radio buttons with the same parent exclude one another in Qt. The payments box as parent
    // keeps these four apart from Index and PVAC, which belong to the summaries box.
    Annual = new QRadioButton("A&nnual", payments);
    SemiAnnual = new QRadioButton("Semi-annual (&H)", payments);
    Quarterly = new QRadioButton("&Quarterly", payments);
    Monthly = new QRadioButton("&Monthly", payments);
    for (QRadioButton* button : {Annual, SemiAnnual, Quarterly, Monthly}) paymentsLayout->addWidget(button);
    layout->addWidget(payments);
    Accumulations = new QCheckBox("Show 5 Year Accumulations", this);
    Waivers = new QCheckBox("Show With Waivers", this);
    layout->addWidget(Accumulations);
    layout->addWidget(Waivers);
    auto* summaries = new QGroupBox(this);
    auto* summariesLayout = new QVBoxLayout(summaries);
    Show5Summary = new QCheckBox("Show 5 Year Time Value Summaries", summaries);
    Index = new QRadioButton("Indices", summaries);
    PVAC = new QRadioButton("Present Value Accumulated Cost", summaries);
    summariesLayout->addWidget(Show5Summary);
    summariesLayout->addWidget(Index);
    summariesLayout->addWidget(PVAC);
    auto* rates = new QFormLayout;
    IntRateME = new QLineEdit(summaries);
    // In an input mask 0 lets a digit stay blank and 9 demands one, so only the tax rate needs its
    // first digit. Both masks stop at 99.99.
    IntRateME->setInputMask("00.00");
    TaxRateME = new QLineEdit(summaries);
    TaxRateME->setInputMask("90.00");
    NetAfterTAx = new QLabel(summaries);
    rates->addRow("Interest Rate", IntRateME);
    rates->addRow("Tax Rate", TaxRateME);
    rates->addRow("Net After Tax", NetAfterTAx);
    summariesLayout->addLayout(rates);
    layout->addWidget(summaries);
    auto* ok = new QPushButton("OK", this);
    Button1 = new QPushButton("Save as default", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    // Take runs first, so the options match the controls before the callback saves them. The
    // callback may be unset.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Take();
        if (SaveAsDefault) SaveAsDefault();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        Take();
        hide();
    });
    // clicked and textEdited come from the user only; setChecked and setText do not send them, so
    // Reflect can fill the controls without starting another round.
    for (QCheckBox* box : {ShowDecimals, ShowDollars, HighlightLowest, Accumulations, Waivers, Show5Summary})
        connect(box, &QCheckBox::clicked, this, [this] { Take(); });
    for (QRadioButton* button : {Annual, SemiAnnual, Quarterly, Monthly, Index, PVAC})
        connect(button, &QRadioButton::clicked, this, [this] { Take(); });
    for (QLineEdit* edit : {IntRateME, TaxRateME})
        connect(edit, &QLineEdit::textEdited, this, [this] { IntRateMEExit(); });
    Reflect();
}

// While reflecting_ is on, Take returns at once, which keeps half-filled controls from being
// copied back into the options.
void TPickOptions::Reflect() {
    reflecting_ = true;
    ShowDecimals->setChecked(options_.showDecimals);
    ShowDollars->setChecked(options_.showDollars);
    HighlightLowest->setChecked(options_.highlightLowest);
    // perYear is the number of payments in a year, one of 1, 2, 4 and 12; another value matches
    // none of the four buttons.
    Annual->setChecked(options_.perYear == 1);
    SemiAnnual->setChecked(options_.perYear == 2);
    Quarterly->setChecked(options_.perYear == 4);
    Monthly->setChecked(options_.perYear == 12);
    auto show = [](QAbstractButton* button, const PickOption& option) {
        button->setChecked(option.checked);
        button->setEnabled(option.enabled);
    };
    show(Accumulations, options_.accumulations);
    show(Waivers, options_.waivers);
    show(Show5Summary, options_.show5Summary);
    show(Index, options_.index);
    show(PVAC, options_.pvac);
    IntRateME->setText(Shown(PickDisplayOptions::RateText(options_.interestRate)));
    TaxRateME->setText(Shown(PickDisplayOptions::RateText(options_.taxRate)));
    NetAfterTAx->setText(Shown(options_.NetAfterTaxText()));
    for (QWidget* widget : {static_cast<QWidget*>(IntRateME), static_cast<QWidget*>(TaxRateME),
                            static_cast<QWidget*>(NetAfterTAx)})
        widget->setEnabled(options_.ratesEnabled);
    reflecting_ = false;
}

// All controls are read before SetupFlags and Reflect, because Reflect overwrites them. The rate
// boxes are not read here: Reflect puts the options' rates back into them, so text that SetRates
// refused is replaced at the next click.
void TPickOptions::Take() {
    if (reflecting_) return;
    options_.showDecimals = ShowDecimals->isChecked();
    options_.showDollars = ShowDollars->isChecked();
    options_.highlightLowest = HighlightLowest->isChecked();
    // Annual is what remains when none of the other three is checked, so the result is always one
    // of the four values Reflect knows.
    options_.perYear = Monthly->isChecked() ? 12 : Quarterly->isChecked() ? 4 : SemiAnnual->isChecked() ? 2 : 1;
    options_.accumulations.checked = Accumulations->isChecked();
    options_.waivers.checked = Waivers->isChecked();
    options_.show5Summary.checked = Show5Summary->isChecked();
    options_.index.checked = Index->isChecked();
    options_.pvac.checked = PVAC->isChecked();
    options_.SetupFlags();
    Reflect();
    // Comes last, so the owner sees options that are already settled and shown.
    if (changed_) changed_();
}

// Both rates are passed together, though only one was edited. If SetRates refuses them, as it may
// halfway through typing, the net rate stays and the owner is not told. Only the net label is
// rewritten, since a full Reflect would reset the text and cursor under the user's hands.
void TPickOptions::IntRateMEExit() {
    if (!options_.SetRates(Kept(IntRateME->text()), Kept(TaxRateME->text()))) return;
    NetAfterTAx->setText(Shown(options_.NetAfterTaxText()));
    if (changed_) changed_();
}

void TPickOptions::showEvent(QShowEvent* event) {
    PlaceSmallDialog(*this, {70, 1}, context_);
    // Stored control states are not the options: they are shown over.
    Reflect();
    QDialog::showEvent(event);
}

void TPickOptions::hideEvent(QHideEvent* event) {
    // Both OK and closing the window hide the dialog, so either way the form is stored here.
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}
