/*
 * Words the printouts' date in the chosen language and mirrors the mode table's family into the
 * context's 0 and -1 flags.
 */
#include "frame/core/program_context.h"

#include "frame/core/process_setup.h"

std::string PrintDateText(const ProgramContext& context) {
    return context.IsFrench ? Util::FormatFrenchDate(context.UsableDate) : Util::FormatLongDate(context.UsableDate);
}

bool SwitchQuotingMode(ProgramContext& context, QuotingMode to,
                       const std::function<bool(const QuotingModeState&)>& start) {
    const bool switched = context.Modes.Switch(to, start);
    // Read back from the table, not from `to`: a refused switch may have ended in single life.
    context.IsJoint = context.Modes.Joint() ? -1 : 0;
    context.IsCI = context.Modes.CriticalIllness() ? -1 : 0;
    return switched;
}
