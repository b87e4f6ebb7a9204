// The all-companies lookup of every demo category, single life, critical
// illness and joint, for a grid of clients, against a transcript the lookup
// wrote before its files were kept in memory: every row (company, product,
// classes, status, premiums, flags) and the year lines of a sample of rows must
// come out the same. The transcripts in golden/ are never rewritten to make
// this test pass; VELLOMARK_WRITE_GOLDEN=1 writes them where they are missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/xrdatetime.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/lookup.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"

namespace {

// Two weeks after the demo set's data date, 12:00 UTC.
int64_t QuoteDay() { return 1797336000; }

// Holds the engine's error texts until LookUpOne writes them to the transcript. It is global
// because the hook is a plain function without a context argument, and LookUpOne empties it before
// each step so that an error shows under the step that raised it.
std::vector<std::string> g_errors;
void RecordError(const char* text) { g_errors.emplace_back(text); }

// Handed to QuoteSingleProduct as its callback; it answers 1 whatever number or text it gets.
int16_t AcceptEverything(int16_t, const char*) { return 1; }

constexpr int kAges[] = {20, 35, 50, 65, 75};
constexpr float kFaces[] = {50000, 250000, 1000000, 5000000};
// Every fourth lookup shows the year lines of its cheapest, middle and dearest
// quoted rows.
constexpr int kYearLineEvery = 4;

struct Client {
    int age;
    bool male;
    bool smoker;
    bool preferred;
    bool plus;
    float face;
    bool monthly;
};

// The grid: every age, sex, smoking status and class; faces and payment modes
// turn with them, so that each face and mode meets every age and class.
std::vector<Client> Grid() {
    // Five ages, two sexes, two smoking states, four classes and two payment modes give 160
    // clients. Their order fixes the lookup numbers in the transcript, so reordering the loops
    // changes every golden file.
    std::vector<Client> clients;
    int turn = 0;
    for (int age : kAges)
        for (bool male : {true, false})
            for (bool smoker : {false, true})
                for (int riskClass = 0; riskClass < 4; ++riskClass, ++turn)
                    for (int k = 0; k < 2; ++k) {
                        // The turn / 4 term moves the faces on by one for each group of four
                        // classes; without it a class would keep the same two faces throughout.
                        // Turn 1 gives indexes 1 and 3 (250000 annual, 5000000 monthly); turn 5
                        // gives 5 + 1 = 6, so indexes 2 and 0.
                        const float face = kFaces[(turn + turn / 4 + 2 * k) % 4];
                        // Classes 0 to 3 become preferred plus, preferred, regular plus and
                        // regular.
                        clients.push_back({age, male, smoker, riskClass < 2, riskClass % 2 == 0, face, k == 1});
                    }
    return clients;
}

// Stops at the first zero byte or at size, so a code that fills its field without a terminator is
// not read past its end.
std::string Fixed(const char* text, size_t size) {
    std::string out;
    for (size_t i = 0; i < size && text[i]; ++i) out += text[i];
    return out;
}

std::string Money(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

std::string RowText(const CompResult& row) {
    std::ostringstream out;
    // The class and health letters go out as byte values from 0 to 255: a zero byte would
    // otherwise land in the text, and the cast to unsigned char keeps high values from printing as
    // negative.
    out << Fixed(row.CompanyCode, 4) << ' ' << Fixed(row.ProductCode, 3) << ' '
        << static_cast<int>(static_cast<unsigned char>(row.ClassLetters[0])) << '/'
        << static_cast<int>(static_cast<unsigned char>(row.ClassLetters[1])) << ' ' << row.Status << ' '
        << row.Category << row.CategoryUsed << ' ' << Money(row.Premium) << ' ' << Money(row.SecondPremium) << ' '
        << row.ClientFlags[0] << '/' << row.ClientFlags[1] << ' ' << row.FeeFlag << ' '
        << static_cast<int>(static_cast<unsigned char>(row.HealthLetter)) << ' ' << row.NameIndex;
    return out.str();
}

std::string LineText(const TRowResult& line) {
    std::ostringstream out;
    out << line.DiscountFlag << ' ' << line.Age << ' ' << line.CurrAstAge << ' ' << line.GuarAstAge << ' '
        << Money(line.BasicPremGuar) << ' ' << Money(line.BasicPremCurr) << ' ' << Money(line.Waiver) << ' '
        << Money(line.Column5) << ' ' << Money(line.Column6);
    return out.str();
}

struct GoldenCase {
    char set;
    char letter;
};

std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
    // The name serves both as the test's suffix and in the transcript's file name, so changing its
    // form orphans the existing files. Set '0' with letter 'T' gives set0_LT, with '5' it gives
    // set0_5.
    std::string name = std::string("set") + info.param.set + "_";
    const char letter = info.param.letter;
    // Letters and digits name categories; a lower-case letter would clash with
    // its capital on a case-blind file system.
    name += std::isdigit(static_cast<unsigned char>(letter)) ? std::string(1, letter) : std::string("L") + letter;
    return name;
}

// Runs while the tests are being registered, before any SetUp, so the category lists can't depend
// on the demo data written there.
std::vector<GoldenCase> AllCases() {
    std::vector<GoldenCase> cases;
    for (const DemoCategory& category : DemoCategories()) cases.push_back({category.set, category.letter});
    for (const DemoCategory& category : DemoJointCategories()) cases.push_back({category.set, category.letter});
    return cases;
}

class LookupGolden : public ::testing::TestWithParam<GoldenCase> {
protected:
    void SetUp() override {
        SetEngineClock(QuoteDay);
        previousHook_ = SetEngineErrorCallback(RecordError);
        // The folder is entered before WriteDemoData, which is given no path.
        folder_.Enter();
        WriteDemoData(DemoOptions{1, false});
        // The first engine rebuilds every data set's product index.
        _Engine first("", "PELL.PRM", '0', "");
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(first.SettingsLoaded());
    }
    // The hook and the clock outlive the fixture, so they are put back for whatever test runs next
    // in the same process.
    void TearDown() override {
        SetEngineErrorCallback(previousHook_);
        SetEngineClock(nullptr);
    }

    static bool Joint(char set) { return set >= '1' && set <= '3'; }

    // Fills person n, 0 or 1. Age and sex come separately because the second person of a joint
    // lookup differs from the client in just these two.
    void SetClient(_Engine& engine, int n, const Client& client, int age, bool male) {
        _clientinfo& info = engine.GetInfoRec()->ClientInfo[n];
        info.ActualAge = info.NearestAge = static_cast<int16_t>(age);
        info.FaceAmount = client.face;
        info.Male = male ? 255 : 0;
        info.Smoker = client.smoker ? 1 : 0;
        info.Preferred = client.preferred ? 1 : 0;
        info.Plus = client.plus ? 1 : 0;
    }

    // One lookup and what it shows, appended to out.
    void LookUpOne(_Engine& engine, char set, char letter, const Client& client, int number, std::string& out) {
        TInfoRec& info = *engine.GetInfoRec();
        // The engine, and with it this record, is shared by all lookups of a category, so the
        // fields are set anew for each client.
        info.xno_pref_nonpref = false;
        SetClient(engine, 0, client, client.age, client.male);
        if (Joint(set)) {
            info.FirstToDie = set;
            info.NumberInsured = 2;
            // The partner has the other sex and is three years younger, 35 becoming 32; at 20 the
            // partner is 22 instead, so no age falls below the grid's lowest.
            SetClient(engine, 1, client, client.age > 20 ? client.age - 3 : client.age + 2, !client.male);
            engine.SetEngineJoint(true);
        } else {
            info.NumberInsured = 1;
            info.ClientInfo[1] = info.ClientInfo[0];
        }
        TOptionSet options = OptionBit(client.monthly ? ODMonthly : ODAnnual);
        if (Joint(set)) options |= OptionBit(ODUsingJoint);

        g_errors.clear();
        TDFraggleArray clients{};
        clients.Fraggle[1].ClientNum = 1;
        THealthLookupRecord health{};
        int16_t count = 0;
        const char categories[2] = {letter, '\0'};
        const int rows = LookUpAllCompanies(engine, 0, categories, options, clients, count, nullptr, false, 0, "", 0,
                                            health);
        std::ostringstream head;
        head << "lookup " << number << " age " << client.age << (client.male ? " M" : " F")
             << (client.smoker ? " S" : " N") << (client.preferred ? " pref" : " reg") << (client.plus ? "+" : "")
             << " face " << static_cast<long>(client.face) << (client.monthly ? " monthly" : " annual") << " rows "
             << rows << '\n';
        out += head.str();
        std::vector<CompResult> found;
        for (int i = 0; i < rows; ++i) {
            const CompResult* row = engine.RowAtOrder(i);
            // A failed assertion leaves only LookUpOne, which is why it returns void and appends
            // to out; Transcript then checks for the failure itself.
            ASSERT_NE(row, nullptr) << i;
            found.push_back(*row);
            out += "  " + RowText(*row) + '\n';
        }
        for (const std::string& error : g_errors) out += "  error " + error + '\n';

        if (number % kYearLineEvery != 0) return;
        std::vector<int> quoted;
        for (int i = 0; i < rows; ++i)
            if (found[static_cast<size_t>(i)].Status == 0) quoted.push_back(i);
        // front() and back() below need at least one element.
        if (quoted.empty()) return;
        // The entries are row orders, not positions in quoted. Seven quoted rows give entries 0, 3
        // and 6; a single one is shown three times.
        for (int pick : {quoted.front(), quoted[quoted.size() / 2], quoted.back()}) {
            // The lookup's own errors are already in out and would be repeated under each row.
            g_errors.clear();
            TDCompProdIndexes indexes{};
            TDFraggleArray single{};
            single.Fraggle[0].ClientNum = 0;
            single.Fraggle[1].ClientNum = 1;
            // Refers to a row of the lookup just made, so it must come before the next
            // LookUpAllCompanies. What it puts in indexes and single goes on to
            // QuoteSingleProduct.
            GetSingleProductInfo(engine, indexes, single, pick);
            TDFamilyRates work{};
            const int lines =
                engine.QuoteSingleProduct(work, single, indexes, options, false, AcceptEverything, 0, false, true);
            out += "  years of row " + std::to_string(pick) + ": " + std::to_string(lines) + '\n';
            for (int n = 0; n < lines; ++n) {
                TRowResult line{};
                // Reads the lines of the latest QuoteSingleProduct, so they are written out before
                // the next pick.
                engine.GetOneWorkLine(line, n, 0);
                out += "    " + LineText(line) + '\n';
            }
            for (const std::string& error : g_errors) out += "    error " + error + '\n';
        }
    }

    std::string Transcript() {
        const GoldenCase golden = GetParam();
        _Engine engine("", "PELL.PRM", golden.set, "");
        std::string out;
        int number = 0;
        for (const Client& client : Grid()) {
            LookUpOne(engine, golden.set, golden.letter, client, number++, out);
            if (HasFatalFailure()) break;
        }
        return out;
    }

    // Keeps the quote day's calendar date the same on every machine; as the first member it is
    // also destroyed last.
    PinnedTimeZone zone_{"UTC"};
    TempFolder folder_;
    EngineErrorCallback previousHook_ = nullptr;
};

std::string GoldenPath(const GoldenCase& golden) {
    // The 0 is the parameter index, which CaseName ignores.
    return std::string(VELLOMARK_GOLDEN_DIR) + "/lookup_" + CaseName({golden, 0}) + ".txt";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST_P(LookupGolden, RowsAndYearLinesAsBefore) {
    const std::string path = GoldenPath(GetParam());
    const std::string actual = Transcript();
    // Stops a transcript that broke off halfway from being compared or written as golden.
    ASSERT_FALSE(HasFatalFailure());

    std::ifstream in(path, std::ios::binary);
    // Only a missing file gets here, so an existing transcript is never overwritten, even with the
    // variable set.
    if (!in) {
        const char* write = std::getenv("VELLOMARK_WRITE_GOLDEN");
        ASSERT_TRUE(write && std::string(write) == "1") << "no golden transcript " << path;
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::stringstream expectedText;
    expectedText << in.rdbuf();
    const std::vector<std::string> expected = Lines(expectedText.str());
    const std::vector<std::string> got = Lines(actual);
    // The lookup header above a differing line names the client.
    std::string lookup;
    int differences = 0;
    // Runs to the end of the longer text, so missing and surplus lines both count as differences.
    for (size_t i = 0; i < std::max(expected.size(), got.size()); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "(end)";
        const std::string have = i < got.size() ? got[i] : "(end)";
        if (want.rfind("lookup ", 0) == 0) lookup = want;
        if (want == have) continue;
        // One early change can shift every later line; the first ten are reported, the rest only
        // counted.
        if (++differences <= 10)
            ADD_FAILURE() << "line " << i + 1 << " in " << lookup << "\n  expected: " << want << "\n  actual:   " << have;
    }
    EXPECT_EQ(differences, 0) << "of " << expected.size() << " lines in " << path;
}

INSTANTIATE_TEST_SUITE_P(EveryDemoCategory, LookupGolden, ::testing::ValuesIn(AllCases()), CaseName);
