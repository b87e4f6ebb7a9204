#pragma once
// The behaviour of the "PDF Options Form": the agent's PDF and mail choices
// and the mail templates, loaded from and stored in the named settings of
// section "Prm" of the program ini.

#include <functional>
#include <string>
#include <vector>

struct ProgramContext;

class PdfOptionsModel {
public:
    enum EmailMethod { Outlook = 0, Other = 1 };

    explicit PdfOptionsModel(ProgramContext& context);

    bool AllowPDFCreate = true;
    bool AutoOpen = false;
    bool AllowPDFemail = true;
    int EmailMethodIndex = Other;
    std::string Subject;
    std::vector<std::string> Body;

    void LoadDefaults();
    // OK.
    void Store() const;

    bool AutoOpenEnabled() const { return AllowPDFCreate; }
    bool EmailControlsEnabled() const { return AllowPDFemail; }
    // Tells the windows with "Save Printout as PDF File " and "Create Email
    // and Attach PDF File " menu items whether to show them.
    void AllowPDFCreateClick(bool checked);
    void AllowPDFemailClick(bool checked);
    std::function<void(bool pdfFile, bool pdfEmail)> OnMenuItemsVisible;

private:
    ProgramContext& context_;
};

inline constexpr const char* kPdfOptionsSubject = "Your Insurance Quotations from {Agency}";
const std::vector<std::string>& PdfOptionsDefaultBody();
