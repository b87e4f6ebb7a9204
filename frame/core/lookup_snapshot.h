#pragma once
// The inputs of a window's last lookup, so that it asks the engine again only
// when one changed, and the client labels of the comparison windows.

#include <cstdint>
#include <string>

struct ProgramContext;

// One client's lookup inputs.
class TLookUpInfo {
public:
    int32_t AgeNearest = 0;
    int32_t Agelast = 0;
    float FaceAmount = 0;
    char category[256] = {};
    char Option = 0;
    uint8_t state = 0;
    char BestCat = 0;
    char BestRat = 0;
    uint8_t Male = 0;
    uint8_t Smoker = 0;
    uint8_t Pref = 0;
    uint8_t Plus = 0;
    int16_t CompanyIndex = 0;
    int16_t ProductIndex = 0;

    // " " + ageText + the class label, or ageText + description when there
    // is one; a non-empty ageText gets a trailing blank.
    static std::string buildPrefStrVars(const ProgramContext& context, bool pref, bool plus, bool smoker,
                                        std::string ageText, const std::string& description);
    // name, ages, sex, class, smoker and face in one line.
    std::string GetSFClientInfoStr(const ProgramContext& context, const std::string& name,
                                   const std::string& faceText) const;
    // The same with the class and smoker given.
    std::string GetSFClientInfoStr(const ProgramContext& context, const std::string& name, const std::string& faceText,
                                   bool pref, bool smoker, bool plus) const;
};

// The pair of snapshots a quote window owns (client 0 and client 1); its
// labels follow the context's language and quoting mode.
class TLookUpArray {
public:
    explicit TLookUpArray(const ProgramContext& context) : context_(&context) {}
    TLookUpInfo Lookup[2];

    void AssignBase(char option);
    void Assignf3(const std::string& category, char option);
    void Assignf2(char option, int16_t companyIndex, int16_t productIndex);
    bool NotEqualBase(char option) const;
    // A category beginning with "?" on either side counts as unchanged.
    bool NotEqualf3(const std::string& category, char option);
    bool NotEqualf2(char option, int16_t companyIndex, int16_t productIndex) const;

    // Client 0 from the snapshot, other clients from the settings record.
    std::string Sex(int i) const;
    std::string buildPrefStr(int i, const std::string& ageText, const std::string& description) const;
    std::string buildSexPrefStrVars(int i, bool pref, const std::string& ageText, const std::string& description,
                                    bool smoker, bool plus) const;
    std::string buildSexPrefStr(int i, const std::string& ageText, const std::string& description,
                                bool noSmoker) const;
    std::string GetSFClientInfoStr(int i) const;
    std::string BuildClientStr(int i, bool pref, bool smoker, bool plus) const;

private:
    struct ClientFlags {
        bool male, smoker, pref, plus;
    };
    ClientFlags FlagsOf(int i) const;
    const ProgramContext* context_;
};

namespace Util {
// A client's one-line description from the engine's client record; a client
// without a name is "Client #" and its number from 1.
std::string GetSFClientInfoStr(const ProgramContext& context, int i);
}  // namespace Util
