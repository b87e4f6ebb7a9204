#pragma once
// THealthClass: the windows' handle on the engine's health object. Making it
// makes the engine's health object over "health.dat" (so the comparison's
// lookup reads health results); destroying it removes that object.

#include <string>

#include "engine/health/health_records.h"

class THealthClass {
public:
    // networkNotMaster: a user of a shared folder, whose health.dat lies two
    // folders up.
    explicit THealthClass(bool networkNotMaster);
    ~THealthClass();
    THealthClass(const THealthClass&) = delete;
    THealthClass& operator=(const THealthClass&) = delete;

    // The engine's health object exists.
    bool Made() const { return made_; }

    // One product (the first 4 characters of code) or, with validateAll, every
    // product, for the client's answers at the settings client's age and sex.
    THealthResult DoProductValidation(bool validateAll, const std::string& code, int status, THealthClient& client,
                                      const _clientinfo& settingsClient);
    // Every product, then the record remembers the client it was run for.
    void DoAllValidation(THealthClient& client, const _clientinfo& settingsClient);
    int GetHealthResult(const std::string& code, int status, int index);
    std::string GetHealthRejectString();

    int ClientNumInUse = 0;

private:
    bool made_ = false;
};
