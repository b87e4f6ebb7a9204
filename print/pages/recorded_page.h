#pragma once
// One recorded page: a display list in printer pixels, written once by the page
// recording device and replayed onto any painter (preview, PDF, printer, image).
// Coordinates start at the top-left corner of the printer's printable area.

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <variant>
#include <vector>

// What a painter held when an item was drawn. The clip is kept in page pixels,
// already combined, so replay needs no history of clip operations.
struct PageState {
    QPen pen;
    QBrush brush;
    QPointF brushOrigin;
    QFont font;
    double fontPixels = 0;  // the font's height in page pixels
    QTransform transform;
    bool clipOn = false;
    QPainterPath clip;
    Qt::BGMode backgroundMode = Qt::TransparentMode;
    QBrush background;
    double opacity = 1;
    QPainter::RenderHints hints;
};

// A run of characters of one style, at its baseline; consecutive characters
// drawn at their measured advances join one run.
struct PageText {
    int state;
    QPointF baseline;
    QString text;
    double end;  // baseline x where the next character of the run would start
};
struct PageLines {
    int state;
    std::vector<QLineF> lines;
};
struct PageRects {
    int state;
    std::vector<QRectF> rects;
};
struct PagePolygon {
    int state;
    QPolygonF points;
    Qt::FillRule fillRule;
    bool polyline;
};
struct PagePath {
    int state;
    QPainterPath path;
};
struct PageEllipse {
    int state;
    QRectF rect;
};
struct PagePoints {
    int state;
    std::vector<QPointF> points;
};
struct PageImage {
    int state;
    QRectF target;
    QImage image;
    QRectF source;
};

using PageItem = std::variant<PageText, PageLines, PageRects, PagePolygon, PagePath, PageEllipse, PagePoints, PageImage>;

struct RecordedPage {
    int width = 0;  // the physical page in page pixels
    int height = 0;
    int dpiX = 0;
    int dpiY = 0;
    std::vector<PageState> states;
    std::vector<PageItem> items;

    // Every text run's characters in drawing order, runs joined by newlines.
    QString Text() const;
};

// Draws the page onto the painter; toTarget maps page pixels to the painter's
// coordinates. The painter's own state is restored afterwards.
void ReplayPage(const RecordedPage& page, QPainter& painter, const QTransform& toTarget);
