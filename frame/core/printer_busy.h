#pragma once
// The printer-busy switch (the context's PrinterBusy, or another switch
// given) set for as long as one printout (or a grid refill that no printout
// may interrupt) runs, however it ends; afterwards the switch is as it was
// before.

#include "frame/core/program_context.h"

class PrinterBusyScope {
public:
    explicit PrinterBusyScope(ProgramContext& context) : PrinterBusyScope(context.PrinterBusy) {}
    explicit PrinterBusyScope(bool& busy) : busy_(busy), was_(busy) { busy_ = true; }
    ~PrinterBusyScope() { busy_ = was_; }
    PrinterBusyScope(const PrinterBusyScope&) = delete;
    PrinterBusyScope& operator=(const PrinterBusyScope&) = delete;

private:
    bool& busy_;
    bool was_;
};
