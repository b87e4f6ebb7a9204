#pragma once
// The Pick 12 grid as a table model over the store: one column per filed
// product after the year column, one row per policy year and summary row.
// The window and, later, the printout read each cell through Cell().

#include <QAbstractTableModel>

#include "pick12/core/pick_grid.h"

class Pick12Store;
class PickDisplayOptions;
struct ProgramContext;

class PickGridModel : public QAbstractTableModel {
public:
    // The context's printout language words the year column's summary rows.
    PickGridModel(Pick12Store& store, PickDisplayOptions& options, const ProgramContext& context);

    // Reads the columns afresh after the store changed; valid: the columns
    // holding a product.
    void Load(int columns, const std::vector<bool>& valid);
    // Computes the results for the current view and options when the store
    // asks for it, and redraws.
    void Refresh();
    // The next Refresh starts afresh with the options' rates.
    void ClearResults();

    void SetViewClient(int client) { viewClient_ = client; }
    int ViewClient() const { return viewClient_; }
    void SetGuaranteed(bool guaranteed) { state_.guaranteed = guaranteed; }
    bool Guaranteed() const { return state_.guaranteed; }
    void SetGenericHeadings(bool generic) { state_.genericHeadings = generic; }
    void SetPrinting(bool printing) { state_.printing = printing; }
    int YearsToPrint() const { return years_; }
    int& YearsToPrint() { return years_; }
    const D_ResultT& Results() const { return results_; }
    // The first row of the guaranteed block below the current one (0 none).
    int GuarStart() const { return state_.guarStart; }

    PickCell Cell(int column, int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Pick12Store& store_;
    PickDisplayOptions& options_;
    const ProgramContext& context_;
    // Cells round premiums into the results when decimals are off.
    mutable D_ResultT results_{};
    mutable D_ResultT guarResults_{};
    mutable PickGridState state_;
    int viewClient_ = 0;
    int years_ = 20;
    int rows_ = 2;
};
