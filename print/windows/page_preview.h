#pragma once
// The preview control: a scroll area over the page recorder that paints what
// PagePreviewModel says and keeps the scroll ranges to the previewed page.

#include <QAbstractScrollArea>

#include "print/windows/page_preview_model.h"

class PagePreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    PagePreview(TPagePrinter& prn, QWidget* parent = nullptr);
    ~PagePreview() override;

    PagePreviewModel& Model() { return model_; }
    void ZoomToWidth();
    void ZoomToHeight();
    void ZoomToFit();
    // Resizes the scroll ranges, scrolls to the zoom location and repaints.
    void UpdatePagePreviewSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    TPagePrinter& prn_;
    PagePreviewModel model_;
};
