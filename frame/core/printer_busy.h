#pragma once
// The context's PrinterBusy set for as long as one printout (or a grid refill
// that no printout may interrupt) runs, however it ends; afterwards the flag
// is as it was before.

#include "frame/core/program_context.h"

class PrinterBusyScope {
public:
    explicit PrinterBusyScope(ProgramContext& context) : context_(context), was_(context.PrinterBusy) {
        context_.PrinterBusy = true;
    }
    ~PrinterBusyScope() { context_.PrinterBusy = was_; }
    PrinterBusyScope(const PrinterBusyScope&) = delete;
    PrinterBusyScope& operator=(const PrinterBusyScope&) = delete;

private:
    ProgramContext& context_;
    bool was_;
};
