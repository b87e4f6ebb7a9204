/*
 * Runs the client switch and the all-companies toggle as fixed sequences of engine calls and
 * optional window steps; an empty step is skipped.
 */
#include "quote/commands/quote_window_commands.h"

#include "frame/core/engine_wrappers.h"
#include "engine/api/exports.h"
#include "quote/client/client_health.h"

namespace {
constexpr char ComparisonChoice = '3';
}

void SwitchClients(ClientHealth* health, const SwitchClientsSteps& steps) {
    if (steps.hideSingleProductWindows) steps.hideSingleProductWindows();
    Util::LocSwapClient(0, 1);
    if (health) health->SwapHealthClients();
    // Comes after the swap, since a reload before it would fetch the old client order.
    if (steps.reloadClient) steps.reloadClient();
    if (steps.requote) steps.requote();
}

bool QuoteAllCompaniesClick(bool checked, const std::function<void(char)>& hideAllBut) {
    if (hideAllBut) hideAllBut(ComparisonChoice);
    checked = !checked;
    SetQuoteAllCompanies(checked ? -1 : 0);
    Util::LocGetNumberOfCompanies(true);
    return checked;
}
