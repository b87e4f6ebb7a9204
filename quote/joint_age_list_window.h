#pragma once
// "Joint Age Premium Combination" of the comparison window over a preview
// window: the engine's entries under the comparison printout's short
// heading, in the fixed font.

#include <functional>
#include <memory>

#include "quote/joint_age_list_command.h"

class PrintPreviewModel;
class TMultiZebForm;
class TPagePrinter;
class TPrintPreview;

std::unique_ptr<JointAgeListCommand> MakeJointAgeListCommand(TMultiZebForm& form, TPagePrinter& printer,
                                                             PrintPreviewModel& model,
                                                             std::function<void()> showPreview);
// Over the program's preview window, shown modally.
std::unique_ptr<JointAgeListCommand> MakeJointAgeListCommand(TMultiZebForm& form, TPrintPreview& preview);
