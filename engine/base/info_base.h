#pragma once
// The holder of the settings record and its file. InfoBase loads the record,
// keeps a copy of it as last loaded or saved, and writes the file only when the
// record differs from that copy; InfoClass adds the typed accessors the engine's
// exports use and MoveUserIn, which gives a network user a folder of their own.

#include <cstdint>
#include <memory>

#include "engine/base/info_rec.h"
#include "engine/base/xrfile.h"

class InfoBase : public xrfile {
public:
    InfoBase();
    ~InfoBase() override;

    // Reads the first InfoRecSize bytes of folder\name; a shorter file throws
    // "Bad Load Error". Longer files (PELL.PRM carries the product index) are fine.
    void LoadFrom(const char* name, const char* folder);
    void Reload();
    // Writes the record over the first InfoRecSize bytes of the file, which must
    // exist, keeping whatever follows them.
    void Rewrite();
    void SaveIfChanged(bool force);
    void SwapClients(int a, int b);

    // The record, its stored copy and the file they belong to, to go back to
    // when a change of settings file fails half-way.
    struct Snapshot {
        xrstring fileName;
        TInfoRec record;
        TInfoRec stored;
    };
    Snapshot Take() const;
    void Restore(const Snapshot& snapshot);

    _clientinfo* ClientInfo(int n);
    TInfoRec* GetInfoRec() { return record_.get(); }
    const TInfoRec* GetInfoRec() const { return record_.get(); }
    bool Changed() const;

protected:
    TInfoRec& Record() { return *record_; }
    const TInfoRec& Record() const { return *record_; }
    void SetFileName(const char* name) { fileName_ = name; }

private:
    void ReadOpenFile();

    std::unique_ptr<TInfoRec> record_;
    TInfoRec stored_{};
};

// What GetPick5Info hands out, in the order the export lists it.
struct Pick5PrintInfo {
    bool usePVAccum = false;
    bool noShow5YearAcc = false;
    bool genericTitles = false;
    bool noShow5YearIdx = false;
    bool bestRatingsInSum = false;
    bool modalPremiumLine = false;
    bool showDollar = false;
    bool showDecimal = false;
    bool highLightLowest = false;
    bool includeDisclosure = false;
    bool sumPage = false;
    bool sumOfPolicy = false;
    char numPages = 0;
    double interestRate = 0;
    double taxRate = 0;
};

class InfoClass : public InfoBase {
public:
    InfoClass() = default;
    ~InfoClass() override = default;

    // The way from a user's folder to the main folder: "..\\..\\" for a network
    // user, else empty.
    virtual const char* MainFolderPrefix() const;

    InfoClass* Self() { return this; }
    // Makes folder\name (folder "." when empty) the settings file and writes the
    // record there, when forced or changed.
    void SaveAs(const char* name, const char* folder, bool force);

    bool IsNetworkUser() const;
    bool IsCanadian() const;
    int16_t GetPVYears() const;
    double GetPVInterestRate() const;
    double GetPVTaxRate() const;
    void SetNumberInsured(int n);

    int16_t ClientNearestAge(int n);
    int16_t ClientActualAge(int n);
    uint8_t ClientMale(int n);
    uint8_t ClientPreferred(int n);

    // Reading the choice consumes it: 'b' (no choice) is left and saved.
    char GetMenuChoice();
    void SetMenuChoice(char choice);
    void GetPutUseWindow(bool set, int16_t& value);
    // Get: date and topDate receive xdate and xtop_date (11 bytes each).
    void GetPutDateString(bool set, char* date, char* topDate);
    // Set always writes the file. state 52 ("NY(NB)") marks New York non-business.
    void GetPutClientInfo(bool set, bool secondClient, int n, _clientinfo& record, uint8_t& state);
    void GetPutRatingInfo(bool set, RatingInfo& info);
    // Get: line receives agency line n (53 bytes), agentName the agent (41 bytes).
    void GetPutAgencyData(bool set, int n, char* line, char* agentName);
    Pick5PrintInfo GetPick5Info() const;

    // Enters users\<userName> below the working folder (the main folder) and makes
    // its settings ready; the working folder is then the user's folder. A first
    // visit copies the user's files and settings from the main folder (plus
    // mainSubFolder), never over a file the user already has.
    void MoveUserIn(const char* parameterFile, const char* userName, const char* mainSubFolder);

private:
    void SetUpNewUser(const char* parameterFile, const char* mainFolder, const char* userFolder);
};
