#pragma once
// "Email Editor": named subject-and-text templates for e-mailing forms, kept
// in "Formseml.prm". The behaviour is FormEmailTemplates'; this dialog shows
// its state and hands it the user's edits.

#include <QDialog>
#include <memory>

#include "forms/core/form_email_templates.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Chooses the text file for "Load from file"; tests answer it themselves.
class TemplateFileChooser {
public:
    virtual ~TemplateFileChooser() = default;
    virtual std::string Choose(QWidget* parent) = 0;
};

class TFormEmail1 : public QDialog {
    Q_OBJECT
public:
    explicit TFormEmail1(const std::string& folder, QWidget* parent = nullptr);

    FormEmailTemplates& Templates() { return templates_; }
    QComboBox* Name() const { return name_; }
    QLineEdit* Subject() const { return subject_; }
    QPlainTextEdit* Memo1() const { return memo1_; }
    QPushButton* DeleteButton() const { return delete_; }
    QPushButton* Replace() const { return replace_; }
    QPushButton* Button3() const { return load_; }
    void SetFileChooser(TemplateFileChooser* chooser) { chooser_ = chooser ? chooser : dialogChooser_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Take();
    void Show();
    void NameChange(const QString& text);

    FormEmailTemplates templates_;
    QComboBox* name_ = nullptr;
    QLineEdit* subject_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* replace_ = nullptr;
    // The desktop's open dialog, unless a test sets its own chooser.
    std::unique_ptr<TemplateFileChooser> dialogChooser_;
    TemplateFileChooser* chooser_ = nullptr;
    bool showing_ = false;
};
