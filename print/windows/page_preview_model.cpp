/*
 * Works out the size and place of one recorded page on screen and paints it. Zoom, page number and
 * appearance are the state; most setters end in Changed, which lets the owner resize and repaint.
 * Physical page sizes come from the recorder and are turned into screen pixels through the scale
 * factor and the zoom. ScrollRange, ScrollPosition and PageRect build on that size, and Paint uses
 * the same rectangle for shadow, sheet, content and margins.
 */
#include "print/windows/page_preview_model.h"

#include <QPainter>

#include <cmath>

#include "print/pages/page_printer.h"
#include "print/pages/printer_device.h"

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

// A resolution of 0 or less becomes 96, which also keeps GetScaleFactor from dividing by zero.
PagePreviewModel::PagePreviewModel(TPagePrinter& prn, int screenDpiX, int screenDpiY)
    : prn_(prn), screenDpiX_(screenDpiX > 0 ? screenDpiX : 96), screenDpiY_(screenDpiY > 0 ? screenDpiY : 96) {}

void PagePreviewModel::SetScreenDpi(int x, int y) {
    screenDpiX_ = x > 0 ? x : 96;
    screenDpiY_ = y > 0 ? y : 96;
    Changed();
}

void PagePreviewModel::Changed() {
    if (OnChanged) OnChanged();
}

// Notifies even when the percentage is unchanged, so setting the same zoom again puts the scroll
// bars back to the zoom location.
void PagePreviewModel::SetZoomPercent(int percent) {
    zoomPercent_ = percent;
    Changed();
}

// The page's printer pixels per 100 percent of zoom, times the scale factor.
// Without a printer the previewed page is the fixed page at the screen's
// resolution, so the fit is measured against that, not the fallback pixels.
double PagePreviewModel::FitDivisor(bool horizontal) const {
    const double physical = horizontal ? prn_.GetPhysicalPageWidth() : prn_.GetPhysicalPageHeight();
    if (prn_.UsingFallbackMetrics()) return MeasureUnitsToScreenPixels(horizontal, physical);
    return horizontal ? prn_.MeasureUnitsToPixelsH(physical) : prn_.MeasureUnitsToPixelsV(physical);
}

void PagePreviewModel::ZoomToWidth(int clientWidth, int scrollBarWidth) {
    const double page = FitDivisor(true);
    // A page without a size leaves the zoom as it was and avoids the division by zero.
    if (page <= 0) return;
    // Inverts GetPreviewPagePixelsH after taking off the bar, the shadow on both sides and two
    // edge pixels. With an 800 pixel client, a 17 pixel bar, shadow 5 and 5100 printer pixels at
    // 600 dpi on a 96 dpi screen, 771 * 100 * 6.25 / 5100 is 94.49, cut to 94. Rounding up could
    // make the page overflow. A client smaller than the deductions gives a zoom of 0 or less.
    SetZoomPercent(static_cast<int>(
        std::trunc((clientWidth - scrollBarWidth - 2.0 * shadowOffset_ - 2) * 100 * GetScaleFactor(true) / page)));
}

void PagePreviewModel::ZoomToHeight(int clientHeight, int scrollBarHeight) {
    const double page = FitDivisor(false);
    if (page <= 0) return;
    SetZoomPercent(static_cast<int>(
        std::trunc((clientHeight - scrollBarHeight - 2.0 * shadowOffset_ - 2) * 100 * GetScaleFactor(false) / page)));
}

void PagePreviewModel::ZoomToFit(QSize client, int scrollBarWidth, int scrollBarHeight) {
    const double pageW = prn_.GetPhysicalPageWidth();
    const double pageH = prn_.GetPhysicalPageHeight();
    if (pageH <= 0 || client.height() <= 0) return;
    // A page relatively wider than the client is limited by its width, otherwise by its height. An
    // 8.5 by 11 page (0.77) in a 1000 by 800 client (1.25) is fitted by height.
    if (pageW / pageH > static_cast<double>(client.width()) / client.height())
        ZoomToWidth(client.width(), scrollBarWidth);
    else
        ZoomToHeight(client.height(), scrollBarHeight);
}

void PagePreviewModel::SetPageNumber(int page) {
    const int count = prn_.GetPageCount();
    // Without pages the requested number is ignored, whatever it is.
    if (count == 0) {
        pageNumber_ = 0;
        Changed();
        return;
    }
    // Thrown before the assignment, so a bad number leaves the current page in place.
    if (page < 1 || page > count) throw EPagePrinter("PageNumber must be between 1 and " + std::to_string(count));
    pageNumber_ = page;
    Changed();
}

// Keeps the current page while it still exists: page 3 of 5 stays 3, but becomes 1 when only two
// pages remain. The notice goes out even if the number stays, since the recording itself may
// differ.
void PagePreviewModel::RecorderChanged() {
    const int count = prn_.GetPageCount();
    if (count == 0)
        pageNumber_ = 0;
    else if (pageNumber_ < 1 || pageNumber_ > count)
        pageNumber_ = 1;
    Changed();
}

void PagePreviewModel::SetShadowOffset(int offset) {
    // An unchanged value returns early here and in the setters below, so the owner does not reset
    // its scroll position for nothing.
    if (offset == shadowOffset_) return;
    shadowOffset_ = offset;
    Changed();
}

void PagePreviewModel::SetShadowColor(QColor color) {
    if (color == shadowColor_) return;
    shadowColor_ = color;
    Changed();
}

void PagePreviewModel::SetShowMargins(bool show) {
    if (show == showMargins_) return;
    showMargins_ = show;
    Changed();
}

void PagePreviewModel::SetGradientBackground(bool gradient) {
    if (gradient == gradient_) return;
    gradient_ = gradient;
    Changed();
}

void PagePreviewModel::SetColor(QColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

// Printer dots per screen pixel, such as 600 / 96 = 6.25. Fallback metrics give 1 because the page
// is then measured at screen resolution already.
double PagePreviewModel::GetScaleFactor(bool horizontal) const {
    if (prn_.UsingFallbackMetrics()) return 1;
    return horizontal ? static_cast<double>(prn_.GetDotsPerInchHorz()) / screenDpiX_
                      : static_cast<double>(prn_.GetDotsPerInchVert()) / screenDpiY_;
}

int PagePreviewModel::MeasureUnitsToScreenPixels(bool horizontal, double value) const {
    // Any unit other than millimetres is taken as inches.
    const double inches = prn_.GetMeasureUnit() == TMeasureUnit::muMillimeters ? value / kMillimetresPerInch : value;
    return Round(inches * (horizontal ? screenDpiX_ : screenDpiY_));
}

int PagePreviewModel::ScaleValue(bool horizontal, double value) const {
    // Rounds twice, first to whole screen pixels and then after the zoom: 0.55 inch at 96 dpi is
    // 52.8, so 53, and at 25 percent 13.25 becomes 13.
    return Round(MeasureUnitsToScreenPixels(horizontal, value) * static_cast<double>(zoomPercent_) / 100);
}

int PagePreviewModel::GetPreviewPagePixelsH() const {
    if (prn_.UsingFallbackMetrics())
        return Round(MeasureUnitsToScreenPixels(true, prn_.GetPhysicalPageWidth()) * zoomPercent_ / 100.0);
    // Printer pixels divided by the scale factor are screen pixels at full size: 5100 * 25 / 6.25
    // / 100 is 204, the same as 8.5 inches at 96 dpi and 25 percent in the fallback branch.
    return Round(prn_.MeasureUnitsToPixelsH(prn_.GetPhysicalPageWidth()) * static_cast<double>(zoomPercent_) /
                 GetScaleFactor(true) / 100);
}

int PagePreviewModel::GetPreviewPagePixelsV() const {
    if (prn_.UsingFallbackMetrics())
        return Round(MeasureUnitsToScreenPixels(false, prn_.GetPhysicalPageHeight()) * zoomPercent_ / 100.0);
    return Round(prn_.MeasureUnitsToPixelsV(prn_.GetPhysicalPageHeight()) * static_cast<double>(zoomPercent_) /
                 GetScaleFactor(false) / 100);
}

QSize PagePreviewModel::ScrollRange() const {
    // A negative zoom gives a negative page size, hence the floor of 0. A page 204 wide with
    // shadow 5 needs 204 + 10 + 2 = 216.
    return {std::max(0, GetPreviewPagePixelsH()) + 2 * shadowOffset_ + 2,
            std::max(0, GetPreviewPagePixelsV()) + 2 * shadowOffset_ + 2};
}

QPoint PagePreviewModel::ScrollPosition(QSize client) const {
    const QSize range = ScrollRange();
    // Half of what does not fit, so the middle of the range is in view: a range of 1012 in a
    // client of 800 scrolls to 106. A range that fits stays at 0.
    const int x = std::max(0, (range.width() - client.width()) / 2);
    const int y = std::max(0, (range.height() - client.height()) / 2);
    switch (zoomLocation_) {
    case TZoomLocation::zlTopLeft: return {0, 0};
    case TZoomLocation::zlTopCenter: return {x, 0};
    case TZoomLocation::zlCenter: return {x, y};
    }
    return {0, 0};
}

QRect PagePreviewModel::PageRect(QSize box) const {
    const int w = std::max(0, GetPreviewPagePixelsH());
    const int h = std::max(0, GetPreviewPagePixelsV());
    // In a box exactly as large as ScrollRange this leaves the shadow offset plus one pixel on
    // each side: (216 - 204) / 2 = 6.
    return {(box.width() - w) / 2, (box.height() - h) / 2, w, h};
}

void PagePreviewModel::Paint(QPainter& painter, QSize box) const {
    // Pen, brush and clipping change below, so both ways out must restore the caller's state.
    painter.save();
    if (gradient_)
        FillGradient(painter, QRect(QPoint(0, 0), box), Qt::black, color_, Qt::Vertical);
    else
        painter.fillRect(QRect(QPoint(0, 0), box), color_);
    // At a zoom of 0 or less the page has no size and only the background shows.
    if (zoomPercent_ <= 0) {
        painter.restore();
        return;
    }
    const QRect page = PageRect(box);
    const int left = page.left(), top = page.top();
    // One past the fill, unlike QRect::right(). A one pixel pen draws the outline on exactly this
    // column and row.
    const int right = left + page.width(), bottom = top + page.height();
    // The shadow is two strips, right and below, shifted by the offset. It is painted before the
    // sheet, whose outline covers the strips where they touch.
    if (shadowOffset_ > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(shadowColor_);
        painter.drawRect(QRect(QPoint(right, top + shadowOffset_), QPoint(right + shadowOffset_, bottom + shadowOffset_)));
        painter.drawRect(QRect(QPoint(left + shadowOffset_, bottom), QPoint(right, bottom + shadowOffset_)));
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(left, top, page.width(), page.height()));

    const int count = prn_.GetPageCount();
    // Page 0, or a number the recorder no longer has, leaves a blank sheet.
    if (pageNumber_ >= 1 && pageNumber_ <= count) {
        // The recorded page is drawn at the page's scale from the gutters, as
        // paper and PDF place it, so the content lines up with the margins.
        const RecordedPage& recorded = prn_.GetPages(pageNumber_);
        const double physW = prn_.MeasureUnitsToPixelsH(prn_.GetPhysicalPageWidth());
        const double physH = prn_.MeasureUnitsToPixelsV(prn_.GetPhysicalPageHeight());
        if (physW > 0 && physH > 0) {
            // Preview pixels per printer pixel: 204 / 5100 is 0.04, so a gutter of 100 printer
            // pixels moves the content by 4.
            const double sx = page.width() / physW;
            const double sy = page.height() / physH;
            const QTransform toScreen(sx, 0, 0, sy, left + prn_.MeasureUnitsToPixelsH(prn_.GetGutterLeft()) * sx,
                                      top + prn_.MeasureUnitsToPixelsV(prn_.GetGutterTop()) * sy);
            // The replay sets its own transforms: the scroll offset goes in with them.
            painter.setClipRect(page);
            // Qt applies the left factor first: page scale and gutter, then the caller's
            // transform.
            ReplayPage(recorded, painter, toScreen * painter.worldTransform());
            painter.setClipping(false);
        }
    }
    if (showMargins_) {
        QPen dotted(QColor(0xC0, 0xC0, 0xC0));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        // Margins are measured from the edges of the sheet, not from the gutters, and are drawn
        // last so the dots lie over the content.
        painter.drawRect(QRect(QPoint(left + ScaleValue(true, prn_.GetMarginLeft()), top + ScaleValue(false, prn_.GetMarginTop())),
                               QPoint(right - ScaleValue(true, prn_.GetMarginRight()),
                                      bottom - ScaleValue(false, prn_.GetMarginBottom()))));
    }
    painter.restore();
}

void FillGradient(QPainter& painter, const QRect& rect, QColor begin, QColor end, Qt::Orientation orientation) {
    const int n = (orientation == Qt::Vertical ? rect.height() : rect.width()) - 1;
    if (n <= 0) return;
    // Weighted so that step 0 gives exactly the first colour and step n exactly the last. From 0
    // to 128 over 101 rows, step 50 gives 50 * 128 / 100 = 64.
    auto mix = [n](int a, int b, int step) { return ((n - step) * a + step * b) / n; };
    for (int step = 0; step <= n; ++step) {
        const QColor colour(mix(begin.red(), end.red(), step), mix(begin.green(), end.green(), step),
                            mix(begin.blue(), end.blue(), step));
        if (orientation == Qt::Vertical)
            painter.fillRect(QRect(rect.left(), rect.top() + step, rect.width(), 1), colour);
        else
            painter.fillRect(QRect(rect.left() + step, rect.top(), 1, rect.height()), colour);
    }
}
