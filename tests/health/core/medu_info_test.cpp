#include "health/core/medu_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/base/exception_error.h"
#include "engine/base/money_text.h"
#include "health/core/medical_files.h"
#include "tests/support/error_text.h"
#include "tests/support/temp_folder.h"

namespace {

// Age bands to 40 and 60, face bands to 100,000 and 1,000,000; each cell
// holds one text whose number tells matrix m, face band f and age band a:
// 1 + m * 4 + f * 2 + a.
MedicalCompany SplitCompany(const std::string& code, bool smokerSplit, bool sexSplit) {
    MedicalCompany company;
    company.code = code;
    company.name1 = "Company " + code;
    company.smokerSeparate = smokerSplit;
    company.sexSeparate = sexSplit;
    company.maxIssueAge = 75;
    company.minIssueMale = 18;
    company.minIssueFemale = 20;
    company.ageSetBack = 3;
    company.ageBands = {40, 60};
    company.faceBands = {100000, 1000000};
    const int matrices = (smokerSplit ? 2 : 1) * (sexSplit ? 2 : 1);
    for (int m = 0; m < matrices; ++m) {
        std::vector<std::vector<int>> matrix;
        for (int f = 0; f < 2; ++f)
            for (int a = 0; a < 2; ++a) matrix.push_back({1 + m * 4 + f * 2 + a});
        company.matrices.push_back(matrix);
    }
    return company;
}

std::vector<std::string> NumberedTexts() {
    std::vector<std::string> texts;
    for (int g = 1; g <= 99; ++g) texts.push_back("Text " + std::to_string(g));
    return texts;
}

class MedicalRequirements : public ::testing::Test {
protected:
    TMeduInfo Written(const std::vector<MedicalCompany>& companies) {
        WriteMedicalFiles(folder_.PathOf("medcomp.dat"), folder_.PathOf("medfact.dat"), companies, NumberedTexts());
        TMeduInfo info(folder_.PathOf("medcomp.dat"), folder_.PathOf("medfact.dat"));
        info.ReadCompanies();
        return info;
    }
    // The one line of the client's cell, or the result when it is not okay.
    static std::string Lookup(TMeduInfo& info, int record, MedicalClient client) {
        EXPECT_TRUE(info.ReadOneCompany(record));
        std::vector<std::string> lines;
        const TMedResult result = info.LookupFacts(client, lines);
        if (result != MED_OKAY) return "result " + std::to_string(result);
        return lines.size() == 1 ? lines[0] : "lines " + std::to_string(lines.size());
    }
    TempFolder folder_;
};

}  // namespace

TEST_F(MedicalRequirements, TheClientsCellByAgeFaceSexAndSmoker) {
    TMeduInfo info = Written({SplitCompany("NONE", false, false), SplitCompany("SEXS", false, true),
                              SplitCompany("SMOK", true, false), SplitCompany("BOTH", true, true)});
    ASSERT_EQ(info.GetNumberOfCompanies(), 4);
    EXPECT_EQ(info.GetCompanyIndex("SEXS"), 1);
    EXPECT_EQ(info.GetCompanyIndex("XXXX"), -1);
    EXPECT_EQ(info.GetCompanyName(3), "Company BOTH");
    struct Case {
        int record;
        MedicalClient client;
        std::string want;
    } cases[] = {
        {1, {35, 35, true, false, 100000}, "Text 1"},     // a face on the band limit is in that band
        {1, {40, 40, true, false, 100001}, "Text 3"},     // age on the limit, face above the first band
        {1, {41, 41, false, true, 250000}, "Text 4"},     // one matrix for everyone
        {2, {35, 35, false, false, 50000}, "Text 5"},     // the sex split: women in the second matrix
        {2, {35, 35, true, true, 50000}, "Text 1"},
        {3, {35, 35, true, false, 50000}, "Text 5"},      // the smoker split: non-smokers second
        {4, {35, 35, false, false, 50000}, "Text 13"},    // both: female non-smoker is the fourth
        {4, {35, 35, false, true, 50000}, "Text 9"},
        {1, {35, 35, true, false, 1000001}, "result 3"},  // above every face band
        {1, {61, 61, true, false, 50000}, "result 4"},    // older than every age band
        {1, {35, 35, true, false, 150000000}, "result 3"},
    };
    for (const Case& c : cases) EXPECT_EQ(Lookup(info, c.record, c.client), c.want) << c.record << " " << c.client.face;
}

TEST_F(MedicalRequirements, IssueAgesByTheCompanysAgeAndSex) {
    MedicalCompany nearest = SplitCompany("NEAR", false, false);
    nearest.nearestAge = true;
    TMeduInfo info = Written({SplitCompany("NONE", false, false), nearest, SplitCompany("SEXS", false, true)});
    struct Case {
        int record;
        MedicalClient client;
        TMedResult want;
    } cases[] = {
        {1, {17, 17, true}, MED_BELOW_MIN},
        {1, {18, 18, true}, MED_OKAY},
        {1, {17, 17, false}, MED_OKAY},    // 20 set back 3 years without the sex split
        {1, {16, 16, false}, MED_BELOW_MIN},
        {3, {19, 19, false}, MED_BELOW_MIN},  // with the split no set-back
        {1, {76, 76, true}, MED_ABOVE_MAX},
        {2, {75, 76, true}, MED_ABOVE_MAX},  // the nearest age counts
        {2, {17, 18, true}, MED_OKAY},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(info.ReadOneCompany(c.record));
        EXPECT_EQ(info.IsBelowMinimum(c.client), c.want) << c.record << " " << c.client.actualAge;
    }
    EXPECT_FALSE(info.ReadOneCompany(4));
}

TEST_F(MedicalRequirements, BadCountsAndPositionsAreNotAvailableNeverReadsOutside) {
    std::vector<MedicalCompany> companies;
    for (int i = 0; i < 105; ++i) companies.push_back(SplitCompany("C" + std::to_string(100 + i), false, false));
    // A text number past the 99 texts.
    companies[1].matrices[0][0] = {7, 120};
    TMeduInfo info = Written(companies);
    EXPECT_EQ(info.GetNumberOfCompanies(), 100);
    EXPECT_EQ(Lookup(info, 2, {30, 30, true, false, 1000}), "result 4");

    // Positions past the end of medfact.dat: company 100's matrix cut off.
    // Each company takes 7 cells: 2 age bytes and 8 face bytes padded to 3
    // cells, then the 4 cells of its matrix.
    // A file cut short is named, never shown as "not available".
    std::string fact = folder_.ReadFile("medfact.dat");
    fact.resize(50 * 204 + (99 * 7 + 3) * 4);
    folder_.WriteFile("medfact.dat", fact);
    ASSERT_TRUE(info.ReadOneCompany(100));
    std::vector<std::string> lines;
    EXPECT_EQ(MessageOf([&] { info.LookupFacts({30, 30, true, false, 1000}, lines); }),
              "The medical requirements file " + folder_.PathOf("medfact.dat") + " is cut short or damaged.");
    // A count above the records written loads the records there are, and says so.
    std::string comp = folder_.ReadFile("medcomp.dat");
    comp.resize(MedicalFiles::CompRecordSize * 3);
    folder_.WriteFile("medcomp.dat", comp);
    info.ReadCompanies();
    EXPECT_EQ(info.GetNumberOfCompanies(), 2);
    EXPECT_EQ(info.Damage(), "The medical requirements file " + folder_.PathOf("medcomp.dat") +
                                 " is cut short: 2 of its 100 companies could be read.");
    EXPECT_EQ(Lookup(info, 1, {30, 30, true, false, 1000}), "Text 1");
}

// A company list cut anywhere (every length in and just after the header,
// then every 37th byte) lists the companies it still holds and names the
// file: never fewer companies without a word.
TEST_F(MedicalRequirements, ACompanyListCutAnywhereIsNamed) {
    std::vector<MedicalCompany> companies;
    for (const char* code : {"ACME", "BETA", "GAMA"}) companies.push_back(SplitCompany(code, false, false));
    Written(companies);
    const std::string whole = folder_.ReadFile("medcomp.dat");
    const std::string name = folder_.PathOf("medcomp.dat");
    for (size_t length = 0; length < whole.size(); length += length < 40 ? 1 : 37) {
        folder_.WriteFile("medcomp.dat", whole.substr(0, length));
        TMeduInfo info(name, folder_.PathOf("medfact.dat"));
        info.ReadCompanies();
        // Whole records after the header, each a company.
        const int listed = length < MedicalFiles::CompRecordSize ? 0 : static_cast<int>(length / MedicalFiles::CompRecordSize) - 1;
        EXPECT_EQ(info.GetNumberOfCompanies(), listed) << length;
        const std::string expected =
            length < MedicalFiles::CountOffset + 2
                ? "The medical requirements file " + name + " is cut short: its list of companies could not be read."
                : "The medical requirements file " + name + " is cut short: " + std::to_string(listed) +
                      " of its 3 companies could be read.";
        EXPECT_EQ(info.Damage(), expected) << length;
    }
}

// A folder in place of either file is an error naming it, not a stream
// failure without a name.
TEST_F(MedicalRequirements, AFolderInPlaceOfAFileIsAnErrorNamingIt) {
    for (const char* name : {"medcomp.dat", "medfact.dat"}) {
        SCOPED_TRACE(name);
        TMeduInfo info = Written({SplitCompany("ACME", false, false)});
        std::filesystem::remove(folder_.PathOf(name));
        std::filesystem::create_directory(folder_.PathOf(name));
        const std::string expected = "Cannot read " + folder_.PathOf(name) + " (a folder, not a file)";
        std::vector<std::string> lines;
        const std::string message = MessageOf([&] {
            info.ReadCompanies();
            ASSERT_TRUE(info.ReadOneCompany(1));
            info.LookupFacts({30, 30, true, false, 1000}, lines);
        });
        EXPECT_EQ(message, expected);
        std::filesystem::remove(folder_.PathOf(name));
    }
}

TEST_F(MedicalRequirements, AMissingFileIsAnError) {
    TMeduInfo info(folder_.PathOf("medcomp.dat"), folder_.PathOf("medfact.dat"));
    EXPECT_THROW(info.ReadCompanies(), ExceptionError);
    EXPECT_EQ(TMeduInfo::GetMedCompFileName(false, false), "medcomp.dat");
    EXPECT_EQ(TMeduInfo::GetMedFactFileName(true, true), "..\\..\\mdcifact.dat");
}

TEST(MedicalHelpers, ByteComparisonAndDates) {
    const uint8_t a[3] = {1, 2, 3}, b[3] = {1, 2, 4}, c[3] = {0, 200, 3};
    EXPECT_EQ(TMeduInfo::MemComp(a, a, 3), 0);
    EXPECT_EQ(TMeduInfo::MemComp(a, b, 3), -3);
    EXPECT_EQ(TMeduInfo::MemComp(b, a, 3), 3);
    EXPECT_EQ(TMeduInfo::MemComp(c, a, 3), -1);
    EXPECT_EQ(TMeduInfo::MemComp(a, c, 3), 1);
    EXPECT_EQ(MedicalDateText("20260915"), "Sep 15, 2026");
    EXPECT_EQ(MedicalDateText("19450301"), "Mar 01, 2045");
    EXPECT_EQ(MedicalDateText("2026"), "");
    uint8_t bcd[4];
    MedicalFiles::PackFace(1234567, bcd);
    EXPECT_EQ(std::memcmp(bcd, "\x01\x23\x45\x67", 4), 0);
}

TEST_F(MedicalRequirements, TheLinesShownForEachResult) {
    TMeduInfo info = Written({SplitCompany("NONE", false, false)});
    ASSERT_TRUE(info.ReadOneCompany(1));
    struct Case {
        MedicalClient client;
        std::string line;
    } cases[] = {
        {{35, 35, true, false, 50000}, "Text 1"},
        {{17, 17, true, false, 50000}, "Below Mimimum Issue Age"},
        {{76, 76, true, false, 50000}, "Above Maximum Issue Age"},
        {{35, 35, true, false, 2000000}, "Above Maxiumum Face Amount"},
        {{70, 70, true, false, 50000}, "Not Available for this case"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        MedicalRequirementLines(info, c.client, lines);
        EXPECT_EQ(lines, std::vector<std::string>{c.line}) << c.client.actualAge;
    }
}

TEST(MedicalHelpers, TheTypedFace) {
    bool clamped = false;
    EXPECT_DOUBLE_EQ(MedicalFaceFromText("150,000,000", clamped), 99999999);
    EXPECT_TRUE(clamped);
    EXPECT_EQ(MoneyText::Amount(99999999, 0), "99,999,999");
    EXPECT_DOUBLE_EQ(MedicalFaceFromText("250,000", clamped), 250000);
    EXPECT_FALSE(clamped);
    EXPECT_DOUBLE_EQ(MedicalFaceFromText("", clamped), 0);
    EXPECT_DOUBLE_EQ(MedicalFaceFromText("99,999,999", clamped), 99999999);
    EXPECT_FALSE(clamped);
    EXPECT_EQ(MoneyText::Amount(0, 0), "0");
    EXPECT_EQ(MoneyText::Amount(1000, 0), "1,000");
}
