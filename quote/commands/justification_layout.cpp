/*
 * Aligns decimal points by subtracting the width of the sample's integer part from a column fixed
 * by the mode.
 */
#include "quote/commands/justification_layout.h"

int SampleLeft(Justification mode, int frameLeft, int frameWidth, const Util::TextWidth& width,
               const std::string& sample) {
    const std::string integer = sample.substr(0, sample.find('.'));
    switch (mode) {
        case Justification::Left:
            return frameLeft + width("1888") - width(integer) + 5;
        case Justification::Center:
            // With frameLeft 10 and frameWidth 100 the points stand at 60.
            return (frameWidth + 2 * frameLeft) / 2 - width(integer);
        case Justification::Right:
        default:
            return frameLeft + frameWidth - width(integer) - width(".00") - 5;
    }
}
