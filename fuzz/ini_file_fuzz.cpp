// Ini files (the provincial tax file): loaded and asked for keys; a value is
// converted as the C library converts it.

#include <cstdlib>
#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/base/file_ini.h"
#include "engine/base/xrstring.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("PROVTAX.INI", data, size);
    try {
        FileIni ini("PROVTAX.INI");
        ini.Load();
        xrstring value;
        float number = 0;
        ini.GetString("ON", "Rate", value);
        ini.GetFloat("ON", "Rate", number);
        ini.GetString("", "", value);
        ini.Find("BC", "Tax");
        if (ini.GetString("ON", "Tax", value) && ini.GetFloat("ON", "Tax", number)) {
            const float expected = static_cast<float>(std::strtod(value.GetData(), nullptr));
            const bool bothNaN = number != number && expected != expected;
            if (!bothNaN && std::memcmp(&number, &expected, sizeof number) != 0) __builtin_trap();
        }
    } catch (const ExceptionError&) {
    }
    return 0;
}
