/*
 * Serves the comparison grid to Qt views from results it keeps itself. Refresh has the store
 * compute, copies the results into the model's buffers and lays out the rows; Cell then formats
 * one cell from a state record that points at those buffers and at the options. Load sets the
 * columns and which of them hold a product. Both reset the model, so attached views read
 * everything again.
 */
#include "pick12/core/pick_grid_model.h"

#include <algorithm>

#include "frame/core/program_context.h"
#include "frame/widgets/shown_text.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_store.h"

PickGridModel::PickGridModel(Pick12Store& store, PickDisplayOptions& options, const ProgramContext& context)
    : store_(store), options_(options), context_(context) {
    state_.results = &results_;
    state_.guarResults = &guarResults_;
    state_.options = &options_;
}

void PickGridModel::Load(int columns, const std::vector<bool>& valid) {
    beginResetModel();
    state_.columns = columns;
    // Columns past the end of valid count as empty: three flags leave columns 3 and up false.
    for (int k = 0; k < Pick5Columns; ++k) state_.valid[k] = k < static_cast<int>(valid.size()) && valid[k];
    endResetModel();
}

void PickGridModel::ClearResults() { store_.ClearResultType(options_.interestRate, options_.taxRate); }

void PickGridModel::Refresh() {
    beginResetModel();
    const bool waiver = options_.ShowWaiver(), presentValue = options_.ShowPVAccum();
    // When nothing was recomputed, the earlier results stay and only the rows are laid out again.
    if (store_.Recompute(viewClient_, state_.guaranteed, options_.perYear, waiver, presentValue, years_))
        store_.Results(results_);
    int guarStart = 0;
    rows_ = PickGrid::YearsPlus(options_, years_, state_.guaranteed, guarStart);
    // With guaranteed premiums alone there is no second block, and the 0 also skips the second
    // computation below.
    state_.guarStart = state_.guaranteed ? 0 : guarStart;
    // The guaranteed block under the current one; the store computes it
    // afresh since the scale differs.
    if (state_.guarStart > 0 && store_.Recompute(viewClient_, true, options_.perYear, waiver, presentValue, years_))
        store_.Results(guarResults_);
    endResetModel();
}

PickCell PickGridModel::Cell(int column, int row) const {
    // The language may change while the window stays open.
    state_.french = context_.IsFrench != 0;
    return PickGrid::Cell(state_, column, row);
}

int PickGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(rows_, 2);
}

int PickGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : state_.columns + 1; }

QVariant PickGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return Shown(Cell(index.column(), index.row()).text);
}
