#pragma once
// The rating guide or the disclosure printed as a document of its own,
// straight to the printer through the preview window's print.

#include "print/text/printed_guide.h"

class PrintPreviewModel;

// True when it was printed.
bool PrintGuideOrDisc(const PrintedGuideContext& context, PrintPreviewModel& preview, TPagePrinter& prn, bool guide);
