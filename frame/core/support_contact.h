#pragma once
// The support telephone number and mail address the program's messages give:
// settings of app.prm, section "Support", keys "Phone" and "Email".

#include <string>

namespace Util {

std::string PhoneNum();
std::string SupportEmail();

}  // namespace Util
