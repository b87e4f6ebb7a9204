#pragma once
// What the comparison window asks of the forms library: whether a company
// has forms, answered from the library's company index.

#include <memory>
#include <string>

class FormsCatalogue;
struct ProgramContext;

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
    // The context names the index file, read at each new catalogue.
    explicit LibraryCompanyForms(const ProgramContext& context);
    ~LibraryCompanyForms() override;
    int GetCompCodeIndex(const std::string& companyCode) override;
    void Forget() override;

private:
    const ProgramContext& context_;
    std::unique_ptr<FormsCatalogue> catalogue_;
    bool missing_ = false;
};
