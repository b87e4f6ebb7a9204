#include "engine/base/info_rec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// Every byte differs from its neighbours, so a shifted or dropped byte shows.
template <typename Record>
std::array<unsigned char, sizeof(Record)> PatternImage() {
    std::array<unsigned char, sizeof(Record)> image{};
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned char>(i * 7 + 3);
    return image;
}

template <typename Record>
class InfoRecImage : public ::testing::Test {};

using SettingsRecords = ::testing::Types<TInfoRec, _clientinfo, Dzebtm, RatingInfo, TBasicDate, DLastUsedT>;
TYPED_TEST_SUITE(InfoRecImage, SettingsRecords);

TYPED_TEST(InfoRecImage, ByteImageRoundTripsUnchanged) {
    auto image = PatternImage<TypeParam>();
    TypeParam record{};
    std::memcpy(&record, image.data(), image.size());
    TypeParam copy = record;
    std::array<unsigned char, sizeof(TypeParam)> out{};
    std::memcpy(out.data(), &copy, out.size());
    EXPECT_EQ(out, image);
}

}  // namespace

// One check of the writer's own byte layout: stored Booleans, little-endian
// numbers and the nested client records land where the settings file has them.
TEST(InfoRecLayout, FieldsLandAtTheirFileOffsets) {
    TInfoRec rec{};
    rec.Master = true;
    rec.xCanadian = true;
    rec.UseWindows = 0x0201;
    rec.ClientInfo[1].ActualAge = 0x1234;
    rec.ClientInfo[4].zebBirthDate.tm_year = 1970;
    rec.IACAClientInfo.Name[0] = 'Q';
    rec.xr_inflation_rate = 1.0;
    rec.Pick5ModalPremiumLine = true;

    unsigned char bytes[InfoRecSize];
    std::memcpy(bytes, &rec, sizeof bytes);
    EXPECT_EQ(bytes[253], 0xFF);                      // Boolean (1): true is 255
    EXPECT_EQ(bytes[372], 0xFF);                      // Boolean (2): true is all bits set
    EXPECT_EQ(bytes[373], 0xFF);
    EXPECT_EQ(bytes[315], 0x01);
    EXPECT_EQ(bytes[316], 0x02);
    EXPECT_EQ(bytes[3201 + 70 + 41], 0x34);          // client 1, ActualAge
    EXPECT_EQ(bytes[3201 + 70 + 42], 0x12);
    EXPECT_EQ(bytes[3201 + 4 * 70 + 62], 1970 & 0xFF);  // client 4, birth year
    EXPECT_EQ(bytes[3201 + 4 * 70 + 63], 1970 >> 8);
    EXPECT_EQ(bytes[3553], 'Q');
    EXPECT_EQ(bytes[407 + 7], 0x3F);                  // 1.0 is 3FF0000000000000
    EXPECT_EQ(bytes[407 + 6], 0xF0);
    EXPECT_EQ(bytes[3636], 0xFF);
}

TEST(InfoRecLayout, AnyNonZeroStoredFlagReadsTrue) {
    TInfoRec rec{};
    unsigned char bytes[InfoRecSize] = {};
    bytes[253] = 1;    // Master as another writer might have stored it
    bytes[372] = 0x01; // xCanadian, low byte only
    std::memcpy(&rec, bytes, sizeof bytes);
    EXPECT_TRUE(rec.Master);
    EXPECT_TRUE(rec.xCanadian);
    EXPECT_FALSE(rec.MultiSpouse);
}
