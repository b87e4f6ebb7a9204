#pragma once
// TJustForm: left, centre or right alignment of a number column, with three
// sample numbers whose decimal points stand in one column.

#include <QDialog>

class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;

class TJustForm : public QDialog {
public:
    TJustForm();

    // 0 left, 1 centre, 2 right.
    int Selected() const;
    void SetSelected(int item);
    // Places one sample for the chosen alignment.
    void DisplaySample(QLabel* sample);
    void JustificationClick();

    QButtonGroup* Justification = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Sample1 = nullptr;
    QLabel* sample2 = nullptr;
    QLabel* Sample3 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
