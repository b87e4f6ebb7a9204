#pragma once
// What the client window asks of the health questionnaire and its client
// records. Until the questionnaire exists, NoHealthAnalysis stands in: no
// client holds a valid analysis.

#include <string>

class ClientHealth {
public:
    virtual ~ClientHealth() = default;
    virtual bool HasHealthClientChanged(int client) = 0;
    virtual bool HealthAnalysisValid(int client) = 0;
    virtual void ResetQA(int client) = 0;
    virtual void SwapHealthClients() = 0;
    // Shows the questionnaire modally; true when every product was validated.
    virtual bool ShowQuestionnaire(int client, const std::string& caption) = 0;
};

class NoHealthAnalysis : public ClientHealth {
public:
    bool HasHealthClientChanged(int) override { return false; }
    bool HealthAnalysisValid(int) override { return false; }
    void ResetQA(int) override {}
    void SwapHealthClients() override {}
    // Tells the user the questionnaire is not built yet.
    bool ShowQuestionnaire(int client, const std::string& caption) override;
};
