#pragma once
// TWaitCursor: the busy cursor for as long as the object lives; the cursor
// that was showing comes back when it goes.

#include <Qt>

class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

    // Shows another cursor meanwhile.
    void SetCursor(Qt::CursorShape cursor);

private:
    int FCursor;  // the shape showing when the object was made
};
