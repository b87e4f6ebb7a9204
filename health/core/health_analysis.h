#pragma once
// The health analysis of the running program: the two client records, the
// health ini and the engine's health object, over the settings record's
// clients. The main window loads the ini at creation (which also makes the
// health object) and saves it when closing; the questionnaire finishes here.

#include <memory>
#include <string>

#include "frame/subsystems/health_services.h"
#include "health/core/health_class.h"
#include "health/core/health_clients.h"

struct ProgramContext;

class HealthAnalysis : public HealthServices {
public:
    // The context names the health ini.
    explicit HealthAnalysis(const ProgramContext& context);
    ~HealthAnalysis() override;

    void LoadSaveHealthIni(bool load) override;
    void CopyClients(const _clientinfo& first, const _clientinfo& second) override;

    HealthClients& Clients() { return clients_; }
    // The engine's health object, made on first use.
    THealthClass& HealthClass();

    bool HasHealthClientChanged(int n);
    bool DoingHealthSmokingAndNon(int n);
    void DoAllValidation(int n);
    // One product for life n: the result and the reasons of a refusal.
    THealthResult DoProductValidation(int n, const std::string& code, int status, std::string& rejectText);

    // The end of the questionnaire for slot n: the smoker status from the
    // answers, every product validated when the analysis is valid, the slot
    // saved in the health ini.
    void Finish(int n);

private:
    // The settings record's client n (an empty client while closing).
    _clientinfo SettingsClient(int n) const;

    const ProgramContext& context_;
    HealthClients clients_;
    std::unique_ptr<THealthClass> healthClass_;
};
