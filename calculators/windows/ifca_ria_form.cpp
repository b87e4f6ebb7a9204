/*
 * Builds and drives a dialog of four calculator tabs whose figures are kept in an IfcaRiaModel.
 * BuildPages ties the input controls and result labels to the model through push and pull
 * functions stored in bindings_; a change pulls the controls into the model, runs a model handler
 * and pushes the results back. While values are being pushed, pushing_ is set so that the signals
 * this raises start no second round. Prepare chooses the page and client age before the dialog is
 * shown, showEvent brings back the stored layout and selects that page again, and hideEvent stores
 * it. The reports, the yearly entry grids and the capital transfers each pull first, then run
 * another dialog modally.
 */
#include "calculators/windows/ifca_ria_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "calculators/windows/amount_box_guard.h"
#include "calculators/windows/ifca_ria_transfer.h"
#include "calculators/windows/prem_entry_form.h"
#include "engine/api/exports.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/xr_spin_edit.h"
#include "platform/ini_file.h"
#include "print/pages/page_printer.h"
#include "print/windows/pick12_style_editor.h"
#include "print/windows/print_preview.h"
#include "platform/prompter.h"
#include "frame/core/process_setup.h"
#include "frame/core/printer_busy.h"

namespace {

using Amount = IfcaRiaModel::Amount;
using Rate = IfcaRiaModel::Rate;

// Kept in ascending order, because IfcaRiaIncomeList cuts the largest amounts off the end.
const QStringList IfcaRiaCapitalList = {"0",      "1,000",   "5,000",   "10,000",  "25,000",   "50,000",
                                        "75,000", "100,000", "250,000", "500,000", "1,000,000"};

// Counts both ends in when the steps meet the upper one: 10 to 100 by 5 gives 19 items, the last
// being 100. The step must be above zero, or the loop would not end. The numbers carry no
// thousands separators, unlike those of IfcaRiaCapitalList.
QStringList IfcaRiaRange(int from, int to, int step) {
    QStringList items;
    for (int value = from; value <= to; value += step) items << QString::number(value);
    return items;
}

// Works on a copy of the capital list and drops its last two items, 500,000 and 1,000,000, so the
// choices end at 250,000. An item appended to the capital list therefore shifts where this list
// ends.
QStringList IfcaRiaIncomeList() {
    QStringList items = IfcaRiaCapitalList;
    items.removeLast();
    items.removeLast();
    return items;
}

// The controls of one page, in rows of a form layout.
class IfcaRiaPageBuilder {
public:
    // The layout is created on the page, so Qt deletes it with the page. The builder owns nothing
    // and can go out of scope once the page is filled.
    IfcaRiaPageBuilder(Prompter* prompter, QWidget* page)
        : prompter_(prompter), page_(page), layout_(new QFormLayout(page)) {}
    QWidget* Page() const { return page_; }
    QFormLayout& Layout() const { return *layout_; }

    // Hands back the caption label so that a caller can pass an empty caption and bind the label
    // to a text from the model, as the interest and inflation rows do.
    QLabel* Row(const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, page_);
        label->setBuddy(control);
        layout_->addRow(label, control);
        return label;
    }
    // The box takes free text besides its items. NoInsert keeps a typed text from being added to
    // the list when Return is pressed.
    QComboBox* Combo(const char* name, const QStringList& items) {
        auto* combo = new QComboBox(page_);
        combo->setObjectName(name);
        combo->setEditable(true);
        combo->addItems(items);
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    QLineEdit* RateEdit(const char* name) {
        auto* edit = new QLineEdit(page_);
        edit->setObjectName(name);
        edit->setMaxLength(6);
        AmountBoxGuard::MarkNoAmount(*edit);
        return edit;
    }
    // The range starts at 0 for all the spin boxes; callers choose just the upper end, 99 for ages
    // and 99 or 100 for numbers of years.
    TxrSpinEdit* Spin(const char* name, int max) {
        auto* spin = new TxrSpinEdit(prompter_, page_);
        spin->setObjectName(name);
        spin->SetMin(0);
        spin->SetMax(max);
        return spin;
    }
    QLabel* Value(const char* name) {
        auto* label = new QLabel(page_);
        label->setObjectName(name);
        return label;
    }

private:
    Prompter* prompter_;
    QWidget* page_;
    QFormLayout* layout_;
};

// Hides or shows the caption together with the control; hiding the control alone would leave its
// caption standing in the form.
void ShowRow(QFormLayout& layout, QWidget* control, bool shown) { layout.setRowVisible(control, shown); }

}  // namespace

// The model is built from services_.settings, the member, because the parameter has been moved
// from by then. Members are initialised in the order of their declaration, so services_ has to
// stay declared before model_.
TIfcaRiaForm::TIfcaRiaForm(ProgramContext& context, Services services, QWidget* parent)
    : QDialog(parent), context_(context), services_(std::move(services)), model_(services_.settings) {
    setObjectName("IfcaRiaForm");
    setWindowTitle("Income and Retirement Calculators");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("mode");
    // The pages are added before currentChanged is connected below. Adding the first tab to an
    // empty tab widget raises that signal, which would otherwise run modeChange before the model
    // has been opened.
    BuildPages();
    layout->addWidget(pages_);
    auto* close = new QPushButton("Close", this);
    // An auto-default button in a dialog is pressed by Return, and here Return moves to the next
    // box.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (!pushing_) Changed([this, page] { model_.modeChange(page); });
    });
    resize(760, 520);
    ShowValues();
}

TIfcaRiaForm::~TIfcaRiaForm() = default;

// Every modal dialog of this form goes through here, so a supplied runModal can answer for the
// report preview, the entry grid and the transfer dialog alike. Without one the dialog runs its
// own event loop.
int TIfcaRiaForm::RunModal(QDialog& dialog) { return services_.runModal ? services_.runModal(dialog) : dialog.exec(); }

// The one round trip for a user's change. The pull comes first so that the handler works on what
// is shown, and the push comes last so that its results appear. An empty handler is allowed: the
// values are still pulled and shown. Calls made while pushing_ is set are dropped, which is what
// stops a pushed value from coming back as a change.
void TIfcaRiaForm::Changed(const std::function<void()>& handler) {
    if (pushing_) return;
    PullAll();
    if (handler) handler();
    ShowValues();
}

// Reads the bound controls of all four pages, not just the one in front, so a handler may use
// values from another page. An amount box with an unacceptable text leaves the model's value as it
// was.
void TIfcaRiaForm::PullAll() {
    for (Binding& binding : bindings_) binding.pull();
}

// Runs the pushes in the order the bindings were added, then selects the tab, still under
// pushing_, so that modeChange does not run for a page the model itself chose. The flag is a plain
// bool cleared at the end, so a push function must not call ShowValues: the inner call would clear
// it too early.
void TIfcaRiaForm::ShowValues() {
    pushing_ = true;
    for (Binding& binding : bindings_) binding.push();
    pages_->setCurrentIndex(model_.activePage);
    pushing_ = false;
}

// Remembers the page besides opening the model on it, because showEvent selects it once more after
// the stored layout has been loaded. It has to be called before the dialog is shown.
void TIfcaRiaForm::Prepare(char page, int clientAge) {
    page_ = page;
    model_.Open(page, clientAge);
    ShowValues();
}

// First defines small helpers that each create or bind one kind of control, then builds the four
// pages with them. The order of the addTab calls is part of the contract with the model:
// activePage and the argument of modeChange are tab indexes from 0 to 3. The stored functions
// outlive this method, so they hold this, widget pointers and plain values by copy, never
// references to locals.
void TIfcaRiaForm::BuildPages() {
    auto addBinding = [this](std::function<void()> push, std::function<void()> pull) {
        bindings_.push_back({std::move(push), std::move(pull)});
    };
    auto bindCombo = [this, addBinding](QComboBox* combo, Amount amount, std::function<void()> onChange) {
        addBinding(
            [this, combo, amount] {
                const QString text = QString::fromStdString(model_.AmountText(amount));
                // Leaves the box alone when it already shows the text. Each acceptable keystroke
                // ends in ShowValues, and setting the same text again would move the cursor while
                // the user is typing.
                if (combo->currentText() == text) return;
                // A text that is no item of the list chooses none, so that
                // the stored layout keeps the text.
                combo->setCurrentIndex(combo->findText(text));
                // Has to follow setCurrentIndex, which replaces the text of an editable box and
                // empties it for index -1. With 7,500, which is in none of the lists, findText
                // gives -1 and this line puts the text in.
                combo->setCurrentText(text);
            },
            [this, combo, amount] {
                // A text that is no amount never reaches the model: it keeps
                // the previous value until the box is left (and mended).
                const std::string text = combo->currentText().toStdString();
                if (!IfcaRiaModel::AmountError(amount, text)) model_.AmountText(amount) = text;
            });
        // Fires for typing as well as for a choice from the list. An unacceptable text, such as
        // one half typed, runs nothing. A box bound without a handler waits too: its text reaches
        // the model when the box is left or when something else pulls all values.
        connect(combo, &QComboBox::currentTextChanged, this, [this, onChange, amount](const QString& text) {
            if (onChange && !IfcaRiaModel::AmountError(amount, text.toStdString())) Changed(onChange);
        });
        // The model keeps the box's text from entering and judges the leaving.
        AmountBoxGuard::Hooks hooks;
        hooks.enter = [this, amount] { model_.AmountEnter(amount); };
        hooks.leave = [this, amount](const std::string& shown) { return AmountLeave(amount, shown); };
        AmountBoxGuard::Install(*combo, IfcaRiaModel::Rule(amount), AmountBoxGuard::Keys::Any, services_.prompter,
                                std::move(hooks));
        // Both are watched because the editor inside an editable combo box gets the focus and key
        // events of typing, and eventFilter selects the text only for a QLineEdit.
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    };
    auto bindRate = [this, addBinding](QLineEdit* edit, Rate rate) {
        addBinding(
            [this, edit, rate] {
                const QString text = QString::fromStdString(model_.RateText(rate));
                if (edit->text() != text) edit->setText(text);
            },
            [this, edit, rate] { model_.RateText(rate) = edit->text().toStdString(); });
        // The rate is pulled as typed, with no check, and RateExit judges it here when the box is
        // left. That is why PullAll has to come before RateExit.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, rate] {
            if (pushing_) return;
            PullAll();
            // A refused rate takes the focus back. The timer delays this until the focus change
            // that is still under way has finished; setting the focus at once would be undone by
            // it. With edit as the context object the call is dropped if the box is gone by then.
            if (!model_.RateExit(rate))
                QTimer::singleShot(0, edit, [edit] {
                    edit->setFocus();
                    edit->selectAll();
                });
            ShowValues();
        });
        edit->installEventFilter(this);
        // These four rates, on the two analysis pages, also run a handler at each keystroke; the
        // other rates wait for the box to be left. textEdited is raised for user input but not for
        // setText, so pushing a value does not trigger it.
        if (rate == Rate::PostInterest1 || rate == Rate::TaxRate1 || rate == Rate::PreInterest1 ||
            rate == Rate::TaxRate)
            connect(edit, &QLineEdit::textEdited, this, [this] { Changed([this] { model_.taxOrInterestChange(); }); });
    };
    auto bindSpin = [this, addBinding](TxrSpinEdit* spin, int IfcaRiaModel::*field, std::function<void()> onChange,
                                       bool onExit) {
        addBinding(
            [this, spin, field] {
                // Keeps SetValue from sending the spin box's own signals; the block ends with this
                // function.
                const QSignalBlocker blocker(spin);
                if (spin->GetValue() != model_.*field) spin->SetValue(model_.*field);
            },
            [this, spin, field] { model_.*field = spin->GetValue(); });
        // With onExit the handler runs when the box is left instead of at each change, so a
        // retirement age still being entered does not drive the calculation by itself. Other
        // controls' changes still pull its current value.
        if (onExit)
            connect(spin, &TxrSpinEdit::OnExit_Edit, this, [this, onChange] { Changed(onChange); });
        else
            connect(spin, &TxrSpinEdit::OnChange, this, [this, onChange] { Changed(onChange); });
        // The inner editor is watched rather than the spin box, since that is where the keys
        // arrive.
        spin->Edit()->installEventFilter(this);
    };
    // One way: the text is fetched anew at each ShowValues and nothing is pulled back. Passing a
    // function rather than a string lets captions and results follow the model.
    auto bindLabel = [addBinding](QLabel* label, std::function<std::string()> text) {
        addBinding([label, text] { label->setText(QString::fromStdString(text())); }, [] {});
    };
    auto rateRow = [bindRate](IfcaRiaPageBuilder& b, const char* name, const QString& caption, Rate rate) {
        QLineEdit* edit = b.RateEdit(name);
        b.Row(caption, edit);
        bindRate(edit, rate);
        return edit;
    };
    auto comboRow = [bindCombo](IfcaRiaPageBuilder& b, const char* name, const QString& caption,
                                const QStringList& items, Amount amount, std::function<void()> onChange) {
        QComboBox* combo = b.Combo(name, items);
        b.Row(caption, combo);
        bindCombo(combo, amount, std::move(onChange));
        return combo;
    };
    auto spinRow = [bindSpin](IfcaRiaPageBuilder& b, const char* name, const QString& caption, int max,
                              int IfcaRiaModel::*field, std::function<void()> onChange, bool onExit) {
        TxrSpinEdit* spin = b.Spin(name, max);
        b.Row(caption, spin);
        bindSpin(spin, field, std::move(onChange), onExit);
        return spin;
    };
    auto valueRow = [bindLabel](IfcaRiaPageBuilder& b, const char* name, const QString& caption,
                                std::function<std::string()> text) {
        QLabel* label = b.Value(name);
        b.Row(caption, label);
        bindLabel(label, std::move(text));
        return label;
    };
    // The model stores the index of the chosen item, so the order in which the items are added
    // fixes the meaning of the field.
    auto bindChoice = [this, addBinding](QComboBox* combo, int IfcaRiaModel::*field, std::function<void()> onChange) {
        addBinding([this, combo, field] { combo->setCurrentIndex(model_.*field); },
                   [this, combo, field] { model_.*field = combo->currentIndex(); });
        connect(combo, &QComboBox::currentIndexChanged, this, [this, onChange] { Changed(onChange); });
    };
    auto button = [this](QWidget* page, const char* name, const QString& caption, std::function<void()> click) {
        auto* pushButton = new QPushButton(caption, page);
        pushButton->setObjectName(name);
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, [click] { click(); });
        return pushButton;
    };
    // The builder is used just while the row is made. The click keeps nothing but this and the
    // kind, as the builder is gone by the time the button is pressed.
    auto report = [this, button](IfcaRiaPageBuilder& b, const char* name, CalculatorReport::Kind kind) {
        b.Layout().addRow(button(b.Page(), name, "Display Year by Year Results", [this, kind] { ShowReport(kind); }));
    };
    // The recalculation of each page, shared by its controls. The empty function marks controls
    // whose change needs none: a spin box given it still pulls and shows the values, while an
    // amount box does nothing until it is left.
    const std::function<void()> irc = [this] { model_.IRCUpdateLabels(); };
    const std::function<void()> ifca = [this] { model_.IFCAUpdate(); };
    const std::function<void()> ria = [this] { model_.UpdateRIA(); };
    const std::function<void()> erc = [this] { model_.ERCTimeAdjustments(); };
    const std::function<void()> none;

    {
        // The page starts as a child of the form, and addTab hands it to the tab widget, so it
        // outlives the builder.
        IfcaRiaPageBuilder b(services_.prompter, new QWidget(this));
        // Two ranges are joined to make the steps coarser for high incomes: 10 items up to 100000,
        // then 18 from 150000 to 1000000, 28 in all.
        auto* gross =
            b.Combo("cbxGrossAnnualIncome", IfcaRiaRange(10000, 100000, 10000) + IfcaRiaRange(150000, 1000000, 50000));
        b.Row("Gross Annual Income of Breadwinner (before tax)", gross);
        bindCombo(gross, Amount::GrossAnnualIncome, irc);
        comboRow(b, "cbxPercentageForDependents", "Percentage of Income required by Dependents",
                 IfcaRiaRange(10, 100, 5), Amount::PercentageForDependents, irc);
        valueRow(b, "lbReplacementIncome", "Replacement Income", [this] { return model_.lbReplacementIncome; });
        comboRow(b, "cbxOtherIncome", "Other Income (government/group income benefits)", IfcaRiaRange(0, 50000, 5000),
                 Amount::OtherIncome, irc);
        valueRow(b, "lbNetReplacementForDependents", "Net replacement income required by dependents",
                 [this] { return model_.lbNetReplacementForDependents; });
        spinRow(b, "BreadwinnerAge", "Age of Breadwinner", 99, &IfcaRiaModel::BreadwinnerAge, irc, false);
        spinRow(b, "NumYearsRequired", "Number of years this income will be required", 100,
                &IfcaRiaModel::NumYearsRequired, irc, false);
        auto* inflation = b.RateEdit("edIRCInflationRate");
        // The caption is left empty and bound to the model, which words it; ShowValues fills it
        // in, so the row has no caption until the first one.
        bindLabel(b.Row("", inflation), [this] { return model_.Label11(); });
        bindRate(inflation, Rate::IRCInflation);
        auto* interest = b.RateEdit("edIRCInterestRate");
        bindLabel(b.Row("", interest), [this] { return model_.Label12(); });
        bindRate(interest, Rate::IRCInterest);
        report(b, "BitBtn1", CalculatorReport::IncomeReplacement);
        pages_->addTab(b.Page(), "Income Calculator");
    }
    {
        IfcaRiaPageBuilder b(services_.prompter, new QWidget(this));
        auto* choice = new QComboBox(b.Page());
        choice->setObjectName("cbxIFCAChoice");
        for (const char* item : IfcaRiaModel::IfcaChoices) choice->addItem(item);
        b.Layout().addRow(choice);
        bindChoice(choice, &IfcaRiaModel::cbxIFCAChoice, ifca);
        auto* capital = comboRow(b, "cbxInitial1", "Initial Capital", IfcaRiaCapitalList, Amount::Initial1, ifca);
        auto* income = comboRow(b, "cbxIncome", "Income", IfcaRiaIncomeList(), Amount::Income, none);
        auto* remaining =
            comboRow(b, "cbxRemaingCap", "Remaining Capital", IfcaRiaCapitalList, Amount::RemaingCap, ifca);
        // The editor and the label share one cell of the form, so the row can be hidden as a whole
        // while the binding below decides which of the two it holds.
        auto* time = new QWidget(b.Page());
        auto* timeLayout = new QHBoxLayout(time);
        timeLayout->setContentsMargins(0, 0, 0, 0);
        auto* years = b.Spin("NumYearsRequired1", 100);
        auto* timeLabel = b.Value("TimeLabel");
        timeLayout->addWidget(years);
        timeLayout->addWidget(timeLabel);
        timeLayout->addStretch();
        b.Row("Time", time);
        bindSpin(
            years, &IfcaRiaModel::NumYearsRequired1, [this] { model_.NumYearsRequired1Change(true); }, false);
        bindLabel(timeLabel, [this] { return model_.TimeLabel; });
        spinRow(b, "seRetirementAge1", "Age", 99, &IfcaRiaModel::seRetirementAge1, none, false);
        rateRow(b, "edInflationRate1", "Inflation", Rate::IFCAInflation);
        rateRow(b, "edPostInterestRate1", "Interest", Rate::PostInterest1);
        rateRow(b, "edTaxRate1", "Tax", Rate::TaxRate1);
        auto* afterTax = valueRow(b, "IfcaAfterTaxValue", "After Tax", [this] { return model_.IfcaAfterTaxValue; });
        auto* varIncome = button(b.Page(), "btVarIncome", "Enter Income", [this] { btVarIncomeClick(); });
        b.Layout().addRow(varIncome);
        auto* xfer = button(b.Page(), "XferToGoal", "Transfer Capital to Retirement Investment Goal",
                            [this] { XferToGoalClick(); });
        b.Layout().addRow(xfer);
        report(b, "BitBtn2", CalculatorReport::CapitalIncomeAnalysis);
        QFormLayout* layout = &b.Layout();
        // Applies the model's flags to the page: what can be edited and which rows are there. It
        // has no pull, since the user cannot change these. The time row is switched as a whole,
        // and inside it exactly one of the spin box and the label is switched on, so a hidden row
        // hides both.
        addBinding(
            [this, layout, capital, income, remaining, years, time, timeLabel, afterTax, varIncome, xfer] {
                capital->setEnabled(model_.initial1Enabled);
                income->setEnabled(model_.incomeEnabled);
                remaining->setEnabled(model_.remaingCapEnabled);
                years->setEnabled(model_.years1Enabled);
                ShowRow(*layout, income, model_.incomeShown);
                ShowRow(*layout, time, model_.timeShown);
                years->setVisible(model_.timeEditorShown);
                timeLabel->setVisible(!model_.timeEditorShown);
                ShowRow(*layout, afterTax, model_.afterTaxShown);
                ShowRow(*layout, varIncome, model_.varIncomeShown);
                ShowRow(*layout, xfer, model_.xferToGoalShown);
            },
            [] {});
        pages_->addTab(b.Page(), "Income From Capital Analysis");
    }
    {
        IfcaRiaPageBuilder b(services_.prompter, new QWidget(this));
        spinRow(b, "seCurrentAge", "Current Age", 99, &IfcaRiaModel::seCurrentAge, erc, false);
        // The one spin box bound to leaving rather than to changing.
        spinRow(b, "seRetirementAge", "Retirement Age", 99, &IfcaRiaModel::seRetirementAge, erc, true);
        auto* years = b.Spin("seNumYearsIncomeNeededFor", 100);
        bindLabel(b.Row("", years), [this] { return model_.Label21(); });
        bindSpin(years, &IfcaRiaModel::seNumYearsIncomeNeededFor, erc, false);
        // Three ranges with growing steps: 10 items up to 50000, 5 up to 100000 and 3 up to
        // 250000, 18 in all.
        auto* wanted =
            b.Combo("cbxAnnualIncomeToReceive", IfcaRiaRange(5000, 50000, 5000) + IfcaRiaRange(60000, 100000, 10000) +
                                                    IfcaRiaRange(150000, 250000, 50000));
        bindLabel(b.Row("", wanted), [this] { return model_.Label19(); });
        bindCombo(wanted, Amount::AnnualIncomeToReceive, none);
        comboRow(b, "cbxInitialSavings", "How much have you already saved for retirement?", IfcaRiaCapitalList,
                 Amount::InitialSavings, [this] { model_.cbxInitialSavingsChange(); });
        auto* inflation = b.RateEdit("edERCInflationRate");
        bindLabel(b.Row("", inflation), [this] { return model_.Label22(); });
        bindRate(inflation, Rate::ERCInflation);
        auto* pre = b.RateEdit("edPreRetirementIntRate");
        bindLabel(b.Row("", pre), [this] { return model_.Label24(); });
        bindRate(pre, Rate::PreRetirement);
        auto* post = b.RateEdit("edPostRetirementIntRate");
        bindLabel(b.Row("", post), [this] { return model_.Label26(); });
        bindRate(post, Rate::PostRetirement);
        report(b, "ERCYearByYearResults", CalculatorReport::RetirementCalculator);
        pages_->addTab(b.Page(), "Retirement Calculator");
    }
    {
        IfcaRiaPageBuilder b(services_.prompter, new QWidget(this));
        auto* choice = new QComboBox(b.Page());
        choice->setObjectName("cbxRIAChoice");
        for (const char* item : IfcaRiaModel::RiaChoices) choice->addItem(item);
        b.Layout().addRow(choice);
        bindChoice(choice, &IfcaRiaModel::cbxRIAChoice, [this] { model_.cbxRIAChoiceChange(); });
        auto* age = b.Spin("seAnalysisCurrentAge", 99);
        b.Row("Current Age", age);
        // Both model calls run inside one Changed, so the controls are pulled once before the pair
        // and shown once after it.
        bindSpin(
            age, &IfcaRiaModel::seAnalysisCurrentAge,
            [this] {
                model_.seAnalysisCurrentAgeChange();
                model_.UpdateRIA();
            },
            false);
        auto* years = b.Spin("clYearsToInvest", 99);
        b.Row("Years To Invest", years);
        bindSpin(
            years, &IfcaRiaModel::clYearsToInvest, [this] { model_.seYearsToInvestChange(); }, false);
        auto* initial = comboRow(b, "cbxInitial", "Initial Investment", IfcaRiaCapitalList, Amount::Initial, ria);
        auto* deposits = comboRow(b, "cbxDeposits", "Deposits", IfcaRiaIncomeList(), Amount::Deposits, ria);
        auto* goal =
            comboRow(b, "cbxInvestmentGoal", "Investment Goal", IfcaRiaCapitalList, Amount::InvestmentGoal, ria);
        rateRow(b, "edInflationRate", "Inflation", Rate::RIAInflation);
        rateRow(b, "edIndexRate", "Index Rate", Rate::IndexRate);
        rateRow(b, "edPreInterestRate1", "Interest", Rate::PreInterest1);
        rateRow(b, "edTaxRate", "Tax", Rate::TaxRate);
        auto* afterTax = valueRow(b, "RIAAfterTaxValue", "After Tax", [this] { return model_.RIAAfterTaxValue; });
        auto* varDeposits = button(b.Page(), "btVarDeposits", "Enter Deposits", [this] { btVarDepositsClick(); });
        b.Layout().addRow(varDeposits);
        auto* transfer = button(b.Page(), "btRiaTransfer", "Transfer Investment goal to IFCA Capital",
                                [this] { btRiaTransferClick(); });
        b.Layout().addRow(transfer);
        report(b, "BitBtn3", CalculatorReport::RetirementInvestment);
        QFormLayout* layout = &b.Layout();
        // The counterpart of the page state binding on the capital page. afterTaxShown is one flag
        // for both analysis pages, while the other flags here belong to this page.
        addBinding(
            [this, layout, initial, deposits, goal, afterTax, varDeposits, transfer] {
                initial->setEnabled(model_.initialEnabled);
                deposits->setEnabled(model_.depositsEnabled);
                goal->setEnabled(model_.goalEnabled);
                ShowRow(*layout, deposits, model_.depositsShown);
                ShowRow(*layout, afterTax, model_.afterTaxShown);
                ShowRow(*layout, varDeposits, model_.varDepositsShown);
                ShowRow(*layout, transfer, model_.riaTransferShown);
            },
            [] {});
        pages_->addTab(b.Page(), "Retirement Investment Analysis");
    }
}

// Records the chosen report into the preview and then shows it. Nothing happens when there is no
// preview or when its printer is already busy; that check comes before the pull, so a refused
// click leaves the model untouched.
void TIfcaRiaForm::ShowReport(CalculatorReport::Kind kind) {
    TPrintPreview* preview = services_.preview ? services_.preview() : nullptr;
    if (!preview || preview->Model().Context().PrinterBusy) return;
    PullAll();
    CalculatorReportPage page;
    uint8_t state = 0;
    // Fills the client details and the state number through its last two arguments. The state goes
    // into a byte of its own first and is then copied to the page.
    Util::LocGetPutClientInfo(false, false, 0, page.client, state);
    page.stateNum = state;
    page.variableFontSize = services_.style && services_.style->VariableFontSize();
    QFont font("Arial");
    font.setPixelSize(13);
    page.font = font;
    page.french = preview->Model().Context().IsFrench != 0;
    {
        // One printout at a time, recorded for the preview, not a text file.
        PrinterBusyScope busy(preview->Model().Context());
        preview->Prn().SetPrintToFile(false);
        CalculatorReport(preview->Prn(), page).Record(kind, model_);
    }
    // The recording was handed the model itself, so the controls are brought in line with it again
    // before the preview covers them.
    ShowValues();
    preview->PrepareForShow();
    RunModal(*preview);
}

// The grid is set up from the values just pulled, so an amount typed a moment ago counts. Unless
// the grid is accepted the model keeps its yearly incomes. The number of years is taken from the
// grid's model, not from the request, and goes to the model together with the amounts.
void TIfcaRiaForm::btVarIncomeClick() {
    if (!services_.entryGrid) return;
    TfrmPremEntry& grid = *services_.entryGrid;
    PullAll();
    const EntryGridRequest request = model_.VarIncomeRequest();
    grid.SetupForCalculator(request);
    if (RunModal(grid) != QDialog::Accepted) return;
    const YearlyAmounts values = grid.Result();
    model_.ApplyVarIncome(grid.Model().MaxYearsConsidered, values);
    ShowValues();
}

// The same path as btVarIncomeClick, with the deposits' request and result; a cancelled grid
// changes no deposits.
void TIfcaRiaForm::btVarDepositsClick() {
    if (!services_.entryGrid) return;
    TfrmPremEntry& grid = *services_.entryGrid;
    PullAll();
    grid.SetupForCalculator(model_.VarDepositsRequest());
    if (RunModal(grid) != QDialog::Accepted) return;
    const YearlyAmounts values = grid.Result();
    model_.ApplyVarDeposits(grid.Model().MaxYearsConsidered, values);
    ShowValues();
}

void TIfcaRiaForm::XferToGoalClick() {
    if (!services_.transfer) return;
    PullAll();
    services_.transfer->SetValues(model_.XferToGoalRequest());
    // Shows the model as it stands after the request was made, before the transfer dialog opens,
    // so the form is up to date behind it and stays so if the user cancels.
    ShowValues();
    if (RunModal(*services_.transfer) != QDialog::Accepted) return;
    model_.ApplyXferToGoal(services_.transfer->Values());
    ShowValues();
}

// The transfer in the other direction, from the investment goal to the capital page. The transfer
// dialog is shared with XferToGoalClick, so its values are set anew before each run.
void TIfcaRiaForm::btRiaTransferClick() {
    if (!services_.transfer) return;
    PullAll();
    services_.transfer->SetValues(model_.RiaTransferRequest());
    if (RunModal(*services_.transfer) != QDialog::Accepted) return;
    model_.ApplyRiaTransfer(services_.transfer->Values());
    ShowValues();
}

// The order matters: the amounts are saved, the stored layout is loaded into the controls, the
// controls are pulled, empty amounts are mended, the model reads its own stored values, and then
// the page is worked out. Without an ini file none of this happens and the form keeps what Prepare
// showed.
void TIfcaRiaForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!services_.ini) return;
    const std::unique_ptr<IniFile> ini = services_.ini();
    if (!ini) return;
    // A layout stored without an amount leaves that box empty: it keeps its value.
    std::vector<std::string> amounts;
    // Relies on the amounts being numbered without gaps from 0 and on InvestmentGoal being the
    // last. An amount added after it would be neither saved nor mended here.
    for (int a = 0; a <= static_cast<int>(Amount::InvestmentGoal); ++a)
        amounts.push_back(model_.AmountText(static_cast<Amount>(a)));
    // Loading sets the controls one by one. The flag keeps their signals from running handlers on
    // a form that is half old and half new; the pull afterwards takes all of them in at once.
    pushing_ = true;
    Util::LoadFormIni(context_, *this, *ini);
    pushing_ = false;
    PullAll();
    for (int a = 0; a <= static_cast<int>(Amount::InvestmentGoal); ++a) {
        std::string& text = model_.AmountText(static_cast<Amount>(a));
        // If a box held 100,000 and the layout brought back an empty text, the model gets 100,000
        // again, and the last ShowValues puts it into the box.
        if (text.empty()) text = amounts[static_cast<size_t>(a)];
    }
    model_.FormShow(*ini);
    // The labels and results were worked out before the stored boxes came
    // back: work them out again from what is shown.
    model_.SelectPage(page_);
    ShowValues();
}

// The counterpart of showEvent: the layout of the controls and the model's own values go into the
// same ini file. Without an ini file nothing is stored.
void TIfcaRiaForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!services_.ini) return;
    const std::unique_ptr<IniFile> ini = services_.ini();
    if (!ini) return;
    Util::SaveFormIni(*this, *ini);
    model_.FormHide(*ini);
}

// Called by the amount box guard when a box is left; an empty result means the text was accepted.
// Changed runs its handler before it returns, so capturing the local error by reference is sound.
// While values are being pushed there is nothing to judge.
std::optional<std::string> TIfcaRiaForm::AmountLeave(IfcaRiaModel::Amount amount, const std::string& shown) {
    if (pushing_) return std::nullopt;
    std::optional<std::string> error;
    // A refused text gives way to the box's value from entering, worked
    // out again, before anything reads it.
    Changed([this, amount, &shown, &error] { error = model_.AmountLeave(amount, shown); });
    return error;
}

bool TIfcaRiaForm::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // The selection waits for the event loop: when a click gives the focus, the mouse press
    // handled after it would clear a selection made now. The event itself is passed on.
    if (edit && event->type() == QEvent::FocusIn) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return and keypad Enter act like Tab. The key is consumed, so neither the box nor the
        // dialog sees it; a rate box then reports editingFinished because it loses the focus, and
        // its check runs from there.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // Ctrl+B steps back to the previous box. The modifiers have to be exactly Ctrl, so
        // Ctrl+Shift+B passes through.
        if (key->key() == Qt::Key_B && key->modifiers() == Qt::ControlModifier) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
