#pragma once
// The quote windows as the frame sees them: the client window, the birth
// date dialog, the face amount list editor, the comparison and single-product
// windows, the integer dialog and the product database window.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/frame_services.h"
#include "frame/subsystems/quote_windows.h"
#include "quote/client/client_health.h"
#include "quote/commands/company_forms.h"
#include "quote/widgets/quote_dialogs.h"
#include "quote/windows/single_product_windows.h"

class FormsLibrary;
class FormsWindows;
class HealthServices;
class PrintWindowServices;
struct ProgramContext;
class QDialog;
class TClientform;
class TMultiZebForm;
class TfrmOptionsList;
class Pick12Display;
struct FrameSubsystems;
class Pick12ProductList;

class ClientQuoteWindows : public QuoteWindows {
public:
    // The neighbouring subsystems are read as each window needs them and
    // outlive the windows, as do the printing windows the quote windows
    // print with; healthSettings: the health analysis' settings,
    // saved when the comparison closes (null without one); runModal shows the
    // comparison's dialogs modally, exec() when empty.
    ClientQuoteWindows(ProgramContext& context, const FrameServices& services, const FrameSubsystems& subsystems,
                       PrintWindowServices& printing, HealthServices* healthSettings,
                       std::function<int(QDialog&)> runModal);
    ~ClientQuoteWindows() override;

    // The dialogs the quote windows share.
    QuoteDialogs& Dialogs() { return dialogs_; }
    // The single-product windows and their owner.
    SingleProductWindows& SingleWindows() { return singleWindows_; }
    // The client window once CreateClientForm has made it, else null.
    TClientform* ClientForm() const { return clientForm_.get(); }
    // The product database window, made on first use.
    TfrmOptionsList& OptionsList();

    void CreateClientForm() override;
    void CreateEditFaceDefaults() override;
    void ShowClientForm() override;
    bool ClientFormExists() const override;
    bool ClientFormVisible() const override;
    void CallFromTimer() override;
    void CompareNow() override;
    void ReshowClientForm() override;
    // The client window's critical-illness choice: 0 none, 1 to 3.
    int CriticalIllnessChoice() const;

    void ShowSingleProduct() override;
    bool AskInteger(const std::string& caption, int minimum, int maximum, int& value) override;
    void HideAllBut(char choice) override;
    void KeepModeState() override;
    void ModeSwitched() override;
    void SetOptionCharacter(char option) override;
    void ForceComparisonResult() override;
    bool ComparisonBusy() const override;
    void CheckForQuickExit() override;

    void SaveClientEntries() override;
    void ReloadClientControls() override;
    void ClientMenuMessage() override;
    void HideClientForm() override;
    void RestoreClientFormLayout() override;
    void ShowFaceAmountEditor() override;
    void ShowComparison() override;
    void RunListAction(TListAction action, const std::string& caption, bool modal) override;
    void RebuildPendingIndex() override;

    // The comparison window, made on first use; the existing one is null before.
    TMultiZebForm& Comparison();
    TMultiZebForm* ExistingComparison() const { return comparison_.get(); }

    // The dispatch of a menu choice the client window made by key when there
    // is no main window to dispatch it.
    void MainMenuRelay(char choice);

    // The Pick 12 product list and window the quote windows file into; their
    // filing items stay off without them.
    void SetPick12(Pick12ProductList* list, Pick12Display* display);
    // The product list's second click on its picked row: the selection of the
    // window that placed the list (tag 2 single-product, 3 comparison) is filed;
    // a dropped single-product row names its window's slot.
    void FileSelectionToPick12(int tag, int slot = -1);
    // The health analysis the client window and the comparison use, given
    // before the windows are made; null (a test's) is no questionnaire.
    void SetHealth(ClientHealth* health);
    // The company forms library and company information window the quote
    // windows open; null (a test's) is none.
    void SetForms(FormsWindows* forms) { forms_ = forms; }
    // The medical underwriting requirements the comparison and single-product
    // windows show: has(code) selects the company when there is data for it;
    // printBlock(code, client) gives the product detail pages' lines.
    void SetMedicalUnderwriting(std::function<bool(const std::string& code)> has,
                                std::function<void(const std::string& code)> show,
                                std::function<std::vector<std::string>(const std::string& code, int client)> printBlock);

private:
    // The single-product windows' links to the program's other windows.
    SingleProductWindowLinks SingleLinks();

    ProgramContext& context_;
    const FrameServices& services_;
    const FrameSubsystems& subsystems_;
    PrintWindowServices& printing_;
    HealthServices* healthSettings_;
    std::function<int(QDialog&)> runModal_;
    QuoteDialogs dialogs_;
    ClientHealth* health_ = nullptr;
    FormsWindows* forms_ = nullptr;
    std::function<bool(const std::string& code)> medicalDataHas_;
    std::function<void(const std::string& code)> showMedical_;
    std::unique_ptr<TClientform> clientForm_;
    std::unique_ptr<TfrmOptionsList> optionsList_;
    Pick12ProductList* pick12List_ = nullptr;
    LibraryCompanyForms comparisonForms_{context_};
    std::unique_ptr<FormsLibrary> formsLibrary_;
    // Before the comparison, which reaches them to its end.
    SingleProductWindows singleWindows_;
    std::unique_ptr<TMultiZebForm> comparison_;
};

