/*
 * Holds one unowned link pointer; each set replaces it, null clears it.
 */
#include "print/text/client_window_link.h"

namespace {
ClientWindowLink* installed = nullptr;
}  // namespace

ClientWindowLink* CurrentClientWindowLink() { return installed; }

void SetClientWindowLink(ClientWindowLink* link) { installed = link; }
