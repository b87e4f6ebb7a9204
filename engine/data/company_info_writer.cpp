/*
 * Turns company records and a ratings date into typed records and puts each in a section of its
 * own in one shared writer, whose content reaches the disk only through Save. A company is first
 * laid out by item position in MakeRecord; the date is a record of a single item.
 */
#include "engine/data/company_info_writer.h"

#include "engine/base/exception_error.h"
#include "engine/base/typed_record_writer.h"

vStruct CompanyInfoWriter::MakeRecord(const CompanyInfoRecord& record, int itemCount) {
    if (itemCount < 0 || itemCount > CompanyFieldCount)
        throw ExceptionError("Company records hold at most 28 items, not", itemCount);
    // Indexed by item position, so the order must stay that of CompanyField: two swapped entries
    // would still compile but be read back as each other.
    const std::string* const texts[CompanyTextFields] = {
        &record.code,    &record.name,     &record.address,         &record.city,
        &record.zipCode, &record.website,  &record.email,           &record.phone,
        &record.fax,     &record.tollfree, &record.contact,         &record.otherRatingInfo,
        &record.logo,    &record.notes,    &record.bestCode,        &record.naicCode};
    // Begins at item 16, so BestDate (17) is numbers[1] and SPDate (25) is numbers[9]; 64 bits
    // wide for the sake of those two dates.
    const int64_t numbers[CompanyFieldCount - CompanyTextFields] = {
        record.stateProv, record.bestDate,   record.bestRating, record.bestCat,
        record.bestOutlook, record.bestAction, record.bestMod,  record.bestAffiliationCodes,
        record.spRating,  record.spDate,     record.spOutlook,  record.spModifiers};

    vStruct items;
    for (int i = 0; i < itemCount; ++i) {
        const char* name = kCompanyFieldNames[i];
        if (i < CompanyTextFields) {
            items.AppendItem(vStruct::vItem(xrstring(texts[i]->c_str()), name));
            continue;
        }
        const int64_t value = numbers[i - CompanyTextFields];
        const auto field = static_cast<CompanyField>(i);
        if (field == CompanyField::BestDate || field == CompanyField::SPDate)
            items.AppendItem(vStruct::vItem(UnixToCompanyDate(value), name));
        else
            items.AppendItem(vStruct::vItem(static_cast<int32_t>(value), name));
    }
    return items;
}

void CompanyInfoWriter::AddCompany(const CompanyInfoRecord& record, int itemCount) {
    // Built before the section begins, so a refused item count throws without leaving a section
    // open.
    const vStruct items = MakeRecord(record, itemCount);
    out_.BeginSection(CompanyRecordTag);
    TypedRecordWriter(out_).WriteRecord(items);
    out_.EndSection();
}

void CompanyInfoWriter::AddLastBestDate(const XRDateTime& date) {
    vStruct items;
    items.AppendItem(vStruct::vItem(date, "Date"));
    out_.BeginSection(LastBestDateTag);
    TypedRecordWriter(out_).WriteRecord(items);
    out_.EndSection();
}
