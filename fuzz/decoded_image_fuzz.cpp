// The start-up image (DECODED.000): parsed, and when it parses, restored into
// the company and return-of-premium data and asked for every record, and the
// folder's names it records read. The checksum is put right first, so that
// the input reaches the records behind it.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/data/company_info.h"
#include "engine/data/decoded_image.h"
#include "engine/data/decoded_image_writer.h"
#include "engine/data/folder_record.h"
#include "engine/data/rop_data.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterFolder();
    std::vector<uint8_t> bytes(data, data + size);
    DecodedImage::Parse(bytes);
    DecodedImageWriter::Seal(bytes);
    // The return-of-premium records' own checksums put right too, so that
    // their tables' checks are reached.
    if (const std::unique_ptr<DecodedImage> parsed = DecodedImage::Parse(bytes)) {
        const auto* base = reinterpret_cast<const uint8_t*>(parsed->Bytes().data());
        for (const StoredRop& record : parsed->Rops()) {
            LeU64 checksum;
            checksum.set(DecodedImageChecksum(record.tables, record.tablesSize));
            const size_t at = static_cast<size_t>(reinterpret_cast<const uint8_t*>(record.fixed) - base) +
                              offsetof(RopImageFixed, tablesChecksum);
            std::memcpy(bytes.data() + at, &checksum, sizeof checksum);
        }
        DecodedImageWriter::Seal(bytes);
    }
    // Shared as the engine shares it, with the records that stay views of it.
    const std::shared_ptr<const DecodedImage> image = DecodedImage::Parse(std::move(bytes));
    if (!image) return 0;
    ReadFolderRecord(image->FolderRecord());
    try {
        CompInfoData_ companies;
        companies.RestoreIndex(image->Companies(), false, image, image->Bytes());
        for (int n = 0; n < companies.GetNumCompanies() && n < 20; ++n) {
            companies.LoadByCode(companies.GetCode(n));
            for (int field = 0; field < CompanyTextFields; ++field)
                companies.Text(static_cast<CompanyField>(field)).Length();
        }
        LastBestDate_ lastBestDate;
        lastBestDate.Restore(image->LastBestDate());
        lastBestDate.Date().GetValue();
        ROPInfoFile_ rop;
        rop.Restore("", '0', image->Rops(), image, image->Bytes());
        TFraggle client{};
        client.OrigAge = 40;
        client.FaceAmount = 250000;
        for (int n = 0; n < rop.Count() && n < 20; ++n) {
            const std::string key = rop.IndexKeyText(n);
            if (key.size() < 5 || !rop.LoadRecordFor(key.substr(0, 4).c_str(), key[4])) continue;
            for (int age : {0, 18, 40, 75}) rop.FindFactor(client, age);
            ClassCombination combination;
            rop.GetAgeRange(combination);
            rop.FindRatForClass(combination);
            std::unique_ptr<BaseRateClass_> copy = rop.Clone();
        }
    } catch (const ExceptionError&) {
    }
    return 0;
}
