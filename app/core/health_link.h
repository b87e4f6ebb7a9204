#pragma once
// The health analysis as the client window and the comparison ask for it:
// the client records' queries over the program's HealthAnalysis, and the
// questionnaire shown through the window the program hands in.

#include <functional>
#include <string>

#include "quote/client/client_health.h"
#include "quote/windows/single_product_neighbours.h"

class HealthAnalysis;

class HealthClientLink : public ClientHealth {
public:
    // showQuestionnaire(client, caption): shows the questionnaire modally for
    // the client slot; true when it ended with Finish.
    using ShowQuestionnaireFunction = std::function<bool(int client, const std::string& caption)>;
    // clearRemoveRedX unticks the questionnaire's "Remove Red Xs" box.
    HealthClientLink(HealthAnalysis& analysis, ShowQuestionnaireFunction showQuestionnaire,
                     std::function<void()> clearRemoveRedX = {});

    bool HasHealthClientChanged(int client) override;
    bool HealthAnalysisValid(int client) override;
    void ResetQA(int client) override;
    void ClearRemoveRedX() override {
        if (clearRemoveRedX_) clearRemoveRedX_();
    }
    void SwapHealthClients() override;
    // A questionnaire left without Finish leaves the answers as they were.
    bool ShowQuestionnaire(int client, const std::string& caption) override;
    bool HasHealthClientBeenDone(int client) override;
    void DoAllValidation(int client) override;
    int GetHealthClientID(int client) override;
    bool DoingHealthSmokingAndNon(int client) override;
    ProductCheck DoProductValidation(int client, const std::string& code, int status) override;

private:
    HealthAnalysis& analysis_;
    ShowQuestionnaireFunction showQuestionnaire_;
    std::function<void()> clearRemoveRedX_;
};

// The single-product window's health marks: each class of the product checked
// against the client's answers. The window's other neighbours stay absent.
class HealthNeighbours : public SingleProductNeighbours {
public:
    explicit HealthNeighbours(HealthAnalysis& analysis) : analysis_(analysis) {}
    bool HealthAnalysisValid(int healthClient) override;
    int ValidateProduct(const std::string& code, int classGroup, int healthClient) override;

private:
    HealthAnalysis& analysis_;
};
