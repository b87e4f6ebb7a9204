#pragma once
// What the machine offers for touch and pen input. The Qt side lists the
// input devices; the set is worked out here without a display.

#include <cstdint>
#include <vector>

namespace Util {

enum TTouchCapability { tcTabletPC, tcIntTouch, tcExtTouch, tcIntPen, tcExtPen, tcMultiTouch, tcReady };

class TTouchCapabilities {
public:
    bool Has(TTouchCapability c) const { return (bits_ >> c) & 1u; }
    void Add(TTouchCapability c) { bits_ |= 1u << c; }
    bool Empty() const { return bits_ == 0; }
    friend bool operator==(TTouchCapabilities, TTouchCapabilities) = default;

private:
    uint8_t bits_ = 0;
};

// One input device as the desktop reports it.
struct InputDeviceInfo {
    enum Kind { Mouse, TouchPad, TouchScreen, Pen } kind = Mouse;
    int maximumPoints = 1;
};

// No touch screen and no pen: empty. A touch screen gives tcTabletPC and
// tcIntTouch, else a pen gives tcTabletPC alone; a pen adds tcIntPen, more
// than one touch point tcMultiTouch, and a usable device tcReady.
TTouchCapabilities TouchCapabilitiesOf(const std::vector<InputDeviceInfo>& devices);

// The machine's set (from Qt's input devices; defined with the windows).
TTouchCapabilities GetTouchCapabilities();

}  // namespace Util
