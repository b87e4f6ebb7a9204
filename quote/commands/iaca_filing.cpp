/*
 * Files a quote at once, or after the dialog has settled the scale or cash value.
 */
#include "quote/commands/iaca_filing.h"

int IacaFiling::FileIACA(IacaFilingHost& host, File2IacaDialog& dialog, int slot) {
    const IacaOffer offer = host.Offer();
    const CashValueGrid values = host.CashValues();
    const bool cashValues = !values.empty();
    if (offer.scaleChoice || cashValues) {
        if (cashValues) dialog.SetCashValueCells(values);
        dialog.Prepare(offer.scaleChoice, cashValues, cashValues ? CashValueCaption : ScaleCaption);
        const int result = dialog.ShowModal();
        // Cancelling with result 2 returns 1, and nothing is filed.
        if (result != ModalOk) return result - 1;
    }
    // The dialog's entry counts only if the offer also files a cash value.
    const int entry = offer.cashValue && cashValues ? dialog.SelectedEntry() : -1;
    host.File2IACA(slot, dialog.RadioIndex(), entry);
    return 0;
}
