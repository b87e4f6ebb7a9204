#pragma once
// The comparison store as the Pick 12 windows see it: the engine's exports
// behind one interface, so the windows' rules are tested over a fake, and the
// column moves that keep both clients' columns in step.

#include <string>

#include "engine/api/exports.h"
#include "engine/base/quote_records.h"
#include "pick12/core/pick_display_options.h"

class Pick12Store {
public:
    virtual ~Pick12Store() = default;
    // OpenPick5 with the window's flags; yearsCode '1'..'3' (20, 40, 60 years).
    virtual void Open(bool presentValue, bool fiveYearSummary, bool genericHeadings, bool index, char yearsCode) = 0;
    virtual void Close() = 0;
    // The number of the last filed column, 0 to 12.
    virtual int NumColumns() = 0;
    // The clients with columns (2 for a two-client comparison).
    virtual int NumClients() = 0;
    // client: 0, 1, or -1 for both summed. True when the results were recomputed.
    virtual bool Recompute(int client, bool guaranteed, int perYear, bool waiver, bool presentValue, int years) = 0;
    virtual void Results(D_ResultT& results) = 0;
    // The next recompute starts afresh with these present-value rates.
    virtual void ClearResultType(double interestRate, double taxRate) = 0;
    virtual _ColHeader ColumnInfo(int client, int column) = 0;
    // False when the column has no extra information.
    virtual bool ExtraInfo(int client, int column, TPick5ExtraInfo& info) = 0;
    virtual TPick5Header Header(int client) = 0;
    // Every filed column guaranteed.
    virtual bool AllGuaranteed() = 0;
    // The stored clients differ from the current ones.
    virtual bool NeedsRefile() = 0;
    virtual void Swap(int client, int from, int to) = 0;
    virtual void Delete(int client, int column) = 0;
    virtual void DeleteAll() = 0;
    // Client 0's twelve company and product names from the engine's own store.
    virtual bool Headings(TPick5Headings& headings) = 0;
    // Files every column again for the current clients.
    virtual void Refile(bool keepClasses) = 0;
    // The settings record's Pick 12 display defaults.
    virtual PickSettingsDefaults Defaults() = 0;
    // A column's two best rating texts; mode -1 asks for them. Returns the rating flag.
    virtual int Rating(int mode, int client, int column, std::string& first, std::string& second) = 0;
};

// The store of the running engine.
class EnginePick12Store : public Pick12Store {
public:
    // reject: asked about each product the refile cannot quote (none: rejected silently).
    explicit EnginePick12Store(RejectCallback reject = nullptr) : reject_(reject) {}
    void Open(bool presentValue, bool fiveYearSummary, bool genericHeadings, bool index, char yearsCode) override;
    void Close() override;
    int NumColumns() override;
    int NumClients() override;
    bool Recompute(int client, bool guaranteed, int perYear, bool waiver, bool presentValue, int years) override;
    void Results(D_ResultT& results) override;
    void ClearResultType(double interestRate, double taxRate) override;
    _ColHeader ColumnInfo(int client, int column) override;
    bool ExtraInfo(int client, int column, TPick5ExtraInfo& info) override;
    TPick5Header Header(int client) override;
    bool AllGuaranteed() override;
    bool NeedsRefile() override;
    void Swap(int client, int from, int to) override;
    void Delete(int client, int column) override;
    void DeleteAll() override;
    bool Headings(TPick5Headings& headings) override;
    void Refile(bool keepClasses) override;
    PickSettingsDefaults Defaults() override;
    int Rating(int mode, int client, int column, std::string& first, std::string& second) override;

private:
    RejectCallback reject_;
};

// Column moves of a comparison: a two-client comparison moves both clients'
// columns, so the second client's columns keep matching the headings.
namespace PickColumns {
void Delete(Pick12Store& store, int column);
// Exchanges the two columns (0-based).
void Swap(Pick12Store& store, int from, int to);
}  // namespace PickColumns
