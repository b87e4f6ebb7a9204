#include "health/core/health_analysis.h"

#include "frame/core/engine_wrappers.h"
#include "frame/core/program_context.h"
#include "health/core/health_ini.h"
#include "platform/ini_file.h"

HealthAnalysis::HealthAnalysis(const ProgramContext& context) : context_(context) {}

HealthAnalysis::~HealthAnalysis() = default;

THealthClass& HealthAnalysis::HealthClass() {
    if (!healthClass_) {
        const TInfoRec* record = Util::InfoRec();
        const bool networkNotMaster = record && record->Network != 0 && !record->Master;
        healthClass_ = std::make_unique<THealthClass>(networkNotMaster);
    }
    return *healthClass_;
}

void HealthAnalysis::LoadSaveHealthIni(bool load) {
    if (load) {
        HealthClass();
        const IniFile ini(context_.HealthIniFile);
        // Answers that cannot be read start empty, and the agent is told why.
        if (const std::string why = ini.Unfit(false); !why.empty())
            ini.TellNotUsed(why, "The health questionnaires start empty.");
        else
            ini.Used();
        HealthIni::Load(ini, clients_);
        return;
    }
    HealthIni::SaveAll(context_.HealthIniFile, clients_, [this](int n) { return HasHealthClientChanged(n); });
}

void HealthAnalysis::CopyClients(const _clientinfo& first, const _clientinfo& second) {
    clients_.CopyClients(first, second);
}

_clientinfo HealthAnalysis::SettingsClient(int n) const {
    const TInfoRec* record = Util::InfoRec();
    if (!record || n < 0 || n > 1) return _clientinfo{};
    return record->ClientInfo[n];
}

bool HealthAnalysis::HasHealthClientChanged(int n) {
    return clients_.HasHealthClientChanged(n, SettingsClient(n), GetClosingFlag() != 0);
}

bool HealthAnalysis::DoingHealthSmokingAndNon(int n) { return clients_.DoingHealthSmokingAndNon(n, SettingsClient(n)); }

void HealthAnalysis::DoAllValidation(int n) {
    if (n < 0 || n > 1) return;
    HealthClass().DoAllValidation(clients_.Client(n), SettingsClient(n));
}

THealthResult HealthAnalysis::DoProductValidation(int n, const std::string& code, int status,
                                                  std::string& rejectText) {
    if (n < 0 || n > 1) return hrDoNotKnow;
    THealthClass& health = HealthClass();
    const THealthResult result = health.DoProductValidation(false, code, status, clients_.Client(n), SettingsClient(n));
    rejectText = health.GetHealthRejectString();
    return result;
}

void HealthAnalysis::Finish(int n) {
    if (n < 0 || n > 1) return;
    TQuestionnaireAnswers& qa = clients_.Client(n).QA;
    qa.QAValid = 1;
    if (TInfoRec* record = Util::InfoRec();
        record && clients_.HealthAnalysisValid(n) && record->ClientInfo[n].Smoker == 0 && AnswersMakeSmoker(qa))
        record->ClientInfo[n].Smoker = 1;
    if (clients_.HealthAnalysisValid(n)) DoAllValidation(n);
    IniFile ini(context_.HealthIniFile);
    HealthIni::SaveSlot(ini, clients_, n);
}
