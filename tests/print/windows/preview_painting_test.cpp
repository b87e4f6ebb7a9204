// The preview's sizes, zoom and painting, worked out on a printer of fixed
// metrics and a 96-dpi screen.

#include "print/windows/page_preview_model.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "print/pages/page_printer.h"
#include "tests/print/pages/print_test_support.h"

namespace {

// Letter at 600 pixels per inch with quarter-inch gutters.
struct Preview600 {
    // The printer's figures are filled in before TPagePrinter is built on it, and the model is
    // built last on that same recorder, so later changes to prn reach the model.
    Preview600() {
        printer.geometry = {600, 600, 5100, 6600, 4800, 6300, 150, 150};
        prn = std::make_unique<TPagePrinter>(printer);
        prn->SetTextMeasurer(std::make_unique<FixedPitchMeasurer>());
        model = std::make_unique<PagePreviewModel>(*prn, 96, 96);
    }
    // BeginDoc already opens page 1, so NewPage is called from the second page on. The model
    // learns of the pages only when the test calls RecorderChanged.
    void RecordPages(int count) {
        prn->BeginDoc();
        for (int page = 1; page <= count; ++page) {
            if (page > 1) prn->NewPage();
            prn->WriteLine("page " + std::to_string(page));
        }
        prn->EndDoc();
    }
    QImage Paint(QSize box) {
        QImage image(box, QImage::Format_RGB32);
        // Magenta stands for "not painted": a pixel the model leaves alone then matches neither
        // the background nor the shadow colour.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        model->Paint(painter, box);
        return image;
    }
    // Members are destroyed from the bottom up: the model goes before the recorder it reads, and
    // the recorder before its printer.
    FixedPrinter printer;
    std::unique_ptr<TPagePrinter> prn;
    std::unique_ptr<PagePreviewModel> model;
};

TEST(PreviewPainting, LetterAt100PercentOn600DpiPrinterIs816By1056) {
    Preview600 p;
    p.model->SetZoomPercent(100);
    // 8.5 in x 600 = 5100 printer pixels; 600/96 = 6.25 per screen pixel; 5100 / 6.25 = 816.
    EXPECT_EQ(p.model->GetScaleFactor(true), 6.25);
    EXPECT_EQ(p.model->GetPreviewPagePixelsH(), 816);
    EXPECT_EQ(p.model->GetPreviewPagePixelsV(), 1056);
    // Half an inch is 48 screen pixels at 100 %, 96 at 200 %.
    EXPECT_EQ(p.model->MeasureUnitsToScreenPixels(true, 0.5), 48);
    p.model->SetZoomPercent(200);
    // ScaleValue applies the zoom, 48 x 200 / 100 = 96, while MeasureUnitsToScreenPixels does not,
    // as the last check shows at the same 200 %.
    EXPECT_EQ(p.model->ScaleValue(true, 0.5), 96);
    // Page, two shadows and a pixel each side.
    EXPECT_EQ(p.model->ScrollRange(), QSize(1632 + 12, 2112 + 12));
    // The model asks the recorder for its unit at each conversion. 25.4 mm is one inch, so 96
    // pixels.
    p.prn->SetMeasureUnit(TMeasureUnit::muMillimeters);
    EXPECT_EQ(p.model->MeasureUnitsToScreenPixels(true, 25.4), 96);
}

TEST(PreviewPainting, ZoomToWidthAndHeightFitThePage) {
    Preview600 p;
    // (846 - 16 - 10 - 2) x 100 x 6.25 / 5100 = 100.2 -> 100.
    p.model->ZoomToWidth(846, 16);
    EXPECT_EQ(p.model->GetZoomPercent(), 100);
    // (544 - 16 - 12) x 100 x 6.25 / 6600 = 48.8 -> 48.
    p.model->ZoomToHeight(544, 16);
    // 48.8 gives 48 and not 49: the fraction is cut, so the page does not outgrow the window.
    EXPECT_EQ(p.model->GetZoomPercent(), 48);
    // A wide window fits the height, a tall one the width.
    p.model->ZoomToFit(QSize(2000, 544), 16, 16);
    EXPECT_EQ(p.model->GetZoomPercent(), 48);
    p.model->ZoomToFit(QSize(846, 3000), 16, 16);
    EXPECT_EQ(p.model->GetZoomPercent(), 100);
}

TEST(PreviewPainting, PageNumberOutsideTheDocumentIsRefused) {
    Preview600 p;
    p.model->SetPageNumber(0);  // no pages: silently 0
    EXPECT_EQ(p.model->GetPageNumber(), 0);
    p.RecordPages(3);
    p.model->RecorderChanged();
    EXPECT_EQ(p.model->GetPageNumber(), 1);
    // The numbers lie just outside both ends of 1 to 3, and below zero. ADD_FAILURE is reached
    // only if no exception comes.
    for (int page : {0, 4, -1}) {
        try {
            p.model->SetPageNumber(page);
            ADD_FAILURE() << page << " accepted";
        } catch (const EPagePrinter& e) {
            EXPECT_STREQ(e.what(), "PageNumber must be between 1 and 3");
        }
    }
    p.model->SetPageNumber(3);
    EXPECT_EQ(p.model->GetPageNumber(), 3);
    // Page 3 was shown, so the model has to drop back to 0 once the pages are gone.
    p.prn->Clear();
    p.model->RecorderChanged();
    EXPECT_EQ(p.model->GetPageNumber(), 0);
}

TEST(PreviewPainting, ZoomOfZeroOrLessDrawsOnlyTheBackground) {
    Preview600 p;
    p.RecordPages(1);
    p.model->RecorderChanged();
    // A gradient would give each row its own colour, and there would be no single colour to
    // compare with.
    p.model->SetGradientBackground(false);
    // (10 - 16 - 12) x 6.25 x 100 / 5100 is about -2.2, so the zoom comes out negative.
    p.model->ZoomToWidth(10, 16);  // narrower than the allowance
    EXPECT_LE(p.model->GetZoomPercent(), 0);
    for (int zoom : {p.model->GetZoomPercent(), 0, -50}) {
        p.model->SetZoomPercent(zoom);
        const QImage image = p.Paint(QSize(100, 100));
        for (int y = 0; y < 100; y += 7)
            for (int x = 0; x < 100; x += 7) ASSERT_EQ(image.pixelColor(x, y), p.model->GetColor()) << zoom;
    }
}

TEST(PreviewPainting, ShadowOnlyWithAPositiveOffset) {
    Preview600 p;
    p.model->SetGradientBackground(false);
    p.model->SetZoomPercent(10);  // 82 x 106 (81.6 and 105.6 rounded)
    const QSize box(200, 200);
    const QRect page = p.model->PageRect(box);
    // QRect::right() is the last column inside the page, so the point lies three pixels outside
    // it, within the default shadow.
    const QPoint belowRight(page.right() + 3, page.bottom() + 3);
    EXPECT_EQ(p.Paint(box).pixelColor(belowRight), p.model->GetShadowColor());
    p.model->SetShadowOffset(0);
    EXPECT_EQ(p.Paint(box).pixelColor(belowRight), p.model->GetColor());
}

TEST(PreviewPainting, ContentSitsOnTheDottedMarginsAsOnPaper) {
    Preview600 p;
    p.prn->SetMarginLeft(1);
    p.prn->SetMarginTop(1);
    p.prn->SetMarginRight(1);
    p.prn->SetMarginBottom(1);
    p.prn->BeginDoc();
    QPainter& canvas = p.prn->GetCanvas();
    // Six printer pixels are 6 / 6.25 = 0.96 of a screen pixel, so the box's sides stay about one
    // pixel wide.
    canvas.setPen(QPen(Qt::black, 6));
    canvas.drawRect(QRect(p.prn->StartingLeft(), p.prn->StartingTop(), p.prn->PixelPrintWidth(),
                          p.prn->PixelPrintHeight()));
    p.prn->EndDoc();
    p.model->RecorderChanged();
    // The dotted margin lines fall where the box is drawn and would be taken for its ink.
    p.model->SetShowMargins(false);
    p.model->SetGradientBackground(false);
    p.model->SetZoomPercent(100);
    // The page with its allowance needs 816 + 12 by 1056 + 12, that is 828 x 1068, so it fits
    // whole.
    const QSize box(840, 1080);
    const QImage image = Threshold(p.Paint(box));
    const QRect page = p.model->PageRect(box);
    // One inch is 96 screen pixels from the page's edges: the box drawn on
    // the margins lies there, not shrunk towards the gutters.
    const int y = page.top() + page.height() / 2;
    int firstInk = -1;
    // The scan runs at half the page's height, where it crosses only the box's left and right
    // sides, and starts two pixels in to miss the page's own edge.
    for (int x = page.left() + 2; x < page.right() && firstInk < 0; ++x)
        if (image.pixelColor(x, y) == Qt::black) firstInk = x;
    EXPECT_NEAR(firstInk, page.left() + 96, 1);
    int lastInk = -1;
    for (int x = page.right() - 2; x > page.left() && lastInk < 0; --x)
        if (image.pixelColor(x, y) == Qt::black) lastInk = x;
    EXPECT_NEAR(lastInk, page.left() + 816 - 96, 2);
}

TEST(PreviewPainting, FillGradientRunsFromColourToColour) {
    // Eleven rows make ten steps, so row 5 is exactly half way between the colours.
    QImage image(4, 11, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        FillGradient(painter, QRect(0, 0, 4, 11), QColor(0, 0, 0), QColor(200, 100, 50), Qt::Vertical);
        // One pixel across: nothing.
        FillGradient(painter, QRect(0, 0, 1, 11), Qt::white, Qt::white, Qt::Horizontal);
    }
    EXPECT_EQ(image.pixelColor(2, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(2, 5), QColor(100, 50, 25));  // (5 x 0 + 5 x 200) / 10
    EXPECT_EQ(image.pixelColor(2, 10), QColor(200, 100, 50));
    // Column 0 still shows the vertical run, so the white fill one pixel wide drew nothing.
    EXPECT_EQ(image.pixelColor(0, 5), QColor(100, 50, 25));
}

}  // namespace
