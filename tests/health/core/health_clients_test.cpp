/*
 * Exercises the in-memory questionnaire records, mostly through HealthClients. The tests write
 * answers straight into a slot through the reference that Client returns, then call a method and
 * check its verdict or the same record. Slots 0 and 1 hold the two clients, and several tests pass
 * other slot numbers to pin down the harmless result. CopyClients must run before
 * HasHealthClientChanged, because it stores the clients that later ones are compared with.
 */
#include "health/core/health_clients.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Value-initialising the struct leaves the fields not set here at zero. The defaults give a male
// non-smoker, so a case can vary one trait at a time.
_clientinfo ClientAged(int actual, int nearest, bool male = true, bool smoker = false) {
    _clientinfo client{};
    client.ActualAge = static_cast<int16_t>(actual);
    client.NearestAge = static_cast<int16_t>(nearest);
    client.Male = male ? 1 : 0;
    client.Smoker = smoker ? 1 : 0;
    return client;
}

}  // namespace

TEST(HealthClients, ResetQAKeepsTheRecordAndSetsTheDefaults) {
    HealthClients clients;
    THealthClient& client = clients.Client(1);
    // An untouched slot 1 carries ID 1, as the swap test shows, so 0 here exposes a reset that
    // renumbers the slot.
    client.ID = 0;
    client.Done = 1;
    client.QA.QAValid = 1;
    client.QA.Weight = 300;
    client.QA.AllowDriving = 1;
    client.QA.FamilyAttrib[5].AgeDied = 12;
    clients.ResetQA(1);
    EXPECT_EQ(client.ID, 0);
    EXPECT_EQ(client.Done, 1);
    EXPECT_EQ(client.QA.QAValid, 1);
    EXPECT_EQ(client.QA.Weight, 150);
    EXPECT_EQ(client.QA.HeightFeet, 5);
    EXPECT_EQ(client.QA.HeightInches, 8);
    EXPECT_EQ(client.QA.AllowDriving, 0);
    EXPECT_EQ(client.QA.FamilyAttrib[5].AgeDied, 70);
    EXPECT_EQ(client.QA.CurrCigarettes, 1);
    EXPECT_EQ(client.QA.AvgCigars, 1);
    EXPECT_DOUBLE_EQ(client.QA.HDLRatio, 5.0);
    clients.ResetQA(2);  // outside the slots: nothing
}

TEST(HealthClients, AnalysisIsValidForASectionThatCanBeChecked) {
    struct Case {
        const char* name;
        void (*arrange)(TQuestionnaireAnswers&);
        bool valid;
    } cases[] = {
        {"nothing", [](TQuestionnaireAnswers&) {}, false},
        {"weight", [](TQuestionnaireAnswers& qa) { qa.AllowHeightWeight = 1; }, true},
        {"substance abuse", [](TQuestionnaireAnswers& qa) { qa.AllowSubAbuse = 1; }, true},
        {"tobacco without a kind", [](TQuestionnaireAnswers& qa) { qa.AllowTobacco = 1; }, false},
        {"tobacco with pipes",
         [](TQuestionnaireAnswers& qa) {
             qa.AllowTobacco = 1;
             qa.AllowPipes = 1;
         },
         true},
        {"a kind without tobacco", [](TQuestionnaireAnswers& qa) { qa.AllowCigars = 1; }, false},
        {"family, both unknown",
         [](TQuestionnaireAnswers& qa) {
             // Allowing the family part is not enough: with both counts at -1, meaning unknown,
             // there is nothing to check.
             qa.AllowFamily = 1;
             qa.NumDeaths = -1;
             qa.NumContracted = -1;
         },
         false},
        {"family, deaths known",
         [](TQuestionnaireAnswers& qa) {
             qa.AllowFamily = 1;
             // Zero deaths is a known answer, unlike -1, and one known count makes the section
             // checkable.
             qa.NumDeaths = 0;
             qa.NumContracted = -1;
         },
         true},
    };
    // New clients for each case keep one case's Allow flags from making the next one valid.
    for (const Case& c : cases) {
        HealthClients clients;
        c.arrange(clients.Client(0).QA);
        EXPECT_EQ(clients.HealthAnalysisValid(0), c.valid) << c.name;
    }
    HealthClients clients;
    EXPECT_FALSE(clients.HealthAnalysisValid(-1));
}

TEST(HealthClients, ChangedOnlyBeyondOneYearOrOnSexAndSmoker) {
    HealthClients clients;
    // Slot 0 remembers 35/35, male, non-smoker. Each age is compared on its own: 37/35 differs by
    // two years in the actual age alone and already counts as changed.
    clients.CopyClients(ClientAged(35, 35), ClientAged(40, 41, false));
    struct Case {
        _clientinfo now;
        bool closing;
        bool changed;
    } cases[] = {
        {ClientAged(35, 35), false, false},
        {ClientAged(36, 36), false, false},  // one year on is the same client
        {ClientAged(34, 34), false, false},
        {ClientAged(37, 35), false, true},
        {ClientAged(35, 33), false, true},
        {ClientAged(35, 35, false), false, true},
        {ClientAged(35, 35, true, true), false, true},
        {ClientAged(50, 50), true, false},  // while closing nothing changes
    };
    // The comparison must not move the remembered client: 34/34 after 36/36 would be two years
    // apart if it did, yet it is expected unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(clients.HasHealthClientChanged(0, c.now, c.closing), c.changed)
            << c.now.ActualAge << "/" << c.now.NearestAge << " male " << int(c.now.Male) << " smoker "
            << int(c.now.Smoker);
}

TEST(HealthClients, SwappingMovesTheWholeRecordsWithTheirIDs) {
    HealthClients clients;
    clients.Client(0).QA.Weight = 200;
    clients.Client(1).QA.Weight = 120;
    clients.SwapHealthClients(0, 1);
    EXPECT_EQ(clients.GetHealthClientID(0), 1);
    EXPECT_EQ(clients.GetHealthClientID(1), 0);
    EXPECT_EQ(clients.Client(0).QA.Weight, 120);
    // Swapping a slot with itself or with one out of range leaves the records alone.
    clients.SwapHealthClients(0, 0);
    clients.SwapHealthClients(0, 2);
    EXPECT_EQ(clients.Client(0).QA.Weight, 120);
    EXPECT_EQ(clients.GetHealthClientID(5), 0);
}

TEST(HealthClients, SmokingAndNonOnlyForASmokerWhoAnsweredTobacco) {
    HealthClients clients;
    TQuestionnaireAnswers& qa = clients.Client(0).QA;
    qa.AllowTobacco = 1;
    qa.AllowCigars = 1;
    EXPECT_TRUE(clients.DoingHealthSmokingAndNon(0, ClientAged(35, 35, true, true)));
    EXPECT_FALSE(clients.DoingHealthSmokingAndNon(0, ClientAged(35, 35, true, false)));
    // AllowTobacco is still set, but without a kind of tobacco the section does not count as
    // answered.
    qa.AllowCigars = 0;
    EXPECT_FALSE(clients.DoingHealthSmokingAndNon(0, ClientAged(35, 35, true, true)));
}

TEST(HealthClients, AnswersMakeASmokerOfCurrentCigarettesOrAnyOtherKind) {
    TQuestionnaireAnswers qa{};
    ResetAnswers(qa);
    qa.AllowTobacco = 1;
    qa.AllowCigarettes = 1;
    // Cigarettes count only while current; the patches below need no such answer.
    qa.CurrCigarettes = 0;
    EXPECT_FALSE(AnswersMakeSmoker(qa));
    qa.CurrCigarettes = 1;
    EXPECT_TRUE(AnswersMakeSmoker(qa));
    qa.AllowCigarettes = 0;
    qa.AllowNicotinePatches = 1;
    EXPECT_TRUE(AnswersMakeSmoker(qa));
    // The patches are still ticked, so this shows that AllowTobacco governs all the kinds.
    qa.AllowTobacco = 0;
    EXPECT_FALSE(AnswersMakeSmoker(qa));
}

TEST(HealthClients, HeadersOrderByCodeThenStatus) {
    THealthProdHeader a{}, b{};
    // Size 5 leaves room for four characters and the terminating zero.
    std::snprintf(a.HdrBase.ProdCode, 5, "AB12");
    std::snprintf(b.HdrBase.ProdCode, 5, "AB13");
    EXPECT_LT(HeaderCompare(a, b), 0);
    std::snprintf(b.HdrBase.ProdCode, 5, "AB12");
    // With equal codes the status decides: 0 in a against 2 in b.
    b.HdrBase.HealthStatus = 2;
    EXPECT_LT(HeaderCompare(a, b), 0);
    EXPECT_GT(HeaderCompare(b, a), 0);
    a.HdrBase.HealthStatus = 2;
    EXPECT_EQ(HeaderCompare(a, b), 0);
}
