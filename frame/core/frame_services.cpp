#include "frame/core/frame_services.h"

namespace Util {

FrameServices& Services() {
    static FrameServices services;
    return services;
}

}  // namespace Util
