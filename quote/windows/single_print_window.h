#pragma once
// The single-product window's print commands over a preview window: the
// printout's values read from the window's quote service and its grids
// (quoted again for each client page and put back afterwards), the client
// records and the print options of the window's slot, and the preview, PDF
// and mail hand-off of the printing windows.

#include <functional>
#include <memory>

#include "quote/printouts/single_print_commands.h"

class PrintPreviewModel;
class SingleQuoteService;
class TSingleZEBForm;
class TPagePrinter;
class TPrintPreview;

// A client's printed lines and its engine record, for the client text block.
SinglePrintClient ReadPrintClient(const SingleQuoteService& service, int client, bool ageNearest, _clientinfo& record,
                                  uint8_t& state);

SinglePrintCommands::Document GatherSinglePrintDocument(TSingleZEBForm& form, bool individualClientPages);

// Over a recorder and preview model; showPreview shows the recorded pages.
std::unique_ptr<SinglePrintCommands> MakeSinglePrintCommands(TSingleZEBForm& form, TPagePrinter& printer,
                                                             PrintPreviewModel& model,
                                                             std::function<void()> showPreview);
// Over the program's preview window, shown modally.
std::unique_ptr<SinglePrintCommands> MakeSinglePrintCommands(TSingleZEBForm& form, TPrintPreview& preview);
