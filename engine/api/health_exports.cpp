/*
 * Keeps one health object for the process and puts a flat function in front of each of its
 * operations. CSideHealthClassInit must come first: it makes the object and installs it as the
 * source from which the engine takes health results. After that almost every call runs through
 * WithHealth, which supplies the object and turns a reported failure into the function's own
 * fallback value. CSideHealthClassDestruct takes the object out of the engine before freeing it,
 * after which Init may make a new one.
 */
#include "engine/api/health_exports.h"

#include <cstring>
#include <memory>
#include <new>

#include "engine/api/api_state.h"
#include "engine/quote/lookup/health_info.h"
#include "engine/health/health_info.h"

namespace {

// Sole owner of the object. SetHealthResultSource gets only a bare pointer to it, so the object
// must stay alive for as long as it is installed there.
std::unique_ptr<health::_HealthInfo> g_health;

// Runs body on the health object; without one, or when it throws, returns
// fallback (a failure reported under operation).
template <typename Result, typename Body>
Result WithHealth(const char* operation, Result fallback, Body body) {
    // Result is deduced from fallback, which is why callers write int16_t{0} and not a plain 0. A
    // missing object is not reported, so the caller cannot tell it from a failure by the value
    // alone.
    health::_HealthInfo* info = g_health.get();
    if (!info) return fallback;
    try {
        return body(*info);
    } catch (const ExceptionError& e) {
        ReportFailure(operation, e);
    } catch (const std::bad_alloc&) {
        // ReportFailure is given an ExceptionError in both cases, so the memory failure is wrapped
        // in one.
        ReportFailure(operation, ExceptionError("out of memory"));
    }
    return fallback;
}

// Statuses run from 0 to 3. The check guards the two calls that bring in a status to be stored,
// the written record's and the new one of a rename.
bool ValidStatus(uint8_t status) { return status < 4; }

}  // namespace

extern "C" int16_t CSideHealthClassInit(int16_t networkNotMaster) {
    // A second call keeps the existing object and ignores its argument; to change to the other
    // health.dat, the object must be destroyed first.
    if (g_health) return 1;
    try {
        // The nothrow form yields null when memory runs out, which the next line turns into an
        // ordinary reported failure. g_health then stays empty, so a later call can try again.
        g_health.reset(new (std::nothrow) health::_HealthInfo(networkNotMaster ? "..\\..\\health.dat" : "health.dat"));
        if (!g_health) throw ExceptionError("HealthInfo space could not be allocated, out of memory");
    } catch (const ExceptionError& e) {
        ReportFailure("Initialization Failed, ", e);
        return 0;
    }
    SetHealthResultSource(g_health.get());
    return 1;
}

extern "C" void CSideHealthClassDestruct() {
    if (!g_health) return;
    // The installed source is learned only by replacing it, so null goes in first and a foreign
    // source is put back. This has to happen before the reset, or the engine would be left with a
    // pointer to a freed object.
    HealthResultSource* installed = SetHealthResultSource(nullptr);
    // A source another part installed meanwhile stays.
    if (installed != g_health.get()) SetHealthResultSource(installed);
    g_health.reset();
}

extern "C" int32_t CSideGetHealthResult(const char* code, uint8_t status, int16_t slot) {
    return WithHealth("CSideGetHealthResult", int32_t{hrDoNotKnow},
                      [&](health::_HealthInfo& info) -> int32_t { return info.GetHealthResult(code, status, slot); });
}

extern "C" int32_t CSideDoProductValidation(int16_t validateAll, const char* code, uint8_t status,
                                            THealthClient* client, int16_t age, int16_t male) {
    // Tested here because the body below dereferences client to pass it by reference.
    if (!client) return hrDoNotKnow;
    return WithHealth("CSideDoProductValidation", int32_t{hrDoNotKnow}, [&](health::_HealthInfo& info) -> int32_t {
        return info.DoProductValidation(validateAll != 0, code, status, *client, age, male != 0);
    });
}

extern "C" const char* CSideGetHealthRejectString() {
    return g_health ? g_health->RejectText() : "";
}

extern "C" int16_t CSideReadProdRecord(const char* code, uint8_t status, THealthProdRecord* record) {
    if (!record) return 0;
    return WithHealth("CSideReadProdRecord", int16_t{0}, [&](health::_HealthInfo& info) -> int16_t {
        return info.ReadProdRecord(code, status, *record, false) ? 1 : 0;
    });
}

extern "C" int16_t CSideWriteProdRecord(THealthProdRecord* record, int16_t isNew, int16_t* index) {
    if (!record || !ValidStatus(record->ProductHeader.HdrBase.HealthStatus)) return 0;
    return WithHealth("CSideWriteProdRecord", int16_t{0}, [&](health::_HealthInfo& info) -> int16_t {
        return info.WriteProdRecord(*record, isNew != 0, index) ? 1 : 0;
    });
}

extern "C" int16_t CSideDoesProdExist(const char* code, uint8_t status) {
    // Record numbers start at 0, so only a negative answer means that nothing was found.
    return WithHealth("CSideDoesProdExist", int16_t{0},
                      [&](health::_HealthInfo& info) -> int16_t { return info.FindRecord(code, status) >= 0 ? 1 : 0; });
}

extern "C" int16_t CSideDoesSecondaryProdExist(const char* code, uint8_t status, char* primaryCode) {
    return WithHealth("CSideDoesSecondaryProdExist", int16_t{0}, [&](health::_HealthInfo& info) -> int16_t {
        return info.FindRecordOrSecondary(code, status, primaryCode) >= 0 ? 1 : 0;
    });
}

extern "C" int16_t CSideRename(const char* code, uint8_t status, const char* newCode, uint8_t newStatus) {
    // A bad new status gives the same -1 as a missing object or a failure, but without a report.
    if (!ValidStatus(newStatus)) return -1;
    return WithHealth("CSideRename", int16_t{-1}, [&](health::_HealthInfo& info) -> int16_t {
        return static_cast<int16_t>(info.Rename(code, status, newCode, newStatus));
    });
}

extern "C" int16_t CSideCopyAll(const char* code, const char* newCode) {
    return WithHealth("CSideCopyAll", int16_t{-1}, [&](health::_HealthInfo& info) -> int16_t {
        return static_cast<int16_t>(info.CopyAll(code, newCode));
    });
}

extern "C" int16_t CSideAddRemoveSecondaryCode(int16_t add, int16_t allStatuses, const char* code,
                                               const char* secondaryCode, uint8_t status) {
    return WithHealth("CSideAddRemoveSecondaryCode", int16_t{0}, [&](health::_HealthInfo& info) -> int16_t {
        return info.AddRemoveSecondaryCode(add != 0, allStatuses != 0, code, secondaryCode, status) ? 1 : 0;
    });
}

extern "C" int16_t CSideDeleteProdRecord(const char* code, uint8_t status, int16_t allStatuses) {
    return WithHealth("CSideDeleteProdRecord", int16_t{0}, [&](health::_HealthInfo& info) -> int16_t {
        return info.DeleteProdRecord(code, status, allStatuses != 0) ? 1 : 0;
    });
}

extern "C" int16_t CSideGetNumHeaders() {
    return WithHealth("CSideGetNumHeaders", int16_t{0},
                      [](health::_HealthInfo& info) -> int16_t { return static_cast<int16_t>(info.GetNumHeaders()); });
}

extern "C" char* CSideGetProdCode(int16_t index, char* output) {
    // Emptied before the lookup: without the object or on failure the caller gets its own buffer
    // back, holding an empty string.
    if (output) output[0] = '\0';
    return WithHealth("CSideGetProdCode", output,
                      [&](health::_HealthInfo& info) { return info.GetProdCode(index, output); });
}

extern "C" void CSideReOptimize() {
    WithHealth("CSideReOptimize", 0, [](health::_HealthInfo& info) {
        info.ReOptimize();
        // WithHealth needs a value to return, so this 0 only satisfies it and is dropped.
        return 0;
    });
}

extern "C" void* CSideDebug(void* pointer) { return pointer; }
