#pragma once
// Filing the single-product window's product into a slot of the
// interest-adjusted cost analysis (IACA): the file-to-IACA dialog is asked
// for the scale or the cash value only when the product offers a choice.
//
// The single-product window's "File to IACA as Product 1" and "... 2" call
//   IacaFiling::FileIACA(host, dialog, 0 or 1);
// a click on its cash-value grid selects the dialog's cell when
// IacaFiling::CashValueCellSelectable(column, row, text) says so.

#include <string>
#include <vector>

// The file-to-IACA dialog (TFile2IACAForm).
class File2IacaDialog {
public:
    virtual ~File2IacaDialog() = default;
    // A copy of the window's cash-value grid (Windows-1252), its two heading
    // rows first, whose values the agent chooses from.
    virtual void SetCashValueCells(const std::vector<std::vector<std::string>>& rows) { (void)rows; }
    // The radio group with its two choices shows with a choice; the cash-value
    // grid panel with cash values, the other panel otherwise.
    virtual void Prepare(bool showChoice, bool cashValues, const std::string& caption) = 0;
    // The modal result: 1 for OK.
    virtual int ShowModal() = 0;
    // 0 current (low side), 1 guaranteed (high side).
    virtual int RadioIndex() const = 0;
    // The selected cell of the dialog's cash-value grid.
    virtual int SelectedColumn() const = 0;
    virtual int SelectedRow() const = 0;
    // The window's cash-value grid's row count.
    virtual int CashValueRowCount() const = 0;
};

// What the single-product window and the engine answer.
class IacaFilingHost {
public:
    virtual ~IacaFilingHost() = default;
    // The client number for the engine: GetClientNum with the multi-life
    // option letter S, else that of the first life.
    virtual int ClientNumber() const = 0;
    // GetInitialIACAInfo: a current/guaranteed choice, a cash value to choose.
    virtual void InitialInfo(int client, bool& hasChoice, bool& useCashValue) = 0;
    // The product shows cash values (IsCSVEmpty false).
    virtual bool HasCashValues() const = 0;
    // Util::LocFile2IACA with the first life's copy.
    virtual void File2IACA(int slot, int radioIndex, int cashValueIndex) = 0;
};

class IacaFiling {
public:
    static constexpr int ModalOk = 1;
    static constexpr const char* CashValueCaption = "Select Cash Value";
    static constexpr const char* ScaleCaption = "Select Current or Guaranteed";
    static constexpr const char* LowSide = "File Low Side (Current Values)";
    static constexpr const char* HighSide = "File High Side (Guar. Values)";

    // The chosen entry's index in the product's cash-value list: the grid
    // shows six entries a column below its heading rows.
    static int CashValueIndex(int selectedColumn, int selectedRow, int rowCount) {
        return (selectedColumn - 1) * 6 + (selectedRow - 1) + 7 - rowCount;
    }
    static bool CashValueCellSelectable(int column, int row, const std::string& text) {
        return (column == 1 || column == 2) && row > 1 && !text.empty();
    }
    // Files the product into slot 0 or 1; anything but OK in the dialog files
    // nothing and gives the dialog's result less one, else 0.
    static int FileIACA(IacaFilingHost& host, File2IacaDialog& dialog, int slot);
};
