/*
 * Settles the joint products whose equivalent age is left open until they are quoted.
 * ApplyProductRule sorts a product by its code: priced from both lives, no joint age, or a search
 * by FindEquivalentAge. The search prices both clients through the engine, takes 95% of the sum as
 * its target and scans ages in each sex and smoking class for the nearest single-life premium. The
 * client records are changed on the way and put back by SavedClients; the result goes to the
 * entry, CurrentEntry and the caller's fraggle.
 */
#include "engine/quote/joint/dot_class.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"

DotClass::DotClass(_clientinfo* firstClient) : Clients{firstClient, firstClient + 1} {}

int DotClass::ClassRank(int sex, int smoker) {
    return (sex == 0 ? 3 : 1) + (smoker ? 1 : 0);
}

int16_t DotClass::ApplyProductRule(int16_t notPreferred, TFraggle& fraggle, JointAgeEntry& entry,
                                   JointProductEngine& engine) {
    // 0 stands until a rule succeeds, so a refusal does not keep an earlier product's age.
    EquivalentAge = 0;
    auto bothLives = [&]() -> int16_t {
        EquivalentAge = -1;
        entry.Age = -1;
        return 1;
    };
    if (engine.IsProdCodeIn({"NOSR", "INSD", "NORW", "INDU", "INPU", "INUP", "NOTW", "NOWT"}) &&
        (JointType == '1' || JointType == '2'))
        return bothLives();
    if (JointType != '1') return 0;
    if (engine.IsProdCodeIn({"STAT", "STAP", "STAX", "CATN", "GREA", "CAUN", "CANR", "CASN", "MASN",
                             "MANT", "CAVN", "GRAE", "CAWN", "MAPN", "MAQN", "MARN", "MAWN", "LAUU",
                             "LASU", "SSQA", "SSPQ", "SSTA", "SSPT", "AXPL", "AXCB", "AXBP", "AXLA",
                             "WEPC", "WESC", "TOZZ", "TOAR", "TOBR", "TOCR", "TOFR", "TOIR", "WECT",
                             "EQNX", "EQYN", "EQZN", "EMPI", "EQTU", "EQUJ", "EQUT", "EQPT", "SUNL",
                             "SUPN", "TORD", "FORE", "FOPR", "COTL", "COLE", "AMEM", "AMSE", "AMES",
                             "SUTL", "SUPT"}))
        return bothLives();
    if (engine.IsProdCodeIn({"ROYA", "ROPY", "ROYD", "ROEY"})) {
        if (std::abs(Clients[0]->NearestAge - Clients[1]->NearestAge) > 24) return 0;
        return bothLives();
    }
    if (engine.IsProdCodeIn({"TRPA", "TRAE", "TRRA", "TRNE", "TRPN", "TRSA"})) {
        // When the search fails the category stays as it was; 'Z' is written only together with a
        // found age.
        if (!FindEquivalentAge(notPreferred, fraggle, entry, engine)) return 0;
        entry.Category = 'Z';
        return 1;
    }
    return 0;
}

namespace {

// Puts the clients' class flags and the second client's face amount back when
// the search ends, whatever its outcome.
class SavedClients {
public:
    explicit SavedClients(_clientinfo* const* clients) : clients_(clients) {
        for (int i = 0; i < 2; ++i) {
            preferred_[i] = clients[i]->Preferred;
            plus_[i] = clients[i]->Plus;
        }
        secondFace_ = clients[1]->FaceAmount;
    }
    ~SavedClients() {
        for (int i = 0; i < 2; ++i) {
            clients_[i]->Preferred = preferred_[i];
            clients_[i]->Plus = plus_[i];
        }
        // The search prices the second life on the first life's face; left in
        // the settings record that face would be saved as the second client's own.
        clients_[1]->FaceAmount = secondFace_;
    }
    SavedClients(const SavedClients&) = delete;
    SavedClients& operator=(const SavedClients&) = delete;

private:
    // Points into the DotClass object's own array, so the guard must not outlive that object.
    _clientinfo* const* clients_;
    uint8_t preferred_[2];
    uint8_t plus_[2];
    float secondFace_;
};

}  // namespace

int16_t DotClass::FindEquivalentAge(int16_t notPreferred, TFraggle& fraggle, JointAgeEntry& entry,
                                    JointProductEngine& engine) {
    // Must stand before the first change to the clients, because it saves what it finds; its
    // destructor then covers each return below.
    SavedClients saved(Clients);
    if (notPreferred) {
        for (_clientinfo* client : Clients) client->Preferred = client->Plus = 0;
    } else if (!Clients[0]->Preferred && !Clients[1]->Preferred) {
        for (_clientinfo* client : Clients) client->Preferred = client->Plus = 1;
    }
    // After the step above both clients are non-preferred only when notPreferred was given. For
    // the four codes listed the engine keeps the setting it already had.
    if (!engine.IsProdCodeIn({"TRAE", "TRRA", "TRNE", "TRSA"}))
        engine.SetClassSubstituted(!Clients[0]->Preferred && !Clients[1]->Preferred);

    TFraggle work{};
    double lifePremium[2] = {};
    int youngest = 0;
    // Client 0 comes last on purpose: work then still holds that client's data, and the scan below
    // prices for client 0.
    for (int client : {1, 0}) {
        engine.LoadFraggle(work, client);
        work.WorkingAge = work.OrigAge;
        Clients[client]->FaceAmount = Clients[0]->FaceAmount;
        if (!engine.GetClassSubstituted() && engine.IsProdCodeIn({"TRPA", "TRPN"})) work.Plus = 1;
        // Young men are priced as 31 for their own premium and for the search's start.
        if (work.SexNum == 0 && work.OrigAge <= 30) work.OrigAge = work.WorkingAge = 31;
        // Uses the age after the raise to 31, so a man of 28 with a woman of 40 gives 31 and a
        // scan starting at 26.
        youngest = client == 1 ? work.OrigAge : std::min<int>(youngest, work.OrigAge);
        // Without both premiums there is no target, so one life that cannot be priced ends the
        // search.
        if (!SingleLifePremium(work, client, work.OrigAge, lifePremium[client], engine)) return 0;
    }

    const int startAge = std::max(0, youngest - 5);
    // Premiums of 400 and 600 give a target of 950.
    const double target = 0.95 * (lifePremium[0] + lifePremium[1]);
    int pref = notPreferred ? 0 : 1;
    work.Pref = static_cast<char>(pref);
    // Runs at most twice: a pass with pref 1 that finds no candidate is followed by one with pref
    // 0, and with notPreferred set only the latter runs.
    for (;;) {
        double candidate[2][2] = {};
        int candidateAge[2][2] = {};
        for (int s = 0; s < 2; ++s) {
            for (int k = 0; k < 2; ++k) {
                // A class without rates keeps candidate 0, which the choice below skips.
                if (!engine.HasClassRates(pref, k)) continue;
                work.SexNum = static_cast<int16_t>(s);
                work.Smoker = static_cast<char>(k);
                double bestDistance = 100000.0;
                double highest = 0.0;
                for (int age = startAge; age <= 99; ++age) {
                    double premium = 0;
                    if (!SingleLifePremium(work, 0, age, premium, engine)) continue;
                    highest = std::max(highest, premium);
                    const double distance = std::fabs(premium - target);
                    // Premiums rise with age: once past the target and moving away, stop.
                    if (distance > bestDistance && premium > target) break;
                    // On equal distance the younger age stays. With target 950 and premiums of
                    // 900, 940 and 985 at ages 50, 51 and 52, the distances are 50, 10 and 35: age
                    // 51 is kept and the scan stops at 52.
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        candidate[s][k] = premium;
                        candidateAge[s][k] = age;
                    }
                }
                // A class whose premiums all stay below the target is dropped, however near it
                // comes: a highest premium of 940 does not serve a target of 950.
                if (target > highest) candidate[s][k] = 0;
            }
        }
        int chosenSex = -1, chosenSmoker = 0;
        double chosenDistance = 0;
        for (int s = 0; s < 2; ++s) {
            for (int k = 0; k < 2; ++k) {
                if (candidate[s][k] == 0) continue;
                const double distance = std::fabs(candidate[s][k] - target);
                // At equal distance the lower ClassRank wins. Men are visited first, so without
                // the rank test a woman's class could not win a tie.
                if (chosenSex < 0 || distance < chosenDistance ||
                    (distance == chosenDistance && ClassRank(s, k) < ClassRank(chosenSex, chosenSmoker))) {
                    chosenSex = s;
                    chosenSmoker = k;
                    chosenDistance = distance;
                }
            }
        }
        if (chosenSex >= 0) {
            const int age = candidateAge[chosenSex][chosenSmoker];
            const bool preferred = !engine.GetClassSubstituted();
            const bool plus = engine.IsProdCodeIn({"TRPA", "TRAE", "TRRA", "TRNE", "TRPN", "TRSA"}) &&
                              preferred && JointType == '1';
            // A preferred-plus male non-smoker gives 1 + 4 + 8 = 13.
            const uint8_t flags = static_cast<uint8_t>((chosenSex == 0 ? kJointMale : 0) |
                                                       (chosenSmoker ? kJointSmoker : 0) |
                                                       (preferred ? kJointPreferred : 0) | (plus ? kJointPlus : 0));
            EquivalentAge = static_cast<int16_t>(age);
            // The scan ends at 99, so the age fits the signed byte.
            entry.Age = static_cast<int8_t>(age);
            entry.Flags = flags;
            CurrentEntry.Age = static_cast<int8_t>(age);
            CurrentEntry.Flags = flags;
            // The caller's fraggle is written only here; the search works on its own copy, so a
            // failed search leaves it unchanged.
            fraggle.SexNum = static_cast<int16_t>(chosenSex);
            fraggle.Smoker = static_cast<char>(chosenSmoker);
            fraggle.OrigAge = static_cast<int16_t>(age);
            fraggle.Pref = preferred ? 1 : 0;
            fraggle.Plus = plus ? 1 : 0;
            return 1;
        }
        if (pref == 0) return 0;
        pref = 0;
    }
}

int16_t DotClass::SingleLifePremium(TFraggle& fraggle, int clientNum, int age, double& premium,
                                    JointProductEngine& engine) {
    // Zeroed before the call, so the caller does not read an earlier premium if pricing fails.
    premium = 0.0;
    return engine.PriceSingleLife(fraggle, clientNum, age, premium);
}
