#pragma once
// Writes return-of-premium data files in the layout RopBaseData_ reads
// (rop_data.h): each "ROP" record section followed by its "ROPRATE" table
// sections. For test fixtures and the demo data.

#include <string>
#include <vector>

#include "engine/base/typed_record.h"

class SectionedWriter;

// One factor table: its name (rat.h) and its factors from the first issue age.
struct RopTableValues {
    std::string name;
    std::vector<double> factors;
};

// One "ROP" record and its tables; flags are the stored 'Y' or 'N'.
struct RopRecordValues {
    std::string codes;
    char category = 'R';
    char appliesToPremium = 'Y';
    char rounding = 'N';
    char applyFactorToPolicyFee = 'N';
    char applyFactorToWaiver = 'N';
    char usesMaleAndFemale = 'N';
    char usesUniSex = 'N';
    char smokingTable = 'N';
    char prefTable = 'N';
    int issueAgeMin = 18;
    int issueAgeMax = 75;
    int numBands = 1;
    std::vector<double> bandLimits{0};  // padded with 0 to six
    int numberOfRats = -1;              // -1: the number of tables given
    std::vector<RopTableValues> tables;
};

class RopWriter {
public:
    explicit RopWriter(SectionedWriter& out) : out_(out) {}

    // The items of a "ROP" record in their positions (RopField).
    static vStruct RecordItems(const RopRecordValues& record);
    // The items of a "ROPRATE" record (RopRateField).
    static vStruct TableItems(const RopTableValues& table);

    // The "ROP" section, then one "ROPRATE" section per table.
    void WriteRecord(const RopRecordValues& record);
    // A "ROP" section holding the items as given.
    void WriteRecordSection(const vStruct& items);
    void WriteTable(const RopTableValues& table);

    // A whole file of records (Windows-form name).
    static void Save(const char* name, const std::vector<RopRecordValues>& records);

private:
    SectionedWriter& out_;
};
