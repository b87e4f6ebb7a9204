#pragma once
// The one writer of the start-up image (decoded_image.h): the engine's decoded
// company and return-of-premium records with the identities of the files they
// came from.

#include <cstdint>
#include <vector>

#include "engine/data/decoded_image.h"

class DecodedImageWriter {
public:
    static std::vector<uint8_t> Bytes(const ImageSources& sources, const LastBestDateImage& lastBestDate,
                                      const std::vector<CompanyImageRecord>& companies,
                                      const std::vector<RopImageRecord>& rops, uint32_t folderRecordSize = 0);
    // Puts the checksum right over the bytes the header says it covers (sizes
    // it gives beyond the bytes cut to them), as Bytes does: also for tests
    // and fuzzing, which change an image and mean it.
    static void Seal(std::vector<uint8_t>& bytes);
    // Replaces the file whole (file_replace.h); failures throw ExceptionError.
    // folderRecordSize: the room left at the end for the folder's names.
    static void Save(const char* path, const ImageSources& sources, const LastBestDateImage& lastBestDate,
                     const std::vector<CompanyImageRecord>& companies, const std::vector<RopImageRecord>& rops,
                     uint32_t folderRecordSize = 0);
};
