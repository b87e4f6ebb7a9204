/*
 * Plays a recorded page back onto a painter and collects its text. ReplayPage walks the items in
 * drawing order; each names a PageState by index, and ApplyState loads that state into the painter
 * only when the index changes. The page is only read, so it can be replayed onto several targets,
 * and toTarget alone carries the difference in scale and position.
 */
#include "print/pages/recorded_page.h"

#include <QPaintDevice>

QString RecordedPage::Text() const {
    QString all;
    for (const PageItem& item : items) {
        if (const PageText* text = std::get_if<PageText>(&item)) {
            if (!all.isEmpty()) all += QLatin1Char('\n');
            all += text->text;
        }
    }
    return all;
}

namespace {

int StateOf(const PageItem& item) {
    return std::visit([](const auto& i) { return i.state; }, item);
}

void ApplyState(const PageState& state, QPainter& painter, const QTransform& toTarget, double targetDpiY,
                QPainter::RenderHints targetHints) {
    // The clip is in page pixels, so it is set while the transform is toTarget alone; under the
    // item's own transform it would be moved and scaled once more.
    painter.setTransform(toTarget);
    if (state.clipOn) {
        painter.setClipPath(state.clip);
    } else {
        painter.setClipping(false);
    }
    // Qt applies the left factor first: item coordinates to page pixels, then page pixels to the
    // target.
    painter.setTransform(state.transform * toTarget);
    painter.setPen(state.pen);
    painter.setBrush(state.brush);
    painter.setBrushOrigin(state.brushOrigin);
    painter.setBackgroundMode(state.backgroundMode);
    painter.setBackground(state.background);
    painter.setOpacity(state.opacity);
    // The target may ask for smoothing (a preview) on top of what was recorded.
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(state.hints | targetHints, true);
    if (state.fontPixels > 0) {
        // The font keeps its height in page pixels; the painter's transform
        // scales it with everything else.
        QFont font(state.font);
        // Qt turns points back into pixels at the target's resolution: 50 page pixels at 96 dpi
        // give 37.5 points, which is 50 units again before the transform.
        font.setPointSizeF(state.fontPixels * 72.0 / targetDpiY);
        painter.setFont(font);
    }
}

}  // namespace

void ReplayPage(const RecordedPage& page, QPainter& painter, const QTransform& toTarget) {
    painter.save();
    double targetDpiY = painter.device() ? painter.device()->logicalDpiY() : 96;
    // Read before any state is applied, since ApplyState clears the painter's hints and has to add
    // these back.
    QPainter::RenderHints targetHints = painter.renderHints();
    int applied = -1;
    for (const PageItem& item : page.items) {
        int state = StateOf(item);
        // An index outside the list applies nothing, so the item is drawn with what the painter
        // holds at that moment.
        if (state != applied && state >= 0 && state < static_cast<int>(page.states.size())) {
            ApplyState(page.states[state], painter, toTarget, targetDpiY, targetHints);
            applied = state;
        }
        std::visit(
            [&painter](const auto& i) {
                using T = std::decay_t<decltype(i)>;
                if constexpr (std::is_same_v<T, PageText>) {
                    painter.drawText(i.baseline, i.text);
                } else if constexpr (std::is_same_v<T, PageLines>) {
                    painter.drawLines(i.lines.data(), static_cast<int>(i.lines.size()));
                } else if constexpr (std::is_same_v<T, PageRects>) {
                    painter.drawRects(i.rects.data(), static_cast<int>(i.rects.size()));
                } else if constexpr (std::is_same_v<T, PagePolygon>) {
                    if (i.polyline) {
                        painter.drawPolyline(i.points);
                    } else {
                        painter.drawPolygon(i.points, i.fillRule);
                    }
                } else if constexpr (std::is_same_v<T, PagePath>) {
                    painter.drawPath(i.path);
                } else if constexpr (std::is_same_v<T, PageEllipse>) {
                    painter.drawEllipse(i.rect);
                } else if constexpr (std::is_same_v<T, PagePoints>) {
                    painter.drawPoints(i.points.data(), static_cast<int>(i.points.size()));
                } else if constexpr (std::is_same_v<T, PageImage>) {
                    painter.drawImage(i.target, i.image, i.source);
                }
            },
            item);
    }
    painter.restore();
}
