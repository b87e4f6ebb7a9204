#pragma once
// TFile2IACAForm, "File to IACA": the single-product window's choice before
// filing into the interest-adjusted cost analysis, either the scale (current
// or guaranteed) or one cash value of a copy of the window's value grid.

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QTableWidget;
class QWidget;

class TFile2IACAForm : public QDialog {
    Q_OBJECT
public:
    explicit TFile2IACAForm(QWidget* parent = nullptr);

    // The scale panel when showChoice, else the cash-value panel when
    // cashValues; the caption is the caller's.
    void Prepare(bool showChoice, bool cashValues, const std::string& caption);
    // The value grid's rows (Windows-1252), its two heading rows first, and
    // for each cell the entry of the product's value list it files (-1 for
    // a cell that is no value); the first value is chosen.
    void SetCells(const std::vector<std::vector<std::string>>& rows, const std::vector<std::vector<int>>& entries);
    // 0 current (low side), 1 guaranteed (high side).
    int RadioIndex() const;
    int CashValueRowCount() const;
    // The chosen value's entry; -1 when none is chosen.
    int SelectedEntry() const;
    // A click in the grid: a value becomes the chosen cell.
    void CellClicked(int row, int column);

    int FirstRow = -1;
    int FirstCol = -1;
    int CSVPUVSelRow = -1;
    int CSVPUVSelCol = -1;
    int SelectionMode = 0;

    QTableWidget& Grid() { return *grid_; }

private:
    void Repaint();
    void SpanHeadingRow();

    QWidget* scalePanel_ = nullptr;
    QWidget* valuePanel_ = nullptr;
    QButtonGroup* scale_ = nullptr;
    QTableWidget* grid_ = nullptr;
    std::vector<std::vector<int>> entries_;
};
