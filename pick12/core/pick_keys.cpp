/*
 * Turns one key press into changes to the display options and an outcome that tells the window
 * what to do next. Press alters the options and the years in place, while commands such as
 * printing or closing are only named in the outcome for the caller to carry out. Keys that change
 * what is computed also set the recompute flag through one shared lambda.
 */
#include "pick12/core/pick_keys.h"

#include "pick12/core/pick_display_options.h"

namespace {

// The mode keys go to the mode, or back to annual when it is already on.
void ToggleMode(PickDisplayOptions& options, int perYear) {
    // With perYear at 12, M gives 1 again while Q gives 4.
    options.SetMode(options.perYear == perYear ? 1 : perYear);
}

// I and V: the summaries off when this kind shows, else this kind on.
void ToggleSummary(PickDisplayOptions& options, bool index) {
    PickOption& chosen = index ? options.index : options.pvac;
    PickOption& other = index ? options.pvac : options.index;
    // A kind counts as showing only when its own flag and the summaries flag are both on. With the
    // summaries off, the key therefore turns them on for its kind, even if that kind was still
    // checked from before.
    if (chosen.checked && options.show5Summary.checked) {
        options.show5Summary.checked = false;
    } else {
        options.show5Summary.checked = true;
        chosen.checked = true;
        // The two kinds exclude each other here, so choosing one clears the other.
        other.checked = false;
    }
}

}  // namespace

namespace PickKeys {

PickKeyOutcome Press(PickKey key, PickDisplayOptions& options, int& yearsToPrint) {
    PickKeyOutcome outcome;
    // Call this after the option has changed, since SetupFlags then works from the new values.
    auto recompute = [&] {
        options.SetupFlags();
        outcome.recompute = true;
    };
    switch (key) {
        case PickKey::Enter: outcome.command = PickKeyCommand::OpenProduct; break;
        case PickKey::Escape:
        case PickKey::Home:
            outcome.command = PickKeyCommand::Close;
            outcome.choice = ' ';
            break;
        case PickKey::Down:
            outcome.command = PickKeyCommand::SelectStrip;
            outcome.repaint = false;
            break;
        case PickKey::Digit4:
            options.showDollars = !options.showDollars;
            recompute();
            break;
        case PickKey::A:
            options.accumulations.checked = !options.accumulations.checked;
            recompute();
            break;
        case PickKey::B: outcome.command = PickKeyCommand::Batch; break;
        case PickKey::H: ToggleMode(options, 2); recompute(); break;
        case PickKey::M: ToggleMode(options, 12); recompute(); break;
        case PickKey::Q: ToggleMode(options, 4); recompute(); break;
        case PickKey::N:
        case PickKey::Y: options.SetMode(1); recompute(); break;
        case PickKey::I: ToggleSummary(options, true); recompute(); break;
        case PickKey::V: ToggleSummary(options, false); recompute(); break;
        // Only the highlight changes, so no recompute is asked for and the default repaint is
        // enough.
        case PickKey::L: options.highlightLowest = !options.highlightLowest; break;
        case PickKey::P: outcome.command = PickKeyCommand::Print; break;
        case PickKey::W:
            options.waivers.checked = !options.waivers.checked;
            recompute();
            break;
        case PickKey::PadPlus:
            // Steps 20, 40, 60 and then back to 20, writing straight to the caller's variable.
            yearsToPrint = yearsToPrint >= 60 ? 20 : yearsToPrint + 20;
            recompute();
            break;
        case PickKey::PadMinus:
            // The same round backwards: 60, 40, 20, then 60 again.
            yearsToPrint = yearsToPrint <= 20 ? 60 : yearsToPrint - 20;
            recompute();
            break;
        case PickKey::F1: case PickKey::F2: case PickKey::F3: case PickKey::F4:
        case PickKey::F5: case PickKey::F6: case PickKey::F7:
            outcome.command = PickKeyCommand::MainMenu;
            // Relies on F1 to F7 standing next to each other in the enum: F3 is two past F1, so
            // '1' + 2 gives '3'.
            outcome.choice = static_cast<char>('1' + (static_cast<int>(key) - static_cast<int>(PickKey::F1)));
            break;
        case PickKey::F8: outcome.command = PickKeyCommand::SwapColumns; break;
        case PickKey::F9: outcome.command = PickKeyCommand::DisplayOptions; break;
        case PickKey::F10:
            outcome.command = PickKeyCommand::DeleteAll;
            outcome.repaint = false;
            break;
        case PickKey::FullStop:
            options.showDecimals = !options.showDecimals;
            recompute();
            break;
        // Leaves the outcome at its defaults, which still ask for a repaint.
        case PickKey::Other: break;
    }
    return outcome;
}

}  // namespace PickKeys
