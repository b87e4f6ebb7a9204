/*
 * Builds the preview dialog's controls in code and forwards its actions to the print model. One
 * recorder is shared: the model prints from it, the preview widget shows its pages, and its
 * repaint callback refreshes the widget and the status bar. Page turns change only the page number
 * kept by the preview's model, from which UpdateStatusPageNum derives the buttons and the page
 * text. A successful print closes the dialog as accepted, while the PDF actions leave it open.
 * Showing and hiding the window load and save its layout.
 */
#include "print/windows/print_preview.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "print/windows/page_preview.h"

// The recorder is made in the initializer list because the print model and the preview widget both
// take a reference to it further down. Both must be gone before it is.
TPrintPreview::TPrintPreview(PrinterDevice& printer, PrintDialogs& dialogs, ProgramContext& context,
                             PrintPreviewModel::Services services, PrintProgressFactory* progress, DesktopOpener* opener, QWidget* parent)
    : QDialog(parent), prn_(std::make_unique<TPagePrinter>(printer, progress, opener)) {
    setObjectName("PrintPreview");
    setWindowTitle("Print Preview");
    resize(703, 485);
    // The four setters share one signature, so a loop over member pointers gives each margin the
    // same value, one sixth.
    for (auto set : {&TPagePrinter::SetMarginTop, &TPagePrinter::SetMarginLeft, &TPagePrinter::SetMarginRight,
                     &TPagePrinter::SetMarginBottom})
        ((*prn_).*set)(0.166666666666667);
    model_ = std::make_unique<PrintPreviewModel>(*prn_, printer, dialogs, context, services);

    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu("&File");
    file->addAction("&Print All Pages", this, &TPrintPreview::AllPages);
    file->addAction("Print &This Page", this, &TPrintPreview::SinglePage);
    file->addAction("Create P&DF File", this, &TPrintPreview::CreatePdf);
    file->addAction("Create PDF file and &email as an attachment", this, &TPrintPreview::CreatePdfAndEmail);
    file->addSeparator();
    file->addAction("E&xit", this, &QDialog::reject);
    menu->addAction("&Create PDF File", this, &TPrintPreview::CreatePdf);
    menu->addAction("Create PDF File and E&mail as attachment", this, &TPrintPreview::CreatePdfAndEmail);

    auto* tools = new QWidget(this);
    tools->setObjectName("Panel2");
    tools->setFixedHeight(60);
    auto* row = new QHBoxLayout(tools);
    prev_ = new QToolButton(tools);
    prev_->setObjectName("btPrev");
    prev_->setArrowType(Qt::LeftArrow);
    prev_->setToolTip("Previous page (Page Up)");
    prev_->setShortcut(QKeySequence(Qt::Key_PageUp));
    prev_->setIconSize(QSize(24, 24));
    next_ = new QToolButton(tools);
    next_->setObjectName("btNext");
    next_->setArrowType(Qt::RightArrow);
    next_->setToolTip("Next page (Page Down)");
    next_->setShortcut(QKeySequence(Qt::Key_PageDown));
    next_->setIconSize(QSize(24, 24));
    auto* all = new QPushButton("&All Pages", tools);
    all->setObjectName("BitBtn1");
    auto* single = new QPushButton("&Single Page", tools);
    single->setObjectName("BitBtn3");
    auto* copy = new QPushButton("  Copy To C&lipboard", tools);
    copy->setObjectName("BitBtn4");
    zoom_ = new QComboBox(tools);
    zoom_->setObjectName("Combobox1");
    zoom_->setEditable(true);
    zoom_->addItems({"Fit To Width", "Fit to Screen", "Fit to Height", "35%", "50%", "60%", "75%", "80%", "85%",
                     "100%", "125%", "150%", "175%", "200%"});
    // The box is editable so that a percentage outside the list can be typed; NoInsert keeps such
    // entries from being added to the list.
    zoom_->setInsertPolicy(QComboBox::NoInsert);
    // Only sets the text. Nothing zooms until showEvent calls ApplyZoomChoice, when the preview
    // exists and the window has its layout.
    zoom_->setCurrentText("Fit To Width");
    zoom_->setMinimumContentsLength(12);
    auto* zoomLabel = new QLabel("&Zoom:", tools);
    zoomLabel->setBuddy(zoom_);
    auto* cancel = new QPushButton("Cancel", tools);
    cancel->setObjectName("BitBtn2");
    row->addWidget(prev_);
    row->addWidget(next_);
    row->addSpacing(8);
    row->addWidget(all);
    row->addWidget(single);
    row->addWidget(copy);
    row->addSpacing(8);
    row->addWidget(zoomLabel);
    row->addWidget(zoom_);
    row->addStretch(1);
    row->addWidget(cancel);

    preview_ = new PagePreview(*prn_, this);
    preview_->setObjectName("Prn");
    preview_->setFocusPolicy(Qt::StrongFocus);

    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    status->setSizeGripEnabled(false);
    printerPanel_ = new QLabel("Printer", status);
    printerPanel_->setMinimumWidth(300);
    pagePanel_ = new QLabel("Page", status);
    pagePanel_->setMinimumWidth(50);
    status->addWidget(printerPanel_);
    status->addWidget(pagePanel_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu);
    layout->addWidget(tools);
    layout->addWidget(preview_, 1);
    layout->addWidget(status);

    // Qt builds the focus chain pair by pair, so each call has to start with the widget the call
    // before ended with.
    setTabOrder(prev_, next_);
    setTabOrder(next_, all);
    setTabOrder(all, single);
    setTabOrder(single, copy);
    setTabOrder(copy, zoom_);
    setTabOrder(zoom_, cancel);
    setTabOrder(cancel, preview_);

    connect(prev_, &QToolButton::clicked, this, &TPrintPreview::PrevPage);
    connect(next_, &QToolButton::clicked, this, &TPrintPreview::NextPage);
    connect(all, &QPushButton::clicked, this, &TPrintPreview::AllPages);
    connect(single, &QPushButton::clicked, this, &TPrintPreview::SinglePage);
    connect(copy, &QPushButton::clicked, this, &TPrintPreview::CopyToClipboard);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // textActivated comes only from a choice by the user, so setting the text in code does not
    // zoom.
    connect(zoom_, &QComboBox::textActivated, this, &TPrintPreview::ApplyZoomChoice);
    // A zoom typed into the box applies when Enter is pressed.
    connect(zoom_->lineEdit(), &QLineEdit::returnPressed, this, &TPrintPreview::ApplyZoomChoice);
    prn_->OnRepaint = nullptr;
    // The lambda captures this, so it must not outlive the window; the destructor clears it before
    // anything else.
    prn_->OnRepaint = [this] {
        preview_->Model().RecorderChanged();
        UpdateStatusPageNum();
    };
    UpdateStatusPageNum();
}

// The callback goes first, so that nothing the recorder does during teardown reaches a preview
// already deleted. Deleting the preview also takes it off the dialog's child list, so Qt does not
// delete it again.
TPrintPreview::~TPrintPreview() {
    prn_->OnRepaint = nullptr;
    // The preview holds the recorder, which goes before the base class would
    // delete the children.
    delete preview_;
    preview_ = nullptr;
}

// The page shown is known to the preview and the page count to the recorder, and Status combines
// them: on page 1 of 3 the previous button is disabled and the next one enabled. Call it after
// each change to either.
void TPrintPreview::UpdateStatusPageNum() {
    const PreviewStatus status = model_->Status(preview_->Model().GetPageNumber());
    prev_->setEnabled(status.prevEnabled);
    next_->setEnabled(status.nextEnabled);
    pagePanel_->setText(QString::fromStdString(status.pageText));
    printerPanel_->setText(QString::fromStdString(model_->PrinterText));
}

// Shared by the list, the Enter key and showEvent. It reads the box's text afresh, so typed and
// listed values take the same path.
void TPrintPreview::ApplyZoomChoice() {
    const ZoomChoice choice = ParseZoomChoice(zoom_->currentText().toStdString());
    switch (choice.kind) {
    case ZoomKind::FitWidth: preview_->ZoomToWidth(); break;
    case ZoomKind::FitHeight: preview_->ZoomToHeight(); break;
    case ZoomKind::FitPage: preview_->ZoomToFit(); break;
    case ZoomKind::Percent: preview_->Model().SetZoomPercent(choice.percent); break;
    }
}

// Stops at the last recorded page; with no pages recorded the number stays as it is. The status is
// refreshed either way.
void TPrintPreview::NextPage() {
    PagePreviewModel& model = preview_->Model();
    if (model.GetPageNumber() < prn_->GetPageCount()) model.SetPageNumber(model.GetPageNumber() + 1);
    UpdateStatusPageNum();
}

void TPrintPreview::PrevPage() {
    PagePreviewModel& model = preview_->Model();
    if (model.GetPageNumber() > 1) model.SetPageNumber(model.GetPageNumber() - 1);
    UpdateStatusPageNum();
}

void TPrintPreview::PrepareForShow() {
    model_->PrepareForShow();
    UpdateStatusPageNum();
}

void TPrintPreview::CopyToClipboard() {
    const int page = preview_->Model().GetPageNumber();
    // Pages count from 1. With nothing recorded the clipboard keeps what it had.
    if (page < 1 || page > prn_->GetPageCount()) return;
    const RecordedPage& recorded = prn_->GetPages(page);
    // At the screen's resolution, placed at the gutters as on paper.
    const PagePreviewModel& model = preview_->Model();
    QImage image(model.MeasureUnitsToScreenPixels(true, prn_->GetPhysicalPageWidth()),
                 model.MeasureUnitsToScreenPixels(false, prn_->GetPhysicalPageHeight()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Scales from printer pixels to image pixels: a sheet 5100 printer pixels wide in an image 816
    // wide gives 0.16. The lower bound of 1 prevents a division by zero when the printer reports
    // no width.
    const double sx = image.width() / double(std::max(1, prn_->MeasureUnitsToPixelsH(prn_->GetPhysicalPageWidth())));
    const double sy = image.height() / double(std::max(1, prn_->MeasureUnitsToPixelsV(prn_->GetPhysicalPageHeight())));
    // The offset applies after the scaling, so the gutters are scaled too: at 0.16, a left gutter
    // of 100 printer pixels moves the page 16 image pixels.
    ReplayPage(recorded, painter,
               QTransform(sx, 0, 0, sy, prn_->MeasureUnitsToPixelsH(prn_->GetGutterLeft()) * sx,
                          prn_->MeasureUnitsToPixelsV(prn_->GetGutterTop()) * sy));
    // The painter must let go of the image before it is handed to the clipboard.
    painter.end();
    QApplication::clipboard()->setImage(image);
}

void TPrintPreview::AllPages() {
    // A failed print leaves the window open, so the user can try again.
    if (model_->PrintAllPages()) accept();
}

void TPrintPreview::SinglePage() {
    if (model_->PrintThisPage(preview_->Model().GetPageNumber())) accept();
}

// The result is dropped, because the window stays open whether or not a PDF was written.
void TPrintPreview::CreatePdf() { model_->CreatePdfFile(); }

void TPrintPreview::CreatePdfAndEmail() { model_->CreatePdfAndEmail(); }

void TPrintPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The Pick 12 window's layout first, then the window's own.
    setObjectName("PickWindow");
    Util::LoadDefaultFormIni(model_->Context(), *this);
    // The window's own name has to be back before the second load, and hideEvent later saves under
    // it.
    setObjectName("PrintPreview");
    Util::LoadDefaultFormIni(model_->Context(), *this);
    // Comes after both loads, so that a fit is worked out for the loaded layout.
    ApplyZoomChoice();
    UpdateStatusPageNum();
}

void TPrintPreview::hideEvent(QHideEvent* event) {
    // Runs while the name is still the window's own, pairing with the second load in showEvent.
    Util::SaveDefaultFormIni(model_->Context(), *this);
    QDialog::hideEvent(event);
}
