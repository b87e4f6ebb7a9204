#pragma once
// How the window-layout walk reads and sets a spin edit's value. Qt's spin box
// is known from the start; the program's own spin edit adds its access once,
// so either kind is stored under the same keys.

class QObject;

class SpinEditAccess {
public:
    virtual ~SpinEditAccess() = default;
    virtual bool Handles(const QObject& object) const = 0;
    virtual int Value(const QObject& object) const = 0;
    virtual void SetValue(QObject& object, int value) const = 0;
};

namespace Util {
// Kept for the life of the process; the newest added is asked first.
void AddSpinEditAccess(const SpinEditAccess& access);
// The access for the object, or null when it is no spin edit.
const SpinEditAccess* SpinEditAccessFor(const QObject& object);
}  // namespace Util
