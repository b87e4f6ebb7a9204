#pragma once
// The comparison window's print commands over a preview window: the
// printout's values read from the window, the client records and the
// settings, and the preview, PDF and mail hand-off of the printing windows.

#include <functional>
#include <memory>

#include "quote/windows/comparison_print_commands.h"

class PrintPreviewModel;
class TMultiZebForm;
class TPagePrinter;
class TPrintPreview;

ComparisonPrintCommands::Document GatherComparisonPrintDocument(TMultiZebForm& form);

// Over a recorder and preview model; showPreview shows the recorded pages.
std::unique_ptr<ComparisonPrintCommands> MakeComparisonPrintCommands(TMultiZebForm& form, TPagePrinter& printer,
                                                                     PrintPreviewModel& model,
                                                                     std::function<void()> showPreview);
// Over the program's preview window, shown modally.
std::unique_ptr<ComparisonPrintCommands> MakeComparisonPrintCommands(TMultiZebForm& form, TPrintPreview& preview);
