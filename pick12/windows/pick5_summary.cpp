/*
 * Shows one product of the comparison as a dialog of labels, premium amounts and company details.
 * The constructor builds the widgets once and Fill is called again for each product, so it sets
 * visibility as well as text. Fill also keeps the company and rating texts for BestGuideClick,
 * which puts them into a template page, writes the result and opens it. A link that is not set
 * leaves its part blank or disabled.
 */
#include "pick12/windows/pick5_summary.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>

#include "frame/core/program_context.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/base/exception_error.h"
#include "engine/base/file_replace.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"
#include "platform/desktop_opener.h"
#include "platform/prompter.h"
#include "pick12/windows/pick12_dialogs.h"

TPick5Summary::TPick5Summary(SummaryLinks links, DesktopOpener* opener, Prompter& prompter,
                             ProgramContext& context, QWidget* parent)
    : QDialog(parent), links_(std::move(links)), opener_(opener), prompter_(prompter), context_(context) {
    setObjectName("Pick5Summary");
    setWindowTitle("Summary of Policy");
    auto* layout = new QVBoxLayout(this);
    Company = new QLabel(this);
    QFont bold = Company->font();
    bold.setBold(true);
    Company->setFont(bold);
    ProductFamily = new QLabel(this);
    RateCategory = new QLabel(this);
    ProductInfo1 = new QLabel(this);
    ProductInfo2 = new QLabel(this);
    ProductInfo3 = new QLabel(this);
    ProductInfo3->hide();
    Best1 = new QLabel(this);
    // Plain text keeps Qt from reading angle brackets in a product name as rich text.
    for (QLabel* label : {Company, ProductFamily, RateCategory, ProductInfo1, ProductInfo2, ProductInfo3, Best1}) {
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    auto* amounts = new QGridLayout;
    // Takes the two member pointers by reference, so one call creates a caption with its amount
    // and sets the members that Fill uses later.
    auto row = [&](int at, const char* caption, QLabel*& captionLabel, QLabel*& amount) {
        captionLabel = new QLabel(caption, this);
        amount = new QLabel(this);
        amount->setAlignment(Qt::AlignRight);
        amounts->addWidget(captionLabel, at, 0);
        amounts->addWidget(amount, at, 1);
    };
    row(0, "Annual", AnnualCaption, Annual);
    row(1, "Waiver premium:", WaiverCaption, Waiver);
    row(2, "Total w/Waiver:", TotalCaption, TotalwWaiver);
    row(3, "Monthly Premium:", MonthlyCaption, Monthly);
    row(4, "Semi-Annual Premium:", SemiAnnualCaption, semiannual);
    row(5, "Quarterly Premium:", QuarterlyCaption, Quarterly);
    layout->addLayout(amounts);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    BestGuide = buttons->addButton("Best Guide", QDialogButtonBox::ActionRole);
    Forms = buttons->addButton("Forms", QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(BestGuide, &QPushButton::clicked, this, [this] { BestGuideClick(); });
    // CompCode is read at the click, so the forms belong to the product last passed to Fill.
    connect(Forms, &QPushButton::clicked, this, [this] {
        if (links_.showForms) links_.showForms(CompCode);
    });
}

void TPick5Summary::Fill(const PickSummaryTexts& texts) {
    CompCode = texts.compCode;
    company_ = texts.company;
    best_ = texts.best1;
    Company->setText(Shown(texts.company));
    ProductFamily->setText(Shown(texts.productFamily));
    RateCategory->setText(Shown(texts.rateCategory));
    ProductInfo1->setText(Shown(texts.productInfo1));
    ProductInfo2->setText(Shown(texts.productInfo2));
    ProductInfo3->setText(Shown(texts.productInfo3));
    ProductInfo3->setVisible(texts.showInfo3);
    Best1->setText(Shown(texts.best1));
    BestGuide->setVisible(texts.showBestGuide);
    // The text is set even for a hidden amount, so nothing of the previous product is left. A null
    // caption means its visibility is not touched.
    auto amount = [](QLabel* caption, QLabel* label, bool shown, const std::string& text) {
        if (caption) caption->setVisible(shown);
        label->setVisible(shown);
        label->setText(Shown(text));
    };
    amount(AnnualCaption, Annual, texts.showAnnual, texts.annual);
    amount(WaiverCaption, Waiver, texts.showWaiver, texts.waiver);
    // The total is shown or hidden together with the waiver premium, by the same flag.
    amount(TotalCaption, TotalwWaiver, texts.showWaiver, texts.totalWithWaiver);
    amount(MonthlyCaption, Monthly, texts.showMonthly, texts.monthly);
    // "Semi-Annual Premium:" stays, with or without its amount.
    amount(nullptr, semiannual, texts.showSemiAnnual, texts.semiAnnual);
    amount(QuarterlyCaption, Quarterly, texts.showQuarterly, texts.quarterly);
    Forms->setEnabled(links_.hasForms && links_.hasForms(CompCode));
    Memo1->setPlainText(links_.companyInformation ? Shown(links_.companyInformation(CompCode)) : QString());
}

// Needs a Fill first, since company_ and best_ are empty until then. A failure to open the
// template or write the page is reported and ends the click before anything is opened.
void TPick5Summary::BestGuideClick() {
    // Binary mode passes the template's line ends through unchanged.
    std::ifstream in(NativePath("ambest.htm"), std::ios::binary);
    if (!in) {
        prompter_.Error(Util::ApplicationTitle, "Cannot open file \"ambest.htm\".");
        return;
    }
    const std::string page =
        PickSummary::RatingGuidePage(std::string(std::istreambuf_iterator<char>(in), {}), company_, best_);
    const std::string path = NativePath("ambguide.html");
    try {
        // Beside and renamed over: an earlier guide stays whole if this one cannot be written.
        ReplaceFileContents(path.c_str(), page.data(), page.size());
    } catch (const ExceptionError&) {
        prompter_.Error(Util::ApplicationTitle, "Cannot create file \"ambguide.html\".");
        return;
    }
    // With a null opener the page is written but not opened.
    if (opener_) opener_->open(path);
}

// Any key that reaches the dialog closes it as accepted, Escape included. Keys that a focused
// child such as the memo uses up do not arrive here.
void TPick5Summary::keyPressEvent(QKeyEvent*) { accept(); }

void TPick5Summary::showEvent(QShowEvent* event) {
    // The point is the place used while no layout is stored for this dialog.
    PlaceSmallDialog(*this, {36, 63}, context_);
    QDialog::showEvent(event);
}

void TPick5Summary::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}
