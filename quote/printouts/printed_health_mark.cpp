/*
 * Reduces a health word to its printed suffix; unrecognised words get the question mark.
 */
#include "quote/printouts/printed_health_mark.h"

#include "frame/core/trimmed_text.h"

std::string PrintedHealthMark(const std::string& healthWord) {
    const std::string word = Trimmed(healthWord);
    if (word.empty() || word == "Go") return {};
    return word == "No" ? " X" : " ?";
}
