#pragma once
// What the quote services' tests over the demo data share: the demo set
// started as the program starts it, and the first client set in the settings
// record.

#include <gtest/gtest.h>

#include "frame/core/engine_wrappers.h"
#include "tests/frame/core/frame_fixture.h"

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
