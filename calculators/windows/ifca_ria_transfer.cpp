/*
 * Moves an amount and an age or number of years between the dialog's controls and a TransferValues
 * record. SetValues copies the record into the controls before the dialog is shown, and Values
 * reads them back after OK. In between, a change of the spin box updates the record and the years
 * label, while typed combo text stays in the control. OkClick stands between the two and accepts
 * only an amount that passes the guard and the rule.
 */
#include "calculators/windows/ifca_ria_transfer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calculators/windows/amount_box_guard.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/xr_spin_edit.h"
#include "platform/prompter.h"

namespace {

// Only the field name is set; the limit that OkClick passes on keeps the default of AmountBoxRule.
AmountBoxRule TransferRule(const std::string& field) {
    AmountBoxRule rule;
    rule.field = field;
    return rule;
}

}  // namespace

TIFCARIAXFer::TIFCARIAXFer(Prompter* prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
    setObjectName("IFCARIAXFer");
    auto* layout = new QGridLayout(this);
    auto* label1 = new QLabel("Retirement Age", this);
    label1->setObjectName("Label1");
    retirementAge_ = new QLabel("65", this);
    retirementAge_->setObjectName("RetirementAge");
    label2_ = new QLabel("Years Income Required", this);
    label2_->setObjectName("Label2");
    spin_ = new TxrSpinEdit(prompter, this);
    spin_->setObjectName("YearsIncomeRequired_CurrentAge");
    spin_->SetMin(0);
    spin_->SetMax(100);
    label3_ = new QLabel("Remaining Capital", this);
    label3_->setObjectName("Label3");
    combo_ = new QComboBox(this);
    combo_->setObjectName("cbxRemaingCap_InitialInvestment");
    combo_->setEditable(true);
    // An amount typed and confirmed with Enter is used but not added to the list.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->addItems(
        {"0", "1,000", "5,000", "10,000", "25,000", "50,000", "75,000", "100,000", "250,000", "500,000", "1,000,000"});
    combo_->setMaxVisibleItems(15);
    combo_->setCurrentText("1,000");
    // The amount goes into a box of the calculators: what a box refuses,
    // the dialog refuses too.
    guard_ = AmountBoxGuard::Install(*combo_, TransferRule("Remaining Capital"), AmountBoxGuard::Keys::Any, prompter);
    label4_ = new QLabel("Years", this);
    label4_->setObjectName("Label4");
    years_ = new QLabel("15", this);
    years_->setObjectName("Years");
    auto* ok = new QPushButton("OK", this);
    connect(ok, &QPushButton::clicked, this, &TIFCARIAXFer::OkClick);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(retirementAge_, 0, 1);
    layout->addWidget(label2_, 1, 0);
    layout->addWidget(spin_, 1, 1);
    layout->addWidget(label4_, 2, 0);
    layout->addWidget(years_, 2, 1);
    layout->addWidget(label3_, 3, 0);
    layout->addWidget(combo_, 3, 1);
    layout->addWidget(ok, 4, 1, Qt::AlignRight);
    // RecomputeYears takes no argument, so the new spin value must be in the record before the
    // call.
    connect(spin_, &TxrSpinEdit::OnChange, this, [this] {
        values_.spinValue = spin_->GetValue();
        values_.RecomputeYears();
        ShowYears();
    });
    resize(288, 186);
}

void TIFCARIAXFer::ShowYears() { years_->setText(QString::number(values_.years)); }

void TIFCARIAXFer::SetValues(const TransferValues& values) {
    values_ = values;
    setWindowTitle(QString::fromStdString(values_.caption));
    label2_->setText(QString::fromStdString(values_.label2));
    label3_->setText(QString::fromStdString(values_.label3));
    retirementAge_->setText(QString::number(values_.retirementAge));
    label4_->setVisible(values_.yearsShown);
    years_->setVisible(values_.yearsShown);
    {
        // Without the blocker the OnChange handler would recompute the years, and the figure that
        // came with the record would be lost before ShowYears.
        const QSignalBlocker blocker(spin_);
        spin_->SetValue(values_.spinValue);
    }
    combo_->setCurrentText(QString::fromStdString(values_.comboText));
    // The guard's messages name the amount by its label, so the rule changes whenever the label
    // does.
    guard_->SetRule(TransferRule(values_.label3));
    ShowYears();
}

// Combo text reaches the record only here: with "1,000" given and "2,500" typed, values_ holds
// "1,000" until this call. Calling it while the dialog is open would make the typed text count as
// the given one in OkClick.
TransferValues TIFCARIAXFer::Values() {
    values_.spinValue = spin_->GetValue();
    values_.comboText = combo_->currentText().toStdString();
    values_.RecomputeYears();
    return values_;
}

void TIFCARIAXFer::OkClick() {
    // A text refused on the way to the button has its earlier amount back,
    // and the message is still to come: the dialog stays.
    if (guard_->RefusalPending() || !guard_->Judge()) return;
    // A text that reached the box another way than typing is judged too;
    // the amount the dialog was given stays as it came.
    const AmountBoxRule& rule = guard_->Rule();
    const std::string text = combo_->currentText().toStdString();
    // Texts are compared, not numbers: "1000" typed over a given "1,000" counts as changed and is
    // judged.
    if (text != values_.comboText) {
        if (const std::optional<std::string> refusal = CalcText::AmountRefusal(rule.field, text, rule.limit)) {
            // With no prompter the refusal is silent, but the dialog still stays open.
            if (prompter_) prompter_->Error(Util::ApplicationTitle, *refusal);
            combo_->setFocus();
            combo_->lineEdit()->selectAll();
            return;
        }
    }
    accept();
}
