#pragma once
// The rating guide and the disclosure, stored in compinf.arc, printed as a
// page of a report or as a document of their own.

#include <QFont>
#include <QPoint>

#include <string>

#include "engine/base/quote_records.h"
#include "print/archive/compinf_archive.h"

class Prompter;
class TPagePrinter;

// What the guide pages take from the frame.
struct PrintedGuideContext {
    TPick5Header header{};          // the Pick 12 heading record
    bool variableFontSize = true;   // the Pick 12 style's setting
    bool canadian = false;          // the settings record's Canadian flag
    std::string archive = "compinf.arc";
    QFont fixedFont;
    Prompter* prompter = nullptr;
    CompinfArchiveReader reader;
};

// Renders the guide or the disclosure when pageNum selects one; the member
// name follows the recorder's orientation.
void PrintGuide(const PrintedGuideContext& context, int pageNum, int discPage, int bestPage, int ratingPage,
                int maxPages, QPoint position, TPagePrinter& printer, int& ten, int& twelve, int& sixteen);
// The guide (true) or the disclosure at the recorder's cursor, sizes 10, 12, 16.
void PrintGuideOrDiscInDoc(const PrintedGuideContext& context, TPagePrinter& printer, bool guide);
