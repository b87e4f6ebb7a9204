/*
 * Looks up a company's forms in a catalogue that is built at the first question and kept until the
 * data folder changes or Forget drops it.
 */
#include "quote/commands/company_forms.h"

#include "frame/core/process_setup.h"
#include "forms/core/forms_catalogue.h"
#include "frame/core/frame_exception.h"
#include "frame/core/program_context.h"

LibraryCompanyForms::LibraryCompanyForms(const ProgramContext& context) : context_(context) {}
LibraryCompanyForms::~LibraryCompanyForms() = default;

void LibraryCompanyForms::Forget() {
    catalogue_.reset();
    missing_ = false;
}

int LibraryCompanyForms::GetCompCodeIndex(const std::string& companyCode) {
    const std::string prefix = Util::PrePendPath();
    // A changed folder also clears missing_, so a failure under the old prefix does not carry
    // over.
    if (!catalogue_ || catalogue_->Prefix() != prefix) {
        catalogue_ = std::make_unique<FormsCatalogue>(prefix, context_.formsiniFile);
        missing_ = false;
    }
    // A missing index is not looked for again at every selection.
    if (missing_) return -1;
    try {
        return catalogue_->GetCompCodeIndex(companyCode);
    } catch (const FrameException&) {
        // One failed lookup answers -1 for all companies until then.
        missing_ = true;
        return -1;
    }
}
