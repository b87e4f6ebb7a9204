#pragma once
// The file-to-IACA dialog as a filing sees it: answering OK on the current
// scale, the analysis's first premium row chosen.

#include "quote/commands/iaca_filing.h"

class OkIacaDialog : public File2IacaDialog {
public:
    void Prepare(bool, bool, const std::string&) override {}
    int ShowModal() override { return IacaFiling::ModalOk; }
    int RadioIndex() const override { return 0; }
    int SelectedColumn() const override { return 1; }
    int SelectedRow() const override { return 2; }
    int CashValueRowCount() const override { return 8; }
};
