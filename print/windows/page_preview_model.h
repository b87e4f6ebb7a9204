#pragma once
// What the preview shows of the page recorder: one recorded page at a zoom
// percentage, centred on a gradient with a drop shadow and the margins dotted.
// Sizes are screen pixels; the widget (PagePreview) only forwards its client
// size and paints through Paint.

#include <QColor>
#include <QRect>
#include <QSize>

#include <functional>

class QPainter;
class TPagePrinter;

enum class TZoomLocation { zlTopLeft, zlTopCenter, zlCenter };

class PagePreviewModel {
public:
    explicit PagePreviewModel(TPagePrinter& prn, int screenDpiX = 96, int screenDpiY = 96);
    void SetScreenDpi(int x, int y);

    int GetZoomPercent() const { return zoomPercent_; }
    // No bounds: a zoom of 0 or less shows the page as nothing.
    void SetZoomPercent(int percent);
    // The client area is the widget's viewport; the scroll bar sizes are what
    // a bar would take from it.
    void ZoomToWidth(int clientWidth, int scrollBarWidth);
    void ZoomToHeight(int clientHeight, int scrollBarHeight);
    void ZoomToFit(QSize client, int scrollBarWidth, int scrollBarHeight);
    TZoomLocation GetZoomLocation() const { return zoomLocation_; }
    void SetZoomLocation(TZoomLocation location) { zoomLocation_ = location; }

    int GetPageNumber() const { return pageNumber_; }
    // 1 to the page count; raises EPagePrinter otherwise, unless there are no
    // pages (the page becomes 0).
    void SetPageNumber(int page);
    // Follows the recorder: page 1 after EndDoc, page 0 after Clear.
    void RecorderChanged();

    int GetShadowOffset() const { return shadowOffset_; }
    void SetShadowOffset(int offset);
    QColor GetShadowColor() const { return shadowColor_; }
    void SetShadowColor(QColor color);
    bool GetShowMargins() const { return showMargins_; }
    void SetShowMargins(bool show);
    bool GetGradientBackground() const { return gradient_; }
    void SetGradientBackground(bool gradient);
    QColor GetColor() const { return color_; }
    void SetColor(QColor color);

    double GetScaleFactor(bool horizontal) const;
    int MeasureUnitsToScreenPixels(bool horizontal, double value) const;
    int ScaleValue(bool horizontal, double value) const;
    int GetPreviewPagePixelsH() const;
    int GetPreviewPagePixelsV() const;
    // The scroll ranges: the page with its shadow and a pixel each side.
    QSize ScrollRange() const;
    // Where the scroll bars go for the zoom location, given the client size.
    QPoint ScrollPosition(QSize client) const;

    // The page rectangle centred in a paint box of the given size.
    QRect PageRect(QSize box) const;
    // Paints the whole box: background, shadow, page, its recorded content at
    // the gutter offset, and the dotted margins.
    void Paint(QPainter& painter, QSize box) const;

    // Raised when the preview should resize its scroll ranges and repaint.
    std::function<void()> OnChanged;

private:
    void Changed();
    double FitDivisor(bool horizontal) const;

    TPagePrinter& prn_;
    int screenDpiX_;
    int screenDpiY_;
    int zoomPercent_ = 25;
    TZoomLocation zoomLocation_ = TZoomLocation::zlTopCenter;
    int pageNumber_ = 0;
    int shadowOffset_ = 5;
    QColor shadowColor_{0xA0, 0xA0, 0xA0};
    bool showMargins_ = true;
    bool gradient_ = true;
    QColor color_{0x80, 0x80, 0x80};
};

// Fills the rectangle with a linear gradient, one pixel row (vertical) or
// column (horizontal) per step; nothing when it is one pixel or less across.
void FillGradient(QPainter& painter, const QRect& rect, QColor begin, QColor end, Qt::Orientation orientation);
