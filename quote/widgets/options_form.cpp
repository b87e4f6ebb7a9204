/*
 * Edits the rates, years and premium side kept in the TInfoRec record, and holds the option
 * character that decides which tabs and captions appear. ShowOptionsPageControl turns that option
 * into a page layout and ArrangeTabs rebuilds the tab bar from it; a click on a switch tab changes
 * the option and takes the same path again. Stepped years and a clicked premium side are written
 * to the record at once, the rates only on Okay or when the dialog hides. Each showing reloads the
 * controls from the record.
 */
#include "quote/widgets/options_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "frame/core/engine_wrappers.h"
#include "frame/widgets/form_ini.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/xr_spin_edit.h"

namespace {

// The rate as the mask holds it: "07.00".
double RateOf(const QLineEdit* edit) { return edit->text().toDouble(); }

}  // namespace

TOptionsForm::TOptionsForm(ProgramContext& context, Prompter* prompter) : context_(context) {
    setObjectName("OptionsForm");
    setWindowTitle("Options");
    auto* layout = new QVBoxLayout(this);
    // This is a bare tab bar, not a tab widget: PValue stays below it whichever tab is current,
    // and a switch tab changes fOption_ instead of bringing up another page.
    OptionsPageControl = new QTabBar(this);
    OptionsPageControl->setObjectName("OptionsPageControl");
    OptionsPageControl->setExpanding(false);
    OptionsPageControl->setUsesScrollButtons(false);
    layout->addWidget(OptionsPageControl);

    PValue = new QWidget(this);
    PValue->setObjectName("PValue");
    auto* page = new QVBoxLayout(PValue);
    lbPresentValue = new QLabel("Present Value -- Parameter Selection", PValue);
    QFont bold = lbPresentValue->font();
    bold.setBold(true);
    lbPresentValue->setFont(bold);
    page->addWidget(lbPresentValue);

    gbInterestRate = new QGroupBox(PValue);
    gbInterestRate->setObjectName("gbInterestRate");
    auto* rates = new QGridLayout(gbInterestRate);
    auto rateEdit = [this](const char* name, const char* text) {
        auto* edit = new QLineEdit(gbInterestRate);
        edit->setObjectName(name);
        // The mask takes two digits, a point and two digits, so a rate can run from 00.00 to
        // 99.99. FormSaveOptions passes this text on as it stands.
        edit->setInputMask("00.00");
        edit->setMaxLength(5);
        edit->setText(text);
        edit->setFixedWidth(60);
        // Both edits share one handler because the after tax figure depends on both rates.
        connect(edit, &QLineEdit::editingFinished, this, [this] { meIntRateChange(); });
        return edit;
    };
    meIntRate = rateEdit("meIntRate", "07.00");
    meTaxRate = rateEdit("meTaxRate", "50.00");
    lbATIValue = new QLabel(gbInterestRate);
    lbATIValue->setObjectName("lbATIValue");
    rates->addWidget(new QLabel("Net Interest (To Discount):", gbInterestRate), 0, 0);
    rates->addWidget(meIntRate, 0, 1);
    rates->addWidget(new QLabel("%", gbInterestRate), 0, 2);
    rates->addWidget(new QLabel("Tax Rate:", gbInterestRate), 1, 0);
    rates->addWidget(meTaxRate, 1, 1);
    rates->addWidget(new QLabel("%", gbInterestRate), 1, 2);
    rates->addWidget(new QLabel("After Tax Interest:", gbInterestRate), 2, 0);
    rates->addWidget(lbATIValue, 2, 1);
    page->addWidget(gbInterestRate);

    auto* years = new QGridLayout;
    auto spinEdit = [this, prompter](const char* name) {
        auto* spin = new TxrSpinEdit(prompter, PValue);
        spin->setObjectName(name);
        spin->SetMin(0);
        spin->SetMax(100);
        // The buttons step years and age together in place of their own stepping.
        connect(spin, &TxrSpinEdit::OnClick_Spinner, this, [this](TUDBtnType direction) { Spinner(direction == btNext); });
        return spin;
    };
    seTotalYears2 = spinEdit("seTotalYears2");
    seCompareToAge2 = spinEdit("seCompareToAge2");
    connect(seTotalYears2, &TxrSpinEdit::OnExit_Edit, this, [this] { seTotalYears2Exit(); });
    ebNearestAge2 = new QLineEdit(PValue);
    ebNearestAge2->setObjectName("ebNearestAge2");
    ebNearestAge2->setEnabled(false);
    ebNearestAge2->setFixedWidth(50);
    years->addWidget(new QLabel("Total Years To Accumulate And Compare:", PValue), 0, 0);
    years->addWidget(seTotalYears2, 0, 1);
    years->addWidget(new QLabel("Compare To Age:", PValue), 1, 0);
    years->addWidget(seCompareToAge2, 1, 1);
    years->addWidget(new QLabel("Nearest Age:", PValue), 2, 0);
    years->addWidget(ebNearestAge2, 2, 1);
    page->addLayout(years);

    gbHighLow = new QGroupBox("Use High Or Low Premiums", PValue);
    gbHighLow->setObjectName("gbHighLow");
    auto* highLow = new QHBoxLayout(gbHighLow);
    rbHigh = new QRadioButton("Guaranteed (High)", gbHighLow);
    rbLow = new QRadioButton("Current (Low)", gbHighLow);
    // Only clicked is connected below, so checking a button in code, here or in FormLoadZEBInfo,
    // does not write to the record.
    rbLow->setChecked(true);
    highLow->addWidget(rbHigh);
    highLow->addWidget(rbLow);
    connect(rbHigh, &QRadioButton::clicked, this, [this] { rbHighLowClick(); });
    connect(rbLow, &QRadioButton::clicked, this, [this] { rbHighLowClick(); });
    page->addWidget(gbHighLow);

    btnOkayClick = new QPushButton("Okay", PValue);
    btnOkayClick->setObjectName("btnOkayClick");
    btnOkayClick->setDefault(true);
    // Accepting hides the dialog, so hideEvent saves the rates once more; the second save writes
    // the same text.
    connect(btnOkayClick, &QPushButton::clicked, this, [this] {
        FormSaveOptions();
        accept();
    });
    page->addWidget(btnOkayClick, 0, Qt::AlignRight);
    layout->addWidget(PValue);

    // Wide enough for the three tabs side by side.
    setMinimumWidth(560);
    // Connected only after all widgets exist, since the handler reaches into them.
    connect(OptionsPageControl, &QTabBar::currentChanged, this, [this](int index) { OptionsPageControlChange(index); });
    ShowOptionsPageControl();
}

void TOptionsForm::MakeExtraTabSheetsVisible(bool visible) {
    extraVisible_ = visible;
    // Only the tabs are rebuilt here. Captions and position stay those last stored by
    // ShowOptionsPageControl.
    ArrangeTabs(QuoteValueOptions::PageFor(fOption_, extraVisible_));
}

void TOptionsForm::ShowOptionsPageControl() {
    const OptionsPageLayout page = QuoteValueOptions::PageFor(fOption_, extraVisible_);
    // Some options bring no captions of their own. For these the captions, tab position and rate
    // box visibility of the earlier option stay in force, which is why they are kept in members.
    if (page.captionsChange) {
        pvalueCaption_ = page.caption;
        switch1_ = page.switch1;
        switch2_ = page.switch2;
        position_ = page.position;
        lbPresentValue->setText(QString::fromStdString(page.parameterLabel));
        gbInterestRate->setVisible(page.ratesShown);
    }
    if (fOption_ == 'S') AdjustCompareToAgeInfo();
    ArrangeTabs(page);
}

// The tab bar holds the parameter page's tab (when shown) among the two
// switch pages (when visible), in the order of the option.
void TOptionsForm::ArrangeTabs(const OptionsPageLayout& page) {
    // Removing and adding tabs makes the bar send currentChanged. Without this flag
    // OptionsPageControlChange would take that for a user's choice, change the option and start
    // another rebuild in the middle of this one.
    arranging_ = true;
    while (OptionsPageControl->count() > 0) OptionsPageControl->removeTab(0);
    // The old indexes mean nothing once the tabs are gone, and a page that is not added again must
    // read as absent.
    pvalueTab_ = sheet1Tab_ = sheet2Tab_ = -1;
    std::vector<int> order;  // 0 parameter page, 1 and 2 the switch pages
    if (extraVisible_) order = {1, 2};
    // The position is capped at the number of switch pages. With position_ 1 and both switch pages
    // the order becomes 1, 0, 2; with none of them the cap gives 0 and the parameter page stands
    // alone.
    if (page.tabShown) order.insert(order.begin() + std::min<int>(position_, static_cast<int>(order.size())), 0);
    for (int which : order) {
        const std::string& caption = which == 0 ? pvalueCaption_ : which == 1 ? switch1_ : switch2_;
        const int tab = OptionsPageControl->addTab(QString::fromStdString(caption));
        (which == 0 ? pvalueTab_ : which == 1 ? sheet1Tab_ : sheet2Tab_) = tab;
    }
    // Done while arranging_ is still set, so that selecting the tab does not count as a click.
    if (pvalueTab_ >= 0 && page.activate) OptionsPageControl->setCurrentIndex(pvalueTab_);
    OptionsPageControl->setVisible(OptionsPageControl->count() > 0);
    arranging_ = false;
}

void TOptionsForm::OptionsPageControlChange(int index) {
    // An index of -1 means that no tab is current. The parameter page's own tab belongs to the
    // present option, so choosing it changes nothing.
    if (arranging_ || index < 0 || index == pvalueTab_) return;
    // The new option depends on the present one as well as on the switch page chosen. Any tab left
    // at this point that is not the first switch page is the second.
    fOption_ = QuoteValueOptions::OptionForSwitchPage(fOption_, index == sheet1Tab_ ? 1 : 2);
    ShowOptionsPageControl();
}

void TOptionsForm::FormLoadZEBInfo() {
    TInfoRec* info = Util::InfoRec();
    // Without a record the controls keep what they show.
    if (!info) return;
    const double interest = Util::LocGetBCDValue(info->xpv_int_rate, 2, 2);
    const double tax = Util::LocGetBCDValue(info->xpv_tax_rate, 2, 2);
    meIntRate->setText(QString::fromStdString(QuoteValueOptions::RateText(interest)));
    meTaxRate->setText(QString::fromStdString(QuoteValueOptions::RateText(tax)));
    // setText does not send editingFinished, so meIntRateChange will not run and the after tax
    // figure is set here.
    lbATIValue->setText(QString::fromStdString(QuoteValueOptions::AfterTaxText(interest, tax)));
    // The ages come from the first client entry. values_ must be loaded before ShowValues, which
    // copies from it into the controls.
    values_.Load(info->ClientInfo[0].ActualAge, info->ClientInfo[0].NearestAge, info->xpv_years);
    ShowValues();
    rbHigh->setChecked(info->xpv_high_side);
    rbLow->setChecked(!info->xpv_high_side);
}

// Writes back the two rates only; the years and the premium side have their own handlers,
// StoreYears and rbHighLowClick.
void TOptionsForm::FormSaveOptions() {
    TInfoRec* info = Util::InfoRec();
    if (!info) return;
    Util::LocPut4DigitBCDValue(meIntRate->text().toLatin1().constData(), info->xpv_int_rate);
    Util::LocPut4DigitBCDValue(meTaxRate->text().toLatin1().constData(), info->xpv_tax_rate);
}

void TOptionsForm::AdjustCompareToAgeInfo() {
    values_.AdjustCompareToAgeInfo();
    ShowValues();
}

void TOptionsForm::meIntRateChange() {
    lbATIValue->setText(QString::fromStdString(QuoteValueOptions::AfterTaxText(RateOf(meIntRate), RateOf(meTaxRate))));
}

void TOptionsForm::rbHighLowClick() {
    // The two radio buttons exclude each other, so rbHigh alone tells the side: unchecked means
    // the current, low premiums.
    if (TInfoRec* info = Util::InfoRec()) info->xpv_high_side = rbHigh->isChecked();
}

void TOptionsForm::seTotalYears2Exit() {
    // The typed number passes through values_ first, and StoreYears then shows what values_ made
    // of it, which may also move the age.
    values_.LeaveTotalYears(seTotalYears2->GetValue());
    StoreYears();
}

// Both spin edits call this, so a step on either one moves the same pair of values.
void TOptionsForm::Spinner(bool up) {
    if (up)
        values_.SpinUp();
    else
        values_.SpinDown();
    StoreYears();
}

void TOptionsForm::ShowValues() {
    seTotalYears2->SetValue(values_.ShownTotalYears());
    seCompareToAge2->SetValue(values_.ShownCompareToAge());
    ebNearestAge2->setText(QString::number(values_.NearestAge()));
}

// The agent's years go into the settings record as soon as they change.
void TOptionsForm::StoreYears() {
    ShowValues();
    // The record holds 16 bits, hence the cast. It takes Years(), while the spin edits show
    // ShownTotalYears() and ShownCompareToAge().
    if (TInfoRec* info = Util::InfoRec()) info->xpv_years = static_cast<int16_t>(values_.Years());
}

void TOptionsForm::OnOptionsFormShow() {
    Util::LoadSaveDefaultFormIni(context_, *this, true);
    // The previous showing's years first (0 at the first), then the record's.
    AdjustCompareToAgeInfo();
    FormLoadZEBInfo();
    // Must follow the load: for option 'S' this adjusts the compare age again, now from the
    // record's years and ages.
    ShowOptionsPageControl();
}

void TOptionsForm::showEvent(QShowEvent* event) {
    // The controls are filled before the base class handles the event.
    OnOptionsFormShow();
    QDialog::showEvent(event);
}

// Runs however the dialog is closed, so the rates are kept even when Okay was not pressed.
void TOptionsForm::hideEvent(QHideEvent* event) {
    Util::LoadSaveDefaultFormIni(context_, *this, false);
    FormSaveOptions();
    QDialog::hideEvent(event);
}
