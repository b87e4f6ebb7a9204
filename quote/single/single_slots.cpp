/*
 * Picks a slot number from the given states, changing none.
 */
#include "quote/single/single_slots.h"

#include <cstddef>

int SingleSlots::ChooseSlot(const States& states, bool allowMultiple, bool newWindow) {
    if (states[1] == SlotState::Empty || allowMultiple || newWindow)
        for (int slot = 1; slot < Count; ++slot)
            if (states[static_cast<size_t>(slot)] != SlotState::Showing) return slot;
    // A hidden slot 1 with neither flag set also ends here, unscanned.
    return 1;
}
