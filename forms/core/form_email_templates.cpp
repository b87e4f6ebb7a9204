/*
 * Keeps an e-mail template editor's state in step with numbered templates in an ini file. Start
 * makes sure the file exists and loads the first template; NameChange then loads by name, Replace
 * overwrites or appends, and Delete closes the gap in the numbering. List positions count from 0
 * and template numbers from 1, so position plus one is the number. The busy counter, raised during
 * these operations, keeps NameChange from reloading while the state is being set.
 */
#include "forms/core/form_email_templates.h"

#include <fstream>

#include "frame/core/frame_files.h"
#include "engine/base/case_insensitive_path.h"
#include "platform/ini_file.h"

namespace {

// Raises the counter for the length of a scope, so that each early return lowers it again. It
// counts rather than flags because the operations nest, as Replace does with Refill.
struct Busy {
    explicit Busy(int& b) : busy(b) { ++busy; }
    ~Busy() { --busy; }
    int& busy;
};

int IndexOf(const std::vector<std::string>& list, const std::string& text) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) return static_cast<int>(i);
    return -1;
}

}  // namespace

FormEmailTemplates::FormEmailTemplates(std::string folder) : folder_(std::move(folder)) {}

IniFile FormEmailTemplates::FormsemlIni() const { return IniFile(folder_ + "Formseml.prm"); }

void FormEmailTemplates::Start() {
    PrepareFile();
    LoadTemplate();
}

void FormEmailTemplates::PrepareFile() const {
    const std::string prm = folder_ + "Formseml.prm";
    if (!FrameFiles::Exists(prm) && FrameFiles::Exists(folder_ + "formseml.ini"))
        FrameFiles::CopyIfMissing(folder_ + "Formseml.ini", prm);
    // Tested again because the copy above may just have made the file; formseml.ini therefore goes
    // before Formseml.new.
    if (!FrameFiles::Exists(prm)) FrameFiles::CopyIfMissing(folder_ + "Formseml.new", prm);
}

int FormEmailTemplates::LoadTemplates(std::vector<std::string>& list, const IniFile& ini) {
    int count = ini.ReadInteger("Count", "General", 0);
    // The loop needs the stored number, as count drops with each blank name: 3 stored with one
    // blank lists 2 and returns 2.
    const int n = count;
    list.clear();
    for (int i = 1; i <= n; ++i) {
        const std::string name = ini.ReadString("Names", std::to_string(i), "");
        if (!name.empty())
            list.push_back(name);
        else
            --count;
    }
    return count;
}

// Leaves the name, subject and text alone; callers set them to fit the new selection.
void FormEmailTemplates::Refill() {
    Busy hold(busy);
    LoadTemplates(names, FormsemlIni());
    selected = names.empty() ? -1 : 0;
}

int FormEmailTemplates::LoadTemplate() {
    busy = 0;
    Busy hold(busy);
    const IniFile ini = FormsemlIni();
    const int count = LoadTemplates(names, ini);
    if (names.empty()) {
        selected = -1;
        ClearAll();
        return count;
    }
    selected = 0;
    nameText = names[0];
    LoadNum(1, ini);
    return count;
}

void FormEmailTemplates::LoadNum(int number, const IniFile& ini) {
    const std::string n = std::to_string(number);
    subject = ini.ReadString("Subjects", n, "");
    const int last = ini.ReadInteger("BodyCount", n, 0);
    body.clear();
    for (int i = 0; i <= last; ++i) body.push_back(ini.ReadString("Body_" + n, std::to_string(i), ""));
}

void FormEmailTemplates::_LoadNum(int number) { LoadNum(number, FormsemlIni()); }

void FormEmailTemplates::SaveNum(int number, IniFile& ini) const {
    const std::string n = std::to_string(number);
    ini.WriteString("Names", n, nameText);
    ini.WriteString("Subjects", n, subject);
    // The cast comes before the subtraction, so an empty text stores -1 and not a wrapped unsigned
    // value. Lines left from a longer text stay in the section, but this limit keeps LoadNum from
    // reading them.
    ini.WriteInteger("BodyCount", n, static_cast<int>(body.size()) - 1);
    for (size_t i = 0; i < body.size(); ++i) ini.WriteString("Body_" + n, std::to_string(i), body[i]);
}

void FormEmailTemplates::ClearAll() {
    body.clear();
    subject.clear();
}

void FormEmailTemplates::NameChange(const std::string& text) {
    nameText = text;
    // The name is kept even while busy; only the clearing and loading are skipped.
    if (busy > 0) return;
    Busy hold(busy);
    ClearAll();
    const int found = IndexOf(names, text);
    if (found < 0) {
        selected = -1;
        return;
    }
    selected = found;
    _LoadNum(found + 1);
}

void FormEmailTemplates::Replace() {
    // An unnamed template would not be listed, and list positions would stop
    // matching template numbers.
    if (nameText.empty()) return;
    Busy hold(busy);
    IniFile ini = FormsemlIni();
    if (const int found = IndexOf(names, nameText); found >= 0) {
        SaveNum(found + 1, ini);
        selected = found;
        return;
    }
    // The new number comes from the stored count, which also includes unnamed templates that the
    // list leaves out.
    const int n = ini.ReadInteger("Count", "General", 0);
    SaveNum(n + 1, ini);
    ini.WriteInteger("Count", "General", n + 1);
    Refill();
    if (names.empty()) {
        ClearAll();
        return;
    }
    LoadNum(n + 1, ini);
    selected = std::min(n, static_cast<int>(names.size()) - 1);
    nameText = names[static_cast<size_t>(selected)];
}

void FormEmailTemplates::Delete() {
    if (selected < 0) return;
    Busy hold(busy);
    IniFile ini = FormsemlIni();
    int k = selected + 1;
    const int n = ini.ReadInteger("Count", "General", 0);
    const std::string keepName = nameText;
    // Moves each later template down one number: deleting 2 of 4 copies 3 to 2 and 4 to 3. The
    // editor's own fields serve as the buffer, so they must be loaded afresh afterwards.
    for (int j = k; j <= n - 1; ++j) {
        LoadNum(j + 1, ini);
        // LoadNum does not read the name, yet SaveNum writes nameText.
        nameText = ini.ReadString("Names", std::to_string(j + 1), "");
        SaveNum(j, ini);
    }
    nameText = keepName;
    ini.WriteInteger("Count", "General", std::max(n - 1, 0));
    Refill();
    if (names.empty()) {
        selected = -1;
        nameText.clear();
        ClearAll();
        return;
    }
    // After deleting the last entry the one above it is chosen: 3 of 3 leaves two names, so k
    // becomes 2.
    if (k > static_cast<int>(names.size())) k = k - 1;
    if (k == 0) k = 1;
    selected = k - 1;
    nameText = names[static_cast<size_t>(selected)];
    LoadNum(k, ini);
}

bool FormEmailTemplates::LoadFromFile(const std::string& path) {
    std::ifstream in(NativePath(path.c_str()), std::ios::binary);
    if (!in) return false;
    std::string name = path;
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    // The folder is removed first, so a dot in a folder name cannot cut the text. Only the last
    // extension goes: "Reminder.v2.txt" gives "Reminder.v2".
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    subject = name;
    body.clear();
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        body.push_back(line);
    }
    return true;
}
