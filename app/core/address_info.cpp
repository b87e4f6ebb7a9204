/*
 * Copies the agent's address block between app.prm and an AddressInfo, one key for each field.
 */
#include "app/core/address_info.h"

#include "platform/ini_file.h"

namespace Addressinfo {

AddressInfo LoadAddressInfo(const IniFile& ini) {
    AddressInfo info;
    info.address = ini.ReadString("Renewal", "Address1", "");
    info.cityState = ini.ReadString("Renewal", "CityState", "");
    info.phone = ini.ReadString("Renewal", "Phone", "");
    info.fax = ini.ReadString("Renewal", "Fax", "");
    info.email = ini.ReadString("Renewal", "Email", "");
    // The print switch lives in another section than the address; a missing key leaves it off, and
    // missing texts come back empty.
    info.include = ini.ReadBool("ProdDetail", "Print on PD", false);
    return info;
}

// Sections and keys must stay the same as in LoadAddressInfo, or saved values are not found again.
void SaveAddressInfo(const AddressInfo& info, IniFile& ini) {
    ini.WriteString("Renewal", "Address1", info.address);
    ini.WriteString("Renewal", "CityState", info.cityState);
    ini.WriteString("Renewal", "Phone", info.phone);
    ini.WriteString("Renewal", "Fax", info.fax);
    ini.WriteString("Renewal", "Email", info.email);
    ini.WriteBool("ProdDetail", "Print on PD", info.include);
}

}  // namespace Addressinfo
