#pragma once
// Writes company information files (COMPANY.DAT, COMPANYF.DAT) in the layout
// company_info.h declares, for test fixtures and the demo data.

#include <cstdint>
#include <string>

#include "engine/base/sectioned_writer.h"
#include "engine/base/xrdatetime.h"
#include "engine/data/company_info.h"

// One "CI" record, fields in item order. Texts are stored as given ("<br>"
// included); dates are Unix time, 0 for none.
struct CompanyInfoRecord {
    std::string code;
    std::string name;
    std::string address;
    std::string city;
    std::string zipCode;
    std::string website;
    std::string email;
    std::string phone;
    std::string fax;
    std::string tollfree;
    std::string contact;
    std::string otherRatingInfo;
    std::string logo;
    std::string notes;
    std::string bestCode;
    std::string naicCode;
    int32_t stateProv = 0;
    int64_t bestDate = 0;
    int32_t bestRating = 0;
    int32_t bestCat = 0;
    int32_t bestOutlook = 0;
    int32_t bestAction = 0;
    int32_t bestMod = 0;
    int32_t bestAffiliationCodes = 0;
    int32_t spRating = 0;
    int64_t spDate = 0;
    int32_t spOutlook = 0;
    int32_t spModifiers = 0;
};

class CompanyInfoWriter {
public:
    // Items from itemCount on are left out, as in a shortened record.
    void AddCompany(const CompanyInfoRecord& record, int itemCount = CompanyFieldCount);
    void AddLastBestDate(const XRDateTime& date);
    // Writes the file (Windows-form name), replacing it.
    void Save(const char* name) const { out_.Save(name); }

    // The typed record of a company as the file holds it.
    static vStruct MakeRecord(const CompanyInfoRecord& record, int itemCount = CompanyFieldCount);

private:
    SectionedWriter out_;
};
