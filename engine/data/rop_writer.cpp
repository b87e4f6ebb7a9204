/*
 * Turns record and table values into typed items and writes them as sections through a
 * SectionedWriter. Each record passes through RecordItems into its own section, and its tables
 * follow in the order given, because a reader takes the tables after a record as belonging to it.
 * Items are appended in enum order, since position is what identifies them when names are not
 * kept.
 */
#include "engine/data/rop_writer.h"

#include "engine/base/array_store.h"
#include "engine/base/sectioned_writer.h"
#include "engine/base/typed_record_writer.h"
#include "engine/data/rop_data.h"

namespace {

// The field must come before Count, which would index one past the last name.
const char* NameOf(RopField field) { return rop_format::FieldNames[static_cast<int>(field)]; }

}  // namespace

vStruct RopWriter::RecordItems(const RopRecordValues& record) {
    // Works on a copy, so the caller's limits stay as they are; resizing pads {0, 100000} with
    // four zeros and cuts off whatever follows a sixth limit.
    std::vector<double> limits = record.bandLimits;
    limits.resize(rop_format::MaxBands, 0.0);

    vStruct items;
    items.AppendItem(vStruct::vItem(xrstring(record.codes.c_str()), NameOf(RopField::Code)));
    items.AppendItem(vStruct::vItem(record.category, NameOf(RopField::Category)));
    items.AppendItem(vStruct::vItem(record.appliesToPremium, NameOf(RopField::AppliesToPremium)));
    items.AppendItem(vStruct::vItem(record.rounding, NameOf(RopField::Rounding)));
    items.AppendItem(vStruct::vItem(record.applyFactorToPolicyFee, NameOf(RopField::ApplyFactorToPolicyFee)));
    items.AppendItem(vStruct::vItem(record.applyFactorToWaiver, NameOf(RopField::ApplyFactorToWaiver)));
    items.AppendItem(vStruct::vItem(record.usesMaleAndFemale, NameOf(RopField::UsesMaleAndFemale)));
    items.AppendItem(vStruct::vItem(record.usesUniSex, NameOf(RopField::UsesUniSex)));
    items.AppendItem(vStruct::vItem(record.smokingTable, NameOf(RopField::SmokingTable)));
    items.AppendItem(vStruct::vItem(record.prefTable, NameOf(RopField::PrefTable)));
    items.AppendItem(vStruct::vItem(static_cast<int32_t>(record.issueAgeMin), NameOf(RopField::IssueAgeMin)));
    items.AppendItem(vStruct::vItem(static_cast<int32_t>(record.issueAgeMax), NameOf(RopField::IssueAgeMax)));
    items.AppendItem(vStruct::vItem(static_cast<int32_t>(record.numBands), NameOf(RopField::NumBands)));
    items.AppendItem(vStruct::vItem(ArrayStore(static_cast<int>(limits.size()), limits.data()), ""));
    // A count of 0 or more is written as given, even if it differs from the tables: with two
    // tables, -1 writes 2 but 5 writes 5.
    const int rats = record.numberOfRats >= 0 ? record.numberOfRats : static_cast<int>(record.tables.size());
    items.AppendItem(vStruct::vItem(static_cast<int32_t>(rats), NameOf(RopField::NumberOfRats)));
    return items;
}

vStruct RopWriter::TableItems(const RopTableValues& table) {
    vStruct items;
    items.AppendItem(vStruct::vItem(xrstring(table.name.c_str()), rop_format::RatNameField));
    // Factors are neither padded nor cut; with a first issue age of 18, index 2 is age 20.
    items.AppendItem(vStruct::vItem(ArrayStore(static_cast<int>(table.factors.size()), table.factors.data()), ""));
    return items;
}

void RopWriter::WriteRecord(const RopRecordValues& record) {
    WriteRecordSection(RecordItems(record));
    for (const RopTableValues& table : record.tables) WriteTable(table);
}

void RopWriter::WriteRecordSection(const vStruct& items) {
    out_.BeginSection(rop_format::RecordTag);
    TypedRecordWriter(out_).WriteRecord(items);
    // Closed before any table is written, so tables follow the record instead of nesting in it.
    out_.EndSection();
}

void RopWriter::WriteTable(const RopTableValues& table) {
    out_.BeginSection(rop_format::RateTag);
    TypedRecordWriter(out_).WriteRecord(TableItems(table));
    out_.EndSection();
}

void RopWriter::Save(const char* name, const std::vector<RopRecordValues>& records) {
    SectionedWriter out;
    RopWriter writer(out);
    for (const RopRecordValues& record : records) writer.WriteRecord(record);
    out.Save(name);
}
