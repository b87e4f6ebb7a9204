#pragma once
// The desktop services the frame reaches through interfaces: questions to the
// user, the clock, opening documents, starting programs, mail. The program installs
// the real ones at start; tests install recorders.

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
FrameServices& Services();
}
