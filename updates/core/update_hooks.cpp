#include "updates/core/update_hooks.h"

namespace Util {
UpdateHooks& Updates() {
    static UpdateHooks hooks;
    return hooks;
}
}  // namespace Util
