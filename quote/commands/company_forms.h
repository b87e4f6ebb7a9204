#pragma once
// What the comparison window asks of the forms library: whether a company
// has forms, answered from the library's company index.

#include <memory>
#include <string>

class FormsCatalogue;

class CompanyForms {
public:
    virtual ~CompanyForms() = default;
    // The company's index in the library, negative when it has no forms.
    virtual int GetCompCodeIndex(const std::string& companyCode) = 0;
    // Reads the index again at the next question (after an update).
    virtual void Forget() {}
};

// The forms library's index under the shared data folder, read on first use
// and again when the data folder changes. A library without an index has no
// forms for any company.
class LibraryCompanyForms : public CompanyForms {
public:
    LibraryCompanyForms();
    ~LibraryCompanyForms() override;
    int GetCompCodeIndex(const std::string& companyCode) override;
    void Forget() override;

private:
    std::unique_ptr<FormsCatalogue> catalogue_;
    bool missing_ = false;
};
