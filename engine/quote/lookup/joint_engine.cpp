// The engine's joint-life switches: joint quoting on and off, the joint array
// rebuilt for the stored clients, and the listing of its entries.

#include "engine/base/exception_error.h"
#include "engine/base/info_rec.h"
#include "engine/quote/lookup/joint_class.h"
#include "engine/quote/lookup/visible_engine.h"

_VisibleEngine::JointHolder::JointHolder() = default;

_VisibleEngine::JointHolder::~JointHolder() {
    if (object && ActiveJointClass() == object.get()) SetActiveJointClass(nullptr);
}

void _VisibleEngine::SetEngineJoint(bool on) {
    SetUsingJoint(on ? -1 : 0);
    if (!on) return;
    TInfoRec* info = GetInfoRec();
    if (!info) throw ExceptionError("SetEngineJoint", "no settings record");
    if (!joint_.object) joint_.object = std::make_unique<JointClass>(info->ClientInfo);
    SetActiveJointClass(joint_.object.get());
    joint_.object->Recalculate(*info, JointClass::ArraySize);
}

int16_t _VisibleEngine::GetJointEqu(int index, TDJointEqu& out) {
    return joint_.object ? joint_.object->GetEntry(index, out) : 0;
}

void _VisibleEngine::RecalculateJointAge() {
    TInfoRec* info = GetInfoRec();
    if (joint_.object && info) joint_.object->Recalculate(*info, JointClass::ArraySize);
}

char _VisibleEngine::GetJointClassFirstToDie() const { return joint_.object ? joint_.object->JointType : '4'; }

JointClass* _VisibleEngine::Joint() const { return joint_.object.get(); }
