#include "quote/widgets/single_grid_model.h"

#include <QPainter>

#include "engine/base/text_codes.h"

namespace {

const QColor kAqua(0, 255, 255);
const QColor kButtonFace(240, 240, 240);

bool IsValueLetter(char letter) { return letter == 'A' || letter == 'I' || letter == 'V'; }

}  // namespace

void SingleGridModel::SetCells(std::vector<Row> cells, char optionLetter) {
    beginResetModel();
    cells_ = std::move(cells);
    optionLetter_ = optionLetter;
    endResetModel();
}

void SingleGridModel::SetCell(int row, int column, std::string text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount) return;
    cells_[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::move(text);
    emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

int SingleGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

int SingleGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString SingleGridModel::CellText(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount) return {};
    std::string text = cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
    if (kind_ == Kind::Results) {
        // A "Year" heading shows policy years in place of ages.
        if (column == 0 && row > 0 && cells_[0][0] == "Year" && !text.empty() && rowCount() > 1) {
            const bool marked = text.find('#') != std::string::npos;
            auto age = [](std::string t) { return std::atoi(t.c_str()); };
            const int year = age(text) - age(cells_[1][0]) + 1;
            text = (year < 10 ? " " : "") + std::to_string(year) + (marked ? " #" : "");
        }
        if (column == 3 && IsValueLetter(optionLetter_) && !text.empty()) text += " Years";
    }
    return QString::fromStdString(Cp1252ToUtf8(text));
}

SingleCellLook SingleGridModel::CellLook(int row, int column) const {
    SingleCellLook look;
    look.text = CellText(row, column);
    if (kind_ == Kind::Results) {
        const bool values = IsValueLetter(optionLetter_);
        if (row == 0) {
            look.background = column == 0 ? QColor(0, 0, 255) : kButtonFace;
            if (column == 0) look.textColour = Qt::white;
            if (values && column == 3) look.align = SingleCellLook::Align::Right;
        } else {
            const bool totals = values && column >= 3 &&
                                (row <= 6 || (row == 7 && !cells_[7][3].empty()));
            look.background = totals ? kAqua : Qt::white;
            look.align = values && column == 3 ? SingleCellLook::Align::Right : SingleCellLook::Align::Decimal;
        }
    } else {
        look.background = row <= 1 ? kButtonFace : Qt::white;
        look.border = row <= 1;
        look.lineColour = kButtonFace;
        if (row == 0)
            look.align = SingleCellLook::Align::Centre;
        else if (row > 1)
            look.align = SingleCellLook::Align::Integer;
    }
    return look;
}

QVariant SingleGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return CellText(index.row(), index.column());
    return {};
}

void SingleGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = static_cast<const SingleGridModel*>(index.model());
    PaintSingleCell(*painter, option.rect, model->CellLook(index.row(), index.column()));
}
