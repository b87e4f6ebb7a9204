#pragma once
// What the About box shows, without widgets: the version made from the build
// date, today's and the data's dates, the maker's notices, and the answer to a
// click on the version.

#include <string>
#include <vector>

struct ProgramContext;

namespace About {

// "8.00." and the build date ("Dec 14 2015 11:56:03") as month, day, the
// year's last digits and the time, points between: "8.00.12.14.15.11.56.0".
std::string VersionCaption(const std::string& compileDate);

struct AboutTexts {
    std::string today;
    std::string releaseDate;
    // Empty and hidden when there has been no data update.
    std::string midMonthDate;
    bool midMonthShown = false;
};
// The texts at activation: today and the rate update from context, the
// data update from the engine.
AboutTexts ActivationTexts(const ProgramContext& context);

// The notices and contact text of the memo, with the support address and
// telephone of context's settings; the mail to support carries them.
std::vector<std::string> ContactLines(const ProgramContext& context);

// A click at x on the version label shows the build date when it lies between
// the text widths of "8.00." and "8.00.." (inclusive).
bool ClickShowsCompileDate(int x, int shortWidth, int longWidth);

// The engine's build date text ("Dec 14 2015 11:56:03").
std::string CompileDate();

}  // namespace About
