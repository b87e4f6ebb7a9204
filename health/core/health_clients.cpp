#include "health/core/health_clients.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

bool ValidSlot(int n) { return n == 0 || n == 1; }

bool AnyTobaccoKind(const TQuestionnaireAnswers& qa) {
    return qa.AllowCigarettes || qa.AllowCigars || qa.AllowPipes || qa.AllowChewingTobacco ||
           qa.AllowNicotinePatches;
}

}  // namespace

bool AnswersMakeSmoker(const TQuestionnaireAnswers& qa) {
    if (!qa.AllowTobacco) return false;
    return (qa.AllowCigarettes && qa.CurrCigarettes) || qa.AllowCigars || qa.AllowPipes ||
           qa.AllowChewingTobacco || qa.AllowNicotinePatches;
}

int HeaderCompare(const THealthProdHeader& a, const THealthProdHeader& b) {
    const int order = std::strncmp(a.HdrBase.ProdCode, b.HdrBase.ProdCode, sizeof a.HdrBase.ProdCode);
    if (order != 0) return order < 0 ? -1 : 1;
    if (a.HdrBase.HealthStatus == b.HdrBase.HealthStatus) return 0;
    return a.HdrBase.HealthStatus < b.HdrBase.HealthStatus ? -1 : 1;
}

HealthClients::HealthClients() {
    for (int n = 0; n < 2; ++n) {
        clients_[static_cast<size_t>(n)].ID = static_cast<int16_t>(n);
        ResetAnswers(clients_[static_cast<size_t>(n)].QA);
    }
}

THealthClient& HealthClients::Client(int n) { return clients_[ValidSlot(n) ? static_cast<size_t>(n) : 0]; }

const THealthClient& HealthClients::Client(int n) const {
    return clients_[ValidSlot(n) ? static_cast<size_t>(n) : 0];
}

void HealthClients::ResetQA(int n) {
    if (ValidSlot(n)) ResetAnswers(Client(n).QA);
}

bool HealthClients::HealthAnalysisValid(int n) const {
    if (!ValidSlot(n)) return false;
    const TQuestionnaireAnswers& qa = Client(n).QA;
    if (qa.AllowHeightWeight || qa.AllowBloodPressure || qa.AllowCholesterol || qa.AllowDriving || qa.AllowSubAbuse)
        return true;
    if (qa.AllowFamily && !(qa.NumDeaths < 0 && qa.NumContracted < 0)) return true;
    return qa.AllowTobacco && AnyTobaccoKind(qa);
}

bool HealthClients::HasHealthClientBeenDone(int n) const { return ValidSlot(n) && Client(n).Done != 0; }

bool HealthClients::DoingHealthSmokingAndNon(int n, const _clientinfo& current) const {
    if (!ValidSlot(n)) return false;
    const TQuestionnaireAnswers& qa = Client(n).QA;
    return current.Smoker == 1 && qa.AllowTobacco && AnyTobaccoKind(qa);
}

bool HealthClients::HasHealthClientChanged(int n, const _clientinfo& current, bool closing) const {
    if (closing || !ValidSlot(n)) return false;
    const _clientinfo& then = Client(n).ci;
    return std::abs(then.ActualAge - current.ActualAge) > 1 || std::abs(then.NearestAge - current.NearestAge) > 1 ||
           then.Male != current.Male || then.Smoker != current.Smoker;
}

void HealthClients::SwapHealthClients(int a, int b) {
    if (a == b || a < 0 || b < 0 || a > 1 || b > 1) return;
    std::swap(clients_[static_cast<size_t>(a)], clients_[static_cast<size_t>(b)]);
}

int HealthClients::GetHealthClientID(int n) const { return ValidSlot(n) ? Client(n).ID : 0; }

void HealthClients::CopyClients(const _clientinfo& first, const _clientinfo& second) {
    const _clientinfo* settings[2] = {&first, &second};
    for (int n = 0; n < 2; ++n) {
        THealthClient& client = Client(n);
        client.ci = *settings[n];
        client.Done = 0;
        client.OrigValid = client.QA.QAValid;
        client.ID = static_cast<int16_t>(n);
    }
}
