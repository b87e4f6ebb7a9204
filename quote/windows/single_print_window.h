#pragma once
// The single-product window's print commands over a preview window: the
// printout's values from the quote service, each client page quoted afresh
// in the window's mode (the window keeps showing its own quote), the print
// options of the window's slot, and the preview, PDF and mail hand-off of the
// printing windows.

#include <functional>
#include <memory>

#include "quote/printouts/single_print_commands.h"
#include "quote/single/single_quote.h"

class PrintPreviewModel;
class SingleQuoteService;
class TSingleZEBForm;
class TPagePrinter;
class TPrintPreview;

// A quoted life's printed lines.
SinglePrintClient PrintClientOf(const QuotedLife& life, bool ageNearest, bool french);

SinglePrintCommands::Document GatherSinglePrintDocument(TSingleZEBForm& form, bool individualClientPages);

// Over a recorder and preview model; showPreview shows the recorded pages.
std::unique_ptr<SinglePrintCommands> MakeSinglePrintCommands(TSingleZEBForm& form, TPagePrinter& printer,
                                                             PrintPreviewModel& model,
                                                             std::function<void()> showPreview);
// Over the program's preview window, shown modally.
std::unique_ptr<SinglePrintCommands> MakeSinglePrintCommands(TSingleZEBForm& form, TPrintPreview& preview);
