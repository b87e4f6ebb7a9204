#pragma once
// The company forms window's behaviour without widgets: the company, state
// and category lists, the listed forms for the choice, the ticks remembered
// per company and state in the forms ini, the agreement, the search and the
// actions on the chosen forms. The window shows what it holds and forwards
// the user's choices; questions go to the callbacks it sets.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "forms/core/form_classes.h"
#include "forms/core/forms_catalogue.h"
#include "forms/core/forms_list.h"

class MailHandOff;
class DesktopOpener;
class FormEmailTemplates;
class IniFile;
class Launcher;
class DownloadProgressView;
class Prompter;
struct ProgramContext;

class FormsWindowModel {
public:
    enum class Action { Open, Print, Email, Download, OpenCurrent };

    // The messages, the printing of forms and their opening.
    struct Services {
        Prompter* prompter = nullptr;
        Launcher* launcher = nullptr;
        DesktopOpener* opener = nullptr;
        MailHandOff* mail = nullptr;
        // The window that shows a form's download (none: forms are not fetched).
        DownloadProgressView* progress = nullptr;
    };
    // prefix: the shared data folder, in the engine's form with a trailing
    // "\\". The context gives the program folder ("Forms" for the default
    // ticks lies there), the forms ini and the language of the state names.
    FormsWindowModel(std::string prefix, const ProgramContext& context, Services services);

    // FormCreate: servers, class table, categories and states.
    void Create();
    // LoadFiles; false with "Forms.Dat is missing".
    bool LoadFiles();
    // At every showing: the index, the last choices, the list.
    void InitializeFormDataIfNeeded(int stateNumber);
    void Reload();
    // ComboBox1Change, StateCBChange, FormCatcbChange.
    void CompanyChosen(int index);
    void StateChosen(int index);
    void CategoryChosen(int index);
    // Rebuilds the list for company, state, category and sort order.
    void SelectCompany();
    void SetSorted(bool sorted);
    void LoadFromClasses();
    void SaveDefault();
    // Searches SearchString's text from the row after the current one; the
    // hit becomes the current row (and ticked when check).
    bool _SearchClick(const std::string& text, bool check);
    bool SelectCheckCompany(const std::string& text) { return _SearchClick(text, true); }
    // "Search All Categories": category entry 0 first.
    bool SearchAllCategories(const std::string& text);
    // The actions on the ticked rows, or on the current row for OpenCurrent.
    void HandleSelected(Action action);
    // The e-mail templates' names for the template list; true when "Email " is enabled.
    bool LoadTemplateNames();

    // The ten lines of the agreement for a company.
    static std::vector<std::string> AgreementLines(const std::string& companyName);
    static constexpr const char* CopyrightNotice =
        "The forms in this library are the property of the insurance companies that issue them. "
        "Copyright (c) 2026 Vellomark Software, Inc. All rights reserved.";

    // The forms ini, for the window's heading widths.
    IniFile FormIni() const;

    FormsCatalogue catalogue;
    FormClassTable classes;
    FormsList list;
    FormEmailTemplates* editor = nullptr;

    // ComboBox1: names and codes of the companies listed.
    std::vector<std::string> companyNames;
    std::vector<std::string> companyCodes;
    int companyIndex = -1;
    // StateCB: names; the maps between state numbers and list entries.
    std::vector<std::string> stateNames;
    std::array<int, 71> State2ComboIndex{};
    std::array<int, 71> ComboIndex2State{};
    int stateIndex = 0;
    std::vector<std::string> templateNames;
    int templateIndex = 0;

    std::string CompCode;
    std::string StateCode = "??";
    std::string State;
    bool Sorted = false;
    bool SurpressAgree = false;
    bool Agreed = false;
    bool formsPresent = false;
    bool listVisible = true;
    bool saveDefaultEnabled = true;
    int current = -1;
    std::string caption = "Company Forms";

    // Asks the agreement for the company's lines; true for "I Agree". A window
    // that asks without waiting answers false and calls AgreementMade later.
    std::function<bool(const std::vector<std::string>& lines)> askAgreement;
    // "I Agree": on record for the company, the list shown again.
    void AgreementMade();
    // Whether a company must stay out of the list (the engine's IsCompDisabled).
    std::function<bool(const std::string& code)> companyDisabled;

private:
    void SetState(int stateNumber);
    std::string DefaultSection() const { return defaultSection_; }
    void Tell(const std::string& text) const;

    const ProgramContext& context_;
    Services services_;
    std::string defaultSection_;
};
