/*
 * Drives Reject_ with a scripted agent in place of the real callback and a context whose answers
 * are plain fields. A test lists reason codes with Push or Raise, hands over the client and
 * premiums with SetInfo, then calls HandleRejectionCase, which explains the reasons through
 * ScriptedAgent. That function logs the kind and text in g_calls and takes its answer from
 * g_answers, so a test can check both what was shown and how the answer steered the result. These
 * lists are globals shared by the tests, and SetUp empties them first.
 */
#include "engine/quote/premium/reject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/data/product_writer.h"
#include "tests/support/engine_callbacks.h"

namespace {

struct Call {
    int kind;
    std::string text;
};

// The agent's scripted answers, and what the engine showed.
std::deque<int16_t> g_answers;
std::vector<Call> g_calls;
using engine_callbacks::g_reports;

// A plain function, so its script and log have to be globals. An empty script answers 1, which
// accepts, so a test needs to fill g_answers only where it wants a refusal or another value. The
// text is copied into the log and stays readable after the engine's buffer has gone.
int16_t ScriptedAgent(int16_t kind, const char* text) {
    g_calls.push_back({kind, text});
    if (g_answers.empty()) return 1;
    int16_t answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

using engine_callbacks::Collect;

// The record and its texts are returned by reference, so a test can alter a field after reject_
// has been built and the next call sees the change.
class TestRejectContext : public RejectContext {
public:
    bool canadian = false;
    bool french = false;
    ProductRecord record = NewProductRecord("ACME", "ABT1", "Acme Term 10");
    // Built from record, which must stay declared above it because members are initialised in
    // declaration order. Later changes to record are not carried over here.
    ProductRecordTexts texts = ProductTexts(record);
    std::string companyName = "Acme Life";
    int maxIssueAge = 70;
    int bestRating = 0;
    int bestCategory = 0;
    bool failCompanyName = false;

    bool IsCanadian() override { return canadian; }
    bool IsPrintingFrench() override { return french; }
    const ProductRecord& CurrentProduct() override { return record; }
    const ProductRecordTexts& CurrentProductTexts() override { return texts; }
    xrstring GetCompanyName() override {
        // Lets a test make the company lookup fail in the middle of building a text.
        if (failCompanyName) throw ExceptionError("Company file unreadable");
        return xrstring(companyName.c_str());
    }
    int GetMaxIssueAge(const TFraggle&) override { return maxIssueAge; }
    int CompanyBestRating() override { return bestRating; }
    int CompanyBestCategory() override { return bestCategory; }
};

// The defaults describe a 45-year-old non-smoker without preferred rates in state 5, which the
// texts below name as California.
TFraggle RejectClient(int client, int age = 45, bool pref = false, bool smoker = false, int state = 5) {
    TFraggle fraggle{};
    fraggle.ClientNum = static_cast<int16_t>(client);
    fraggle.OrigAge = static_cast<int16_t>(age);
    fraggle.Pref = pref ? 1 : 0;
    fraggle.Smoker = smoker ? 1 : 0;
    fraggle.StateNum = static_cast<int16_t>(state);
    fraggle.FaceAmount = 100000.0f;
    return fraggle;
}

constexpr const char* kCompProd = "Acme Life\nAcme Term 10\n\n";

class RejectTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_answers.clear();
        g_calls.clear();
        g_reports.clear();
        SetEngineErrorCallback(Collect);
        reject_.SetupForP5(ScriptedAgent);
    }
    // Collect must not stay installed once the test is over, as the hook is shared by the whole
    // process.
    void TearDown() override { SetEngineErrorCallback(nullptr); }

    // The record the client checks hand over before the reasons are explained.
    void Info(const TFraggle& fraggle, double highestBand = 0.0, int mode = 0, int16_t multiLife = 0) {
        // 1500.0 turns up in the texts as the annual premium and 1234.5 as the premium of the
        // payment mode. They differ so that a text using the wrong one fails.
        reject_.SetInfo(1500.0, 1234.5, fraggle.ClientNum, multiLife, fraggle, mode, highestBand);
    }
    // Takes the code first, unlike GetShortText, and copies the result out before the local
    // xrstring is destroyed.
    std::string Short(int code, bool notIn = false, int state = 5, int mode = 0) {
        xrstring text;
        reject_.GetShortText(text, notIn, code, state, mode);
        return text.GetData();
    }
    // SetRejectReasonText builds the text inside reject_ and LongText reads it back. For reasons
    // that quote a limit of the client, Info has to be called first.
    std::string Long(int code) {
        reject_.SetRejectReasonText(code);
        return reject_.LongText().GetData();
    }

    // Must stay above reject_, which is constructed from it and is destroyed before it.
    TestRejectContext context_;
    Reject_ reject_{context_};
};

// A repeated code is dropped whichever of Push and Raise brings it, and code 0 is not listed.
// Reading before the start or past the end gives 0. Raise also makes its code the current one,
// while Push leaves the current code alone.
TEST_F(RejectTest, ListKeepsEachCodeOnceInRaisedOrder) {
    reject_.Push(DBELOW_PR1);
    reject_.Raise(DNOT_IN_STATE);
    reject_.Push(DBELOW_PR1);
    reject_.Raise(DNOT_IN_STATE);
    reject_.Push(0);
    EXPECT_EQ(reject_.Count(), 2);
    EXPECT_EQ(reject_.Get(0), DBELOW_PR1);
    EXPECT_EQ(reject_.Get(1), DNOT_IN_STATE);
    EXPECT_EQ(reject_.Get(2), 0);
    EXPECT_EQ(reject_.Get(-1), 0);
    EXPECT_EQ(reject_.GetCurrent(), DNOT_IN_STATE);

    // The list holds 20 codes; more are dropped rather than written past it.
    for (int code = 1; code <= 32; ++code) reject_.Push(code);
    EXPECT_EQ(reject_.Count(), 20);

    // Clearing empties the list but keeps the current code, so starting afresh takes a Raise(0) as
    // well.
    reject_.Clear();
    EXPECT_EQ(reject_.Count(), 0);
    EXPECT_EQ(reject_.Get(0), 0);
    EXPECT_EQ(reject_.GetCurrent(), DNOT_IN_STATE);
}

// The lower number goes first. The pairs 7 and 12, 30 and 15, and 17 and 4 share a priority and
// must come out in the order they were pushed, so the sort has to be stable.
TEST_F(RejectTest, SortByPriorityKeepsOrderOfEqualPriorities) {
    // Priorities: 16 -> 9, 7 -> 0, 17 -> 8, 21 -> 1, 4 -> 8, 30 -> 4, 15 -> 4, 12 -> 0.
    for (int code : {16, 7, 17, 21, 4, 30, 15, 12}) reject_.Push(code);
    reject_.SortByPriority();
    std::vector<int> order;
    for (int i = 0; i < reject_.Count(); ++i) order.push_back(reject_.Get(i));
    EXPECT_EQ(order, (std::vector<int>{7, 12, 21, 30, 15, 17, 4, 16}));
}

// Code 0 means no reason and gives an empty text, while 33, 255 and -1 show that codes without a
// text of their own, negative ones included, fall back on the error text. Codes 2 and 3 share a
// short text; the reasons that depend on payment mode or state have tests of their own.
TEST_F(RejectTest, ShortTextsByCode) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {0, ""},
        {1, "Above Maximum Face"},
        {2, "Below Minimum Face"},
        {3, "Below Minimum Face"},
        {4, "Below Min. Premium"},
        {7, "No Premium Rates"},
        {8, "Rejection * ERROR *"},
        {10, "Above Maximum Age"},
        {17, "Below Minimum Premium"},
        {19, "Regular Rates"},
        {20, "Below Absolute Minimum Face"},
        {22, "BestCategory"},
        {23, "No Joint Ages"},
        {24, "No Quarterly Factor"},
        {26, "Rates are for Regular Plus"},
        {27, "Rates For Preferred-Plus"},
        {28, "Not Guaranteed"},
        {29, "No ROP Factor"},
        {30, "Province not specified"},
        {31, "Weiss Rating"},
        {32, "No Rates For Class"},
        {33, "Rejection * ERROR *"},
        {255, "Rejection * ERROR *"},
        {-1, "Rejection * ERROR *"},
    };
    for (const auto& c : cases) EXPECT_EQ(Short(c.code), c.text) << "code " << c.code;
}

// Modes 1, 2 and 3 name their period. Modes 0 and 4 fall back on the general wording.
TEST_F(RejectTest, ShortTextOfModalMinimumFollowsTheMode) {
    EXPECT_EQ(Short(DBELOW_MODE_PREM, false, 5, 1), "Below Min Monthly Premium");
    EXPECT_EQ(Short(DBELOW_MODE_PREM, false, 5, 2), "Below Min Quarterly Premium");
    EXPECT_EQ(Short(DBELOW_MODE_PREM, false, 5, 3), "Below Min Semi-Ann Premium");
    EXPECT_EQ(Short(DBELOW_MODE_PREM, false, 5, 0), "Below Minimum Premium");
    EXPECT_EQ(Short(DBELOW_MODE_PREM, false, 5, 4), "Below Minimum Premium");
}

// The same number is looked up among states or provinces depending on IsCanadian. Printing in
// French changes the name of the province, but the words in front of it stay English.
TEST_F(RejectTest, ShortTextOfStateNamesStateOrProvince) {
    EXPECT_EQ(Short(DNOT_IN_STATE, false, 5), "Not available in California");
    EXPECT_EQ(Short(DNOT_IN_STATE, true, 5), "Not in California");
    context_.canadian = true;
    EXPECT_EQ(Short(DNOT_IN_STATE, true, 11), "Not in Quebec");
    context_.french = true;
    // The literal is split because the letters b, e and c are hex digits: unsplit, the escape
    // would run on and take them in.
    EXPECT_EQ(Short(DNOT_IN_STATE, false, 11), "Not available in Qu\xE9" "bec");
}

TEST_F(RejectTest, LongTextsNameTheLimit) {
    ProductRecord& r = context_.record;
    // A decoy: the client below reads slot 2, so a text showing 100,000 would mean that the wrong
    // slot was picked.
    r.minimumFaces[0].set(100000.0);
    r.minimumFaces[2].set(250000.0);  // preferred non-smoker: 2 x 1 + 0
    r.firstIssueAge[1][1] = 20;
    r.scale[0].core.bandLimits[0].set(50000.0);
    r.weissRating = 4;
    context_.bestRating = 6;
    context_.bestCategory = 9;
    Info(RejectClient(0, 45, true, false), 0.0, 2);

    // Belongs to DBELOW_FACE alone. DBELOW_FACE_NOT_ALLOWED names the same limit without it, since
    // that reason leaves the agent no choice.
    const std::string warning =
        "\nWarning: Vellomark will still let you quote below minimum face but you should never do so unless "
        "authorized by the company.";
    EXPECT_EQ(Long(DBELOW_FACE), "Below Minimum Face of 250,000" + warning);
    EXPECT_EQ(Long(DBELOW_FACE_NOT_ALLOWED), "Below Minimum Face of 250,000");
    EXPECT_EQ(Long(DABOVE_AGE), "Above Maximum Issue Age of 70");
    EXPECT_EQ(Long(DBELOW_MODE_PREM), "Below Min Quarterly Premium of 1,234.50 quarterly");
    EXPECT_EQ(Long(DBELOW_PR1), "Below Minimum Premium of 1500.00 annually");
    EXPECT_EQ(Long(DBELOW_ABS_FACE), "Below Absolute Minimum Face of 50000");
    EXPECT_EQ(Long(DBEST_RATING), "Best Rating of B+  Very Good");
    EXPECT_EQ(Long(DBEST_CATEG), "BestCategory of Class VII   50 to 100Million");
    EXPECT_EQ(Long(RejectWeissRating), "Weiss Rating of B+ ");
    EXPECT_EQ(Long(DNOT_IN_STATE), "Not available in California");
    EXPECT_EQ(Long(DNO_PREMIUM), "No Premium Rates");
    EXPECT_EQ(Long(DNON_SMOKERS), "Rejection * ERROR *");

    // A preferred smoker reads firstIssueAge[1][1], hence the 20. Mode 0 drops the word for the
    // period and changes the wording of the modal minimum.
    Info(RejectClient(0, 45, true, true), 0.0, 0);
    EXPECT_EQ(Long(DBELOW_AGE), "Below Minimum Age of 20");
    EXPECT_EQ(Long(DBELOW_MODE_PREM), "Below Minimum Premium of 1,234.50");

    context_.bestRating = 0;
    context_.bestCategory = 0;
    r.weissRating = 0;
    EXPECT_EQ(Long(DBEST_RATING), "Best Rating of <No Best Rating>");
    EXPECT_EQ(Long(DBEST_CATEG), "BestCategory of <No Size Category>");
    EXPECT_EQ(Long(RejectWeissRating), "Weiss Rating of <No Weiss Ratings>");
    // A rating code that has no name is no rating either.
    context_.bestRating = 18;
    EXPECT_EQ(Long(DBEST_RATING), "Best Rating of <No Best Rating>");
}

// With 'A' in minimumFaceByAge the faces are no longer picked by class but by age: minimumFaces[i]
// applies up to minimumFaceBracketAges[i]. Age 55 passes 30 and 50, stops at 70 and gets 25,000.
// The later-life minimum replaces this only when the client is not the first, the quote is
// multi-life and the record's flag is set; the last three cases each remove one of these
// conditions.
TEST_F(RejectTest, MinimumFaceOfTheTextFollowsAgeBracketsAndLaterLives) {
    ProductRecord& r = context_.record;
    r.minimumFaceByAge = 'A';
    const uint8_t ages[] = {30, 50, 70, 85};
    const double faces[] = {100000, 50000, 25000, 10000};
    for (int i = 0; i < 4; ++i) {
        r.minimumFaceBracketAges[i] = ages[i];
        r.minimumFaces[i].set(faces[i]);
    }
    r.laterMinimumFace.set(1500000.0);

    struct Case {
        int client;
        int age;
        int16_t multiLife;
        bool laterLives;
        const char* text;
    };
    const Case cases[] = {
        {0, 30, 0, false, "Below Minimum Face of 100,000"},   // first bracket at or above the age
        {0, 55, 0, false, "Below Minimum Face of 25,000"},
        {0, 85, 0, false, "Below Minimum Face of 10,000"},
        {0, 86, 0, false, "Below Minimum Face of 0"},         // no bracket fits
        {1, 55, 1, true, "Below Minimum Face of 1,500,000"},  // later life of a multi-life quote
        {0, 55, 1, true, "Below Minimum Face of 25,000"},     // the first life keeps its own
        {1, 55, 0, true, "Below Minimum Face of 25,000"},     // not a multi-life quote
        {1, 55, 1, false, "Below Minimum Face of 25,000"},    // no later-life minimum in the record
    };
    for (const auto& c : cases) {
        r.laterLivesMinimumFace = c.laterLives ? 1 : 0;
        Info(RejectClient(c.client, c.age), 0.0, 0, c.multiLife);
        EXPECT_EQ(Long(DBELOW_FACE_NOT_ALLOWED), c.text) << "client " << c.client << " age " << c.age;
    }
}

TEST_F(RejectTest, CompanyProductStringFramesTheReason) {
    xrstring text;
    reject_.GetCompProdString(text);
    EXPECT_STREQ(text.GetData(), kCompProd);

    // A name that fills its field has no terminator of its own.
    std::memset(context_.texts.name, 'N', sizeof context_.texts.name);
    reject_.GetCompProdString(text);
    EXPECT_EQ(std::string(text.GetData()), "Acme Life\n" + std::string(41, 'N') + "\n\n");

    // On failure the caller's text is emptied, so the string of the call before cannot pass for a
    // result, and the error is reported with the method's name in front instead of being thrown
    // on.
    context_.failCompanyName = true;
    reject_.GetCompProdString(text);
    EXPECT_STREQ(text.GetData(), "");
    EXPECT_EQ(g_reports, (std::vector<std::string>{"GetCompProdString Company file unreadable"}));
}

TEST_F(RejectTest, AboveMaximumFaceAsksOnlyWithAHighestBandPremium) {
    context_.record.maximumFace.set(5000000.0);
    const std::string text = std::string(kCompProd) +
                             "Above Maximum Face of 5,000,000\nBased on the highest band, the premiums would "
                             "have been 1234.56 per year\nPlease refer to Company Head Office for more information.";

    reject_.Raise(DABOVE_FACE);
    Info(RejectClient(0), 1234.56);
    g_answers = {1};
    EXPECT_EQ(reject_.HandleRejectionCase(), 1);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].kind, RejectAsk);
    EXPECT_EQ(g_calls[0].text, text);

    g_calls.clear();
    g_answers = {0};
    // Asks again about the current code with the facts of the last SetInfo, so the list need not
    // be filled a second time.
    EXPECT_EQ(reject_.RespGetAll(), 0);

    // Any non-zero answer accepts.
    g_answers = {-1};
    EXPECT_EQ(reject_.RespGetAll(), 1);

    // Without a highest-band premium there is nothing to offer. The agent is only informed, and
    // the scripted 1 does not turn the 0 into an acceptance.
    g_calls.clear();
    Info(RejectClient(0), 0.0);
    g_answers = {1};
    EXPECT_EQ(reject_.RespGetAll(), 0);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].kind, RejectInform);
    EXPECT_NE(g_calls[0].text.find("would have been not available\nPlease refer"), std::string::npos);
}

// The code is listed here but not raised. With no premium to offer, the call returns
// RejectNotQuotable without showing anything, and the listed code becomes the current one.
TEST_F(RejectTest, ListedAboveMaximumFaceWithoutPremiumIsNotQuotable) {
    reject_.Push(DABOVE_FACE);
    Info(RejectClient(0), 0.0);
    EXPECT_EQ(reject_.HandleRejectionCase(), RejectNotQuotable);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(reject_.GetCurrent(), DABOVE_FACE);
}

TEST_F(RejectTest, ListedAboveMaximumFaceWithPremiumAsks) {
    reject_.Push(DABOVE_FACE);
    Info(RejectClient(0), 99.5);
    g_answers = {1};
    EXPECT_EQ(reject_.HandleRejectionCase(), 1);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].kind, RejectAsk);
    EXPECT_NE(g_calls[0].text.find("premiums would have been 99.50 per year"), std::string::npos);
    EXPECT_TRUE(reject_.QuoteBelowMinimum());
}

TEST_F(RejectTest, ReasonsWhichOnlyInformRefuseTheProduct) {
    const int codes[] = {DNO_PREMIUM, DBELOW_FACE_NOT_ALLOWED, DABOVE_AGE, DNO_JOINT_AGES, RejectWeissRating};
    for (int code : codes) {
        // A fresh object for each code keeps the list and current reason of the round before from
        // mixing in.
        Reject_ reject(context_);
        reject.SetupForP5(ScriptedAgent);
        reject.Raise(code);
        reject.SetInfo(0, 0, 0, 0, RejectClient(0), 0, 0);
        g_calls.clear();
        // An accepting answer is scripted on purpose: the result must still be 0, because these
        // reasons do not ask.
        g_answers = {1};
        EXPECT_EQ(reject.HandleRejectionCase(), 0) << "code " << code;
        ASSERT_EQ(g_calls.size(), 1u) << "code " << code;
        EXPECT_EQ(g_calls[0].kind, RejectInform) << "code " << code;
    }
}

TEST_F(RejectTest, NoReasonsQuotes) {
    EXPECT_EQ(reject_.HandleRejectionCase(), 1);
    EXPECT_TRUE(g_calls.empty());
}

// Pushed in the order premium, state, rating, but explained as rating, state, premium. The empty
// script accepts each one, which moves on to the next; after the last, the product may be quoted
// below its minimum.
TEST_F(RejectTest, ListedReasonsAreExplainedByPriority) {
    context_.bestRating = 6;
    for (int code : {DBELOW_PR1, DNOT_IN_STATE, DBEST_RATING}) reject_.Push(code);
    Info(RejectClient(0));
    EXPECT_EQ(reject_.HandleRejectionCase(), 1);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].text, std::string(kCompProd) + "Best Rating of B+  Very Good");
    EXPECT_EQ(g_calls[1].text, std::string(kCompProd) + "Not available in California");
    EXPECT_EQ(g_calls[2].text, std::string(kCompProd) + "Below Minimum Premium of 1500.00 annually");
    for (const auto& call : g_calls) EXPECT_EQ(call.kind, RejectAsk);
    EXPECT_TRUE(reject_.QuoteBelowMinimum());
}

TEST_F(RejectTest, DeclinedReasonEndsTheExplanation) {
    context_.bestRating = 6;
    for (int code : {DBELOW_PR1, DBEST_RATING}) reject_.Push(code);
    Info(RejectClient(0));
    g_answers = {0};
    EXPECT_EQ(reject_.HandleRejectionCase(), 0);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_FALSE(reject_.QuoteBelowMinimum());
}

// The state comes before the premium by priority. The answer 2 is handed back as it is and ends
// the explanation, so the premium reason is not shown. An answer of 1 goes on to the next reason,
// as in the priority test above.
TEST_F(RejectTest, StateQuestionEndsWithTheAgentsAnswer) {
    reject_.Push(DNOT_IN_STATE);
    reject_.Push(DBELOW_PR1);
    Info(RejectClient(0));
    g_answers = {2};
    EXPECT_EQ(reject_.HandleRejectionCase(), 2);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_FALSE(reject_.QuoteBelowMinimum());
}

// The code is listed without being raised, so the first question has no reason to name and lacks
// the company and product lines. Both answers accept, yet the result is 0, because missing rates
// only inform.
TEST_F(RejectTest, UnknownReasonIsAskedBeforeTheExplanation) {
    reject_.Push(DNO_PREMIUM);
    Info(RejectClient(0));
    g_answers = {1, 1};
    EXPECT_EQ(reject_.HandleRejectionCase(), 0);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].kind, RejectAsk);
    EXPECT_EQ(g_calls[0].text, "Unknown reason for rejection");
    EXPECT_EQ(g_calls[1].kind, RejectInform);
    EXPECT_EQ(g_calls[1].text, std::string(kCompProd) + "No Premium Rates");
}

// Having been asked is remembered per client number across products, until ClearReported. Client 0
// is asked at the first product and not at the second, client 1 is asked for itself, and after
// ClearReported client 0 is asked again, which makes three calls.
TEST_F(RejectTest, BelowMinimumFaceIsAskedOncePerClient) {
    context_.record.minimumFaces[0].set(100000.0);
    reject_.ClearReported();
    auto product = [&](int client) {
        // The client checks start each product with no current reason and no list.
        reject_.Raise(0);
        // Clear does not touch the current code, so without the Raise(0) the reason of the product
        // before would still be current.
        reject_.Clear();
        reject_.Push(DBELOW_FACE);
        Info(RejectClient(client));
        return reject_.HandleRejectionCase();
    };

    EXPECT_EQ(product(0), 1);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(product(0), 1);
    EXPECT_EQ(g_calls.size(), 1u);  // not asked again; the first answer stands
    EXPECT_TRUE(reject_.QuoteBelowMinimum());

    g_answers = {0};
    EXPECT_EQ(product(1), 0);  // the other client is asked for itself
    EXPECT_EQ(g_calls.size(), 2u);

    reject_.ClearReported();
    EXPECT_EQ(product(0), 1);
    EXPECT_EQ(g_calls.size(), 3u);
}

// A client number outside the range is reported with the text of the check that failed, one report
// for each call. The agent is not asked and the result is 1. The reports are compared whole, so
// their wording is part of what is tested.
TEST_F(RejectTest, BadClientNumberIsReportedWithItsCheck) {
    struct Case {
        int code;
        int client;
        const char* report;
    };
    const Case cases[] = {
        {DBELOW_FACE, -1, "HandleRejectionCase RejectInfo.Fraggle.ClientNum >= 0 ..\\lib\\zebcpp\\source\\reject 542"},
        {DBELOW_FACE, 2,
         "HandleRejectionCase RejectInfo.Fraggle.ClientNum < MAX_MULTI_LIVES ..\\lib\\zebcpp\\source\\reject 543"},
        {DBELOW_FACE_NOT_ALLOWED, -1,
         "HandleRejectionCase RejectInfo.Fraggle.ClientNum >= 0 ..\\lib\\zebcpp\\source\\reject 552"},
        {DBELOW_FACE_NOT_ALLOWED, 2,
         "HandleRejectionCase RejectInfo.Fraggle.ClientNum < MAX_MULTI_LIVES ..\\lib\\zebcpp\\source\\reject 553"},
    };
    for (const auto& c : cases) {
        g_reports.clear();
        reject_.Clear();
        reject_.Push(c.code);
        Info(RejectClient(c.client));
        EXPECT_EQ(reject_.HandleRejectionCase(), 1);
        EXPECT_EQ(g_reports, (std::vector<std::string>{c.report}));
    }
    EXPECT_TRUE(g_calls.empty());

    // ProcessRejectReasons has a limit of its own, CLIENT_RANGE, which 7 exceeds.
    g_reports.clear();
    Info(RejectClient(7));
    EXPECT_EQ(reject_.ProcessRejectReasons(), 1);
    EXPECT_EQ(g_reports, (std::vector<std::string>{"ProcessRejectReasons RejectInfo.Fraggle.ClientNum < CLIENT_RANGE "
                                                   "..\\lib\\zebcpp\\source\\reject 335"}));
    g_reports.clear();
    Info(RejectClient(-1));
    EXPECT_EQ(reject_.ProcessRejectReasons(), 1);
    EXPECT_EQ(g_reports, (std::vector<std::string>{"ProcessRejectReasons RejectInfo.Fraggle.ClientNum >= 0 "
                                                   "..\\lib\\zebcpp\\source\\reject 334"}));
}

// With nobody to ask, a reason that could have been accepted counts as refused, and this is not an
// error to report.
TEST_F(RejectTest, WithoutCallbackNothingIsQuotedAnyway) {
    reject_.SetupForP5(nullptr);
    reject_.Push(DBELOW_PR1);
    Info(RejectClient(0));
    EXPECT_EQ(reject_.HandleRejectionCase(), 0);
    EXPECT_TRUE(g_reports.empty());
}

}  // namespace
