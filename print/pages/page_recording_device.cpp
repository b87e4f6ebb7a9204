/*
 * Turns QPainter drawing into data: the device hands the painter an engine that paints nothing and
 * appends items to a page instead. Through updateState the engine gathers pen, brush, font,
 * transform and clip in current_, and a drawing call stores its item with the state index that
 * State() returns, so items drawn under an unchanged state share one entry. Device and engine work
 * on the same page_ object, which therefore has to be refilled in place, never moved elsewhere,
 * when a finished page is taken.
 */
#include "print/pages/page_recording_device.h"

#include <QPaintEngine>
#include <QPixmap>
#include <QRegion>
#include <QTextItem>

#include <cmath>

#include "print/pages/print_fonts.h"

// Receives QPainter's calls untransformed (it claims every feature) and keeps
// the painter's state beside each item; a state is added only when something
// changed since the last item.
class PageRecordingEngine : public QPaintEngine {
public:
    explicit PageRecordingEngine(RecordedPage& page) : QPaintEngine(AllFeatures), page_(page) {}

    // Each painter starts from a default state, so no pen or clip of the previous one carries
    // over; items already on the page stay.
    bool begin(QPaintDevice*) override {
        current_ = PageState();
        dirty_ = true;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the flagged parts of s are read; the rest of current_ keeps its earlier values, so it
    // must persist between calls.
    void updateState(const QPaintEngineState& s) override {
        QPaintEngine::DirtyFlags flags = s.state();
        if (flags & DirtyPen) current_.pen = s.pen();
        if (flags & DirtyBrush) current_.brush = s.brush();
        if (flags & DirtyBrushOrigin) current_.brushOrigin = s.brushOrigin();
        if (flags & DirtyFont) SetFont(s.font());
        if (flags & DirtyTransform) current_.transform = s.transform();
        if (flags & DirtyBackground) current_.background = s.backgroundBrush();
        if (flags & DirtyBackgroundMode) current_.backgroundMode = s.backgroundMode();
        if (flags & DirtyOpacity) current_.opacity = s.opacity();
        if (flags & DirtyHints) current_.hints = s.renderHints();
        // The clip is stored in device pixels, mapped by the transform in force now, because the
        // transform may change later while the clip stays put.
        if (flags & DirtyClipPath) CombineClip(s.transform().map(s.clipPath()), s.clipOperation());
        if (flags & DirtyClipRegion) {
            QPainterPath path;
            path.addRegion(s.clipRegion());
            CombineClip(s.transform().map(path), s.clipOperation());
        }
        // Comes after the clip branches because CombineClip switches clipping on by itself, and
        // the painter's own switch must have the last word.
        if (flags & DirtyClipEnabled) current_.clipOn = s.isClipEnabled() && !current_.clip.isEmpty();
        dirty_ = true;
    }

    void drawRects(const QRectF* rects, int count) override {
        page_.items.emplace_back(PageRects{State(), std::vector<QRectF>(rects, rects + count)});
    }
    void drawLines(const QLineF* lines, int count) override {
        page_.items.emplace_back(PageLines{State(), std::vector<QLineF>(lines, lines + count)});
    }
    void drawEllipse(const QRectF& rect) override { page_.items.emplace_back(PageEllipse{State(), rect}); }
    void drawPath(const QPainterPath& path) override { page_.items.emplace_back(PagePath{State(), path}); }
    void drawPoints(const QPointF* points, int count) override {
        page_.items.emplace_back(PagePoints{State(), std::vector<QPointF>(points, points + count)});
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon(count);
        std::copy(points, points + count, polygon.begin());
        // Only WindingMode fills by winding; the last field marks a polyline, which is an open
        // line and not a closed shape.
        page_.items.emplace_back(PagePolygon{State(), polygon, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill,
                                             mode == PolylineMode});
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        page_.items.emplace_back(PageImage{State(), target, pixmap.toImage(), source});
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        page_.items.emplace_back(PageImage{State(), target, image, source});
    }
    void drawTiledPixmap(const QRectF& target, const QPixmap& pixmap, const QPointF& offset) override {
        // A tiled fill is a rectangle filled with the pixmap as brush.
        PageState saved = current_;
        current_.pen = QPen(Qt::NoPen);
        current_.brush = QBrush(pixmap);
        // The offset is the pixmap point that falls on the target's corner: with the target at
        // (100, 50) and offset (10, 0) the origin is (90, 50), so pixmap column 10 lands at x =
        // 100.
        current_.brushOrigin = target.topLeft() - offset;
        dirty_ = true;
        QPainterPath path;
        path.addRect(target);
        page_.items.emplace_back(PagePath{State(), path});
        current_ = saved;
        // The newest recorded state now holds the pixmap brush; without this the next item would
        // reuse it instead of the restored state.
        dirty_ = true;
    }

    // Joins text that continues the previous item into one run. The item's font is compared after
    // mapping, as current_.font is always stored mapped.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        QFont font = PrintFont(item.font());
        if (!(font == current_.font)) {
            SetFont(item.font());
            dirty_ = true;
        }
        // Fetched before the comparison below, so a pending change yields a new index and text in
        // another font or colour never joins the old run.
        int state = State();
        if (!page_.items.empty()) {
            if (PageText* last = std::get_if<PageText>(&page_.items.back())) {
                // Tolerance of half a pixel: writers place characters at whole
                // pixels, the run's own advances are fractional.
                if (last->state == state && last->baseline.y() == p.y() && std::abs(p.x() - last->end) <= 0.5) {
                    last->text += item.text();
                    // Grows from the run's own end, not from p, so rounded positions do not add
                    // up: a run ending at 100.4 takes a character at 100 of width 7.2 and ends at
                    // 107.6. One at 101 would be 0.6 away and start a new item.
                    last->end += item.width();
                    return;
                }
            }
        }
        page_.items.emplace_back(PageText{state, p, item.text(), p.x() + item.width()});
    }

    void SetDpiY(int dpiY) { dpiY_ = dpiY; }

private:
    void SetFont(const QFont& font) {
        current_.font = PrintFont(font);
        // pixelSize() is -1 for a font set in points, which is then converted: 12 points at 600
        // dpi give 100 pixels.
        current_.fontPixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpiY_ / 72.0;
    }

    // Intersecting narrows the current clip only while clipping is on; otherwise the new path
    // simply becomes the clip.
    void CombineClip(const QPainterPath& clip, Qt::ClipOperation operation) {
        switch (operation) {
        case Qt::NoClip:
            current_.clip = QPainterPath();
            current_.clipOn = false;
            return;
        case Qt::ReplaceClip:
            current_.clip = clip;
            break;
        case Qt::IntersectClip:
            current_.clip = current_.clipOn ? current_.clip.intersected(clip) : clip;
            break;
        }
        current_.clipOn = true;
    }

    // Returns the index of the state for the next item, adding current_ if it changed. The check
    // for an empty list matters after TakePage: the new page has no states even when nothing
    // changed since the last item.
    int State() {
        if (dirty_ || page_.states.empty()) {
            page_.states.push_back(current_);
            dirty_ = false;
        }
        return static_cast<int>(page_.states.size()) - 1;
    }

    RecordedPage& page_;
    PageState current_;
    bool dirty_ = true;
    int dpiY_ = 72;
};

// The engine is built before the page's sizes are set and only binds the reference, so the
// resolution it needs for point sizes is passed on afterwards.
PageRecordingDevice::PageRecordingDevice(int width, int height, int dpiX, int dpiY)
    : engine_(std::make_unique<PageRecordingEngine>(page_)) {
    page_.width = width;
    page_.height = height;
    page_.dpiX = dpiX;
    page_.dpiY = dpiY;
    engine_->SetDpiY(dpiY);
}

// Defined here because the header only forward-declares the engine, and unique_ptr needs the
// complete type to delete it.
PageRecordingDevice::~PageRecordingDevice() = default;

QPaintEngine* PageRecordingDevice::paintEngine() const { return engine_.get(); }

// The blank page keeps size and resolution, so metric() answers the same for the next page.
RecordedPage PageRecordingDevice::TakePage() {
    RecordedPage taken = std::move(page_);
    page_ = RecordedPage();
    page_.width = taken.width;
    page_.height = taken.height;
    page_.dpiX = taken.dpiX;
    page_.dpiY = taken.dpiY;
    return taken;
}

int PageRecordingDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return page_.width;
    case PdmHeight:
        return page_.height;
    case PdmWidthMM:
        // Millimetres are whole numbers here: 5100 pixels at 600 dpi are 215.9 mm, reported as
        // 216.
        return static_cast<int>(std::lround(page_.width * 25.4 / page_.dpiX));
    case PdmHeightMM:
        return static_cast<int>(std::lround(page_.height * 25.4 / page_.dpiY));
    case PdmNumColors:
        return 1 << 24;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return page_.dpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return page_.dpiY;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
