/*
 * Builds the rating dialog in code, shows the fields that fit a percentage or a flat extra, and
 * hands the entry back as TableRatingTerms. A change of rating type runs rbFlatExtraClick, which
 * takes the visible fields from TableRatingLookFor. OK parses the amount text into Percent and
 * closes the dialog if that works; Terms then joins Percent with the present state of the other
 * controls. So the amount is committed by OK, while the rest is read live. The form's ini settings
 * are loaded at construction and at each showing, and saved in done.
 */
#include "quote/widgets/table_rating_dialog.h"

#include "frame/widgets/form_ini.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "frame/widgets/shown_text.h"
#include "frame/widgets/xr_spin_edit.h"
#include "platform/prompter.h"

namespace {

// The buttons arrive without a parent; setParent hands their ownership to the box, and the box in
// turn belongs to the dialog. The button group makes the choice exclusive within this box, so the
// three boxes do not disturb one another.
QGroupBox* Group(const char* title, std::initializer_list<QRadioButton*> buttons, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (QRadioButton* button : buttons) {
        button->setParent(box);
        layout->addWidget(button);
        group->addButton(button);
    }
    return box;
}

}  // namespace

TTableRating::TTableRating(ProgramContext& context, Prompter& prompter) : context_(context), prompter_(prompter) {
    setObjectName("TableRating");
    setWindowTitle("Table Rating");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    rbPercentage = new QRadioButton("Percentage");
    rbFlatExtra = new QRadioButton("Flat Extra");
    rbPremium = new QRadioButton("Premium");
    rbRatePerThousand = new QRadioButton("Rate/Thousand");
    rbRoundUp = new QRadioButton("Up");
    rbRoundNearest = new QRadioButton("Nearest");
    rbRoundDown = new QRadioButton("Down");
    // These three are checked while the buttons still have no parent or group, so one check does
    // not clear another. Group makes each set exclusive afterwards.
    rbPercentage->setChecked(true);
    rbPremium->setChecked(true);
    rbRoundNearest->setChecked(true);
    // A click can choose Nearest only, yet Rounding() still reads the Up and Down buttons.
    rbRoundUp->setEnabled(false);
    rbRoundDown->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(Group("Type of Rating:", {rbPercentage, rbFlatExtra}, this));
    groups->addWidget(Group("Rating applies to:", {rbPremium, rbRatePerThousand}, this));
    groups->addWidget(Group("Rounding", {rbRoundUp, rbRoundNearest, rbRoundDown}, this));
    layout->addLayout(groups);

    auto* fields = new QGridLayout;
    Label1 = new QLabel("Percentage to add ", this);
    edPercent = new QLineEdit("0.0", this);
    edPercent->setObjectName("edPercent");
    lbPer = new QLabel("%", this);
    lbDol = new QLabel("$", this);
    lbDol->hide();
    auto* amount = new QHBoxLayout;
    amount->addWidget(lbDol);
    amount->addWidget(edPercent);
    amount->addWidget(lbPer);
    fields->addWidget(Label1, 0, 0);
    fields->addLayout(amount, 0, 1);
    Label3 = new QLabel("Rating Table Name", this);
    edRatingTableName = new QLineEdit(this);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(edRatingTableName, 1, 1);
    lbFlatExtra = new QLabel("Years flat extra applies", this);
    seFlatExtra = new TxrSpinEdit(&prompter_, this);
    seFlatExtra->SetFormatString("%d");
    seFlatExtra->SetMin(1);
    seFlatExtra->SetMax(99);
    seFlatExtra->SetValue(99);
    fields->addWidget(lbFlatExtra, 2, 0);
    fields->addWidget(seFlatExtra, 2, 1);
    AppliesToWaiver = new QCheckBox("Applies To Waiver", this);
    fields->addWidget(AppliesToWaiver, 3, 0, 1, 2);
    layout->addLayout(fields);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setPlainText("Note : Vellomark Does not provide table rating percentages \n"
                        "or methodogies for each company. If you are using this \n"
                        "option you are soley responsible for verifying that you have \n"
                        "entered the factors accurately and that the premiums match\n"
                        "those offered by the company.");
    Memo1->setFixedHeight(90);
    layout->addWidget(Memo1);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("Cancel", this);
    BitBtn2 = new QPushButton("OK", this);
    BitBtn2->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    // One connection covers both ways: the two buttons exclude each other, so choosing Flat Extra
    // also toggles rbPercentage. toggled, unlike clicked, also answers a change made by code.
    connect(rbPercentage, &QRadioButton::toggled, this, [this] { rbFlatExtraClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // The first check was made before the connection above existed, so the matching look is
    // applied by hand.
    rbFlatExtraClick();
    Util::LoadDefaultFormIni(context_, *this);
}

// The amount text stays as it is when the type changes: "5" typed as 5 % reads as $5 after a
// switch to Flat Extra. Hidden fields keep their values too.
void TTableRating::rbFlatExtraClick() {
    const TableRatingLook look = TableRatingLookFor(rbFlatExtra->isChecked());
    Label1->setText(QString::fromStdString(look.amountLabel));
    lbPer->setVisible(look.percentSign);
    lbDol->setVisible(look.dollarSign);
    Label3->setVisible(look.tableName);
    edRatingTableName->setVisible(look.tableName);
    AppliesToWaiver->setVisible(look.appliesToWaiver);
    lbFlatExtra->setVisible(look.years);
    seFlatExtra->setVisible(look.years);
}

// The test is for a missing value, not for zero: an amount parsed as 0 is accepted. On unreadable
// text the dialog stays open and Percent keeps its earlier value.
void TTableRating::BitBtn2Click() {
    const std::optional<double> amount = ReadTableRatingAmount(edPercent->text().toStdString());
    if (!amount) {
        prompter_.Message(Util::ApplicationTitle, "Valid number needed");
        edPercent->setFocus();
        return;
    }
    // Stored before accept() ends the dialog, so a caller that then asks for Terms() gets the new
    // amount.
    Percent = *amount;
    accept();
}

bool TTableRating::GetUsePremium() const { return rbPremium->isChecked(); }

// Nearest is not passed on; it is the case in which both arguments are false.
char TTableRating::Rounding() const { return TableRatingRounding(rbRoundUp->isChecked(), rbRoundDown->isChecked()); }

// After 25 was accepted, typing 50 and cancelling still gives amount 25, whereas the other terms
// follow the controls as they stand. The years are filled in for a percentage as well, so read
// them together with the percentage flag.
TableRatingTerms TTableRating::Terms() const {
    TableRatingTerms terms;
    terms.percentage = rbPercentage->isChecked();
    terms.amount = Percent;
    terms.usePremium = GetUsePremium();
    terms.rounding = Rounding();
    terms.years = seFlatExtra->GetValue();
    terms.waiver = AppliesToWaiver->isChecked();
    terms.tableName = Kept(edRatingTableName->text());
    return terms;
}

void TTableRating::showEvent(QShowEvent* event) {
    Util::LoadDefaultFormIni(context_, *this);
    QDialog::showEvent(event);
}

// accept() and reject() both end here, so the settings are saved for OK, Cancel and Escape alike.
void TTableRating::done(int result) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::done(result);
}
