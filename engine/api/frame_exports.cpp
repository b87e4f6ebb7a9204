/*
 * Works out a person's age in two ways from broken-down dates, and builds the user text for the
 * window captions. The two age functions are plain arithmetic on their arguments and need no
 * engine. The caption function goes through WithEngine, because the settings record decides
 * whether there is a user to show.
 */
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/xrfile.h"
#include "engine/quote/lookup/engine.h"

extern "C" int16_t GetActualAge(const Dzebtm* birth, const Dzebtm* reference) {
    if (!birth || !reference || birth->tm_mday == 0 || birth->tm_mon == 0) return 0;
    int age = reference->tm_year - birth->tm_year;
    // The birthday has not come round yet in the reference year: born 14 December 1980, on 13
    // December 2015 the difference of 35 becomes 34.
    if (reference->tm_mon < birth->tm_mon ||
        (reference->tm_mon == birth->tm_mon && reference->tm_mday < birth->tm_mday))
        --age;
    return static_cast<int16_t>(age > 0 ? age : 0);
}

extern "C" int16_t GetNearestAge(const Dzebtm* birth, const Dzebtm* reference) {
    if (!birth || !reference || birth->tm_mday == 0 || birth->tm_mon == 0) return 0;
    int age = reference->tm_year - birth->tm_year;
    const int months = birth->tm_mon - reference->tm_mon;
    // More than half a year before the birthday, the last one is nearer. Born 20 September 1980,
    // on 10 March 2016: 36, months 6, day 10 before 20, so 35; from 20 March on it stays 36.
    if (months > 6 || (months == 6 && reference->tm_mday < birth->tm_mday)) --age;
    if (months < -6 || (months == -6 && reference->tm_mday >= birth->tm_mday)) ++age;
    return static_cast<int16_t>(age > 0 ? age : 0);
}

extern "C" void WhoAmI(char* buffer) {
    if (!buffer) return;
    // Emptied first, so that every early way out leaves a valid, empty text.
    buffer[0] = '\0';
    WithEngine("WhoAmI Error", 0, [buffer](_Engine& engine) {
        const TInfoRec& record = *engine.GetInfoRec();
        if (record.Network == 0) return 0;
        if (record.Master) {
            std::strcpy(buffer, "   (MASTER)");
            return 0;
        }
        // A user's process works in users\<ID>\ and shares the log two up.
        if (!FileExists("..\\..\\UserID.Log")) {
            xrfile log;
            log.Create("..\\..\\UserID.Log", true);
            log.Close();
        }
        char folder[PATH_MAX];
        if (!getcwd(folder, sizeof folder)) throw ExceptionError("Current folder unknown");
        std::string name = folder;
        name = name.substr(name.find_last_of('/') + 1);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        const std::string text = "   (" + name + ")";
        // Cut to 20 characters: a name of up to 15 keeps its closing bracket.
        std::snprintf(buffer, WhoAmISize, "%s", text.c_str());
        return 0;
    });
}
