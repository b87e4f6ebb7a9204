#include "frame/core/program_context.h"

#include "frame/core/process_setup.h"

std::string PrintDateText(const ProgramContext& context) {
    return context.IsFrench ? Util::FormatFrenchDate(context.UsableDate) : Util::FormatLongDate(context.UsableDate);
}
