#pragma once
// What the client window asks of the health questionnaire and its client
// records. The program installs the health analysis (app/core/health_link.h);
// the windows take a null one as no questionnaire: no life validated.

#include <string>

class ClientHealth {
public:
    virtual ~ClientHealth() = default;
    virtual bool HasHealthClientChanged(int client) = 0;
    virtual bool HealthAnalysisValid(int client) = 0;
    virtual void ResetQA(int client) = 0;
    // Unticks the questionnaire's "Remove Red Xs from the Comparison", so the
    // comparison shows every product again.
    virtual void ClearRemoveRedX() {}
    virtual void SwapHealthClients() = 0;
    // Shows the questionnaire modally; true when every product was validated.
    virtual bool ShowQuestionnaire(int client, const std::string& caption) = 0;

    // What the comparison asks before a lookup and over its health column.
    // Without a questionnaire no life is validated and no product rejected.
    virtual bool HasHealthClientBeenDone(int) { return false; }
    // Validates every product's health criteria for the life.
    virtual void DoAllValidation(int) {}
    virtual int GetHealthClientID(int) { return 0; }
    // The life's answers ask for smoker and non-smoker rates.
    virtual bool DoingHealthSmokingAndNon(int) { return false; }
    // One product code (with the life's class letter) for a health status
    // (0 preferred non-smoker, 1 non-smoker, 2 preferred smoker, 3 smoker):
    // the validation result (1 no-go, 3 no class) and the rejection text.
    struct ProductCheck {
        int result = 0;
        std::string rejectText;
    };
    virtual ProductCheck DoProductValidation(int, const std::string&, int) { return {}; }
};
