/*
 * Lets C callers read and change the settings and client records the engine holds: the info
 * record, the last used choice, print options, client faces and joint state. The GetPut functions
 * move data either way through one entry point, with direction picking the way. Values are adapted
 * at this border: bools leave as 16-bit flags or ints, and a face is limited for display without
 * touching the stored one. Changes made by the setters are made in the engine's memory, and
 * SaveInfoRec is the separate call that asks the engine to save.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/money_text.h"
#include "engine/quote/lookup/engine.h"

namespace {

// Written with commas this is 99,999,000, exactly the ten characters of kFaceTextLength.
constexpr double kLargestFace = 99999000;
constexpr int kFaceTextLength = 10;

// True is -1, all sixteen bits set, as in a VARIANT_BOOL, so a bitwise not of it gives 0.
// Returning 1 would break callers that negate the flag that way.
int16_t Flag16(bool on) { return on ? -1 : 0; }

// Clients run from 0 to 4 and any other index means client 0, so 7 reads, and in GetPutFaceAmount
// also stores, the face of client 0.
_clientinfo& FaceClient(_Engine& engine, int client) {
    return *engine.ClientInfo(client >= 0 && client <= 4 ? client : 0);
}

// Showing a face the form cannot hold must not change the client's stored
// face: the shown face is cut, the record is left alone.
double ShownFace(const _clientinfo& info) {
    // Rounds first, then limits: 250000.4 shows as 250000, -5 as 0 and 150000000 as 99999000. fmax
    // returns its other argument for a NaN, so that shows as 0 too.
    return std::fmin(std::fmax(std::round(info.FaceAmount), 0.0), kLargestFace);
}

}  // namespace

// Passes on the pointer the engine gives, with null as the fallback, so the caller has to test it
// before use.
extern "C" TInfoRec* GetInfoRecPtr() {
    return WithEngine("GetInfoRecPtr", static_cast<TInfoRec*>(nullptr),
                      [](_Engine& engine) { return engine.GetInfoRec(); });
}

extern "C" int SaveInfoRec() {
    return WithEngine("SaveInfoRec", 1, [](_Engine& engine) {
        engine.SaveIfChanged(false);
        return 1;
    });
}

extern "C" int LoadInfoRec() {
    return WithEngine("LoadInfoRec", 1, [](_Engine& engine) {
        // The qualified name picks InfoBase's own Reload, even if _Engine or a class between them
        // declares another.
        engine.InfoBase::Reload();
        return 1;
    });
}

extern "C" char GetMenuChoice() {
    return WithEngine("GetMenuChoice", ' ', [](_Engine& engine) { return engine.GetMenuChoice(); });
}

extern "C" void SetMenuChoice(char choice) {
    WithEngine("SetMenuChoice", 0, [choice](_Engine& engine) {
        engine.SetMenuChoice(choice);
        return 0;
    });
}

extern "C" void GetPick5Info(int16_t* usePVAccum, int16_t* noShow5YearAcc, int16_t* genericTitles,
                             int16_t* noShow5YearIdx, int16_t* bestRatingsInSum, int16_t* modalPremiumLine,
                             int16_t* showDollar, int16_t* showDecimal, int16_t* highLightLowest,
                             int16_t* includeDisclosure, int16_t* sumPage, int16_t* sumOfPolicy, char* numPages,
                             double* interestRate, double* taxRate) {
    // Captures the output pointers by reference to this function's parameters, so the body must
    // run before the function returns. All fifteen outputs are written, so none of the pointers
    // may be null.
    WithEngine("GetPick5Info", 0, [&](_Engine& engine) {
        const Pick5PrintInfo info = engine.GetPick5Info();
        *usePVAccum = Flag16(info.usePVAccum);
        *noShow5YearAcc = Flag16(info.noShow5YearAcc);
        *genericTitles = Flag16(info.genericTitles);
        *noShow5YearIdx = Flag16(info.noShow5YearIdx);
        *bestRatingsInSum = Flag16(info.bestRatingsInSum);
        *modalPremiumLine = Flag16(info.modalPremiumLine);
        *showDollar = Flag16(info.showDollar);
        *showDecimal = Flag16(info.showDecimal);
        *highLightLowest = Flag16(info.highLightLowest);
        *includeDisclosure = Flag16(info.includeDisclosure);
        *sumPage = Flag16(info.sumPage);
        *sumOfPolicy = Flag16(info.sumOfPolicy);
        *numPages = info.numPages;
        *interestRate = info.interestRate;
        *taxRate = info.taxRate;
        return 0;
    });
}

extern "C" void SwapClient(int a, int b) {
    WithEngine("SwapClient", 0, [a, b](_Engine& engine) {
        engine.SwapClients(a, b);
        return 0;
    });
}

extern "C" void GetLastCompProdChoice(int16_t* company, int16_t* product) {
    WithEngine("GetLastCompProdChoice", 0, [company, product](_Engine& engine) {
        const DLastUsedT& last = engine.InfoRec().LastUsed[0];
        // The two values stand or fall together: if either is over its limit both come back as 0.
        // A stored company 1200 with product 50 gives 0 and 0.
        const bool sane = last.LastCompUsed <= 1000 && last.LastProdUsed <= 2000;
        *company = sane ? last.LastCompUsed : 0;
        *product = sane ? last.LastProdUsed : 0;
        return 0;
    });
}

// Stores the pair without the limits that GetLastCompProdChoice applies on reading, so a company
// of 1200 is kept in the record but read back as 0. Both values are cut to 16 bits.
extern "C" void SetLastCompProdChoice(int company, int product) {
    WithEngine("SetLastCompProdChoice", 0, [company, product](_Engine& engine) {
        DLastUsedT& last = engine.InfoRec().LastUsed[0];
        last.LastCompUsed = static_cast<int16_t>(company);
        last.LastProdUsed = static_cast<int16_t>(product);
        return 0;
    });
}

extern "C" void GetPutUseWindow(int direction, int16_t* value) {
    WithEngine("GetPutUseWindow", 0, [direction, value](_Engine& engine) {
        engine.GetPutUseWindow(direction != 0, *value);
        return 0;
    });
}

extern "C" void GetPutDateString(int direction, char* date, char* topDate) {
    WithEngine("GetPutDateString", 0, [direction, date, topDate](_Engine& engine) {
        engine.GetPutDateString(direction != 0, date, topDate);
        return 0;
    });
}

// On success the result is the caller's own info pointer, not a new record, so there is nothing to
// free; null is the fallback.
extern "C" RatingInfo* GetPutRatingInfo(int direction, RatingInfo* info) {
    return WithEngine("GetPutRatingInfo", static_cast<RatingInfo*>(nullptr), [direction, info](_Engine& engine) {
        engine.GetPutRatingInfo(direction != 0, *info);
        return info;
    });
}

// record and state are dereferenced whichever way the data goes, so both must be valid for reading
// as well as writing.
extern "C" void GetPutClientInfo(int direction, int joint, int n, _clientinfo* record, uint8_t* state) {
    WithEngine("GetPutClientInfo", 0, [=](_Engine& engine) {
        engine.GetPutClientInfo(direction != 0, joint != 0, n, *record, *state);
        return 0;
    });
}

// Direction 0 reads the client's face as the ten-character form "99,999,999"
// (a face too large for it shows as the largest one; the record is left
// alone); any other direction stores the text's face.
extern "C" void GetPutFaceAmount(int direction, char* text, int client) {
    WithEngine("GetPutFaceAmount", 0, [=](_Engine& engine) {
        _clientinfo& info = FaceClient(engine, client);
        if (direction == 0) {
            // Writes up to eleven bytes with the terminator, so the caller's text buffer must be
            // at least that large.
            std::snprintf(text, kFaceTextLength + 1, "%s", MoneyText::FaceField(ShownFace(info)).c_str());
            return 0;
        }
        std::string digits(text);
        // The later comma goes first, since erasing the one at 2 would shift the other to 5.
        // "12,345,678" becomes "12,345678", then "12345678". The positions hold only for the
        // ten-character form; a smaller face must be right-aligned, as in "   250,000", where the
        // comma is still at 6.
        if (digits.size() > 6 && digits[6] == ',') digits.erase(6, 1);
        if (digits.size() > 2 && digits[2] == ',') digits.erase(2, 1);
        // strtod skips leading blanks and gives 0 for a text without a number, so a blank field
        // stores a face of 0.
        info.FaceAmount = static_cast<float>(std::strtod(digits.c_str(), nullptr));
        return 0;
    });
}

// ShownFace never goes below 0, so the fallback of -1 cannot be mistaken for a face.
extern "C" double GetFaceAmountFigure(int client) {
    return WithEngine("GetFaceAmountFigure", -1.0,
                      [client](_Engine& engine) { return ShownFace(FaceClient(engine, client)); });
}

extern "C" void MoveUserIn(const char* parameterFile, const char* userName, const char* mainSubFolder) {
    WithEngine("MoveUserIn", 0, [=](_Engine& engine) {
        engine.MoveUserIn(parameterFile, userName, mainSubFolder);
        return 0;
    });
}

// Fills the caller's record and returns that same pointer, with null as the fallback.
extern "C" TFraggle* LoadFraggle(TFraggle* fraggle, int client) {
    return WithEngine("LoadFraggle", static_cast<TFraggle*>(nullptr), [=](_Engine& engine) {
        engine.GetClientFraggle(*fraggle, client);
        return fraggle;
    });
}

extern "C" void SetCI(char code) {
    WithEngine("SetCI", 0, [code](_Engine& engine) {
        engine.SetCI(code);
        return 0;
    });
}

extern "C" char GetCI() {
    return WithEngine("GetCI", '0', [](_Engine& engine) { return engine.GetCI(); });
}

extern "C" int SetProvTaxes(const double* rates) {
    return WithEngine("SetProvTaxes", 0, [rates](_Engine& engine) { return engine.SetProvTaxes(rates); });
}

extern "C" void SetQuoteAllCompanies(int flag) {
    WithEngine("SetQuoteAllCompanies", 0, [flag](_Engine& engine) {
        engine.SetQuoteAllCompanies(flag != 0);
        return 0;
    });
}

extern "C" int IsEnabledSet() {
    return WithEngine("IsEnabledSet", 0, [](_Engine& engine) { return engine.IsEnabledSet() ? 1 : 0; });
}

extern "C" void SetNoRedX(int flag) {
    WithEngine("SetNoRedX", 0, [flag](_Engine& engine) {
        engine.SetNoRedX(flag != 0);
        return 0;
    });
}

extern "C" void SetEngineJoint(int flag) {
    WithEngine("SetEngineJoint", 0, [flag](_Engine& engine) {
        engine.SetEngineJoint(flag != 0);
        return 0;
    });
}

extern "C" char GetJointClassFirstToDie() {
    // The fallback is the character '4', not the number 4.
    return WithEngine("GetJointClassFirstToDie", '4',
                      [](_Engine& engine) { return engine.GetJointClassFirstToDie(); });
}

extern "C" void RecalculateJointAge() {
    WithEngine("RecalculateJointAge", 0, [](_Engine& engine) {
        engine.RecalculateJointAge();
        return 0;
    });
}

extern "C" int16_t GetJointEqu(int index, TDJointEqu* entry) {
    return WithEngine("GetJointEqu", static_cast<int16_t>(0),
                      [=](_Engine& engine) { return engine.GetJointEqu(index, *entry); });
}
