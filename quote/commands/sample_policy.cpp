/*
 * Finds the sample policy PDF of a product in the forms library and opens it. BuildSampleName
 * makes the candidate names and Find tries them, letting only plain ones through. Find asks about
 * the company selected last, so Available and SampleClick each call SelectCompany before it.
 */
#include "quote/commands/sample_policy.h"

#include "frame/core/process_setup.h"
#include "platform/prompter.h"

std::string SamplePolicy::BuildSampleName(const SampleProduct& product, bool useFrench) {
    // Code "AB12" with extension "X" gives "AB12X.pdf", or "AB12Xf.pdf" in French; an extension
    // past 21 characters is cut.
    std::string name = product.productCode + product.extension.substr(0, 21);
    if (useFrench && product.french) name += "f";
    return name + ".pdf";
}

bool SamplePolicy::IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // As a signed char, a byte from 0x80 up would be negative and fall below 0x20, so accented
        // names would be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            return false;
    }
    return true;
}

std::string SamplePolicy::Find(const SampleProduct& product, FormsLibrary& library) {
    const std::string english = BuildSampleName(product, false);
    const std::string first = product.french ? BuildSampleName(product, true) : english;
    // Product codes and extensions come from the data files; only a plain
    // name may reach the library, which opens it inside its own folder.
    if (IsPlainFileName(first) && library.HasForm(first)) return first;
    if (product.french && IsPlainFileName(english) && library.HasForm(english)) return english;
    return {};
}

bool SamplePolicy::Available(const SampleProduct& product, FormsLibrary& library, Prompter& prompter,
                             bool reportMissing, const std::function<void(const std::string&)>& supportMail) {
    if (product.criticalIllness == '0') return false;
    // Suppressed just for the lookup, so that testing for a sample asks no agreement question; it
    // has to be lifted again before the method returns.
    library.SuppressAgreementQuestion(true);
    library.SelectCompany(product.companyCode);
    const bool found = !Find(product, library).empty();
    library.SuppressAgreementQuestion(false);
    if (!found && reportMissing) {
        prompter.Message(Util::ApplicationTitle, SampleMissingMail);
        if (supportMail)
            supportMail("\n\rSample policy missing for Company " + product.companyCode + " Product " +
                        product.productCode + "Name " + BuildSampleName(product, product.french));
    }
    return found;
}

void SamplePolicy::SampleClick(const SampleProduct& product, FormsLibrary& library, Prompter& prompter,
                               const std::function<void(const std::string&)>& supportMail) {
    // Called for its message and mail on a miss; the answer is not used and the steps below look
    // again.
    if (product.criticalIllness != '0') Available(product, library, prompter, true, supportMail);
    if (!library.HasCompany(product.companyCode)) {
        prompter.Message(Util::ApplicationTitle, SampleFormNotFound);
        return;
    }
    if (!library.ShowFor(product.companyCode)) return;
    library.SelectCompany(product.companyCode);
    const std::string name = Find(product, library);
    if (!name.empty())
        library.OpenForm(name);
    else
        prompter.Message(Util::ApplicationTitle, SampleFormNotFound);
    // Hides the library that ShowFor brought up, whether or not a form was opened.
    library.Hide();
}
