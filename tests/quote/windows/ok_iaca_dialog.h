#pragma once
// The file-to-IACA dialog as a filing sees it: answering OK on the current
// scale, the first value offered chosen (as the dialog chooses it at first).

#include "quote/commands/iaca_filing.h"

class OkIacaDialog : public File2IacaDialog {
public:
    void SetCashValueCells(const CashValueGrid& rows) override { cells = rows; }
    void Prepare(bool, bool, const std::string&) override {}
    int ShowModal() override { return IacaFiling::ModalOk; }
    int RadioIndex() const override { return 0; }
    int SelectedEntry() const override {
        for (const auto& row : cells)
            for (const CashValueCell& cell : row)
                if (cell.entry >= 0) return cell.entry;
        return -1;
    }
    CashValueGrid cells;
};
