#pragma once
// TMeduInfo: a company's medical underwriting requirements for a client from
// the files of medical_files.h. Both files are read afresh for every
// operation; every count and position from them is checked against the file:
// a position past its end is a file cut short (an error naming it), a text
// number outside the text area "not available".

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum TMedResult { MED_OKAY, MED_ABOVE_MAX, MED_BELOW_MIN, MED_ABOVE_FACE, MED_NOT_AVAILABLE };

// The company read last.
struct TMedRec {
    std::string CoName[2];
    std::string LastUpdate, ReleaseDate;  // "yyyymmdd" as stored
    bool SmokerSeparate = false, SexSeparate = false, IsNearestAge = false;
    int MatrixElement = 0, MatrixRecNum = 0, MaxIssAge = 0, MinIssFemale = 0, MinIssMale = 0;
    int NumFaceBands = 0, NumAgeBands = 0, AgeSetBack = 0;
};

// The client a lookup is for.
struct MedicalClient {
    int actualAge = 0, nearestAge = 0;
    bool male = true, smoker = false;
    double face = 0;
};

class TMeduInfo {
public:
    // The files as the engine names them (GetMedCompFileName, GetMedFactFileName).
    TMeduInfo(std::string compFile, std::string factFile);

    // "medcomp.dat" / "medfact.dat", in critical-illness mode "mdcicomp.dat" /
    // "mdcifact.dat"; two folders up for a user of a shared folder.
    static std::string GetMedCompFileName(bool criticalIllness, bool networkNotMaster);
    static std::string GetMedFactFileName(bool criticalIllness, bool networkNotMaster);

    // The company list (at most 100). A missing or unreadable file raises
    // ExceptionError naming it; a file cut short lists the companies it holds
    // and says so in Damage().
    void ReadCompanies();
    // Empty, or what is missing from the company list last read.
    const std::string& Damage() const { return damage_; }
    // Record number from 1; false when the file has no such record.
    bool ReadOneCompany(int recordNumber);
    int GetCompanyIndex(const std::string& code) const;
    int GetNumberOfCompanies() const { return static_cast<int>(names_.size()); }
    std::string GetCompanyName(int index) const;
    const TMedRec& CurrMedRec() const { return rec_; }

    // The client's age against the current company's issue ages.
    TMedResult IsBelowMinimum(const MedicalClient& client) const;
    // The current company's requirement texts for the client; a missing or
    // unreadable medfact.dat, or one cut short before what the company's
    // record points at, raises ExceptionError naming it.
    TMedResult LookupFacts(const MedicalClient& client, std::vector<std::string>& lines) const;

    // 0 when equal, else at the first differing byte i, -(i + 1) when a's is
    // lower (unsigned) and i + 1 when higher.
    static int MemComp(const uint8_t* a, const uint8_t* b, int length);

    // The age the company reads: nearest or actual.
    int AgeFor(const MedicalClient& client) const;

private:
    std::string compFile_, factFile_;
    std::vector<std::string> names_, codes_;
    std::string damage_;
    TMedRec rec_;
};

// "Sep 15, 2026" from a stored "yyyymmdd"; a year of 1950 or less gets 100
// added. Empty for a date that does not read.
std::string MedicalDateText(const std::string& stored);

// The face typed into the window: commas dropped, empty is 0, above
// 99,999,999 it is 99,999,999 (clamped then says so).
double MedicalFaceFromText(const std::string& text, bool& clamped);
// The single line shown for a result other than MED_OKAY.
std::string MedicalResultLine(TMedResult result);
// The current company's requirements for the client: the issue ages, then the
// texts; for any other result than MED_OKAY its single line.
TMedResult MedicalRequirementLines(const TMeduInfo& info, const MedicalClient& client,
                                   std::vector<std::string>& lines);

// What the window reads of the quote: each client and the program's mode.
struct MeduSources {
    struct Client {
        std::string name;
        MedicalClient client;  // its face is the quote's face amount
        std::string smokerText;  // as the printouts name the client's smoker status
    };
    std::function<Client(int index)> client;
    std::function<bool()> criticalIllness;
    std::function<bool()> joint;
    bool networkNotMaster = false;
};
