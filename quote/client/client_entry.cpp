/*
 * Carries the client window's values to and from the engine's client, rating, face amount and
 * agency data. Load fills ClientRec, StateNumber and RatingRec, and Save changes fields in those
 * same records and writes them back whole, so what the form does not hold keeps its loaded value.
 * Load for the same client therefore has to come before Save or ChangeState. In the get-and-put
 * calls a first argument of false reads and true writes.
 */
#include "quote/client/client_entry.h"

#include <algorithm>
#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/text_routines.h"
#include "frame/core/program_context.h"
#include "quote/client/client_ages.h"
#include "quote/client/face_amount_field.h"
#include "frame/core/trimmed_text.h"

namespace {

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string TidyName(const std::string& name) { return Util::Strfixup(name); }

// Clears Plus on both clients, as the joint health list has no entry with it. Each record is read
// in full and written back with its own state, so the rest is kept; one without the mark is not
// written.
void DropJointPlusMarks() {
    for (int16_t n = 0; n < 2; ++n) {
        _clientinfo client{};
        uint8_t state = 0;
        Util::LocGetPutClientInfo(false, false, n, client, state);
        if (client.Plus == 0) continue;
        client.Plus = 0;
        Util::LocGetPutClientInfo(true, false, n, client, state);
    }
}

ClientEntryValues ClientEntry::Load(int n, ClientMode mode, int currentRatingIndex) {
    ClientEntryValues values;
    _clientinfo& rec = ClientRec;
    Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(n), rec, StateNumber);
    values.name = TrimRight(FieldText(rec.Name, sizeof rec.Name));
    // In joint mode the face amount is shown with the first life alone.
    values.showFace = !(mode == ClientMode::JointLife && n != 0);
    if (values.showFace) values.face = Util::GetFaceAmountStr(n);

    values.actualAge = std::clamp<int>(rec.ActualAge, 0, MaxAge);
    // Pairing allows actual + 1, so actual 99 with nearest 100 still has to be cut to 99.
    values.nearestAge = std::min(PairNearestAge(values.actualAge, rec.NearestAge), MaxAge);
    // The engine takes any value but 0 as male (and smoker), and settings
    // files hold 255 for true: such a client must not show as neither and
    // then be stored as female.
    values.male = rec.Male != 0;
    values.female = rec.Male == 0;
    values.smoker = rec.Smoker != 0;
    values.nonSmoker = rec.Smoker == 0;

    Util::LocGetPutRatingInfo(false, RatingRec);
    values.healthIndex = HealthIndexOf(mode, {rec.Preferred != 0, rec.Plus != 0});
    values.joint = RatingRec.Joint1st2Die;
    // A stored value outside the list is moved to its nearest end, so the form gets an index that
    // exists.
    values.sizeIndex = std::clamp<int>(RatingRec.RatingCat, 0, static_cast<int>(SizeEntries().size()) - 1);
    values.ratingIndex = RatingIndexFor(RatingRec.Rating, currentRatingIndex);

    // Mended in the held record itself, so the next Save or ChangeState writes the 1 to the
    // engine.
    if (rec.zebBirthDate.tm_mday == 0) rec.zebBirthDate.tm_mday = 1;
    values.agentName = TrimRight(FieldText(context_.Agent, sizeof context_.Agent));
    return values;
}

void ClientEntry::UpdateRatingRec(ClientEntryValues& values, bool beingCreated) {
    RatingInfo& rating = RatingRec;
    rating.RatingType = 'B';
    // Without a rating filter there is no size filter either. values is changed too, so the caller
    // sees the reset.
    if (values.ratingIndex <= 0) values.sizeIndex = 0;
    rating.RatingCat = static_cast<int16_t>(values.sizeIndex);
    rating.Rating = static_cast<int16_t>(RatingOfIndex(values.ratingIndex));
    // While the window is being created the held record alone is updated and the engine keeps its
    // own.
    if (!beingCreated) Util::LocGetPutRatingInfo(true, rating);
}

void ClientEntry::Save(int n, ClientMode mode, ClientEntryValues& values, bool beingCreated) {
    UpdateRatingRec(values, beingCreated);
    _clientinfo& rec = ClientRec;
    // Cleared first so that a shorter name leaves no tail of the longer one before it.
    std::memset(rec.Name, 0, sizeof rec.Name);
    std::memcpy(rec.Name, values.name.data(), std::min<size_t>(values.name.size(), MaxClientName));
    rec.ActualAge = static_cast<int16_t>(values.actualAge);
    rec.NearestAge = static_cast<int16_t>(values.nearestAge);
    rec.Male = values.male ? 1 : 0;
    rec.Smoker = values.smoker ? 1 : 0;
    const HealthClass health = HealthClassOf(mode, values.healthIndex);
    rec.Preferred = health.preferred ? 1 : 0;
    rec.Plus = health.plus ? 1 : 0;
    Util::LocGetPutClientInfo(true, false, static_cast<int16_t>(n), rec, StateNumber);
    char face[22] = {};
    const std::string stored = FaceAmountToStore(values.face);
    // 21 of the 22 bytes at most, which leaves the closing zero in place.
    std::memcpy(face, stored.data(), std::min<size_t>(stored.size(), 21));
    Util::LocGetPutFaceAmount(true, face, static_cast<int16_t>(n));

    // The copies below take the full length of this text, so the cut has to come before them, and
    // MaxAgentName must leave room for a closing zero in both context_.Agent and agent.
    values.agentName = values.agentName.substr(0, MaxAgentName);
    std::memset(context_.Agent, 0, sizeof context_.Agent);
    std::memcpy(context_.Agent, values.agentName.data(), values.agentName.size());
    // The engine keeps the agent beside agency line 0, and writes both together.
    char agency[53] = {};
    char agent[41] = {};
    Util::LocGetPutAgencyData(false, 0, agency, agent);
    std::memset(agent, 0, sizeof agent);
    std::memcpy(agent, values.agentName.data(), values.agentName.size());
    Util::LocGetPutAgencyData(true, 0, agency, agent);
}

ClientEntry::StateResult ClientEntry::ChangeState(int n, const std::string& entry) {
    char code[51] = {};
    // Cut to 50 characters so that the 51-byte code keeps its closing zero.
    const std::string entryCode = entry.substr(0, entry.find(' ')).substr(0, 50);
    std::memcpy(code, entryCode.data(), entryCode.size());
    const int number = Util::LocGetStateNum(code);
    // An unknown state leaves StateNumber and the engine's record as they were.
    if (number < 0) return {false, "State \"" + std::string(code) + "\" not saved"};
    StateNumber = static_cast<uint8_t>(number);
    // Written at once, without waiting for Save; the whole of ClientRec goes along with the new
    // state.
    Util::LocGetPutClientInfo(true, false, static_cast<int16_t>(n), ClientRec, StateNumber);
    return {true, {}};
}
