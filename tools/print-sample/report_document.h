#pragma once
// A three-page report written through the text layer: every control code,
// both dot commands, both column sets, a client block and the guide page of
// an archive. Used to look at PDFs, the preview and printed jobs.

#include <string>

class TPagePrinter;

// Records the report into the recorder (BeginDoc to EndDoc).
void WriteTextReport(TPagePrinter& printer, const std::string& archive);
// Records pages dense pages of figures, each fitted; the slowest page's
// render in milliseconds.
double WriteDenseTextReport(TPagePrinter& printer, int pages);
