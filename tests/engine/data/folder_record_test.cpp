/*
 * Checks that a folder listing, its names together with the folder's device, inode and times,
 * survives being stored in the room a decoded image file keeps for it. One test follows the whole
 * path: write an image with room, write the listing at the image's record offset, read the image
 * again and compare. The other spoils the record or swaps the image and expects a refusal.
 */
#include "engine/data/folder_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/decoded_image.h"
#include "engine/data/decoded_image_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// The numbers differ from field to field, so a value read back from the wrong place shows up in
// the comparison.
FolderNames::Snapshot Listing(std::vector<std::string> names) {
    FolderNames::Snapshot snapshot{5, 77, {1700000000, 123}, {1700000001, 456}, nullptr};
    snapshot.names = std::make_shared<std::vector<std::string>>(std::move(names));
    return snapshot;
}

// An empty image with room for the folder's names.
std::unique_ptr<DecodedImage> WriteImage(const char* path, uint32_t room) {
    DecodedImageWriter::Save(path, {}, {}, {}, {}, room);
    return DecodedImage::Read(path);
}

}  // namespace

TEST(FolderRecord, NamesWrittenIntoTheImageAreReadBackWithTheirTimes) {
    TempFolder folder;
    folder.Enter();
    std::unique_ptr<DecodedImage> image = WriteImage("DECODED.000", 4096);
    ASSERT_TRUE(image);
    // Room that was never written gives no snapshot at all, not a snapshot without names.
    EXPECT_FALSE(ReadFolderRecord(image->FolderRecord())) << "an empty room";

    const FolderNames::Snapshot listing = Listing({".", "..", "COMPANY.DAT", "Comp.Inc", "ÿé"});
    ASSERT_TRUE(WriteFolderRecord("DECODED.000", image->Device(), image->Inode(), image->FolderRecordOffset(),
                                  image->FolderRecord().size(), listing));
    // The records of the image are untouched: it still reads.
    image = DecodedImage::Read("DECODED.000");
    ASSERT_TRUE(image);
    const std::optional<FolderNames::Snapshot> back = ReadFolderRecord(image->FolderRecord());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->names, *listing.names);
    EXPECT_EQ(back->device, 5u);
    EXPECT_EQ(back->inode, 77u);
    EXPECT_EQ(back->modified.tv_nsec, 123);
    EXPECT_EQ(back->changed.tv_sec, 1700000001);
    EXPECT_EQ(back->changed.tv_nsec, 456);
}

// Damaged, too large for the room, or for an image replaced meanwhile: nothing
// is read, and nothing written.
TEST(FolderRecord, NothingButAnIntactRecordOfTheSameImageCounts) {
    TempFolder folder;
    folder.Enter();
    const FolderNames::Snapshot listing = Listing({".", "..", "PELL.PRM"});
    std::optional<std::vector<uint8_t>> bytes = FolderRecordBytes(listing, 4096);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(ReadFolderRecord(*bytes));
    for (size_t at : {size_t{0}, size_t{9}, size_t{20}, bytes->size() - 3, bytes->size() - 1}) {
        std::vector<uint8_t> damaged = *bytes;
        // Flipping bits with a nonzero mask always changes the byte, and each round damages one
        // byte of its own copy.
        damaged[at] ^= 0x41;
        EXPECT_FALSE(ReadFolderRecord(damaged)) << at;
    }
    bytes->resize(bytes->size() - 1);
    EXPECT_FALSE(ReadFolderRecord(*bytes)) << "cut short";
    // A listing that does not fit is refused whole, not shortened.
    EXPECT_FALSE(FolderRecordBytes(listing, 64 + 10)) << "no room";
    // The explicit length keeps the zero inside the name; without it the string would end at B.
    EXPECT_FALSE(FolderRecordBytes(Listing({"A", std::string("B\0C", 3)}), 4096)) << "a zero in a name";

    std::unique_ptr<DecodedImage> image = WriteImage("DECODED.000", 4096);
    ASSERT_TRUE(image);
    ASSERT_TRUE(WriteImage("DECODED.NEW", 4096));
    // Both files exist until the rename, so their inodes differ. The path now leads to the second
    // file while image still carries the first one's inode, and the write must notice that.
    ASSERT_EQ(std::rename("DECODED.NEW", "DECODED.000"), 0);
    EXPECT_FALSE(WriteFolderRecord("DECODED.000", image->Device(), image->Inode(), image->FolderRecordOffset(),
                                   image->FolderRecord().size(), listing));
    EXPECT_FALSE(ReadFolderRecord(DecodedImage::Read("DECODED.000")->FolderRecord()));
}
