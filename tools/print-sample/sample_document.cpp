/*
 * Draws test pages with a box on the margins and, for each entry of one table of faces, a line of
 * text with a rule under it. Orientation and margins are set before BeginDoc, and the page is then
 * built from the top down, each step moving the printer's current line on for the next. The same
 * line builder serves the printing and the list of expected lines, so the two cannot drift apart
 * in wording.
 */
#include "tools/print-sample/sample_document.h"

#include <QPainter>
#include <QPen>

#include "print/pages/page_printer.h"
#include "print/pages/print_fonts.h"

namespace {

struct SampleFace {
    const char* family;
    double points;
    bool bold;
};

constexpr SampleFace kFaces[] = {
    {"Courier New", 10, false}, {"Courier New", 12, true},     {"Courier New", 16, false},
    {"Arial", 10, false},       {"Arial", 12, false},          {"Arial", 16, true},
    {"Times New Roman", 10, true}, {"Times New Roman", 12, false}, {"Times New Roman", 16, false},
};

// For Arial 16 bold on page 2 this gives "Arial 16 point bold, page 2: sphinx of black quartz"; a
// plain face puts nothing in the place of " bold".
QString FaceLine(const SampleFace& face, int page) {
    return QStringLiteral("%1 %2 point%3, page %4: sphinx of black quartz")
        .arg(QString::fromLatin1(face.family))
        .arg(face.points)
        .arg(face.bold ? QStringLiteral(" bold") : QString())
        .arg(page);
}

void SetMargins(TPagePrinter& printer) {
    printer.SetMarginLeft(kSampleMargin);
    printer.SetMarginTop(kSampleMargin);
    printer.SetMarginRight(kSampleMargin);
    printer.SetMarginBottom(kSampleMargin);
}

void DrawBox(TPagePrinter& printer) {
    QPainter& canvas = printer.GetCanvas();
    canvas.save();
    // The pen width follows the resolution, so the box looks equally thick on any device: 2 * 600
    // / 100 = 12 dots at 600 dots per inch. The pen and brush are undone by restore, so they do
    // not leak into the text drawing.
    canvas.setPen(QPen(Qt::black, 2 * printer.GetDotsPerInchHorz() / 100.0));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRect(printer.StartingLeft(), printer.StartingTop(), printer.PixelPrintWidth(),
                          printer.PixelPrintHeight()));
    canvas.restore();
}

void Rule(TPagePrinter& printer) {
    QPainter& canvas = printer.GetCanvas();
    canvas.save();
    canvas.setPen(QPen(Qt::black, printer.GetDotsPerInchVert() / 100.0));
    // CurrentY counts from the top margin, hence the added StartingTop. The rule lies half a line
    // below the current position, and the NewLine at the end moves the next text clear of it.
    int y = printer.StartingTop() + printer.CurrentY() + printer.LineSpace() / 2;
    canvas.drawLine(printer.StartingLeft(), y, printer.StartingLeft() + printer.PixelPrintWidth(), y);
    canvas.restore();
    printer.NewLine();
}

void WritePage(TPagePrinter& printer, int page) {
    DrawBox(printer);
    printer.NewLine();
    for (const SampleFace& face : kFaces) {
        printer.GetCanvas().setFont(PrintFont(QString::fromLatin1(face.family), face.points, face.bold));
        printer.SetLineSpacing(TLineSpacing::lsSingleAndAHalf);
        // The two leading spaces keep the text off the box's left side. SampleLines does not
        // include them, so a comparison with printed text has to allow for them.
        printer.WriteLine("  " + FaceLine(face, page).toStdString());
        Rule(printer);
    }
}

}  // namespace

std::vector<QString> SampleLines(int page) {
    std::vector<QString> lines;
    for (const SampleFace& face : kFaces) lines.push_back(FaceLine(face, page));
    return lines;
}

void WriteSampleDocument(TPagePrinter& printer) {
    printer.SetOrientation(TPrinterOrientation::poPortrait);
    SetMargins(printer);
    printer.BeginDoc();
    for (int page = 1; page <= kSamplePages; ++page) {
        // BeginDoc already provides the first page, so three pages need two NewPage calls.
        if (page > 1) printer.NewPage();
        WritePage(printer, page);
    }
    printer.EndDoc();
}

void WriteSampleLandscape(TPagePrinter& printer) {
    printer.SetOrientation(TPrinterOrientation::poLandscape);
    SetMargins(printer);
    printer.BeginDoc();
    WritePage(printer, 1);
    printer.EndDoc();
}
