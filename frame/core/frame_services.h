#pragma once
// The desktop services the frame reaches through interfaces: questions to the
// user, the clock, opening documents, starting programs, mail. The program's
// main owns the real ones and hands them to its windows; tests hand recorders.

class Prompter;
class Clock;
class DesktopOpener;
class Launcher;
class MailHandOff;

struct FrameServices {
    Prompter* prompter = nullptr;
    Clock* clock = nullptr;
    DesktopOpener* opener = nullptr;
    Launcher* launcher = nullptr;
    MailHandOff* mail = nullptr;
};

namespace Util {

// The engine calls back through plain functions, and the standard messages, a
// failed layout load and today's date are asked from routines that hold no
// services: they reach the services ProcessSetUp notes here for the run, or
// none outside one.
void NoteRunServices(const FrameServices* services);
const FrameServices& RunServices();

}  // namespace Util
