/*
 * Holds the quote records to an exact byte layout. One typed test fills every listed record type
 * with a byte pattern, copies the record through its copy constructor and expects the same bytes
 * back. The layout tests set fields by name and look for them at fixed byte offsets, so moving one
 * of those fields, even by padding, shows up.
 */
#include "engine/base/quote_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

template <typename Record>
std::vector<unsigned char> ScrambledImage() {
    std::vector<unsigned char> image(sizeof(Record));
    // The bytes run 5, 18, 31 and so on; as 13 is odd, no value repeats within 256 bytes, so a
    // lost or shifted byte shows in the comparison.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned char>(i * 13 + 5);
    return image;
}

template <typename Record>
class QuoteRecordsImage : public ::testing::Test {};

using QuoteRecordTypes =
    ::testing::Types<TFraggle, TDFraggleArray, TTMiniFraggle, TWinCat, TAccumInfo, TValues, TExtraProductInfo,
                     TComment, TProdDetail, THealthLookupRecord, D_ResultT, _ColHeader, TPick5Header,
                     TPick5Headings, TPick5ExtraInfo, TRowResult, TDCompProdIndexes, PrefState, TExpRisk,
                     TProdCode, TDJointEqu, TCommonProd, TNewCompInfo, TListProdInfo, TGatherHeader, TMenuStr,
                     TDFamilyRates>;
TYPED_TEST_SUITE(QuoteRecordsImage, QuoteRecordTypes);

TYPED_TEST(QuoteRecordsImage, ByteImageRoundTripsUnchanged) {
    std::vector<unsigned char> image = ScrambledImage<TypeParam>();
    // On the heap: D_ResultT alone is 13,704 bytes.
    auto record = std::make_unique<TypeParam>();
    std::memcpy(record.get(), image.data(), image.size());
    auto copy = std::make_unique<TypeParam>(*record);
    std::vector<unsigned char> out(sizeof(TypeParam));
    std::memcpy(out.data(), copy.get(), out.size());
    EXPECT_EQ(out, image);
}

}  // namespace

TEST(QuoteRecordsLayout, ColumnHeadingHoldsTwoWholeCategoryRecords) {
    _ColHeader heading{};
    heading.WinCat.Letter = 'A';
    heading.WinCat.SpecialCaseLetter = 'Z';
    heading.GWinCat.Name[0] = 'G';
    heading.GWinCat.SpecialCaseLetter = 'Y';
    heading.RenAge = 0x0102;

    unsigned char bytes[sizeof(_ColHeader)];
    std::memcpy(bytes, &heading, sizeof bytes);
    // A TWinCat takes 347 bytes (0 to 346), so the first starts at 107, the second at 107 + 347 =
    // 454, and RenAge at 454 + 347 = 801, low byte first.
    EXPECT_EQ(bytes[107 + 336], 'A');
    EXPECT_EQ(bytes[107 + 346], 'Z');  // the last byte of the first record...
    EXPECT_EQ(bytes[454], 'G');        // ...is followed at once by the second
    EXPECT_EQ(bytes[454 + 346], 'Y');
    EXPECT_EQ(bytes[801], 0x02);
    EXPECT_EQ(bytes[802], 0x01);
}

TEST(QuoteRecordsLayout, FamilyGroupsAreViewsOfTheEighteenVariants) {
    TCommonProd family{};
    family.RGNS()[0].Offset = 7;
    family.PFSM()[2].Offset = 8;
    family.RGSM()[2].Offset = 9;
    EXPECT_EQ(family.ExpRisk[6].Offset, 7);
    EXPECT_EQ(family.ExpRisk[14].Offset, 8);
    EXPECT_EQ(family.ExpRisk[17].Offset, 9);
    // Six bytes come before ExpRisk and each element takes 44, so RGSM, which starts at element
    // 15, lies at 6 + 660 = 666.
    EXPECT_EQ(reinterpret_cast<unsigned char*>(family.RGSM()) - reinterpret_cast<unsigned char*>(&family),
              6 + 15 * 44);
}

TEST(QuoteRecordsLayout, SecondLifeFollowsTheFirst) {
    TDFraggleArray lives{};
    lives.Fraggle[1].RatingType = 'B';
    lives.Fraggle[1].FaceAmount = 250000.0f;
    unsigned char bytes[sizeof(TDFraggleArray)];
    std::memcpy(bytes, &lives, sizeof bytes);
    EXPECT_EQ(bytes[41 + 38], 'B');
    float face;
    // Offset 41 + 22 = 63 is not aligned for a float, so the value is copied out and not read
    // through a pointer.
    std::memcpy(&face, bytes + 41 + 22, sizeof face);
    EXPECT_EQ(face, 250000.0f);
}
