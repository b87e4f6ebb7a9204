#pragma once
// What the engine benches do the same way: a whole-category lookup for the
// usual client, and reading files whole as a program that wanted only their
// bytes would.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/lookup.h"

// Two weeks after the demo data's date, 12:00 UTC, so that ages do not drift.
inline int64_t BenchQuoteDay() { return 1797336000; }

// Every product of one category for a 35-year-old male non-smoker at 250,000,
// annual premiums; the number of result rows.
inline int LookUpCategory(char letter) {
    _Engine& engine = *ApiEngine();
    TInfoRec& info = *engine.GetInfoRec();
    _clientinfo& client = info.ClientInfo[0];
    client.FaceAmount = 250000;
    client.ActualAge = client.NearestAge = 35;
    client.Male = 255;
    client.Smoker = 0;
    client.Preferred = 0;
    client.Plus = 0;
    info.NumberInsured = 1;
    TDFraggleArray clients{};
    clients.Fraggle[1].ClientNum = 1;
    THealthLookupRecord health{};
    int16_t count = 0;
    const char categories[2] = {letter, '\0'};
    return LookUpAllCompanies(engine, 0, categories, OptionBit(ODAnnual), clients, count, nullptr, false, 0, "", 0,
                              health);
}

// Reads every file whole into one buffer kept between calls.
inline void ReadWholeFiles(const std::vector<std::string>& names) {
    static std::vector<char> buffer;
    for (const std::string& name : names) {
        const int descriptor = ::open(name.c_str(), O_RDONLY);
        if (descriptor < 0) throw std::runtime_error("cannot open " + name);
        struct stat st {};
        ::fstat(descriptor, &st);
        if (buffer.size() < static_cast<size_t>(st.st_size)) buffer.resize(static_cast<size_t>(st.st_size));
        for (ssize_t done = 0; done < st.st_size;) {
            const ssize_t got = ::read(descriptor, buffer.data() + done, static_cast<size_t>(st.st_size - done));
            if (got <= 0) break;
            done += got;
        }
        ::close(descriptor);
    }
}
