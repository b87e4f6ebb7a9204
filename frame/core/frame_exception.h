#pragma once
// A failure of the frame that no window catches: the application's exception
// display shows its text.

#include <stdexcept>
#include <string>

class FrameException : public std::runtime_error {
public:
    explicit FrameException(const std::string& text) : std::runtime_error(text) {}
};
