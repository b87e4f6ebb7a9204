/*
 * Keeps the option tabs and the options model in step through a list of bindings, each a push from
 * model to control and a pull back. A user action goes through Run: it pulls the controls into the
 * model, calls a model handler, pushes the results back and refreshes the report. While values are
 * pushed, pushing_ is set and Run returns at once, so writing a control cannot start another
 * calculation. Two calculator tabs are built first, then one function builds both analysis tabs
 * from an index. The event filter adds what signals do not cover: clicks, focus changes and the
 * keys of the amount and rate boxes.
 */
#include "calculators/windows/ifca_options_form.h"

#include <algorithm>
#include <optional>

#include <QComboBox>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "calculators/windows/amount_box_guard.h"
#include "calculators/windows/var_entry_form.h"
#include "frame/core/process_setup.h"
#include "frame/core/text_routines.h"
#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/xr_spin_edit.h"
#include "platform/prompter.h"

// Static, so the mode is shared by the amount boxes of the window and outlives it. The Insert key
// flips it in eventFilter.
bool TfrmIFCAOptions::KeyInsertMode = false;

namespace {

// Both ends are included when the step meets them: 10000 to 50000 by 2500 gives 17 entries. The
// step must be positive, or the loop would not advance.
QStringList OptionsSteps(int from, int to, int step) {
    QStringList items;
    for (int value = from; value <= to; value += step) items << QString::number(value);
    return items;
}

// The choices for the capital boxes of both analysis tabs, ascending; the deposits box takes a
// copy without the two largest, so the order matters.
const QStringList OptionsCapitalList = {"0",      "1,000",   "5,000",   "10,000",  "25,000",   "50,000",
                                        "75,000", "100,000", "250,000", "500,000", "1,000,000"};

// The list is a suggestion and other values may be typed. NoInsert keeps Enter from adding a typed
// value to the list. The length limit holds for text set by code too, which QLineEdit cuts to fit.
QComboBox* OptionsCombo(QWidget* parent, const char* name, const QStringList& items, int maxLength) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->lineEdit()->setMaxLength(maxLength);
    return combo;
}

// Five characters hold a rate such as "12.50". The box is marked as holding no amount because it
// takes a percentage and has no amount rule.
QLineEdit* OptionsRate(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(5);
    AmountBoxGuard::MarkNoAmount(*edit);
    return edit;
}

// The range starts at 0 and ends at max, both included; the prompter is handed on to the control.
TxrSpinEdit* OptionsSpin(Prompter* prompter, QWidget* parent, const char* name, int max) {
    auto* spin = new TxrSpinEdit(prompter, parent);
    spin->setObjectName(name);
    spin->SetMin(0);
    spin->SetMax(max);
    return spin;
}

// An amount box's text reaches the model only once its rule takes it: a
// text on its way to a refusal never counts.
void OptionsPullAmount(const QString& shown, const AmountBoxRule& rule, std::string& field) {
    // On a refusal the field keeps the last accepted text, so a handler run meanwhile calculates
    // with that one. The next ShowValues then finds the box differing from the field and puts the
    // accepted text back.
    const std::string text = shown.toStdString();
    if (!CalcText::AmountRefusal(rule.field, text, rule.limit)) field = text;
}

QLabel* OptionsLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// The callbacks closeReport, showReport and refreshReport, the prompter and the variable entry
// window may be missing; this class tests for them before using them itself. The order of the
// set-up matters: controls and bindings, then the stored layout, then the model's values, then the
// first calculation.
TfrmIFCAOptions::TfrmIFCAOptions(ProgramContext& context, IfcaOptionsModel& model, Services services, QWidget* parent)
    : QDialog(parent), context_(context), model_(model), services_(std::move(services)) {
    setObjectName("frmIFCAOptions");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl1");
    layout->addWidget(pages_);
    // The tabs are added in the order of the model's tab numbers. PageChange receives the tab's
    // position and ShowValues selects by activeTab, so a tab inserted here must be numbered to
    // match in the model.
    BuildCalculatorTabs();
    BuildAnalysisTab(0);
    BuildAnalysisTab(1);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("btnClose");
    close->setAutoDefault(false);
    auto* details = new QPushButton("Display Year by Year Results", this);
    details->setObjectName("btnViewDetails");
    details->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(details);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Hides the window without ending it as a dialog, so its controls keep their state for the
    // next showing; the report goes with it.
    connect(close, &QPushButton::clicked, this, [this] {
        hide();
        if (services_.closeReport) services_.closeReport();
    });
    // The report is brought up after Run has pushed the results and refreshed it, so it does not
    // appear with the previous figures.
    connect(details, &QPushButton::clicked, this, [this] {
        Run([this] { model_.DoViewDetails(); });
        if (services_.showReport) services_.showReport();
    });
    // Qt emits this after the switch, so both steps, leaving the old tab and entering the new one,
    // run here in that order. ShowValues also switches tabs, and the test of pushing_ keeps that
    // from counting as the user's change.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (pushing_) return;
        Run([this, tab] {
            model_.PageChanging();
            model_.PageChange(tab);
        });
    });
    // Nothing stored keeps this size at the top of the screen.
    resize(630, 600);
    move(x(), 1);
    // The boxes the layout restores are the model's to fill: no handler runs.
    pushing_ = true;
    // Restoring may alter the boxes and raise their change signals; with pushing_ set these reach
    // Run and stop there.
    Util::LoadDefaultFormIni(context_, *this);
    pushing_ = false;
    // Has to come before the first Run. Run starts with PullAll, which would otherwise copy the
    // newly built or restored boxes over the model's values.
    ShowValues();
    // A first calculation, so that what the handler derives is on screen before the user changes
    // anything. It also calls refreshReport, if set, while the constructor is still running.
    Run([this] { model_.cbxGrossAnnualIncomeChange(); });
}

// The Close button and Escape both just hide the window, so the layout is saved here and not in a
// close handler.
void TfrmIFCAOptions::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}

// Reads the controls of every tab, not just the visible one, so a handler sees the whole window's
// state. Bindings for output, such as labels, have an empty pull.
void TfrmIFCAOptions::PullAll() {
    for (Binding& binding : bindings_) binding.pull();
}

// Pushes run in the order the bindings were added, which the list of years relies on. The flag is
// cleared at the end and not put back to its former value, so a caller that still needs it set
// must not call this in between.
void TfrmIFCAOptions::ShowValues() {
    pushing_ = true;
    for (Binding& binding : bindings_) binding.push();
    pages_->setCurrentIndex(model_.activeTab);
    setWindowTitle(QString::fromStdString(model_.caption));
    pushing_ = false;
}

// The single way from a user action to the model. The order is fixed: pulling after the handler
// would overwrite its results, and refreshing before ShowValues would leave the window behind the
// report. A call that arrives during a push is dropped, which ends the loop of a control's change
// signal setting the control again.
void TfrmIFCAOptions::Run(const std::function<void()>& handler) {
    if (pushing_) return;
    PullAll();
    try {
        // A text that does not convert ends the handler part way. What it had changed by then is
        // still shown and the report still refreshed; other exceptions pass through to the caller.
        handler();
    } catch (const ConversionError& e) {
        // Without a prompter the message is dropped and the window carries on.
        if (services_.prompter) services_.prompter->Error(Util::ApplicationTitle, e.what());
    }
    ShowValues();
    if (services_.refreshReport) services_.refreshReport();
}

void TfrmIFCAOptions::BuildCalculatorTabs() {
    // The member pointer names the model field, so one lambda serves the text boxes of both
    // calculator tabs. The text is compared before it is set because setText moves the caret to
    // the end, which would disturb someone typing in the middle.
    auto bindText = [this](QLineEdit* edit, std::string IfcaOptionsModel::*field) {
        bindings_.push_back({[this, edit, field] {
                                 const QString text = QString::fromStdString(model_.*field);
                                 if (edit->text() != text) edit->setText(text);
                             },
                             [this, edit, field] { model_.*field = edit->text().toStdString(); }});
    };
    // Labels are output: the pull does nothing, and PullAll can still call it without a test.
    auto bindLabel = [this](QLabel* label, std::string IfcaOptionsModel::*field) {
        bindings_.push_back({[this, label, field] { label->setText(QString::fromStdString(model_.*field)); }, [] {}});
    };
    // The blocker stops OnChange while the model's value is written, in addition to the pushing_
    // test in Run.
    auto bindSpin = [this](TxrSpinEdit* spin, int IfcaOptionsModel::*field) {
        bindings_.push_back({[this, spin, field] {
                                 const QSignalBlocker blocker(spin);
                                 if (spin->GetValue() != model_.*field) spin->SetValue(model_.*field);
                             },
                             [this, spin, field] { model_.*field = spin->GetValue(); }});
    };
    // currentTextChanged reports typing as well as a choice from the list, so the handler runs
    // after each keystroke that alters the text.
    auto onChange = [this](QComboBox* combo, void (IfcaOptionsModel::*handler)()) {
        connect(combo, &QComboBox::currentTextChanged, this, [this, handler] { Run([this, handler] { (model_.*handler)(); }); });
    };
    using AmountBox = IfcaOptionsModel::AmountBox;
    // The amount boxes under their rule; typed, they take digits, "." and ",".
    auto bindAmount = [this](QComboBox* combo, std::string IfcaOptionsModel::*field, AmountBox box,
                             void (IfcaOptionsModel::*handler)()) {
        // The rule is fetched once and copied into the pull, the change handler and the guard, so
        // the three agree on which text is refused.
        const AmountBoxRule rule = IfcaOptionsModel::AmountRule(box);
        bindings_.push_back({[this, combo, field] {
                                 const QString text = QString::fromStdString(model_.*field);
                                 if (combo->currentText() != text) combo->setEditText(text);
                             },
                             [this, combo, field, rule] { OptionsPullAmount(combo->currentText(), rule, model_.*field); }});
        // A text on its way to a refusal changes nothing: the box keeps it
        // until it is left.
        connect(combo, &QComboBox::currentTextChanged, this, [this, handler, rule](const QString& text) {
            if (!CalcText::AmountRefusal(rule.field, text.toStdString(), rule.limit))
                Run([this, handler] { (model_.*handler)(); });
        });
        // The guard judges the box when it is left; the change handler above stays silent about a
        // refused text, so the message comes from here.
        AmountBoxGuard::Install(*combo, rule, AmountBoxGuard::Keys::Numbers, services_.prompter);
    };

    {
        auto* page = new QWidget(pages_);
        auto* form = new QFormLayout(page);
        form->addRow(new QLabel("Should a breadwinner die, the financial impact for dependents\n"
                                "is the loss of the breadwinner's income.  The following\n"
                                "will calculate the money needed for a replacement income.",
                                page));
        // The steps widen with the income: 2,500 up to 50000, 5,000 up to 100000, then 10,000 up
        // to 150000. Each range starts one step above the end of the last, so no entry appears
        // twice.
        auto* gross = OptionsCombo(page, "cbxGrossAnnualIncome",
                                   OptionsSteps(10000, 50000, 2500) + OptionsSteps(55000, 100000, 5000) +
                                       OptionsSteps(110000, 150000, 10000) +
                                       QStringList{"175000", "200000", "225000", "250000", "300000", "350000",
                                                   "400000", "500000", "750000", "1000000"},
                                   13);
        form->addRow("Gross Annual Income of Breadwinner (before tax)", gross);
        bindAmount(gross, &IfcaOptionsModel::cbxGrossAnnualIncome, AmountBox::GrossAnnualIncome,
                   &IfcaOptionsModel::cbxGrossAnnualIncomeChange);
        auto* percentage = OptionsCombo(page, "cbxPercentageForDependents", OptionsSteps(10, 100, 5), 5);
        form->addRow("Percentage of Income required by Dependents %", percentage);
        // The percentage and the other income use the gross income's handler, so a change in one
        // of the three repeats the same calculation from all of them.
        bindAmount(percentage, &IfcaOptionsModel::cbxPercentageForDependents, AmountBox::PercentageForDependents,
                   &IfcaOptionsModel::cbxGrossAnnualIncomeChange);
        // Kept so that eventFilter can recognise this box, whose keys are more restricted than
        // those of the other amounts.
        percentage_ = percentage->lineEdit();
        auto* replacement = OptionsLabel(page, "lbReplacementIncome");
        form->addRow("Replacement Income required if Breadwinner dies.", replacement);
        bindLabel(replacement, &IfcaOptionsModel::lbReplacementIncome);
        auto* other = OptionsCombo(page, "cbxOtherIncome",
                                   QStringList{"0", "500"} + OptionsSteps(1000, 10000, 1000) +
                                       OptionsSteps(12500, 40000, 2500) + QStringList{"45000", "50000"},
                                   13);
        form->addRow("Other Income (government/group income benefits)", other);
        bindAmount(other, &IfcaOptionsModel::cbxOtherIncome, AmountBox::OtherIncome,
                   &IfcaOptionsModel::cbxGrossAnnualIncomeChange);
        auto* net = OptionsLabel(page, "lbNetReplacementForDependents");
        form->addRow("Net replacement income required by dependents", net);
        bindLabel(net, &IfcaOptionsModel::lbNetReplacementForDependents);
        auto* age = OptionsCombo(page, "cbxBreadwinnerAge", OptionsSteps(0, 99, 1), 2);
        AmountBoxGuard::MarkNoAmount(*age);
        // Filling an empty combo box selects its first entry, here "0"; -1 leaves the box blank
        // instead. It is done before the change handler is connected, so it starts no calculation.
        age->setCurrentIndex(-1);
        form->addRow("Age of Breadwinner", age);
        bindText(age->lineEdit(), &IfcaOptionsModel::cbxBreadwinnerAge);
        onChange(age, &IfcaOptionsModel::cbxBreadwinnerAgeChange);
        auto* years = OptionsCombo(page, "cbxNumYearsRequired", OptionsSteps(0, 82, 1), 2);
        AmountBoxGuard::MarkNoAmount(*years);
        form->addRow("Number of years this income will be required", years);
        // The list runs from 0 to numYearsItems and so has one entry more than that number: 82
        // matches the 83 entries built above, while 40 rebuilds the list as 0 to 40. Clearing also
        // empties the text, so it is saved and put back. This binding stands before the one for
        // the text, which then sets the model's value into the finished list.
        bindings_.push_back({[this, years] {
                                 if (years->count() != model_.numYearsItems + 1) {
                                     const QString text = years->currentText();
                                     years->clear();
                                     years->addItems(OptionsSteps(0, model_.numYearsItems, 1));
                                     years->setCurrentText(text);
                                 }
                             },
                             [] {}});
        bindText(years->lineEdit(), &IfcaOptionsModel::cbxNumYearsRequired);
        onChange(years, &IfcaOptionsModel::cbxNumYearsRequiredChange);
        auto* inflation = OptionsRate(page, "meIRCInflationRate");
        auto* label11 = OptionsLabel(page, "Label11");
        form->addRow(label11, inflation);
        bindLabel(label11, &IfcaOptionsModel::Label11);
        bindText(inflation, &IfcaOptionsModel::meIRCInflationRate);
        auto* interest = OptionsRate(page, "meIRCInterestRate");
        auto* label12 = OptionsLabel(page, "Label12");
        form->addRow(label12, interest);
        bindLabel(label12, &IfcaOptionsModel::Label12);
        bindText(interest, &IfcaOptionsModel::meIRCInterestRate);
        // These two assignments replace the lists, and the retirement tab below appends to them.
        // The blocks must stay in this order, or the first boxes added would be lost to
        // eventFilter.
        calculatorRates_ = {inflation, interest};
        // Age and years are no money amounts, yet they are listed here so that they get the same
        // treatment of digits, arrows and Insert.
        calculatorAmounts_ = {gross->lineEdit(), percentage_, other->lineEdit(), age->lineEdit(), years->lineEdit()};
        pages_->addTab(page, IfcaOptionsModel::TabCaptions[IfcaOptionsModel::IncomeReplacementTab]);
    }
    {
        auto* page = new QWidget(pages_);
        auto* form = new QFormLayout(page);
        auto* current = OptionsSpin(services_.prompter, page, "seCurrentAge", 99);
        form->addRow("Your Current Age", current);
        bindSpin(current, &IfcaOptionsModel::seCurrentAge);
        // The current age reacts to each change, whereas the two spin boxes below wait for their
        // exit signal, so their handlers do not run on a half-typed number.
        connect(current, &TxrSpinEdit::OnChange, this, [this] { Run([this] { model_.seCurrentAgeChange(); }); });
        // Entering the box runs the handler too, so the analysis age follows.
        currentAge_ = current->Edit();
        currentAge_->installEventFilter(this);
        auto* retire = OptionsSpin(services_.prompter, page, "seRetirementAge", 99);
        form->addRow("The age you plan to retire", retire);
        bindSpin(retire, &IfcaOptionsModel::seRetirementAge);
        connect(retire, &TxrSpinEdit::OnExit_Edit, this, [this] { Run([this] { model_.seRetirementAgeExit(); }); });
        auto* incomeYears = OptionsSpin(services_.prompter, page, "seNumYearsIncomeNeededFor", 99);
        auto* label21 = OptionsLabel(page, "Label21");
        form->addRow(label21, incomeYears);
        bindLabel(label21, &IfcaOptionsModel::Label21);
        bindSpin(incomeYears, &IfcaOptionsModel::seNumYearsIncomeNeededFor);
        connect(incomeYears, &TxrSpinEdit::OnExit_Edit, this,
                [this] { Run([this] { model_.seNumYearsIncomeNeededForExit(); }); });
        auto* income = OptionsCombo(page, "cbxAnnualIncomeToReceive",
                                    QStringList{"5000"} + OptionsSteps(10000, 50000, 2500) +
                                        OptionsSteps(55000, 100000, 5000) + QStringList{"150000", "200000", "250000"},
                                    9);
        auto* label19 = OptionsLabel(page, "Label19");
        form->addRow(label19, income);
        bindLabel(label19, &IfcaOptionsModel::Label19);
        // Income and savings share one handler, so changing either brings the labels of this tab
        // up to date.
        bindAmount(income, &IfcaOptionsModel::cbxAnnualIncomeToReceive, AmountBox::AnnualIncomeToReceive,
                   &IfcaOptionsModel::UpdateERCLabels);
        auto* savings = OptionsCombo(page, "cbxInitialSavings",
                                     OptionsSteps(0, 10000, 1000) + OptionsSteps(12500, 40000, 2500) +
                                         OptionsSteps(45000, 100000, 5000) +
                                         QStringList{"125000", "150000", "175000", "200000", "250000"},
                                     9);
        form->addRow("How much have you already saved for retirement?", savings);
        bindAmount(savings, &IfcaOptionsModel::cbxInitialSavings, AmountBox::InitialSavings,
                   &IfcaOptionsModel::UpdateERCLabels);
        // This table and the next are matched by position: entry i of the labels is the caption of
        // rate i. A new rate needs its label at the same place and a larger loop count.
        const std::pair<const char*, std::string IfcaOptionsModel::*> rates[] = {
            {"meERCInflationRate", &IfcaOptionsModel::meERCInflationRate},
            {"mePreRetirementIntRate", &IfcaOptionsModel::mePreRetirementIntRate},
            {"mePostRetirementIntRate", &IfcaOptionsModel::mePostRetirementIntRate}};
        const std::pair<const char*, std::string IfcaOptionsModel::*> labels[] = {
            {"Label22", &IfcaOptionsModel::Label22},
            {"Label24", &IfcaOptionsModel::Label24},
            {"Label26", &IfcaOptionsModel::Label26}};
        for (int i = 0; i < 3; ++i) {
            auto* rate = OptionsRate(page, rates[i].first);
            auto* label = OptionsLabel(page, labels[i].first);
            form->addRow(label, rate);
            bindLabel(label, labels[i].second);
            bindText(rate, rates[i].second);
            calculatorRates_.push_back(rate);
        }
        for (QLineEdit* edit : {income->lineEdit(), savings->lineEdit()}) calculatorAmounts_.push_back(edit);
        pages_->addTab(page, IfcaOptionsModel::TabCaptions[IfcaOptionsModel::EasyRetireTab]);
    }
    // The filters go on after both tabs have filled the lists, so one pass reaches the boxes of
    // either tab.
    for (QLineEdit* edit : calculatorRates_) edit->installEventFilter(this);
    for (QLineEdit* edit : calculatorAmounts_) edit->installEventFilter(this);
}

// Index 0 builds the capital analysis and index 1 the investment analysis. They share the layout
// and differ in captions, object names and the recalculation called, while the index selects the
// model's own set of box values for the tab.
void TfrmIFCAOptions::BuildAnalysisTab(int index) {
    const bool first = index == 0;
    // The first tab's controls carry a "1" at the end: "cbxInitial" becomes "cbxInitial1" there
    // and stays as it is on the second tab, which keeps the object names distinct within the
    // window.
    auto name = [first](const char* base) { return QString(base) + (first ? "1" : ""); };
    auto* page = new QWidget(pages_);
    analysisPages_.push_back(page);
    // Clicks on the page's free area reach eventFilter through this; analysisPages_ is how it
    // recognises the page.
    page->installEventFilter(this);
    auto* form = new QFormLayout(page);
    // Returns a reference looked up at each call, so the bindings read and write the model itself
    // and not a copy from the time of building.
    auto box = [this, index]() -> IfcaOptionsModel::AnalysisBoxes& { return model_.analysis[index]; };

    auto* age = new TxrSpinEdit(services_.prompter, page);
    age->setObjectName(name("seAnalysisCurrentAge"));
    age->SetMin(0);
    age->SetMax(99);
    form->addRow("Age", age);
    bindings_.push_back({[age, box] {
                             const QSignalBlocker blocker(age);
                             if (age->GetValue() != box().seAnalysisCurrentAge) age->SetValue(box().seAnalysisCurrentAge);
                         },
                         [age, box] { box().seAnalysisCurrentAge = age->GetValue(); }});
    // The same change leads to a different calculation on each tab: DoRecalcIFCA for the first,
    // DoRecalcRIA for the second.
    connect(age, &TxrSpinEdit::OnChange, this, [this, first] {
        Run([this, first] { first ? model_.DoRecalcIFCA() : model_.DoRecalcRIA(); });
    });

    // One row of the table below: the base of the object name, the caption, and the field of the
    // tab's boxes that the edit is bound to.
    struct RateBox {
        const char* name;
        const char* caption;
        std::string IfcaOptionsModel::AnalysisBoxes::*field;
    };
    const RateBox rates[] = {{"meInflationRate", "Inflation Rate", &IfcaOptionsModel::AnalysisBoxes::meInflationRate},
                             {"meIndexRate", "Index Rate", &IfcaOptionsModel::AnalysisBoxes::meIndexRate},
                             {"meInterestRate", "Interest Rate", &IfcaOptionsModel::AnalysisBoxes::meInterestRate},
                             {"meTaxRate", "Tax Rate", &IfcaOptionsModel::AnalysisBoxes::meTaxRate},
                             {"meAfterTax", "After Tax", &IfcaOptionsModel::AnalysisBoxes::meAfterTax}};
    for (const RateBox& r : rates) {
        // The temporary byte array lives until the end of this statement, long enough for
        // OptionsRate, which turns the name into a QString of its own.
        auto* edit = OptionsRate(page, name(r.name).toLatin1().constData());
        auto* label = new QLabel(r.caption, page);
        form->addRow(label, edit);
        const auto field = r.field;
        // The field pointer identifies the two special rows, so reordering the table does not
        // break them.
        const bool afterTax = field == &IfcaOptionsModel::AnalysisBoxes::meAfterTax;
        const bool index_ = field == &IfcaOptionsModel::AnalysisBoxes::meIndexRate;
        // The after tax rate is shown but cannot be typed; for the same reason it is left out of
        // analysisBoxes_ below.
        if (afterTax) edit->setEnabled(false);
        bindings_.push_back({[this, edit, box, field, form, afterTax, index_] {
                                 const QString text = QString::fromStdString(box().*field);
                                 if (edit->text() != text) edit->setText(text);
                                 // Hiding the row takes the caption along with the box and closes
                                 // the gap in the form, which hiding the edit alone would not do.
                                 if (afterTax) form->setRowVisible(edit, model_.afterTaxShown);
                                 if (index_) form->setRowVisible(edit, model_.indexRateShown);
                             },
                             [edit, box, field] { box().*field = edit->text().toStdString(); }});
        // Qt emits this on Enter or on leaving the box. Enter is consumed by eventFilter for the
        // rates that can be typed in, so here it stands for leaving.
        connect(edit, &QLineEdit::editingFinished, this, [this, first] {
            Run([this, first] { first ? model_.DoRecalcIFCA() : model_.DoRecalcRIA(); });
        });
        if (!afterTax) analysisBoxes_.push_back(edit);
    }

    auto* ercChoice = new QComboBox(page);
    // These names do not follow the "1" pattern of the other controls and are therefore written
    // out for both tabs.
    ercChoice->setObjectName(first ? "cbxERCChoice" : "ComboBox1");
    for (const char* item : IfcaOptionsModel::RetirementChoices) ercChoice->addItem(item);
    auto* ircChoice = new QComboBox(page);
    ircChoice->setObjectName(first ? "cbxIRCChoice1" : "cbxIRCChoice");
    for (const char* item : IfcaOptionsModel::IncomeChoices) ircChoice->addItem(item);
    form->addRow(ercChoice);
    form->addRow(ircChoice);
    // Both tabs show the same two model fields, so a choice made on one appears on the other at
    // the next ShowValues. The pull is empty: the income choice reaches the model through
    // IncomeChoiceClick, not through PullAll.
    bindings_.push_back({[this, ercChoice, ircChoice, form] {
                             const QSignalBlocker b1(ercChoice), b2(ircChoice);
                             ercChoice->setCurrentIndex(model_.cbxERCChoice);
                             ircChoice->setCurrentIndex(model_.cbxIRCChoice);
                             form->setRowVisible(ercChoice, model_.ercChoiceShown);
                             form->setRowVisible(ircChoice, model_.ircChoiceShown);
                         },
                         [] {}});
    if (first)
        connect(ercChoice, &QComboBox::activated, this, [this](int choice) { model_.cbxERCChoice = choice; });
    // The activated signal comes from the user alone and also when the current entry is picked
    // again, so the variable entry grid can be reopened without changing the choice first.
    connect(ircChoice, &QComboBox::activated, this, &TfrmIFCAOptions::IncomeChoiceClick);

    // Local to this function, it hides the model's enum of the same name, which is why that one is
    // written with its class below. The field belongs to one tab, but the label and the enabled
    // flag are shared by both.
    struct AmountBox {
        const char* name;
        const char* caption;
        std::string IfcaOptionsModel::AnalysisBoxes::*field;
        std::string IfcaOptionsModel::*label;
        bool IfcaOptionsModel::*enabled;
        QStringList items;
        // The money boxes' rule; the years hold no amount.
        std::optional<IfcaOptionsModel::AmountBox> money;
    };
    // A copy without 500,000 and 1,000,000, so the choices for the yearly amounts end at 250,000.
    QStringList deposits = OptionsCapitalList;
    deposits.removeLast();
    deposits.removeLast();
    const AmountBox amounts[] = {
        {"cbxInitial", first ? "Initial Capital" : "Initial Investment", &IfcaOptionsModel::AnalysisBoxes::cbxInitial,
         &IfcaOptionsModel::lbInitialInvestment, &IfcaOptionsModel::initialEnabled, OptionsCapitalList,
         IfcaOptionsModel::AmountBox::Initial},
        {"cbxDeposits", first ? "Income" : "Deposits", &IfcaOptionsModel::AnalysisBoxes::cbxDeposits,
         &IfcaOptionsModel::lbDeposits, &IfcaOptionsModel::depositsEnabled, deposits,
         IfcaOptionsModel::AmountBox::Deposits},
        {"cbxInvestmentGoal", first ? "Remaining Capital" : "Investment Goal",
         &IfcaOptionsModel::AnalysisBoxes::cbxInvestmentGoal, &IfcaOptionsModel::lbInvestmentGoal,
         &IfcaOptionsModel::goalEnabled, OptionsCapitalList, IfcaOptionsModel::AmountBox::InvestmentGoal},
        {"cbxYearsToInvest", first ? "Time" : "Years To Invest", &IfcaOptionsModel::AnalysisBoxes::cbxYearsToInvest,
         &IfcaOptionsModel::lbYearsToInvest, &IfcaOptionsModel::yearsEnabled, OptionsSteps(2, 40, 1), std::nullopt},
    };
    for (const AmountBox& a : amounts) {
        // Two characters suffice for the years, whose list ends at 40; the money boxes get twenty,
        // with room for separators and decimals.
        auto* combo = OptionsCombo(page, name(a.name).toLatin1().constData(), a.items,
                                   a.field == &IfcaOptionsModel::AnalysisBoxes::cbxYearsToInvest ? 2 : 20);
        combo->setCurrentIndex(-1);
        auto* label = new QLabel(a.caption, page);
        form->addRow(label, combo);
        const auto field = a.field;
        const auto labelField = a.label;
        const auto enabled = a.enabled;
        const bool deposit = field == &IfcaOptionsModel::AnalysisBoxes::cbxDeposits;
        // On the first tab the caption follows the model, since its wording may change with the
        // calculation; the second tab keeps the caption from the table. Enabled state and the
        // visibility of the deposits row come from the model on both.
        bindings_.push_back({[this, combo, label, box, field, labelField, enabled, deposit, form, first] {
                                 const QString text = QString::fromStdString(box().*field);
                                 if (combo->currentText() != text) combo->setCurrentText(text);
                                 combo->setEnabled(model_.*enabled);
                                 if (first) label->setText(QString::fromStdString(model_.*labelField));
                                 if (deposit) form->setRowVisible(combo, model_.depositsShown);
                             },
                             [combo, box, field, rule = a.money ? std::optional(IfcaOptionsModel::AmountRule(
                                                                                 *a.money, index))
                                                                 : std::nullopt] {
                                 // Money is taken over once its rule accepts it. The years have no
                                 // rule and are copied as they stand, even when empty.
                                 if (rule)
                                     OptionsPullAmount(combo->currentText(), *rule, box().*field);
                                 else
                                     box().*field = combo->currentText().toStdString();
                             }});
        analysisBoxes_.push_back(combo->lineEdit());
        combo->lineEdit()->installEventFilter(this);
        // Separates these four boxes from the rate boxes, which are in analysisBoxes_ too:
        // eventFilter reacts to clicks and focus changes just where this property is set.
        combo->lineEdit()->setProperty("analysisAmount", true);
        // The years box gets no guard and so no hook for being left; eventFilter recalculates on
        // its focus change instead.
        if (!a.money) {
            AmountBoxGuard::MarkNoAmount(*combo);
            continue;
        }
        // Leaving the box, taken or given its earlier amount back, recalculates.
        AmountBoxGuard::Hooks hooks;
        hooks.left = [this](bool) { Run([this] { model_.DoRecalcIFCA(); }); };
        AmountBoxGuard::Install(*combo, IfcaOptionsModel::AmountRule(*a.money, index), AmountBoxGuard::Keys::Numbers,
                                services_.prompter, std::move(hooks));
    }
    // Some boxes already have this filter. Qt does not install it twice but moves it to the front,
    // so this window sees their events before filters added in between.
    for (QLineEdit* edit : analysisBoxes_) edit->installEventFilter(this);
    pages_->addTab(page, IfcaOptionsModel::TabCaptions[first ? IfcaOptionsModel::CapitalAnalysisTab
                                                             : IfcaOptionsModel::InvestmentAnalysisTab]);
}

// Works in two runs with the modal grid between them. The first stores the choice after the pull
// and before the push, so ShowValues does not set the old one back, and it reports whether the
// grid is wanted. If the handler fails, showGrid stays false and nothing opens.
void TfrmIFCAOptions::IncomeChoiceClick(int index) {
    bool showGrid = false;
    Run([this, index, &showGrid] {
        model_.cbxIRCChoice = index;
        showGrid = model_.IncomeChoiceClick();
    });
    if (!showGrid) return;
    if (services_.varEntry) {
        // Asked for after the first run, so the request reflects the new choice. Its three values
        // are set before the grid opens, since the grid works from its own model.
        const VarEntryRequest request = model_.VarEntry();
        VarEntryModel& grid = services_.varEntry->Model();
        grid.DoingERC = request.doingErc;
        grid.MaxYearsToInvest = request.maxYearsToInvest;
        grid.InitialMaxYearsToShow = request.initialMaxYearsToShow;
        if (services_.runModal)
            services_.runModal(*services_.varEntry);
        else
            services_.varEntry->exec();
    }
    // Runs after the grid has closed, whatever its result was, and also when there is no grid
    // window to show.
    Run([this] { model_.VariableEntryShown(); });
}

// Escape hides the window like Close does but leaves the report open. Handling it here also avoids
// QDialog's reject, which would set a result and emit its signals.
void TfrmIFCAOptions::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The tests go from the special to the general: page clicks, the current age, clicks and focus of
// the analysis amounts, then keys. Returning true consumes the event, while false lets the control
// handle it after this code has prepared it.
bool TfrmIFCAOptions::eventFilter(QObject* watched, QEvent* event) {
    // A click on an analysis tab's background recalculates.
    if (event->type() == QEvent::MouseButtonPress &&
        std::find(analysisPages_.begin(), analysisPages_.end(), watched) != analysisPages_.end()) {
        Run([this] { model_.DoRecalcIFCA(); });
        return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return QDialog::eventFilter(watched, event);
    // The current age box is finished with here, so none of the amount or rate key rules below
    // apply to it.
    if (edit == currentAge_) {
        if (event->type() == QEvent::FocusIn) Run([this] { model_.seCurrentAgeChange(); });
        return QDialog::eventFilter(watched, event);
    }
    const bool analysis = std::find(analysisBoxes_.begin(), analysisBoxes_.end(), edit) != analysisBoxes_.end();
    // The handler runs before the box itself sees the click, and the event is passed on so the
    // caret is still placed.
    if (event->type() == QEvent::MouseButtonPress && edit->property("analysisAmount").toBool()) {
        Run([this] { model_.cbxDeposits1Click(); });
        return false;
    }
    // The money boxes' guards recalculate once they have judged the leaving.
    if (event->type() == QEvent::FocusOut && edit->property("analysisAmount").toBool() &&
        !AmountBoxGuard::Of(*edit)) {
        Run([this] { model_.DoRecalcIFCA(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Zero stands for a key without a single Latin-1 character, such as an arrow, so the tests of
    // c below pass over it.
    const char c = text.size() == 1 ? static_cast<char>(text[0].toLatin1()) : 0;
    if (analysis) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The box's text is judged first: a refused one is not computed with.
            if (AmountBoxGuard* guard = AmountBoxGuard::Of(*edit); guard && !guard->Judge()) return true;
            // Enter is consumed after this, so the edit does not emit editingFinished and the
            // dialog does not act on the key as well.
            Run([this] { model_.DoViewDetailsFromAnalysisPage(); });
            return true;
        }
    }
    // The percentage takes only digits, ".", Backspace and Enter.
    if (edit == percentage_ && c && text[0].isPrint() && !Util::IsDigit(c) && c != '.') return true;
    if (std::find(calculatorRates_.begin(), calculatorRates_.end(), edit) != calculatorRates_.end()) {
        if (c == '.') {
            std::string value = edit->text().toStdString();
            // Read before setText, which moves the caret to the end, and used afterwards to place
            // it one position further on.
            const int caret = edit->cursorPosition();
            IfcaOptionsModel::RateDotKey(value, caret);
            const QSignalBlocker blocker(edit);
            edit->setText(QString::fromStdString(value));
            edit->setCursorPosition(caret + 1);
        }
        return false;
    }
    // For the analysis tabs this covers their rate boxes as well as the amounts, because both are
    // in analysisBoxes_.
    const bool amount = analysis || std::find(calculatorAmounts_.begin(), calculatorAmounts_.end(), edit) !=
                                        calculatorAmounts_.end();
    if (!amount) return QDialog::eventFilter(watched, event);
    // Consumed, so Insert does nothing but switch the mode that AmountKey is given for later
    // digits.
    if (key->key() == Qt::Key_Insert) {
        KeyInsertMode = !KeyInsertMode;
        return true;
    }
    // The edit still performs its own arrow step after this, so ArrowCaret supplies the position
    // that step starts from and not the final one.
    if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left) {
        edit->setCursorPosition(IfcaOptionsModel::ArrowCaret(edit->text().toStdString(), edit->cursorPosition(),
                                                             key->key() == Qt::Key_Right));
        return false;
    }
    // Backspace and other control keys carry no printable character; they skip this block and
    // reach the edit unchanged.
    if (c && text[0].isPrint()) {
        // DoNumbersOnKeyPress may set its argument to zero to refuse a key. The copy takes that,
        // and c keeps the character for the tests below.
        char typed = c;
        if (!Util::DoNumbersOnKeyPress(typed)) {
            if (typed == 0) return true;
        }
        const bool calculator = !analysis;
        if (calculator && (Util::IsDigit(c) || c == '.' || c == ',')) {
            // The current text and caret go in with no selection; AmountKey alters this state and
            // the box is then set from it, without the typed character.
            IfcaOptionsModel::AmountEdit state{edit->text().toStdString(), edit->cursorPosition(), 0};
            IfcaOptionsModel::AmountKey(state, c, KeyInsertMode);
            // The key's own character follows; the box changes once, with it.
            const QSignalBlocker blocker(edit);
            edit->setText(QString::fromStdString(state.text));
            // A selection makes the coming character replace text instead of pushing it along.
            // With the text "1200", the caret at 1 and a length of 1, the "2" is selected and
            // typing 5 gives "1500"; with length 0 it would give "15200".
            if (state.selectionLength > 0)
                edit->setSelection(state.caret, state.selectionLength);
            else
                edit->setCursorPosition(state.caret);
        }
    }
    return false;
}
