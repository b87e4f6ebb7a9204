/*
 * Copies both clients' data out of the engine's settings record, later tells whether the record
 * has changed since, and builds the clients' display texts. The Assign methods fill the two
 * entries, and the NotEqual methods compare them with the record as it is now. Without a record,
 * assigning leaves the base values alone and comparing reports no difference. The texts mix stored
 * entries, live record values and arguments, so they can differ from the record until the next
 * Assign.
 */
#include "frame/core/lookup_snapshot.h"

#include <algorithm>
#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/print_strings.h"
#include "frame/core/text_routines.h"
#include "frame/core/program_context.h"

namespace {

// Cuts characters up to code 32 from both ends. The unsigned cast keeps accented letters, which a
// signed char would make negative, from being cut too.
std::string TrimmedWhite(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

// " Pf" or " Rg", with "+" in third place for plus.
std::string ClassText(bool pref, bool plus) {
    std::string text = pref ? " Pf" : " Rg";
    if (plus) text[2] = '+';
    return text;
}

std::string SmokerCode(bool smoker) { return TrimmedWhite(Util::GetPrintString(smoker ? PS_SF_SMOKER : PS_SF_NONSMOKER)); }

// The client index is not checked here; callers pass 0 or 1. State and the two best values belong
// to the whole record, so both entries receive the same ones.
void Snapshot(TLookUpInfo& info, const TInfoRec& record, int client, char option) {
    const _clientinfo& c = record.ClientInfo[client];
    info.AgeNearest = c.NearestAge;
    info.Agelast = c.ActualAge;
    info.FaceAmount = c.FaceAmount;
    info.state = record.xstate_num;
    info.BestCat = record.xbest_rating;
    info.BestRat = record.xbest_categ;
    info.Male = c.Male;
    info.Smoker = c.Smoker;
    info.Pref = c.Preferred;
    info.Plus = c.Plus;
    info.Option = option;
}

// Takes a fresh snapshot into a copy, so any conversion to the field types applies to both sides
// alike. A field added to Snapshot must be added to this comparison as well. Category and indexes
// are left to the callers.
bool BaseDiffers(const TLookUpInfo& info, const TInfoRec& record, int client, char option) {
    TLookUpInfo now = info;
    Snapshot(now, record, client, option);
    return now.AgeNearest != info.AgeNearest || now.Agelast != info.Agelast || now.FaceAmount != info.FaceAmount ||
           now.state != info.state || now.BestCat != info.BestCat || now.BestRat != info.BestRat ||
           now.Male != info.Male || now.Smoker != info.Smoker || now.Pref != info.Pref || now.Plus != info.Plus ||
           now.Option != info.Option;
}

// The reference to the array keeps its size known: at most 255 bytes are copied, then the
// terminator. Longer texts are cut.
void CopyCategory(char (&to)[256], const std::string& from) {
    const size_t length = std::min(from.size(), sizeof to - 1);
    std::memcpy(to, from.data(), length);
    to[length] = '\0';
}

}  // namespace

// A description replaces the class wording: age "45" with "Select" gives "45 Select". Without one,
// BuildPPStr supplies the wording and the result starts with a blank.
std::string TLookUpInfo::buildPrefStrVars(bool pref, bool plus, bool smoker, std::string ageText,
                                          const std::string& description) {
    if (!ageText.empty()) ageText += ' ';
    if (!description.empty()) return ageText + description;
    return " " + ageText + Util::BuildPPStr(pref, plus, smoker);
}

std::string TLookUpInfo::GetSFClientInfoStr(const std::string& name, const std::string& faceText) const {
    return GetSFClientInfoStr(name, faceText, Pref != 0, Smoker != 0, Plus != 0);
}

// Class, smoker and plus come from the caller, ages and sex from this entry. The line's own
// leading blank and the one added after the name make two blanks between them.
std::string TLookUpInfo::GetSFClientInfoStr(const std::string& name, const std::string& faceText, bool pref,
                                            bool smoker, bool plus) const {
    const std::string line = " " + std::to_string(Agelast) + "/" + std::to_string(AgeNearest) + " " +
                             Util::GetPrintString(Male ? PS_MALE : PS_FEMALE) + ClassText(pref, plus) +
                             SmokerCode(smoker);
    size_t first = 0;
    // Drops leading zeros and commas but keeps the last character: "050,000" becomes "50,000" and
    // "0" stays "0". Since first stays below the size of a non-empty text, the unsigned
    // subtraction cannot wrap.
    while (faceText.size() - first >= 2 && (faceText[first] == '0' || faceText[first] == ','))
        ++first;
    return TrimmedWhite(name) + " " + line + " " + faceText.substr(first) + " ";
}

void TLookUpArray::AssignBase(char option) {
    const TInfoRec* record = Util::InfoRec();
    if (!record) return;
    for (int i = 0; i < 2; ++i) Snapshot(Lookup[i], *record, i, option);
}

// The category is stored even when there is no record to copy from.
void TLookUpArray::Assignf3(const std::string& category, char option) {
    AssignBase(option);
    for (TLookUpInfo& info : Lookup) CopyCategory(info.category, category);
}

void TLookUpArray::Assignf2(char option, int16_t companyIndex, int16_t productIndex) {
    AssignBase(option);
    for (TLookUpInfo& info : Lookup) {
        info.CompanyIndex = companyIndex;
        info.ProductIndex = productIndex;
    }
}

// Looks at both entries whether or not the case is joint, unlike NotEqualf3.
bool TLookUpArray::NotEqualBase(char option) const {
    const TInfoRec* record = Util::InfoRec();
    if (!record) return false;
    return BaseDiffers(Lookup[0], *record, 0, option) || BaseDiffers(Lookup[1], *record, 1, option);
}

// Not const, because a category starting with "?" is written into the entry. It stays there as a
// wildcard, matching any later category, until Assignf3 stores another.
bool TLookUpArray::NotEqualf3(const std::string& category, char option) {
    const TInfoRec* record = Util::InfoRec();
    if (!record) return false;
    // The second client counts only in a joint case or under option 'S'; otherwise changes to it
    // are ignored.
    const int clients = Util::Context().IsJoint || option == 'S' ? 2 : 1;
    for (int i = 0; i < clients; ++i) {
        TLookUpInfo& info = Lookup[i];
        std::string text = category;
        // "?" stands for "any category": it matches whatever the other side holds.
        if (!text.empty() && text[0] == '?') CopyCategory(info.category, text);
        // Taking over the stored text makes the category test below succeed, so only the base
        // values can still differ.
        if (info.category[0] == '?') text = info.category;
        if (BaseDiffers(info, *record, i, option) || text != info.category) return true;
    }
    return false;
}

bool TLookUpArray::NotEqualf2(char option, int16_t companyIndex, int16_t productIndex) const {
    const TInfoRec* record = Util::InfoRec();
    if (!record) return false;
    for (int i = 0; i < 2; ++i) {
        const TLookUpInfo& info = Lookup[i];
        if (BaseDiffers(info, *record, i, option) || info.CompanyIndex != companyIndex ||
            info.ProductIndex != productIndex)
            return true;
    }
    return false;
}

// Client 0 is answered from the stored entry, clients 1 to 4 from the live record. After a change
// in the engine, client 0 therefore keeps its old flags until the next Assign while the others
// follow at once.
TLookUpArray::ClientFlags TLookUpArray::FlagsOf(int i) const {
    if (i == 0) {
        const TLookUpInfo& info = Lookup[0];
        return {info.Male != 0, info.Smoker != 0, info.Pref != 0, info.Plus != 0};
    }
    const TInfoRec* record = Util::InfoRec();
    if (!record || i < 0 || i >= 5) return {};
    const _clientinfo& c = record->ClientInfo[i];
    return {c.Male != 0, c.Smoker != 0, c.Preferred != 0, c.Plus != 0};
}

std::string TLookUpArray::Sex(int i) const { return Util::GetPrintString(FlagsOf(i).male ? PS_MALE : PS_FEMALE); }

std::string TLookUpArray::buildPrefStr(int i, const std::string& ageText, const std::string& description) const {
    const ClientFlags flags = FlagsOf(i);
    return TLookUpInfo::buildPrefStrVars(flags.pref, flags.plus, flags.smoker, ageText, description);
}

// The index decides only the sex; class and smoker come from the arguments. In a joint case plus
// is dropped whatever the caller passes.
std::string TLookUpArray::buildSexPrefStrVars(int i, bool pref, const std::string& ageText,
                                              const std::string& description, bool smoker, bool plus) const {
    return TrimmedWhite(Sex(i)) + " " +
           TLookUpInfo::buildPrefStrVars(pref, Util::Context().IsJoint ? false : plus, smoker, ageText, description);
}

// noSmoker forces the non-smoker wording; false leaves the client's own flag in force.
std::string TLookUpArray::buildSexPrefStr(int i, const std::string& ageText, const std::string& description,
                                          bool noSmoker) const {
    const ClientFlags flags = FlagsOf(i);
    return buildSexPrefStrVars(i, flags.pref, ageText, description, noSmoker ? false : flags.smoker, flags.plus);
}

// With empty name and face only ages, sex, class and smoker code remain, and the trim removes the
// blanks left around them.
std::string TLookUpArray::GetSFClientInfoStr(int i) const {
    if (i < 0 || i > 1) return {};
    return TrimmedWhite(Lookup[i].GetSFClientInfoStr("", ""));
}

std::string TLookUpArray::BuildClientStr(int i, bool pref, bool smoker, bool plus) const {
    if (i < 0 || i > 1) return {};
    const TInfoRec* record = Util::InfoRec();
    // The length is bounded because a name that fills its field may have no terminator.
    const std::string name = record ? std::string(record->ClientInfo[i].Name, strnlen(record->ClientInfo[i].Name, 41))
                                    : std::string();
    // Zero-filled, so the face is an empty text if the call writes nothing.
    char face[22] = {};
    Util::LocGetPutFaceAmount(false, face, static_cast<int16_t>(i));
    return Lookup[i].GetSFClientInfoStr(name, face, pref, smoker, plus);
}

namespace Util {

// Asks the engine for the client instead of using a stored entry. A blank name becomes a number
// counted from 1, so index 0 gives "Client #1". The zeroed client keeps the text defined, with
// ages 0/0, if nothing is filled in.
std::string GetSFClientInfoStr(int i) {
    _clientinfo client{};
    uint8_t state = 0;
    LocGetPutClientInfo(false, false, static_cast<int16_t>(i), client, state);
    const std::string name = TrimmedWhite(std::string(client.Name, strnlen(client.Name, sizeof client.Name)));
    const std::string label = name.empty() ? "Client #" + std::to_string(i + 1) + " " : name + " ";
    return label + " " + std::to_string(client.ActualAge) + "/" + std::to_string(client.NearestAge) +
           GetPrintString(client.Male ? PS_SF_MALE : PS_SF_FEMALE) + ClassText(client.Preferred, client.Plus) +
           SmokerCode(client.Smoker) + " ";
}

}  // namespace Util
