#pragma once
// The company forms library window: one company's forms for one state or
// province under their class headings, filtered by category; ticked forms are
// opened, printed, downloaded or e-mailed. FormsWindowModel holds the
// behaviour; this window builds the controls, forwards the user's choices and
// shows what the model says.

#include <QDialog>
#include <QPointer>

#include "forms/windows/forms_list_view.h"
#include "forms/core/forms_window_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QSplitter;
class QWidget;
class TClassesForm;
class TFormEmail1;
class TFormsUseAgreement;

class TCompanyFormUnit : public QDialog {
    Q_OBJECT
public:
    // The context gives the program folder, the forms ini and the language;
    // editor: the e-mail templates the forms are mailed with (none: no mail).
    TCompanyFormUnit(ProgramContext& context, FormsWindowModel::Services services, TFormEmail1* editor,
                     QWidget* parent = nullptr);

    FormsWindowModel& Model() { return model_; }
    // Set by callers before showing; empty for the last company read.
    std::string& CompCode() { return model_.CompCode; }
    void InitializeFormDataIfNeeded();

    QComboBox* ComboBox1() const { return comboBox1_; }
    QComboBox* StateCB() const { return stateCB_; }
    QComboBox* FormCatcb() const { return formCatcb_; }
    QListView* DisplayList() const { return displayList_; }
    // How long a row's comment stays shown, in milliseconds.
    static constexpr int HintHidePause = 10000;
    QLineEdit* SearchString() const { return searchString_; }
    QPushButton* Button(const char* objectName) const;
    QComboBox* TemplateDropDown() const { return templateDropDown_; }
    QCheckBox* CheckBox1() const { return checkBox1_; }
    QMenu* PopupMenu1() const { return popup_; }
    FormsListModel* ListModel() const { return listModel_; }

    // The copy commands' texts of the highlighted row.
    std::string CurrentFormDescription, CurrentComment, CurrentFilename;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a step of the model and shows the result; a failure is shown, not thrown.
    void Do(const std::function<void()>& step);
    void ShowModel();
    void ShowList();
    void TakeCurrent();
    void Act(FormsWindowModel::Action action);
    void Copy(int what);
    void SaveWidths();

    ProgramContext& context_;
    Prompter* prompter_;
    TFormEmail1* editor_;
    FormsWindowModel model_;
    // The agreement and "Classes" dialogs, made on first use as children.
    QPointer<TFormsUseAgreement> agreement_;
    QPointer<TClassesForm> classes_;
    FormsColumns columns_;
    FormsListModel* listModel_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QComboBox* stateCB_ = nullptr;
    QComboBox* formCatcb_ = nullptr;
    QLineEdit* searchString_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* searchAll_ = nullptr;
    QListView* displayList_ = nullptr;
    QString lastHint_;
    QCheckBox* checkBox1_ = nullptr;
    QSplitter* headings_ = nullptr;
    QLabel* descriptionPanel_ = nullptr;
    QLabel* commentPanel_ = nullptr;
    QLabel* fileNamePanel_ = nullptr;
    QWidget* actionBar_ = nullptr;
    QComboBox* templateDropDown_ = nullptr;
    QMenu* popup_ = nullptr;
    bool DisableAllClear = false;
    bool showing_ = false;
};
