#pragma once
// The "PDF Options Form" over PdfOptionsModel.

#include <QDialog>

#include "print/windows/pdf_options_model.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QGroupBox;

class TPDFOptions : public QDialog {
    Q_OBJECT
public:
    explicit TPDFOptions(ProgramContext& context, QWidget* parent = nullptr);

    PdfOptionsModel& Model() { return model_; }
    // Fills the model from the ini and the form from the model.
    void LoadDefaults();
    // OK: the form into the model and the ini.
    void Store();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowModel();
    void UpdateEnabled();

    ProgramContext& context_;
    PdfOptionsModel model_;
    QCheckBox* allowCreate_ = nullptr;
    QCheckBox* autoOpen_ = nullptr;
    QCheckBox* allowEmail_ = nullptr;
    QGroupBox* method_ = nullptr;
    QButtonGroup* methodGroup_ = nullptr;
    QLabel* subjectLabel_ = nullptr;
    QLineEdit* subject_ = nullptr;
    QLabel* bodyLabel_ = nullptr;
    QPlainTextEdit* body_ = nullptr;
};
