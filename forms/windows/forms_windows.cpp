/*
 * Makes the program's forms windows on first request and hands out the same ones afterwards.
 * QPointer members notice when Qt destroys a window along with its owner, and the next request
 * then makes a new one. The e-mail editor is owned outright and has its own create and destroy
 * calls.
 */
#include "forms/windows/forms_windows.h"

#include <new>

#include "forms/windows/company_forms_form.h"
#include "forms/windows/company_info_form.h"
#include "forms/windows/form_email_form.h"
#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "frame/widgets/main_window_host.h"

FormsWindows::FormsWindows(ProgramContext& context, const FrameServices& services, DownloadProgressView* progress)
    : context_(context), services_(services), progress_(progress) {}

// A window already destroyed by its owner reads as null here, so nothing is deleted twice.
FormsWindows::~FormsWindows() {
    delete companyForms_.data();
    delete companyInformation_.data();
}

TCompanyFormUnit* FormsWindows::CompanyForms() {
    if (!companyForms_) {
        // The editor is passed as it stands now: null unless CreateFormEmail has run first.
        companyForms_ =
            new (std::nothrow) TCompanyFormUnit(context_,
                                                {services_.prompter, services_.launcher, services_.opener,
                                                 services_.mail, progress_},
                                                email_.get(), Util::MainWindowOwner());
        if (!companyForms_) Util::NoResourcesException();
    }
    return companyForms_;
}

TCompinfoWindow* FormsWindows::CompanyInformation() {
    if (!companyInformation_) {
        companyInformation_ = new (std::nothrow) TCompinfoWindow(context_, Util::MainWindowOwner());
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
    // A second call keeps the existing editor.
    if (!email_) email_ = std::make_unique<TFormEmail1>(context_.cwd);
}

void FormsWindows::DestroyFormEmail() { email_.reset(); }
