/*
 * Gathers touch, pen and multi-touch over the whole device list first, then adds the matching
 * capabilities in one go.
 */
#include "frame/core/touch_capabilities.h"

namespace Util {

TTouchCapabilities TouchCapabilitiesOf(const std::vector<InputDeviceInfo>& devices) {
    TTouchCapabilities result;
    bool touch = false;
    bool pen = false;
    bool multi = false;
    for (const InputDeviceInfo& device : devices) {
        if (device.kind == InputDeviceInfo::TouchScreen) {
            touch = true;
            // Only touch screens count here, so a touch pad with several points does not give
            // tcMultiTouch.
            multi = multi || device.maximumPoints > 1;
        }
        if (device.kind == InputDeviceInfo::Pen) pen = true;
    }
    if (!touch && !pen) return result;
    result.Add(tcTabletPC);
    if (touch) result.Add(tcIntTouch);
    if (pen) result.Add(tcIntPen);
    if (multi) result.Add(tcMultiTouch);
    result.Add(tcReady);
    return result;
}

}  // namespace Util
