// compinf.arc: members written by the project's writer are found whatever
// their letter case, every damaged archive is refused without a crash, and
// the guide pages render from it.

#include <gtest/gtest.h>

#include <cstring>

#include "print/archive/compinf_archive.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"
#include "print/text/printed_guide.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<CompinfMember> Members() {
    // The order matters: the byte positions used below count on three entries with best.prn first.
    // The mixed letter case of the names feeds the lookup tests.
    return {{"best.prn", "Guide\r\n$3$\r\n"}, {"DISC.PRN", "Disclosure\r\n"}, {"besl.prn", "Wide guide\r\n"}};
}

}  // namespace

TEST(CompinfArchive, MembersFoundWhateverTheirCase) {
    const std::string bytes = WriteCompinfArchive(Members());
    CompinfArchiveReader reader;
    std::string text;
    EXPECT_EQ(reader.ReadBytes(bytes, "BEST.prn", text), CompinfResult::Found);
    EXPECT_EQ(text, "Guide\r\n$3$\r\n");
    EXPECT_EQ(reader.ReadBytes(bytes, "disc.prn", text), CompinfResult::Found);
    EXPECT_EQ(text, "Disclosure\r\n");
    // A name missing from a sound archive gives NotFound, which callers can tell apart from
    // Corrupted.
    EXPECT_EQ(reader.ReadBytes(bytes, "disl.prn", text), CompinfResult::NotFound);
    // Another key reads the bytes but the sums disagree.
    EXPECT_EQ(CompinfArchiveReader(0x11).ReadBytes(bytes, "best.prn", text), CompinfResult::Corrupted);
}

TEST(CompinfArchive, TextsScrambledOnDisk) {
    const std::string bytes = WriteCompinfArchive(Members());
    EXPECT_EQ(bytes.find("Guide"), std::string::npos);
    // Count 3, then the first entry's name and offset 2 + 3 x 17 = 53.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x03\x00", 2));
    // Names stay readable on disk, closed by a zero byte; only the texts are scrambled.
    EXPECT_EQ(bytes.substr(2, 9), std::string("best.prn\0", 9));
    // The offset begins 13 bytes into the entry, after the name field: 2 + 13 = 15. Its low byte
    // comes first.
    EXPECT_EQ(uint8_t(bytes[15]), 53);
}

TEST(CompinfArchive, DamagedArchivesAreCorrupted) {
    const std::string good = WriteCompinfArchive(Members());
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string altered = good;
    // The first text's record starts at 53 and has 10 bytes ahead of the text itself, so this
    // flips a bit in the third character.
    altered[53 + 10 + 2] ^= 0x01;  // one byte of the first text
    std::string manyMembers = good;
    // The low byte of the count goes from 3 to 255. Such a directory would need 2 + 255 x 17 =
    // 4337 bytes, far more than this archive has.
    manyMembers[0] = '\xFF';  // more entries than the file holds, none matching
    std::string farOffset = good;
    // The offset's two low bytes turn 53 into 0x7F7F = 32639, well past the end.
    farOffset[15] = '\x7F';
    farOffset[16] = '\x7F';
    std::string longText = good;
    // The length lies at bytes 2 to 5 of the record, low byte first. Changing its lowest and
    // highest bytes gives 0x7F0000FF.
    longText[53 + 2] = '\xFF';
    longText[53 + 5] = '\x7F';  // a length of about 2 GiB
    // The directory, the record's 10 leading bytes and three characters of text remain, so the
    // entry is still found and the damage shows only when its text is read.
    std::string overEnd = good.substr(0, 53 + 10 + 3);
    const Case cases[] = {
        {"one altered byte", altered}, {"offset past the end", farOffset}, {"length past the end", longText},
        {"text cut short", overEnd},   {"empty file", std::string()},     {"one byte", std::string(1, '\x01')},
    };
    CompinfArchiveReader reader;
    for (const Case& c : cases) {
        // The output must keep this value for every damaged archive, so a caller never sees part
        // of a text.
        std::string text = "unchanged";
        EXPECT_EQ(reader.ReadBytes(c.bytes, "best.prn", text), CompinfResult::Corrupted) << c.what;
        EXPECT_EQ(text, "unchanged") << c.what;
    }
    std::string text;
    // This archive is asked for a name it does not hold, because a search for best.prn could end
    // at the first entry before reaching the impossible ones.
    EXPECT_EQ(reader.ReadBytes(manyMembers, "nothere.prn", text), CompinfResult::Corrupted);
}

TEST(CompinfArchive, LargeTextsAreCheckedToo) {
    std::string big(40000, 'x');
    std::string bytes = WriteCompinfArchive({{"best.prn", big}});
    CompinfArchiveReader reader;
    std::string text;
    EXPECT_EQ(reader.ReadBytes(bytes, "best.prn", text), CompinfResult::Found);
    EXPECT_EQ(text, big);
    // With one entry the directory ends at 2 + 17 = 19, and the text starts 10 bytes later.
    // Character 35000 lies beyond 32767, so a check covering only the first 32 KiB would miss the
    // change.
    bytes[2 + 17 + 10 + 35000] ^= 0x20;
    EXPECT_EQ(reader.ReadBytes(bytes, "best.prn", text), CompinfResult::Corrupted);
}

TEST(CompinfArchive, GuidePagesRenderOrSayWhyNot) {
    TempFolder folder;
    SaveCompinfArchive(folder.PathOf("compinf.arc"), Members());
    std::string damaged = WriteCompinfArchive(Members());
    // This alters the second character of best.prn's text and leaves the directory intact, so the
    // member is found and then refused.
    damaged[53 + 11] ^= 0x40;
    folder.WriteFile("bad.arc", damaged);
    RecordingPrompter prompter;
    struct Case {
        const char* archive;
        const char* member;
        bool rendered;
        const char* drawn;
        size_t boxes;
    };
    // Each row fails in its own way: a missing archive puts its message on the page, an unknown
    // member draws nothing, and a damaged one draws nothing but shows a box. In the good row "$3$"
    // is replaced by the client's name, "Jo".
    const Case cases[] = {
        {"compinf.arc", "Best.Prn", true, "Guide\nJo", 0},
        {"missing.arc", "best.prn", false, "could not open best.prn", 0},
        {"compinf.arc", "other.prn", false, "", 0},
        {"bad.arc", "best.prn", false, "", 1},
    };
    for (const Case& c : cases) {
        FixedPrinter printer;
        TPagePrinter prn(printer);
        prn.SetTextMeasurer(std::make_unique<FixedPitchMeasurer>());
        // The prompter is shared by all rows, so boxes from an earlier row must not be counted in
        // this one.
        prompter.boxes.clear();
        TPrintText pt(prn);
        TPick5Header header{};
        std::strcpy(header.ClientName, "Jo");
        int ten = 10, twelve = 12, sixteen = 16;
        prn.BeginDoc();
        bool rendered = pt.VPPrn(c.member, folder.PathOf(c.archive), header, 1, 1, true, QPoint(75, 400), ten, twelve,
                                 sixteen, QFont("Courier New", 10), &prompter);
        prn.EndDoc();
        EXPECT_EQ(rendered, c.rendered) << c.archive;
        EXPECT_EQ(prn.GetPages(1).Text(), c.drawn) << c.archive;
        // This has to stop the test on a mismatch, as the next check reads boxes[0].
        ASSERT_EQ(prompter.boxes.size(), c.boxes) << c.archive;
        if (c.boxes) {
            EXPECT_EQ(prompter.boxes[0].text, "Compinf.arc Corrupted!");
        }
        if (std::strcmp(c.archive, "missing.arc") == 0) {
            const PageText& t = std::get<PageText>(prn.GetPages(1).items.at(0));
            EXPECT_EQ(t.baseline, QPointF(20, 50));  // top at 20, ascent 30
        }
    }
}

TEST(CompinfArchive, PrintGuideChoosesTheMemberByPageAndOrientation) {
    TempFolder folder;
    SaveCompinfArchive(folder.PathOf("compinf.arc"), Members());
    struct Case {
        bool guide;
        bool canadian;
        TPrinterOrientation orientation;
        const char* first;
    };
    // The portrait guide comes from best.prn whether or not the context is Canadian, landscape
    // switches to besl.prn, and the disclosure is found although it is stored as DISC.PRN.
    const Case cases[] = {
        {true, false, TPrinterOrientation::poPortrait, "Guide"},
        {true, true, TPrinterOrientation::poPortrait, "Guide"},
        {false, false, TPrinterOrientation::poPortrait, "Disclosure"},
        {true, false, TPrinterOrientation::poLandscape, "Wide guide"},
    };
    for (const Case& c : cases) {
        FixedPrinter printer;
        // The orientation is set before the page printer is built on this device, so it is already
        // in place when the member is chosen.
        printer.orientation = c.orientation;
        TPagePrinter prn(printer);
        prn.SetTextMeasurer(std::make_unique<FixedPitchMeasurer>());
        PrintedGuideContext context;
        context.archive = folder.PathOf("compinf.arc");
        context.canadian = c.canadian;
        prn.BeginDoc();
        PrintGuideOrDiscInDoc(context, prn, c.guide);
        prn.EndDoc();
        EXPECT_TRUE(prn.GetPages(1).Text().startsWith(c.first)) << c.first;
    }
}
