#pragma once
// "Enable/Disable State Form" (TfrmState): the agent's licence numbers of
// "State.Lic" with the switch that prints them, or one product's states in
// which it is not offered, as a red-cross check list and two code lists.

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

#include "quote/commands/licensed_states.h"

class CheckListModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class RedCrossDelegate;
struct ProgramContext;

class TfrmState : public QDialog {
    Q_OBJECT
public:
    // The context holds the switch that prints the licence numbers;
    // canadian: the provinces instead of the states.
    TfrmState(const ProgramContext& context, bool canadian, QWidget* parent = nullptr);
    ~TfrmState() override;

    // The two pages the caller shows.
    void ArrangeLicencePage();
    void ArrangeAvailabilityPage(const uint8_t* stateCodes, int prodIndex, const QString& productLine);

    StateCodeArray BuildupStateCodeArray();
    void SetStateListFromEdit();
    void SetFromNotApprovedStateList();
    void SetFromApprovedStateList();
    void SetAll(bool checked);
    void CopyToClipboard();
    void PasteFromClipboard();
    void btnOkayClick();

    const StateCheckList& States() const { return states_; }
    void SetChecked(int n, bool checked);

    int16_t ProdIndex = 0;
    // The listings window's EnabledModified, set when a product's states are stored.
    std::function<void()> OnStatesStored;

    QListView* clbStates = nullptr;
    QWidget* pnStateLicense = nullptr;
    QWidget* PnStateEnable = nullptr;
    QLabel* lbProdName = nullptr;
    QCheckBox* cbLicense = nullptr;
    std::array<QLabel*, LicenceStates> lbState{};
    std::array<QLineEdit*, LicenceStates> ebState{};
    QLineEdit* StateListNotApproved = nullptr;
    QLineEdit* StateListApproved = nullptr;
    QPushButton* btnOkay = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnAllOn = nullptr;
    QPushButton* btnAllOff = nullptr;
    QPushButton* btnSetNotApproved = nullptr;
    QPushButton* btnSetApproved = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ShowChecks();

    const ProgramContext& context_;
    StateCheckList states_;
    CheckListModel* model_ = nullptr;
    RedCrossDelegate* delegate_ = nullptr;
};

namespace Statefrm {
void LocStoreDisabledStates(const StateCodeArray& states, int prodIndex);
// "State.Lic" in the working folder, found without regard to case.
std::string LicenceFile();
}  // namespace Statefrm
