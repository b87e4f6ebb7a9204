/*
 * Passes health questions from the client and single-product windows on to one shared
 * HealthAnalysis, which is held by reference and must outlive both classes. Most calls are handed
 * straight to the analysis or its client records. The questionnaire is the exception: its window
 * is a function given at construction, and the answers are put back when it is abandoned.
 */
#include "app/core/health_link.h"

#include <utility>

#include "health/core/health_analysis.h"

HealthClientLink::HealthClientLink(HealthAnalysis& analysis, ShowQuestionnaireFunction showQuestionnaire,
                                   std::function<void()> clearRemoveRedX)
    : analysis_(analysis), showQuestionnaire_(std::move(showQuestionnaire)), clearRemoveRedX_(std::move(clearRemoveRedX)) {}

bool HealthClientLink::HasHealthClientChanged(int client) { return analysis_.HasHealthClientChanged(client); }

bool HealthClientLink::HealthAnalysisValid(int client) { return analysis_.Clients().HealthAnalysisValid(client); }

void HealthClientLink::ResetQA(int client) { analysis_.Clients().ResetQA(client); }

void HealthClientLink::SwapHealthClients() { analysis_.Clients().SwapHealthClients(0, 1); }

bool HealthClientLink::ShowQuestionnaire(int client, const std::string& caption) {
    // There are two client slots, 0 and 1; another number, or no window function, counts as not
    // finished.
    if (client < 0 || client > 1 || !showQuestionnaire_) return false;
    // A full copy, because the window may change the answers in place before the user leaves it.
    const TQuestionnaireAnswers kept = analysis_.Clients().Client(client).QA;
    const bool finished = showQuestionnaire_(client, caption);
    if (!finished) analysis_.Clients().Client(client).QA = kept;
    return finished;
}

bool HealthClientLink::HasHealthClientBeenDone(int client) {
    return analysis_.Clients().HasHealthClientBeenDone(client);
}

void HealthClientLink::DoAllValidation(int client) { analysis_.DoAllValidation(client); }

int HealthClientLink::GetHealthClientID(int client) { return analysis_.Clients().GetHealthClientID(client); }

bool HealthClientLink::DoingHealthSmokingAndNon(int client) { return analysis_.DoingHealthSmokingAndNon(client); }

ClientHealth::ProductCheck HealthClientLink::DoProductValidation(int client, const std::string& code, int status) {
    ProductCheck check;
    // The analysis writes its reasons straight into check.rejectText while its return value
    // becomes the result.
    check.result = analysis_.DoProductValidation(client, code, status, check.rejectText);
    return check;
}

bool HealthNeighbours::HealthAnalysisValid(int healthClient) {
    // Stricter than HealthClientLink's method of the same name: a valid analysis no longer counts
    // once the client has changed since.
    return analysis_.Clients().HealthAnalysisValid(healthClient) && !analysis_.HasHealthClientChanged(healthClient);
}

int HealthNeighbours::ValidateProduct(const std::string& code, int classGroup, int healthClient) {
    // The call needs a place for the reasons, but this window takes just the result code.
    std::string reasons;
    return analysis_.DoProductValidation(healthClient, code, classGroup, reasons);
}
