#pragma once
// The comparison store: up to twelve comparison columns for each of two
// clients, kept in pick.dat ("Pick V4.00"), and the result table the Pick 12
// window shows, computed from them per payment mode.
//
// pick.dat is a keyed record file (vfile.h); keys are 1-based:
//   c        211 bytes  the comparison header of client c (TPick5Header)
//   c.k      815 bytes  the heading of column k (_ColHeader)
//   c.k.1   1367 bytes  the column's detail record (PickDetail)
//   c.k.1.1   82 bytes  the column's extra information (TPick5ExtraInfo)
// The file is opened and closed around each operation; only the tables in
// memory last between calls.
//
// pick.dat is never changed where it lies: a change (a filing, a column moved
// or emptied) works on a copy beside it and the copy replaces pick.dat whole
// once the change is done, so a change cut short by a kill, a full disk or an
// error leaves the comparison as it was. Outside a change the file is only
// read. Each column's records are sealed as one (pick_records.h); a column
// that breaks its seal or its detail checksum is named once and not shown.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"
#include "engine/pick12/batch.h"
#include "engine/pick12/pick_records.h"

class FolderLock;

// What the store reads of the engine: the settings record (clients, agent,
// state) and how the engine quotes and prints.
struct PickSettings {
    TInfoRec* info = nullptr;
    bool joint = false;
    bool french = false;
};

class pickWindow : public batch {
public:
    static constexpr const char* FileName = "pick.dat";
    static constexpr const char* VersionText = "Pick V4.00";
    // Where a damaged pick.dat is moved, so the agent's comparison is kept:
    // pick.bad, or pick2.bad and on when earlier copies are there.
    static constexpr const char* SetAsideName = "pick.bad";
    static constexpr int SetAsideCopies = 99;
    // The name of copy n (1 = pick.bad).
    static std::string SetAsideNameOf(int n);
    // The copy a change works on: pick.dat.<process>-<n>.new~ beside it.
    static constexpr const char* WorkSuffix = ".new~";
    static constexpr int Columns = Pick5Columns;
    static constexpr int Years = PickDetail::Years;
    static constexpr uint8_t NoLimit = 99;

    // The store the engine carries: opens nothing.
    pickWindow();
    // The Pick 12 window's store: five display flags (the third asks for generic
    // headings) and the years code ('3' = 60 years). Opens pick.dat and computes
    // the columns' guarantees.
    pickWindow(const PickSettings& settings, bool flag1, bool flag2, bool genericTitles, bool flag4, bool flag5,
               uint8_t yearsCode);
    ~pickWindow();
    pickWindow(const pickWindow&) = delete;
    pickWindow& operator=(const pickWindow&) = delete;

    void SetSettings(const PickSettings& settings) { settings_ = settings; }

    // One change of pick.dat: from here until Commit the store reads and
    // writes a copy of it, which Commit puts in its place; gone without
    // Commit (an error, a throw), the copy is dropped and pick.dat is as it
    // was. A change begun while another is open joins it, and only the
    // outermost puts the copy in place. Other programs' changes wait.
    class Change {
    public:
        explicit Change(pickWindow& store);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;
        void Commit();

    private:
        pickWindow& store_;
        bool done_ = false;
    };
    // The file the store works on: the change's copy, or pick.dat.
    const char* StoreName() const;

    // Opens pick.dat when it exists and is not open, and reads client 1's header
    // and headings and which clients have columns. A file of another version or
    // damaged is set aside as pick.bad; one the system will not let us read
    // (permissions, a folder, a read error) is left where it is. Either is
    // reported once. A file that may be read but not written is opened to read.
    void Open();
    // pick.dat is there but could not be opened: nothing may be filed over it.
    bool Unopenable();
    // Starts a new pick.dat holding only the header of settings client a.
    void CreatePick5Dat(int client);
    // Writes the header of client c and, for column k >= 0, its heading, detail
    // and extra information from the buffers.
    void WriteColumn(int client, int column);

    void ResetColumns(double interestRate, double taxRate);
    // Fills the result table; 1 when it recomputed, 0 when the last results stand.
    int CalcProdDetail(int client, int scale, int mode, bool waiver, bool presentValue, int column, int years);
    const D_ResultT& Results() const { return results_; }

    void GetColInfo(int client, int column, _ColHeader& out, int16_t& renAge, int16_t& convAge, int16_t& nearest);
    int GetNumColumns() const;
    // 1 when some valid column is not guaranteed.
    int CheckIsGuar() const;
    void SwapFromTo(int client, int from, int to);
    void Del(int client, int column);
    void DelAllCol();
    void ClearColumn(int client, int column);
    // line holds 31 bytes, code 12.
    void GetRatingInfo(bool wanted, int client, int column, uint8_t& flag, char* line, char* code);
    bool ReadExtraPickInfo(TPick5ExtraInfo& out, int client, int column);
    void LoadPick5Header(TPick5Header& out, int client);
    double GetWidest(int slot, int scale, int from, int to);
    // On the engine's store: whether the stored clients differ from the settings'.
    int CheckForRefile();
    bool GetPick5Heading(TPick5Headings& out, int client);

    // Saves client 1's columns as batch index under the description.
    bool SaveCurrentAsBatch(int index, const char* description, uint32_t options);

    int FiledClients() const { return filedClients_; }
    bool HasSecondClient() const { return secondClient_; }
    const _ColHeader& Heading(int column) const { return headings_[column]; }
    const _ColHeader* Headings() const { return headings_; }
    const TPick5Header& Header() const { return header_; }

    // The buffers a filing fills before WriteColumn.
    PickDetail& Detail() { return detail_; }
    TPick5ExtraInfo& ExtraInfo() { return extra_; }
    _ColHeader& HeadingToFile(int column) { return headings_[column]; }
    TPick5Header& HeaderToFile() { return header_; }
    // Fills the header from settings client a, the agent name and the state.
    void SetHeader(int client);
    // Whether every stored detail of client 1 passes its checksum and the header
    // holds settings client b, the agent and the state. A checksum failure sets
    // the file aside.
    bool StoredClientsMatch(int client);
    // Forgets the detail record in the buffer and the last results.
    void MarkStale();
    // Reads the client's twelve headings into the table; a missing one is
    // empty, a damaged one filed but without names.
    void ReadHeadings(int client);
    void LoadProdDetail(int client, int column);

protected:
    static void Key(char* key, int client, int column = -1, int depth = 0);
    bool ReadKey(const char* key, void* buffer, int length);
    void WriteKey(const char* key, const void* buffer, int length);
    bool ReadHeading(int client, int column, _ColHeader& out);
    // The heading as the agent may see it: a column whose records do not
    // hold together comes back filed, without names (and is named once).
    bool ReadCheckedHeading(int client, int column, _ColHeader& out);
    // How the column's records stand on disk. detail and heading, when
    // given, are the column's records as just read.
    enum class ColumnDamage : uint8_t { None, Figures, Column };
    ColumnDamage CheckColumn(int client, int column, const PickDetail* detail = nullptr,
                             const _ColHeader* heading = nullptr);
    void ReportDamage(int client, int column, ColumnDamage damage);
    // Empties the detail and extra information of an emptied column, so that
    // no sealed record stays below a heading that is no longer filed.
    void DropColumnRecords(int client, int column);
    // Closes and moves pick.dat to the first free copy name, never deleting
    // it; reports what happened. False when no copy could be made (the file
    // stays where it was).
    bool SetAside();
    void SetIsGuar(int client, int first, int end, int years);
    int CalcClient(int client, int scale, int mode, bool waiver, bool presentValue, int column, int years);
    void CalcColumn(int client, int column, int scale, int mode, bool waiver, bool presentValue);
    int ClientAge(int client, bool nearest) const;
    double ClientFace(int client) const;
    int YearsOfCode() const;
    bool OpenIfClosed();
    void BeginChange();
    void CommitChange();
    void AbandonChange();

    PickSettings settings_;
    int cachedClient_ = 0;
    int cachedColumn_ = -1;
    PickDetail detail_{};
    TPick5ExtraInfo extra_{};
    TPick5Header header_{};
    char secondName_[41] = {};
    _ColHeader headings_[Columns]{};
    int headingsClient_ = 0;
    bool secondClient_ = false;
    int filedClients_ = 0;
    bool options_[5] = {};
    uint8_t yearsCode_ = '3';
    double discount_[Years] = {};
    double widest_[Columns] = {};
    uint8_t yearLimit_[Columns][2] = {};
    int processed_ = Columns;
    bool lastWaiver_ = false;
    bool lastPresentValue_ = false;
    int lastClient_ = 0;
    char lastMode_ = '?';
    int lastScale_ = 0;
    D_ResultT results_{};
    // Columns whose records do not hold together, per client; each is
    // reported once for the life of the store.
    ColumnDamage damaged_[2][Columns] = {};
    bool damageReported_[2][Columns] = {};
    // The checks of the file's bytes last read, kept while they are the same
    // (the store opens the file around every operation).
    std::string checkedImage_;
    std::string walkedImage_;
    unsigned checkedImageNumber_ = 0;
    uint8_t checks_[2][Columns] = {};  // 0 not checked, else a ColumnDamage + 1
    // The change in progress: its depth, its copy, the lock other programs'
    // changes wait on, and whether a joined change failed.
    int changeDepth_ = 0;
    bool changeFailed_ = false;
    std::string workName_;
    std::string replacedName_;  // pick.dat, or the file a link of that name leads to
    std::unique_ptr<FolderLock> changeLock_;
};
