#pragma once
// The company information window's address lines: the engine's current
// company information record as eleven texts, empty ones included.

#include <string>
#include <vector>

namespace Compinfounit {

constexpr int AddressLineCount = 11;
// Name, address, city, state or province, postal code, web address, e-mail,
// telephone, fax, toll-free number and contact.
std::vector<std::string> CurrentCompanyLines();

}  // namespace Compinfounit
