#pragma once
// The product database window (TfrmOptionsList): the listings, the company
// group and disabled companies or products, the products' states, and the
// search for a downloaded update, one command at a time as the main window's
// list menu asks. Its behaviour is in options_list.h; this class builds the
// controls and forwards.

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/quote_records.h"
#include "quote/commands/options_list.h"
#include "quote/listings/product_listing.h"

class CheckListModel;
class Prompter;
class TfrmState;
struct ProgramContext;
class QAbstractItemDelegate;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListView;
class PrintWindowServices;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class RedCrossDelegate;
class UpdateSearch;
enum class ListingOutput;

class TfrmOptionsList : public QDialog {
    Q_OBJECT
public:
    // prompter: the window's questions and messages (null: none); the
    // context gives the quoting mode the engine restarts in after a rebuild
    // and what the listings print; printing: the preview, margins and print
    // style the listings print with.
    TfrmOptionsList(Prompter* prompter, ProgramContext& context, PrintWindowServices& printing,
                    QWidget* parent = nullptr);
    ~TfrmOptionsList() override;

    // One command of the main window's list menu: caption without '&', the
    // command carried out, the window shown modally when modal.
    void RunListAction(TListAction action, const std::string& caption, bool modal);
    // The licence and product states dialog, made on first use.
    TfrmState& StateForm();

    TListAction ActionSelected = TListAction::NONE;
    bool EnabledModified = false;
    bool SearchQuickExit = false;
    // Category combo position -> the engine's category index.
    std::vector<int> CategoryIndexMap;

    // The main window's update check with the search flag (1 accepted).
    std::function<int(const std::string& path)> Verify;
    // Where the search of the starting folder begins (the working folder).
    std::function<std::string()> StartingFolder;
    // The main window's own command for a function key.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> MainWindowKey;

    void WorkForActionMenuClick(TListAction action);
    void DoAction();
    // Command 1; fromStartUp: the pending "index.tmp" task (no message).
    void RebuildIndexofProducts1Click(bool fromStartUp);
    void DoDisable();
    void SetCompCategBox();
    void ProductCategoryChanged();
    void btnOkayClick();
    void btnCancelClick();
    void PrintIconClick();
    void SetAllChecks(bool checked);
    void ToggleAll();
    // A double click on a product of "Enable/Disable State Codes".
    void EditProductStates(int row);
    void SearchHardDrive();
    bool PrintListingTo(ListingOutput output, int firstPage);

    QLabel* lbAction = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel3 = nullptr;
    QCheckBox* cbShowCode = nullptr;
    QComboBox* cbxCompCateg = nullptr;
    QGroupBox* rgListOption = nullptr;
    QButtonGroup* listOptions = nullptr;
    QGroupBox* rgPrintFile = nullptr;
    QButtonGroup* printFileOptions = nullptr;
    QComboBox* cbxProductCategory = nullptr;
    QListView* clbEnableCompany = nullptr;
    CheckListModel* checkModel = nullptr;
    RedCrossDelegate* checkDelegate = nullptr;
    QListWidget* lbxEnableCompany = nullptr;
    QPlainTextEdit* memo = nullptr;
    QComboBox* cbxDrive = nullptr;
    QLabel* lbUpdate = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOkay = nullptr;
    QPushButton* btnAllOn = nullptr;
    QPushButton* btnAllOff = nullptr;
    QPushButton* btnToggle = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* editMenu = nullptr;
    QAction* printIcon = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void FillDrives();
    void FillCategories(QComboBox& combo);
    ListingRequest Request() const;

    Prompter* prompter_;
    ProgramContext& context_;
    PrintWindowServices& printing_;
    std::unique_ptr<TfrmState> state_;
    std::vector<CategoryChoice> categories_;
    std::vector<TListProdInfo> products_;
    int arrangedHeight_ = 89;
    UpdateSearch* activeSearch_ = nullptr;
    QAbstractItemDelegate* plainDelegate_ = nullptr;
    QAbstractItemDelegate* categoryDelegate_ = nullptr;
};
