#pragma once
// Records one document: BeginDoc, the pages, EndDoc. A failure part way
// leaves no half document behind to block the next printout: the recorder
// is ended and cleared, and the failure goes on to the caller.

#include <utility>

#include "print/pages/page_printer.h"

template <typename RecordPages>
void RecordDocument(TPagePrinter& printer, RecordPages&& recordPages) {
    printer.BeginDoc();
    try {
        std::forward<RecordPages>(recordPages)();
    } catch (...) {
        if (printer.GetPrinting()) {
            try {
                printer.EndDoc();
            } catch (...) {
            }
        }
        printer.Clear();
        throw;
    }
    printer.EndDoc();
}
