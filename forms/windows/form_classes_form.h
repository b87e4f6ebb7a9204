#pragma once
// "Classes": the form classes in their colours, ticked for the classes whose
// forms are ticked by default; "Save as default" stores the ticks in the forms ini.

#include <QDialog>

#include "forms/core/form_classes.h"

class QListWidget;
struct ProgramContext;
class QPushButton;

class TClassesForm : public QDialog {
    Q_OBJECT
public:
    // The context names the forms ini, where the default ticks are kept.
    explicit TClassesForm(ProgramContext& context, QWidget* parent = nullptr);

    FormClassTable& Table() { return table_; }
    // Shows the table's classes and ticks.
    void ShowTable();
    bool GetDefaults();
    std::string GetClassName(const std::string& token) const { return table_.GetClassName(token); }
    QListWidget* Formscls() const { return list_; }
    QPushButton* SaveAsDefault() const { return save_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void TakeTicks();

    ProgramContext& context_;
    FormClassTable table_;
    QListWidget* list_ = nullptr;
    QPushButton* save_ = nullptr;
};
