/*
 * Adapts TFile2IACAForm to the File2IacaDialog interface by passing calls on to the form, changing
 * only the shape of the cell data and the result of the modal run.
 */
#pragma once
// The quote windows' file-to-IACA dialog interface over the analysis's dialog
// TFile2IACAForm, which the quote windows cannot include.

#include "calculators/windows/file2iaca_form.h"
#include "quote/commands/iaca_filing.h"

class IacaDialogLink : public File2IacaDialog {
public:
    // The form is only referenced, so it must outlive the link.
    explicit IacaDialogLink(TFile2IACAForm& form) : form_(form) {}

    void SetCashValueCells(const CashValueGrid& rows) override {
        // Two tables of the same shape: the cell at row 2, column 1 becomes texts[2][1] and
        // entries[2][1].
        std::vector<std::vector<std::string>> texts;
        std::vector<std::vector<int>> entries;
        for (const auto& row : rows) {
            texts.emplace_back();
            entries.emplace_back();
            for (const CashValueCell& cell : row) {
                texts.back().push_back(cell.text);
                entries.back().push_back(cell.entry);
            }
        }
        form_.SetCells(texts, entries);
    }
    void Prepare(bool showChoice, bool cashValues, const std::string& caption) override {
        form_.Prepare(showChoice, cashValues, caption);
    }
    // Leaving the form other than by accepting it gives 2.
    int ShowModal() override { return form_.exec() == QDialog::Accepted ? IacaFiling::ModalOk : 2; }
    int RadioIndex() const override { return form_.RadioIndex(); }
    int SelectedEntry() const override { return form_.SelectedEntry(); }

private:
    TFile2IACAForm& form_;
};
