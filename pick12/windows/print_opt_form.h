#pragma once
// "Print Options": a thin dialog over PickPrintOptions. Each box writes its
// option at once; the years spin steps by the options' rules.

#include <QDialog>

#include <functional>

struct ProgramContext;

class DesktopOpener;
class PickPrintOptions;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// What the dialog's buttons run in the window.
struct PrintOptLinks {
    std::function<void()> preview, print, printGuide, printDisclosure, saveAsDefault;
    // The first client's actual age: the years to print stop at 100 less it.
    std::function<int()> clientActualAge;
    DesktopOpener* opener = nullptr;
    bool canadian = false;
};

class TPrintOpt : public QDialog {
public:
    TPrintOpt(PickPrintOptions& options, PrintOptLinks links, const ProgramContext& context, QWidget* parent = nullptr);
    // Shows the options' state and the enabled controls.
    void Reflect();
    // "A.M. Best Guide": the rating guide in the desktop's program.
    void AMBestClick();

    QCheckBox *Summary, *BestRatings, *guide, *ModalPrem, *GenHeading, *Disclosure, *PVACPage, *GuarOnly, *License,
        *CustomTitle;
    QLineEdit* Title;
    QSpinBox* YearsToPrint;
    QPushButton *AMBest, *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *Button1;

protected:
    // The layout comes back when shown and is kept when hidden; the options'
    // own values are shown over it.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Take();

    PickPrintOptions& options_;
    PrintOptLinks links_;
    const ProgramContext& context_;
    bool reflecting_ = false;
};
