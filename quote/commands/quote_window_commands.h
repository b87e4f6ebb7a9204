#pragma once
// Commands both quote windows share that change what the engine quotes:
// switching the two clients and "Quote All Companies".
//
// The windows call SwitchClients(health, steps) from the button, the menu item
// and F4, and QuoteAllCompaniesClick(item checked, main window's HideAllBut)
// from the menu item, setting the item's check to the answer and asking for a
// fresh lookup.

#include <functional>

class ClientHealth;

struct SwitchClientsSteps {
    // The client window hides its single-product windows (comparison window only).
    std::function<void()> hideSingleProductWindows;
    // The client window reloads its client from the engine.
    std::function<void()> reloadClient;
    // A new lookup or quote for the switched clients.
    std::function<void()> requote;
};

// The engine swaps clients 1 and 2, the health answers (if a questionnaire
// is installed) follow them.
void SwitchClients(ClientHealth* health, const SwitchClientsSteps& steps);

// The other feature windows drop their pending work, the engine quotes all
// companies or only the agent's group; returns the item's new check.
bool QuoteAllCompaniesClick(bool checked, const std::function<void(char)>& hideAllBut);
