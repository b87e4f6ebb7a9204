#pragma once
// The "Margins" dialog over MarginFormModel: margin, logo and footer boxes,
// the unit choice, the gutter box and a picture of the usable area.

#include <QDialog>

#include "print/windows/margin_form_model.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;

class TMarginForm : public QDialog {
    Q_OBJECT
public:
    TMarginForm(TPagePrinter& prn, Prompter* prompter, Pick12StyleEditor* style, const ProgramContext& context,
                QWidget* parent = nullptr);

    MarginFormModel& Model() { return model_; }
    QLineEdit& Edit(MarginEdit edit) { return *edits_[static_cast<int>(edit)]; }
    QCheckBox& ForceGutterBox() { return *forceGutter_; }
    // Loads the stored settings, shows the dialog modally, stores them.
    void Execute();
    // The boxes from the model and the picture redrawn.
    void ShowModel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EditChange();
    void UnitChange(int id);
    void DrawMargins();

    TPagePrinter& prn_;
    MarginFormModel model_;
    QLineEdit* edits_[kMarginEditCount] = {};
    QCheckBox* varFontSize_ = nullptr;
    QCheckBox* forceGutter_ = nullptr;
    QButtonGroup* unit_ = nullptr;
    QLabel* picture_ = nullptr;
};
