#pragma once
// The program's command line as the start-up reads it: the arguments after
// the program's name, and the switch among them that keeps the update
// downloader from starting with the program.

#include <string>
#include <vector>

namespace Util {

// The first argument, upper-cased, is "M", "-U" or "-USER" or begins "U:".
bool CommandLineSwitch(const std::vector<std::string>& arguments);
// A switch, or a first argument beginning with a capital M: no update launch.
bool SwitchSuppressesUpdateLaunch(const std::vector<std::string>& arguments);

}  // namespace Util
