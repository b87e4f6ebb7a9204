#pragma once
// Util::PrinterBusy set for as long as one printout (or a grid refill that no
// printout may interrupt) runs, however it ends; afterwards the flag is as it
// was before.

#include "frame/core/util_state.h"

class PrinterBusyScope {
public:
    PrinterBusyScope() : was_(Util::PrinterBusy) { Util::PrinterBusy = true; }
    ~PrinterBusyScope() { Util::PrinterBusy = was_; }
    PrinterBusyScope(const PrinterBusyScope&) = delete;
    PrinterBusyScope& operator=(const PrinterBusyScope&) = delete;

private:
    bool was_;
};
