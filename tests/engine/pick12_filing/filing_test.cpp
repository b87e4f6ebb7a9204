// Filing quotes of the demo data into the comparison through the exported
// functions, and reading them back as the Pick 12 window does.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/pick12_filing/filing_fixture.h"
#include "tests/support/as_nobody.h"

using namespace filing_fixture;

// Files quotes of the demo data into pick.dat with File, then reads them back through the
// comparison's own calls and holds them against a fresh single-product quote. The tests share the
// engine's state: the client and agent in the info record, the last quoted product, and the
// messages in g_reports, which is cleared just before the step whose silence is checked. Premiums
// and headings are read between OpenPick5 and ClosePick5, and a test that changes a client does so
// after closing. Later tests refile at a new age, file over a comparison that no longer fits, and
// pass a quote on to the interest-adjusted analysis.
TEST_F(Pick12Filing, FiledColumnMatchesTheSingleProductQuote) {
    const char letter = TwentyYearTerm();
    ASSERT_NE(letter, 0);
    const std::vector<TDCompProdIndexes> products = QuotedProducts(letter);
    ASSERT_FALSE(products.empty());
    const TDCompProdIndexes product = products.front();
    const std::vector<YearPremium> annual = SingleQuote(product, false);
    const std::vector<YearPremium> monthly = SingleQuote(product, true);
    ASSERT_FALSE(annual.empty());
    ASSERT_EQ(annual.front().age, 35);
    // Neither call names a product, so the codes are read here, straight after the single quotes
    // of this product and before the filing runs the engine again.
    char companyCode[5] = {}, productCode[5] = {};
    GetCompCode(companyCode);
    GetThisProdCode(productCode);

    g_reports.clear();
    EXPECT_EQ(File(product, 2), 2);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    EXPECT_TRUE(folder.Exists("pick.dat"));

    OpenPick5(0, 0, 0, 0, 1, '3');
    // Filing into column index 2 makes three columns: 0 and 1 are counted though nothing was filed
    // there, and Display tells them apart.
    EXPECT_EQ(GetNumColumns(), 3);
    const D_ResultT yearly = Calc(0, 1);
    EXPECT_TRUE(yearly.Display[2]);
    EXPECT_FALSE(yearly.Display[0]);
    // Results are indexed by years since the client's age at filing, so the premium at age 35 is
    // entry 0 and the one at age 54 is entry 19.
    for (const YearPremium& year : annual)
        EXPECT_NEAR(yearly.Results[2][year.age - 35], year.premium, 0.005) << "age " << year.age;
    // Mode 12 gives the monthly premium, which has to match the monthly quote with the waiver
    // taken off, as SingleQuote does.
    const D_ResultT modal = Calc(0, 12);
    for (const YearPremium& year : monthly)
        EXPECT_NEAR(modal.Results[2][year.age - 35], year.premium, 0.005) << "age " << year.age;
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();

    _ColHeader heading{};
    int16_t renAge = 0, convAge = 0, nearest = 0;
    GetColInfo(0, 2, &heading, &renAge, &convAge, &nearest);
    EXPECT_TRUE(heading.Valid);
    EXPECT_STREQ(heading.CompanyCode, companyCode);
    EXPECT_STREQ(heading.ProductCode, productCode);
    EXPECT_STREQ(heading.P5CompName, GetCompanyName(companyCode));
    EXPECT_GT(renAge, 35);

    TPick5ExtraInfo extra{};
    // The answer tells whether the column holds a filing: 1 for column 2, 0 for the blank column
    // 1. The buffer is passed as plain bytes, hence the cast.
    EXPECT_EQ(ReadExtraPickInfo(reinterpret_cast<char*>(&extra), 0, 2), 1);
    EXPECT_EQ(ReadExtraPickInfo(reinterpret_cast<char*>(&extra), 0, 1), 0);

    TPick5Header header{};
    LoadPick5Header(&header, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(header.Header), "Pick V4.00");
    // The face is stored as text of eight digits padded with zeros, so 250000 reads back as
    // 00250000.
    EXPECT_STREQ(header.FaceAmount, "00250000");
    EXPECT_STREQ(header.ClientName, "Road Test");
    EXPECT_STREQ(header.AgentName, "Agent Smith");
    EXPECT_EQ(header.ActualAge, 35);
    EXPECT_EQ(header.FiledClients, 1);

    TPick5Headings headings{};
    ASSERT_EQ(GetPick5Heading(&headings, 0), 1);
    EXPECT_STREQ(headings.CompanyName[2], heading.P5CompName);
    EXPECT_STREQ(headings.ProductName[2], heading.P5ProdName);
    // A blank column's company name is 40 spaces, not an empty string, so a test for emptiness
    // would take it for a filed one.
    EXPECT_EQ(std::string(headings.CompanyName[0]), std::string(40, ' '));
    EXPECT_EQ(CheckForRefile(), 0);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// Refiles two columns after the client ages from 35 to 45, once keeping the classes and once
// choosing them anew. With classes kept, the product code, Pref, Plus and first premium must all
// match the same product quoted at 45. Otherwise the class may change, so just the company and a
// premium above zero are required.
TEST_F(Pick12Filing, RefilingQuotesEveryColumnAtTheNewAge) {
    const std::vector<TDCompProdIndexes> products = QuotedProducts(TwentyYearTerm());
    ASSERT_GE(products.size(), 2u);
    for (const bool keepClasses : {true, false}) {
        // The pass before left the client at 45, so the age goes back to 35 and pick.dat is
        // removed before filing again.
        SetClient(0, "Road Test", 35);
        std::remove("pick.dat");
        ASSERT_EQ(File(products[0], 0), 0);
        ASSERT_EQ(File(products[1], 1), 1);
        OpenPick5(0, 0, 0, 0, 1, '3');
        _ColHeader filed[2]{};
        int16_t ren = 0, conv = 0, nearest = 0;
        for (int k = 0; k < 2; ++k) GetColInfo(0, k, &filed[k], &ren, &conv, &nearest);
        ClosePick5();

        SetClient(0, "Road Test", 45);
        // The change of age alone makes the comparison stale. The same call must answer 0 once
        // RefilePick5 has run.
        EXPECT_EQ(CheckForRefile(), 1);
        g_reports.clear();
        RefilePick5(keepClasses, AcceptAll);
        EXPECT_TRUE(g_reports.empty()) << g_reports.front();
        EXPECT_EQ(CheckForRefile(), 0) << keepClasses;

        OpenPick5(0, 0, 0, 0, 1, '3');
        TPick5Header header{};
        LoadPick5Header(&header, 0);
        EXPECT_EQ(header.ActualAge, 45);
        const D_ResultT results = Calc(0, 1);
        for (int k = 0; k < 2; ++k) {
            _ColHeader heading{};
            GetColInfo(0, k, &heading, &ren, &conv, &nearest);
            EXPECT_TRUE(heading.Valid) << k;
            EXPECT_STREQ(heading.CompanyCode, filed[k].CompanyCode) << k;
            if (keepClasses) {
                EXPECT_STREQ(heading.ProductCode, filed[k].ProductCode) << k;
                EXPECT_EQ(bool(heading.Pref), bool(filed[k].Pref)) << k;
                EXPECT_EQ(bool(heading.Plus), bool(filed[k].Plus)) << k;
                // SingleQuote takes the client as now set, so its first line is age 45 and belongs
                // to entry 0 of the refiled results.
                const std::vector<YearPremium> quote = SingleQuote(products[k], false);
                ASSERT_FALSE(quote.empty());
                EXPECT_EQ(quote.front().age, 45);
                EXPECT_NEAR(results.Results[k][0], quote.front().premium, 0.005) << k;
            } else {
                EXPECT_GT(results.Results[k][0], 0) << k;
            }
        }
        ClosePick5();
    }
}

// Choosing the best class stays within the filed product's family, whatever
// product the single-product window chose last: filed with the category the
// single-product window gives, or with none as the comparison's row gives.
TEST_F(Pick12Filing, BestClassRefileKeepsTheFiledProductWhateverWasChosenLast) {
    // Two kinds of letter are in play: twentyYearLetter is the category's own letter, stored in
    // the product below, while tenYear is the internal letter from GetCatILetter, which
    // QuotedProducts expects.
    char tenYear = 0, twentyYearLetter = 0;
    for (const DemoCategory& category : DemoCategories()) {
        if (category.set != '0' || category.kind != PlanKind::LevelTerm) continue;
        if (category.years == 20) twentyYearLetter = category.letter;
        if (category.years != 10) continue;
        for (int i = 0; i < GetWinCatCount(); ++i)
            if (GetWinCat(i)->Letter == category.letter) tenYear = GetCatILetter(i);
    }
    ASSERT_NE(tenYear, 0);
    const std::vector<TDCompProdIndexes> twenty = QuotedProducts(TwentyYearTerm());
    const std::vector<TDCompProdIndexes> ten = QuotedProducts(tenYear);
    // A company with a product in both categories.
    TDCompProdIndexes filedProduct{}, chosenLast{};
    // The first match fills filedProduct, and its non-empty company code then makes the condition
    // false for the remaining pairs, so the loops need no break.
    for (const TDCompProdIndexes& a : twenty)
        for (const TDCompProdIndexes& b : ten)
            if (!filedProduct.CompanyCode[0] && std::strcmp(a.CompanyCode, b.CompanyCode) == 0) {
                filedProduct = a;
                chosenLast = b;
            }
    // Without a company that sells both terms, the last choice could not compete with the filed
    // product and the test would prove nothing.
    ASSERT_NE(filedProduct.CompanyCode[0], 0);
    for (const char category : {'\0', twentyYearLetter}) {
        SetClient(0, "Road Test", 35);
        std::remove("pick.dat");
        filedProduct._ProductCategory = category;
        ASSERT_EQ(File(filedProduct, 0), 0);
        OpenPick5(0, 0, 0, 0, 1, '3');
        _ColHeader filed{};
        int16_t ren = 0, conv = 0, nearest = 0;
        GetColInfo(0, 0, &filed, &ren, &conv, &nearest);
        ClosePick5();
        // The single-product window's last choice: the company's 10-year term.
        int16_t company = 0, product = 0;
        // The company is kept and just the product is swapped, so the refile meets a last choice
        // from the same company but the wrong term.
        GetLastCompProdChoice(&company, &product);
        SetLastCompProdChoice(company, chosenLast.ProductIndexes[0]);

        SetClient(0, "Road Test", 45);
        g_reports.clear();
        RefilePick5(0, AcceptAll);
        EXPECT_TRUE(g_reports.empty()) << g_reports.front();
        OpenPick5(0, 0, 0, 0, 1, '3');
        _ColHeader refiled{};
        GetColInfo(0, 0, &refiled, &ren, &conv, &nearest);
        EXPECT_TRUE(refiled.Valid);
        EXPECT_STREQ(refiled.CompanyCode, filed.CompanyCode);
        // The first three characters of the code are compared, because choosing the best class may
        // change what follows them.
        EXPECT_EQ(std::string(refiled.ProductCode, 3), std::string(filed.ProductCode, 3)) << int{category};
        EXPECT_STREQ(refiled.P5ProdName, filed.P5ProdName);
        // Level through year 20 (its first year may differ), where the 10-year term renews after year 10.
        const D_ResultT results = Calc(0, 1);
        // Two zero premiums would also be equal, so year 2 must be above zero before year 20,
        // entry 19, is compared with it.
        EXPECT_GT(results.Results[0][1], 0);
        EXPECT_FLOAT_EQ(results.Results[0][19], results.Results[0][1]) << int{category};
        ClosePick5();
    }
}

// Files column 0, makes one change, then files column 1. Column 1 must be filed in each case, but
// column 0 survives only when nothing changed. A changed agent or face empties the comparison
// silently, while a damaged file is also kept as pick.bad and reported once.
TEST_F(Pick12Filing, ComparisonStartsAgainWhenItCannotBeKept) {
    const std::vector<TDCompProdIndexes> products = QuotedProducts(TwentyYearTerm());
    ASSERT_GE(products.size(), 2u);
    // The change is a plain function pointer, so its lambdas cannot capture and the folder is
    // handed in. setAside says whether pick.bad and one report are expected.
    struct Case {
        const char* name;
        void (*change)(const TempFolder& folder);
        bool setAside;
    };
    const Case cases[] = {
        {"same clients", [](const TempFolder&) {}, false},
        {"agent changed", [](const TempFolder&) { std::strcpy(GetInfoRecPtr()->xagent_name, "Agent Jones"); }, false},
        {"face changed", [](const TempFolder&) { GetInfoRecPtr()->ClientInfo[0].FaceAmount = 300000; }, false},
        {"one byte of a detail changed on disk",
         [](const TempFolder& folder) {
             std::string bytes = folder.ReadFile("pick.dat");
             // The first detail record is the third block written: the
             // header's 211 bytes, the heading's 815, then the detail.
             const size_t at = bytes.find("Pick V4.00", 100);
             ASSERT_NE(at, std::string::npos);
             // Counted from the header found above, the detail starts at 211 + 815 = 1026, and the
             // byte changed is 40 + 42 = 82 into it. XOR with 1 flips one bit, so the byte is sure
             // to differ from what was written.
             bytes[at + 211 + 815 + 40 + 14 * 3] ^= 0x01;
             folder.WriteFile("pick.dat", bytes);
         },
         true},
    };
    for (const Case& c : cases) {
        // Undoes the change of the case before: SetClient puts the face back to 250000, and the
        // next line restores the agent.
        SetClient(0, "Road Test", 35);
        std::strcpy(GetInfoRecPtr()->xagent_name, "Agent Smith");
        std::remove("pick.dat");
        std::remove("pick.bad");
        ASSERT_EQ(File(products[0], 0), 0);
        c.change(folder);
        g_reports.clear();
        EXPECT_EQ(File(products[1], 1), 1) << c.name;
        EXPECT_EQ(g_reports.size(), c.setAside ? 1u : 0u) << c.name;
        EXPECT_EQ(folder.Exists("pick.bad"), c.setAside) << c.name;
        OpenPick5(0, 0, 0, 0, 1, '3');
        _ColHeader first{};
        int16_t ren = 0, conv = 0, nearest = 0;
        GetColInfo(0, 0, &first, &ren, &conv, &nearest);
        // The expected result hangs on the case's name, so renaming the first case means changing
        // this string too.
        EXPECT_EQ(bool(first.Valid), std::string(c.name) == "same clients") << c.name;
        // Column 1 keeps its place even when column 0 was emptied, so the count is 2 in all the
        // cases.
        EXPECT_EQ(GetNumColumns(), 2) << c.name;
        ClosePick5();
    }
}

// With the program folder read-only and its files writable, the settings
// record cannot be saved and the quote fails: the filing used to file the
// engine's previous product with no premiums over the column, and answered
// success.
TEST_F(Pick12Filing, FailedQuoteLeavesTheColumnAndSaysSo) {
    const std::vector<TDCompProdIndexes> products = QuotedProducts(TwentyYearTerm());
    ASSERT_GE(products.size(), 3u);
    ASSERT_EQ(File(products[0], 0), 0);
    ASSERT_EQ(File(products[1], 1), 1);
    // What the agent sees of column 2: its product and year 1.
    auto column = [this]() {
        OpenPick5(0, 0, 0, 0, 1, '3');
        const D_ResultT results = Calc(0, 1);
        _ColHeader heading{};
        int16_t ren = 0, conv = 0, nearest = 0;
        GetColInfo(0, 1, &heading, &ren, &conv, &nearest);
        ClosePick5();
        char premium[32];
        std::snprintf(premium, sizeof premium, "%.2f", results.Results[1][0]);
        return std::string(heading.P5ProdName) + " " + premium;
    };
    const std::string before = column();
    ClosePick5();

    namespace fs = std::filesystem;
    // The files become writable to everyone, while the folder gets mode 0705. Another user can
    // then change the contents of existing files but cannot create, rename or delete any in the
    // folder.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        fs::permissions(entry.path(), fs::perms::all);
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // All that is checked comes back as text: the filing's answer, the column as it reads
    // afterwards, then the reports. The column is read before the reports are copied, so a
    // complaint from that reading would be included.
    const std::vector<std::string> seen = as_nobody::Run([&]() {
        g_reports.clear();
        const int filed = File(products[2], 1);
        std::vector<std::string> out{std::to_string(filed), column()};
        out.insert(out.end(), g_reports.begin(), g_reports.end());
        return out;
    });
    // Restored before the checks, since a failed ASSERT leaves the test at once and the folder
    // would stay read-only to others.
    fs::permissions(folder.Path(), fs::perms::all);

    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[1], before);
    // The settings' failure, then the filing's.
    EXPECT_NE(seen[2].find("PELL.PRM"), std::string::npos) << seen[2];
    // Two values and exactly two reports; this also guards the index 3 used next.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3], "FileInfoToPick5 The product could not be quoted; the column is unchanged.");
}

// Switches the comparison from one life to two and back. Both times the columns already filed are
// dropped, and the new quote goes to column 0 whatever column was asked for.
TEST_F(Pick12Filing, TwoLifeAndOneLifeComparisonsDoNotMix) {
    const std::vector<TDCompProdIndexes> products = QuotedProducts(TwentyYearTerm());
    ASSERT_GE(products.size(), 2u);
    SetClient(1, "Second Life", 40);
    GetInfoRecPtr()->NumberInsured = 2;
    ASSERT_EQ(File(products[0], 0), 0);
    ASSERT_EQ(File(products[1], 1), 1);

    // A two-life quote into a one-life comparison: emptied, filed into column 0.
    // The second life takes the same product.
    TDCompProdIndexes twoLives = products[1];
    twoLives.ProductIndexes[1] = twoLives.ProductIndexes[0];
    twoLives.ProductOffsets[1] = twoLives.ProductOffsets[0];
    twoLives.BestFitNeeded[1] = twoLives.BestFitNeeded[0];
    g_reports.clear();
    // Column 4 is asked for, but the answer is 0, the column actually used. Callers have to go by
    // the answer.
    EXPECT_EQ(File(twoLives, 4, OptionBit(ODMultiLife)), 0);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    EXPECT_EQ(NumPickClients(), 2);
    OpenPick5(0, 0, 0, 0, 1, '3');
    EXPECT_EQ(GetNumColumns(), 1);
    _ColHeader second{};
    int16_t ren = 0, conv = 0, nearest = 0;
    GetColInfo(1, 0, &second, &ren, &conv, &nearest);
    EXPECT_TRUE(second.Valid);
    TPick5Header header{};
    LoadPick5Header(&header, 1);
    EXPECT_STREQ(header.ClientName, "Second Life");
    EXPECT_EQ(header.ActualAge, 40);
    // Client -1 asks for both lives together, so its premium has to be the sum of clients 0 and 1.
    // Calc returns a copy, which lets the three results be held side by side.
    const D_ResultT both = Calc(-1, 1);
    const D_ResultT first = Calc(0, 1);
    const D_ResultT second40 = Calc(1, 1);
    EXPECT_GT(second40.Results[0][0], 0);
    EXPECT_DOUBLE_EQ(both.Results[0][0], first.Results[0][0] + second40.Results[0][0]);
    ClosePick5();

    // And back: a one-life quote empties the two-life comparison, the second
    // client's column included.
    EXPECT_EQ(File(products[0], 3), 0);
    EXPECT_EQ(NumPickClients(), 1);
    OpenPick5(0, 0, 0, 0, 1, '3');
    // The variable still holds Valid as true from the two-life reading, so the false expected
    // below has to come from this call.
    GetColInfo(1, 0, &second, &ren, &conv, &nearest);
    EXPECT_FALSE(second.Valid);
}

// Refiles a column at an age where its product is no longer offered. The column keeps its heading
// and product, and its premiums become zero, without any report.
TEST_F(Pick12Filing, ColumnThatNoLongerQuotesStaysAsAnEmptyColumn) {
    const std::vector<TDCompProdIndexes> products = QuotedProducts(TwentyYearTerm());
    ASSERT_FALSE(products.empty());
    ASSERT_EQ(File(products[0], 0), 0);
    OpenPick5(0, 0, 0, 0, 1, '3');
    _ColHeader filed{};
    int16_t ren = 0, conv = 0, nearest = 0;
    GetColInfo(0, 0, &filed, &ren, &conv, &nearest);
    ClosePick5();

    // Past every 20-year term's issue ages, and every rejection refused.
    SetClient(0, "Road Test", 85);
    g_reports.clear();
    // Where AcceptAll lets a rejected product through, this callback answers 0 to each reason, so
    // no quote can be forced at age 85.
    RefilePick5(1, [](int16_t, const char*) -> int16_t { return 0; });
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    // The refile counts as done although nothing could be quoted, so the comparison is not called
    // stale again for the same age.
    EXPECT_EQ(CheckForRefile(), 0);
    OpenPick5(0, 0, 0, 0, 1, '3');
    _ColHeader heading{};
    GetColInfo(0, 0, &heading, &ren, &conv, &nearest);
    EXPECT_TRUE(heading.Valid);
    EXPECT_STREQ(heading.P5ProdName, filed.P5ProdName);
    EXPECT_STREQ(heading.ProductCode, filed.ProductCode);
    const D_ResultT results = Calc(0, 1);
    for (int k = 0; k < 60; ++k) EXPECT_EQ(results.Results[0][k], 0) << k;
}

// The quote's premium rows become the analysis's bands; slot 0 takes the
// client and face, slot 1 the face as text.
TEST_F(Pick12Filing, FilingToTheInterestAdjustedAnalysis) {
    const char letter = TwentyYearTerm();
    ASSERT_NE(letter, 0);
    const std::vector<TDCompProdIndexes> products = QuotedProducts(letter);
    ASSERT_FALSE(products.empty());
    const std::vector<YearPremium> annual = SingleQuote(products.front(), false);
    ASSERT_FALSE(annual.empty());
    char companyCode[5] = {};
    GetCompCode(companyCode);
    const std::string company = GetCompanyName(companyCode);
    TFraggle life = Clients().Fraggle[0];
    life.ClientNum = 0;

    g_reports.clear();
    // The call takes a life and a slot but no product, so it files the quote SingleQuote has just
    // left in the engine. Another quote in between would change what is filed.
    EXPECT_EQ(File2IACA(&life, 0, 0, -1), 1);
    EXPECT_EQ(File2IACA(&life, 1, 0, -1), 1);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    const TInfoRec& settings = *GetInfoRecPtr();
    EXPECT_STREQ(settings.IACAClientInfo.Name, "Road Test");
    EXPECT_EQ(settings.IACAClientInfo.ActualAge, 35);
    EXPECT_FLOAT_EQ(settings.IACAClientInfo.FaceAmount, 250000);
    EXPECT_STREQ(settings.xa_present_CSV, "00,000,000");
    // The face as text has eight digits with commas, so 250000 becomes 00,250,000.
    EXPECT_STREQ(settings.xa_2_face, "00,250,000");
    EXPECT_EQ(std::string(settings.xa_1_comp_name), company.substr(0, 40));
    EXPECT_STREQ(settings.xa_1_prod, settings.xa_2_prod);
    EXPECT_GT(settings.xa_end_age, 35);
    // The analysis covers policy years 0 to 56, so for a client of 35 it ends at 91 at the latest.
    // The loop below stops at year 57 for the same reason.
    EXPECT_LE(settings.xa_end_age, 35 + 56);
    // Every quoted year's premium is its band's.
    for (int p = 0; p < 2; ++p) {
        ASSERT_GT(settings.xa_max_fld_ptr[p], 0);
        // Each band ends before its xa_to_year: with an end of 20, years 0 to 19 use that band and
        // year 20 moves on to the next. The last band takes all that remains. The band never steps
        // back, so the quote's lines must come in order of age.
        int band = 0;
        for (const YearPremium& year : annual) {
            const int policyYear = year.age - 35;
            if (policyYear >= 57) break;
            while (band < settings.xa_max_fld_ptr[p] - 1 && policyYear >= settings.xa_to_year[p][band]) ++band;
            EXPECT_NEAR(settings.xa_premium[p][band], year.premium, 0.005) << "age " << year.age;
        }
    }
}

// The second life filed as the window quotes her (the first life's fraggle
// naming her): the analysis is hers, her name, age and face over her own
// premium bands counted from her age.
TEST_F(Pick12Filing, FilingTheSecondLifeToTheAnalysisTakesHerAgeAndFace) {
    const std::vector<TDCompProdIndexes> products = QuotedProducts(TwentyYearTerm());
    ASSERT_FALSE(products.empty());
    SetClient(1, "Second Life", 29);
    _clientinfo her{};
    uint8_t state = GetInfoRecPtr()->xstate_num;
    // A first argument of 0 reads the client and 1 stores it. Reading first keeps the name and age
    // that SetClient stored while the sex and face are changed.
    GetPutClientInfo(0, 0, 1, &her, &state);
    her.Male = 0;
    // A face unlike the first life's 250000, so a mix-up of the two clients shows in the checks
    // below.
    her.FaceAmount = 175000;
    GetPutClientInfo(1, 0, 1, &her, &state);
    TDCompProdIndexes indexes = products.front();
    indexes.ProductIndexes[1] = indexes.ProductIndexes[0];
    indexes.ProductOffsets[1] = indexes.ProductOffsets[0];
    indexes.BestFitNeeded[1] = indexes.BestFitNeeded[0];
    TDFraggleArray clients = Clients();
    clients.Fraggle[0].ClientNum = 1;
    const TOptionSet multiLife = OptionBit(ODAnnual) | OptionBit(ODMultiLife);
    const int lines = Do1WorkF2(&indexes, multiLife, &clients, AcceptAll, 1, 0);
    ASSERT_GT(lines, 1);
    std::vector<YearPremium> hers;
    for (int n = 0; n < lines; ++n) {
        TRowResult line{};
        // The last argument is 1 here, where SingleQuote passes 0. The check on age 29 below
        // confirms that these lines are the second life's and not those of the client aged 35.
        Get1WorkLine(&line, 0, n, 1);
        hers.push_back({line.Age, line.BasicPremCurr});
    }
    ASSERT_EQ(hers.front().age, 29);

    TFraggle life = clients.Fraggle[0];
    g_reports.clear();
    EXPECT_EQ(File2IACA(&life, 0, 0, -1), 1);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    const TInfoRec& settings = *GetInfoRecPtr();
    EXPECT_STREQ(settings.IACAClientInfo.Name, "Second Life");
    EXPECT_EQ(settings.IACAClientInfo.ActualAge, 29);
    EXPECT_EQ(settings.IACAClientInfo.Male, 0);
    EXPECT_FLOAT_EQ(settings.IACAClientInfo.FaceAmount, 175000);
    EXPECT_LE(settings.xa_end_age, 29 + 56);
    // Her bands end where her premiums change, in policy years from her age.
    ASSERT_GT(settings.xa_max_fld_ptr[0], 1);
    int band = 0;
    for (const YearPremium& year : hers) {
        const int policyYear = year.age - 29;
        if (policyYear >= 57) break;
        while (band < settings.xa_max_fld_ptr[0] - 1 && policyYear >= settings.xa_to_year[0][band]) ++band;
        EXPECT_NEAR(settings.xa_premium[0][band], year.premium, 0.005) << "age " << year.age;
    }
    // The first band ends where her second line begins: if that line were at age 49, the end would
    // be 20. This is why more than one line was required above.
    EXPECT_EQ(settings.xa_to_year[0][0], hers[1].age - 29);
}
