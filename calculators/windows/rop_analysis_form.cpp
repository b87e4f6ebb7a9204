/*
 * Keeps the controls and the model in step through one cycle, Changed: PullAll copies the controls
 * into the model, a handler runs there, and ShowValues writes the model back. The pushing_ flag
 * breaks the loop that would arise when writing a control signals a change. The three amount boxes
 * do not react to each keystroke; their guards start the cycle when the box is left. The year by
 * year report uses the same pull and show steps, and records only if the model accepts the values.
 */
#include "calculators/windows/rop_analysis_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <string>

#include "calculators/core/rop_analysis_report.h"
#include "calculators/windows/amount_box_guard.h"
#include "calculators/windows/report_preview.h"
#include "platform/ini_file.h"
#include "print/windows/print_preview.h"

namespace {

// These are suggestions, not limits: the combo boxes are editable, so a period such as 12 can be
// typed.
const QStringList RopPeriods = {"5", "10", "15", "20", "25", "30", "35"};

QComboBox* RopCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->addItems(RopPeriods);
    // Without NoInsert, pressing Enter on a typed period would add it to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The line edit exists only once the combo box is editable, so this must follow setEditable.
    combo->lineEdit()->setMaxLength(2);
    return combo;
}

QLineEdit* RopEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

void ShowAmount(QLineEdit* edit, const std::string& amount) {
    const QString text = QString::fromStdString(amount);
    // Setting even an equal text would move the cursor to the end and drop the selection and undo
    // history, so an unchanged box is left alone.
    if (edit->text() != text) edit->setText(text);
}

}  // namespace

// The model takes its ini source from services_, not from the parameter, which has already been
// moved from. This relies on services_ being declared before model_, as members are initialised in
// that order.
TRopAnalysis::TRopAnalysis(Prompter& prompter, Services services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), model_(prompter, services_.ini) {
    setObjectName("RopAnalysis");
    setWindowTitle("Return Of Premium");
    setFont(QFont("Tahoma", 8));
    resize(577, 415);
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName("gbROP");
    group->setFont(QFont("System", 10));
    outer->addWidget(group);
    auto* form = new QFormLayout(group);

    seRopAge = new QSpinBox(group);
    seRopAge->setObjectName("seRopAge");
    seRopAge->setRange(0, 99);
    form->addRow("Age", seRopAge);
    cbxRopLevelPeriod = RopCombo(group, "cbxRopLevelPeriod");
    form->addRow("Level Period of Premium", cbxRopLevelPeriod);
    ebROPPremRider = RopEdit(group, "ebROPPremRider");
    form->addRow("Total Premium with R.O.P.", ebROPPremRider);
    ebROPBasicPrem = RopEdit(group, "ebROPBasicPrem");
    form->addRow("Premium for Basic Insurance", ebROPBasicPrem);
    lbCostDiff = new QLabel(group);
    lbCostDiff->setObjectName("lbCostDiff");
    form->addRow("Difference in cost", lbCostDiff);
    btnROPRecalculate = new QPushButton("Recalculate", group);
    btnROPRecalculate->setObjectName("btnROPRecalculate");
    // A dialog button is auto-default unless told otherwise, and Enter could then press it; here
    // Enter is kept for moving between the controls.
    btnROPRecalculate->setAutoDefault(false);
    lbROPIntRate = new QLabel(group);
    lbROPIntRate->setObjectName("lbROPIntRate");
    QFont bold = lbROPIntRate->font();
    bold.setBold(true);
    lbROPIntRate->setFont(bold);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(btnROPRecalculate);
    rateRow->addWidget(lbROPIntRate, 1);
    form->addRow("Interest Rate", rateRow);
    cbxROPYears = RopCombo(group, "cbxROPYears");
    auto* yearsRow = new QHBoxLayout;
    yearsRow->addWidget(cbxROPYears);
    yearsRow->addWidget(new QLabel("years", group));
    form->addRow("Return of Premiums in ", yearsRow);
    lbROPTotalPrem = new QLabel(group);
    lbROPTotalPrem->setObjectName("lbROPTotalPrem");
    ebROPTotalPremiums = RopEdit(group, "ebROPTotalPremiums");
    form->addRow(lbROPTotalPrem, ebROPTotalPremiums);

    auto* buttons = new QHBoxLayout;
    auto* btnClose = new QPushButton("Close", this);
    btnClose->setObjectName("btnClose");
    btnClose->setAutoDefault(false);
    auto* btnViewDetails = new QPushButton("Display Year by Year Results", this);
    btnViewDetails->setObjectName("btnViewDetails");
    btnViewDetails->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(btnViewDetails);
    buttons->addWidget(btnClose);
    outer->addLayout(buttons);

    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnViewDetails, &QPushButton::clicked, this, [this] { btnViewDetailsClick(); });
    connect(btnROPRecalculate, &QPushButton::clicked, this, [this] { btnROPRecalculateClick(); });
    // The age has no handler of its own: the null handler makes Changed store the value and
    // refresh the window without a calculation step.
    connect(seRopAge, &QSpinBox::valueChanged, this, [this](int) { Changed(nullptr); });
    connect(cbxRopLevelPeriod, &QComboBox::currentTextChanged, this,
            [this] { Changed([this] { model_.LevelPeriodChanged(); }); });
    connect(cbxROPYears, &QComboBox::currentTextChanged, this,
            [this] { Changed([this] { model_.ReturnYearsChanged(); }); });
    using Premium = RopAnalysisModel::Premium;
    for (const auto& amountEdit : {std::pair{ebROPPremRider, Premium::WithFeature},
                                   {ebROPBasicPrem, Premium::Basic}, {ebROPTotalPremiums, Premium::Total}}) {
        // Copied into a local so that the hooks can capture it by value; they run long after this
        // loop has ended.
        const Premium premium = amountEdit.second;
        // The model keeps the edit's text from entering and judges the leaving.
        AmountBoxGuard::Hooks hooks;
        hooks.enter = [this, premium] { model_.PremiumEnter(premium); };
        hooks.leave = [this, premium](const std::string& shown) {
            std::optional<std::string> refusal;
            // Capturing shown and refusal by reference works because Changed calls its handler
            // before it returns. While pushing_ is set nothing is judged, and the empty result
            // means no refusal.
            if (!pushing_) Changed([this, premium, &shown, &refusal] { refusal = model_.PremiumLeave(premium, shown); });
            return refusal;
        };
        AmountBoxGuard::Install(*amountEdit.first, RopAnalysisModel::Rule(premium), AmountBoxGuard::Keys::Any, &prompter,
                                std::move(hooks));
    }
    AmountBoxGuard::MarkNoAmount(*cbxRopLevelPeriod);
    AmountBoxGuard::MarkNoAmount(*cbxROPYears);
    for (QWidget* control : std::initializer_list<QWidget*>{seRopAge, cbxRopLevelPeriod, ebROPPremRider,
                                                             ebROPBasicPrem, cbxROPYears, ebROPTotalPremiums,
                                                             btnROPRecalculate, btnViewDetails, btnClose})
        control->installEventFilter(this);
    // The line edits inside the combo boxes are separate objects, so they are watched too;
    // eventFilter accepts either one as the level period.
    for (QComboBox* combo : {cbxRopLevelPeriod, cbxROPYears}) combo->lineEdit()->installEventFilter(this);
    ShowValues();
}

TRopAnalysis::~TRopAnalysis() = default;

// Copies the inputs only. The three labels are results of the model and travel the other way, in
// ShowValues. Amounts go over as plain text, so reading them is left to the model.
void TRopAnalysis::PullAll() {
    model_.seRopAge = seRopAge->value();
    model_.cbxRopLevelPeriod = cbxRopLevelPeriod->currentText().toStdString();
    model_.ebROPPremRider = ebROPPremRider->text().toStdString();
    model_.ebROPBasicPrem = ebROPBasicPrem->text().toStdString();
    model_.cbxROPYears = cbxROPYears->currentText().toStdString();
    model_.ebROPTotalPremiums = ebROPTotalPremiums->text().toStdString();
}

void TRopAnalysis::ShowValues() {
    // setValue and setCurrentText signal a change when the value differs. Without the flag, the
    // first of them would enter Changed and pull the remaining, still old controls over the
    // model's new values.
    pushing_ = true;
    seRopAge->setValue(model_.seRopAge);
    cbxRopLevelPeriod->setCurrentText(QString::fromStdString(model_.cbxRopLevelPeriod));
    ShowAmount(ebROPPremRider, model_.ebROPPremRider);
    ShowAmount(ebROPBasicPrem, model_.ebROPBasicPrem);
    cbxROPYears->setCurrentText(QString::fromStdString(model_.cbxROPYears));
    ShowAmount(ebROPTotalPremiums, model_.ebROPTotalPremiums);
    lbCostDiff->setText(QString::fromStdString(model_.lbCostDiff));
    lbROPIntRate->setText(QString::fromStdString(model_.lbROPIntRate));
    lbROPTotalPrem->setText(QString::fromStdString(model_.lbROPTotalPrem));
    pushing_ = false;
    // Moving the focus can run the amount guards' hooks, so it waits until the flag is cleared; a
    // box left this way is then judged as usual.
    if (model_.focusBasicPremium) ebROPBasicPrem->setFocus();
}

// If the user raises the age from 40 to 41, PullAll stores 41, the handler runs if there is one,
// and ShowValues sets 41 again, which signals nothing because the value is the same. Every control
// is pulled, not just the one that changed, so the handler sees the window as a whole.
void TRopAnalysis::Changed(const std::function<void()>& handler) {
    if (pushing_) return;
    PullAll();
    if (handler) handler();
    ShowValues();
}

void TRopAnalysis::btnROPRecalculateClick() {
    Changed([this] { model_.Recalculate(); });
}

void TRopAnalysis::btnViewDetailsClick() {
    PullAll();
    const bool passed = model_.PrepareReport();
    // Shown before the result is tested, so that anything the check changed in the model is
    // visible even when no report follows.
    ShowValues();
    if (!passed) return;
    TPrintPreview* preview = RecordInPreview(services_.preview, services_.style,
                                             [this](TPagePrinter& printer, const CalculatorReportPage& page) {
                                                 RopAnalysisReport(printer, page).Record(model_);
                                             });
    // Null means there is no preview or another printout is running; the command then ends without
    // a message from here.
    if (!preview) return;
    if (services_.runModal)
        services_.runModal(*preview);
    else
        preview->exec();
}

void TRopAnalysis::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs each time the window is shown, so the model can set its values for the new session
    // before they are displayed. Reading the controls first would bring back the previous ones.
    model_.Show();
    ShowValues();
    move(0, 0);
}

bool TRopAnalysis::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter in the level period recalculates and keeps the focus there; in the other
            // watched controls, the buttons included, it only moves on. Returning true keeps the
            // key from the control and from the dialog.
            if (watched == cbxRopLevelPeriod || watched == cbxRopLevelPeriod->lineEdit()) {
                btnROPRecalculateClick();
            } else {
                focusNextChild();
            }
            return true;
        }
        // The modifiers must be exactly Ctrl; with Shift held as well the key goes on to the
        // normal handling.
        if (key->key() == Qt::Key_B && key->modifiers() == Qt::ControlModifier) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
