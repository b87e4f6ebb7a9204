#pragma once
// The single-product window's sample policy: the PDF named after the product
// code and the category's file-name extension, looked up in the company forms
// library, and the mail to support when it is missing.
//
// The window calls SamplePolicy::Available(...) with reportMissing false for
// the "Sample" button's visibility, and SamplePolicy::SampleClick(...) for the
// button; buildName gives the names, library is the company forms library.

#include <functional>
#include <string>

class Prompter;

// The company forms library window, as the sample lookup uses it.
class FormsLibrary {
public:
    virtual ~FormsLibrary() = default;
    // The forms-use agreement question is not asked while suppressed.
    virtual void SuppressAgreementQuestion(bool suppressed) = 0;
    // Whether the library holds forms of the company at all.
    virtual bool HasCompany(const std::string& companyCode) = 0;
    // Selects the company and reads its forms.
    virtual void SelectCompany(const std::string& companyCode) = 0;
    // Whether the selected company has a form of this file name.
    virtual bool HasForm(const std::string& fileName) = 0;
    // Shows the library for the company; false when the agent did not accept
    // the forms-use agreement.
    virtual bool ShowFor(const std::string& companyCode) = 0;
    // Opens the selected company's form with the desktop's program.
    virtual void OpenForm(const std::string& fileName) = 0;
    virtual void Hide() = 0;
};

inline constexpr const char* SampleMissingMail =
    "A Sample Policy was not found Please contact Vellomark Immediately. (An Email is being prepared for you to send)";
inline constexpr const char* SampleFormNotFound = "Sample Form for this product was not found";

struct SampleProduct {
    std::string companyCode;
    std::string productCode;
    // The current category's file-name extension (GetCurrentExtension).
    std::string extension;
    // The engine's critical-illness mode character; '0' outside that mode.
    char criticalIllness = '0';
    // French texts in use.
    bool french = false;
};

class SamplePolicy {
public:
    // Product code + extension (at most 21 characters) + "f" for French + ".pdf".
    static std::string BuildSampleName(const SampleProduct& product, bool useFrench);
    // A name without folders, drive, "." or "..", control characters or
    // wildcards: the only kind looked up in the library.
    static bool IsPlainFileName(const std::string& name);

    // Whether the library holds the sample (false outside critical-illness
    // mode). With reportMissing a miss tells the user and prepares the mail
    // to support through supportMail (the About box's mail).
    static bool Available(const SampleProduct& product, FormsLibrary& library, Prompter& prompter, bool reportMissing,
                          const std::function<void(const std::string&)>& supportMail);
    // The "Sample" button. A company without forms in the library has no
    // sample either: the library, which would show another company's forms,
    // is not opened.
    static void SampleClick(const SampleProduct& product, FormsLibrary& library, Prompter& prompter,
                            const std::function<void(const std::string&)>& supportMail);

private:
    // The French name, then the English one in French mode; the name found or empty.
    static std::string Find(const SampleProduct& product, FormsLibrary& library);
};
