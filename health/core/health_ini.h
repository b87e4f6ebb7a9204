#pragma once
// The questionnaire answers in the health ini file ("Health.prm"): one
// section per client slot, "Health Analyzer Client 1" and "... 2", holding
// only the keys of the sections the client answered.

#include <functional>
#include <string>

#include "health/core/health_clients.h"

class IniFile;

namespace HealthIni {

std::string SectionName(int slot);

// At start: both slots' answers (the defaults where "Is Valid" is false).
void Load(const IniFile& ini, HealthClients& clients);
// After Finish: "Is Valid" true and every applicable key of the slot. The
// saves answer false when the file could not be written (its report names it).
bool SaveSlot(IniFile& ini, const HealthClients& clients, int slot);
// At closing: invalidates the changed and invalid slots, rewrites switched
// ones, and deletes the file when no slot is left worth keeping. changed(n)
// answers whether slot n's client changed since the analysis.
bool SaveAll(const std::string& path, HealthClients& clients, const std::function<bool(int)>& changed);

}  // namespace HealthIni
