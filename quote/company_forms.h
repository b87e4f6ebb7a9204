#pragma once
// What the comparison window asks of the forms library: whether a company
// has forms. Until the library exists, NoCompanyForms stands in: none has.

#include <string>

class CompanyForms {
public:
    virtual ~CompanyForms() = default;
    // The company's index in the library, negative when it has no forms.
    virtual int GetCompCodeIndex(const std::string& companyCode) = 0;
};

class NoCompanyForms : public CompanyForms {
public:
    int GetCompCodeIndex(const std::string&) override { return -1; }
};
