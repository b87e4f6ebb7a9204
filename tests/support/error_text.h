#pragma once
// What an action throws, as the text the engine would report; "(nothing
// thrown)" when it throws nothing.

#include <string>

#include "engine/base/exception_error.h"

template <typename Action>
std::string MessageOf(Action&& action) {
    try {
        action();
    } catch (const ExceptionError& e) {
        return e.GetData() ? e.GetData() : "";
    }
    return "(nothing thrown)";
}
