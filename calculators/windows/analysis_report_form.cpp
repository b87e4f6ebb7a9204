/*
 * Shows the needs analysis report from its model and passes the user's switches back to it. The
 * window keeps no report values of its own: a handler changes the model, and ShowValues copies the
 * model into the controls. The pre/post switch and printing also ask the options window, through
 * refreshOptions, to show its values again. The context, the model and the options are held by
 * reference and must outlive the window.
 */
#include "calculators/windows/analysis_report_form.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "calculators/core/analysis_report_print.h"
#include "calculators/core/ifca_options_model.h"
#include "calculators/windows/report_preview.h"
#include "frame/core/process_setup.h"
#include "frame/core/text_routines.h"
#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "platform/prompter.h"

TAnalysisReport::TAnalysisReport(ProgramContext& context, AnalysisReportModel& model, IfcaOptionsModel& options,
                                 Services services,
                                 QWidget* parent)
    : QDialog(parent), context_(context), model_(model), options_(options), services_(std::move(services)) {
    setObjectName("AnalysisReport");
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu("&File");
    file->addAction("&Print", this, [this] { Print(PrintTarget::Printer); })->setObjectName("Print1");
    file->addAction("P&rint Preview", this, [this] { Print(PrintTarget::Preview); })->setObjectName("PrintPreview1");
    file->addAction("Create PDF File", this, [this] { Print(PrintTarget::Pdf); })->setObjectName("CreatePDF1");
    file->addAction("Create and Email PDF as attachment", this, [this] { Print(PrintTarget::PdfMail); })
        ->setObjectName("EmailPDF1");
    file->addAction("E&xit", this, &QDialog::reject);
    QMenu* view = menu->addMenu("&View");
    summary_ = view->addAction("&Summary");
    summary_->setObjectName("Summary1");
    summary_->setCheckable(true);
    // triggered follows the user's choice and not setChecked, so ShowValues can set the tick
    // without calling back here.
    connect(summary_, &QAction::triggered, this, [this](bool checked) {
        model_.summaryChecked = checked;
        ShowValues();
    });
    QMenu* printOptions = menu->addMenu("Print &Options");
    includeSummary_ = printOptions->addAction("&Include Summary");
    includeSummary_->setObjectName("IncludeSummary1");
    includeSummary_->setCheckable(true);
    connect(includeSummary_, &QAction::triggered, this, [this](bool checked) { model_.includeSummary = checked; });
    layout->setMenuBar(menu);

    panel_ = new QWidget(this);
    panel_->setObjectName("pnReport");
    auto* panelLayout = new QVBoxLayout(panel_);
    text_ = new QTextEdit(panel_);
    text_->setObjectName("REReport");
    text_->setReadOnly(true);
    text_->setAcceptRichText(false);
    panelLayout->addWidget(text_);
    layout->addWidget(panel_);

    auto* labels = new QGridLayout;
    const char* names[6] = {"lbLabel1", "lbLabel2", "lbInterestRate", "lbInflationRate", "lbIndex", "lbAfterTax"};
    for (int i = 0; i < 6; ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(names[i]);
        labels_[i]->setTextFormat(Qt::PlainText);
        labels->addWidget(labels_[i], i / 2, i % 2);
    }
    layout->addLayout(labels);

    grid_ = new QTableWidget(0, 6, this);
    grid_->setObjectName("sgCalculator");
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setColumnWidth(0, 40);
    grid_->setColumnWidth(1, 40);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* edit = new QPushButton("Edit Values", this);
    edit->setObjectName("btnEditValues");
    prePost_ = new QPushButton("Post Retirement", this);
    prePost_->setObjectName("btnPrePost");
    auto* close = new QPushButton("Close", this);
    close->setObjectName("btnClose");
    // With autoDefault left on, Enter in the dialog could press one of these buttons.
    for (QPushButton* button : {edit, prePost_, close}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(edit, &QPushButton::clicked, this, [this] {
        if (services_.editValues) services_.editValues();
    });
    connect(prePost_, &QPushButton::clicked, this, &TAnalysisReport::btnPrePostClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 600);
    // The stored layout goes in first, so that the model's values have the last word on what the
    // controls show.
    Util::LoadDefaultFormIni(context_, *this);
    ShowValues();
}

// Close, Exit and the title bar's close button all end by hiding the dialog, so saving the layout
// here covers each of them.
void TAnalysisReport::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}

// Rewrites everything shown, so a caller need not know which values its step has changed. It needs
// all the controls, which is why the constructor calls it last.
void TAnalysisReport::ShowValues() {
    setWindowTitle(QString::fromStdString(model_.caption));
    summary_->setChecked(model_.summaryChecked);
    summary_->setEnabled(model_.summaryEnabled);
    includeSummary_->setChecked(model_.includeSummary);
    panel_->setVisible(model_.summaryChecked);
    QString text;
    for (const std::string& line : model_.Summary()) text += QString::fromStdString(line) + "\n";
    text_->setPlainText(text);
    // The order must match the label names in the constructor: entries 4 and 5 are the index and
    // after-tax labels, which are shown or hidden by number below.
    const std::string* values[6] = {&model_.lbLabel1,       &model_.lbLabel2, &model_.lbInterestRate,
                                    &model_.lbInflationRate, &model_.lbIndex,  &model_.lbAfterTax};
    for (int i = 0; i < 6; ++i) labels_[i]->setText(QString::fromStdString(*values[i]));
    labels_[4]->setVisible(model_.indexShown);
    labels_[5]->setVisible(model_.afterTaxShown);
    prePost_->setVisible(model_.prePostShown);
    prePost_->setText(QString::fromStdString(model_.prePostCaption));
    QStringList headings;
    for (int c = 0; c < 6; ++c) headings << QString::fromStdString(model_.GetColumnHeading(c, 2));
    grid_->setHorizontalHeaderLabels(headings);
    // Each row must hold at least six cells, as the loop indexes them unchecked. setItem hands the
    // new item to the table, which deletes the one it replaces.
    const auto& rows = model_.Rows();
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[static_cast<size_t>(r)][static_cast<size_t>(c)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
}

// A conversion error is reported here and not let out into Qt's event loop. Both windows are
// refreshed either way, so they match whatever state the click left the model in.
void TAnalysisReport::btnPrePostClick() {
    try {
        model_.btnPrePostClick();
    } catch (const ConversionError& e) {
        if (services_.prompter) services_.prompter->Error(Util::ApplicationTitle, e.what());
    }
    ShowValues();
    if (services_.refreshOptions) services_.refreshOptions();
}

void TAnalysisReport::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The first two columns keep their widths; the other four share what is left of the viewport.
    const int x = grid_->viewport()->width() - grid_->columnWidth(0) - grid_->columnWidth(1);
    const double shares[4] = {0.25, 0.18, 0.27, 0.30};
    // Each share is rounded, then cut by 7 pixels, with 10 as the least width. With x at 500 the
    // widths are 118, 83, 128 and 143, which leaves 28 pixels free; with x at 60 the second share
    // gives 11 - 7 = 4 and is raised to 10.
    for (int c = 0; c < 4; ++c) grid_->setColumnWidth(c + 2, std::max(static_cast<int>(shares[c] * x + 0.5) - 7, 10));
}

// PrintReport deals with the target; the callback only records the pages and returns their number.
// The windows are refreshed after recording, whether it succeeded or failed.
bool TAnalysisReport::Print(PrintTarget target) {
    const ReportPrinting printing{services_.preview, services_.style, services_.prompter, services_.runModal};
    return PrintReport(target, printing, [this](TPagePrinter& prn, const CalculatorReportPage& page) {
        int pages = 0;
        try {
            // If Record throws, pages keeps its 0, so PrintReport is told of no pages even when
            // some had been started.
            pages = AnalysisReportPrint(prn, page, model_, options_).Record();
        } catch (const ConversionError& e) {
            if (services_.prompter) services_.prompter->Error(Util::ApplicationTitle, e.what());
        }
        ShowValues();
        if (services_.refreshOptions) services_.refreshOptions();
        return pages;
    });
}
