#pragma once
// The printouts' company and product names in French mode: the engine's
// French names of the product it quoted last, where the data has them.

#include <string>

// Replaces each name by its French one when the printout is in French and
// the data gives one; an empty French name keeps the English one.
void UseFrenchProductNames(bool french, std::string& companyName, std::string& productName);
