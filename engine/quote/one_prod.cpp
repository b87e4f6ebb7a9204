/*
 * Settles which sex category and which maximum issue age apply to a client, combining the current
 * product record with the client's state. The unisex test leaves its result in unisex_, which
 * later queries read, so it reflects the last client tested.
 */
#include "engine/quote/one_prod.h"

#include <algorithm>

// The RejectContext base is constructed after Reject_, so Reject_ may only keep this reference
// during its own construction.
_OneProd::_OneProd(const char* settingsName, char modeChar)
    : _WholeLife(settingsName, modeChar), Reject_(static_cast<RejectContext&>(*this)) {}

_OneProd::~_OneProd() = default;

bool _OneProd::UsesNearestAge() { return _Prod::Record().nearestAge != 0; }

void _OneProd::SetSexNum(TFraggle& fraggle) {
    fraggle.SexNum = ClientMale(fraggle.ClientInfoNum) ? 0 : 1;
    // The unisex test comes second because its result replaces the sex just set.
    if (CheckUnisexState(fraggle)) fraggle.SexNum = 2;
}

bool _OneProd::CheckUnisexState(const TFraggle& fraggle) {
    unisex_ = false;
    if (IsCanadian() || GetStateWord() != 0 || fraggle.StateNum < 2) return unisex_;
    // States are packed eight to a byte from the lowest bit: state 10 gives bit 9, which is byte
    // 1, bit 1.
    int bit = fraggle.StateNum - 1;
    if (bit / 8 >= static_cast<int>(sizeof _Prod::Record().unisexStates)) return unisex_;
    unisex_ = (_Prod::Record().unisexStates[bit / 8] >> (bit % 8)) & 1;
    return unisex_;
}

int _OneProd::GetMaxIssueAge(const TFraggle& fraggle) {
    const ProductRecord& record = _Prod::Record();
    int maximum = 100;
    if (!IsCanadian()) {
        // Some states cap the issue age below the product's own maximum.
        uint8_t state = 0;
        switch (fraggle.StateNum) {
            case 10: state = record.stateMaxAges975[0]; break;
            case 15: state = record.stateMaxAges957[4]; break;
            case 21: state = record.stateMaxAges975[1]; break;
            case 31: state = record.stateMaxAges957[1]; break;
            case 33: state = record.stateMaxAges963[1]; break;
            case 38: state = record.stateMaxAges963[0]; break;
            case 39: state = record.stateMaxAges957[2]; break;
            case 44: state = record.stateMaxAges957[3]; break;
            case 48: state = record.stateMaxAges957[0]; break;
            case 52: state = record.maximumIssueAgeState52; break;
            default: break;
        }
        if (state != 0) maximum = state;
    }
    // The lower limit wins: a state cap of 75 with a class maximum of 80 gives 75. A zero cap
    // leaves the limit at 100, giving 80.
    int classMaximum = record.maximumIssueAge[fraggle.Pref != 0 ? 1 : 0][fraggle.Smoker != 0 ? 1 : 0];
    return std::min(maximum, classMaximum);
}
