/*
 * Reads the first argument only, to decide whether the update launch is held back.
 */
#include "updates/core/start_up_switch.h"

#include <cctype>

namespace Util {

bool CommandLineSwitch(const std::vector<std::string>& arguments) {
    std::string first = arguments.empty() ? "" : arguments[0];
    for (char& c : first) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return first == "M" || first == "-U" || first == "-USER" || first.rfind("U:", 0) == 0;
}

bool SwitchSuppressesUpdateLaunch(const std::vector<std::string>& arguments) {
    // "Monthly" holds the launch back and "monthly" does not, while a lone "m" does through the
    // upper-casing switch test.
    return CommandLineSwitch(arguments) || (!arguments.empty() && arguments[0].rfind('M', 0) == 0);
}

}  // namespace Util
