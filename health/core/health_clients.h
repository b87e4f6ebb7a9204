#pragma once
// The two health analysis client records (Hutil's HealthClient) and the small
// queries the client window, the quote windows and the questionnaire make of
// them. The engine's validation reads a record in place, so the records are
// the packed THealthClient images.

#include <array>

#include "engine/health/health_records.h"
#include "engine/health/questionnaire_defaults.h"

class HealthClients {
public:
    HealthClients();

    // Slot n's record; n outside 0..1 gives slot 0.
    THealthClient& Client(int n);
    const THealthClient& Client(int n) const;

    // Answers of slot n back to their defaults; QAValid, ID, Done, OrigValid
    // and ci stay.
    void ResetQA(int n);
    bool HealthAnalysisValid(int n) const;
    bool HasHealthClientBeenDone(int n) const;
    // current: the settings record's client n.
    bool DoingHealthSmokingAndNon(int n, const _clientinfo& current) const;
    // An age moved by one year is no change; while closing nothing changed.
    bool HasHealthClientChanged(int n, const _clientinfo& current, bool closing) const;
    void SwapHealthClients(int a, int b);
    int GetHealthClientID(int n) const;
    // At start, after the ini was loaded: the settings record's clients.
    void CopyClients(const _clientinfo& first, const _clientinfo& second);

private:
    std::array<THealthClient, 2> clients_{};
};

// The answers make a non-smoker a smoker: tobacco was chosen and the client
// smokes cigarettes now, or uses any other kind.
bool AnswersMakeSmoker(const TQuestionnaireAnswers& qa);

// Ordering of two header entries: code text, then health status.
int HeaderCompare(const THealthProdHeader& a, const THealthProdHeader& b);
