#pragma once
// TClientform, "Enter Client Information": where every quote starts. The
// agent types one or two clients; each is stored in the engine and the
// settings file. Behaviour lives in ClientEntry, FaceAmountField and the
// small tables beside them; this class builds the controls and forwards
// their events.

#include <QWidget>
#include <functional>

#include "quote/client/client_entry.h"
#include "quote/client/client_keys.h"
#include "quote/client/face_amount_field.h"
#include "frame/core/quoting_modes.h"

class AgeUpDown;
class ClientHealth;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class Prompter;
class QuoteDialogs;
struct ProgramContext;

// What the window needs of the main window and the other quote windows.
struct ClientFormLinks {
    // The main window's dispatch of a menu choice.
    std::function<void(char)> mainMenuRelay;
    // Whether the main window takes choices now (it is enabled).
    std::function<bool()> mainWindowEnabled;
    // The main window's switch of the quoting mode (the mode now starts the
    // engine again); false when the mode was refused.
    std::function<bool(QuotingMode)> switchMode;
    // The comparison window must look up afresh (F3).
    std::function<void()> forceGetResultsNeeded;
    // The comparison checks every product's health criteria again before its
    // next lookup.
    std::function<void()> redoAllValidation;
    // SingleProductWindows::HideInUseAbove0: the extra single-product windows go.
    std::function<void()> hideInUseAbove0;
    ClientHealth* health = nullptr;
};

class TClientform : public QWidget {
    Q_OBJECT
public:
    // The client being edited, as the window keeps it.
    const ClientEntry& Entry() const { return entry_; }
    // dialogs: the birth date box and the face amount editor; prompter: where
    // complaints go (null: none); the context gives the mode, the ini file,
    // the agent name and the hand-over folder.
    TClientform(ClientFormLinks links, QuoteDialogs& dialogs, Prompter* prompter, ProgramContext& context,
                QWidget* parent = nullptr);
    ~TClientform() override;

    void FormLoadClient();
    void FormLoadClientN(int n);
    void FormSaveClient();
    void CallFromTimer();
    void CompareNow();
    void modifyFaceAmountValues();
    void LoadDefaultClientFormIni();
    // The joint type or critical-illness choice asks the main window for
    // the mode of the table.
    void SwitchMode(QuotingMode mode);
    void btOKClick();
    void StateSFChange();
    void TurnOffPXT();
    void SetTouch(QWidget* sender, bool visible, bool alpha);
    void SetEditAgent(const std::string& agentName);
    std::string GetClientType(int index) const;
    void HealthAnalyzerUpdateSmokeStatus(int clientNum);
    // After a switch, made or refused: the critical-illness group, the state
    // list, the rating filters, the joint type and the critical-illness
    // choice show the mode the table is in.
    void ModeSwitched();
    int CriticalIllnessChoice() const;

    bool Checked_Male() const;
    bool Checked_Female() const;
    bool Checked_NonSmoker() const;
    bool Checked_Regular() const;
    bool HealthAnalyzer() const;
    int ClientNum() const;
    void SetClientNum(int n);

    bool protectPXT = false;
    bool HasBeenShown = false;

    // The controls, by their names (also their object names).
    QLineEdit* ClientName;
    QComboBox* TestFace;
    QLineEdit* ActualAgeText;
    AgeUpDown* ActualAgeUD;
    QLineEdit* NearestAgeTExt;
    AgeUpDown* NearestAgeud;
    QPushButton* BirthDateButton;
    QRadioButton* Male;
    QRadioButton* Female;
    QRadioButton* Smoker;
    QRadioButton* NonSmoker;
    QComboBox* Healthcb;
    QPushButton* btnHealthAnalyser;
    QCheckBox* HealthCheck;
    QTabBar* ClientNumTab;
    QPushButton* SwitchClient;
    QLineEdit* AgentName;
    QLabel* StateLabel;
    QComboBox* StateSF;
    QLabel* BestRatingLabel;
    QComboBox* cbBestRating;
    QLabel* BestCatLabel;
    QComboBox* BestCatagory;
    QGroupBox* jointgroup;
    QRadioButton* First2Die;
    QRadioButton* Last2Die;
    QRadioButton* Last2DiePrem;
    QGroupBox* CIGroup;
    QButtonGroup* CIButtons;
    QPushButton* btCompareNow;
    QLabel* lbPXT;

    // The up-down positions of the two ages.
    int ActualAgePosition() const { return actualAge_; }
    int NearestAgePosition() const { return nearestAge_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void FillStateList();
    void SelectState();
    bool CheckForF9(QKeyEvent* event);
    bool TestFaceKeyDown(QKeyEvent* event);
    void MenuChoice(char choice);
    void TestFaceExit();
    void FaceRefresh();
    void NameFixup();
    void ActualAgeChange();
    void ActualAgeExit();
    void NearestAgeExit();
    void NearestAgeTextChange();
    void StepAge(bool actual, int delta);
    void SetNearestAge(int nearest);
    void majorclienttypechange();
    void HealthcbChange();
    void btnHealthAnalyserClick();
    void BirthdateButtonClick();
    void _HideAnyF2Forms();
    void BestRatingChange2();
    void BestChange();
    void SetJointGroup();
    void JointClick(char type);
    void CIGroupClick(int choice);
    void OldClientNumTabChange(int index);
    void SwitchClientClick();
    ClientEntryValues ReadControls() const;
    void ShowPXT();
    void ShowModeTitle();
    bool HealthDatExists() const;

    void Complain(const std::string& text);

    ClientFormLinks links_;
    QuoteDialogs& dialogs_;
    Prompter* prompter_;
    ProgramContext& context_;
    ClientEntry entry_;
    FaceAmountField face_;
    ClientMode mode_ = ClientMode::SingleLife;
    int actualAge_ = 0;
    int nearestAge_ = 0;
    int currentTab_ = -1;
    bool ResisthidingF2Forms = false;
    bool BeingCreated = false;
    bool writingAges_ = false;
    bool loading_ = false;
    bool IsTablet = false;
    int OrigKey = 0;
};
