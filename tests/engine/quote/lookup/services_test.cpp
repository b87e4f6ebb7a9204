/*
 * Runs an engine over small data files in a temporary folder and checks its ratings, company and
 * product listings, HTML pages, category tests and settings. Each fixture test calls Build first,
 * which writes the files and then constructs the engine. Many later calls work on what an earlier
 * one left current, such as the loaded company, the open category file or the product table, so
 * the order of calls within a test matters. Error reports and opened documents land in global
 * lists that SetUp empties. The last two tests need no engine: they cover the health result source
 * and number parsing.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/data/company_info_writer.h"
#include "engine/quote/lookup/document_hook.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/health_info.h"
#include "tests/engine/quote/lookup/engine_fixture.h"
#include "tests/support/engine_callbacks.h"

namespace {

using namespace engine_fixture;

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

std::vector<std::string> g_opened;
bool Remember(const char* path) {
    g_opened.emplace_back(path);
    return true;
}
// Returning false stands for a document that could not be opened, which makes the engine report an
// error.
bool Refuse(const char*) { return false; }

CompanyInfoRecord Company(const std::string& code, const std::string& name) {
    CompanyInfoRecord record;
    record.code = code;
    record.name = name;
    return record;
}

// The date saved here belongs to the file as a whole; the rating lines expected below show each
// record's own bestDate instead.
void SaveCompanies(const char* file, const std::vector<CompanyInfoRecord>& companies) {
    CompanyInfoWriter writer;
    for (const CompanyInfoRecord& record : companies) writer.AddCompany(record);
    XRDateTime date;
    date.SetDate(2015, 12, 14);
    writer.AddLastBestDate(date);
    writer.Save(file);
}

// Swaps in the collecting callbacks for each test and puts the previous ones back afterwards. The
// engine is destroyed before they are restored, so a report made during its destruction still goes
// to Collect.
class EngineServices : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        g_opened.clear();
        previousReport_ = SetEngineErrorCallback(Collect);
        previousOpener_ = SetDocumentOpener(Remember);
    }
    void TearDown() override {
        engine.reset();
        SetEngineErrorCallback(previousReport_);
        SetDocumentOpener(previousOpener_);
    }

    // The fixture data set with these companies, each with one product in
    // category A.
    void Build(const std::vector<CompanyInfoRecord>& companies) {
        data.Write();
        SaveCompanies("COMPANY.DAT", companies);
        ProductFileWriter products;
        // The product code is the company's first letter plus "10N", so ACME gets A10N and MIDL
        // gets M10N. Companies that share a first letter share a product code: all 250 in the
        // selection table test get C10N.
        for (const CompanyInfoRecord& company : companies)
            products.AddProduct(NewProductRecord(company.code.c_str(), (company.code.substr(0, 1) + "10N").c_str(),
                                                 (company.name + " Term").c_str()));
        products.Save("COMP.D0A", "RATE.D0A");
        // The constructor loads the settings, so the files above must be on disk by now.
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        ASSERT_TRUE(engine->SettingsLoaded());
    }

    // Loads the company before asking for its line. The company stays loaded, and the ratings test
    // relies on that when it calls GetRatingCodes without naming a code.
    std::string RatingLine(const char* code, int sizeClassWanted) {
        engine->LoadCompInfo(-1, code);
        char line[101];
        engine->GetBestRatingLine(sizeClassWanted, line);
        return line;
    }

    // Five hours behind UTC with no daylight time, so 03:00 UTC is 22:00 on the day before and a
    // date taken from local time would differ.
    PinnedTimeZone zone{"EST5"};
    TempFolder folder;
    // Constructed from folder, so it has to be declared after it.
    DataSet data{folder};
    std::unique_ptr<_Engine> engine;
    EngineErrorCallback previousReport_ = nullptr;
    DocumentOpener previousOpener_ = nullptr;
};

// 1425697200 is 7 March 2015, 03:00 UTC (the 6th in the pinned zone): the line
// shows the UTC date.
CompanyInfoRecord Rated(const std::string& code, int rating, int flags, int sizeClass) {
    CompanyInfoRecord record = Company(code, code + " Life");
    record.bestCode = "04521";
    record.bestRating = rating;
    record.bestMod = flags;
    record.bestCat = sizeClass;
    record.bestDate = 1425697200;
    return record;
}

// Covers how rating, flags and size class combine. For rating 21 the flags are not read as
// letters: 12 gives "FPI 9" and 0 gives "FPI 1", while for rating 1 the bits 4, 8 and 16 give
// "ppdu". Size class 1 prints "XV" when 1 is wanted and is left out when 0 is wanted. In the BIGS
// case the line is empty, yet GetRatingCodes still returns grade "A", so the two results must be
// checked separately.
TEST_F(EngineServices, RatingLinesAndCodes) {
    const struct {
        CompanyInfoRecord company;
        int sizeClassWanted;
        const char* line;
        const char* grade;
        const char* modifiers;
        const char* sizeClass;
    } cases[] = {
        {Rated("NOTA", 16, 0, 0), 0, "AMB # 04521 Not A  (3-7-15) **", "Not A", "", ""},
        {Rated("NOTB", 16, 1 | 2 | 32, 0), 0, "AMB # 04521 Not A qgr (3-7-15) **", "Not A", "qgr", ""},
        {Rated("SUSP", 28, 1, 0), 0, "AMB # 04521 NA-11  (3-7-15) **", "NA-11", "", ""},
        {Rated("FPIC", 21, 12, 0), 0, "AMB # 04521 NA-2 FPI 9 (3-7-15) **", "NA-2", "FPI 9", ""},
        {Rated("FPIZ", 21, 0, 0), 0, "AMB # 04521 NA-2 FPI 1 (3-7-15) **", "NA-2", "FPI 1", ""},
        {Rated("NONE", 17, 1, 0), 0, "", "", "", ""},
        {Rated("ZERO", 0, 0, 0), 0, "", "", "", ""},
        {Rated("SIZE", 1, 4 | 8 | 16, 1), 1, "AMB # 04521 A++ ppdu XV (3-7-15) **", "A++", "ppdu", "XV"},
        {Rated("NOSZ", 1, 0, 1), 0, "AMB # 04521 A++  (3-7-15) **", "A++", "", ""},
        {Rated("BIGS", 3, 0, 16), 1, "", "A", "", ""},
    };
    std::vector<CompanyInfoRecord> companies;
    for (const auto& c : cases) companies.push_back(c.company);
    Build(companies);

    // All cases share one engine, so text left over from the company loaded before would show up
    // as a mismatch.
    for (const auto& c : cases) {
        const char* code = c.company.code.c_str();
        EXPECT_EQ(RatingLine(code, c.sizeClassWanted), c.line) << code;
        // Six bytes is an exact fit for the longest texts here, such as "NA-11" or "FPI 9" with
        // the terminator.
        char grade[6], modifiers[6], sizeClass[6];
        engine->GetRatingCodes(c.sizeClassWanted, grade, modifiers, sizeClass);
        EXPECT_STREQ(grade, c.grade) << code;
        EXPECT_STREQ(modifiers, c.modifiers) << code;
        EXPECT_STREQ(sizeClass, c.sizeClass) << code;
    }
}

TEST_F(EngineServices, FrenchCompanyFileIsOpenedOnce) {
    Build({Company("ACME", "Acme Life")});
    // Written after the engine is built but before the first switch to French, so the name can
    // only be read from then on.
    SaveCompanies("COMPANYF.DAT", {Company("ACME", "Acme Vie")});
    EXPECT_STREQ(engine->GetCompanyName("ACME").GetData(), "Acme Life");

    engine->SetIsPrintFrench(true);
    EXPECT_TRUE(engine->IsPrintingFrench());
    EXPECT_STREQ(engine->GetCompanyName("ACME").GetData(), "Acme Vie");

    // A changed file is not read again by later switches.
    SaveCompanies("COMPANYF.DAT", {Company("ACME", "Autre Nom")});
    engine->SetIsPrintFrench(false);
    EXPECT_STREQ(engine->GetCompanyName("ACME").GetData(), "Acme Life");
    engine->SetIsPrintFrench(true);
    EXPECT_STREQ(engine->GetCompanyName("ACME").GetData(), "Acme Vie");
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

TEST_F(EngineServices, CompanyPageOfTheCurrentProductReplacesTheOldOne) {
    Build({Company("ACME", "Acme <Life> & Co"), Company("MIDL", "Midland Mutual")});
    folder.WriteFile("company.htm", "<h1>$Name$</h1>$Code$\n");
    // The old page is longer than the new one, so a rewrite that did not truncate the file would
    // leave its tail behind.
    folder.WriteFile("_company.html", "an older page that was much longer than the new one");
    engine->OpenCompFile('A');
    engine->ReadProduct(1);  // the Midland product

    // An empty code selects the company of the product just read, which is why ReadProduct comes
    // first.
    engine->CompInfo2Html("");
    EXPECT_EQ(folder.ReadFile("_company.html"), "<h1>Midland Mutual</h1>MIDL\n");
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], folder.PathOf("_company.html"));

    // Values never become markup.
    engine->CompInfo2Html("ACME");
    // Only the inserted values are escaped; the template's own h1 tags pass through unchanged.
    EXPECT_EQ(folder.ReadFile("_company.html"), "<h1>Acme &lt;Life&gt; &amp; Co</h1>ACME\n");
    EXPECT_EQ(g_opened.size(), 2u);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

TEST_F(EngineServices, CompanyPageThatCannotBeOpenedIsReported) {
    Build({Company("ACME", "Acme Life")});
    folder.WriteFile("company.htm", "$Name$");
    SetDocumentOpener(Refuse);
    engine->CompIndex2Html(0);
    // The page is written even though the opener refuses it, and it ends in a newline that the
    // template lacks.
    EXPECT_EQ(folder.ReadFile("_company.html"), "Acme Life\n");
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_NE(g_reports[0].find("_company.html"), std::string::npos) << g_reports[0];
}

// A product index may hold more companies than the 200 the windows were once
// given room for.
TEST_F(EngineServices, SelectionTableHoldsEveryIndexedCompany) {
    std::vector<CompanyInfoRecord> companies;
    for (int i = 0; i < 250; ++i) {
        char code[5];
        // Three padded digits keep the codes in the same order as the loop, C000 to C249, so
        // position 249 must hold C249. Each code fills the five bytes exactly, terminator
        // included.
        std::snprintf(code, sizeof code, "C%03d", i);
        companies.push_back(Company(code, std::string("Company ") + code));
    }
    Build(companies);
    ASSERT_EQ(engine->GetNumberOfCompanies(false), 250);
    EXPECT_EQ(engine->GetNumberOfCompanies(true), 250);
    char code[5];
    engine->SetCompanyCodeFromSelectedComp(249, code);
    EXPECT_STREQ(code, "C249");
    EXPECT_EQ(engine->SelectedCompanyIndex("C249"), 249);
    // Position 250 is one past the last company and gives an empty code.
    engine->SetCompanyCodeFromSelectedComp(250, code);
    EXPECT_STREQ(code, "");
}

TEST_F(EngineServices, CompanyListingsFollowTheIncludeList) {
    Build({Company("ACME", "Acme Life"), Company("MIDL", "Midland Mutual"), Company("ZETA", "Zeta Life")});
    // The list is four-character codes run together with no separator: ZETA, then MIDL.
    folder.WriteFile("COMP.INC", "ZETAMIDL");
    engine->ReinitializeFromCompIncCompDis();

    ASSERT_EQ(engine->GetNumberOfCompanies(true), 2);
    char code[5];
    engine->SetCompanyCodeFromSelectedComp(0, code);
    EXPECT_STREQ(code, "MIDL");  // product-index order
    EXPECT_EQ(engine->SelectedCompanyIndex("ZETA"), 1);
    // A company outside the selection also gives 0, the same answer as MIDL at position 0, so a 0
    // alone does not prove that a company is selected.
    EXPECT_EQ(engine->SelectedCompanyIndex("ACME"), 0);

    char name[101];
    int16_t products = 0;
    EXPECT_TRUE(engine->GetCompanyNameLine(name, 1, products));
    EXPECT_STREQ(name, "Zeta Life");
    EXPECT_EQ(products, 1);
    EXPECT_FALSE(engine->GetCompanyNameLine(name, 5, products));
    EXPECT_STREQ(name, "");

    // ACME is in the company file but not in the include list, and that is enough for false; the
    // unknown NONE also sets the count to 0.
    EXPECT_FALSE(engine->GetCompanyNameLine2("ACME", products, false));
    EXPECT_TRUE(engine->GetCompanyNameLine2("MIDL", products, false));
    EXPECT_FALSE(engine->GetCompanyNameLine2("NONE", products, false));
    EXPECT_EQ(products, 0);

    char productName[41], productCode[5], category = 0;
    engine->GetFirstProductNameLine(0, productName, productCode, category, 0);
    EXPECT_STREQ(productName, "Midland Mutual Term");
    EXPECT_STREQ(productCode, "M10N");
    EXPECT_EQ(category, 'A');
    // The first line loads the company's product table: MIDL's one product,
    // record 2 of the category's file, stands first in it.
    engine->OpenFiles('A');
    // Record numbers count from 1 here, so 2 is MIDL's product and 1 is ACME's, which is not in
    // the loaded table and gives -1. ReadProduct counts from 0: in the company page test,
    // ReadProduct(1) reaches the second product.
    EXPECT_EQ(engine->LoadProductIndex(2, false, 0), 0);
    EXPECT_EQ(engine->LoadProductIndex(1, false, 0), -1);
    engine->ForceCloseFiles();
    // No entry past the company's own products.
    engine->GetProductNameLine(productName, productCode, category, 1);
    EXPECT_STREQ(productCode, "");
    engine->FinishedProductNameLine();
    // This call takes the company code itself, so it finds ACME's product although the include
    // list leaves ACME out.
    engine->GetProductNameLine2(productName, productCode, category, "ACME", 0);
    EXPECT_STREQ(productCode, "A10N");
    engine->GetProductNameLine2(productName, productCode, category, "NONE", 0);
    EXPECT_STREQ(productName, "");
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

TEST_F(EngineServices, CompanyFieldsForTheAddressLines) {
    CompanyInfoRecord acme = Company("ACME", "Acme Life");
    acme.address = "1 Main St";
    acme.city = "Springfield";
    acme.stateProv = 71;
    acme.phone = "800.555.1234";
    acme.tollfree = "1-800-555-0000 x12";
    acme.contact = "Pat";
    Build({acme});
    engine->LoadCompInfo(-1, "ACME");
    char lines[_VisibleEngine::CompanyFieldLines][_VisibleEngine::CompanyFieldSize];
    char* fields[_VisibleEngine::CompanyFieldLines];
    // MoveCompInfo fills one caller-owned row per pointer, so every entry must be set before the
    // call.
    for (int i = 0; i < _VisibleEngine::CompanyFieldLines; ++i) fields[i] = lines[i];
    engine->MoveCompInfo(fields);
    EXPECT_STREQ(lines[0], "Acme Life");
    EXPECT_STREQ(lines[2], "Springfield");
    EXPECT_STREQ(lines[3], GetStateProvName(false, 71).GetData());
    // Only the digits are kept, then grouped as three, three, four and the rest. Ten digits leave
    // nothing after the last space, hence the trailing blank. The toll-free number has thirteen
    // digits, 1800555000012, which split into 180, 055, 5000 and 012; the leading 1 is not set
    // apart.
    EXPECT_STREQ(lines[7], "(800) 555-1234 ");
    EXPECT_STREQ(lines[9], "(180) 055-5000 012");
    EXPECT_STREQ(lines[10], "Pat");

    char id[42];
    engine->GetCompID(0, id, sizeof id);
    EXPECT_STREQ(id, "Acme Life");
    engine->GetCompID(3, id, sizeof id);
    EXPECT_STREQ(id, "");
}

// The letter counts only when SpecialCase is 'Y': 'R' then means return of premium and 'U' means
// tax, while 'N' with 'U' is neither. The guarantee answer follows GuarOnly.
TEST_F(EngineServices, CategoryKindsOfTheCurrentCategory) {
    Build({Company("ACME", "Acme Life")});
    const struct {
        char specialCase, letter, guarOnly;
        bool rop, tax, guarantee;
    } cases[] = {
        {'Y', 'R', 'N', true, false, false},
        {'Y', 'U', 'Y', false, true, true},
        {'N', 'U', 'N', false, false, false},
    };
    for (const auto& c : cases) {
        TWinCat category = engine_fixture::Category('A', "Any");
        category.SpecialCase = c.specialCase;
        category.SpecialCaseLetter = c.letter;
        category.GuarOnly = c.guarOnly;
        engine->SetCurrentCategory(&category);
        EXPECT_EQ(engine->IsROPCategory(), c.rop);
        EXPECT_EQ(engine->IsTaxCategory(), c.tax);
        EXPECT_EQ(engine->IsGuarOnlyCategory(), c.guarantee);
    }
    engine->SetCurrentCategory(nullptr);
    EXPECT_FALSE(engine->IsTaxCategory());
    // Without return-of-premium data every factor is 1.
    TFraggle fraggle{};
    EXPECT_EQ(engine->GetROPFactor(fraggle, 40), 1.0);
    EXPECT_FALSE(engine->LoadROPRecordFor("A10N", 'A'));
}

TEST_F(EngineServices, SettingsAreReloadedOnlyUnderANewName) {
    Build({Company("ACME", "Acme Life")});
    engine->ReloadSettings("PELL.PRM", "");
    // A value planted in memory survives the next call only if the same file name is not read
    // again.
    engine->InfoRec().xstate_num = 42;
    engine->ReloadSettings("PELL.PRM", "");
    EXPECT_EQ(engine->InfoRec().xstate_num, 42);

    folder.WriteFile("SHORT.PRM", "too short");
    // A new name does cause a read, and a file that is too short ends in an exception.
    EXPECT_THROW(engine->ReloadSettings("SHORT.PRM", ""), ExceptionError);
}

TEST(HealthInfo, NoAnalysisUntilASourceIsInstalled) {
    EXPECT_FALSE(_HealthInfo::Exists());
    EXPECT_EQ(_HealthInfo::GetHealthResult("A10P", 0, 0), 2);

    struct Source : HealthResultSource {
        int16_t GetHealthResult(const char* code, int classCode, int16_t column) override {
            return std::strcmp(code, "A10P") == 0 && classCode == 1 && column == 1 ? 4 : 0;
        }
    } source;
    // The source is a local object installed through a global hook, so the previous one must be
    // put back before this test returns.
    HealthResultSource* previous = SetHealthResultSource(&source);
    EXPECT_TRUE(_HealthInfo::Exists());
    EXPECT_EQ(_HealthInfo::GetHealthResult("A10P", 1, 1), 4);
    EXPECT_EQ(_HealthInfo::GetHealthResult("A10P", 0, 1), 0);
    SetHealthResultSource(previous);
    EXPECT_FALSE(_HealthInfo::Exists());
}

}  // namespace

TEST(AsciiToDouble, ReadsStoredAmountsWithADecimalPointInAnyLocale) {
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text that saved points to.
    const std::string previous = saved ? saved : "C";
    // A comma-decimal locale when the machine has one; the C locale otherwise.
    const bool commaLocale = std::setlocale(LC_NUMERIC, "fr_CA.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12.34", 12.34}, {"  -1.5", -1.5}, {"+2", 2.0}, {"1e3", 1000.0}, {"abc", 0.0}, {"", 0.0}};
    // EXPECT rather than ASSERT lets a failing case run on to the line that restores the
    // process-wide locale.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(_VisibleEngine::AsciiToDouble(c.text), c.value) << c.text;
    EXPECT_EQ(_VisibleEngine::AsciiToDouble(nullptr), 0.0);
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!commaLocale) GTEST_LOG_(INFO) << "no comma-decimal locale installed; checked in the C locale";
}
