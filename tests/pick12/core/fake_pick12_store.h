/*
 * Stands in for the real store so the rules can be tested without product files. A test fills the
 * public fields directly or through File, hands the object to the code under test, then reads back
 * the recorded moves and counters. Recompute calculates nothing: it notes the client and mode, and
 * the next Results call uses that mode to choose the first premium.
 */
#pragma once
// A comparison store in memory for the Pick 12 rules: columns per client,
// results set by the test, and every move recorded as "Swap c a b" or "Del c k".

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "pick12/core/pick_store.h"

class FakePick12Store : public Pick12Store {
public:
    // D_ResultT gets no initial value of its own here, so without this a test would read
    // indeterminate premiums and flags.
    FakePick12Store() { std::memset(&results, 0, sizeof results); }
    void Open(bool, bool, bool, bool, char) override { open = true; }
    void Close() override { open = false; }
    int NumColumns() override { return columns; }
    int NumClients() override { return clients; }
    bool Recompute(int client, bool, int perYear, bool waiver, bool, int) override {
        lastClient = client;
        // Doubling leaves the lowest bit free for the waiver, so no two modes share a key:
        // quarterly with waiver is 4 * 2 + 1 = 9.
        lastMode = perYear * 2 + (waiver ? 1 : 0);
        return true;
    }
    // Column 0's first-year premium follows modePremium when the test sets it.
    void Results(D_ResultT& out) override {
        std::memcpy(&out, &results, sizeof out);
        // A mode without an entry leaves the premium that the test put in results.
        if (const auto found = modePremium.find(lastMode); found != modePremium.end())
            out.Results[0][0] = found->second;
    }
    void ClearResultType(double, double) override { ++clears; }
    _ColHeader ColumnInfo(int client, int column) override { return headings[client][column]; }
    bool ExtraInfo(int client, int column, TPick5ExtraInfo& info) override {
        info = extra[client][column];
        // The record is handed over either way; the result only tells whether one of the two texts
        // is filled.
        return info.RateCategory[0] != '\0' || info.ProductFamName[0] != '\0';
    }
    TPick5Header Header(int client) override { return header[client]; }
    bool AllGuaranteed() override { return false; }
    bool NeedsRefile() override { return false; }
    void Swap(int client, int from, int to) override {
        moves.push_back("Swap " + std::to_string(client) + " " + std::to_string(from) + " " + std::to_string(to));
    }
    void Delete(int client, int column) override {
        moves.push_back("Del " + std::to_string(client) + " " + std::to_string(column));
    }
    void DeleteAll() override { moves.push_back("DelAll"); }
    bool Headings(TPick5Headings& out) override {
        out = names;
        return true;
    }
    void Refile(bool) override {}
    PickSettingsDefaults Defaults() override { return {}; }
    int Rating(int, int, int, std::string& first, std::string& second) override {
        first = rating1;
        second = rating2;
        return first.empty() ? 0 : 1;
    }

    // A valid column of client with the given company, product and class flags.
    void File(int client, int column, const char* company, const char* product, bool pref = false,
              bool plus = false) {
        _ColHeader& h = headings[client][column];
        std::memset(static_cast<void*>(&h), 0, sizeof h);
        // The copy stops one byte short, so the zero left by memset always ends the text, however
        // long the name.
        std::strncpy(h.P5CompName, company, sizeof h.P5CompName - 1);
        std::strncpy(h.P5ProdName, product, sizeof h.P5ProdName - 1);
        h.Valid = true;
        h.Pref = pref;
        h.Plus = plus;
        // Filing column 2 alone makes the count 3, which leaves columns 0 and 1 as blanks inside
        // the range.
        if (column + 1 > columns) columns = column + 1;
    }

    int columns = 0, clients = 1, clears = 0, lastClient = 0;
    bool open = false;
    D_ResultT results;
    _ColHeader headings[2][Pick5Columns] = {};
    TPick5ExtraInfo extra[2][Pick5Columns] = {};
    TPick5Header header[2] = {};
    TPick5Headings names = {};
    std::vector<std::string> moves;
    std::string rating1, rating2;
    // Keyed by payments a year * 2 + waiver.
    std::map<int, double> modePremium;
    // 2 is annual without waiver (1 * 2 + 0), the mode in force before the first Recompute.
    int lastMode = 2;
};
