#pragma once
// What the quote services' tests over the demo data share: the demo set
// started as the program starts it, the first client set in the settings
// record, and the engine's figure texts read back to compare with.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "frame/core/engine_wrappers.h"
#include "tests/frame/core/frame_fixture.h"

// A figure text of the engine ("1,234.50") as its number; none for a reason,
// "N/A" or anything else that is no figure.
inline std::optional<double> ParsePremiumFigure(const std::string& text) {
    std::string digits;
    bool point = false, any = false;
    for (char c : text) {
        if (c == ',' && !point && any) continue;
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            any = true;
        } else {
            return std::nullopt;
        }
        digits += c;
    }
    if (!any) return std::nullopt;
    return std::strtod(digits.c_str(), nullptr);
}

class DemoQuoteTest : public FrameTest {
protected:
    void SetUp() override {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
    }

    static void SetFirstClient(int age, bool male, bool smoker, bool preferred, float face) {
        _clientinfo client{};
        uint8_t state = 0;
        Util::LocGetPutClientInfo(false, false, 0, client, state);
        client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
        client.Male = male ? 255 : 0;
        client.Smoker = smoker ? 1 : 0;
        client.Preferred = preferred ? 1 : 0;
        client.FaceAmount = face;
        Util::LocGetPutClientInfo(true, false, 0, client, state);
    }
};
