/*
 * Prints the rating guide or the disclosure as a text block on one page of a print job. PrintGuide
 * compares the page number with the pages that carry a text and picks the archive member; VPPrn
 * reads that member and passes it to the block printing. PrintGuideOrDiscInDoc drives the same
 * path for a one-page document. The three font sizes travel by reference through the calls.
 */
#include "print/text/printed_guide.h"

#include <QPainter>

#include "platform/prompter.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"

bool TPrintText::VPPrn(const std::string& member, const std::string& archive, const TPick5Header& header,
                       int pageNum, int maxPages, bool variableFontSize, QPoint position, int& ten, int& twelve,
                       int& sixteen, const QFont& fixedFont, Prompter* prompter, const CompinfArchiveReader& reader) {
    QFont canvasFont = printer_.GetCanvas().font();
    canvasFont.setFixedPitch(true);
    printer_.GetCanvas().setFont(canvasFont);
    std::string text;
    switch (reader.Read(archive, member, text)) {
    case CompinfResult::NotOpened:
        printer_.TextOut(20, 20, "could not open " + member);
        return false;
    // A missing member is passed over without a message; an archive that cannot be opened and a
    // corrupted one are reported.
    case CompinfResult::NotFound:
        return false;
    case CompinfResult::Corrupted:
        if (prompter) prompter->Message("", "Compinf.arc Corrupted!");
        return false;
    case CompinfResult::Found:
        break;
    }
    SetText(std::move(text));
    printTextBlock(header, pageNum, maxPages, variableFontSize, position, &fixedFont, ten, twelve, sixteen);
    return true;
}

void PrintGuide(const PrintedGuideContext& context, int pageNum, int discPage, int bestPage, int ratingPage,
                int maxPages, QPoint position, TPagePrinter& printer, int& ten, int& twelve, int& sixteen) {
    // A rating page is handled as the best page, so both print the same member.
    if (pageNum == ratingPage) bestPage = pageNum;
    if (pageNum != discPage && pageNum != bestPage) return;
    TPrintText pt(printer);
    const bool landscape = printer.GetOrientation() == TPrinterOrientation::poLandscape;
    // The disclosure wins when one page number matches both.
    std::string member = pageNum == discPage ? (landscape ? "disl.prn" : "disc.prn")
                                             : (landscape ? "besl.prn" : "best.prn");
    pt.VPPrn(member, context.archive, context.header, pageNum, maxPages, context.variableFontSize, position, ten,
             twelve, sixteen, context.fixedFont, context.prompter, context.reader);
}

void PrintGuideOrDiscInDoc(const PrintedGuideContext& context, TPagePrinter& printer, bool guide) {
    int ten = 10, twelve = 12, sixteen = 16;
    // The document has only page 1, so 255 switches a text off. A Canadian guide has disc 255,
    // best 255 and rating 1, and prints the best member through the rating page.
    int disc = guide ? 255 : 1;
    int best = guide && !context.canadian ? 1 : 255;
    int rating = guide && context.canadian ? 1 : 255;
    PrintGuide(context, 1, disc, best, rating, 1, printer.GetCanvasPosition(), printer, ten, twelve, sixteen);
}
