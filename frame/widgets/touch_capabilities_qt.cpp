/*
 * Turns Qt's list of input devices into plain records of kind and touch points, and leaves the
 * verdict on them to TouchCapabilitiesOf.
 */
#include <QInputDevice>
#include <QPointingDevice>

#include "frame/core/touch_capabilities.h"

namespace Util {

TTouchCapabilities GetTouchCapabilities() {
    std::vector<InputDeviceInfo> devices;
    for (const QInputDevice* device : QInputDevice::devices()) {
        InputDeviceInfo info;
        switch (device->type()) {
            case QInputDevice::DeviceType::TouchScreen: info.kind = InputDeviceInfo::TouchScreen; break;
            case QInputDevice::DeviceType::TouchPad: info.kind = InputDeviceInfo::TouchPad; break;
            case QInputDevice::DeviceType::Stylus:
            case QInputDevice::DeviceType::Airbrush: info.kind = InputDeviceInfo::Pen; break;
            // Whatever Qt lists beyond touch and pen, keyboards included, is entered as a mouse.
            default: info.kind = InputDeviceInfo::Mouse; break;
        }
        // A device that is no QPointingDevice keeps the record's default maximumPoints.
        if (const auto* pointing = qobject_cast<const QPointingDevice*>(device))
            info.maximumPoints = pointing->maximumPoints();
        devices.push_back(info);
    }
    return TouchCapabilitiesOf(devices);
}

}  // namespace Util
