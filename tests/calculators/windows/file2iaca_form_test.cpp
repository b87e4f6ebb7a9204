#include "calculators/windows/file2iaca_form.h"

#include <QTableWidget>

#include <gtest/gtest.h>

// The value grid as the single-product window copies it: two heading rows,
// then values in columns 1 and 2.
TEST(File2IacaForm, TheFirstValueIsChosenAndOnlyValuesCanBeClicked) {
    TFile2IACAForm form;
    form.SetCells({{"Cash Values", "", ""},
                   {"Age", "Cash", "Paid-up"},
                   {"45", "", "1,200"},
                   {"65", "9,800", "15,000"}});
    form.Prepare(false, true, "Select Cash Value");
    EXPECT_EQ(form.windowTitle(), "Select Cash Value");
    EXPECT_EQ(form.CashValueRowCount(), 4);
    // The heading of row 0 stands once over its three columns.
    EXPECT_EQ(form.Grid().columnSpan(0, 0), 3);
    EXPECT_EQ(form.Grid().columnSpan(1, 0), 1);
    EXPECT_EQ(form.CSVPUVSelRow, 2);
    EXPECT_EQ(form.CSVPUVSelCol, 2);
    EXPECT_EQ(form.Grid().item(2, 2)->background().color(), QColor(Qt::cyan));

    for (const auto& [row, column] : {std::pair{2, 1}, {3, 0}, {1, 1}}) {
        form.CellClicked(row, column);
        EXPECT_EQ(form.CSVPUVSelRow, 2) << row << "," << column;
    }
    form.CellClicked(3, 1);
    EXPECT_EQ(form.CSVPUVSelRow, 3);
    EXPECT_EQ(form.CSVPUVSelCol, 1);
    EXPECT_EQ(form.Grid().item(2, 2)->background().color(), QColor(Qt::white));
    EXPECT_EQ(form.RadioIndex(), 0);
}
