#include "health/core/health_ini.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "frame/core/frame_files.h"
#include "platform/ini_file.h"

namespace {

// The last item of the questionnaire's period lists ("less than 6 months" to
// "15 years or more"), of the conviction years and of the years since a
// treatment for abuse.
constexpr int kLastPeriod = 9;
constexpr int kLastConvictionYears = 9;
constexpr int kLastAbuseYears = 11;
// Typed numbers (weight, pressures, cholesterol) take three digits.
constexpr int kLargestTyped = 999;

// One walk over the keys below "Is Valid", for reading and for writing: the
// section flags are visited before the keys they govern, so on reading the
// conditions see the flags just read. Each number carries the range the
// questionnaire can enter; Part names the flag of the part that follows.
class AnswerKeys {
public:
    virtual ~AnswerKeys() = default;
    virtual void Part(uint8_t&) {}
    virtual void Flag(std::string_view key, uint8_t& value, bool fallback) = 0;
    virtual void Number(std::string_view key, int16_t& value, int fallback, int lowest, int highest) = 0;
    virtual void Bucket(std::string_view key, uint8_t& value, int highest) = 0;
    virtual void Decimal(std::string_view key, double& value, double fallback, double lowest, double highest) = 0;
};

void WalkTobaccoKeys(TQuestionnaireAnswers& qa, AnswerKeys& keys) {
    keys.Flag("Allow Cigarettes", qa.AllowCigarettes, false);
    keys.Flag("Allow Cigars", qa.AllowCigars, false);
    keys.Flag("Allow Pipes", qa.AllowPipes, false);
    keys.Flag("Allow Chewing Tobacco", qa.AllowChewingTobacco, false);
    keys.Flag("Allow Nicotine Patches", qa.AllowNicotinePatches, false);
    if (qa.AllowCigarettes) {
        keys.Flag("Current Cigarettes", qa.CurrCigarettes, true);
        keys.Number("Average Cigarettes", qa.AvgCigarettes, 1, 1, 99);
        keys.Bucket("Last Cigarettes", qa.LastCigarettes, kLastPeriod);
    }
    if (qa.AllowCigars) {
        keys.Flag("Current Cigars", qa.CurrCigars, true);
        keys.Number("Average Cigars", qa.AvgCigars, 1, 1, 99);
        keys.Bucket("Last Cigars", qa.LastCigars, kLastPeriod);
    }
    if (qa.AllowPipes) {
        keys.Flag("Current Pipe", qa.CurrPipe, true);
        keys.Bucket("Last Pipe", qa.LastPipe, kLastPeriod);
    }
    if (qa.AllowChewingTobacco) {
        keys.Flag("Current Chewing Tobacco", qa.CurrChewingTobacco, true);
        keys.Bucket("Last Chewing Tobacco", qa.LastChewingTobacco, kLastPeriod);
    }
    if (qa.AllowNicotinePatches) {
        keys.Flag("Current Nicotine Patches", qa.CurrNicotinePatches, true);
        keys.Bucket("Last Nicotine Patches", qa.LastNicotinePatches, kLastPeriod);
    }
}

void WalkConviction(AnswerKeys& keys, const std::string& name, uint8_t& convicted, uint8_t& last) {
    keys.Flag(name, convicted, false);
    if (convicted) keys.Bucket("Last " + name, last, kLastConvictionYears);
}

void WalkFamilyKeys(TQuestionnaireAnswers& qa, AnswerKeys& keys) {
    static constexpr const char* kDiseaseKeys[DiseaseCount] = {
        "CVD",         "CAD",           "CVI",          "CVA",
        "Diabetes",    "KidneyDisease", "ColonCancer",  "IntestinalCancer",
        "BreastCancer", "ProstateCancer", "OtherInternalCancer", "MalignantMelanoma",
        "BasalCellCarcinoma", "OvarianCancer"};
    keys.Number("Number of Deaths", qa.NumDeaths, 0, -1, 3);
    keys.Number("Number Contracted", qa.NumContracted, 0, -1, 3);
    const int16_t counts[2] = {qa.NumDeaths, qa.NumContracted};
    for (int list = 0; list < 2; ++list) {
        for (int member = 0; member < counts[list] && member < 3; ++member) {
            TFamilyAttrib& attrib = qa.FamilyAttrib[list * 3 + member];
            const std::string suffix = std::to_string(list) + std::to_string(member);
            keys.Number("AgeDied" + suffix, attrib.AgeDied, 70, 0, 99);
            keys.Number("AgeContracted" + suffix, attrib.AgeContracted, 70, 0, 99);
            keys.Flag("IsParent" + suffix, attrib.IsParent, false);
            for (int d = 0; d < DiseaseCount; ++d) keys.Flag(kDiseaseKeys[d] + suffix, attrib.Diseases[d], false);
        }
    }
}

void WalkAnswerKeys(TQuestionnaireAnswers& qa, AnswerKeys& keys) {
    keys.Flag("Allow Tobacco", qa.AllowTobacco, false);
    keys.Flag("Allow Weight", qa.AllowHeightWeight, false);
    keys.Flag("Allow Blood Pressure", qa.AllowBloodPressure, false);
    keys.Flag("Allow Cholesterol", qa.AllowCholesterol, false);
    keys.Flag("Allow Driving", qa.AllowDriving, false);
    keys.Flag("Allow Family", qa.AllowFamily, false);
    keys.Flag("Allow Substance Abuse", qa.AllowSubAbuse, false);
    if (qa.AllowTobacco) {
        keys.Part(qa.AllowTobacco);
        WalkTobaccoKeys(qa, keys);
    }
    if (qa.AllowHeightWeight) {
        keys.Part(qa.AllowHeightWeight);
        keys.Number("Weight", qa.Weight, 150, 0, kLargestTyped);
        keys.Number("Feet", qa.HeightFeet, 5, 4, 7);
        keys.Number("Inches", qa.HeightInches, 8, 0, 11);
    }
    if (qa.AllowBloodPressure) {
        keys.Part(qa.AllowBloodPressure);
        keys.Number("Systolic Pressure", qa.SystolicPressure, 120, 0, kLargestTyped);
        keys.Number("Dystolic Pressure", qa.DystolicPressure, 80, 0, kLargestTyped);
        keys.Flag("Current Blood Pressure", qa.CurrBloodPressureMed, true);
        keys.Bucket("Blood Pressure Control Duration", qa.BloodPressureControlDuration, kLastPeriod);
        keys.Flag("Treated Blood Pressure", qa.TreatedForHighBloodPressure, false);
        keys.Bucket("Last Blood Pressure", qa.LastTreatedHighBloodPressure, kLastPeriod);
    }
    if (qa.AllowCholesterol) {
        keys.Part(qa.AllowCholesterol);
        keys.Number("Cholesterol Level", qa.CholesterolLevel, 150, 0, kLargestTyped);
        keys.Decimal("HDL Ratio", qa.HDLRatio, 5.0, 0.0, 99.99);
        keys.Flag("Current Cholesterol", qa.CurrCholesterolMed, true);
        keys.Bucket("Cholesterol Control Duration", qa.CholesterolControlDuration, kLastPeriod);
        keys.Flag("Treated Cholesterol", qa.TreatedForHighCholesterol, false);
        keys.Bucket("Last Cholesterol", qa.LastTreatedHighCholesterol, kLastPeriod);
    }
    if (qa.AllowDriving) {
        keys.Part(qa.AllowDriving);
        for (int period = 0; period < 5; ++period)
            keys.Number("Moving Violations " + std::to_string(period), qa.MovingViolations[period], 0, 0, 9);
        WalkConviction(keys, "Reckless Conviction", qa.RecklessConviction, qa.LastRecklessConviction);
        WalkConviction(keys, "Dwi Conviction", qa.DwiConviction, qa.LastDwiConviction);
        WalkConviction(keys, "Suspended Conviction", qa.SuspendedConviction, qa.LastSuspendedConviction);
        WalkConviction(keys, "More Than One Accident", qa.MoreThanOneAccident, qa.LastMoreThanOneAccident);
    }
    if (qa.AllowFamily) {
        keys.Part(qa.AllowFamily);
        WalkFamilyKeys(qa, keys);
    }
    if (qa.AllowSubAbuse) {
        keys.Part(qa.AllowSubAbuse);
        keys.Flag("IsDrugAbuse", qa.DrugAbuse.UnderGoneTreatment, false);
        keys.Bucket("DrugYearsSinceTreatment", qa.DrugAbuse.YearsAgo, kLastAbuseYears);
        keys.Flag("IsAlcAbuse", qa.AlcAbuse.UnderGoneTreatment, false);
        keys.Bucket("AlcYearsSinceTreatment", qa.AlcAbuse.YearsAgo, kLastAbuseYears);
    }
}

// A value the questionnaire could not have entered (out of its range, or
// "nan" or "inf") is refused: its whole part counts as unanswered, so no
// product is judged on it.
class ReadAnswerKeys : public AnswerKeys {
public:
    ReadAnswerKeys(const IniFile& ini, std::string section) : ini_(ini), section_(std::move(section)) {}
    void Part(uint8_t& allow) override { part_ = &allow; }
    void Flag(std::string_view key, uint8_t& value, bool fallback) override {
        value = ini_.ReadBool(section_, key, fallback) ? 1 : 0;
    }
    void Number(std::string_view key, int16_t& value, int fallback, int lowest, int highest) override {
        const int read = ini_.ReadInteger(section_, key, fallback);
        if (read < lowest || read > highest) return Refuse();
        value = static_cast<int16_t>(read);
    }
    void Bucket(std::string_view key, uint8_t& value, int highest) override {
        const int read = ini_.ReadInteger(section_, key, 0);
        if (read < 0 || read > highest) return Refuse();
        value = static_cast<uint8_t>(read);
    }
    void Decimal(std::string_view key, double& value, double fallback, double lowest, double highest) override {
        const double read = ini_.ReadFloat(section_, key, fallback);
        if (!std::isfinite(read) || read < lowest || read > highest) return Refuse();
        value = read;
    }
    // After the walk: the parts holding a refused value are unanswered.
    void ClearRefusedParts() {
        for (uint8_t* allow : refused_) *allow = 0;
    }

private:
    void Refuse() {
        if (part_) refused_.push_back(part_);
    }
    const IniFile& ini_;
    std::string section_;
    uint8_t* part_ = nullptr;
    std::vector<uint8_t*> refused_;
};

class WriteAnswerKeys : public AnswerKeys {
public:
    WriteAnswerKeys(IniFile& ini, std::string section) : ini_(ini), section_(std::move(section)) {}
    void Flag(std::string_view key, uint8_t& value, bool) override { ini_.WriteBool(section_, key, value != 0); }
    void Number(std::string_view key, int16_t& value, int, int, int) override { ini_.WriteInteger(section_, key, value); }
    void Bucket(std::string_view key, uint8_t& value, int) override { ini_.WriteInteger(section_, key, value); }
    void Decimal(std::string_view key, double& value, double, double, double) override {
        ini_.WriteFloat(section_, key, value);
    }

private:
    IniFile& ini_;
    std::string section_;
};

constexpr const char* kIsValid = "Is Valid";

void WriteSection(IniFile& ini, const THealthClient& client, int slot) {
    ini.WriteBool(HealthIni::SectionName(slot), kIsValid, true);
    TQuestionnaireAnswers qa = client.QA;
    WriteAnswerKeys keys(ini, HealthIni::SectionName(slot));
    WalkAnswerKeys(qa, keys);
}

}  // namespace

namespace HealthIni {

std::string SectionName(int slot) { return "Health Analyzer Client " + std::to_string(slot + 1); }

void Load(const IniFile& ini, HealthClients& clients) {
    for (int slot = 0; slot < 2; ++slot) {
        TQuestionnaireAnswers& qa = clients.Client(slot).QA;
        ResetAnswers(qa);
        qa.QAValid = ini.ReadBool(SectionName(slot), kIsValid, false) ? 1 : 0;
        if (!qa.QAValid) continue;
        ReadAnswerKeys keys(ini, SectionName(slot));
        WalkAnswerKeys(qa, keys);
        keys.ClearRefusedParts();
    }
}

bool SaveSlot(IniFile& ini, const HealthClients& clients, int slot) {
    if (slot != 0 && slot != 1) return true;
    IniFile::Batch batch(ini);
    WriteSection(ini, clients.Client(slot), slot);
    return batch.Commit();
}

bool SaveAll(const std::string& path, HealthClients& clients, const std::function<bool(int)>& changed) {
    bool deleteFile = true;
    for (int n = 0; n < 2; ++n)
        if (!changed(n) && clients.HealthAnalysisValid(n)) deleteFile = false;
    IniFile ini(path);
    // A file that could not be read was loaded as empty: its answers are not ours to drop.
    if (!ini.CheckReadable()) return false;
    if (deleteFile) {
        if (FrameFiles::Exists(path)) FrameFiles::Delete(path);
        return true;
    }
    IniFile::Batch batch(ini);
    for (int n = 0; n < 2; ++n) {
        const bool clientChanged = changed(n);
        if (clientChanged) clients.ResetQA(n);
        if (clientChanged || !clients.HealthAnalysisValid(n)) {
            if (clients.Client(clients.GetHealthClientID(n)).OrigValid) ini.WriteBool(SectionName(n), kIsValid, false);
        } else if (clients.GetHealthClientID(n) != n) {
            WriteSection(ini, clients.Client(n), n);
        }
    }
    return batch.Commit();
}

}  // namespace HealthIni
