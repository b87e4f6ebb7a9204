/*
 * Hands callers one table of subsystem pointers, null until installed.
 */
#include "frame/subsystems/subsystems.h"

namespace Util {
FrameSubsystems& Subsystems() {
    static FrameSubsystems subsystems;
    return subsystems;
}
}  // namespace Util
