#pragma once
// The agent's postal address, telephone, fax and e-mail address for the
// prepared-by part of the single-product printout, kept in app.prm.

#include <string>

class IniFile;

namespace Addressinfo {

// Section "Renewal": "Address1", "CityState", "Phone", "Fax", "Email";
// section "ProdDetail": "Print on PD".
struct AddressInfo {
    std::string address;
    std::string cityState;
    // As the masked edit shows them, literals included: "(   )    -    " when empty.
    std::string phone;
    std::string fax;
    std::string email;
    bool include = false;
};

AddressInfo LoadAddressInfo(const IniFile& ini);
void SaveAddressInfo(const AddressInfo& info, IniFile& ini);

// The telephone and fax edits' mask and their longest text.
inline constexpr const char* PhoneMask = "(000) 000-0000;_";
inline constexpr int PhoneMaxLength = 14;

}  // namespace Addressinfo
