// The comparison store over a pick.dat it cannot trust or may not read: what
// the agent is told, and that no earlier comparison or copy is lost.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/vfile.h"
#include "engine/pick12/pick_window.h"
#include "tests/engine/pick12/pick_fixture.h"
#include "tests/support/as_nobody.h"

namespace {

using namespace pick_fixture;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

VFileNode NodeOf(const char* key, int32_t& at) {
    _VFile file;
    file.Open("pick.dat", pickWindow::VersionText, false, false);
    EXPECT_TRUE(file.Find(key)) << key;
    at = file.Where();
    VFileNode node;
    file.ReadNode(node, true);
    file.Close();
    return node;
}

void PutNode(int32_t at, const VFileNode& node) {
    std::fstream bytes("pick.dat", std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(at);
    bytes.write(reinterpret_cast<const char*>(&node), sizeof node);
}

void CutShort() { std::ofstream("pick.dat", std::ios::binary | std::ios::trunc) << "Pick"; }

// One byte of pick.dat changed where it lies.
void PutByte(int32_t at, char byte) {
    std::fstream bytes("pick.dat", std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(at);
    bytes.put(byte);
}

class Pick12StoreFaults : public StoreTest {
protected:
    // Opens the store as the Pick 12 window does, several times over, and
    // answers what the agent was told and how many columns were shown.
    struct Seen {
        Texts reports;
        int columns = 0;
    };
    Seen OpenAsTheWindow(int times = 6) {
        g_reports.clear();
        Seen seen;
        for (int i = 0; i < times; ++i) {
            try {
                pickWindow store(settings, false, false, false, false, true, '3');
                store.CalcProdDetail(0, 0, 1, false, false, -1, 60);
                seen.columns = store.GetNumColumns();
            } catch (const ExceptionError& e) {
                g_reports.push_back(std::string("thrown: ") + e.GetData());
            }
        }
        seen.reports = g_reports;
        return seen;
    }

    // The same in a child process running as nobody.
    Seen OpenAsNobody() {
        std::vector<std::string> lines = as_nobody::Run([this]() {
            const Seen seen = OpenAsTheWindow();
            std::vector<std::string> out{std::to_string(seen.columns)};
            out.insert(out.end(), seen.reports.begin(), seen.reports.end());
            return out;
        });
        if (lines.empty() || lines[0].find_first_not_of("0123456789") != std::string::npos) return {lines, -1};
        return {Texts(lines.begin() + 1, lines.end()), std::stoi(lines[0])};
    }

    void Empty() {
        fs::permissions(folder.Path(), fs::perms::all);
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            std::error_code ignored;
            fs::permissions(entry.path(), fs::perms::all, ignored);
            fs::remove_all(entry.path());
        }
    }
};

TEST_F(Pick12StoreFaults, SetAsideNeverLosesTheComparisonOrAnEarlierCopy) {
    const std::string damaged = "The comparison in pick.dat is damaged and was set aside as ";
    const std::string started = "; a new comparison is started.";
    struct Case {
        const char* name;
        std::function<void(TempFolder&)> arrange;
        bool asNobody;
        // What the agent is told, once however often the window opens.
        Texts reports;
        // Where the comparison's bytes are afterwards.
        const char* keptAs;
        // Columns the window shows.
        int columns;
    };
    const Case cases[] = {
        {"cut short", [](TempFolder&) { CutShort(); }, false, {damaged + "pick.bad" + started}, "pick.bad", 0},
        {"cut short, an earlier copy kept",
         [](TempFolder& f) {
             f.WriteFile("pick.bad", "the earlier copy");
             CutShort();
         },
         false, {damaged + "pick2.bad" + started}, "pick2.bad", 0},
        {"cut short, a folder named pick.bad",
         [](TempFolder& f) {
             f.WriteFile("pick.bad/kept.txt", "the folder's file");
             f.WriteFile("pick2.bad", "another copy");
             CutShort();
         },
         false, {damaged + "pick3.bad" + started}, "pick3.bad", 0},
        {"column chain looping to itself",
         [](TempFolder&) {
             int32_t at = 0;
             VFileNode node = NodeOf("1.2", at);
             node.next = at;
             PutNode(at, node);
         },
         false, {damaged + "pick.bad" + started}, "pick.bad", 0},
        {"negative length of a heading",
         [](TempFolder&) {
             int32_t at = 0;
             VFileNode node = NodeOf("1.2", at);
             node.length = -815;
             PutNode(at, node);
         },
         false, {damaged + "pick.bad" + started}, "pick.bad", 0},
        {"link past the end",
         [](TempFolder&) {
             int32_t at = 0;
             VFileNode node = NodeOf("1.1", at);
             node.child = 1 << 24;
             PutNode(at, node);
         },
         false, {damaged + "pick.bad" + started}, "pick.bad", 0},
        {"a folder in its place",
         [](TempFolder& f) {
             std::remove("pick.dat");
             f.WriteFile("pick.dat/inside.txt", "x");
         },
         false, {"The comparison in pick.dat could not be opened (a folder, not a file); it is left as it is."},
         nullptr, 0},
        {"sound but not readable",
         [](TempFolder&) { fs::permissions("pick.dat", fs::perms::none); }, true,
         {"The comparison in pick.dat could not be opened (Permission denied); it is left as it is."}, "pick.dat",
         0},
        {"sound but read-only", [](TempFolder&) { fs::permissions("pick.dat", fs::perms::owner_read | fs::perms::others_read); },
         true, {}, "pick.dat", 3},
        {"cut short in a read-only folder",
         [](TempFolder& f) {
             CutShort();
             fs::permissions("pick.dat", fs::perms::all);
             fs::permissions(f.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
         },
         true,
         {"The comparison in pick.dat is damaged and could not be set aside (Permission denied); it is left as it "
          "is and nothing can be filed until it is moved."},
         "pick.dat", 0},
    };
    for (const Case& c : cases) {
        Empty();
        fs::permissions(folder.Path(), fs::perms::all);
        File(0, 0, LevelDetail(100), "A");
        File(0, 1, LevelDetail(200), "B");
        File(0, 2, LevelDetail(300), "C");
        c.arrange(folder);
        const bool plainFile = fs::is_regular_file("pick.dat");
        const std::string before = plainFile ? folder.ReadFile("pick.dat") : "";
        const std::string earlierCopy = folder.Exists("pick.bad") && fs::is_regular_file("pick.bad") ? folder.ReadFile("pick.bad") : "";

        const Seen seen = c.asNobody ? OpenAsNobody() : OpenAsTheWindow();
        fs::permissions(folder.Path(), fs::perms::all);
        std::error_code gone;
        fs::permissions("pick.dat", fs::perms::all, gone);

        EXPECT_EQ(seen.reports, c.reports) << c.name;
        EXPECT_EQ(seen.columns, c.columns) << c.name;
        if (c.keptAs) {
            ASSERT_TRUE(folder.Exists(c.keptAs)) << c.name;
            EXPECT_EQ(folder.ReadFile(c.keptAs), before) << c.name;
        }
        // Nothing there before is lost.
        if (!earlierCopy.empty() && std::string(c.keptAs ? c.keptAs : "") != "pick.bad") {
            EXPECT_EQ(folder.ReadFile("pick.bad"), earlierCopy) << c.name;
        }
        if (std::string(c.name).find("folder named") != std::string::npos) {
            EXPECT_EQ(folder.ReadFile("pick.bad/kept.txt"), "the folder's file") << c.name;
            EXPECT_EQ(folder.ReadFile("pick2.bad"), "another copy") << c.name;
        }
        if (std::string(c.name) == "a folder in its place") {
            EXPECT_EQ(folder.ReadFile("pick.dat/inside.txt"), "x");
        }
    }
    Empty();
}

// A filing never replaces a comparison that could not be set aside: the
// store answers that pick.dat cannot be opened, and DelAllCol (the first step
// of a filing of the other kind) refuses rather than starting a new file.
TEST_F(Pick12StoreFaults, NothingIsFiledOverAComparisonLeftInPlace) {
    folder.WriteFile("pick.dat/x", "");  // a folder of the name: cannot be opened or moved over
    pickWindow store(settings, false, false, false, false, true, '3');
    EXPECT_TRUE(store.Unopenable());
    EXPECT_THROW(store.DelAllCol(), ExceptionError);
    EXPECT_TRUE(fs::is_directory("pick.dat"));
    Empty();
}

TEST_F(Pick12StoreFaults, FlippedDetailByteShowsTheColumnDamagedNotAsFigures) {
    File(0, 0, LevelDetail(254.13f), "A");
    File(0, 1, LevelDetail(200), "B");
    int32_t at = 0;
    const VFileNode detail = NodeOf("1.1.1", at);
    // One bit of year 1's current premium (byte 3 of the float at 387: its exponent).
    std::string bytes = folder.ReadFile("pick.dat");
    bytes[detail.data + 387 + 3] ^= 0x01;
    folder.WriteFile("pick.dat", bytes);

    g_reports.clear();
    pickWindow store(settings, false, false, true, false, true, '3');
    store.ResetColumns(0.5, 0.5);
    for (const int mode : {1, 12, 4, 1}) store.CalcProdDetail(0, 0, mode, false, false, -1, 60);
    store.CalcProdDetail(0, 0, 1, false, false, -1, 60);
    const D_ResultT& results = store.Results();
    // No figure of the damaged column; the other column as filed.
    EXPECT_EQ(double{results.Results[0][0]}, 0);
    EXPECT_EQ(int{results.Display[0]}, 0);
    EXPECT_STREQ(results.TitleG[0], "Damaged");
    EXPECT_EQ(double{results.Results[1][0]}, 200);
    // Said once, and the comparison is left for the agent as it was.
    EXPECT_EQ(g_reports, Texts{"Column 1 of the comparison in pick.dat is damaged; its figures are not shown."});
    EXPECT_EQ(folder.ReadFile("pick.dat"), bytes);
}

// A column filed before columns were sealed carries no seal, only its detail
// checksum: it shows as filed, and a changed heading goes unseen as it did.
TEST_F(Pick12StoreFaults, AColumnFiledWithoutASealShowsAsFiled) {
    File(0, 0, LevelDetail(254.13f), "Alpha Term");
    File(0, 1, LevelDetail(200), "Beta Term");
    int32_t at = 0;
    const VFileNode node = NodeOf("1.1.1", at);
    std::string bytes = folder.ReadFile("pick.dat");
    PickDetail detail;
    std::memcpy(&detail, bytes.data() + node.data, sizeof detail);
    ASSERT_TRUE(HasColumnSeal(detail));
    std::memset(detail.SealMark, 0, sizeof detail.SealMark);
    detail.SealCrc = 0;
    SealDetail(detail);
    std::memcpy(bytes.data() + node.data, &detail, sizeof detail);
    folder.WriteFile("pick.dat", bytes);
    PutByte(NodeOf("1.1", at).data + 2, 'x');  // "Alxha Term"

    g_reports.clear();
    pickWindow store(settings, false, false, false, false, true, '3');
    store.CalcProdDetail(0, 0, 1, false, false, -1, 60);
    EXPECT_EQ(double{store.Results().Results[0][0]}, 254.13f);
    EXPECT_EQ(double{store.Results().Results[1][0]}, 200);
    EXPECT_EQ(ProductNames(0)[0], "Alxha Term");
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// pick.dat kept elsewhere behind a link: a change replaces the file it
// leads to, and the link stays.
TEST_F(Pick12StoreFaults, AChangeThroughALinkReplacesTheFileItLeadsTo) {
    File(0, 0, LevelDetail(100), "Alpha Term");
    folder.MakeFolder("kept");
    fs::rename("pick.dat", "kept/comparison.dat");
    fs::create_symlink("kept/comparison.dat", "pick.dat");
    File(0, 1, LevelDetail(200), "Beta Term");
    EXPECT_TRUE(fs::is_symlink("pick.dat"));
    EXPECT_EQ(ProductNames(0), (std::vector<std::string>{"Alpha Term", "Beta Term"}));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.PathOf("kept"))) ++files;
    EXPECT_EQ(files, 1);

    // Damage met inside a change sets the link aside; the new comparison is
    // a plain pick.dat and the damaged file the link led to is kept.
    CutShort();
    g_reports.clear();
    {
        pickWindow store;
        store.SetSettings(settings);
        pickWindow::Change change(store);
        store.Open();
        EXPECT_FALSE(store.IsOpen());
        store.CreatePick5Dat(0);
        change.Commit();
    }
    EXPECT_EQ(g_reports, Texts{"The comparison in pick.dat is damaged and was set aside as pick.bad; a new comparison "
                               "is started."});
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("pick.dat")));
    EXPECT_EQ(folder.ReadFile("kept/comparison.dat"), "Pick");
    EXPECT_EQ(folder.ReadFile("pick.bad"), "Pick");
    File(0, 0, LevelDetail(300), "Gamma Term");
    EXPECT_EQ(ProductNames(0)[0], "Gamma Term");
    Empty();
}

// A heading that no longer matches its column's seal: the column keeps its
// place without a name or a figure, and the damage is named once, whichever
// store meets it (the quote windows' and the Pick 12 window's).
TEST_F(Pick12StoreFaults, AChangedHeadingIsNamedOnceWhicheverStoreMeetsIt) {
    File(0, 0, LevelDetail(100), "Alpha Term");
    File(0, 1, LevelDetail(200), "Beta Term");
    int32_t at = 0;
    const VFileNode heading = NodeOf("1.2", at);
    PutByte(heading.data + 2, 'x');  // "Bexa Term"
    g_reports.clear();
    pickWindow member;
    member.SetSettings(settings);
    TPick5Headings headings{};
    ASSERT_TRUE(member.GetPick5Heading(headings, 0));
    EXPECT_STREQ(headings.ProductName[0], "Alpha Term");
    EXPECT_STREQ(headings.ProductName[1], "");
    for (int opening = 0; opening < 3; ++opening) {
        pickWindow store(settings, false, false, false, false, true, '3');
        store.CalcProdDetail(0, 0, 1, false, false, -1, 60);
        EXPECT_EQ(store.GetNumColumns(), 2);
        EXPECT_STREQ(store.Results().TitleG[1], "Damaged");
        EXPECT_EQ(double{store.Results().Results[1][0]}, 0);
        EXPECT_EQ(double{store.Results().Results[0][0]}, 100);
    }
    EXPECT_EQ(g_reports, Texts{"Column 2 of the comparison in pick.dat is damaged; it is not shown."});
}

// One record of a column and how densely its bytes are flipped.
struct FlippedRecord {
    const char* name;
    const char* key;
    int length;
    int step;
};

class Pick12ColumnFlips : public Pick12StoreFaults, public ::testing::WithParamInterface<FlippedRecord> {};

// A table of single-bit flips over each record of a column: every byte of its
// extra information, every other byte of its heading, every fourth of its
// detail record, the bit moving round from flip to flip. Each flip either
// leaves what the window shows as filed, or is named once and shows nothing
// of the column but its place, while the other columns stay as filed.
TEST_P(Pick12ColumnFlips, EveryFlipIsHarmlessOrNamed) {
    const auto dressed = [](_ColHeader& heading) {
        std::strcpy(heading.WinCat.Name, "Level Term 20 Years");
        std::strcpy(heading.WinCat.SFName, "Term 20");
        std::strcpy(heading.GWinCat.Name, "Guaranteed Term 20");
        heading.WinCat.Letter = heading.GWinCat.Letter = 'D';
        heading.ILetter = 'L';
        heading.Pref.raw = 1;
    };
    PickDetail second = LevelDetail(254.13f, 20, 55);
    for (int k = 0; k < 20; ++k) second.Premium[2][k] = 12.5f;
    second.WaiverEndAge = 65;
    second.RatingFlag = 1;
    std::strcpy(second.RatingLine, "Superior");
    File(0, 0, LevelDetail(100), "Alpha Term", dressed);
    File(0, 1, second, "Beta Term", dressed);
    File(0, 2, LevelDetail(300), "Gamma Term", dressed);
    const std::string filed = folder.ReadFile("pick.dat");

    // What the window shows: the result table of all columns, the headings
    // as it reads them, and column 2's heading, extra information and rating
    // as the product list and the printout ask for them.
    struct Shown {
        std::string headings[3], extra, rating;
        D_ResultT results{};
        Texts reports;
    };
    const auto show = [this]() {
        g_reports.clear();
        Shown shown;
        pickWindow store(settings, false, false, true, false, true, '3');
        store.CalcProdDetail(0, 0, 1, false, false, -1, 60);
        shown.results = store.Results();
        for (int k = 0; k < 3; ++k)
            shown.headings[k].assign(reinterpret_cast<const char*>(&store.Heading(k)), StoredHeadingLength);
        _ColHeader heading{};
        int16_t ren = 0, conv = 0, nearest = 0;
        store.GetColInfo(0, 1, heading, ren, conv, nearest);
        shown.headings[1].assign(reinterpret_cast<const char*>(&heading), StoredHeadingLength);
        TPick5ExtraInfo extra{};
        store.ReadExtraPickInfo(extra, 0, 1);
        shown.extra.assign(reinterpret_cast<const char*>(&extra), sizeof extra);
        uint8_t flag = 0;
        char line[31] = {}, code[12] = {};
        store.GetRatingInfo(true, 0, 1, flag, line, code);
        shown.rating = std::to_string(flag) + line + "/" + code;
        shown.reports = g_reports;
        return shown;
    };
    const auto sameColumn = [](const Shown& a, const Shown& b, int c) {
        const D_ResultT& x = a.results;
        const D_ResultT& y = b.results;
        return a.headings[c] == b.headings[c] && std::memcmp(x.Results[c], y.Results[c], sizeof x.Results[c]) == 0 &&
               std::memcmp(x.AstResult[c], y.AstResult[c], sizeof x.AstResult[c]) == 0 &&
               std::memcmp(x.Accums[c], y.Accums[c], sizeof x.Accums[c]) == 0 &&
               std::memcmp(x.Indices[c], y.Indices[c], sizeof x.Indices[c]) == 0 && x.Display[c] == y.Display[c] &&
               x.LastDisplay[c] == y.LastDisplay[c] && x.IsGuar[c] == y.IsGuar[c] && x.GuarFor[c] == y.GuarFor[c] &&
               std::strcmp(x.Title[c], y.Title[c]) == 0 && std::strcmp(x.TitleG[c], y.TitleG[c]) == 0 &&
               x.RenAge[c] == y.RenAge[c] && x.ConvAge[c] == y.ConvAge[c] && x.WaiverEnds[c] == y.WaiverEnds[c];
    };
    const Shown asFiled = show();
    ASSERT_TRUE(asFiled.reports.empty());
    ASSERT_EQ(asFiled.rating, "1Superior/");

    const FlippedRecord& record = GetParam();
    const std::string damaged = "Column 2 of the comparison in pick.dat is damaged; ";
    int flips = 0, harmless = 0;
    {
        int32_t at = 0;
        const int32_t data = NodeOf(record.key, at).data;
        for (int i = 0; i < record.length; i += record.step) {
            const char flipped = static_cast<char>(filed[static_cast<size_t>(data + i)] ^ (1 << (flips % 8)));
            PutByte(data + i, flipped);
            const Shown seen = show();
            PutByte(data + i, filed[static_cast<size_t>(data + i)]);
            ++flips;
            const bool same = seen.reports.empty() && seen.rating == asFiled.rating && seen.extra == asFiled.extra &&
                              sameColumn(seen, asFiled, 0) && sameColumn(seen, asFiled, 1) &&
                              sameColumn(seen, asFiled, 2);
            if (same) {
                ++harmless;
                continue;
            }
            SCOPED_TRACE(std::string(record.key) + " byte " + std::to_string(i));
            ASSERT_EQ(seen.reports.size(), 1u);
            EXPECT_EQ(seen.reports[0].rfind(damaged, 0), 0u) << seen.reports[0];
            EXPECT_TRUE(sameColumn(seen, asFiled, 0));
            EXPECT_TRUE(sameColumn(seen, asFiled, 2));
            // Column 2 keeps its place and shows no figure, no rating and no
            // name or family it was not filed with.
            const D_ResultT& r = seen.results;
            EXPECT_EQ(int{r.Display[1]}, 0);
            EXPECT_STREQ(r.TitleG[1], "Damaged");
            for (int year = 0; year < 60; ++year) ASSERT_EQ(double{r.Results[1][year]}, 0);
            EXPECT_EQ(seen.rating, "0/");
            _ColHeader heading;
            std::memcpy(static_cast<void*>(&heading), seen.headings[1].data(), StoredHeadingLength);
            EXPECT_TRUE(heading.Valid);
            EXPECT_TRUE(seen.headings[1] == asFiled.headings[1] || heading.P5ProdName[0] == '\0');
            EXPECT_TRUE(seen.extra == asFiled.extra || seen.extra == std::string(sizeof(TPick5ExtraInfo), '\0'));
        }
    }
    EXPECT_EQ(flips, (record.length + record.step - 1) / record.step);
    RecordProperty("flips", flips);
    RecordProperty("harmless", harmless);
}

INSTANTIATE_TEST_SUITE_P(Records, Pick12ColumnFlips,
                         ::testing::Values(FlippedRecord{"heading", "1.2", StoredHeadingLength, 2},
                                           FlippedRecord{"detail", "1.2.1", int{sizeof(PickDetail)}, 4},
                                           FlippedRecord{"extra", "1.2.1.1", int{sizeof(TPick5ExtraInfo)}, 1}),
                         [](const ::testing::TestParamInfo<FlippedRecord>& info) { return info.param.name; });

}  // namespace
