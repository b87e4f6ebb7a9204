#pragma once
// Which slot of the single-product window table a comparison row's window
// takes. Slot 0 is the main menu's window; rows use slots 1 to 49 only.

#include <array>

enum class SlotState { Empty, Hidden, Showing };

class SingleSlots {
public:
    static constexpr int Count = 50;
    using States = std::array<SlotState, Count>;

    // A new window, or several allowed, or slot 1 empty: the first of slots 1
    // to 49 that is empty or holds a hidden window; otherwise, and when all
    // 49 show a window, the window of slot 1 serves again.
    static int ChooseSlot(const States& states, bool allowMultiple, bool newWindow);
};
