/*
 * Takes the input for an interest-adjusted cost comparison of two products and opens the premium
 * grid and the year-by-year report. Values travel in a circle: PullAll reads the controls into the
 * model, a model rule adjusts them, and ShowValues writes them back; Changed runs these three
 * steps. StoreValues judges the amount boxes, pulls, and saves the model to the settings record,
 * which has to happen before the premium grid or the report reads that record. pushing_ keeps
 * ShowValues from setting off Changed again.
 */
#include "calculators/windows/iaca_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "calculators/windows/amount_box_guard.h"
#include "calculators/windows/iaca_report_form.h"
#include "calculators/windows/prem_entry_form.h"
#include "engine/base/info_rec.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"

namespace {

// A spin edit whose arrows run the window's own age rules.
class IacaAgeSpin : public QSpinBox {
public:
    IacaAgeSpin(QWidget* parent, const char* name, std::function<void(bool up)> step)
        : QSpinBox(parent), step_(std::move(step)) {
        setObjectName(name);
        // setValue clamps to this range, so a model age outside 0 to 100 would be shown, and
        // pulled back, as the nearest limit.
        setRange(0, 100);
    }
    // The spin does not move its own value: each single step goes to the window's rule, which
    // shows the result. A stepBy(-3) runs the downward rule three times, so limits that depend on
    // the other ages are applied after each step.
    void stepBy(int steps) override {
        for (int i = 0; i < std::abs(steps); ++i) step_(steps > 0);
    }

private:
    std::function<void(bool)> step_;
};

QLineEdit* IacaText(QWidget* parent, const char* name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

// Typed, the amount boxes take digits and "," only; an amount past
// 99,999,999, or pasted with other characters, is refused when the box is left.
QComboBox* IacaAmountBox(QWidget* parent, const char* name, const QStringList& items, const std::string& field,
                         Prompter* prompter, bool storedAsSingle = false) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // By default, Enter in an editable combo box would add the typed text to its list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // The guard hangs on the combo's line edit, which exists only once setEditable has run;
    // without one, Install returns null and the box goes unguarded.
    AmountBoxGuard::Install(*combo, IacaInputModel::AmountRule(field, storedAsSingle), AmountBoxGuard::Keys::Digits,
                            prompter);
    return combo;
}

// The rates are shown again after every key: the cursor stays where the
// user types, or each key after the first would land past the end.
void IacaKeepTyping(QLineEdit& edit, const QString& text) {
    // Equal text is left alone, since even setting the same text would drop the selection.
    if (edit.text() == text) return;
    const int at = edit.cursorPosition();
    edit.setText(text);
    edit.setCursorPosition(at);
}

const QStringList IacaFaces = {"50,000",  "75,000",  "100,000", "150,000",
                               "200,000", "250,000", "500,000", "1,000,000"};

}  // namespace

TfrmIACA::TfrmIACA(ProgramContext& context, TInfoRec& settings, Services services, QWidget* parent)
    : QDialog(parent), context_(context), services_(std::move(services)), model_(settings) {
    setObjectName("frmIACA");
    setWindowTitle("Interest Adjusted Cost Analysis");
    resize(551, 460);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    outer->addLayout(top);
    ClientName = IacaText(this, "ClientName", 40);
    AgentName = IacaText(this, "AgentName", 40);
    InterestRate = IacaText(this, "InterestRate", 5);
    // A 0 in the mask permits a digit but does not require one, so the text can have gaps while it
    // is typed; the model's FilledRate is run on it after each key.
    InterestRate->setInputMask("00.00");
    TaxRate = IacaText(this, "TaxRate", 5);
    TaxRate->setInputMask("00.00");
    AfterTax = IacaText(this, "AfterTax", 5);
    AfterTax->setReadOnly(true);
    AfterTaxLabel = new QLabel("After Tax", this);
    cbSummary = new QCheckBox("Summary", this);
    cbSummary->setObjectName("cbSummary");
    // The arrows run through Changed, so the rule works on what all the controls show now and not
    // on what the model held at the last pull.
    seAge = new IacaAgeSpin(this, "seAge", [this](bool up) { Changed([this, up] { up ? model_.AgeUp() : model_.AgeDown(); }); });
    seEndAge = new IacaAgeSpin(this, "seEndAge",
                               [this](bool up) { Changed([this, up] { up ? model_.EndAgeUp() : model_.EndAgeDown(); }); });
    seSummAge = new IacaAgeSpin(
        this, "seSummAge", [this](bool up) { Changed([this, up] { up ? model_.SummAgeUp() : model_.SummAgeDown(); }); });
    SummAgeLabel = new QLabel("Summary Age", this);
    top->addWidget(new QLabel("Client Name", this), 0, 0);
    top->addWidget(ClientName, 0, 1, 1, 3);
    top->addWidget(new QLabel("Agent Name", this), 1, 0);
    top->addWidget(AgentName, 1, 1, 1, 3);
    top->addWidget(new QLabel("Interest Rate", this), 2, 0);
    top->addWidget(InterestRate, 2, 1);
    top->addWidget(new QLabel("%", this), 2, 2);
    top->addWidget(new QLabel("Age", this), 2, 3);
    top->addWidget(seAge, 2, 4);
    top->addWidget(new QLabel("Tax Rate", this), 3, 0);
    top->addWidget(TaxRate, 3, 1);
    top->addWidget(new QLabel("%", this), 3, 2);
    top->addWidget(new QLabel("Ending Age", this), 3, 3);
    top->addWidget(seEndAge, 3, 4);
    top->addWidget(AfterTaxLabel, 4, 0);
    top->addWidget(AfterTax, 4, 1);
    top->addWidget(cbSummary, 4, 3);
    top->addWidget(SummAgeLabel, 5, 3);
    top->addWidget(seSummAge, 5, 4);

    // Builds one product's group and hands its controls back through the pointer references, so
    // that both products share this code while the window keeps named members for each.
    auto product = [this, outer](int number, QLineEdit*& company, QLineEdit*& name, QComboBox*& face,
                                 QComboBox*& summaryCSV, QLabel*& summaryLabel) {
        auto* group = new QGroupBox(QString("Product #%1").arg(number), this);
        auto* form = new QFormLayout(group);
        // The number ends each object name, as in Company1 or Face2, which keeps the names of the
        // two groups apart.
        const QByteArray suffix = QByteArray::number(number);
        company = IacaText(group, ("Company" + suffix).constData(), 40);
        name = IacaText(group, ("Product" + suffix).constData(), 40);
        const std::string product = "Product #" + std::to_string(number) + " ";
        // Only the first product's face amount gets the rule for an amount stored as a single.
        face = IacaAmountBox(group, ("Face" + suffix).constData(), IacaFaces, product + "Face Amount",
                             services_.prompter, number == 1);
        form->addRow("Company Name", company);
        form->addRow("Product Name", name);
        form->addRow("Face Amount", face);
        // Present CSV exists for the first product alone, so PresentCSV is set in the first call
        // and there is no counterpart for the second.
        if (number == 1) {
            PresentCSV = IacaAmountBox(group, "PresentCSV", {"10,000"}, product + "Present CSV", services_.prompter);
            form->addRow("Present CSV", PresentCSV);
        }
        summaryCSV = IacaAmountBox(group, ("SummaryCSV" + suffix).constData(), {"20000"},
                                   product + "Summary Age CSV", services_.prompter);
        summaryLabel = new QLabel("Summary Age CSV", group);
        form->addRow(summaryLabel, summaryCSV);
        auto* entry = new QPushButton("Premium Entry", group);
        entry->setObjectName("PremiumEntry" + suffix);
        entry->setAutoDefault(false);
        form->addRow(entry);
        // The captions count products from 1, PremiumEntry from 0.
        connect(entry, &QPushButton::clicked, this, [this, number] { PremiumEntry(number - 1); });
        outer->addWidget(group);
    };
    product(1, Company1, Product1, Face1, SummaryCSV1, SummaryCSV1Label);
    product(2, Company2, Product2, Face2, SummaryCSV2, SummaryCSV2Label);
    auto* display = new QPushButton("Display Year by Year Analysis", this);
    display->setObjectName("DisplayYearByYear");
    display->setAutoDefault(false);
    outer->addWidget(display);

    // Names and rates must not be taken for amount boxes by a walk over the window's edits; a new
    // edit that holds no amount belongs in this list.
    for (QLineEdit* edit : {ClientName, AgentName, InterestRate, TaxRate, AfterTax, Company1, Product1, Company2,
                            Product2})
        AmountBoxGuard::MarkNoAmount(*edit);

    connect(display, &QPushButton::clicked, this, [this] { DisplayYearByYear(); });
    // clicked is not emitted by setChecked, so ShowValues can set the tick without running the
    // handler.
    connect(cbSummary, &QCheckBox::clicked, this, [this](bool ticked) { Changed([this, ticked] { model_.SummaryClick(ticked); }); });
    // textEdited comes from the user's editing and not from setText, so writing the filled rate
    // back does not loop.
    for (QLineEdit* rate : {InterestRate, TaxRate})
        connect(rate, &QLineEdit::textEdited, this, [this, rate] {
            Changed([this, rate] {
                // Changed has already pulled the controls, so this string holds the text just
                // typed; the filled text is shown when the handler returns.
                std::string& text = rate == InterestRate ? model_.interestRate : model_.taxRate;
                text = IacaInputModel::FilledRate(text);
            });
        });
    // Amount text is put right in the box itself, without a round through the model.
    for (QComboBox* box : {Face1, PresentCSV, SummaryCSV1, Face2, SummaryCSV2})
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [box] {
            const QString text = Shown(IacaInputModel::AmountBoxText(Kept(box->currentText())));
            // Setting the text moves the cursor to the end, so it is done only when AmountBoxText
            // has changed something.
            if (text != box->currentText()) box->setEditText(text);
        });
    connect(seAge, &QSpinBox::editingFinished, this, [this] { Changed([this] { model_.AgeExit(); }); });
    // Start and end age share one exit rule.
    connect(seEndAge, &QSpinBox::editingFinished, this, [this] { Changed([this] { model_.AgeExit(); }); });
    connect(seSummAge, &QSpinBox::editingFinished, this, [this] { Changed([this] { model_.SummAgeExit(); }); });
    // The filter turns Enter in these edits into an exit; without it the key would go on to the
    // dialog.
    for (QSpinBox* spin : {seAge, seEndAge, seSummAge}) spin->installEventFilter(this);

    // The stored layout brings back old edit and combo texts too: the
    // settings record's values are loaded after it.
    Util::LoadDefaultFormIni(context_, *this);
    model_.SetValuesFromInfoRec();
    ShowValues();
}

TfrmIACA::~TfrmIACA() = default;

// The caller's runModal, where given, takes the place of exec, so code in this window that opens a
// dialog should come through here.
int TfrmIACA::RunModal(QDialog& dialog) { return services_.runModal ? services_.runModal(dialog) : dialog.exec(); }

// The counterpart of ShowValues. A field added to one must be added to the other, or the next
// Changed would overwrite what the user typed with the model's old value.
void TfrmIACA::PullAll() {
    model_.clientName = Kept(ClientName->text());
    model_.agentName = Kept(AgentName->text());
    model_.age = seAge->value();
    model_.endAge = seEndAge->value();
    model_.summAge = seSummAge->value();
    model_.interestRate = InterestRate->text().toStdString();
    model_.taxRate = TaxRate->text().toStdString();
    model_.summary = cbSummary->isChecked();
    model_.company1 = Kept(Company1->text());
    model_.product1 = Kept(Product1->text());
    model_.face1 = Kept(Face1->currentText());
    model_.presentCSV = Kept(PresentCSV->currentText());
    model_.summaryCSV1 = Kept(SummaryCSV1->currentText());
    model_.company2 = Kept(Company2->text());
    model_.product2 = Kept(Product2->text());
    model_.face2 = Kept(Face2->currentText());
    model_.summaryCSV2 = Kept(SummaryCSV2->currentText());
}

void TfrmIACA::ShowValues() {
    // Hiding a spin that has the focus takes the focus away and makes it emit editingFinished. The
    // flag stops the Changed that follows, which would otherwise pull controls that are only
    // partly filled.
    pushing_ = true;
    ClientName->setText(Shown(model_.clientName));
    AgentName->setText(Shown(model_.agentName));
    seAge->setValue(model_.age);
    seEndAge->setValue(model_.endAge);
    seSummAge->setValue(model_.summAge);
    IacaKeepTyping(*InterestRate, QString::fromStdString(model_.interestRate));
    IacaKeepTyping(*TaxRate, QString::fromStdString(model_.taxRate));
    const bool afterTax = model_.AfterTaxShown();
    AfterTax->setText(QString::fromStdString(model_.AfterTax()));
    AfterTax->setVisible(afterTax);
    AfterTaxLabel->setVisible(afterTax);
    cbSummary->setChecked(model_.summary);
    Company1->setText(Shown(model_.company1));
    Product1->setText(Shown(model_.product1));
    Face1->setEditText(Shown(model_.face1));
    PresentCSV->setEditText(Shown(model_.presentCSV));
    SummaryCSV1->setEditText(Shown(model_.summaryCSV1));
    Company2->setText(Shown(model_.company2));
    Product2->setText(Shown(model_.product2));
    Face2->setEditText(Shown(model_.face2));
    SummaryCSV2->setEditText(Shown(model_.summaryCSV2));
    // The summary age and both summary values make sense only with the summary ticked; their
    // contents are kept while they are hidden.
    for (QWidget* control : std::initializer_list<QWidget*>{SummAgeLabel, seSummAge, SummaryCSV1, SummaryCSV1Label,
                                                             SummaryCSV2, SummaryCSV2Label})
        control->setVisible(model_.summary);
    pushing_ = false;
}

// The handler runs between the pull and the push, so it sees the controls' present values and its
// own changes are shown. An empty handler just makes the round trip.
void TfrmIACA::Changed(const std::function<void()>& handler) {
    if (pushing_) return;
    PullAll();
    if (handler) handler();
    ShowValues();
}

void TfrmIACA::StoreValues() {
    // A box left by closing the window is judged as leaving it would: a
    // refused amount is not stored.
    for (AmountBoxGuard* guard : findChildren<AmountBoxGuard*>()) guard->Judge();
    // The pull has to follow the judging: a refused box has its earlier text back by then where
    // the guard kept one, and an accepted one shows its grouped form.
    PullAll();
    model_.SaveInfoBackToInfoRec();
    if (services_.saveSettings) services_.saveSettings();
}

// Works on the settings record and not on the model's own fields. Without an entry grid nothing
// happens, and nothing is stored either.
void TfrmIACA::PremiumEntry(int product) {
    if (!services_.entryGrid) return;
    PullAll();
    // The record must hold what the window shows before the grid is set up from it.
    StoreValues();
    TfrmPremEntry& grid = *services_.entryGrid;
    PremEntryModel& entry = grid.Model();
    entry.FirstAge = model_.age;
    // Both ends count: age 45 with an ending age of 65 gives 21 years. This and FirstAge are set
    // before SetupIacaPremiumGrid receives the grid's model.
    entry.MaxYearsConsidered = model_.endAge - model_.age + 1;
    SetupIacaPremiumGrid(entry, model_.Settings(), product);
    grid.setWindowTitle("Premium Entry Form");
    grid.ShowRows();
    // After a cancel the grid is not read and its rows are not saved to the record.
    if (RunModal(grid) != QDialog::Accepted) return;
    grid.ReadGrid();
    SaveIacaPremiumGrid(entry, model_.Settings(), product);
    if (services_.saveSettings) services_.saveSettings();
}

// Made on first use and then kept. The report is also a Qt child of this window, but report_ as a
// member is destroyed before the QDialog base, so the report has left the child list by the time
// Qt deletes the children.
TfrmIACAReport& TfrmIACA::Report() {
    if (!report_)
        report_ = std::make_unique<TfrmIACAReport>(
            context_, model_.Settings(),
            ReportPrinting{services_.preview, services_.style, services_.prompter, services_.runModal}, this);
    return *report_;
}

// The report reads the same settings record, so the values are stored before its grid is set up.
// Its CloseBoth result closes this window too, by way of reject and done.
void TfrmIACA::DisplayYearByYear() {
    StoreValues();
    TfrmIACAReport& report = Report();
    report.Model().SetupGrid(model_.summary);
    report.ShowValues();
    if (RunModal(report) == TfrmIACAReport::CloseBoth) reject();
}

// The record is read again at each showing, so changes made to it while the window was hidden
// appear.
void TfrmIACA::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    model_.SetValuesFromInfoRec();
    ShowValues();
}

void TfrmIACA::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}

void TfrmIACA::closeEvent(QCloseEvent* event) {
    StoreValues();
    QDialog::closeEvent(event);
}

// Accepting and rejecting both end here, so the values are stored even on a cancel, and before the
// base class hides the window.
void TfrmIACA::done(int result) {
    StoreValues();
    QDialog::done(result);
}

bool TfrmIACA::eventFilter(QObject* watched, QEvent* event) {
    // Enter in an age edit acts as leaving it.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (auto* spin = qobject_cast<QSpinBox*>(watched)) {
                // Runs the exit rule connected to this spin while the focus stays in it. Returning
                // true uses up the key, so it cannot press a default button or close the dialog.
                emit spin->editingFinished();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
