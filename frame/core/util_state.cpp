/*
 * Holds the process-wide objects; a reset assigns in place, so Util's references stay bound.
 */
#include "frame/core/util_state.h"

#include "frame/core/frame_services.h"

namespace Util {

ProcessState Process;

FrameServices& Services() {
    static FrameServices services;
    return services;
}

void ResetProcessState() { Process = ProcessState{}; }

}  // namespace Util
