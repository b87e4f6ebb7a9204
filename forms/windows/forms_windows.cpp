#include "forms/windows/forms_windows.h"

#include <new>

#include "forms/windows/company_forms_form.h"
#include "forms/windows/company_info_form.h"
#include "forms/windows/form_email_form.h"
#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "frame/widgets/main_window_host.h"

namespace {

FormsWindows*& Installed() {
    static FormsWindows* installed = nullptr;
    return installed;
}

}  // namespace

FormsWindows::FormsWindows(ProgramContext& context, FormsWindowModel::Services services)
    : context_(context), services_(services) {
    Installed() = this;
}

FormsWindows::~FormsWindows() {
    if (Installed() == this) Installed() = nullptr;
    delete companyForms_.data();
    delete companyInformation_.data();
}

TCompanyFormUnit* FormsWindows::CompanyForms() {
    if (!companyForms_) {
        companyForms_ =
            new (std::nothrow) TCompanyFormUnit(context_, services_, email_.get(), Util::MainWindowOwner());
        if (!companyForms_) Util::NoResourcesException();
    }
    return companyForms_;
}

TCompinfoWindow* FormsWindows::CompanyInformation() {
    if (!companyInformation_) {
        companyInformation_ = new (std::nothrow) TCompinfoWindow(Util::MainWindowOwner());
        if (!companyInformation_) Util::NoResourcesException();
    }
    return companyInformation_;
}

void FormsWindows::ForgetCompanies() {
    if (TCompanyFormUnit* form = companyForms_) {
        form->Model().companyNames.clear();
        form->Model().companyCodes.clear();
    }
}

void FormsWindows::CreateFormEmail() {
    if (!email_) email_ = std::make_unique<TFormEmail1>(context_.cwd);
}

void FormsWindows::DestroyFormEmail() { email_.reset(); }

TCompanyFormUnit* Companyforms::CompanyFormUnit() {
    return Installed() ? Installed()->CompanyForms() : nullptr;
}

void Companyforms::ForgetCompanies() {
    if (Installed()) Installed()->ForgetCompanies();
}

TCompinfoWindow* Compinfounit::CompinfoWindow() {
    return Installed() ? Installed()->CompanyInformation() : nullptr;
}

TFormEmail1* Formemail::FormEmail1() { return Installed() ? Installed()->FormEmail() : nullptr; }

void Formemail::CreateFormEmail1() {
    if (Installed()) Installed()->CreateFormEmail();
}

void Formemail::DestroyFormEmail1() {
    if (Installed()) Installed()->DestroyFormEmail();
}
