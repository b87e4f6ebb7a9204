#pragma once
// What the program's main owns for its run (the context, the desktop services,
// the subsystems, the update hooks), owned once per test program so
// tests that start the whole program share them as the program's windows would.

#include "frame/core/frame_services.h"
#include "frame/core/program_context.h"
#include "frame/subsystems/subsystems.h"
#include "updates/core/update_hooks.h"

namespace TestProgram {

inline ProgramContext& Context() {
    static ProgramContext context;
    return context;
}

inline FrameServices& Services() {
    static FrameServices services;
    return services;
}

inline FrameSubsystems& Subsystems() {
    static FrameSubsystems subsystems;
    return subsystems;
}

inline UpdateHooks& Updates() {
    static UpdateHooks hooks;
    return hooks;
}

}  // namespace TestProgram
