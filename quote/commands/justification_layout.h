#pragma once
// Where the justification dialog puts a sample number so that the decimal
// points of all samples stand in one column: near the frame's left edge, at
// its middle or near its right edge.

#include <string>

#include "frame/core/text_routines.h"

enum class Justification { Left = 0, Center = 1, Right = 2 };

// The sample's left edge inside the dialog.
int SampleLeft(Justification mode, int frameLeft, int frameWidth, const Util::TextWidth& width,
               const std::string& sample);
