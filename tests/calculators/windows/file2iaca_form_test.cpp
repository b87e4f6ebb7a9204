#include "calculators/windows/file2iaca_form.h"

#include <QTableWidget>

#include <gtest/gtest.h>

// The value grid as a quote's filing hands it over: two heading rows, then
// values in columns 1 and 2, each with the entry of the product's value list
// it files.
TEST(File2IacaForm, TheFirstValueIsChosenAndOnlyValuesCanBeClicked) {
    TFile2IACAForm form;
    form.SetCells({{"Cash Values", "", ""},
                   {"Age", "Cash", "Paid-up"},
                   {"45", "", "1,200"},
                   {"65", "9,800", "15,000"}},
                  {{-1, -1, -1}, {-1, -1, -1}, {-1, 3, 9}, {-1, 4, 10}});
    form.Prepare(false, true, "Select Cash Value");
    EXPECT_EQ(form.windowTitle(), "Select Cash Value");
    EXPECT_EQ(form.CashValueRowCount(), 4);
    // The heading of row 0 stands once over its three columns.
    EXPECT_EQ(form.Grid().columnSpan(0, 0), 3);
    EXPECT_EQ(form.Grid().columnSpan(1, 0), 1);
    // Row 2's first column is empty: its entry files nothing.
    EXPECT_EQ(form.CSVPUVSelRow, 2);
    EXPECT_EQ(form.CSVPUVSelCol, 2);
    EXPECT_EQ(form.SelectedEntry(), 9);
    EXPECT_EQ(form.Grid().item(2, 2)->background().color(), QColor(Qt::cyan));

    for (const auto& [row, column] : {std::pair{2, 1}, {3, 0}, {1, 1}, {9, 1}}) {
        form.CellClicked(row, column);
        EXPECT_EQ(form.CSVPUVSelRow, 2) << row << "," << column;
    }
    form.CellClicked(3, 1);
    EXPECT_EQ(form.CSVPUVSelRow, 3);
    EXPECT_EQ(form.CSVPUVSelCol, 1);
    EXPECT_EQ(form.SelectedEntry(), 4);
    EXPECT_EQ(form.Grid().item(2, 2)->background().color(), QColor(Qt::white));
    EXPECT_EQ(form.RadioIndex(), 0);
}
