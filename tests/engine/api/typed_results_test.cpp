// The typed result exports beside the text ones, over the demo data: every
// figure they hand back is the number the text export prints, and where the
// text shows none (a reject reason, "N/A") they hand back none.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/api/exports.h"
#include "engine/base/money_text.h"
#include "engine/base/option_set.h"
#include "tests/engine/api/export_fixture.h"

namespace {

using namespace export_fixture;

using TypedResults = DemoExportTest;
using NoEngine = ExportTest;

// The inputs that differ from quote to quote. The first three go into the engine's client record
// through StoreTypedClient, while options is handed to the lookup itself.
struct TypedClient {
    int age;
    bool smoker;
    float face;
    TOptionSet options;
};

// Reads client 0's record, changes five fields and writes it back, so whatever else the record
// holds goes back as the engine gave it. Both ages get the same value, so it makes no difference
// which of the two a product goes by.
void StoreTypedClient(const TypedClient& c) {
    _clientinfo client{};
    uint8_t state = 0;
    GetPutClientInfo(0, 0, 0, &client, &state);
    client.ActualAge = client.NearestAge = static_cast<int16_t>(c.age);
    client.Male = 255;
    client.Smoker = c.smoker ? 1 : 0;
    client.FaceAmount = c.face;
    GetPutClientInfo(1, 0, 0, &client, &state);
}

// Quotes one category for the clients the engine holds, so StoreTypedClient has to run first. The
// result is the row count, and it bounds the row index passed to the line, figure and reason
// exports.
int LookUpCategory(char letter, TOptionSet options) {
    TDFraggleArray clients{};
    LoadFraggle(&clients.Fraggle[0], 0);
    LoadFraggle(&clients.Fraggle[1], 1);
    const char letters[2] = {letter, '\0'};
    int16_t count = 0;
    THealthLookupRecord health{};
    return F3LookUp(0, letters, options, &clients, &count, nullptr, 0, 0, "", 0, &health);
}

// The text a figure export's flag and number stand for.
std::string FigureText(uint8_t has, double figure) { return has ? MoneyText::PremiumField(figure) : "none"; }

}  // namespace

TEST_F(TypedResults, FiguresAreTheNumbersTheTextsPrint) {
    ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1);
    const TOptionSet annual = OptionBit(ODAnnual);
    const TOptionSet monthly = OptionBit(ODMonthly) | OptionBit(ODAnnualModal);
    const TOptionSet waiver = OptionBit(ODAnnual) | OptionBit(ODDoWaiver);
    // The last client is past most issue ages, so that rows carry reasons.
    const TypedClient clients[] = {
        {35, false, 250000, annual}, {45, true, 1000000, monthly}, {28, false, 100000, waiver},
        {60, false, 2500000, monthly}, {85, true, 250000, annual},
    };
    // Both counts must end above zero. Otherwise lookups with no rows, or rows all of one kind,
    // would pass without having compared figures and their absence.
    int figures = 0, withoutFigure = 0;
    for (const TypedClient& client : clients) {
        StoreTypedClient(client);
        for (int category = 0; category < GetWinCatCount(); ++category) {
            const char letter = GetCatILetter(category);
            const int rows = LookUpCategory(letter, client.options);
            for (int i = 0; i < rows; ++i) {
                char t[10][101] = {};
                GetSingleProductLine(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], i);
                TProductLineFigures row;
                // The fill makes a field the export leaves unwritten visible: an untouched flag
                // reads 0xAB, not 0, and so counts as a figure that is present.
                std::memset(&row, 0xAB, sizeof row);
                GetSingleProductFigures(&row, i);
                const std::string where = std::string(1, letter) + " age " + std::to_string(client.age) + " row " +
                                          std::to_string(i) + " " + t[1] + " " + t[4];
                const bool rejected = GetCompRejectReason(i) != 0;
                // Turns a rejected or "N/A" row into the same "none" that FigureText gives for a
                // zero flag. One string comparison then checks both the flag and the number as
                // printed.
                const std::string premium = rejected || std::strcmp(t[6], "N/A") == 0 ? "none" : t[6];
                const std::string second = rejected || std::strcmp(t[7], "N/A") == 0 ? "none" : t[7];
                EXPECT_EQ(FigureText(row.HasPremium, row.Premium), premium) << where;
                EXPECT_EQ(FigureText(row.HasSecondPremium, row.SecondPremium), second) << where;
                // The flags are added as numbers, so a row with both premiums counts two.
                figures += row.HasPremium + row.HasSecondPremium;
                withoutFigure += !row.HasPremium;
            }
        }
    }
    EXPECT_GT(figures, 0);
    EXPECT_GT(withoutFigure, 0);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();

    // A row the engine does not have gives no figures and no report: the
    // text export reports it.
    TProductLineFigures none;
    // Filled again, so the zero flags below must have been written by this call.
    std::memset(&none, 0xAB, sizeof none);
    GetSingleProductFigures(&none, 100000);
    EXPECT_EQ(none.HasPremium, 0);
    EXPECT_EQ(none.HasSecondPremium, 0);
}

TEST_F(TypedResults, FaceFigureIsTheNumberTheFaceTextShows) {
    ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1);
    // Whole dollars, rounded; past the largest face the form holds, both show the largest.
    struct Case {
        float face;
        double figure;
        const char* text;
    };
    // The whole-dollar figures here are exact in a float, so they can be compared for equality.
    // 2499.6 shows the rounding, to 2500, and 123456789 the cap, to 99999000.
    const Case cases[] = {{0.0f, 0, "00,000,000"},
                          {5000.0f, 5000, "00,005,000"},
                          {250000.0f, 250000, "00,250,000"},
                          {1234567.0f, 1234567, "01,234,567"},
                          {99999000.0f, 99999000, "99,999,000"},
                          {123456789.0f, 99999000, "99,999,000"},
                          {2499.6f, 2500, "00,002,500"}};
    for (const Case& c : cases) {
        _clientinfo client{};
        uint8_t state = 0;
        GetPutClientInfo(0, 0, 0, &client, &state);
        client.FaceAmount = c.face;
        GetPutClientInfo(1, 0, 0, &client, &state);
        char text[22] = {};
        GetPutFaceAmount(0, text, 0);
        const double figure = GetFaceAmountFigure(0);
        EXPECT_STREQ(text, c.text) << c.face;
        EXPECT_EQ(figure, c.figure) << c.face;
        // Formatting the figure again must give the text export's own characters, commas and
        // leading zeros included, which ties the two exports to each other as well as to the
        // table.
        EXPECT_EQ(MoneyText::FaceField(figure), text) << c.face;
    }
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// Runs without starting an engine. The premium flags must be cleared even then, and the face is -1
// because 0 is a real figure, as the first face case above shows.
TEST_F(NoEngine, TypedResultsGiveNothing) {
    TProductLineFigures figures;
    std::memset(&figures, 0xAB, sizeof figures);
    GetSingleProductFigures(&figures, 0);
    EXPECT_EQ(figures.HasPremium, 0);
    EXPECT_EQ(figures.HasSecondPremium, 0);
    EXPECT_EQ(GetFaceAmountFigure(0), -1);
}
