#pragma once
// Util::Context().PrinterBusy set for as long as one printout (or a grid refill that no
// printout may interrupt) runs, however it ends; afterwards the flag is as it
// was before.

#include "frame/core/program_context.h"

class PrinterBusyScope {
public:
    PrinterBusyScope() : was_(Util::Context().PrinterBusy) { Util::Context().PrinterBusy = true; }
    ~PrinterBusyScope() { Util::Context().PrinterBusy = was_; }
    PrinterBusyScope(const PrinterBusyScope&) = delete;
    PrinterBusyScope& operator=(const PrinterBusyScope&) = delete;

private:
    bool was_;
};
