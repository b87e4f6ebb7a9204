/*
 * Binds the medical window's sources to the running quote through callbacks, so client and mode
 * are looked up at the moment they are asked for. Whether this is a network station other than the
 * master is settled once, while the sources are built. The callbacks keep a reference to context,
 * which must outlive them.
 */
#include "app/core/medical_sources.h"

#include <algorithm>
#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/text_routines.h"
#include "frame/core/program_context.h"

MeduSources MedicalSourcesOfTheQuote(const ProgramContext& context) {
    MeduSources sources;
    sources.client = [&context](int index) {
        MeduSources::Client shown;
        const TInfoRec* record = Util::InfoRec();
        // Index 0 or 1 picks the client; without a record, or for another index, the default-made
        // Client goes back.
        if (!record || index < 0 || index > 1) return shown;
        const _clientinfo& client = record->ClientInfo[index];
        // strnlen stops at the field's size, so a name that fills it without a terminator is still
        // read within bounds.
        shown.name.assign(client.Name, strnlen(client.Name, sizeof client.Name));
        shown.client.actualAge = client.ActualAge;
        shown.client.nearestAge = client.NearestAge;
        shown.client.male = client.Male != 0;
        shown.client.smoker = client.Smoker != 0;
        // The face the client window shows; none without engine.
        shown.client.face = std::max(0.0, Util::LocGetFaceAmountFigure(static_cast<int16_t>(index)));
        shown.smokerText = Util::GetSmokerStr(context, index);
        return shown;
    };
    sources.criticalIllness = [&context] { return context.IsCI != 0; };
    sources.joint = [&context] { return context.IsJoint != 0; };
    const TInfoRec* record = Util::InfoRec();
    sources.networkNotMaster = record && record->Network != 0 && !record->Master;
    return sources;
}
