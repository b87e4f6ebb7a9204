/*
 * Maps a key of the client window to an action by a plain lookup; nothing is kept or carried out
 * here, so the caller must act on the result.
 */
#include "quote/client/client_keys.h"

ClientKeyAction ClientKeyFor(ClientKey key) {
    using K = ClientKeyAction;
    switch (key) {
        case ClientKey::Enter:
        case ClientKey::Up:
        case ClientKey::Down: return {K::NextControl};
        case ClientKey::Escape:
        case ClientKey::Home: return {K::MenuChoice, ' '};
        case ClientKey::F1: return {K::MenuChoice, '1'};
        case ClientKey::F2: return {K::MenuChoice, '2'};
        case ClientKey::F3: return {K::MenuChoice, '3', true};
        case ClientKey::F4: return {K::SwapClients};
        case ClientKey::F5: return {K::MenuChoice, '5'};
        case ClientKey::F6: return {K::MenuChoice, '6'};
        case ClientKey::F7: return {K::MenuChoice, '7'};
        case ClientKey::F8: return {K::Swallow};
        case ClientKey::F9: return {K::BirthDate};
        case ClientKey::Other: break;
    }
    // Other arrives here and gets the default action, PassOn with no choice.
    return {};
}
