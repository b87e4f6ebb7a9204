/*
 * Shows the results held by a report model and sends that model's pages to the printer, the
 * preview, a PDF file or a mail. Data runs one way, from the model to the controls: ShowValues
 * copies the model's current state, so whoever rebuilds the model calls it again before the window
 * is looked at. The Summary command changes the model first and then takes the same path. The
 * print commands differ just in their target and meet in Print. The window's stored layout is
 * loaded at the end of construction and saved when the window hides.
 */
#include "calculators/windows/iaca_report_form.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"

namespace {

// Plain text keeps a product name that contains markup characters, such as "<b>", on screen as it
// was entered instead of being formatted.
QLabel* IacaReportLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TfrmIACAReport::TfrmIACAReport(ProgramContext& context, TInfoRec& settings, ReportPrinting printing, QWidget* parent)
    : QDialog(parent), context_(context), model_(settings), printing_(std::move(printing)) {
    setObjectName("frmIACAReport");
    setWindowTitle("Interest Adjusted Cost Analysis - Analysis");
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu("&File");
    QAction* print = file->addAction("&Print", this, [this] { Print(ReportTarget::Printer); });
    print->setObjectName("Print1");
    file->addAction("P&rint Preview", this, [this] { Print(ReportTarget::Preview); })->setObjectName("PrintPreview1");
    QAction* pdf = file->addAction("Create PDF file", this, [this] { Print(ReportTarget::Pdf); });
    pdf->setObjectName("CreatePDF1");
    QAction* mail =
        file->addAction("Create and Email PDF file as Attachment", this, [this] { Print(ReportTarget::PdfMail); });
    mail->setObjectName("EmailPDF1");
    // CloseBoth is 2, apart from QDialog's own Rejected (0) and Accepted (1), so the caller can
    // tell "close everything" from a plain return to the input.
    file->addAction("E&xit", this, [this] { done(CloseBoth); });
    QMenu* view = menu->addMenu("&View");
    summary_ = view->addAction("&Summary");
    summary_->setObjectName("Summary1");
    summary_->setCheckable(true);
    // The triggered signal comes from the user's choice and not from setChecked, so ShowValues can
    // set the check mark without running this handler again.
    connect(summary_, &QAction::triggered, this, [this] {
        model_.SummaryClick();
        ShowValues();
    });
    layout->setMenuBar(menu);
    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addAction(print);
    tools->addAction(pdf);
    tools->addAction(mail);
    layout->addWidget(tools);

    summaryPanel_ = new QWidget(this);
    summaryPanel_->setObjectName("pnSummary");
    auto* panelLayout = new QVBoxLayout(summaryPanel_);
    summaryText_ = new QTextEdit(summaryPanel_);
    summaryText_->setObjectName("reSummary");
    summaryText_->setReadOnly(true);
    summaryText_->setAcceptRichText(false);
    // Without wrapping, a long summary line scrolls sideways instead of breaking, and the
    // fixed-pitch font keeps characters of successive lines under each other.
    summaryText_->setLineWrapMode(QTextEdit::NoWrap);
    summaryText_->setFont(QFont("Courier New", 9));
    panelLayout->addWidget(summaryText_);
    layout->addWidget(summaryPanel_);

    grid_ = new QTableWidget(0, 6, this);
    grid_->setObjectName("sgIACA");
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList headings;
    for (const std::string& heading : IacaAnalysis::HeaderRow()) headings << QString::fromStdString(heading);
    grid_->setHorizontalHeaderLabels(headings);
    grid_->setColumnWidth(0, 50);
    grid_->setColumnWidth(1, 50);
    // The filter sits on the viewport because its width, without frame and scroll bar, is what the
    // columns have to share.
    grid_->viewport()->installEventFilter(this);
    layout->addWidget(grid_, 1);

    auto* bottom = new QGridLayout;
    // Named, so the stored label size reaches the captions as their values.
    QLabel* caption1 = IacaReportLabel(this, "lbProduct1Caption");
    caption1->setText("Product 1:");
    bottom->addWidget(caption1, 0, 0);
    product1_ = IacaReportLabel(this, "lbProduct1");
    bottom->addWidget(product1_, 0, 1, 1, 2);
    QLabel* caption2 = IacaReportLabel(this, "lbProduct2Caption");
    caption2->setText("Product 2:");
    bottom->addWidget(caption2, 1, 0);
    product2_ = IacaReportLabel(this, "lbProduct2");
    bottom->addWidget(product2_, 1, 1, 1, 2);
    interest_ = IacaReportLabel(this, "lbInterestRate");
    tax_ = IacaReportLabel(this, "lbTaxRate");
    afterTax_ = IacaReportLabel(this, "lbAfterTaxRate");
    bottom->addWidget(interest_, 2, 0);
    bottom->addWidget(tax_, 2, 1);
    bottom->addWidget(afterTax_, 2, 2);
    auto* edit = new QPushButton("Edit Values", this);
    edit->setObjectName("btnEditValues");
    auto* close = new QPushButton("Close", this);
    close->setObjectName("btnClose");
    auto* buttons = new QHBoxLayout;
    // QDialog makes its push buttons auto-default, and Enter would then press one of them;
    // switching this off keeps Enter from leaving the window.
    for (QPushButton* button : {edit, close}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    bottom->addLayout(buttons, 3, 0, 1, 3);
    layout->addLayout(bottom);
    // The input window lies under this one: leaving shows it again.
    connect(edit, &QPushButton::clicked, this, &QDialog::reject);
    connect(close, &QPushButton::clicked, this, [this] { done(CloseBoth); });

    // The default size comes before the stored layout is loaded, so that a stored size wins over
    // it.
    resize(782, 746);
    Util::LoadDefaultFormIni(context_, *this);
    ShowValues();
}

// Can be called repeatedly: the texts are replaced, and setItem takes ownership of the new cell
// and deletes the one it replaces. A model row must hold at least six cells, since the index is
// not checked.
void TfrmIACAReport::ShowValues() {
    summary_->setEnabled(model_.summaryEnabled);
    summary_->setChecked(model_.summaryChecked);
    summaryPanel_->setVisible(model_.SummaryShown());
    QString text;
    for (const std::string& line : model_.SummaryLines()) text += Shown(line) + "\n";
    summaryText_->setPlainText(text);
    grid_->setRowCount(static_cast<int>(model_.RowCount()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const std::vector<std::string> cells = model_.Row(static_cast<size_t>(r));
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cells[static_cast<size_t>(c)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
    }
    product1_->setText(Shown(model_.Product(0)));
    product2_->setText(Shown(model_.Product(1)));
    interest_->setText(QString::fromStdString(model_.InterestLabel()));
    tax_->setText(QString::fromStdString(model_.TaxLabel()));
    afterTax_->setText(QString::fromStdString(model_.AfterTaxLabel()));
}

// The target just selects where PrintReport sends the output; the callback has the model record
// the page it is handed, so the targets share one drawing routine.
bool TfrmIACAReport::Print(ReportTarget target) {
    return PrintReport(target, printing_, [this](TPagePrinter& printer, const CalculatorReportPage& page) {
        return model_.Record(printer, page);
    });
}

bool TfrmIACAReport::eventFilter(QObject* watched, QEvent* event) {
    // The grid's own size, which the layout settles after the window's.
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) {
        // The four money columns share what the first two leave, less 7 pixels each. A viewport
        // 770 wide with two columns of 50 gives 670 / 4 = 167, less 7 is 160. At 160 wide the sum
        // gives 8, and the lower bound makes it 10.
        const int money = (grid_->viewport()->width() - grid_->columnWidth(0) - grid_->columnWidth(1)) / 4 - 7;
        for (int c = 2; c < 6; ++c) grid_->setColumnWidth(c, std::max(money, 10));
    }
    return QDialog::eventFilter(watched, event);
}

// Ending a dialog through done or reject hides it, so this one place saves the layout for the
// buttons, the menu and Escape alike.
void TfrmIACAReport::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}
