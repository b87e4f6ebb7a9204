#pragma once
// The mark a printed comparison list gives a row for its health column, so a
// client who fails a product's criteria never prints as if clean.

#include <string>

// " X" for "No", " ?" for "Nc" and "?", nothing for "Go" or a row that shows
// no health word (a rejected product).
std::string PrintedHealthMark(const std::string& healthWord);
