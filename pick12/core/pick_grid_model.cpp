#include "pick12/core/pick_grid_model.h"

#include "frame/widgets/shown_text.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_store.h"

PickGridModel::PickGridModel(Pick12Store& store, PickDisplayOptions& options) : store_(store), options_(options) {
    state_.results = &results_;
    state_.options = &options_;
}

void PickGridModel::Load(int columns, const std::vector<bool>& valid) {
    beginResetModel();
    state_.columns = columns;
    for (int k = 0; k < Pick5Columns; ++k) state_.valid[k] = k < static_cast<int>(valid.size()) && valid[k];
    endResetModel();
}

void PickGridModel::ClearResults() { store_.ClearResultType(options_.interestRate, options_.taxRate); }

void PickGridModel::Refresh() {
    beginResetModel();
    if (store_.Recompute(viewClient_, state_.guaranteed, options_.perYear, options_.ShowWaiver(),
                         options_.ShowPVAccum(), years_))
        store_.Results(results_);
    endResetModel();
}

PickCell PickGridModel::Cell(int column, int row) const { return PickGrid::Cell(state_, column, row); }

int PickGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PickGrid::PlanFor(options_).RowCount(years_);
}

int PickGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : state_.columns + 1; }

QVariant PickGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return Shown(Cell(index.column(), index.row()).text);
}
