#pragma once
// The quote windows' file-to-IACA dialog interface over the analysis's dialog
// TFile2IACAForm, which the quote windows cannot include.

#include "calculators/windows/file2iaca_form.h"
#include "quote/commands/iaca_filing.h"

class IacaDialogLink : public File2IacaDialog {
public:
    explicit IacaDialogLink(TFile2IACAForm& form) : form_(form) {}

    void SetCashValueCells(const std::vector<std::vector<std::string>>& rows) override { form_.SetCells(rows); }
    void Prepare(bool showChoice, bool cashValues, const std::string& caption) override {
        form_.Prepare(showChoice, cashValues, caption);
    }
    int ShowModal() override { return form_.exec() == QDialog::Accepted ? IacaFiling::ModalOk : 2; }
    int RadioIndex() const override { return form_.RadioIndex(); }
    int SelectedColumn() const override { return form_.CSVPUVSelCol; }
    int SelectedRow() const override { return form_.CSVPUVSelRow; }
    int CashValueRowCount() const override { return form_.CashValueRowCount(); }

private:
    TFile2IACAForm& form_;
};
