/*
 * A modal dialog with two pages in one window: the licence number of each state, and the states in
 * which a product is not offered. The caller picks the page with one of the Arrange functions
 * before showing it, and OK decides what to write by which page is visible. On the availability
 * page states_ holds the truth; the check list and the two code lists are views of it. Changes go
 * into states_ first and ShowChecks then refreshes the views, except for a click in the list,
 * which starts in the model and is copied back.
 */
#include "quote/widgets/state_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "engine/api/exports.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/base/text_codes.h"
#include "quote/widgets/red_cross_check_list.h"

namespace {

constexpr int kLicenceRows = 14;
constexpr int kLicenceItemHeight = 15;
// Four columns of 14 entries.
constexpr int kColumnWidth = 190;

QFont ListFont() {
    QFont font("Courier New");
    font.setPixelSize(12);
    return font;
}

}  // namespace

TfrmState::TfrmState(const ProgramContext& context, bool canadian, QWidget* parent)
    : QDialog(parent), context_(context), states_(StateCheckList::ForSetting(canadian)) {
    setObjectName("frmState");
    setWindowTitle("Enable/Disable State Form");
    setModal(true);
    // The controls must exist before the loop below fills the labels and edits.
    BuildControls();
    // The licence numbers are read once, with the window.
    const StateLicences licences = ReadStateLicences(Statefrm::LicenceFile());
    // The licence page takes its codes from the list for the non-Canadian setting, whatever list
    // states_ was given.
    const StateCheckList usStates = StateCheckList::ForSetting(false);
    for (int n = 0; n < LicenceStates; ++n) {
        lbState[static_cast<size_t>(n)]->setText(Shown(usStates.Entry(n).code));
        ebState[static_cast<size_t>(n)]->setText(Shown(licences[static_cast<size_t>(n)]));
    }
}

TfrmState::~TfrmState() = default;

void TfrmState::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    lbProdName = new QLabel(this);
    QFont bold = lbProdName->font();
    bold.setBold(true);
    lbProdName->setFont(bold);
    layout->addWidget(lbProdName);

    pnStateLicense = new QWidget(this);
    pnStateLicense->setObjectName("pnStateLicense");
    auto* grid = new QGridLayout(pnStateLicense);
    for (int n = 0; n < LicenceStates; ++n) {
        auto* label = new QLabel(pnStateLicense);
        label->setObjectName(QString("lbState%1").arg(n));
        auto* edit = new QLineEdit(pnStateLicense);
        edit->setObjectName(QString("ebState%1").arg(n));
        edit->setMaxLength(static_cast<int>(LicenceNumberSize));
        // Entries run down the columns, and each takes two grid columns, label and edit. Entry 20
        // lands in row 20 % 14 = 6, with its label in column 2 and its edit in column 3.
        grid->addWidget(label, n % kLicenceRows, 2 * (n / kLicenceRows));
        grid->addWidget(edit, n % kLicenceRows, 2 * (n / kLicenceRows) + 1);
        lbState[static_cast<size_t>(n)] = label;
        ebState[static_cast<size_t>(n)] = edit;
    }
    layout->addWidget(pnStateLicense);

    PnStateEnable = new QWidget(this);
    PnStateEnable->setObjectName("PnStateEnable");
    auto* enable = new QVBoxLayout(PnStateEnable);
    auto* notice = new QLabel(
        "Checked (red-crossed) states are those in which this product is NOT offered.\n"
        "Changes made here apply to your copy of the data only: please report them\n"
        "to the data supplier, because the next data update replaces the product's\n"
        "states with the supplier's.",
        PnStateEnable);
    enable->addWidget(notice);
    clbStates = new QListView(PnStateEnable);
    clbStates->setObjectName("clbStates");
    clbStates->setFont(ListFont());
    clbStates->setFlow(QListView::TopToBottom);
    clbStates->setWrapping(true);
    clbStates->setResizeMode(QListView::Adjust);
    clbStates->setGridSize(QSize(kColumnWidth, kLicenceItemHeight));
    clbStates->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clbStates->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * clbStates->frameWidth() + 4;
    // The size fits 4 columns of 14 entries, 760 by 210 pixels plus the frame. Both scroll bars
    // are off, so a list of more than 56 entries would run into a fifth column outside the view.
    clbStates->setFixedSize(4 * kColumnWidth + frame, kLicenceRows * kLicenceItemHeight + frame);
    model_ = new CheckListModel(this);
    delegate_ = new RedCrossDelegate(this);
    clbStates->setModel(model_);
    clbStates->setItemDelegate(delegate_);
    clbStates->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(clbStates, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction("Copy to Clipboard", this, [this] { CopyToClipboard(); });
        menu.addAction("Paste from Clipboard", this, [this] { PasteFromClipboard(); });
        menu.addSeparator();
        menu.addAction("E&xit");
        menu.exec(clbStates->viewport()->mapToGlobal(at));
    });
    // The model already shows the new check here, so only states_ and the code lists have to catch
    // up; a full ShowChecks isn't needed.
    connect(model_, &CheckListModel::CheckToggled, this, [this](int row) {
        states_.SetChecked(row, model_->Checked(row));
        SetStateListFromEdit();
    });
    enable->addWidget(clbStates);
    auto* codes = new QGridLayout;
    StateListNotApproved = new QLineEdit(PnStateEnable);
    StateListApproved = new QLineEdit(PnStateEnable);
    btnSetNotApproved = new QPushButton("Set", PnStateEnable);
    btnSetApproved = new QPushButton("Set", PnStateEnable);
    codes->addWidget(new QLabel("Not Approved", PnStateEnable), 0, 0);
    codes->addWidget(StateListNotApproved, 0, 1);
    codes->addWidget(btnSetNotApproved, 0, 2);
    codes->addWidget(new QLabel("Approved", PnStateEnable), 1, 0);
    codes->addWidget(StateListApproved, 1, 1);
    codes->addWidget(btnSetApproved, 1, 2);
    enable->addLayout(codes);
    // Each list's "Set" follows it, so that Enter in the list reaches its button.
    setTabOrder(StateListNotApproved, btnSetNotApproved);
    setTabOrder(btnSetNotApproved, StateListApproved);
    setTabOrder(StateListApproved, btnSetApproved);
    connect(btnSetNotApproved, &QPushButton::clicked, this, [this] { SetFromNotApprovedStateList(); });
    connect(btnSetApproved, &QPushButton::clicked, this, [this] { SetFromApprovedStateList(); });
    // Sends the events of both lists through eventFilter, which selects their text on a click.
    StateListNotApproved->installEventFilter(this);
    StateListApproved->installEventFilter(this);
    layout->addWidget(PnStateEnable);

    cbLicense = new QCheckBox("Include License Number in Printouts", this);
    layout->addWidget(cbLicense);

    auto* buttons = new QHBoxLayout;
    btnAllOn = new QPushButton("All On", this);
    btnAllOff = new QPushButton("All Off", this);
    btnOkay = new QPushButton("OK", this);
    btnCancel = new QPushButton("Cancel", this);
    btnOkay->setDefault(true);
    buttons->addWidget(btnAllOn);
    buttons->addWidget(btnAllOff);
    buttons->addStretch();
    buttons->addWidget(btnOkay);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnAllOn, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(btnAllOff, &QPushButton::clicked, this, [this] { SetAll(false); });
    connect(btnOkay, &QPushButton::clicked, this, [this] { btnOkayClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it fills the model and both code lists, which have to exist by then.
    ShowChecks();
}

// Hiding the other page matters beyond looks: btnOkayClick reads the visibility to choose between
// saving licences and storing states.
void TfrmState::ArrangeLicencePage() {
    pnStateLicense->setVisible(true);
    PnStateEnable->setVisible(false);
    lbProdName->setVisible(false);
    btnAllOn->setVisible(false);
    btnAllOff->setVisible(false);
    setWindowTitle("State License Number Edit Form");
    cbLicense->setVisible(true);
}

void TfrmState::ArrangeAvailabilityPage(const uint8_t* stateCodes, int prodIndex, const QString& productLine) {
    // Loads the product's codes before the views are refreshed; in the other order they would show
    // the previous product's states.
    states_.SetFromStateCodes(stateCodes);
    ShowChecks();
    pnStateLicense->setVisible(false);
    PnStateEnable->setVisible(true);
    btnAllOn->setVisible(true);
    btnAllOff->setVisible(true);
    // Kept in 16 bits, so only indexes up to 32767 keep their value. OK stores the states under
    // this index.
    ProdIndex = static_cast<int16_t>(prodIndex);
    lbProdName->setText(productLine);
    lbProdName->setVisible(true);
    setWindowTitle("Enable Or Disable State Codes");
    cbLicense->setVisible(false);
}

void TfrmState::ShowChecks() {
    std::vector<QString> texts;
    std::vector<bool> checks;
    for (int n = 0; n < states_.Count(); ++n) {
        texts.push_back(Shown(states_.Entry(n).text));
        checks.push_back(states_.Checked(n));
    }
    // The model starts empty, so the first call sets texts and checks. Later calls find the same
    // count and send the checks alone, relying on states_ keeping the entries it was constructed
    // with.
    if (model_->rowCount() == states_.Count())
        model_->SetChecks(checks);
    else
        model_->SetEntries(texts, checks);
    SetStateListFromEdit();
}

void TfrmState::SetChecked(int n, bool checked) {
    states_.SetChecked(n, checked);
    ShowChecks();
}

// The array is built from states_, not from the code lists. Codes typed there without pressing
// "Set" are overwritten by the refresh and don't count.
StateCodeArray TfrmState::BuildupStateCodeArray() {
    SetStateListFromEdit();
    return states_.BuildupStateCodeArray();
}

// Runs from states_ to the two edits, not the other way: whatever was typed in them is replaced.
void TfrmState::SetStateListFromEdit() {
    StateListNotApproved->setText(Shown(states_.NotApprovedText()));
    StateListApproved->setText(Shown(states_.ApprovedText()));
}

// Codes may be typed in lower case; they are raised before states_ reads them. ShowChecks then
// rewrites both lists from states_, so the edit ends up showing what was understood, not what was
// typed.
void TfrmState::SetFromNotApprovedStateList() {
    StateListNotApproved->setText(StateListNotApproved->text().toUpper());
    states_.SetFromNotApprovedStateList(Kept(StateListNotApproved->text()));
    ShowChecks();
}

void TfrmState::SetFromApprovedStateList() {
    StateListApproved->setText(StateListApproved->text().toUpper());
    states_.SetFromApprovedStateList(Kept(StateListApproved->text()));
    ShowChecks();
}

// A check means the product is not offered, so "All On" crosses out every state and "All Off"
// clears the crosses.
void TfrmState::SetAll(bool checked) {
    states_.SetAll(checked);
    ShowChecks();
}

void TfrmState::CopyToClipboard() {
    QApplication::clipboard()->setText(Shown(states_.ClipboardText()));
    SetStateListFromEdit();
}

// The pasted text goes through states_ like a typed list, and the views are then redrawn from the
// outcome.
void TfrmState::PasteFromClipboard() {
    states_.PasteFrom(Kept(QApplication::clipboard()->text()));
    ShowChecks();
}

void TfrmState::btnOkayClick() {
    // States are stored only when the availability page alone is visible. isVisible() is false for
    // the children of a hidden window, so a call made before the dialog is shown would take the
    // licence branch.
    if (pnStateLicense->isVisible() || !PnStateEnable->isVisible()) {
        StateLicences licences;
        // The edits limit the typed length; the cut here applies the same limit again to the
        // converted text.
        for (int n = 0; n < LicenceStates; ++n)
            licences[static_cast<size_t>(n)] = Kept(ebState[static_cast<size_t>(n)]->text()).substr(0, LicenceNumberSize);
        // A failed write is reported, but the dialog still closes as accepted below, and the
        // edited numbers are not kept in the file.
        if (!WriteStateLicences(Statefrm::LicenceFile(), licences))
            Util::VellomarkCallError("Could not write " + Statefrm::LicenceFile(), 0);
    } else {
        // The callback is optional and, despite its name, runs before the store. The array is
        // built after it returns, so changes it makes through SetChecked are still stored.
        if (OnStatesStored) OnStatesStored();
        Statefrm::LocStoreDisabledStates(BuildupStateCodeArray(), ProdIndex);
    }
    accept();
}

void TfrmState::showEvent(QShowEvent* event) {
    const TInfoRec* record = Util::InfoRec();
    // The info record may be null; the value passed along is then false.
    cbLicense->setChecked(Util::LoadPrmBool(context_, -1, Util::STATE_LICENSE, record && record->IncLicence));
    SetStateListFromEdit();
    QDialog::showEvent(event);
}

// Runs however the window is closed, so the tick is saved after Cancel as well as after OK. On the
// availability page the box is hidden, and the value loaded by showEvent is written back.
void TfrmState::hideEvent(QHideEvent* event) {
    Util::SavePrmBool(context_, -1, Util::STATE_LICENSE, cbLicense->isChecked());
    QDialog::hideEvent(event);
}

// Enter never closes the window: outside the check list it moves the focus on.
// Ctrl+B moves it back.
void TfrmState::keyPressEvent(QKeyEvent* event) {
    // Returning without calling QDialog's handler keeps Enter from pressing the default button,
    // OK. With the focus in the check list the key is swallowed and the focus stays.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() != clbStates) focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_B && event->modifiers() == Qt::ControlModifier) {
        focusPreviousChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A click in either code list selects its whole text.
bool TfrmState::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == StateListNotApproved || watched == StateListApproved)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        // Queued, because the filter runs before the edit handles the press, and that handling
        // would place the cursor and drop the selection. The press itself is passed on as usual.
        QMetaObject::invokeMethod(edit, [edit] { edit->selectAll(); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

namespace Statefrm {

void LocStoreDisabledStates(const StateCodeArray& states, int prodIndex) { StoreDisabledStates(states.data(), prodIndex); }

// The constructor reads and btnOkayClick writes through this one path, so both use the same file.
std::string LicenceFile() { return NativePath("State.Lic"); }

}  // namespace Statefrm
