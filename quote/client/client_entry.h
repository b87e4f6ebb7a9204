#pragma once
// The client window's behaviour without widgets: what a client loads as in
// the controls, what the controls store into the client, rating and agent
// records, name tidying, a state change and the swap of the two clients.
// The working copies of the client and rating records live here, one set
// per client window.

#include <cstdint>
#include <string>

#include "engine/api/exports.h"
#include "quote/client/client_choices.h"

// What the controls show.
struct ClientEntryValues {
    std::string name;
    std::string face;     // as shown, "1,234,567"
    bool showFace = true; // false: the second life keeps the first life's amount
    int actualAge = 0;
    int nearestAge = 0;
    bool male = false;
    bool female = false;
    bool smoker = false;
    bool nonSmoker = false;
    int healthIndex = 0;
    int ratingIndex = 0;
    int sizeIndex = 0;
    char joint = '1';
    std::string agentName;
};

struct ProgramContext;

class ClientEntry {
public:
    static constexpr int MaxClientName = 39;
    static constexpr int MaxAgentName = 40;

    // The agent name is the context's.
    explicit ClientEntry(ProgramContext& context) : context_(context) {}

    // The client being edited, its rating filter and state number, as the
    // engine keeps them.
    _clientinfo ClientRec{};
    RatingInfo RatingRec{};
    uint8_t StateNumber = 0;
    // The face amount entry: a refresh is due, an amount was just entered,
    // typing inserts rather than overwrites.
    bool FaceTimer = false;
    bool FaceAmountJustEntered = false;
    bool TestFaceIns = false;
    // The ages the health questionnaire is analysed at.
    int HealthAnalNearAge = 0;
    int HealthAnalActAge = 0;

    // Client n into the working copies and the values the controls show;
    // currentRatingIndex is the rating list's entry now.
    ClientEntryValues Load(int n, ClientMode mode, int currentRatingIndex);
    // The rating filter of the controls into RatingRec, stored unless
    // the window is being created. The value shown may change ("Quote all
    // companies" resets the size filter).
    void UpdateRatingRec(ClientEntryValues& values, bool beingCreated);
    // The controls into client n, the face amount and the agent name. The
    // agent name shown may be cut.
    void Save(int n, ClientMode mode, ClientEntryValues& values, bool beingCreated);
    // A state entry chosen: its number, or the message to show when the
    // engine does not know the code (nothing is stored then).
    struct StateResult {
        bool stored = false;
        std::string message;
    };
    StateResult ChangeState(int n, const std::string& entry);

private:
    ProgramContext& context_;
};

// "/", "\", ":", "*", '"', "<", ">" and "|" become "-".
std::string TidyName(const std::string& name);

// Leaving joint quoting. A joint quote marks both lives Plus in the settings
// record, but the joint classes are Preferred and Regular without Plus: the
// two lives go back to the class the client window showed them in.
void DropJointPlusMarks();
