/*
 * Shows the print options as check boxes, a title line and a years spin, and writes what the user
 * changes straight into the PickPrintOptions it was given. Take copies the boxes and the title
 * into the options, then Reflect copies the options back and sets which controls are enabled, so
 * the options' own rules have the last word. The reflecting_ flag keeps the two from calling each
 * other endlessly: while Reflect fills the controls, their signals are ignored. The buttons run
 * the callbacks handed over in the links, and most of them close the dialog afterwards.
 */
#include "pick12/windows/print_opt_form.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "engine/base/case_insensitive_path.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"
#include "pick12/core/pick_print_options.h"
#include "platform/desktop_opener.h"
#include "pick12/windows/pick12_dialogs.h"

namespace {

// The spin's arrows step by the print options' rules, not by one.
class PrintOptYearsSpin : public QSpinBox {
public:
    // The age is kept as a function, not a number, so each step asks for it anew.
    PrintOptYearsSpin(PickPrintOptions& options, std::function<int()> age, QWidget* parent)
        : QSpinBox(parent), options_(options), age_(std::move(age)) {}
    void stepBy(int steps) override {
        // The options may not hold what the spin shows, so they get the shown value before they
        // step from it.
        options_.SetSpinValue(value());
        // Only the direction of steps counts: a page key that asks for 10 at once still makes one
        // call. Without an age function the age passed is 0.
        options_.YearsToPrintClick_Spinner(steps > 0, age_ ? age_() : 0);
        setValue(options_.GetYearsToPrint());
    }

private:
    PickPrintOptions& options_;
    std::function<int()> age_;
};

}  // namespace

TPrintOpt::TPrintOpt(PickPrintOptions& options, PrintOptLinks links, ProgramContext& context, QWidget* parent)
    : QDialog(parent), options_(options), links_(std::move(links)), context_(context) {
    setObjectName("PrintOpt");
    setWindowTitle("Print Options");
    auto* layout = new QVBoxLayout(this);
    Summary = new QCheckBox("Include Summary of Products", this);
    BestRatings = new QCheckBox("Include Best Ratings in Summary", this);
    guide = new QCheckBox("Include Guide to Best Ratings", this);
    guide->hide();
    ModalPrem = new QCheckBox("Include Modal Premium in Summary", this);
    GenHeading = new QCheckBox("Include Generic Heading Titles", this);
    Disclosure = new QCheckBox("Include Vellomark Comparison Disclosure", this);
    PVACPage = new QCheckBox("Include PVAC Summary Page", this);
    GuarOnly = new QCheckBox("Print Guaranteed Premiums Only", this);
    License = new QCheckBox("Include License Number", this);
    CustomTitle = new QCheckBox("Customize Title", this);
    for (QCheckBox* box :
         {Summary, BestRatings, guide, ModalPrem, GenHeading, Disclosure, PVACPage, GuarOnly, License, CustomTitle}) {
        layout->addWidget(box);
        // Toggling also fires when Reflect ticks a box from code, which Take ignores through
        // reflecting_.
        connect(box, &QCheckBox::toggled, this, [this] { Take(); });
    }
    Title = new QLineEdit(this);
    layout->addWidget(Title);
    connect(Title, &QLineEdit::textEdited, this, [this] { Take(); });
    auto* years = new QFormLayout;
    YearsToPrint = new PrintOptYearsSpin(options_, links_.clientActualAge, this);
    // The range is set before valueChanged is connected. Raising the spin from its initial 0 to
    // the minimum therefore cannot overwrite the years in the options.
    YearsToPrint->setRange(PickPrintOptions::MinYears, PickPrintOptions::MaxYears);
    years->addRow("Total years to print", YearsToPrint);
    layout->addLayout(years);
    connect(YearsToPrint, &QSpinBox::valueChanged, this, [this](int value) {
        if (!reflecting_) options_.SetSpinValue(value);
    });

    auto* buttons = new QHBoxLayout;
    AMBest = new QPushButton("A.M. Best Guide", this);
    BitBtn1 = new QPushButton("Print Guide Now", this);
    BitBtn1->hide();
    BitBtn4 = new QPushButton("Print Disclosure Now", this);
    BitBtn2 = new QPushButton("Preview", this);
    BitBtn3 = new QPushButton("&Print", this);
    Button1 = new QPushButton("Save as default", this);
    auto* ok = new QPushButton("OK", this);
    for (QPushButton* button : {AMBest, BitBtn1, BitBtn4, BitBtn2, BitBtn3, Button1, ok}) buttons->addWidget(button);
    layout->addLayout(buttons);
    // Builds the handler of a button. The callback is captured by value, and an empty one is
    // skipped, but the dialog still closes when close is true.
    const auto run = [this](const std::function<void()>& action, bool close) {
        return [this, action, close] {
            if (action) action();
            if (close) accept();
        };
    };
    connect(AMBest, &QPushButton::clicked, this, [this] { AMBestClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, run(links_.printGuide, true));
    connect(BitBtn4, &QPushButton::clicked, this, run(links_.printDisclosure, true));
    connect(BitBtn2, &QPushButton::clicked, this, run(links_.preview, false));
    connect(BitBtn3, &QPushButton::clicked, this, run(links_.print, true));
    connect(Button1, &QPushButton::clicked, this, run(links_.saveAsDefault, true));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Comes before the first Reflect, which reads the enabled states from the options.
    options_.CanAmBestSetup(links_.canadian);
    Reflect();
}

// Must leave reflecting_ false at its end, since Take and the years spin write nothing while it is
// set.
void TPrintOpt::Reflect() {
    reflecting_ = true;
    const std::pair<QCheckBox*, bool> boxes[] = {
        {Summary, options_.summary},       {BestRatings, options_.bestRatings}, {guide, options_.guide},
        {ModalPrem, options_.modalPrem},   {GenHeading, options_.genHeading},   {Disclosure, options_.disclosure},
        {PVACPage, options_.pvacPage},     {GuarOnly, options_.guarOnly},       {License, options_.license},
        {CustomTitle, options_.customTitle}};
    for (const auto& [box, on] : boxes) box->setChecked(on);
    // Setting the same text again would put the cursor of someone typing in it at the end.
    const QString title = Shown(options_.title);
    if (Title->text() != title) Title->setText(title);
    // The years were set by the options' rules, and this emits valueChanged; the flag stops the
    // value from being written back.
    YearsToPrint->setValue(options_.GetYearsToPrint());
    BestRatings->setEnabled(options_.BestRatingsEnabled());
    ModalPrem->setEnabled(options_.ModalPremEnabled());
    AMBest->setEnabled(options_.AmBestEnabled());
    guide->setEnabled(false);
    Title->setEnabled(options_.TitleEnabled());
    License->setVisible(options_.licenseVisible);
    reflecting_ = false;
}

void TPrintOpt::showEvent(QShowEvent* event) {
    // The stored control states are not the options: they are shown over.
    reflecting_ = true;
    PlaceSmallDialog(*this, {1, 1}, context_);
    // Besides showing the options, this clears reflecting_, so the user's changes count again from
    // here.
    Reflect();
    QDialog::showEvent(event);
}

void TPrintOpt::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}

// Copies every box, not just the one that changed, because all of them share this handler. The
// years are left out, as the spin writes them by itself.
void TPrintOpt::Take() {
    if (reflecting_) return;
    options_.summary = Summary->isChecked();
    options_.bestRatings = BestRatings->isChecked();
    options_.guide = guide->isChecked();
    options_.modalPrem = ModalPrem->isChecked();
    options_.genHeading = GenHeading->isChecked();
    options_.disclosure = Disclosure->isChecked();
    options_.pvacPage = PVACPage->isChecked();
    options_.guarOnly = GuarOnly->isChecked();
    options_.license = License->isChecked();
    options_.customTitle = CustomTitle->isChecked();
    options_.title = Kept(Title->text());
    // A changed option can enable or disable other controls, so the dialog is refreshed after each
    // change.
    Reflect();
}

void TPrintOpt::AMBestClick() {
    // The guide is named without a folder, and NativePath turns that name into the path to open.
    // Without an opener the button does nothing.
    if (links_.opener) links_.opener->open(NativePath("guide.htm"));
}
