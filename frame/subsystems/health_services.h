#pragma once
// What the frame asks of health analysis.

#include "engine/base/info_rec.h"

class HealthServices {
public:
    virtual ~HealthServices() = default;
    // The questionnaire answers in the health ini: load true, save false.
    virtual void LoadSaveHealthIni(bool load) = 0;
    // The settings record's two clients become the health analysis clients.
    virtual void CopyClients(const _clientinfo& first, const _clientinfo& second) = 0;
};
