#pragma once
// The placeholders of a printed text block ("$3$", "$CName$", " Page $4$"...)
// and what fills them: the heading record's client, the page numbers, the
// agency, agent, print date and language of who prints, and the client
// window's rating texts.

#include <string>

#include "engine/base/quote_records.h"
#include "print/pages/page_printer.h"

struct ProgramContext;

// The context's agency and agent, trimmed, its print date and its printout language.
PrintedBy PrintedByOf(const ProgramContext& context);

// "$1,000,000" from the record's zero-padded digits "01000000"; "$" for 0.
std::string FaceAmountText(const char* faceDigits);

// One pass, left to right, matching without regard to letter case; inserted
// text is never scanned again, so a name holding a placeholder stays as it is.
// Where two placeholders start at one place the earlier row of the table wins;
// a row whose condition fails (a name for "$CName$", no name for "$9$") is
// passed over and its placeholder left in the text.
std::string SubstitutePlaceholders(const std::string& text, const TPick5Header& header, const PrintedBy& printedBy,
                                   int pageNum, int maxPages);
