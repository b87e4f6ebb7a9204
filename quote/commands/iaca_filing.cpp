#include "quote/commands/iaca_filing.h"

int IacaFiling::FileIACA(IacaFilingHost& host, File2IacaDialog& dialog, int slot) {
    bool hasChoice = false;
    bool useCashValue = false;
    host.InitialInfo(host.ClientNumber(), hasChoice, useCashValue);
    const bool cashValues = host.HasCashValues();
    if (hasChoice || cashValues) {
        dialog.Prepare(hasChoice, cashValues, cashValues ? CashValueCaption : ScaleCaption);
        const int result = dialog.ShowModal();
        if (result != ModalOk) return result - 1;
    }
    int cashValueIndex = -1;
    if (useCashValue && cashValues)
        cashValueIndex = CashValueIndex(dialog.SelectedColumn(), dialog.SelectedRow(), dialog.CashValueRowCount());
    host.File2IACA(slot, dialog.RadioIndex(), cashValueIndex);
    return 0;
}
