#pragma once
// The e-mail template editor's behaviour without widgets: named templates of
// subject and text in "Formseml.prm" (sections "Count", "Names", "Subjects",
// "BodyCount" and "Body_<n>", numbered from 1), and the editor's state (the
// listed names, the chosen entry, the typed name, subject and text) that the
// window shows. The window copies its controls in before an operation and
// shows the state after it.

#include <string>
#include <vector>

class IniFile;

class FormEmailTemplates {
public:
    // folder: the program folder in the engine's form, with its trailing "\\".
    explicit FormEmailTemplates(std::string folder);

    // FormsemlIni: "Formseml.prm" of the folder.
    IniFile FormsemlIni() const;
    // FormShow: "Formseml.prm" from "formseml.ini" or "Formseml.new" when
    // missing (never over a file), then LoadTemplate.
    void Start();
    // The copies of Start without loading: "Formseml.prm" exists afterwards
    // unless neither source does.
    void PrepareFile() const;

    // The names listed, in order; the count.
    static int LoadTemplates(std::vector<std::string>& list, const IniFile& ini);
    // The editor's list from the file; template 1 loaded, or the editor
    // cleared without templates; the count.
    int LoadTemplate();
    void LoadNum(int number, const IniFile& ini);
    void _LoadNum(int number);
    void SaveNum(int number, IniFile& ini) const;
    void ClearAll();

    // NameChange: the typed or chosen name.
    void NameChange(const std::string& text);
    // "Save Changes"; a template without a name is not saved.
    void Replace();
    // "Delete" of the chosen template; nothing without a chosen one.
    void Delete();
    // "Load from file": subject from the file's name, text from its lines.
    bool LoadFromFile(const std::string& path);

    std::vector<std::string> names;
    int selected = -1;
    std::string nameText;
    std::string subject;
    std::vector<std::string> body;
    int busy = 0;

private:
    void Refill();

    std::string folder_;
};
