/*
 * Writes mirror files into a temporary folder and checks how MirrorLoad turns their sections into
 * four lists. The loaded list is shared by the whole process: MirrorLoad fills it, the Get
 * functions, MirrorCounts and DownloadFileName read it, and MirrorDestroy drops it. While a list
 * is held, another load leaves it in place, so every test must end with none loaded. The failing
 * files check that a load is all or nothing.
 */
#include "engine/base/mirror_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/mirror_list_writer.h"
#include "engine/base/sectioned_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// The order is monthly, mid-month, mid-month file names, subscription. Tests change a copy of this
// where one list has to stand out from the others.
MirrorSources TwoOfEach() {
    return {{"http://m1.example/", "http://m2.example/"},
            {"http://mid1.example/", "http://mid2.example/"},
            {"MID0115.CMP", "MID0215.CMP"},
            {"SUB-A", "SUB-B"}};
}

class MirrorListTest : public ::testing::Test {
protected:
    void SetUp() override { folder.Enter(); }
    // Without this the list would live on into the next test, whose MirrorLoad would return 1
    // without reading its own file.
    void TearDown() override { MirrorDestroy(); }

    void Save(const MirrorSources& sources) {
        SectionedWriter out;
        WriteMirrorList(out, sources);
        out.Save("MIRROR.PRM");
    }

    static void ExpectNothingLoaded() {
        // The counts start at -1 so that a sum of 0 shows they were written; left untouched they
        // would add up to -4.
        int counts[4] = {-1, -1, -1, -1};
        EXPECT_EQ(MirrorCounts(&counts[0], &counts[1], &counts[2], &counts[3]), 0);
        EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 0);
        EXPECT_EQ(GetMirrorMonthly(0), nullptr);
        EXPECT_EQ(GetMirrorSubScription(0), nullptr);
        EXPECT_EQ(LoadedMirrorList(), nullptr);
    }

    TempFolder folder;
};

}  // namespace

TEST_F(MirrorListTest, LoadsTheFourListsInFileOrder) {
    MirrorSources sources = TwoOfEach();
    // A third entry sets this list apart from the other three, so a swapped count or getter shows.
    sources.subscription.push_back("SUB-C");
    Save(sources);

    // The name is matched without regard to case, as on the system's own disks.
    ASSERT_EQ(MirrorLoad("mirror.prm"), 1);
    int monthly = 0, midMonth = 0, filename = 0, subscription = 0;
    // The return value is the number of subscription entries, here 3. A later test with two
    // monthly entries and no subscriptions gets 0.
    EXPECT_EQ(MirrorCounts(&monthly, &midMonth, &filename, &subscription), 3);
    EXPECT_EQ(monthly, 2);
    EXPECT_EQ(midMonth, 2);
    EXPECT_EQ(filename, 2);
    EXPECT_EQ(subscription, 3);
    EXPECT_STREQ(GetMirrorMonthly(1), "http://m2.example/");
    EXPECT_STREQ(GetMirrorMidMonth(0), "http://mid1.example/");
    EXPECT_STREQ(GetMirrorMidMonthFilename(1), "MID0215.CMP");
    EXPECT_STREQ(GetMirrorSubScription(2), "SUB-C");
    // Outside a list there is no text.
    EXPECT_EQ(GetMirrorMonthly(2), nullptr);
    EXPECT_EQ(GetMirrorSubScription(-1), nullptr);
}

TEST_F(MirrorListTest, AnotherLoadKeepsTheListAlreadyLoaded) {
    Save(TwoOfEach());
    ASSERT_EQ(MirrorLoad("MIRROR.PRM"), 1);
    // The address is kept, not the contents: the second load must leave the very same object, so
    // pointers handed out earlier stay good.
    const MirrorList* first = LoadedMirrorList();

    MirrorSources changed = TwoOfEach();
    changed.monthly = {"http://changed.example/"};
    Save(changed);
    EXPECT_EQ(MirrorLoad("MIRROR.PRM"), 1);
    EXPECT_EQ(LoadedMirrorList(), first);
    EXPECT_STREQ(GetMirrorMonthly(0), "http://m1.example/");

    // Once destroyed, the next load reads the file again.
    MirrorDestroy();
    ExpectNothingLoaded();
    ASSERT_EQ(MirrorLoad("MIRROR.PRM"), 1);
    EXPECT_STREQ(GetMirrorMonthly(0), "http://changed.example/");
}

TEST_F(MirrorListTest, SectionsAreFoundPastOthersAndEntriesMayBeEmptyOrFullLength) {
    SectionedWriter out;
    // "Version" and "Notes" are not among the four lists and must be passed over. "MidMonth" and
    // "Subscription" have no entries but are still written, because a file without one of the
    // sections is refused.
    WriteMirrorSection(out, "Version", {"2015.12"});
    WriteMirrorSection(out, "Monthly", {std::string(MirrorEntryMax, 'x'), ""});
    WriteMirrorSection(out, "MidMonth", {});
    WriteMirrorSection(out, "Notes", {"between the lists"});
    WriteMirrorSection(out, "MidMonth Filename", {"MID.CMP"});
    WriteMirrorSection(out, "Subscription", {});
    out.Save("MIRROR.PRM");

    ASSERT_EQ(MirrorLoad("MIRROR.PRM"), 1);
    // Null is accepted for counts the caller does not want.
    EXPECT_EQ(MirrorCounts(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(std::string(GetMirrorMonthly(0)), std::string(MirrorEntryMax, 'x'));
    EXPECT_STREQ(GetMirrorMonthly(1), "");
    // An empty list has no entry 0, so the answer is null, whereas the empty entry in "Monthly"
    // above is a real entry and gives "".
    EXPECT_EQ(GetMirrorMidMonth(0), nullptr);
    EXPECT_STREQ(GetMirrorMidMonthFilename(0), "MID.CMP");
}

TEST_F(MirrorListTest, AFileThatCannotBeReadLoadsNothing) {
    const MirrorSources good = TwoOfEach();
    struct Case {
        const char* what;
        std::function<void(TempFolder&)> arrange;
    } cases[] = {
        {"missing file", [](TempFolder&) {}},
        {"empty file", [](TempFolder& f) { f.WriteFile("MIRROR.PRM", ""); }},
        {"no Subscription section",
         [&good](TempFolder&) {
             SectionedWriter out;
             WriteMirrorSection(out, "Monthly", good.monthly);
             WriteMirrorSection(out, "MidMonth", good.midMonth);
             WriteMirrorSection(out, "MidMonth Filename", good.midMonthFilename);
             out.Save("MIRROR.PRM");
         }},
        // Each section is searched from where the one before ended.
        {"Subscription before MidMonth",
         [&good](TempFolder&) {
             // Monthly, MidMonth and MidMonth Filename are found in turn. The search for
             // Subscription then starts behind the last of them and meets the end of the file,
             // although the section stands earlier.
             SectionedWriter out;
             WriteMirrorSection(out, "Monthly", good.monthly);
             WriteMirrorSection(out, "Subscription", good.subscription);
             WriteMirrorSection(out, "MidMonth", good.midMonth);
             WriteMirrorSection(out, "MidMonth Filename", good.midMonthFilename);
             out.Save("MIRROR.PRM");
         }},
        {"entry longer than 1,024 characters",
         [&good](TempFolder&) {
             MirrorSources sources = good;
             // One character past the limit, which the test above accepts. Monthly comes before
             // this entry and is sound, yet it must not stay loaded.
             sources.midMonth[1] = std::string(MirrorEntryMax + 1, 'y');
             SectionedWriter out;
             WriteMirrorList(out, sources);
             out.Save("MIRROR.PRM");
         }},
        // The count of the last list promises more entries than the file holds.
        {"file cut short",
         [&good](TempFolder& f) {
             SectionedWriter out;
             WriteMirrorList(out, good);
             out.Save("MIRROR.PRM");
             std::string bytes = f.ReadFile("MIRROR.PRM");
             // The cut falls in the last section, after the other lists were complete, and still
             // nothing may remain.
             f.WriteFile("MIRROR.PRM", bytes.substr(0, bytes.size() - 3));
         }},
        {"a folder of that name", [](TempFolder& f) { f.MakeFolder("MIRROR.PRM"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own keeps a file of an earlier case from being found by a later one.
        TempFolder own;
        own.Enter();
        c.arrange(own);
        // Each case relies on the one before having loaded nothing: with a list held, this call
        // would return 1 without looking at the file.
        EXPECT_EQ(MirrorLoad("MIRROR.PRM"), 0);
        ExpectNothingLoaded();
    }
}

TEST_F(MirrorListTest, DownloadFileNameByTypeInstalledAndKind) {
    Save(TwoOfEach());
    // Types 0 and 2 give the monthly names, type 1 the mid-month ones; other types are refused.
    // When not installed the kind is ignored, so kind 7 still gives MONTHLY.CMP, and type 1 takes
    // the first file name of the loaded list. When installed, kinds 0 and 3 end in .NET, 1 and 2
    // in .DAT, and others are refused.
    struct Case {
        int type;
        bool installed;
        int kind;
        const char* name;
    } cases[] = {
        {0, false, 0, "MONTHLY.CMP"}, {0, false, 7, "MONTHLY.CMP"}, {2, false, 1, "MONTHLY.CMP"},
        {1, false, 0, "MID0115.CMP"}, {1, false, 9, "MID0115.CMP"},
        {0, true, 0, "MONTHLY.NET"},  {0, true, 3, "MONTHLY.NET"},  {2, true, 3, "MONTHLY.NET"},
        {0, true, 1, "MONTHLY.DAT"},  {0, true, 2, "MONTHLY.DAT"},  {2, true, 2, "MONTHLY.DAT"},
        {1, true, 0, "UPDATE.NET"},   {1, true, 3, "UPDATE.NET"},
        {1, true, 1, "UPDATE.DAT"},   {1, true, 2, "UPDATE.DAT"},
        {0, true, 4, "Bad Parameter"}, {1, true, -1, "Bad Parameter"},
        {3, false, 0, "Bad Parameter"}, {-1, true, 1, "Bad Parameter"},
    };
    ASSERT_EQ(MirrorLoad("MIRROR.PRM"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.installed << " " << c.kind);
        EXPECT_STREQ(DownloadFileName(c.type, c.installed, c.kind), c.name);
    }
    // Without a list there is no mid-month file name to give.
    MirrorDestroy();
    // The result is an empty text and not null, unlike that of the Get functions.
    EXPECT_STREQ(DownloadFileName(1, false, 0), "");
}
