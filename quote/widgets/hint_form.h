#pragma once
// The usage hint window: a page of lines for hint 1 (how to file into Pick 12
// and open a product), an empty page for hint 2, and "Show this hint in the
// future". Behaviour and the setting live in HintWindowModel.

#include <QWidget>

#include "quote/commands/hint_window_model.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
struct ProgramContext;

class TForm1Hint : public QWidget {
public:
    // The context holds the window's place and the hint's setting.
    explicit TForm1Hint(ProgramContext& context);
    // Shows page 1 or 2; the check box only for hint 1.
    void SetHintNumber(int number);
    int HintNumber() const { return model_.HintNumber(); }

    QStackedWidget* PageControl1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

private:
    ProgramContext& context_;
    HintWindowModel model_;
};
