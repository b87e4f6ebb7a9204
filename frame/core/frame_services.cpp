/*
 * Keeps a borrowed pointer to the run's services, and answers with all-null ones while none is
 * noted.
 */
#include "frame/core/frame_services.h"

namespace Util {

namespace {
const FrameServices* runServices = nullptr;
}  // namespace

void NoteRunServices(const FrameServices* services) { runServices = services; }

const FrameServices& RunServices() {
    static const FrameServices none;
    return runServices ? *runServices : none;
}

}  // namespace Util
