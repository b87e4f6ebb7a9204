#pragma once
// TEditFaceDefaults, "Edit Face Amount Default Values": the agent adds,
// deletes and restores the face amounts the client window offers. The list
// lives as long as the program; only OK (or a restore) stores it.

#include <QDialog>
#include <string>
#include <vector>

#include "quote/client/face_value_list.h"

class Prompter;
struct ProgramContext;
class QLineEdit;
class QListWidget;
class QPushButton;

class TEditFaceDefaults : public QDialog {
    Q_OBJECT
public:
    // prompter: where refusals go (null: none); the list is stored in the
    // context's program ini unless its layouts are switched off.
    TEditFaceDefaults(Prompter* prompter, const ProgramContext& context, QWidget* parent = nullptr);

    // Adds every value of the field's list; values already here stay.
    void LoadGrid(const std::vector<std::string>& values);
    // The dialog's values in numeric order.
    std::vector<std::string> SaveGrid() const;
    // Adds one value; false (and a message) when it is refused.
    bool ListBoxAdd(const std::string& value);
    bool CheckEdit() const;

    void AddClick();
    void DelClick();
    void RestoreClick();
    void SaveClick();

    QListWidget* ListBox1;
    QLineEdit* Edit1;
    QPushButton* Add;
    QPushButton* Del;
    QPushButton* Restore;
    QPushButton* Save;

private:
    void ShowList();
    void Tell(const std::string& text);

    Prompter* prompter_;
    const ProgramContext& context_;
    FaceValueList list_;
};
