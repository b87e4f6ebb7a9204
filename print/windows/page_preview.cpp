/*
 * Shows the preview model in a Qt scroll area. A recorder repaint goes to the model, whose
 * OnChanged runs UpdatePagePreviewSize to set the scroll bars and request a paint; paintEvent then
 * draws at the scroll offset.
 */
#include "print/windows/page_preview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "print/pages/page_printer.h"

PagePreview::PagePreview(TPagePrinter& prn, QWidget* parent)
    : QAbstractScrollArea(parent), prn_(prn), model_(prn, logicalDpiX(), logicalDpiY()) {
    setFrameShape(QFrame::NoFrame);
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
    model_.SetColor(palette().color(QPalette::Window));
    // Hooked up after SetColor, so the initial colour does not start a resize pass on a half-built
    // widget.
    model_.OnChanged = [this] { UpdatePagePreviewSize(); };
    prn_.OnRepaint = [this] { model_.RecorderChanged(); };
}

PagePreview::~PagePreview() {
    // The callback captures this, so it must go before the widget does; the recorder has to
    // outlive the preview.
    prn_.OnRepaint = nullptr;
}

namespace {
int BarExtent(const QWidget& w) { return w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w); }
}  // namespace

// Adds a visible bar back to the viewport width because the model subtracts one bar itself. The
// zoom is then the same with the bar shown or hidden.
void PagePreview::ZoomToWidth() { model_.ZoomToWidth(viewport()->width() + (verticalScrollBar()->isVisible() ? BarExtent(*this) : 0), BarExtent(*this)); }

void PagePreview::ZoomToHeight() {
    model_.ZoomToHeight(viewport()->height() + (horizontalScrollBar()->isVisible() ? BarExtent(*this) : 0),
                        BarExtent(*this));
}

void PagePreview::ZoomToFit() {
    const QSize client(viewport()->width() + (verticalScrollBar()->isVisible() ? BarExtent(*this) : 0),
                       viewport()->height() + (horizontalScrollBar()->isVisible() ? BarExtent(*this) : 0));
    model_.ZoomToFit(client, BarExtent(*this), BarExtent(*this));
}

void PagePreview::UpdatePagePreviewSize() {
    const QSize range = model_.ScrollRange();
    const QSize client = viewport()->size();
    horizontalScrollBar()->setPageStep(client.width());
    verticalScrollBar()->setPageStep(client.height());
    horizontalScrollBar()->setRange(0, std::max(0, range.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, range.height() - client.height()));
    // The ranges must be set first, as setValue clamps to them.
    const QPoint at = model_.ScrollPosition(client);
    horizontalScrollBar()->setValue(at.x());
    verticalScrollBar()->setValue(at.y());
    viewport()->update();
}

void PagePreview::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QSize range = model_.ScrollRange();
    // At least the viewport size, so a small page is centred and the background fills the rest.
    const QSize box(std::max(range.width(), viewport()->width()), std::max(range.height(), viewport()->height()));
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    model_.Paint(painter, box);
}

// Unlike UpdatePagePreviewSize this leaves the scroll values alone, apart from clamping to the new
// ranges.
void PagePreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    const QSize range = model_.ScrollRange();
    const QSize client = viewport()->size();
    horizontalScrollBar()->setPageStep(client.width());
    verticalScrollBar()->setPageStep(client.height());
    horizontalScrollBar()->setRange(0, std::max(0, range.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, range.height() - client.height()));
}

void PagePreview::scrollContentsBy(int, int) { viewport()->update(); }
