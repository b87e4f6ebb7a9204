#pragma once
// The quote windows as a test makes them: over the program's state, with the
// test's question box and clock and the program's preview window.

#include <memory>

#include "frame/core/program_context.h"
#include "print/windows/print_windows.h"
#include "quote/windows/client_quote_windows.h"

inline QuoteWindowServices TestQuoteWindowServices(Prompter& prompter, Clock& clock) {
    return {Util::Context(), prompter, clock, [] { return Printv::PrintPreview(); }};
}

inline std::unique_ptr<ClientQuoteWindows> MakeTestQuoteWindows(Prompter& prompter, Clock& clock) {
    return std::make_unique<ClientQuoteWindows>(TestQuoteWindowServices(prompter, clock));
}
