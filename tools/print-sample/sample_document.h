#pragma once
// A sample printout that shows what the page recorder records: a box on the
// margins, ruled lines, and text in the printouts' three faces at 10, 12 and 16
// points, plain and bold. Used to look at PDFs and printed jobs.

#include <QString>
#include <vector>

class TPagePrinter;

// Half an inch all round.
constexpr double kSampleMargin = 0.5;
constexpr int kSamplePages = 3;

// Records the portrait sample of kSamplePages pages into the recorder.
void WriteSampleDocument(TPagePrinter& printer);
// Records the one-page landscape sample (the recorder's orientation is set).
void WriteSampleLandscape(TPagePrinter& printer);
// Every text line the portrait sample writes on a page (for text checks).
std::vector<QString> SampleLines(int page);
