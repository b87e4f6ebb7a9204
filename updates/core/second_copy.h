#pragma once
// Detection of a second running copy of the program before an update is
// installed: the first copy keeps "MyMutex1" for its lifetime, every later
// copy shares "MyMutex2". The program itself may run in several copies.

#include <memory>
#include <string>

#include "platform/lock_file.h"

class Prompter;

class SecondCopyGuard {
public:
    // Takes "MyMutex1", or shares "MyMutex2" when another copy has it.
    SecondCopyGuard();
    ~SecondCopyGuard();

    // True when this is the only running copy; otherwise, when prompter is
    // given, the user is told.
    bool OnlyOneOpen(Prompter* prompter);
    bool First() const { return first_.Held(); }

private:
    LockFile first_{"MyMutex1"};
    int notFirst_ = -1;  // shared lock on "MyMutex2"
};

inline constexpr const char* SecondCopyMessage =
    "Install from Internet Error\rMore then one copy of Morva is running, close all and try again";
