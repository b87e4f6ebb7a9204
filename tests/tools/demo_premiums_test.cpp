// The demo data set priced by the premium calculation: a 35-year-old male
// non-smoker buying 250,000 of cover should see what a real market shows him.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/xrdatetime.h"
#include "engine/quote/lookup/engine.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"
#include "tools/demo_data/demo_rates.h"

namespace {

constexpr double kFace = 250000;

struct Client {
    int age = 35;
    bool male = true;
    DemoClass riskClass = DemoClass::Regular;
};

// Two weeks after the demo set's data date, 12:00 UTC.
int64_t QuoteDay() { return 1797336000; }

struct PinnedClock {
    PinnedClock() { SetEngineClock(QuoteDay); }
    ~PinnedClock() { SetEngineClock(nullptr); }
};

// One demo set and one engine at a time (the engine is process-wide), shared by
// every test: writing the set and building the indexes is the slow part.
class DemoMarket {
public:
    DemoMarket() {
        folder_.Enter();
        const DemoOptions options{1, false};
        WriteDemoData(options);
        companies_ = DemoCompanyList(static_cast<int>(DemoCompanies().size()));
        plan_ = PlanProducts(options, companies_);
    }

    // Company codes with a standard record of family 1 in the category.
    std::vector<std::string> Sellers(const DemoCategory& category) const {
        std::vector<std::string> codes;
        for (const DemoProduct& product : plan_)
            if (product.category == &category && product.family == 1 && !product.preferredPlus)
                codes.push_back(companies_[static_cast<size_t>(product.company)].code);
        return codes;
    }

    bool HasPreferredPlus(const DemoCategory& category, const std::string& company) const {
        for (const DemoProduct& product : plan_)
            if (product.category == &category && product.family == 1 && product.preferredPlus &&
                companies_[static_cast<size_t>(product.company)].code == company)
                return true;
        return false;
    }

    // The annual premium at issue of the company's family-1 product of the
    // category, as the lookup would work it out for the one client; the
    // preferred plus class is priced by the family's plus record.
    double Premium(const DemoCategory& category, const std::string& company, const Client& client) {
        _Engine& engine = EngineFor(category.set);
        engine._ProdRate::OpenFiles(category.letter);
        engine.SetCurrentCategory(engine.WinCatByLetter(category.letter));
        const bool plus = client.riskClass == DemoClass::PreferredPlus;
        engine.LoadProduct(FindProduct(engine, category, company, plus ? 'P' : 'S'), true);
        // The product's return-of-premium factors, as the single-product query
        // finds them before it prices.
        if (category.kind == PlanKind::ReturnOfPremium) {
            char code[5] = {};
            std::memcpy(code, engine._Prod::RecordProductCode(), 4);
            EXPECT_TRUE(engine.ROPData().LoadRecordFor(code, category.letter)) << code;
        }

        const bool smoker = client.riskClass == DemoClass::Smoker || client.riskClass == DemoClass::PreferredSmoker;
        const bool preferred = client.riskClass != DemoClass::Regular && client.riskClass != DemoClass::Smoker;
        _clientinfo& info = engine.GetInfoRec()->ClientInfo[0];
        info.FaceAmount = static_cast<float>(kFace);
        info.ActualAge = info.NearestAge = static_cast<int16_t>(client.age);
        info.Male = client.male ? 255 : 0;
        info.Smoker = smoker ? 1 : 0;
        info.Preferred = preferred ? 1 : 0;
        info.Plus = plus ? 1 : 0;

        engine.ClearQueryMarks();
        engine.Clear();
        TFraggle fraggle{};
        fraggle.ClientNum = 0;
        engine.GetClientFraggle(fraggle, 0);
        const uint8_t classes[4] = {
            static_cast<uint8_t>((preferred ? 1 : 0) | (plus ? 2 : 0) | (smoker ? 4 : 0)), 0, 0, 0};
        int lastYear = _OneProd::NoYearLimit;
        engine.CalcClientPremiums(false, 0, lastYear, false, classes, fraggle, 0);
        const double premium = engine.GetValue(0, 0, client.age, 0);
        engine.CloseFiles();
        return premium;
    }

private:
    _Engine& EngineFor(char mode) {
        if (!engine_ || mode_ != mode) {
            engine_.reset();
            engine_ = std::make_unique<_Engine>("", "PELL.PRM", mode, "");
            mode_ = mode;
        }
        return *engine_;
    }

    int FindProduct(_Engine& engine, const DemoCategory& category, const std::string& company, char variant) {
        const auto key = std::make_tuple(category.set, category.letter, company, variant);
        auto found = products_.find(key);
        if (found != products_.end()) return found->second;
        for (int n = 1; n <= engine.GetProductCount(); ++n) {
            engine.ReadRecord(n - 1);
            const ProductRecordTexts& texts = engine._Prod::RecordTexts();
            if (std::memcmp(texts.companyCode, company.data(), 4) == 0 && texts.productCode[1] == '1' &&
                texts.productCode[3] == variant)
                return products_[key] = n;
        }
        ADD_FAILURE() << company << " sells no " << category.name << " " << variant;
        return 1;
    }

    PinnedTimeZone zone_{"UTC"};
    PinnedClock clock_;
    TempFolder folder_;
    std::vector<DemoCompany> companies_;
    std::vector<DemoProduct> plan_;
    std::unique_ptr<_Engine> engine_;
    char mode_ = 0;
    std::map<std::tuple<char, char, std::string, char>, int> products_;
};

// Built on first use and kept to the end of the run.
DemoMarket& Market() {
    static DemoMarket market;
    return market;
}

const DemoCategory& CategoryOf(char set, char letter) {
    for (const DemoCategory& category : DemoCategories())
        if (category.set == set && category.letter == letter) return category;
    throw std::logic_error("no such demo category");
}

// Every category of both data sets, the critical-illness ones quoted by an
// engine in mode '4'.
std::vector<const DemoCategory*> AllCategories() {
    std::vector<const DemoCategory*> categories;
    for (const DemoCategory& category : DemoCategories()) categories.push_back(&category);
    return categories;
}

class DemoPremiums : public ::testing::TestWithParam<const DemoCategory*> {
protected:
    const DemoCategory& Category() const { return *GetParam(); }
    // A few companies of the category, the first in file order.
    std::vector<std::string> Chosen() const {
        std::vector<std::string> sellers = Market().Sellers(Category());
        if (sellers.size() > 4) sellers.resize(4);
        return sellers;
    }
    double Premium(const std::string& company, const Client& client) {
        return Market().Premium(Category(), company, client);
    }
};

std::string CategoryName(const ::testing::TestParamInfo<const DemoCategory*>& info) {
    std::string name = std::string(1, info.param->set) + "_" + info.param->shortName;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace

TEST_P(DemoPremiums, EveryCompanyQuotesAndPricesItsOwnWay) {
    const std::vector<std::string> sellers = Market().Sellers(Category());
    ASSERT_GE(sellers.size(), 3u);
    std::set<long> distinct;
    double cheapest = 1e12, dearest = 0;
    for (const std::string& company : sellers) {
        const double premium = Premium(company, {});
        EXPECT_GT(premium, 0) << company;
        distinct.insert(static_cast<long>(premium * 100 + 0.5));
        cheapest = std::min(cheapest, premium);
        dearest = std::max(dearest, premium);
    }
    // Rates in cents per thousand times 250 land on steps of 2.50, so two
    // companies may tie now and then, as they do in a real market; most differ.
    EXPECT_GE(2 * distinct.size(), sellers.size());
    // Companies compete: a spread of at least a tenth, but no company at
    // several times another's price.
    EXPECT_GT(dearest, 1.1 * cheapest);
    EXPECT_LT(dearest, 2 * cheapest);
}

TEST_P(DemoPremiums, PremiumsRiseWithIssueAge) {
    std::vector<int> ages;
    for (int age : {35, 45, 55})
        if (age <= Category().maxIssueAge) ages.push_back(age);
    ASSERT_GE(ages.size(), 2u);
    for (const std::string& company : Chosen()) {
        double previous = 0;
        for (int age : ages) {
            const double premium = Premium(company, {age});
            EXPECT_GT(premium, previous) << company << " at " << age;
            previous = premium;
        }
    }
}

TEST_P(DemoPremiums, BetterClassesPayLess) {
    int withPlus = 0;
    for (const std::string& company : Chosen()) {
        std::vector<DemoClass> classes{DemoClass::Preferred, DemoClass::Regular, DemoClass::PreferredSmoker,
                                       DemoClass::Smoker};
        if (Market().HasPreferredPlus(Category(), company)) {
            classes.insert(classes.begin(), DemoClass::PreferredPlus);
            ++withPlus;
        }
        double previous = 0;
        for (DemoClass riskClass : classes) {
            const double premium = Premium(company, {35, true, riskClass});
            EXPECT_GT(premium, previous) << company << " class " << static_cast<int>(riskClass);
            previous = premium;
        }
    }
    // The critical-illness set has no preferred plus class.
    if (Category().set == '0') {
        EXPECT_GT(withPlus, 0);
    }
}

TEST_P(DemoPremiums, WomenPayLessThanMen) {
    for (const std::string& company : Chosen())
        for (int age : {35, 45}) {
            const double woman = Premium(company, {age, false});
            EXPECT_GT(woman, 0) << company << " at " << age;
            EXPECT_LT(woman, Premium(company, {age, true})) << company << " at " << age;
        }
}

INSTANTIATE_TEST_SUITE_P(AllCategories, DemoPremiums, ::testing::ValuesIn(AllCategories()), CategoryName);

// The same company charges more the longer it guarantees the level premium,
// and more again to refund the premiums at the end.
TEST(DemoPremiumsByTerm, LongerLevelPeriodsCostMore) {
    const char periods[] = {'3', '4', '5', '6', '7'};  // 10, 15, 20, 25 and 30 years
    // Companies that sell the 10, 20 and 30 year periods alike.
    int compared = 0;
    for (const std::string& company : Market().Sellers(CategoryOf('0', '3'))) {
        double previous = 0;
        std::string sold;
        for (char letter : periods) {
            const DemoCategory& category = CategoryOf('0', letter);
            const std::vector<std::string> sellers = Market().Sellers(category);
            if (std::find(sellers.begin(), sellers.end(), company) == sellers.end()) continue;
            const double premium = Market().Premium(category, company, {});
            EXPECT_GT(premium, previous) << company << " " << category.name;
            previous = premium;
            sold += letter;
        }
        if (sold.find('5') != std::string::npos && sold.find('7') != std::string::npos) ++compared;
    }
    EXPECT_GE(compared, 3);

    struct Pair {
        char term;
        char returnOfPremium;
    } pairs[] = {{'5', 'K'}, {'7', 'M'}};
    int refunds = 0;
    for (const Pair& pair : pairs) {
        const DemoCategory& term = CategoryOf('0', pair.term);
        const DemoCategory& refund = CategoryOf('0', pair.returnOfPremium);
        const std::vector<std::string> termSellers = Market().Sellers(term);
        for (const std::string& company : Market().Sellers(refund)) {
            if (std::find(termSellers.begin(), termSellers.end(), company) == termSellers.end()) continue;
            EXPECT_GT(Market().Premium(refund, company, {}), Market().Premium(term, company, {}))
                << company << " " << refund.name;
            ++refunds;
        }
    }
    EXPECT_GE(refunds, 2);
}
