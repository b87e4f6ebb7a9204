#pragma once
// The printer-busy switch (Util::Context().PrinterBusy unless another is
// given) set for as long as one printout (or a grid refill that no printout
// may interrupt) runs, however it ends; afterwards the switch is as it was
// before.

#include "frame/core/program_context.h"

class PrinterBusyScope {
public:
    PrinterBusyScope() : PrinterBusyScope(Util::Context().PrinterBusy) {}
    explicit PrinterBusyScope(bool& busy) : busy_(busy), was_(busy) { busy_ = true; }
    ~PrinterBusyScope() { busy_ = was_; }
    PrinterBusyScope(const PrinterBusyScope&) = delete;
    PrinterBusyScope& operator=(const PrinterBusyScope&) = delete;

private:
    bool& busy_;
    bool was_;
};
