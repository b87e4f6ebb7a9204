#pragma once
// Filing a quote into a slot of the interest-adjusted cost analysis (IACA):
// the file-to-IACA dialog is asked for the scale or the cash value only when
// the product offers a choice.
//
// "File to IACA as Product 1" and "... 2" of both quote windows call
//   IacaFiling::FileIACA(filing, dialog, 0 or 1);
// with the quote's filing (QuoteFiling) as the host.

#include <string>
#include <vector>

// One cell of the dialog's copy of the cash-value grid: its text
// (Windows-1252) and, for a value the analysis takes, its entry in the
// product's value list (-1 for headings, ages and empty cells).
struct CashValueCell {
    std::string text;
    int entry = -1;
};
// The grid's rows, its two heading rows first.
using CashValueGrid = std::vector<std::vector<CashValueCell>>;

// The file-to-IACA dialog (TFile2IACAForm).
class File2IacaDialog {
public:
    virtual ~File2IacaDialog() = default;
    // The values the agent chooses from: every one the window shows.
    virtual void SetCashValueCells(const CashValueGrid& rows) { (void)rows; }
    // The radio group with its two choices shows with a choice; the cash-value
    // grid panel with cash values, the other panel otherwise.
    virtual void Prepare(bool showChoice, bool cashValues, const std::string& caption) = 0;
    // The modal result: 1 for OK.
    virtual int ShowModal() = 0;
    // 0 current (low side), 1 guaranteed (high side).
    virtual int RadioIndex() const = 0;
    // The value-list entry of the chosen value; -1 when none is chosen.
    virtual int SelectedEntry() const = 0;
};

// What the engine answers for the quote before it is filed: whether the
// product has a current/guaranteed choice and whether a cash value is filed.
struct IacaOffer {
    bool scaleChoice = false;
    bool cashValue = false;
};

// The quote to file, as the engine answers for it.
class IacaFilingHost {
public:
    virtual ~IacaFilingHost() = default;
    virtual IacaOffer Offer() = 0;
    // The cash-value grid the window shows for the quote; empty without values.
    virtual CashValueGrid CashValues() const = 0;
    // Files the quote (Util::LocFile2IACA); entry -1 files no cash value.
    virtual void File2IACA(int slot, int radioIndex, int cashValueEntry) = 0;
};

class IacaFiling {
public:
    static constexpr int ModalOk = 1;
    static constexpr const char* CashValueCaption = "Select Cash Value";
    static constexpr const char* ScaleCaption = "Select Current or Guaranteed";
    static constexpr const char* LowSide = "File Low Side (Current Values)";
    static constexpr const char* HighSide = "File High Side (Guar. Values)";

    // Files the quote into slot 0 or 1; anything but OK in the dialog files
    // nothing and gives the dialog's result less one, else 0.
    static int FileIACA(IacaFilingHost& host, File2IacaDialog& dialog, int slot);
};
