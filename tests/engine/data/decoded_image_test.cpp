/*
 * Decodes a company file and a return-of-premium file, writes the result as one binary image and
 * checks that objects restored from it answer as those that read the files. SetUp fills companies
 * and rop from the files, ImageBytes turns them into image bytes, DecodedImage::Parse reads these
 * back, and RestoreIndex or Restore fills fresh objects to compare. The damage tests change bytes
 * at offsets computed from the layout structs and mend the checksum where a later check is meant
 * to refuse them. The last test compares the checksum routines with each other.
 */
#include "engine/data/decoded_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/file_data_node.h"
#include "engine/data/company_info.h"
#include "engine/data/company_info_writer.h"
#include "engine/data/decoded_image_writer.h"
#include "engine/data/rop_data.h"
#include "engine/data/rop_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// The shift makes two companies differ in their numbers: with 0 the state is 70 and the rating 2,
// with 5 they are 75 and 7. Without that, a number kept from the wrong record could not be told
// from the right one.
CompanyInfoRecord Company(const char* code, const char* name, int32_t shift) {
    CompanyInfoRecord r;
    r.code = code;
    r.name = name;
    r.address = std::string("1 King St W<br>Suite ") + code;
    r.city = "Toronto";
    r.website = "https://example.com";
    r.notes = "Founded 1901<br>Mutual";
    r.naicCode = "61271";
    r.stateProv = 70 + shift;
    r.bestDate = 1710460800 + shift;
    r.bestRating = 2 + shift;
    r.bestCat = 3 + shift;
    r.bestOutlook = shift;
    r.bestMod = 0x18;
    r.bestAffiliationCodes = 1;
    r.spRating = 3;
    r.spDate = 1698883200;
    r.spModifiers = 1;
    return r;
}

// Numbers of -1 keep the value of the record loaded before: the order of
// loads shows whether a restored record keeps them unset too.
CompanyInfoRecord Gaps() {
    CompanyInfoRecord r;
    r.code = "GAPS";
    r.name = "Gaps";
    r.stateProv = r.bestCat = r.bestAction = r.bestMod = r.spRating = r.spOutlook = r.spModifiers = -1;
    r.bestRating = -2;
    return r;
}

// One factor for each age, both ends included, so ages 18 to 75 give 58 values. Each value names
// its age and table: age 20 with a shift of 0.1 gives 1 + 0.020 + 0.1 = 1.12, so a wrong row or
// table shows in the factor found.
std::vector<double> Factors(int first, int last, double shift) {
    std::vector<double> factors;
    for (int age = first; age <= last; ++age) factors.push_back(1 + age / 1000.0 + shift);
    return factors;
}

// Two records of different shape: one with two codes sharing its tables and the default settings,
// one with its settings changed, two bands and a narrower range of ages. The first has to stay
// first, since the damage test further down spoils the tables of record 0 and expects record 1 to
// be whole.
std::vector<RopRecordValues> RopRecords() {
    RopRecordValues plain;
    plain.codes = "ABCD,EFGH";
    plain.tables = {{"MN1101.RAT", Factors(18, 75, 0)}, {"MS1101.RAT", Factors(18, 75, 0.5)}};
    RopRecordValues banded;
    banded.codes = "WXYZ";
    banded.category = 'T';
    banded.rounding = 'U';
    banded.applyFactorToPolicyFee = 'Y';
    banded.usesMaleAndFemale = 'Y';
    banded.smokingTable = 'Y';
    banded.issueAgeMin = 20;
    banded.issueAgeMax = 60;
    banded.numBands = 2;
    banded.bandLimits = {0, 250000};
    // The second table of a name replaces the first.
    banded.tables = {{"MN1101.RAT", Factors(20, 60, 0.1)}, {"FN1201.RAT", Factors(20, 60, 0.2)},
                     {"MN1101.RAT", Factors(20, 60, 0.3)}, {"MS1201.RAT", Factors(20, 60, 0.4)}};
    return {plain, banded};
}

// The braces set the members not named here to zero, so a lookup does not depend on leftover
// memory.
TFraggle Client(int age, int sex, bool smoker, float face) {
    TFraggle client{};
    client.OrigAge = static_cast<int16_t>(age);
    client.SexNum = static_cast<int16_t>(sex);
    client.Smoker = smoker ? 1 : 0;
    client.FaceAmount = face;
    return client;
}

class DecodedImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        CompanyInfoWriter writer;
        // The order is part of the tests: ALPH is record 0, and the damage tests change the first
        // company, counting on its decoded texts and its code of four letters.
        for (const CompanyInfoRecord& r : {Company("ALPH", "Alpha Life", 0), Gaps(), Company("BETA", "Beta", 5)})
            writer.AddCompany(r);
        writer.Save("COMPANY.DAT");
        RopWriter::Save("ROPFT.000", RopRecords());
        FileDataNodeIn node;
        companies.OpenFile(node, "", false);
        companies.BuildIndex(node, false);
        ASSERT_TRUE(rop.Load("", '0'));
    }

    // The image of what the files decoded to.
    std::vector<uint8_t> ImageBytes() {
        std::vector<RopImageRecord> rops;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns one.
        EXPECT_TRUE(rop.ImageRecords(rops));
        // Exactly one date position, 7, is written. The tests that compute where the first company
        // starts count on that single number after the date.
        return DecodedImageWriter::Bytes(sources, {{7}, 45000.5}, companies.ImageRecords(), rops);
    }

    // Declared first and so destroyed last, after the objects that were loaded from the files in
    // it.
    TempFolder folder;
    CompInfoData_ companies;
    ROPInfoFile_ rop;
    // The values only need to be recognisable: they are written into the image and compared with
    // what Parse gives back.
    ImageSources sources{{100, 1700000000, 5}, {200, 1700000001, 6}, 0x12345678};
};

// The checksum put right after a change, as a writer that meant it would.
std::vector<uint8_t> Resealed(std::vector<uint8_t> bytes) {
    DecodedImageWriter::Seal(bytes);
    return bytes;
}

// Writes the number in the image's byte order through LeU32, and copies it bytewise because the
// offset need not be aligned for a 32-bit number.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    LeU32 stored;
    stored.set(value);
    std::memcpy(bytes.data() + at, &stored, sizeof stored);
}

}  // namespace

// Restored from the image, the company and return-of-premium data answer every
// question as the files decoded give them.
TEST_F(DecodedImageTest, RestoredRecordsAnswerAsTheDecodedFiles) {
    const std::unique_ptr<DecodedImage> image = DecodedImage::Parse(ImageBytes());
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->Sources() == sources);

    CompInfoData_ restored;
    restored.RestoreIndex(image->Companies(), false);
    ASSERT_EQ(restored.GetNumCompanies(), companies.GetNumCompanies());
    for (int n = 0; n < companies.GetNumCompanies(); ++n) {
        EXPECT_STREQ(restored.GetCode(n), companies.GetCode(n));
        EXPECT_STREQ(restored.GetName(n), companies.GetName(n));
        EXPECT_EQ(restored.Position(n), companies.Position(n));
    }
    EXPECT_STREQ(restored.GetNameByCode("BETA").GetData(), "Beta");
    // Gaps between the others, so that its unset numbers keep theirs.
    for (const char* code : {"ALPH", "GAPS", "BETA", "GAPS", "ALPH", "NONE"}) {
        // Both objects load the same codes in step, since each load builds on the one before. The
        // first GAPS keeps ALPH's state 70 and the second BETA's 75; if the image turned an unset
        // number into a stored one, the two sides would part here. NONE is in neither and checks
        // that both are cleared alike.
        ASSERT_EQ(restored.LoadByCode(code), companies.LoadByCode(code)) << code;
        for (int field = 0; field < CompanyTextFields; ++field)
            EXPECT_STREQ(restored.Text(static_cast<CompanyField>(field)).GetData(),
                         companies.Text(static_cast<CompanyField>(field)).GetData())
                << code << " field " << field;
        const auto numbers = [](const CompInfoData_& c) {
            return std::vector<int32_t>{c.StateProv(),   c.BestDate(),        c.GetBestRating(), c.BestCat(),
                                        c.BestOutlook(), c.BestAction(),      c.BestMod(),       c.BestAffiliation(),
                                        c.SPRating(),    c.SPDate(),          c.SPOutlook(),     c.SPModifiers()};
        };
        EXPECT_EQ(numbers(restored), numbers(companies)) << code;
    }
    ASSERT_TRUE(restored.LoadByCode("ALPH"));
    // The line break was put in when the file was decoded, so the image has to carry the converted
    // text and not the "<br>".
    EXPECT_STREQ(restored.Text(CompanyField::Address).GetData(), "1 King St W\r\nSuite ALPH");

    ROPInfoFile_ restoredRop;
    restoredRop.Restore("", '0', image->Rops());
    ASSERT_TRUE(restoredRop.IsLoaded());
    ASSERT_EQ(restoredRop.Count(), rop.Count());
    // Compared before any record is asked for, so the record in use right after Restore has to be
    // the one that is in use right after Load.
    EXPECT_STREQ(restoredRop.CurrentKey().GetData(), rop.CurrentKey().GetData());
    EXPECT_EQ(restoredRop.IssueAgeMin(), rop.IssueAgeMin());
    for (int n = 0; n < rop.Count(); ++n) {
        EXPECT_STREQ(restoredRop.IndexKeyText(n), rop.IndexKeyText(n));
        EXPECT_EQ(restoredRop.Position(n), rop.Position(n));
    }
    // The first pair is spelled out so that the type of the list can be deduced; the others follow
    // it. EFGH is the second code of a record shared with ABCD. The last pair asks for WXYZ under
    // a category its record was not written with, and whatever the file's object answers, the
    // restored one has to answer too.
    for (const auto& [code, category] : {std::pair{"EFGH", 'R'}, {"WXYZ", 'T'}, {"ABCD", 'R'}, {"WXYZ", 'R'}}) {
        ASSERT_EQ(restoredRop.LoadRecordFor(code, category), rop.LoadRecordFor(code, category)) << code;
        EXPECT_STREQ(restoredRop.CurrentKey().GetData(), rop.CurrentKey().GetData()) << code;
        EXPECT_EQ(restoredRop.Category(), rop.Category());
        EXPECT_EQ(restoredRop.Rounding(), rop.Rounding());
        EXPECT_EQ(restoredRop.ApplyToFee(), rop.ApplyToFee());
        EXPECT_EQ(restoredRop.UsesMaleAndFemale(), rop.UsesMaleAndFemale());
        EXPECT_EQ(restoredRop.SmokingTable(), rop.SmokingTable());
        EXPECT_EQ(restoredRop.IssueAgeMax(), rop.IssueAgeMax());
        EXPECT_EQ(restoredRop.NumBands(), rop.NumBands());
        EXPECT_EQ(restoredRop.NumTables(), rop.NumTables());
        for (int band = 0; band < rop.NumBands(); ++band)
            EXPECT_EQ(restoredRop.GetBandLimit(0, band), rop.GetBandLimit(0, band));
        std::vector<std::string> names, restoredNames;
        // The tables form a chain, and their order is compared as well as their names. The banded
        // record was given MN1101.RAT twice, so the chain also shows whether the replaced table
        // came back.
        for (const Rat* t = rop.FirstRat(); t; t = t->Next()) names.push_back(t->Name().GetData());
        for (const Rat* t = restoredRop.FirstRat(); t; t = t->Next()) restoredNames.push_back(t->Name().GetData());
        EXPECT_EQ(restoredNames, names) << code;
        // The ages take in both ends of the banded record's range, 20 and 60, and the first ones
        // outside it, 19 and 61. The faces lie on either side of its band limit of 250000. Ages
        // without a factor have to give the same answer on both sides too.
        for (int age : {19, 20, 35, 60, 61, 75})
            for (int sex : {0, 1})
                for (bool smoker : {false, true})
                    for (float face : {100000.0f, 300000.0f}) {
                        const TFraggle client = Client(age, sex, smoker, face);
                        EXPECT_EQ(restoredRop.FindFactor(client, age), rop.FindFactor(client, age))
                            << code << " age " << age << " sex " << sex << " smoker " << smoker << " face " << face;
                    }
    }
}

// An index restored from the image finds every code as the file's own index
// does: codes longer than eight bytes, codes one byte apart, and the first of
// two records bearing one code.
TEST_F(DecodedImageTest, ARestoredIndexFindsEveryCodeAsTheFileIndexDoes) {
    CompanyInfoWriter writer;
    int record = 0;
    // DUPE is record 1 and again 4, LONGCODE1 is 3 and again 6. LONGCODE is exactly eight bytes
    // long, so it and the two codes that extend it start with the same eight bytes.
    for (const char* code : {"LONGCODE2", "DUPE", "LONGCODE", "LONGCODE1", "DUPE", "A", "LONGCODE1"}) {
        CompanyInfoRecord r;
        r.code = code;
        // The name carries the record number, so a lookup that lands on the second of two equal
        // codes gives itself away by the name.
        r.name = std::string(code) + " of record " + std::to_string(record++);
        writer.AddCompany(r);
    }
    // Replaces the file from SetUp. The fixture's companies are not used here; only its rop data
    // goes into the image.
    writer.Save("COMPANY.DAT");
    CompInfoData_ indexed;
    FileDataNodeIn node;
    indexed.OpenFile(node, "", false);
    indexed.BuildIndex(node, false);
    std::vector<RopImageRecord> rops;
    ASSERT_TRUE(rop.ImageRecords(rops));
    const std::shared_ptr<const DecodedImage> image =
        DecodedImage::Parse(DecodedImageWriter::Bytes(sources, {{7}, 45000.5}, indexed.ImageRecords(), rops));
    ASSERT_TRUE(image);
    // Keys copied; left in the image; and copied after all when the bytes
    // given do not hold them.
    const std::span<const char> bytes = image->Bytes();
    // An empty span asks for copied keys, and the full bytes allow them to stay where they are.
    // The first 200 bytes are a span that is given but does not reach over the keys, which tests
    // that this is noticed and not taken on trust.
    for (const std::span<const char> keysIn : {std::span<const char>(), bytes, bytes.first(200)}) {
        CompInfoData_ restored;
        restored.RestoreIndex(image->Companies(), false, image, keysIn);
        for (int n = 0; n < indexed.GetNumCompanies(); ++n) {
            EXPECT_STREQ(restored.GetCode(n), indexed.GetCode(n)) << keysIn.size();
            EXPECT_STREQ(restored.GetName(n), indexed.GetName(n)) << keysIn.size();
        }
        for (const char* code : {"LONGCODE1", "LONGCODE2", "LONGCODE", "LONGCOD", "LONGCODE3", "DUPE", "DUP",
                                 "DUPEX", "A", "", "ALPH"}) {
            EXPECT_STREQ(restored.GetNameByCode(code).GetData(), indexed.GetNameByCode(code).GetData())
                << code << " " << keysIn.size();
            EXPECT_EQ(restored.FindCode(code), indexed.FindCode(code)) << code << " " << keysIn.size();
        }
        EXPECT_STREQ(restored.GetNameByCode("LONGCODE1").GetData(), "LONGCODE1 of record 3");
        ASSERT_TRUE(restored.LoadByCode("DUPE"));
        EXPECT_EQ(restored.LoadedRecord(), 1);
    }
}

TEST_F(DecodedImageTest, ImagesReadBackFromTheirFile) {
    const std::vector<uint8_t> bytes = ImageBytes();
    std::vector<RopImageRecord> rops;
    ASSERT_TRUE(rop.ImageRecords(rops));
    DecodedImageWriter::Save("DECODED.000", sources, {{7, 9}, 45000.5}, companies.ImageRecords(), rops);
    // Saved in capitals and read in small letters, so the name has to be found without regard to
    // case.
    const std::unique_ptr<DecodedImage> image = DecodedImage::Read("decoded.000");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Companies().size(), 3u);
    EXPECT_EQ(image->Rops().size(), 2u);
    EXPECT_EQ(image->LastBestDate().positions, (std::vector<int32_t>{7, 9}));
    EXPECT_EQ(image->LastBestDate().date, 45000.5);
    // A file that is not there gives a null image and no exception. The character asked for
    // becomes the first of the extension, so '4' gives DECODED.400.
    EXPECT_EQ(DecodedImage::Read("DECODED.400"), nullptr);
    EXPECT_EQ(DecodedImage::FileNameFor("..\\..\\", '4'), "..\\..\\DECODED.400");
}

// Whatever is wrong with an image, it is refused whole: the start then decodes
// the files.
TEST_F(DecodedImageTest, DamagedImagesAreRefused) {
    const std::vector<uint8_t> good = ImageBytes();
    ASSERT_TRUE(DecodedImage::Parse(good));
    // The first company's fixed part holds the lengths of its texts.
    const size_t firstCompany = sizeof(DecodedImageHeader) + sizeof(LeF64) + sizeof(LeI32);
    const size_t firstLength = firstCompany + offsetof(CompanyImageFixed, textLengths);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Works on a copy, so the changes do not add up. Cases not sealed again test the size and
    // checksum themselves; the others carry a right checksum and have to be refused for what they
    // say.
    const auto changed = [&](const char* what, auto change, bool reseal) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        cases.push_back({what, reseal ? Resealed(bytes) : bytes});
    };
    changed("empty", [](std::vector<uint8_t>& b) { b.clear(); }, false);
    changed("short of its header", [](std::vector<uint8_t>& b) { b.resize(40); }, false);
    changed("one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }, false);
    changed("one byte changed", [&](std::vector<uint8_t>& b) { b[firstCompany + 8] ^= 1; }, false);
    changed("another magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, true);
    changed("another layout", [](std::vector<uint8_t>& b) { PutU32(b, 16, DecodedImageVersion + 1); }, true);
    changed("a byte past its size", [](std::vector<uint8_t>& b) { b.push_back(0); }, true);
    // Here the stated size and the real one agree, unlike in the case before, so the image has to
    // be refused because its content ends before its bytes do. The size is written after the byte
    // is added, as it is taken from the vector.
    changed("both sizes a byte longer", [](std::vector<uint8_t>& b) {
        b.push_back(0);
        PutU32(b, 20, static_cast<uint32_t>(b.size()));
    }, true);
    changed("more companies than an index holds", [](std::vector<uint8_t>& b) { PutU32(b, offsetof(DecodedImageHeader, companyCount), 1001); }, true);
    // A length this close to 2^32 would wrap round if its end were computed in 32 bits: 0xFFFFFFF0
    // + 16 is 0 again, which would look like an end inside the image.
    changed("a text past the end", [&](std::vector<uint8_t>& b) { PutU32(b, firstLength, 0xFFFFFFF0u); }, true);
    // The code ALPH has 4 bytes. With a length of 5 its ending zero is looked for one byte too
    // far.
    changed("a text not ended by a zero", [&](std::vector<uint8_t>& b) { PutU32(b, firstLength, 5); }, true);
    // The flag says that the record did not decode while a length says that there is a text; the
    // two contradict each other, although each is a possible value by itself.
    changed("a text of a record that did not decode", [&](std::vector<uint8_t>& b) {
        PutU32(b, firstCompany + 4, 0);
        PutU32(b, firstLength + 4 * 17, 1);
    }, true);
    changed("a decoded flag of 2", [&](std::vector<uint8_t>& b) { PutU32(b, firstCompany + 4, 2); }, true);
    changed("more dates than there are bytes", [](std::vector<uint8_t>& b) { PutU32(b, offsetof(DecodedImageHeader, lastBestDateCount), 900); }, true);
    for (const Case& c : cases) EXPECT_EQ(DecodedImage::Parse(c.bytes), nullptr) << c.what;
}

// A company's texts other than its code and name are checked when asked for:
// one whose ending zero is gone reads as empty, its neighbours as written.
TEST_F(DecodedImageTest, ACompanyTextWithoutItsZeroReadsEmpty) {
    std::vector<uint8_t> bytes = ImageBytes();
    const std::unique_ptr<DecodedImage> good = DecodedImage::Parse(bytes);
    ASSERT_TRUE(good);
    const StoredCompany& first = good->Companies()[0];
    ASSERT_TRUE(first.decoded);
    const std::string second(first.Text(1));
    // The text has to hold something, or reading empty afterwards would prove nothing.
    ASSERT_FALSE(first.Text(0).empty());
    // The first company's texts follow its fixed part, after the date and
    // the one date position.
    const size_t codeAt = sizeof(DecodedImageHeader) + sizeof(LeF64) + sizeof(LeI32) + sizeof(CompanyImageFixed);
    // The code starts right after the fixed part, so the distance from the code to the other
    // texts, measured in the parsed image, also holds in the byte vector. Adding the length of
    // text 0 then gives the place of its ending zero.
    const size_t textsAt = static_cast<size_t>(first.texts - first.code.data());
    bytes[codeAt + textsAt + first.Text(0).size()] = 'x';
    // Sealed again, because this part lies under the image's checksum. Parse accepts the image,
    // which shows that these texts are not checked before they are asked for.
    const std::unique_ptr<DecodedImage> image = DecodedImage::Parse(Resealed(bytes));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->Companies()[0].Text(0).empty());
    EXPECT_EQ(image->Companies()[0].Text(1), second);
}

// A table's values are counted and its combination is bounded, so no restored
// table holds more than a table can or builds its name from a wild number. A
// record's numbers are checked when the image is read; its tables, which a
// start does not use, when the record is first put in use.
TEST_F(DecodedImageTest, TablesBeyondWhatAFileCouldHoldAreRefused) {
    RopImageRecord record;
    record.key = "ABCDR";
    record.issueAgeMin = 18;
    record.issueAgeMax = 75;
    record.numBands = 1;
    // 58 values are one for each issue age from 18 to 75, so the table agrees with the record's
    // limits before anything is changed.
    KeepRopTables(record, {{ClassCombination{}, std::vector<double>(58, 1.0)}});
    const std::vector<uint8_t> good = DecodedImageWriter::Bytes(sources, {}, {}, {record});
    ASSERT_TRUE(DecodedImage::Parse(good));
    // No companies: the count of all tables follows the date, the record it;
    // the record's one table ends the image.
    const size_t tableCount = sizeof(DecodedImageHeader) + sizeof(LeF64);
    const size_t rop = tableCount + sizeof(LeU32);
    // Counted from the end, since the single table is the last thing in the image: its fixed part,
    // then 58 numbers.
    const size_t table = good.size() - sizeof(RopImageTableFixed) - 58 * sizeof(LeF64);
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // Ages 18 to 218 are 201, counting both ends. The last two cases leave the record's own count
    // of 1 alone and change the total for the image, so the two have to be compared and not just
    // kept within bounds.
    const Case refused[] = {
        {"seven bands", rop + offsetof(RopImageFixed, numBands), 7},
        {"201 issue ages", rop + offsetof(RopImageFixed, issueAgeMax), 218},
        {"more tables than bytes", rop + offsetof(RopImageFixed, tableCount), 1000},
        {"tables past the end", rop + offsetof(RopImageFixed, tablesSize), 1000},
        {"more tables than the image counts", tableCount, 0},
        {"fewer tables than the image counts", tableCount, 2},
    };
    for (const Case& c : refused) {
        std::vector<uint8_t> bytes = good;
        PutU32(bytes, c.at, c.value);
        EXPECT_EQ(DecodedImage::Parse(Resealed(bytes)), nullptr) << c.what;
    }
    // Sealed again as a writer would seal them, the tables are still not those
    // a file could give.
    const Case damaged[] = {
        {"201 values", table + offsetof(RopImageTableFixed, count), 201},
        {"a negative count", table + offsetof(RopImageTableFixed, count), 0xFFFFFFFFu},
        {"fewer values than the bytes", table + offsetof(RopImageTableFixed, count), 57},
        {"a column past any name", table + offsetof(RopImageTableFixed, column), 0x7FFFFFF0u},
        {"a first age near the limit", table + offsetof(RopImageTableFixed, firstAge), 0x7FFFFFFFu},
    };
    for (const Case& c : damaged) {
        std::vector<uint8_t> bytes = good;
        PutU32(bytes, c.at, c.value);
        // The tables have a checksum of their own, kept in the record's fixed part. It is put
        // right first and the image sealed after, because the image's checksum covers the fixed
        // part. With both right, only the check of the numbers themselves can refuse the table.
        LeU64 checksum;
        checksum.set(DecodedImageChecksum(bytes.data() + table, bytes.size() - table));
        std::memcpy(bytes.data() + rop + offsetof(RopImageFixed, tablesChecksum), &checksum, sizeof checksum);
        const std::unique_ptr<DecodedImage> image = DecodedImage::Parse(Resealed(bytes));
        ASSERT_TRUE(image) << c.what;
        EXPECT_FALSE(image->Rops()[0].Intact()) << c.what;
        int tables = 0;
        // Adds 1 for a table of at most 200 values and 0 for a longer one, so the sum is the
        // number of tables of allowed length that were handed out. No more than the one written
        // may appear.
        image->Rops()[0].ForEachTable([&](const RopImageTable& t) { tables += t.values.size() <= 200; });
        EXPECT_LE(tables, 1) << c.what;
    }
    EXPECT_TRUE(DecodedImage::Parse(good)->Rops()[0].Intact());
}

// A record whose tables were damaged after the image was sealed is read from
// the file instead, when a quote first asks for it: its answers are the
// file's, and the other records are still taken from the image.
TEST_F(DecodedImageTest, ARecordWhoseTablesAreDamagedIsReadFromTheFile) {
    std::vector<uint8_t> bytes = ImageBytes();
    const std::unique_ptr<DecodedImage> good = DecodedImage::Parse(bytes);
    ASSERT_TRUE(good);
    ASSERT_EQ(good->Rops().size(), 2u);
    // Every value of the first record's tables, which lie before the second's.
    const auto* base = reinterpret_cast<const uint8_t*>(good->Bytes().data());
    // The place of a value inside the parsed image is also its place in the vector. Byte 6 of a
    // little-endian double holds the upper bits of the fraction, and for values from 1 to 2 its
    // lowest bit is worth 0.0625: 1.018 becomes 1.0805. A damaged factor that got used would
    // therefore fail the comparison clearly.
    good->Rops()[0].ForEachTable([&](const RopImageTable& table) {
        for (const LeF64& value : table.values)
            bytes[static_cast<size_t>(reinterpret_cast<const uint8_t*>(&value) - base) + 6] ^= 0x01;
    });
    // Not sealed again: the damage passes the image's checksum and is found only by the record's
    // own.
    const std::shared_ptr<const DecodedImage> image = DecodedImage::Parse(bytes);
    ASSERT_TRUE(image) << "the image's own checksum leaves the tables out";
    EXPECT_FALSE(image->Rops()[0].Intact());
    EXPECT_TRUE(image->Rops()[1].Intact());
    // Tried with the image and its bytes handed over and without them, since both ways have to
    // fall back on the file. That needs ROPFT.000 still in the working folder, where SetUp saved
    // it, and the same folder and character as in the first load.
    for (const bool held : {true, false}) {
        ROPInfoFile_ restored;
        if (held)
            restored.Restore("", '0', image->Rops(), image, image->Bytes());
        else
            restored.Restore("", '0', image->Rops());
        for (int n = 0; n < rop.Count(); ++n) EXPECT_STREQ(restored.IndexKeyText(n), rop.IndexKeyText(n));
        for (const char* key : {"ABCDR", "WXYZT", "EFGHR"}) {
            // The key is four characters of code and one of category. ABCDR and EFGHR lead to the
            // damaged record and WXYZT to the whole one, so going back and forth mixes records
            // from the file with one from the image.
            ASSERT_EQ(restored.LoadRecordFor(std::string(key, 4).c_str(), key[4]),
                      rop.LoadRecordFor(std::string(key, 4).c_str(), key[4]))
                << key;
            for (int age : {20, 35, 60})
                for (int sex : {0, 1}) {
                    const TFraggle client = Client(age, sex, false, 100000.0f);
                    EXPECT_EQ(restored.FindFactor(client, age), rop.FindFactor(client, age))
                        << key << " age " << age << " sex " << sex << " held " << held;
                }
        }
    }
}

// Each vector sum must equal the portable one for every length, whatever the
// alignment of the bytes: an image written on one host is read on another.
TEST(DecodedImageChecksumTest, VectorSumEqualsThePortableOne) {
    // One byte more than the largest size, so that 4096 bytes can also be summed from offset 1.
    std::vector<uint8_t> bytes(4096 + 1);
    uint64_t state = 0x243F6A8885A308D3ull;
    for (uint8_t& byte : bytes) {
        // A fixed start makes the bytes the same in each run, so a failure can be repeated. The
        // product wraps modulo 2^64, as unsigned numbers do, and the top byte is taken because the
        // low bits of such a sequence repeat after few steps.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        byte = static_cast<uint8_t>(state >> 56);
    }
    for (size_t offset : {size_t{0}, size_t{1}})
        for (size_t size : {size_t{0}, size_t{7}, size_t{63}, size_t{64}, size_t{65}, size_t{200}, size_t{4096}}) {
            const uint64_t portable =
                DecodedImageChecksumBy(ChecksumInstructions::Portable, bytes.data() + offset, size);
            EXPECT_EQ(DecodedImageChecksum(bytes.data() + offset, size), portable) << offset << " " << size;
            for (ChecksumInstructions way : {ChecksumInstructions::Pairs, ChecksumInstructions::Quads})
                EXPECT_EQ(DecodedImageChecksumBy(way, bytes.data() + offset, size), portable)
                    << static_cast<int>(way) << " " << offset << " " << size;
        }
}
