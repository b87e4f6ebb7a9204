/*
 * Runs a font dialog starting from the caller's font and overwrites that font only when the dialog
 * is accepted.
 */
#include "quote/widgets/print_font_choice.h"

#include <QFontDialog>

bool ChoosePrintFont(QWidget& window, QFont& font, const std::function<int(QDialog&)>& runModal) {
    QFontDialog dialog(font, &window);
    dialog.setOptions(QFontDialog::ProportionalFonts);
    if (runModal(dialog) != QDialog::Accepted) return false;
    font = dialog.selectedFont();
    return true;
}
