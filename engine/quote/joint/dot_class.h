#pragma once
// The joint array entry and DotClass, the base of the joint-life object: it holds
// the two clients and the joint type and decides, product by product, the
// equivalent single life of the joint products that are settled only when quoted.

#include <cstdint>
#include <initializer_list>

struct _clientinfo;
struct TFraggle;

#pragma pack(push, 1)
// JointAgeEntry, 8 bytes, in memory only (the joint array):
//   0 ProductCode (4, no terminator)  4 SavedCategory  5 Category  6 Age (signed)
//   7 Flags (bit 0 male, 1 smoker, 2 preferred, 3 preferred-plus)
// Category ' ' empty slot, 'Z' any rate category, '.' decided when quoted, else
// the one rate category letter; Age -1: priced from both lives.
struct JointAgeEntry {
    char ProductCode[4];
    char SavedCategory;
    char Category;
    int8_t Age;
    uint8_t Flags;
};
static_assert(sizeof(JointAgeEntry) == 8);
#pragma pack(pop)

enum : uint8_t {
    kJointMale = 0x01,
    kJointSmoker = 0x02,
    kJointPreferred = 0x04,
    kJointPlus = 0x08,
};

// What DotClass needs of the engine while a product is being quoted.
class JointProductEngine {
public:
    virtual ~JointProductEngine() = default;
    // The current product's code is one of codes.
    virtual bool IsProdCodeIn(std::initializer_list<const char*> codes) const = 0;
    // Fills fraggle from client 0 or 1.
    virtual void LoadFraggle(TFraggle& fraggle, int client) = 0;
    virtual bool GetClassSubstituted() const = 0;
    virtual void SetClassSubstituted(bool on) = 0;
    // The product has rates for the class (the product record's availability flags).
    virtual bool HasClassRates(int preferred, int smoker) const = 0;
    // The premium of one life at one age for the current product: 1, or 0 when
    // the product cannot price that life at that age.
    virtual int16_t PriceSingleLife(TFraggle& fraggle, int clientNum, int age, double& premium) = 0;
};

class DotClass {
public:
    // firstClient: the first of the settings record's client records; the second follows it.
    explicit DotClass(_clientinfo* firstClient);

    // 1: EquivalentAge and entry.Age hold -1 or a found age; 0: the product has no joint age.
    int16_t ApplyProductRule(int16_t notPreferred, TFraggle& fraggle, JointAgeEntry& entry,
                             JointProductEngine& engine);
    // The search for the single life whose premium is nearest 95% of both lives' premiums.
    int16_t FindEquivalentAge(int16_t notPreferred, TFraggle& fraggle, JointAgeEntry& entry,
                              JointProductEngine& engine);
    int16_t SingleLifePremium(TFraggle& fraggle, int clientNum, int age, double& premium,
                              JointProductEngine& engine);
    // 1 female non-smoker, 2 female smoker, 3 male non-smoker, 4 male smoker (sex 0 male).
    static int ClassRank(int sex, int smoker);

    _clientinfo* Clients[2];
    int16_t EquivalentAge = 0;
    JointAgeEntry CurrentEntry{};
    char JointType = '1';
};
