// The lookup snapshots and the client labels of the comparison windows.

#include "frame/core/lookup_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/program_context.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// Takes snapshots of the comparison inputs with the Assign methods, changes the live settings
// record through record_ and asks the NotEqual methods whether the two still agree. SetUp gives
// the clients known values, on which the expected label texts depend. The label tests read the
// snapshot through lookup_ or the record through Util. TearDown clears the joint and French flags,
// which sit in a context shared with the rest of the test program.
class LookUpSnapshot : public FrameTest {
protected:
    void SetUp() override {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        record_ = Util::InfoRec();
        // A fatal failure in SetUp keeps the test body from running, so the tests use record_
        // without checking it.
        ASSERT_NE(record_, nullptr);
        _clientinfo& ann = record_->ClientInfo[0];
        std::strcpy(ann.Name, "Ann Lee");
        ann.ActualAge = 45;
        ann.NearestAge = 46;
        ann.FaceAmount = 250000;
        ann.Male = 1;
        ann.Smoker = 0;
        ann.Preferred = 1;
        ann.Plus = 1;
        _clientinfo& second = record_->ClientInfo[1];
        second.ActualAge = 40;
        second.Male = 0;
    }
    void TearDown() override {
        Util::Context().IsJoint = 0;
        Util::Context().IsFrench = 0;
    }

    TInfoRec* record_ = nullptr;
    TLookUpArray lookup_;
};

TEST_F(LookUpSnapshot, AnyCategoryBeginningWithAQuestionMarkIsNoChange) {
    lookup_.Assignf3("ABC", 'F');
    EXPECT_FALSE(lookup_.NotEqualf3("ABC", 'F'));
    EXPECT_TRUE(lookup_.NotEqualf3("ABD", 'F'));
    EXPECT_FALSE(lookup_.NotEqualf3("?", 'F'));
    // The snapshot now holds "?", which takes any text.
    EXPECT_FALSE(lookup_.NotEqualf3("XYZ", 'F'));
    // The question mark stands for the category alone; the option letter is still compared, and F
    // differs from G.
    EXPECT_TRUE(lookup_.NotEqualf3("XYZ", 'G'));
}

TEST_F(LookUpSnapshot, TheSecondClientCountsInJointModeOrForOptionS) {
    lookup_.Assignf3("ABC", 'F');
    record_->ClientInfo[1].ActualAge = 41;
    EXPECT_FALSE(lookup_.NotEqualf3("ABC", 'F'));
    EXPECT_TRUE(lookup_.NotEqualBase('F'));
    // No new snapshot is taken here: the one that compared equal with the second age at 41 is now
    // unequal.
    Util::Context().IsJoint = -1;
    EXPECT_TRUE(lookup_.NotEqualf3("ABC", 'F'));

    Util::Context().IsJoint = 0;
    // The new snapshot takes in the age of 41, so the comparison starts out equal again before the
    // smoker flag changes.
    lookup_.Assignf3("ABC", 'S');
    EXPECT_FALSE(lookup_.NotEqualf3("ABC", 'S'));
    record_->ClientInfo[1].Smoker = 1;
    EXPECT_TRUE(lookup_.NotEqualf3("ABC", 'S'));

    lookup_.Assignf3("ABC", 'F');
    record_->ClientInfo[0].FaceAmount = 300000;
    EXPECT_TRUE(lookup_.NotEqualf3("ABC", 'F'));
}

TEST_F(LookUpSnapshot, SingleProductSnapshotsCompareCompanyAndProduct) {
    lookup_.Assignf2('F', 3, 4);
    EXPECT_FALSE(lookup_.NotEqualf2('F', 3, 4));
    EXPECT_TRUE(lookup_.NotEqualf2('F', 3, 5));
    EXPECT_TRUE(lookup_.NotEqualf2('F', 2, 4));
    EXPECT_TRUE(lookup_.NotEqualf2('G', 3, 4));
    // The cast wraps 255 to 0, so the state differs from the snapshot whatever it was before.
    record_->xstate_num = static_cast<uint8_t>(record_->xstate_num + 1);
    EXPECT_TRUE(lookup_.NotEqualf2('F', 3, 4));
}

TEST_F(LookUpSnapshot, ClientLabelsInBothLanguages) {
    lookup_.AssignBase('F');
    EXPECT_EQ(lookup_.Sex(0), "Male ");
    EXPECT_EQ(lookup_.Sex(1), "Female ");  // from the settings record
    EXPECT_EQ(lookup_.buildPrefStr(0, "45", ""), " 45 Preferred Plus Non-Smoker ");
    // A product text replaces the rating words and also drops the outer spaces.
    EXPECT_EQ(lookup_.buildPrefStr(0, "45", "Term 10"), "45 Term 10");
    EXPECT_EQ(lookup_.buildPrefStr(0, "", "Term 10"), "Term 10");
    EXPECT_EQ(lookup_.buildSexPrefStr(0, "45", "", false), "Male  45 Preferred Plus Non-Smoker ");
    EXPECT_EQ(lookup_.buildSexPrefStr(1, "40", "", true), "Female  40 Non-Smoker ");
    EXPECT_EQ(lookup_.GetSFClientInfoStr(0), "45/46 Male  P+NS");
    EXPECT_EQ(lookup_.BuildClientStr(0, false, true, false), "Ann Lee  45/46 Male  RgSM 250,000 ");

    // Joint mode leaves out Plus although the client still has it set.
    Util::Context().IsJoint = -1;
    EXPECT_EQ(lookup_.buildSexPrefStr(0, "45", "", false), "Male  45 Preferred Non-Smoker ");
    Util::Context().IsJoint = 0;
    Util::Context().IsFrench = -1;
    // The literal is split after \xE9 because the following f is a hex digit and would be read as
    // part of the escape.
    EXPECT_EQ(lookup_.buildPrefStr(0, "45", ""), " 45 Non-fumeur Pr\xE9""f\xE9r\xE9 Plus ");
    EXPECT_EQ(lookup_.GetSFClientInfoStr(0), "45/46 Homme  P+NF");
}

TEST_F(LookUpSnapshot, AClientWithoutANameIsNumberedFromOne) {
    EXPECT_EQ(Util::GetSFClientInfoStr(0), "Ann Lee  45/46 M P+NS ");
    record_->ClientInfo[0].Name[0] = '\0';
    record_->ClientInfo[1].Name[0] = '\0';
    EXPECT_EQ(Util::GetSFClientInfoStr(0), "Client #1  45/46 M P+NS ");
    // Compares the beginning only, since SetUp gives the second client no nearest age.
    EXPECT_EQ(Util::GetSFClientInfoStr(1).rfind("Client #2  40/", 0), 0u);
    Util::Context().IsFrench = -1;
    EXPECT_EQ(Util::GetSFClientInfoStr(0), "Client #1  45/46 H P+NF ");
}

}  // namespace
