// One engine serves an agent's whole day: whatever was quoted before, a lookup
// or a single-product quote must give what a new engine gives for the same
// quote. Each quote of a long run on one engine is compared with the same quote
// on an engine started for it alone, over every data set of the demo data.

#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/xrdatetime.h"
#include "tests/engine/api/export_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"

namespace {

using namespace export_fixture;

constexpr int16_t kHistoryEachCategory = 2;
constexpr int16_t kMaxHistoryRows = 400;
// Year-by-year quotes of a lookup: this many quoted rows, spread over the table.
constexpr int kSampledRows = 3;

struct Client {
    int age;
    bool male, smoker, preferred;
};

struct HistoryQuote {
    char category;
    float face;
    Client client;
    bool monthly;
};

std::string Describe(char mode, const HistoryQuote& q) {
    char text[160];
    std::snprintf(text, sizeof text, "mode %c category %c face %.0f age %d %s %s %s %s", mode, q.category, q.face,
                  q.client.age, q.client.male ? "male" : "female", q.client.smoker ? "smoker" : "non-smoker",
                  q.client.preferred ? "preferred" : "regular", q.monthly ? "monthly" : "annual");
    return text;
}

// What the windows read of one quote: every row's texts and reason, and the
// year lines of a few quoted rows, byte for byte.
struct Outcome {
    std::vector<std::string> rows;
    std::vector<std::string> years;
};

class QuoteHistory : public ExportTest {
protected:
    static void SetUpTestSuite() {
        SetEngineClock(DemoQuoteDay);
        zone_ = new PinnedTimeZone("UTC");
        folder_ = new TempFolder;
        folder_->Enter();
        WriteDemoData(DemoOptions{});
    }
    static void TearDownTestSuite() {
        delete folder_;
        delete zone_;
        SetEngineClock(nullptr);
    }

    void Start(char mode) {
        ASSERT_EQ(VellomarkInit(nullptr, mode, (folder_->Path() + "/").c_str(), "PELL.PRM"), 1)
            << (g_reports.empty() ? "" : g_reports.front());
    }

    // The categories of the running engine's data set.
    static std::vector<char> Categories() {
        std::vector<char> letters;
        for (int i = 0; i < GetWinCatCount(); ++i) letters.push_back(GetCatILetter(i));
        return letters;
    }

    static void Store(char mode, const HistoryQuote& q) {
        const bool joint = mode >= '1' && mode <= '3';
        TInfoRec& info = *GetInfoRecPtr();
        info.NumberInsured = joint ? 2 : 1;
        if (joint) info.FirstToDie = mode;
        for (int n = 0; n < (joint ? 2 : 1); ++n) {
            _clientinfo client{};
            std::snprintf(client.Name, sizeof client.Name, "Client %d", n);
            // A joint quote's second life is the first one's spouse, two years younger.
            client.ActualAge = client.NearestAge = static_cast<int16_t>(q.client.age - 2 * n);
            client.FaceAmount = q.face;
            client.Male = (q.client.male != (n == 1)) ? 255 : 0;
            client.Smoker = q.client.smoker ? 1 : 0;
            client.Preferred = q.client.preferred ? 1 : 0;
            uint8_t state = 0;
            _clientinfo ignored{};
            GetPutClientInfo(0, 0, n, &ignored, &state);
            GetPutClientInfo(1, 0, n, &client, &state);
        }
        SetEngineJoint(joint ? 1 : 0);
    }

    static Outcome Run(char mode, const HistoryQuote& q) {
        Store(mode, q);
        const bool joint = mode >= '1' && mode <= '3';
        TOptionSet options = q.monthly ? OptionBit(ODMonthly) | OptionBit(ODModalPremiums) : OptionBit(ODAnnual);
        if (joint) options |= OptionBit(ODUsingJoint);
        TDFraggleArray clients{};
        LoadFraggle(&clients.Fraggle[0], 0);
        LoadFraggle(&clients.Fraggle[1], 1);
        const char letters[2] = {q.category, 0};
        int16_t count = 0;
        THealthLookupRecord health{};
        const int rows = F3LookUp(kHistoryEachCategory, letters, options, &clients, &count, nullptr, 0, kMaxHistoryRows, "", 0, &health);

        Outcome out;
        std::vector<int> quoted;
        for (int i = 0; i < rows; ++i) {
            char t[10][101] = {};
            GetSingleProductLine(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], i);
            const int32_t reason = GetCompRejectReason(i);
            std::string row;
            for (auto& text : t) row += std::string(text) + "|";
            out.rows.push_back(row + std::to_string(reason));
            if (reason == 0) quoted.push_back(i);
        }
        for (int k = 0; k < kSampledRows && !quoted.empty(); ++k) {
            const int row = quoted[quoted.size() * static_cast<size_t>(k) / kSampledRows];
            TDFraggleArray fraggles = clients;
            TDCompProdIndexes indexes{};
            char category = 0;
            XRayGetSingleProductInfo(&indexes, &fraggles, row, &category);
            fraggles.Fraggle[0].ClientNum = 0;
            const int lines = Do1WorkF2(&indexes, options, &fraggles, AcceptAll, 1, 0);
            std::string text = out.rows[static_cast<size_t>(row)] + " lines " + std::to_string(lines) + ":";
            for (int n = 0; n < lines; ++n) {
                TRowResult line{};
                Get1WorkLine(&line, 0, n, 0);
                char figures[160];
                std::snprintf(figures, sizeof figures, " %d %d %d %d %.6f %.6f %.6f %.6f %.6f", line.DiscountFlag,
                              line.Age, line.CurrAstAge, line.GuarAstAge, line.BasicPremGuar, line.BasicPremCurr,
                              line.Waiver, line.Column5, line.Column6);
                text += figures;
            }
            out.years.push_back(text);
        }
        return out;
    }

    // A run of quotes of one data set: for every category, the faces rising
    // then falling, the client changing between them, annual and monthly.
    std::vector<HistoryQuote> Plan() {
        static const float kFaces[] = {50000, 100000, 250000, 1000000, 5000000};
        static const Client kClients[] = {
            {20, true, false, false}, {35, false, false, true}, {45, true, true, false},
            {55, false, true, true},  {35, true, false, true},
        };
        std::vector<HistoryQuote> plan;
        int turn = 0;
        for (char category : Categories()) {
            for (int i = 0; i < 5; ++i) plan.push_back({category, kFaces[i], kClients[turn++ % 5], turn % 3 == 0});
            for (int i = 4; i >= 0; --i) plan.push_back({category, kFaces[i], kClients[turn++ % 5], turn % 3 == 1});
        }
        return plan;
    }

    void CheckRunAgainstNewEngines(char mode) {
        Start(mode);
        if (HasFatalFailure()) return;
        const std::vector<HistoryQuote> plan = Plan();
        ASSERT_FALSE(plan.empty());
        std::vector<Outcome> run;
        for (const HistoryQuote& q : plan) run.push_back(Run(mode, q));
        CallEngineDestructor(0);

        int quotedRows = 0;
        for (size_t i = 0; i < plan.size(); ++i) {
            Start(mode);
            if (HasFatalFailure()) return;
            const Outcome alone = Run(mode, plan[i]);
            CallEngineDestructor(0);
            ASSERT_EQ(run[i].rows.size(), alone.rows.size()) << Describe(mode, plan[i]);
            for (size_t r = 0; r < alone.rows.size(); ++r)
                ASSERT_EQ(run[i].rows[r], alone.rows[r]) << Describe(mode, plan[i]) << " row " << r;
            EXPECT_EQ(run[i].years, alone.years) << Describe(mode, plan[i]);
            quotedRows += static_cast<int>(alone.years.size());
        }
        EXPECT_GT(quotedRows, 0);
        EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    }

    static PinnedTimeZone* zone_;
    static TempFolder* folder_;
};

PinnedTimeZone* QuoteHistory::zone_ = nullptr;
TempFolder* QuoteHistory::folder_ = nullptr;

}  // namespace

TEST_F(QuoteHistory, SingleLifeQuotesDoNotDependOnEarlierQuotes) { CheckRunAgainstNewEngines('0'); }

TEST_F(QuoteHistory, JointQuotesDoNotDependOnEarlierQuotes) {
    for (char mode : {'1', '2', '3'}) CheckRunAgainstNewEngines(mode);
}

TEST_F(QuoteHistory, CriticalIllnessQuotesDoNotDependOnEarlierQuotes) { CheckRunAgainstNewEngines('4'); }

namespace {

// The standard (not preferred plus) demo product a row names by its company and
// the first three characters of its product code.
const DemoProduct* ProductOfRow(const std::vector<DemoProduct>& plan, const std::vector<DemoCompany>& companies,
                                const std::string& company, const std::string& code) {
    for (const DemoProduct& product : plan) {
        const std::string& companyCode = companies[static_cast<size_t>(product.company)].code;
        const std::string productCode{product.category->codePrefix, static_cast<char>('0' + product.family),
                                      companyCode[0]};
        if (companyCode == company && productCode == code && !product.preferredPlus) return &product;
    }
    return nullptr;
}

double Cents(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',' && c != '$') digits += c;
    return std::stod(digits);
}

}  // namespace

// Every product of one lookup priced in its own band, with its band's fee and
// its company's first-year discount, as worked out from the generator's own
// rate and fee functions for a 35-year-old male non-smoker:
//   annual  = round2(round2(rate of the band) x face / 1000 + fee of the band) x (1 - discount)
//   monthly = annual x the company's monthly factor, to the cent.
TEST_F(QuoteHistory, EachProductIsPricedInItsOwnBand) {
    Start('0');
    const DemoOptions options;
    const std::vector<DemoCompany> companies = DemoCompanyList(static_cast<int>(DemoCompanies().size()));
    const std::vector<DemoProduct> plan = PlanProducts(options, companies);
    std::set<std::vector<double>> layouts;
    int checked = 0;
    for (char category : {'3', '5', 'P'})
        for (float face : {5000000.0f, 250000.0f, 1000000.0f, 100000.0f}) {
            const HistoryQuote q{category, face, {35, true, false, false}, true};
            Store('0', q);
            const Outcome outcome = Run('0', q);
            for (const std::string& row : outcome.rows) {
                std::vector<std::string> field;
                for (size_t at = 0, bar; (bar = row.find('|', at)) != std::string::npos; at = bar + 1)
                    field.push_back(row.substr(at, bar - at));
                if (row.back() != '0' || row[row.size() - 2] != '|' || field[0] != "Rg") continue;
                const DemoProduct* product = ProductOfRow(plan, companies, field[1], field[4]);
                ASSERT_NE(product, nullptr) << row;
                const std::vector<double> limits = DemoProductBandLimits(options, *product);
                layouts.insert(limits);
                int band = 1;
                while (band < static_cast<int>(limits.size()) && limits[static_cast<size_t>(band)] <= face) ++band;
                const double rate = std::round(DemoProductRate(options, *product, DemoClass::Regular, 0, band, 0, 35) * 100) / 100;
                const double full = rate * face / 1000 + DemoProductPolicyFee(options, *product, band);
                const double annual =
                    std::round(full * (1 - DemoProductFirstYearDiscount(options, *product) / 100) * 100) / 100;
                SCOPED_TRACE(row + " band " + std::to_string(band));
                EXPECT_NEAR(Cents(field[6]), annual, 0.001);
                EXPECT_NEAR(Cents(field[7]), annual * DemoMonthlyFactor(options, *product), 0.011);
                ++checked;
            }
        }
    EXPECT_GT(checked, 100);
    // The category's companies break at different faces.
    EXPECT_GE(layouts.size(), 4u);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// Every row a joint lookup quotes opens year by year in the single-product
// quote, in each joint mode.
TEST_F(QuoteHistory, EveryQuotedJointRowHasYearLines) {
    for (char mode : {'1', '2', '3'}) {
        Start(mode);
        int quoted = 0;
        for (char category : Categories()) {
            for (const Client& who : {Client{45, true, false, true}, Client{62, false, true, false}}) {
                const HistoryQuote q{category, 1000000, who, false};
                Store(mode, q);
                TOptionSet options = OptionBit(ODAnnual) | OptionBit(ODUsingJoint);
                TDFraggleArray clients{};
                LoadFraggle(&clients.Fraggle[0], 0);
                LoadFraggle(&clients.Fraggle[1], 1);
                const char letters[2] = {category, 0};
                int16_t count = 0;
                THealthLookupRecord health{};
                const int rows =
                    F3LookUp(kHistoryEachCategory, letters, options, &clients, &count, nullptr, 0, kMaxHistoryRows, "", 0, &health);
                for (int row = 0; row < rows; ++row) {
                    if (GetCompRejectReason(row) != 0) continue;
                    TDFraggleArray fraggles = clients;
                    TDCompProdIndexes indexes{};
                    char rowCategory = 0;
                    XRayGetSingleProductInfo(&indexes, &fraggles, row, &rowCategory);
                    fraggles.Fraggle[0].ClientNum = 0;
                    EXPECT_GT(Do1WorkF2(&indexes, options, &fraggles, AcceptAll, 1, 0), 0)
                        << "mode " << mode << " category " << category << " row " << row << " " << indexes.CompanyCode;
                    ++quoted;
                    // The next row is read from a fresh lookup, as the window would show it.
                    F3LookUp(kHistoryEachCategory, letters, options, &clients, &count, nullptr, 0, kMaxHistoryRows, "", 0, &health);
                }
            }
        }
        EXPECT_GT(quoted, 0) << mode;
        CallEngineDestructor(0);
    }
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}
