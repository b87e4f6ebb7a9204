#pragma once
// The Pick 12 window's small dialogs: the from/to column choice and the
// refile choice.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

struct ProgramContext;
struct SaveDialogRequest;

class QPoint;
class QWidget;

// Restores a small dialog's stored layout; a dialog never placed before in the
// context's program ini opens at its own place rather than the layout table's
// default corner.
void PlaceSmallDialog(QWidget& dialog, const QPoint& placed, ProgramContext& context);

class QLabel;
class QRadioButton;
class QSpinBox;

// "Dialog": two product numbers 1 to 11, each shown with its product name.
class TFromToDlg : public QDialog {
public:
    TFromToDlg(std::vector<std::string> compInfo, ProgramContext& context, QWidget* parent = nullptr);
    QSpinBox *FromSpin, *ToSpin;
    QLabel *FromInfo, *ToInfo;

protected:
    // The layout and the last choice come back when shown and are kept when hidden.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowNames();
    std::vector<std::string> compInfo_;
    ProgramContext& context_;
};

// "Refile Options": refile keeping the current classes or choosing the best.
class TRefileOptions : public QDialog {
public:
    // The context keeps the dialog's place.
    explicit TRefileOptions(ProgramContext& context, QWidget* parent = nullptr);
    QRadioButton *MaintainClasses, *ChooseBestClass;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ProgramContext& context_;
};

// The named style files' open or save dialog: every "label|pattern" pair of
// the filter is one choice; the dialog keeps the current folder.
std::optional<std::string> AskStyleFile(const SaveDialogRequest& request, bool save);
