#pragma once
// The decoded company and return-of-premium records as the start-up image
// (decoded_image.h) keeps them: what CompInfoData_ and ROPInfoFile_ hold of a
// record once its typed record is decoded, in plain fields. Texts are views of
// their holder's bytes.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/little_endian.h"
#include "engine/data/rat.h"

// A company record's numbers as stored (-1 and the like unset) and its dates
// in seconds (not positive: none).
struct CompanyFigures {
    int32_t stateProv = 0;
    int32_t bestRating = 0;
    int32_t bestCat = 0;
    int32_t bestOutlook = 0;
    int32_t bestAction = 0;
    int32_t bestMod = 0;
    int32_t bestAffiliation = 0;
    int32_t spRating = 0;
    int32_t spOutlook = 0;
    int32_t spModifiers = 0;
    int64_t bestDate = 0;
    int64_t spDate = 0;
};

// One company record of COMPANY.DAT: its place in the index, and, when it
// decoded, its fields as CompInfoData_ keeps them.
struct CompanyImageRecord {
    static constexpr int TextCount = 16;
    int32_t position = 0;
    std::string_view code;
    std::string_view name;
    // False: the record did not decode; loading it reads the file again.
    bool decoded = false;
    std::array<std::string_view, TextCount> texts{};
    CompanyFigures figures;
};

// The "LastBestDate" sections of COMPANY.DAT: where they stand, and the date
// reading them left.
struct LastBestDateImage {
    std::vector<int32_t> positions;
    double date = 0;
};

// One factor table of a return-of-premium record, as the record's list holds
// it; its values as the image stores them, little-endian, wherever the record's
// holder keeps them.
struct RopImageTable {
    ClassCombination combination;
    std::span<const LeF64> values;
};

// One "ROP" record with its tables, first table of the list first.
struct RopImageRecord {
    int32_t position = 0;
    std::string_view key;
    char category = 0;
    char rounding = 0;
    bool appliesToPremium = false;
    bool applyToFee = false;
    bool applyToWaiver = false;
    bool usesMaleAndFemale = false;
    bool usesUniSex = false;
    bool smokingTable = false;
    bool prefTable = false;
    int32_t issueAgeMin = 0;
    int32_t issueAgeMax = 0;
    int32_t numBands = 0;
    int32_t numTables = 0;
    std::array<double, 6> bandLimits{};
    std::span<const RopImageTable> tables;
    // What keeps the tables and their values, for a record that is not a
    // view of an image's bytes (see KeepRopTables).
    std::shared_ptr<const void> store;
};

// Gives the record tables of its own, made from each combination's values.
inline void KeepRopTables(RopImageRecord& record,
                          const std::vector<std::pair<ClassCombination, std::vector<double>>>& tables) {
    struct Store {
        std::vector<LeF64> values;
        std::vector<RopImageTable> tables;
    };
    auto store = std::make_shared<Store>();
    size_t count = 0;
    for (const auto& table : tables) count += table.second.size();
    store->values.resize(count);
    size_t at = 0;
    for (const auto& [combination, values] : tables) {
        const size_t first = at;
        for (double value : values) store->values[at++].set(value);
        store->tables.push_back({combination, std::span<const LeF64>(store->values.data() + first, values.size())});
    }
    record.tables = store->tables;
    record.store = std::move(store);
}
