/*
 * Builds the page label; the total appears only when the range starts at page 1.
 */
#include "print/pages/print_progress.h"

std::string ProgressPageText(int page, int first, int last, int copies) {
    std::string text = "Page " + std::to_string(page);
    if (first == 1) text += " of " + std::to_string(last);
    if (copies > 1) text += " x " + std::to_string(copies) + " Copies";
    return text;
}
