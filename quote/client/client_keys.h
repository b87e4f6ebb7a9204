#pragma once
// The client window's key table: every key of the window passes here first.

enum class ClientKey { Enter, Up, Down, Escape, Home, F1, F2, F3, F4, F5, F6, F7, F8, F9, Other };

struct ClientKeyAction {
    enum Kind {
        PassOn,       // the control handles the key itself
        NextControl,  // the key becomes Tab
        MenuChoice,   // store the choice and let the main window dispatch it
        SwapClients,
        BirthDate,
        Swallow,
    } kind = PassOn;
    char choice = 0;
    // Set before F3: the comparison window must look up afresh.
    bool forceResults = false;
};

ClientKeyAction ClientKeyFor(ClientKey key);
