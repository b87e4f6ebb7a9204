/*
 * Holds the forms window's choices and rebuilds the list of forms when one of them changes. Create
 * loads the tables and state names; InitializeFormDataIfNeeded then sets the state and runs
 * Reload, which leads through CompanyChosen to SelectCompany, where the list is built. Company,
 * state, category and sort order live in members, so they must be set before SelectCompany runs.
 * Ticks come from the forms ini or from the ticked classes, and LoadFromClasses replaces those
 * read by the build. HandleSelected fetches the chosen files before it acts on them.
 */
#include "forms/core/forms_window_model.h"

#include "frame/core/frame_services.h"

#include <filesystem>

#include "frame/core/email_routines.h"
#include "frame/core/engine_wrappers.h"
#include "forms/core/form_email_templates.h"
#include "frame/core/frame_files.h"
#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/base/zebutil.h"
#include "platform/desktop_opener.h"
#include "platform/ini_file.h"
#include "platform/launcher.h"
#include "platform/prompter.h"
#include "frame/core/trimmed_text.h"
#include "updates/core/download_htm.h"

namespace {

// A form file as the desktop takes it: a whole native path.
std::string WholePath(const std::string& name) {
    return std::filesystem::absolute(NativePath(name.c_str())).lexically_normal().string();
}

// A form file named from the current folder, as the mail routines take it.
std::string FromCurrentFolder(const std::string& name) { return name.rfind(".\\", 0) == 0 ? name.substr(2) : name; }

}  // namespace

// context_ is a reference, so the context must outlive the model. The catalogue is declared before
// context_ and therefore built first, which is why it takes its path from the parameter.
FormsWindowModel::FormsWindowModel(std::string prefix, const ProgramContext& context, Services services)
    : catalogue(std::move(prefix), context.formsiniFile), context_(context), services_(services) {
    catalogue.prompter = services_.prompter;
    if (DownloadProgressView* view = services_.progress)
        catalogue.download = [view](const std::string& address, const std::string& file) {
            return Util::Download_HTM(address, file, *view);
        };
    // A default that bars no company, because Reload calls this without testing it and an empty
    // std::function would throw.
    companyDisabled = [](const std::string&) { return false; };
}

IniFile FormsWindowModel::FormIni() const { return IniFile(context_.formsiniFile); }

void FormsWindowModel::Tell(const std::string& text) const {
    if (Prompter* prompter = services_.prompter) prompter->Message(Util::ApplicationTitle, text);
}

void FormsWindowModel::Create() {
    SurpressAgree = false;
    catalogue.TryDownloading(0);
    LoadFiles();
}

// Only a missing forms.dat stops the load, and formsPresent then keeps InitializeFormDataIfNeeded
// from doing anything. A missing index just gives a message. Emptying the company lists here makes
// the next Reload fill them again.
bool FormsWindowModel::LoadFiles() {
    formsPresent = FrameFiles::Exists(catalogue.PathOf("forms.dat"));
    if (!formsPresent) {
        Tell("Forms.Dat is missing");
        return false;
    }
    if (!FrameFiles::Exists(catalogue.PathOf("FORMSIND.DAT")) || !FrameFiles::Exists(catalogue.PathOf("formscat.dat")))
        Tell("Please Use \"List or Modify Database\" button and Rebuild Index of products");
    classes.Load(catalogue.PathOf("formscls.dat"));
    catalogue.ServerListBox.clear();
    companyNames.clear();
    companyCodes.clear();
    catalogue.Categories = {"**|Show All Categories"};
    catalogue.Cat = "**";

    const bool canadian = Util::IsCanadian();
    const bool french = context_.IsFrench != 0;
    stateNames.clear();
    State2ComboIndex.fill(0);
    ComboIndex2State.fill(0);
    int newYork = 0;
    // The loop includes count itself, so the limit is the array size less one: with 71 places, the
    // highest state number taken is 70.
    const int count = std::min(GetStateCount(canadian), static_cast<int>(State2ComboIndex.size()) - 1);
    for (int i = 0; i <= count; ++i) {
        char name[StateTextSize] = {};
        GetStateText(canadian, i, name, french);
        const std::string text = name;
        // NY Non-Bus shares New York's entry, so New York must come earlier. If New York is number
        // 33 and entry 33, number 34 for NY Non-Bus also maps to entry 33, and number 35 becomes
        // entry 34. From there the two numberings differ, hence the two maps.
        if (text == "New York") newYork = static_cast<int>(stateNames.size());
        if (text == "NY Non-Bus") {
            State2ComboIndex[static_cast<size_t>(i)] = newYork;
            continue;
        }
        State2ComboIndex[static_cast<size_t>(i)] = static_cast<int>(stateNames.size());
        ComboIndex2State[stateNames.size()] = i;
        stateNames.push_back(text);
    }
    return true;
}

void FormsWindowModel::SetState(int stateNumber) {
    if (stateNumber < 0 || stateNumber >= static_cast<int>(State2ComboIndex.size())) stateNumber = 0;
    const bool canadian = Util::IsCanadian();
    char name[StateTextSize] = {};
    GetStateText(canadian, stateNumber, name, context_.IsFrench != 0);
    State = name;
    stateIndex = State2ComboIndex[static_cast<size_t>(stateNumber)];
    char code[StateTextSize] = {};
    GetStateCode(canadian, stateNumber, code);
    StateCode = code;
    // A code such as "NY(B)" becomes "NY_B_", the spelling that SelectCompany compares with.
    for (char& c : StateCode)
        if (c == '(' || c == ')') c = '_';
}

void FormsWindowModel::InitializeFormDataIfNeeded(int stateNumber) {
    if (!formsPresent) return;
    catalogue.LoadIndex();
    const IniFile ini = FormIni();
    catalogue.CategoryIndex = ini.ReadInteger("LastCatUsed", "USED", 0);
    if (CompCode.empty()) CompCode = ini.ReadString("LastReadForm", "USED", "BANN");
    SetState(stateNumber);
    Reload();
    // Reload ended in LoadFromClasses, which left ticks on the rows of ticked classes alone. With
    // class defaults that is repeated after GetDefaults; without them the ticks saved per form are
    // put back from the section that SaveDefault writes.
    if (classes.GetDefaults(ini)) {
        LoadFromClasses();
        // Set after LoadFromClasses, which turns it on when no class is ticked.
        saveDefaultEnabled = false;
    } else {
        for (int i = 0; i < list.Count(); ++i)
            list.SetTicked(i, ini.ReadBool(CompCode + StateCode, list.Row(i).name, false));
        saveDefaultEnabled = true;
    }
    LoadTemplateNames();
    catalogue.LoadCodes(CompCode);
}

bool FormsWindowModel::LoadTemplateNames() {
    templateNames.clear();
    if (editor) {
        // The delivered templates serve before the editor was ever opened.
        editor->PrepareFile();
        FormEmailTemplates::LoadTemplates(templateNames, editor->FormsemlIni());
    }
    templateIndex = templateNames.empty() ? -1 : 0;
    return !templateNames.empty();
}

void FormsWindowModel::Reload() {
    // Filled only while empty, so a change in what companyDisabled answers shows after the next
    // LoadFiles. Names and codes are pushed in pairs and share one index.
    if (companyNames.empty()) {
        for (size_t i = 0; i < catalogue.FormPrm.size(); ++i) {
            const std::string code = catalogue.GetCompCode(static_cast<int>(i));
            if (companyDisabled(code)) continue;
            companyNames.push_back(catalogue.GetCompName(static_cast<int>(i)));
            companyCodes.push_back(code);
        }
    }
    // The first company stands in when CompCode is not listed; -1 means there is none.
    companyIndex = companyNames.empty() ? -1 : 0;
    for (size_t i = 0; i < companyCodes.size(); ++i)
        if (companyCodes[i] == CompCode) {
            companyIndex = static_cast<int>(i);
            break;
        }
    if (companyIndex < 0) return;
    catalogue.LoadCodes(companyCodes[static_cast<size_t>(companyIndex)]);
    CompanyChosen(companyIndex);
}

// SelectCompany must come first, since it sets the CompCode that is written here. LoadFromClasses
// then overrides the ticks the build read from the ini.
void FormsWindowModel::CompanyChosen(int index) {
    companyIndex = index;
    SelectCompany();
    FrameFiles::MakeFolder("Forms");
    FormIni().WriteString("LastReadForm", "USED", CompCode);
    LoadFromClasses();
}

void FormsWindowModel::SelectCompany() {
    if (companyIndex < 0 || companyIndex >= static_cast<int>(companyNames.size())) return;
    const std::string& name = companyNames[static_cast<size_t>(companyIndex)];
    CompCode = companyCodes[static_cast<size_t>(companyIndex)];
    defaultSection_ = CompCode + StateCode;
    caption = Trimmed(name) + " forms for " + State;
    catalogue.LoadCodes(CompCode);
    list = FormsList();
    current = -1;
    FrameFiles::MakeFolder("Forms");

    IniFile ini = FormIni();
    Agreed = ini.ReadBool(CompCode, "Agreed", false) || SurpressAgree;
    if (!Agreed) {
        listVisible = false;
        // A false answer may mean refused or not answered yet. The list is built below in either
        // case, but hidden, so AgreementMade has only to show it.
        if (askAgreement && askAgreement(AgreementLines(name))) AgreementMade();
    } else {
        listVisible = true;
    }
    if (StateCode == "NY_B_" || StateCode == "NY_NB_") StateCode = "NY";

    std::vector<std::string>& categories = catalogue.Categories;
    if (catalogue.CategoryIndex < 0 || catalogue.CategoryIndex >= static_cast<int>(categories.size()))
        catalogue.CategoryIndex = 0;
    size_t chosen = static_cast<size_t>(catalogue.CategoryIndex);
    // An entry whose second character is "*" heads a group, so the entry after it supplies the
    // code: with "A*|..." chosen and "A1|..." next, Cat becomes "A1". Entry 0, "**|Show All
    // Categories", is exempt and gives "**".
    if (chosen > 0 && categories[chosen].size() > 1 && categories[chosen][1] == '*' && chosen + 1 < categories.size())
        ++chosen;
    catalogue.Cat = categories[chosen].substr(0, 2);

    const std::string section = defaultSection_;
    list.Build(catalogue.CurrentCompCode, CompCode, StateCode, catalogue.Cat, Sorted, classes,
               [&ini, &section](const std::string& file) { return ini.ReadBool(section, file, false); });
}

void FormsWindowModel::AgreementMade() {
    FormIni().WriteBool(CompCode, "Agreed", true);
    listVisible = true;
}

void FormsWindowModel::StateChosen(int index) {
    if (index < 0 || index >= static_cast<int>(stateNames.size())) return;
    // Entries and state numbers can differ after New York, so the entry is mapped back first.
    // CompCode is untouched, so Reload looks for the same company.
    SetState(ComboIndex2State[static_cast<size_t>(index)]);
    Reload();
}

void FormsWindowModel::CategoryChosen(int index) {
    catalogue.CategoryIndex = index;
    SelectCompany();
    const std::vector<std::string>& categories = catalogue.Categories;
    // The same step past a group heading that SelectCompany took for Cat, now applied to the
    // index, so that the entry shown and saved is the one in use.
    if (index > 0 && index + 1 < static_cast<int>(categories.size()) && categories[static_cast<size_t>(index)].size() > 1 &&
        categories[static_cast<size_t>(index)][1] == '*')
        catalogue.CategoryIndex = index + 1;
    FormIni().WriteInteger("LastCatUsed", "USED", catalogue.CategoryIndex);
    LoadFromClasses();
}

void FormsWindowModel::SetSorted(bool sorted) {
    Sorted = sorted;
    SelectCompany();
}

void FormsWindowModel::LoadFromClasses() {
    list.LoadFromClasses(classes);
    if (!classes.AnyTicked()) saveDefaultEnabled = true;
}

void FormsWindowModel::SaveDefault() {
    FrameFiles::MakeFolder(std::string(context_.cwd) + "Forms");
    IniFile ini = FormIni();
    const std::string section = CompCode + StateCode;
    // False is written as well, so an earlier tick is taken back. Headings go in under their class
    // name; forms outside the listed category keep their saved value.
    for (const FormsRow& row : list.Rows()) ini.WriteBool(section, row.name, row.ticked);
}

bool FormsWindowModel::_SearchClick(const std::string& text, bool check) {
    // Starting after the current row makes repeated searches walk from hit to hit: from row 4 the
    // search runs from 5 to the end, then from 0 to 4, so a sole hit is found again.
    const int hit = list.Search(text, current);
    if (hit < 0) return false;
    current = hit;
    if (check) list.SetTicked(hit, true);
    return true;
}

bool FormsWindowModel::SearchAllCategories(const std::string& text) {
    // The switch rebuilds the list and resets current to -1, so the search then starts at row 0.
    if (catalogue.CategoryIndex != 0) CategoryChosen(0);
    return _SearchClick(text, false);
}

void FormsWindowModel::HandleSelected(Action action) {
    const bool checked = action != Action::OpenCurrent;
    const std::vector<int> rows = list.ChosenRows(checked, current);
    // OpenCurrent stays silent when the current row is a heading or there is none.
    if (checked && rows.empty()) {
        Tell("No Form has been selected!");
        return;
    }
    std::vector<std::string> names;
    for (const int row : rows) names.push_back(list.Row(row).name);
    if (!catalogue.FetchForms(CompCode, names)) return;

    std::vector<std::string> files;
    std::vector<std::string> descriptions;
    for (const int row : rows) {
        const FormsRow& form = list.Row(row);
        // Name and code become part of a path, so a form whose name holds folder separators, or a
        // code that is not four letters or digits, is skipped.
        if (!IsSafeFormFileName(form.name) || !IsFormCompanyCode(CompCode)) continue;
        const std::string file = catalogue.FormFile(CompCode, form.name);
        if (!FrameFiles::Exists(file)) continue;
        switch (action) {
            case Action::Print:
                // The printing system takes the file itself: no shell, no verb table.
                if (Launcher* launcher = services_.launcher) launcher->Start("lp", {WholePath(file)}, "");
                break;
            case Action::Email:
                // Both vectors grow together, so files[i] and descriptions[i] belong to the same
                // form.
                files.push_back(FromCurrentFolder(file));
                descriptions.push_back(form.MailDescription());
                break;
            case Action::Open:
            case Action::OpenCurrent:
                if (DesktopOpener* opener = services_.opener) opener->open(WholePath(file));
                break;
            case Action::Download: break;
        }
    }
    if (action == Action::Email && !files.empty() && editor) {
        // Template numbers start at 1: the first entry, index 0, is number 1, and -1 for no
        // template gives 0.
        editor->_LoadNum(templateIndex + 1);
        FrameServices mailServices;
        mailServices.prompter = services_.prompter;
        mailServices.mail = services_.mail;
        Util::EmailFiles(context_, mailServices, editor->subject, editor->body, files, descriptions);
    }
}

std::vector<std::string> FormsWindowModel::AgreementLines(const std::string& companyName) {
    return {
        "I affirm that I am appointed by, and authorised to use the forms of, " + Trimmed(companyName),
        " ",
        "I understand that these forms are the property of the company that issues them.",
        "I will not alter any form, except where it is designed for typed entry.",
        "I will give the forms only to parties the company authorises, who must abide by this agreement.",
        "I will not post any form on the internet without the company's written consent.",
        " ",
        "A breach of this agreement may end my right to use the forms library.",
        "I accept responsibility for my use of the forms, and I hold the maker of this",
        "program harmless from any claim arising from that use.",
    };
}
