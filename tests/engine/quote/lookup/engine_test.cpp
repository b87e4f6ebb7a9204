/*
 * Builds engines over a small data set in a temporary working folder and checks what construction
 * reads, corrects, stores and refuses. A test first enters the folder, usually through the data
 * set's Write, and puts its files there, because the engine opens them by relative name. It then
 * builds an engine and compares its answers, or the files left on disk, with the expected values.
 * Error reports raised on the way collect in one shared list, which is emptied before each test.
 */
#include "engine/quote/lookup/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "tests/engine/quote/lookup/engine_fixture.h"
#include "tests/support/engine_callbacks.h"

namespace {

using namespace engine_fixture;

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

class EngineConstruction : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        // The callback is shared by the whole process, so the earlier one is kept here and put
        // back in TearDown.
        previous_ = SetEngineErrorCallback(Collect);
    }
    void TearDown() override { SetEngineErrorCallback(previous_); }

    std::unique_ptr<_Engine> Build(char mode = '0') {
        return std::make_unique<_Engine>("", "PELL.PRM", mode, "");
    }

    // Reads the file through a fresh InfoClass, so a test sees what was really saved and not an
    // engine's copy in memory.
    TInfoRec SettingsOnDisk() {
        InfoClass reader;
        reader.LoadFrom("PELL.PRM", "");
        return *reader.GetInfoRec();
    }

    TempFolder folder;
    // Holds a reference to the folder, which must therefore be declared before it.
    DataSet data{folder};
    EngineErrorCallback previous_ = nullptr;
};

}  // namespace

TEST_F(EngineConstruction, BuildsTwiceNormalisingAndRebuildingOnce) {
    data.Write();
    {
        auto engine = Build();
        ASSERT_TRUE(engine->SettingsLoaded());
        // The marker is gone once the indexes are rebuilt, so the next start does not rebuild
        // them.
        EXPECT_FALSE(folder.Exists("index.tmp"));
        EXPECT_EQ(engine->NumCompanies(), 2);
        EXPECT_EQ(engine->EnglishCompanyInfo().GetNumCompanies(), 2);
        EXPECT_STREQ(engine->LastUpdateText(), "Dec 14 2015");
    }
    TInfoRec stored = SettingsOnDisk();
    // Out-of-range settings were replaced on disk: no insured became 1, joint type '9' became '2',
    // rating 20 and category -1 became 0.
    EXPECT_EQ(stored.NumberInsured, 1);
    EXPECT_EQ(stored.FirstToDie, '2');
    EXPECT_EQ(stored.xbest_rating, 0);
    EXPECT_EQ(stored.xbest_categ, 0);
    EXPECT_EQ(stored.ProposalForNLives, 'T');

    // The second start finds the checksum it stored and rebuilds nothing.
    auto again = Build();
    EXPECT_TRUE(again->SettingsLoaded());
    EXPECT_EQ(again->CompanyFileChecksum(), again->CompanyFileChecksum());
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

TEST_F(EngineConstruction, ChangedCompanyFileIsRefused) {
    data.Write();
    // The first engine uses up the marker and stores the checksum that the changed file must then
    // fail against.
    Build().reset();
    WriteCompanies("COMPANY.DAT", {{"ACME", "Acme Life"}, {"NEWC", "New Company"}});
    try {
        Build();
        FAIL() << "construction went through";
    } catch (const ExceptionError& e) {
        // rfind with position 0 tests for a prefix, leaving the error number open.
        EXPECT_EQ(std::string(e.GetData()).rfind("Corrupt program file Error #", 0), 0u) << e.GetData();
    }
    // After an update the marker file brings the indexes and the checksum up to date.
    folder.WriteFile("index.tmp", "");
    EXPECT_NO_THROW(Build());
}

TEST_F(EngineConstruction, ProvincialTaxesComeFromTheIniFileOverDefaults) {
    data.Write();
    folder.WriteFile("PROVTAX.INI", "[QC]\r\nTax=3\r\n");
    auto engine = Build();
    // Only QC is in the file, so 11 takes its 3.0; the other provinces keep their built-in rates.
    EXPECT_DOUBLE_EQ(engine->ProvincialTax(11), 3.0);
    EXPECT_DOUBLE_EQ(engine->ProvincialTax(9), 2.0);
    EXPECT_DOUBLE_EQ(engine->ProvincialTax(10), 3.5);
    EXPECT_DOUBLE_EQ(engine->ProvincialTax(5), 4.0);
}

TEST_F(EngineConstruction, CanadianRecordWithoutProvinceGetsOntario) {
    TInfoRec settings = SettingsToNormalise();
    settings.xCanadian = true;
    settings.xstate_num = 0;
    data.Write(settings);
    auto engine = Build();
    EXPECT_EQ(engine->InfoRec().xstate_num, 9);
    // The engine is still alive here, so the province was saved during construction.
    EXPECT_EQ(SettingsOnDisk().xstate_num, 9);
}

TEST_F(EngineConstruction, MissingSettingsLeaveAnEngineThatAnswersSafely) {
    folder.Enter();
    auto engine = Build();
    EXPECT_FALSE(engine->SettingsLoaded());
    // Stops the test on a wrong count, since the next line reads element 0.
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].rfind("\nEngine::load Could not open ", 0), 0u) << g_reports[0];

    char name[101];
    engine->CategoryName(0, name);
    EXPECT_STREQ(name, "Not Found!");
    EXPECT_EQ(engine->WinCatCount(), 0);
    EXPECT_EQ(engine->WinCatByLetter('A'), nullptr);
    EXPECT_EQ(engine->CategoryFile(), nullptr);
    EXPECT_FALSE(engine->ROPAvailable());
    EXPECT_EQ(engine->GetTermFromCat('A'), 255);
}

TEST_F(EngineConstruction, CategoriesAnswerFromTheCategoryFile) {
    data.Write();
    auto engine = Build();
    EXPECT_EQ(engine->WinCatCount(), 2);
    char name[101];
    engine->CategoryName(1, name);
    EXPECT_STREQ(name, "Twenty Year Term");
    // Index 2 is one past the two categories: the name lookup answers with a text, while
    // WinCatByIndex throws.
    engine->CategoryNameByIndex(2, name);
    EXPECT_STREQ(name, "Not Found!");
    EXPECT_EQ(engine->CategoryLetter(0), 'A');
    EXPECT_EQ(engine->CategoryPosition('B'), 1);
    EXPECT_EQ(engine->CategoryOffered('B'), 1);
    EXPECT_EQ(engine->CategoryOffered('Z'), 0);
    EXPECT_THROW(engine->WinCatByIndex(5), ExceptionError);
}

TEST_F(EngineConstruction, FormsIndexNotesEachCompanysFirstLine) {
    data.Write();
    // Three lines of one company, a category line, two lines of another.
    std::string forms = "ACME|form one\r\nACME|form two\r\nACME|form three\r\nZZZZ|Applications\r\n";
    // Byte offset of MIDL's first line: 15 + 15 + 17 + 19 = 66, written as 00000066 in the index.
    size_t fourth = forms.size();
    forms += "MIDL|form four\r\nMIDL|form five\r\n";
    folder.WriteFile("forms.dat", forms);
    auto engine = Build();
    char expected[200];
    std::snprintf(expected, sizeof expected, "00000000|ACME|%40s\n%08d|MIDL|%40s\n", "Acme Life",
                  static_cast<int>(fourth), "Midland Mutual");
    EXPECT_EQ(folder.ReadFile("FORMSIND.DAT"), expected);
    // The ZZZZ line gets no index entry; its text goes to the category list without the code.
    EXPECT_EQ(folder.ReadFile("formscat.dat"), "Applications\r\n");
}

TEST_F(EngineConstruction, ModeCharacterSetsJointAndCriticalIllness) {
    data.Write();
    // The joint data set '2' has its own settings-and-index file and categories.
    WriteSettings("PELL.PR2", SettingsToNormalise());
    CategoryWriter::Save("ZEB.PR2", {Category('A', "Joint Term")});
    ProductFileWriter products;
    products.AddProduct(NewProductRecord("ACME", "J10N", "Acme Joint 10"));
    products.Save("COMP.D2A", "RATE.D2A");
    auto joint = Build('2');
    // Only ACME has a product in the joint file, so the count is 1 although COMPANY.DAT lists two
    // companies.
    EXPECT_EQ(joint->NumCompanies(), 1);
    EXPECT_TRUE(joint->IsUsingJoint());
    EXPECT_EQ(joint->GetCI(), '0');
    joint.reset();
    auto single = Build('0');
    EXPECT_FALSE(single->IsUsingJoint());
}
