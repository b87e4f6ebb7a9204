#include "health/core/health_class.h"

#include "engine/api/health_exports.h"

namespace {

std::string FourCharacterCode(const std::string& code) { return code.substr(0, 4); }

}  // namespace

THealthClass::THealthClass(bool networkNotMaster) {
    made_ = CSideHealthClassInit(networkNotMaster ? -1 : 0) != 0;
}

THealthClass::~THealthClass() { CSideHealthClassDestruct(); }

THealthResult THealthClass::DoProductValidation(bool validateAll, const std::string& code, int status,
                                                THealthClient& client, const _clientinfo& settingsClient) {
    const std::string shortCode = FourCharacterCode(code);
    const int32_t result = CSideDoProductValidation(validateAll ? -1 : 0, shortCode.c_str(),
                                                    static_cast<uint8_t>(status), &client, settingsClient.ActualAge,
                                                    settingsClient.Male ? -1 : 0);
    return static_cast<THealthResult>(result);
}

void THealthClass::DoAllValidation(THealthClient& client, const _clientinfo& settingsClient) {
    DoProductValidation(true, "", 0, client, settingsClient);
    client.ci = settingsClient;
    client.Done = 1;
}

int THealthClass::GetHealthResult(const std::string& code, int status, int index) {
    const std::string shortCode = FourCharacterCode(code);
    return CSideGetHealthResult(shortCode.c_str(), static_cast<uint8_t>(status), static_cast<int16_t>(index));
}

std::string THealthClass::GetHealthRejectString() {
    const char* text = CSideGetHealthRejectString();
    return text ? text : "";
}
