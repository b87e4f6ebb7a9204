/*
 * Runs the client entry window: it builds the controls, loads one client's record into them for
 * the current tab and mode, and writes them back before the tab, the state, the active window or
 * the menu choice changes. Values travel as ClientEntryValues, from entry_.Load into the controls
 * and from ReadControls to entry_.Save. The two ages live in actualAge_ and nearestAge_, and their
 * edits merely show them. Flags such as loading_, writingAges_ and BeingCreated keep handlers from
 * answering the window's own writes. An application-wide event filter sees keys before the focused
 * control does and turns them into menu choices, age steps or face amount editing.
 */
#include "quote/windows/client_form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>
#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/widgets/form_ini.h"
#include "frame/core/frame_files.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "frame/core/touch_capabilities.h"
#include "frame/core/trimmed_text.h"
#include "frame/core/program_context.h"
#include "frame/subsystems/client_hand_over.h"
#include "engine/base/text_codes.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "quote/widgets/age_up_down.h"
#include "quote/widgets/birth_day.h"
#include "quote/client/client_ages.h"
#include "quote/client/client_health.h"
#include "quote/widgets/edit_face_defaults.h"
#include "quote/widgets/quote_dialogs.h"
#include "quote/client/face_value_list.h"

namespace {

// Translates Qt's key codes into the codes that ClientKeyFor decides on. Return and the keypad's
// Enter become one key. Modifiers are not looked at here; CheckForF9 turns Ctrl and Alt
// combinations away first.
ClientKey KeyOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return ClientKey::Enter;
        case Qt::Key_Up: return ClientKey::Up;
        case Qt::Key_Down: return ClientKey::Down;
        case Qt::Key_Escape: return ClientKey::Escape;
        case Qt::Key_Home: return ClientKey::Home;
        case Qt::Key_F1: return ClientKey::F1;
        case Qt::Key_F2: return ClientKey::F2;
        case Qt::Key_F3: return ClientKey::F3;
        case Qt::Key_F4: return ClientKey::F4;
        case Qt::Key_F5: return ClientKey::F5;
        case Qt::Key_F6: return ClientKey::F6;
        case Qt::Key_F7: return ClientKey::F7;
        case Qt::Key_F8: return ClientKey::F8;
        case Qt::Key_F9: return ClientKey::F9;
        default: return ClientKey::Other;
    }
}

// The ampersand in the caption gives the Alt shortcut, and the buddy is the control that then gets
// the focus. Plain text keeps Qt from reading a caption as markup.
QLabel* Buddy(const QString& caption, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(control);
    return label;
}

// Returns the pointer with its own type, so that a control can be created, named and assigned in
// one expression.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace

TClientform::TClientform(ClientFormLinks links, QuoteDialogs& dialogs, Prompter* prompter, ProgramContext& context,
                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      links_(std::move(links)),
      dialogs_(dialogs),
      prompter_(prompter),
      context_(context),
      entry_(context) {
    setObjectName("Clientform");
    setWindowTitle("Enter Client Information");
    // The program ends with its main window, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // BeingCreated stays set while the controls are built and first filled; BestChange returns
    // early during that time and so does not write half-filled controls into the rating record.
    BeingCreated = true;
    BuildControls();
    LoadDefaultClientFormIni();
    FillStateList();
    BeingCreated = false;
    // A tab bar makes its first tab current by itself, so this call just sets currentTab_ and
    // starts no save or load.
    SetClientNum(0);
    IsTablet = Util::GetTouchCapabilities().Has(Util::tcTabletPC);
    if (IsTablet) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // Stretches the window to 20 pixels short of the screen's width: at x 100 on an area
            // 1280 wide it becomes 1160 wide. The top is moved to 1 and the full available height
            // is asked for.
            setGeometry(x(), 1, area.width() - x() - 20, area.height());
        }
    }
    // Installed on the application, not on the single controls, so that keys reach eventFilter
    // before whichever control has the focus. Events of other windows come by as well and are
    // sorted out there.
    qApp->installEventFilter(this);
}

TClientform::~TClientform() {
    qApp->removeEventFilter(this);
    // Controls going away lose the focus and finish their editing: nothing
    // of this window may answer them any more.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

// Without a prompter the complaint is dropped silently, so callers put the field right themselves
// and do not rely on the message.
void TClientform::Complain(const std::string& text) {
    if (prompter_) prompter_->Error(Util::ApplicationTitle, text);
}

// Creates the controls with their start values first and connects the signals last, so that
// filling lists and checking buttons here runs no handler.
void TClientform::BuildControls() {
    auto* top = new QVBoxLayout(this);

    ClientNumTab = Named(new QTabBar(this), "ClientNumTab");
    // Five tabs with provisional captions; showEvent replaces them by the captions of the mode
    // quoted.
    for (int i = 1; i <= 5; ++i) ClientNumTab->addTab(QString("Client %1").arg(i));
    ClientNumTab->setFocusPolicy(Qt::NoFocus);
    top->addWidget(ClientNumTab);

    auto* panel = Named(new QFrame(this), "ClientPanel");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    top->addWidget(panel);

    ClientName = Named(new QLineEdit(panel), "ClientName");
    grid->addWidget(Buddy("Client &Name", ClientName, panel), 0, 0);
    grid->addWidget(ClientName, 0, 1, 1, 2);

    TestFace = Named(new QComboBox(panel), "TestFace");
    TestFace->setEditable(true);
    TestFace->setInsertPolicy(QComboBox::NoInsert);
    TestFace->setMaxVisibleItems(25);
    TestFace->lineEdit()->setMaxLength(FaceAmountField::MaxLength);
    TestFace->lineEdit()->setAlignment(Qt::AlignRight);
    grid->addWidget(Buddy("&Face Amount", TestFace, panel), 1, 0);
    grid->addWidget(TestFace, 1, 1);

    auto* age = Named(new QGroupBox("Age", panel), "AgeGroup");
    auto* ageRow = new QHBoxLayout(age);
    ActualAgeText = Named(new QLineEdit(age), "ActualAgeText");
    ActualAgeUD = Named(new AgeUpDown(age), "ActualAgeUD");
    NearestAgeTExt = Named(new QLineEdit(age), "NearestAgeTExt");
    NearestAgeud = Named(new AgeUpDown(age), "NearestAgeud");
    for (QLineEdit* edit : {ActualAgeText, NearestAgeTExt}) {
        edit->setMaxLength(3);
        edit->setFixedWidth(40);
    }
    BirthDateButton = Named(new QPushButton("&Birthdate", age), "BirthDateButton");
    ageRow->addWidget(Buddy("&Actual", ActualAgeText, age));
    ageRow->addWidget(ActualAgeText);
    ageRow->addWidget(ActualAgeUD);
    ageRow->addSpacing(8);
    ageRow->addWidget(Buddy("Nea&rest", NearestAgeTExt, age));
    ageRow->addWidget(NearestAgeTExt);
    ageRow->addWidget(NearestAgeud);
    ageRow->addStretch();
    ageRow->addWidget(BirthDateButton);
    grid->addWidget(age, 2, 0, 1, 3);

    auto* sex = Named(new QGroupBox("Sex", panel), "SexGroup");
    auto* sexRow = new QHBoxLayout(sex);
    Male = Named(new QRadioButton("&Male", sex), "Male");
    Female = Named(new QRadioButton("F&emale", sex), "Female");
    sexRow->addWidget(Male);
    sexRow->addWidget(Female);
    auto* smoking = Named(new QGroupBox("Smoker", panel), "SmokerGroup");
    auto* smokeRow = new QHBoxLayout(smoking);
    Smoker = Named(new QRadioButton("&Smoker", smoking), "Smoker");
    NonSmoker = Named(new QRadioButton("Non-Smo&ker", smoking), "NonSmoker");
    Smoker->setChecked(true);
    smokeRow->addWidget(Smoker);
    smokeRow->addWidget(NonSmoker);
    grid->addWidget(sex, 3, 0);
    grid->addWidget(smoking, 3, 1, 1, 2);

    auto* health = Named(new QGroupBox("Health Category", panel), "HealthGroup");
    auto* healthRow = new QHBoxLayout(health);
    Healthcb = Named(new QComboBox(health), "Healthcb");
    btnHealthAnalyser = Named(new QPushButton("Preferred &Health Analyzer", health), "btnHealthAnalyser");
    HealthCheck = Named(new QCheckBox(health), "HealthCheck");
    // Disabled for good, so the box is a display and not a choice. It stays hidden until the
    // health analyzer has been opened once.
    HealthCheck->setEnabled(false);
    HealthCheck->hide();
    healthRow->addWidget(Healthcb, 1);
    healthRow->addWidget(btnHealthAnalyser);
    healthRow->addWidget(HealthCheck);
    grid->addWidget(health, 4, 0, 1, 3);

    SwitchClient = Named(new QPushButton("S&witch Clients (F4)", panel), "SwitchClient");
    grid->addWidget(SwitchClient, 5, 2);

    auto* lower = new QGridLayout;
    top->addLayout(lower);
    AgentName = Named(new QLineEdit(this), "AgentName");
    lower->addWidget(Buddy("A&gent Name", AgentName, this), 0, 0);
    lower->addWidget(AgentName, 0, 1);
    StateSF = Named(new QComboBox(this), "StateSF");
    StateSF->setMaxVisibleItems(20);
    StateLabel = Named(Buddy("S&tate", StateSF, this), "StateLabel");
    lower->addWidget(StateLabel, 1, 0);
    lower->addWidget(StateSF, 1, 1, Qt::AlignLeft);
    cbBestRating = Named(new QComboBox(this), "cbBestRating");
    for (const std::string& entry : RatingEntries()) cbBestRating->addItem(Shown(entry));
    BestRatingLabel = Named(Buddy("Best Rat&ing", cbBestRating, this), "BestRatingLabel");
    lower->addWidget(BestRatingLabel, 2, 0);
    lower->addWidget(cbBestRating, 2, 1, Qt::AlignLeft);
    BestCatagory = Named(new QComboBox(this), "BestCatagory");
    for (const std::string& entry : SizeEntries()) BestCatagory->addItem(Shown(entry));
    BestCatLabel = Named(Buddy("Best Categor&y", BestCatagory, this), "BestCatLabel");
    lower->addWidget(BestCatLabel, 3, 0);
    lower->addWidget(BestCatagory, 3, 1, Qt::AlignLeft);
    // Monospaced, so the grades and classes line up as the lists are written.

    jointgroup = Named(new QGroupBox("Type of Joint Life Insurance", this), "jointgroup");
    auto* jointColumn = new QVBoxLayout(jointgroup);
    First2Die = Named(new QRadioButton("First-to-&die", jointgroup), "First2Die");
    Last2Die = Named(new QRadioButton("&Last-to-die", jointgroup), "Last2Die");
    Last2DiePrem = Named(new QRadioButton("Last-t&o-die", jointgroup), "Last2DiePrem");
    auto* premiums = new QLabel("Premiums to first death", jointgroup);
    premiums->setIndent(24);
    jointColumn->addWidget(First2Die);
    jointColumn->addWidget(Last2Die);
    jointColumn->addWidget(Last2DiePrem);
    jointColumn->addWidget(premiums);
    jointgroup->hide();
    top->addWidget(jointgroup);

    CIGroup = Named(new QGroupBox("Critical Insurance", this), "CIGroup");
    auto* ciColumn = new QVBoxLayout(CIGroup);
    CIButtons = new QButtonGroup(CIGroup);
    // Each button's id is its position in CriticalIllnessItems, starting at 0. The same number is
    // passed to CIGroupClick and to CriticalIllnessMode, so the order of that list matters, and it
    // must not be empty because button 0 is checked below.
    int item = 0;
    for (const std::string& caption : CriticalIllnessItems()) {
        auto* button = new QRadioButton(Shown(caption), CIGroup);
        button->setObjectName(QString("CIItem%1").arg(item));
        CIButtons->addButton(button, item++);
        ciColumn->addWidget(button);
    }
    CIButtons->button(0)->setChecked(true);
    CIGroup->hide();
    top->addWidget(CIGroup);

    auto* bottom = new QHBoxLayout;
    btCompareNow = Named(new QPushButton("&Compare Now (F3)", this), "btCompareNow");
    lbPXT = Named(new QLabel("PXT Enabled", this), "lbPXT");
    lbPXT->setStyleSheet("QLabel { color: aqua; background: blue; font-weight: bold; padding: 2px; }");
    lbPXT->hide();
    bottom->addWidget(btCompareNow);
    bottom->addStretch();
    bottom->addWidget(lbPXT);
    top->addLayout(bottom);
    top->addStretch();

    // Each call puts its second control right after its first, so the calls must stay in chain
    // order; a new control has to be linked in between its two neighbours.
    setTabOrder(ClientName, TestFace);
    setTabOrder(TestFace, ActualAgeText);
    setTabOrder(ActualAgeText, NearestAgeTExt);
    setTabOrder(NearestAgeTExt, BirthDateButton);
    setTabOrder(BirthDateButton, Male);
    setTabOrder(Male, Female);
    setTabOrder(Female, Smoker);
    setTabOrder(Smoker, NonSmoker);
    setTabOrder(NonSmoker, Healthcb);
    setTabOrder(Healthcb, btnHealthAnalyser);
    setTabOrder(btnHealthAnalyser, SwitchClient);
    setTabOrder(SwitchClient, AgentName);
    setTabOrder(AgentName, StateSF);
    setTabOrder(StateSF, cbBestRating);
    setTabOrder(cbBestRating, BestCatagory);
    setTabOrder(BestCatagory, First2Die);
    setTabOrder(First2Die, Last2Die);
    setTabOrder(Last2Die, Last2DiePrem);
    setTabOrder(Last2DiePrem, btCompareNow);

    // Most of these signals (textEdited, clicked, activated) come from the user and not from
    // setText, setChecked or setCurrentIndex, which lets a load fill the controls without starting
    // the handlers. The tab bar's currentChanged is different: it also answers code, hence the
    // loading_ test in its handler.
    connect(ClientName, &QLineEdit::textEdited, this, [this] { _HideAnyF2Forms(); });
    connect(ClientName, &QLineEdit::editingFinished, this, [this] { NameFixup(); });
    connect(AgentName, &QLineEdit::editingFinished, this, [this] { NameFixup(); });
    connect(TestFace->lineEdit(), &QLineEdit::textEdited, this, [this] { _HideAnyF2Forms(); });
    connect(ActualAgeText, &QLineEdit::textEdited, this, [this] { ActualAgeChange(); });
    connect(ActualAgeText, &QLineEdit::editingFinished, this, [this] { ActualAgeExit(); });
    connect(NearestAgeTExt, &QLineEdit::textEdited, this, [this] { NearestAgeTextChange(); });
    connect(NearestAgeTExt, &QLineEdit::editingFinished, this, [this] { NearestAgeExit(); });
    connect(ActualAgeUD, &AgeUpDown::Stepped, this, [this](int delta) { StepAge(true, delta); });
    connect(NearestAgeud, &AgeUpDown::Stepped, this, [this](int delta) { StepAge(false, delta); });
    connect(BirthDateButton, &QPushButton::clicked, this, [this] { BirthdateButtonClick(); });
    for (QRadioButton* button : {Male, Female, Smoker, NonSmoker})
        connect(button, &QRadioButton::clicked, this, [this] { majorclienttypechange(); });
    connect(Healthcb, &QComboBox::activated, this, [this] { HealthcbChange(); });
    connect(btnHealthAnalyser, &QPushButton::clicked, this, [this] { btnHealthAnalyserClick(); });
    connect(SwitchClient, &QPushButton::clicked, this, [this] { SwitchClientClick(); });
    connect(StateSF, &QComboBox::activated, this, [this] { StateSFChange(); });
    connect(cbBestRating, &QComboBox::activated, this, [this] { BestRatingChange2(); });
    connect(BestCatagory, &QComboBox::activated, this, [this] { _HideAnyF2Forms(); });
    connect(First2Die, &QRadioButton::clicked, this, [this] { JointClick('1'); });
    connect(Last2Die, &QRadioButton::clicked, this, [this] { JointClick('2'); });
    connect(Last2DiePrem, &QRadioButton::clicked, this, [this] { JointClick('3'); });
    connect(CIButtons, &QButtonGroup::idClicked, this, [this](int choice) { CIGroupClick(choice); });
    connect(ClientNumTab, &QTabBar::currentChanged, this, [this](int index) { OldClientNumTabChange(index); });
    connect(btCompareNow, &QPushButton::clicked, this, [this] { CompareNow(); });
    StateLabel->installEventFilter(this);
}

// Fills the list with the 13 provinces, numbered 1 to 13, or with the designed state entries,
// whose names are looked up through the code's state number. SelectState later resolves each entry
// back from its code, so an entry has to begin with a code that StateCodeOfEntry can read.
void TClientform::FillStateList() {
    StateSF->clear();
    const QFontMetrics metrics(StateLabel->font());
    // Pads the code with blanks until it is at least 50 pixels wide, so that the names start in
    // about the same column in a proportional font. With a code of 18 pixels and a blank of 4,
    // eight blanks are added: 18 + 32 = 50.
    auto entryOf = [&](const std::string& code, const std::string& name) {
        std::string padded = code;
        while (metrics.horizontalAdvance(Shown(padded)) < 50) padded += ' ';
        return padded + name;
    };
    if (Util::IsCanadian()) {
        for (int number = 1; number <= 13; ++number) {
            char name[64] = {};
            Util::LocGetStateText(context_, number, name);
            StateSF->addItem(Shown(Util::LocGetStateCode(number) + " " + name));
        }
    } else {
        for (const std::string& designed : DesignedStateEntries()) {
            // "NY(NB) " keeps its bare code: its trailing blank marks it written.
            if (designed.size() >= 7) {
                StateSF->addItem(Shown(designed));
                continue;
            }
            // The buffer is zeroed and at most 50 characters are copied, so byte 51 stays zero and
            // the text is terminated even when it is cut.
            char code[51] = {};
            std::strncpy(code, StateCodeOfEntry(designed).c_str(), 50);
            const int number = Util::LocGetStateNum(code);
            char name[64] = {};
            // An unknown code gives a negative number; the name then stays empty and the entry
            // shows the code alone.
            if (number >= 0) Util::LocGetStateText(context_, number, name);
            StateSF->addItem(Shown(entryOf(designed, name)));
        }
    }
    // The popup gets the widest entry plus 30 pixels. The closed box is sized in average
    // characters, at most 40: a widest entry of 210 pixels at 7 per character gives 30 characters
    // and a popup of at least 240 pixels. An empty list gets 10, and the inner maximum of 1 keeps
    // the division from dividing by zero.
    int widest = 0;
    const QFontMetrics listMetrics(StateSF->font());
    for (int i = 0; i < StateSF->count(); ++i) widest = std::max(widest, listMetrics.horizontalAdvance(StateSF->itemText(i)));
    StateSF->view()->setMinimumWidth(widest + 30);
    StateSF->setMinimumContentsLength(std::min(40, StateSF->count() ? static_cast<int>(widest / std::max(1, listMetrics.averageCharWidth())) : 10));
    StateLabel->setText(Util::IsCanadian() ? "&Province" : "S&tate");
}

// Compares state names, not codes, so when several entries belong to one state the first of them
// is selected. With no match the selection stays as it was. setCurrentIndex does not emit
// activated, so StateSFChange is not started.
void TClientform::SelectState() {
    char clientState[64] = {};
    Util::LocGetStateText(context_, entry_.StateNumber, clientState);
    for (int i = 0; i < StateSF->count(); ++i) {
        char code[51] = {};
        std::strncpy(code, StateCodeOfEntry(Kept(StateSF->itemText(i))).c_str(), 50);
        const int number = Util::LocGetStateNum(code);
        if (number < 0) continue;
        char name[64] = {};
        Util::LocGetStateText(context_, number, name);
        if (std::strcmp(name, clientState) == 0) {
            StateSF->setCurrentIndex(i);
            return;
        }
    }
}

void TClientform::LoadDefaultClientFormIni() {
    Util::LoadDefaultFormIni(context_, *this);
    // The face amount list lives in this window's section; until the layout
    // walk refills the window's lists itself, the refill is done here.
    if (!context_.DelIni) {
        // Clearing the list and adding its first item both change the text of an editable combo
        // box, so the shown amount is kept aside and put back.
        const QString shown = TestFace->currentText();
        TestFace->clear();
        for (const std::string& value : ReadFaceList(::IniFile(context_.IniFile))) TestFace->addItem(Shown(value));
        TestFace->setEditText(shown);
    }
    FormLoadClientN(0);
    ShowPXT();
}

// Before a tab is set the number can be negative; client 0 is loaded then.
void TClientform::FormLoadClient() { FormLoadClientN(std::max(ClientNum(), 0)); }

// Loads client n into the controls without making it the current tab; callers set currentTab_
// themselves. The mode is read again first, because the values, the health list and the visible
// groups all depend on it. While the flags are set, tab signals are ignored and the result windows
// are not hidden.
void TClientform::FormLoadClientN(int n) {
    ResisthidingF2Forms = true;
    loading_ = true;
    mode_ = CurrentClientMode(context_);
    const ClientEntryValues values = entry_.Load(n, mode_, cbBestRating->currentIndex());
    ClientName->setText(Shown(values.name));
    // When the entry has no face amount to show for this client, the text already in the field is
    // left there.
    if (values.showFace) TestFace->setEditText(Shown(values.face));
    SelectState();

    // Showing a loaded age is not an edit by the user, so the flag is put back as Load left it.
    const uint8_t inSync = entry_.ClientRec.BirthDateInSync;
    // The order matters: ActualAgeExit pairs the new actual age with the nearest age of the client
    // shown before, so the loaded nearest age is set after it. For 45 and 46 the range is then 45
    // to 46 and 46 is kept.
    actualAge_ = values.actualAge;
    ActualAgeExit();
    SetNearestAge(values.nearestAge);
    NearestAgeExit();
    entry_.ClientRec.BirthDateInSync = inSync;

    // An exclusive radio button that is checked refuses to be unchecked. Exclusiveness is lifted
    // for the moment of loading, so that a record with neither choice shows neither, and no choice
    // of the previous client stays behind. The smoker pair below is treated the same way.
    Male->setAutoExclusive(false);
    Female->setAutoExclusive(false);
    Male->setChecked(values.male);
    Female->setChecked(values.female);
    Male->setAutoExclusive(true);
    Female->setAutoExclusive(true);
    Smoker->setAutoExclusive(false);
    NonSmoker->setAutoExclusive(false);
    Smoker->setChecked(values.smoker);
    NonSmoker->setChecked(values.nonSmoker);
    Smoker->setAutoExclusive(true);
    NonSmoker->setAutoExclusive(true);

    // The entries differ by mode, so the list is rebuilt before the index, which counts in the new
    // list, is applied.
    Healthcb->clear();
    for (const std::string& entry : HealthEntries(mode_)) Healthcb->addItem(Shown(entry));
    Healthcb->setCurrentIndex(values.healthIndex);
    if (mode_ == ClientMode::JointLife) {
        SetJointGroup();
    } else {
        jointgroup->hide();
    }

    const bool filters = mode_ == ClientMode::SingleLife;
    BestRatingLabel->setVisible(filters);
    cbBestRating->setVisible(filters);
    BestRatingLabel->setText("Best Rat&ing");
    // Both indexes have to be in place before BestChange below, because it reads the controls back
    // and writes them into the rating record.
    BestCatagory->setCurrentIndex(values.sizeIndex);
    cbBestRating->setCurrentIndex(values.ratingIndex);
    if (!filters) {
        BestCatLabel->hide();
        BestCatagory->hide();
    }
    BestChange();

    SetEditAgent(values.agentName);
    loading_ = false;
    ResisthidingF2Forms = false;
}

// The ages come from the members and not from the edits, whose text may be half typed. A combo box
// without a selection reports -1, which is stored as 0. The joint type is taken from the rating
// record, since a click on a joint button switches the mode instead of being read here.
ClientEntryValues TClientform::ReadControls() const {
    ClientEntryValues values;
    values.name = Kept(ClientName->text());
    values.face = Kept(TestFace->currentText());
    values.actualAge = actualAge_;
    values.nearestAge = nearestAge_;
    values.male = Male->isChecked();
    values.female = Female->isChecked();
    values.smoker = Smoker->isChecked();
    values.nonSmoker = NonSmoker->isChecked();
    values.healthIndex = std::max(Healthcb->currentIndex(), 0);
    values.ratingIndex = std::max(cbBestRating->currentIndex(), 0);
    values.sizeIndex = std::max(BestCatagory->currentIndex(), 0);
    values.joint = entry_.RatingRec.Joint1st2Die;
    values.agentName = Kept(AgentName->text());
    return values;
}

// Does nothing before the first showing, when the controls hold no entries of the user yet, or
// without a current tab.
void TClientform::FormSaveClient() {
    if (!HasBeenShown || ClientNum() < 0) return;
    // Save can change the values it is given; the category and the agent name are then shown as
    // they were really stored. Writing only on a difference leaves the caret alone.
    ClientEntryValues values = ReadControls();
    entry_.Save(ClientNum(), mode_, values, BeingCreated);
    if (BestCatagory->currentIndex() != values.sizeIndex) BestCatagory->setCurrentIndex(values.sizeIndex);
    if (Kept(AgentName->text()) != values.agentName) AgentName->setText(Shown(values.agentName));
}

void TClientform::SetEditAgent(const std::string& agentName) {
    AgentName->setReadOnly(false);
    AgentName->setText(Shown(agentName));
}

// FaceTimer is set when the face field gets the focus and cleared by TestFaceExit, so the timer
// reformats the amount just while it is being edited.
void TClientform::CallFromTimer() {
    if (entry_.FaceTimer) FaceRefresh();
}

// FaceAmountJustEntered keeps the refresh from entering itself while it writes the text.
void TClientform::FaceRefresh() {
    if (entry_.FaceAmountJustEntered) return;
    entry_.FaceAmountJustEntered = true;
    QLineEdit* edit = TestFace->lineEdit();
    FaceFieldState state{Kept(edit->text()), edit->cursorPosition(), 0};
    const int caretBefore = state.selStart;
    // setText moves the caret to the end, so the position worked out by Refresh is set again after
    // it. If just the caret moved, it is applied only without a selection, since setting the
    // cursor would drop the selection.
    if (FaceAmountField::Refresh(state)) {
        edit->setText(Shown(state.text));
        if (state.selStart > 0) edit->setCursorPosition(state.selStart);
    } else if (state.selStart != caretBefore && !edit->hasSelectedText()) {
        edit->setCursorPosition(state.selStart);
    }
    entry_.FaceAmountJustEntered = false;
}

void TClientform::TestFaceExit() {
    // The timer is switched off before the last refresh, so no later tick reformats a field that
    // has been left.
    entry_.FaceTimer = false;
    FaceRefresh();
}

// True means the key is used up; false lets the line edit handle it as well. The field rules work
// on a copy of text, caret and selection, which apply() writes back. For the arrows and Backspace
// the rules prepare the field and the edit then carries out the key itself.
bool TClientform::TestFaceKeyDown(QKeyEvent* event) {
    QLineEdit* edit = TestFace->lineEdit();
    FaceFieldState state{Kept(edit->text()), edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(),
                         static_cast<int>(edit->selectedText().size())};
    // The text goes first, because setText resets caret and selection. It is skipped when nothing
    // changed, as it would also clear the edit's undo history.
    auto apply = [&] {
        if (Kept(edit->text()) != state.text) edit->setText(Shown(state.text));
        if (state.selLength > 0)
            edit->setSelection(state.selStart, state.selLength);
        else
            edit->setCursorPosition(state.selStart);
    };
    // entry_.TestFaceIns keeps the insert mode between keys; it is loaded here and written back
    // after the Insert key.
    face_.SetInsertMode(entry_.TestFaceIns);
    switch (event->key()) {
        case Qt::Key_Insert:
            face_.KeyDown(state, FaceAmountField::Key::Insert);
            entry_.TestFaceIns = face_.InsertMode();
            return true;
        case Qt::Key_Right:
            face_.KeyDown(state, FaceAmountField::Key::Right);
            apply();
            return false;
        case Qt::Key_Left:
            face_.KeyDown(state, FaceAmountField::Key::Left);
            apply();
            return false;
        case Qt::Key_Backspace:
            face_.KeyDown(state, FaceAmountField::Key::Backspace);
            apply();
            return false;
        default:
            break;
    }
    const QString typed = event->text();
    // Ctrl and Alt keys are the edit's own (select all, copy, paste).
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
    // The filter may answer with another character than the one typed, and 0 means that the key is
    // swallowed without effect.
    const char c = FaceAmountField::FilterTyped(static_cast<char>(typed.at(0).toLatin1()), state.text);
    if (c == 0) return true;
    // The rules prepare the field for the coming character before it is inserted; insert() then
    // replaces whatever apply() left selected.
    face_.KeyDown(state, FaceAmountField::Key::Digit);
    apply();
    edit->insert(QString(QChar(c)));
    // insert() emits no textEdited of its own. Without this line a typed digit would not reach
    // _HideAnyF2Forms and the result windows would stay open over an old amount.
    emit edit->textEdited(edit->text());
    return true;
}

// Tidies both names, whichever field was left. A text that is already tidy is not written again,
// which keeps its caret.
void TClientform::NameFixup() {
    for (QLineEdit* edit : {ClientName, AgentName}) {
        const std::string tidy = TidyName(Kept(edit->text()));
        if (tidy != Kept(edit->text())) edit->setText(Shown(tidy));
    }
}

// Runs at each keystroke. A text that cannot be read as an age is reported and replaced by the
// last good one; an accepted age pulls the nearest age along and marks the birth date as no longer
// matching.
void TClientform::ActualAgeChange() {
    if (writingAges_) return;
    const std::string text = Kept(ActualAgeText->text());
    if (text == std::to_string(actualAge_)) return;
    const std::optional<int> age = ActualAgeFromText(text);
    if (!age) {
        Complain("'" + text + "' is not a valid integer value");
        writingAges_ = true;
        ActualAgeText->setText(QString::number(actualAge_));
        writingAges_ = false;
        return;
    }
    const std::string cut = CutAgeText(text);
    // CutAgeText may shorten what was typed; the shorter form is shown, while the age stored comes
    // from ActualAgeFromText.
    if (cut != text) {
        writingAges_ = true;
        ActualAgeText->setText(Shown(cut));
        writingAges_ = false;
    }
    actualAge_ = *age;
    SetNearestAge(PairNearestAge(actualAge_, nearestAge_));
    entry_.ClientRec.BirthDateInSync = 0;
    _HideAnyF2Forms();
    TurnOffPXT();
}

// Keeps the rule that the nearest age is the actual age or one more, and not above MaxAge. With
// actual 45, 44 becomes 45 and 50 becomes 46; at MaxAge both ages are equal. actualAge_ must not
// exceed MaxAge, or the clamp's bounds would be reversed.
void TClientform::SetNearestAge(int nearest) {
    nearestAge_ = std::clamp(nearest, actualAge_, std::min(actualAge_ + 1, MaxAge));
}

// Rewrites both edits from the stored numbers, so a field left empty shows the last good age
// again.
void TClientform::ActualAgeExit() {
    SetNearestAge(PairNearestAge(actualAge_, nearestAge_));
    writingAges_ = true;
    ActualAgeText->setText(QString::number(actualAge_));
    NearestAgeTExt->setText(QString::number(nearestAge_));
    writingAges_ = false;
    NearestAgeExit();
}

void TClientform::NearestAgeExit() {
    nearestAge_ = std::clamp(nearestAge_, 0, MaxAge);
    writingAges_ = true;
    NearestAgeTExt->setText(QString::number(nearestAge_));
    writingAges_ = false;
}

// An empty text is let through, so that the field can be cleared and typed anew; the old number
// comes back on leaving it. Any other new text is read, limited by SetNearestAge and shown again
// at once.
void TClientform::NearestAgeTextChange() {
    if (writingAges_) return;
    const std::string text = Kept(NearestAgeTExt->text());
    if (text == std::to_string(nearestAge_) || text.empty()) return;
    const std::optional<int> age = NearestAgeFromText(text, actualAge_);
    if (!age) {
        Complain("'" + text + "' is not a valid integer value");
    } else {
        SetNearestAge(*age);
    }
    writingAges_ = true;
    NearestAgeTExt->setText(QString::number(nearestAge_));
    writingAges_ = false;
}

// A step of the actual age counts as an edit: it unlinks the birth date, hides the results and
// clears the PXT mark. A step of the nearest age stays within its pair: at 45 and 46 another step
// up leaves 46.
void TClientform::StepAge(bool actual, int delta) {
    if (actual) {
        actualAge_ = std::clamp(actualAge_ + delta, 0, MaxAge);
        entry_.ClientRec.BirthDateInSync = 0;
        ActualAgeExit();
        _HideAnyF2Forms();
        TurnOffPXT();
    } else {
        SetNearestAge(nearestAge_ + delta);
        NearestAgeExit();
    }
}

void TClientform::majorclienttypechange() {
    _HideAnyF2Forms();
    TurnOffPXT();
    // Tabs after the second use client 0 for the health check: tab 3 gives 0, tab 1 stays 1. The
    // box ends up checked when the answers belong to a changed client or are not valid.
    const int n = ClientNum() > 1 ? 0 : ClientNum();
    ClientHealth* health = links_.health;
    HealthCheck->setChecked(health && (health->HasHealthClientChanged(n) || !health->HealthAnalysisValid(n)));
}

void TClientform::HealthcbChange() {
    _HideAnyF2Forms();
    // Choosing the analyzer entry in the list does the same as pressing the analyzer button.
    if (HealthAnalyzer()) btnHealthAnalyserClick();
}

void TClientform::btnHealthAnalyserClick() {
    // The tab is saved before the health part is asked whether its client has changed.
    FormSaveClient();
    const int n = std::max(ClientNum(), 0);
    ClientHealth* health = links_.health;
    if (!health) return;
    if (health->HasHealthClientChanged(n) || !health->HealthAnalysisValid(n)) {
        // New answers: every product is checked again at the next lookup.
        health->ResetQA(n);
        health->ClearRemoveRedX();
        if (links_.redoAllValidation) links_.redoAllValidation();
    }
    // Notes the ages for which this questionnaire is answered, before it opens.
    entry_.HealthAnalNearAge = nearestAge_;
    entry_.HealthAnalActAge = actualAge_;
    // The tab's caption carries blanks for the tab's look, not for the sentence.
    const bool finished = health->ShowQuestionnaire(n, "Health Form Questionnaire for " + Trimmed(GetClientType(n)));
    HealthCheck->show();
    HealthCheck->setChecked(true);
    // An unfinished questionnaire leaves the smoker choice and the results as they are, although
    // the box above is already shown as checked.
    if (!finished) return;
    HealthAnalyzerUpdateSmokeStatus(n);
    // The comparison looks up again with the new health results.
    if (links_.forceGetResultsNeeded) links_.forceGetResultsNeeded();
}

void TClientform::HealthAnalyzerUpdateSmokeStatus(int clientNum) {
    // The questionnaire made the settings record's client a smoker from its
    // answers; the tab shows it.
    ClientHealth* health = links_.health;
    // Acts on the client of the current tab alone; the button would otherwise be set on another
    // client's page.
    if (!health || !health->HealthAnalysisValid(clientNum) || clientNum != std::max(ClientNum(), 0)) return;
    _clientinfo client{};
    uint8_t state = 0;
    Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(clientNum), client, state);
    // Works in one direction: it can set the smoker, but does not clear one the user chose.
    // setChecked emits no clicked, so majorclienttypechange does not run.
    if (client.Smoker == 1 && !Smoker->isChecked()) Smoker->setChecked(true);
}

void TClientform::BirthdateButtonClick() {
    TBirthDay* dialog = &dialogs_.BirthDay();
    dialog->Start(BirthDateEntry::ForClient(entry_.ClientRec));
    if (dialog->exec() != QDialog::Accepted) return;
    // A reference into the entry, so that the birth date and ages applied below are already in the
    // record that the next save uses.
    _clientinfo& rec = entry_.ClientRec;
    dialog->Entry().ApplyTo(rec);
    actualAge_ = rec.ActualAge;
    nearestAge_ = rec.NearestAge;
    // As in loading, the actual age is shown and paired first and the dialog's nearest age is set
    // afterwards, so that the pairing does not override it. The sync flag comes last, when ages
    // and date agree.
    ActualAgeExit();
    SetNearestAge(rec.NearestAge);
    NearestAgeExit();
    rec.BirthDateInSync = 1;
}

// ResisthidingF2Forms holds back the hiding only; the rating record and the PXT mark are brought
// up to date in either case.
void TClientform::_HideAnyF2Forms() {
    if (!ResisthidingF2Forms && links_.hideInUseAbove0) links_.hideInUseAbove0();
    BestChange();
    ShowPXT();
}

void TClientform::BestRatingChange2() {
    _HideAnyF2Forms();
    BestChange();
}

// The category list is shown only in single life and when a rating other than the first entry is
// chosen. The record is updated either way, and a size index changed by UpdateRatingRec is shown
// again.
void TClientform::BestChange() {
    if (BeingCreated) return;
    const bool sized = cbBestRating->currentIndex() > 0 && mode_ == ClientMode::SingleLife;
    BestCatLabel->setVisible(sized);
    BestCatagory->setVisible(sized);
    ClientEntryValues values = ReadControls();
    entry_.UpdateRatingRec(values, BeingCreated);
    if (BestCatagory->currentIndex() != values.sizeIndex) BestCatagory->setCurrentIndex(values.sizeIndex);
}

// The joint type checked is the mode's; a settings record that names
// another (a client handed over) switches to that type's mode.
void TClientform::SetJointGroup() {
    jointgroup->show();
    const char type = context_.Modes.Current().jointType;
    char& stored = entry_.RatingRec.Joint1st2Die;
    // With mode type '1' and '3' in the record, the window switches to the mode of '3' and leaves
    // the checking to that switch. A record without one of '1' to '3' does not switch anything;
    // the mode's own type is checked then.
    if (type && stored != type && stored >= '1' && stored <= '3') {
        SwitchMode(QuotingModes::JointMode(stored));
        return;
    }
    QRadioButton* wanted = type == '2' ? Last2Die : type == '3' ? Last2DiePrem : First2Die;
    QSignalBlocker block(wanted);
    wanted->setChecked(true);
}

void TClientform::JointClick(char type) {
    _HideAnyF2Forms();
    SwitchMode(QuotingModes::JointMode(type));
}

void TClientform::CIGroupClick(int choice) {
    _HideAnyF2Forms();
    SwitchMode(QuotingModes::CriticalIllnessMode(choice));
}

void TClientform::SwitchMode(QuotingMode mode) {
    if (links_.switchMode) links_.switchMode(mode);
}

void TClientform::OldClientNumTabChange(int index) {
    // Rebuilding the tabs in showEvent also emits this signal; without the test the controls would
    // be saved under a client they do not belong to.
    if (loading_ || index < 0) return;
    // The bar has already moved when the signal arrives, but currentTab_ still names the tab whose
    // values are in the controls. Going from 0 to 1 saves client 0, sets currentTab_ to 1 and then
    // loads client 1; in any other order one client would overwrite the other.
    const int old = currentTab_;
    if (old >= 0 && old != index) {
        // Still for the old tab.
        currentTab_ = old;
        FormSaveClient();
    }
    currentTab_ = index;
    FormLoadClientN(index);
    TestFace->setEnabled(!(mode_ == ClientMode::JointLife && index == 1));
}

// Finishes and saves the pending edits, swaps the two stored clients, and shows the current tab
// anew. The health answers are swapped along with them so that they stay with their client.
// Without the save, the reload would discard what was just typed.
void TClientform::SwitchClientClick() {
    NameFixup();
    TestFaceExit();
    FormSaveClient();
    Util::LocSwapClient(0, 1);
    if (links_.health) links_.health->SwapHealthClients();
    FormLoadClient();
}

int TClientform::ClientNum() const { return currentTab_; }

void TClientform::SetClientNum(int n) {
    if (n < 0 || n >= ClientNumTab->count()) return;
    // The bar emits nothing when the index stays the same, so currentTab_ is set directly.
    // Otherwise setCurrentIndex leads through OldClientNumTabChange, which saves the old client
    // and loads the new one.
    if (ClientNumTab->currentIndex() == n) {
        currentTab_ = n;
        return;
    }
    ClientNumTab->setCurrentIndex(n);
}

std::string TClientform::GetClientType(int index) const {
    if (index < 0 || index >= ClientNumTab->count()) return {};
    return Kept(ClientNumTab->tabText(index));
}

bool TClientform::Checked_Male() const { return Male->isChecked(); }
bool TClientform::Checked_Female() const { return Female->isChecked(); }
bool TClientform::Checked_NonSmoker() const { return NonSmoker->isChecked(); }
bool TClientform::Checked_Regular() const {
    return mode_ != ClientMode::JointLife && (Healthcb->currentIndex() == 2 || Healthcb->currentIndex() == 3);
}
bool TClientform::HealthAnalyzer() const {
    return mode_ != ClientMode::JointLife && Healthcb->currentIndex() == HealthAnalyzerIndex;
}

// Writes the tab and then the whole record, and for joint life checks the record's joint type. If
// it matches the type in use, the joint age is worked out again; if not, the window switches to
// the record's mode. Without a record nothing more is done.
void TClientform::btOKClick() {
    FormSaveClient();
    Util::LocSaveInfoRec();
    if (context_.IsJoint) {
        const TInfoRec* record = Util::InfoRec();
        if (record && record->FirstToDie == GetJointClassFirstToDie())
            RecalculateJointAge();
        else if (record)
            SwitchMode(QuotingModes::JointMode(record->FirstToDie));
    }
}

// Saves first, so that whatever the choice starts finds the current entries. The relay to the main
// menu is skipped while the main window is disabled; a missing mainWindowEnabled link counts as
// enabled.
void TClientform::MenuChoice(char choice) {
    btOKClick();
    Util::LocSetMenuChoice(choice);
    if (!links_.mainWindowEnabled || links_.mainWindowEnabled()) {
        Util::LocSetMenuChoice(choice);
        if (links_.mainMenuRelay) links_.mainMenuRelay(choice);
    }
}

// The texts are tidied before they are saved, and the results are marked as outdated before the
// choice is sent, so that the comparison looks up what the window shows.
void TClientform::CompareNow() {
    NameFixup();
    TestFaceExit();
    FormSaveClient();
    if (links_.forceGetResultsNeeded) links_.forceGetResultsNeeded();
    MenuChoice('3');
}

void TClientform::StateSFChange() {
    // Saved before the state changes, because the reload at the end overwrites the controls.
    FormSaveClient();
    Util::LocSaveInfoRec();
    _HideAnyF2Forms();
    const ClientEntry::StateResult result = entry_.ChangeState(std::max(ClientNum(), 0), Kept(StateSF->currentText()));
    // When the change is refused, the message from ChangeState is shown and the client is not
    // loaded again.
    if (!result.stored) {
        if (prompter_) prompter_->Message(Util::ApplicationTitle, result.message);
        return;
    }
    FormSaveClient();
    FormLoadClientN(std::max(ClientNum(), 0));
}

// An empty quote location means that no PXT quote is active. protectPXT is set while a handed-over
// client is being loaded, so that the load does not wipe the location that came with it.
void TClientform::TurnOffPXT() {
    if (protectPXT) return;
    context_.pxtQuoteLocation[0] = '\0';
    lbPXT->hide();
}

void TClientform::ShowPXT() { lbPXT->setVisible(context_.pxtQuoteLocation[0] != '\0'); }

void TClientform::SetTouch(QWidget*, bool, bool) {
    // No on-screen keyboard on this desktop: there is nothing to show.
}

// Looks at the disk at each call, so the analyzer button follows the file when the window is shown
// or resized.
bool TClientform::HealthDatExists() const { return FrameFiles::Exists(Util::PrePendPath() + "Health.Dat"); }

// The title names the mode quoted, also after a switch that does not show
// the window again (critical illness and single life keep one layout).
void TClientform::ShowModeTitle() {
    setWindowTitle(Shown("Enter Client Information " + Util::LocWhoami(context_)));
}

// Adapts the visible groups and checked buttons to the new mode without loading the client again.
void TClientform::ModeSwitched() {
    ShowModeTitle();
    const QuotingModeState& state = context_.Modes.Current();
    const bool criticalIllness = state.family == ModeFamily::CriticalIllness;
    const bool singleLife = state.family == ModeFamily::SingleLife;
    CIGroup->setVisible(criticalIllness);
    StateLabel->setVisible(!criticalIllness);
    StateSF->setVisible(!criticalIllness);
    BestRatingLabel->setVisible(singleLife);
    cbBestRating->setVisible(singleLife);
    // A negative choice means that the mode has no critical illness type; the button checked
    // before is then left alone.
    if (state.criticalIllnessChoice >= 0) {
        QSignalBlocker block(CIButtons);
        if (QAbstractButton* button = CIButtons->button(state.criticalIllnessChoice)) button->setChecked(true);
    }
    if (state.jointType) {
        // The record has to follow the mode here: SetJointGroup takes a differing type in the
        // record as a request to switch the mode.
        entry_.RatingRec.Joint1st2Die = state.jointType;
        QRadioButton* checked = state.jointType == '2' ? Last2Die : state.jointType == '3' ? Last2DiePrem : First2Die;
        QSignalBlocker block(checked);
        checked->setChecked(true);
    }
}

// With no button checked the group reports -1, which counts as the first choice.
int TClientform::CriticalIllnessChoice() const { return std::max(CIButtons->checkedId(), 0); }

// The face list lives in the combo box: it is copied into the editor and replaced by the editor's
// rows on OK; Cancel leaves it untouched.
void TClientform::modifyFaceAmountValues() {
    TEditFaceDefaults* editor = dialogs_.ExistingFaceDefaults();
    if (!editor) return;
    std::vector<std::string> values;
    for (int i = 0; i < TestFace->count(); ++i) values.push_back(Kept(TestFace->itemText(i)));
    editor->LoadGrid(values);
    // Places the editor at the right edge of the face field: with the window at x 100, the field
    // at 90 and a width of 120, it opens at x 310.
    const QPoint at = TestFace->mapTo(this, QPoint(0, 0));
    editor->move(x() + at.x() + TestFace->width(), y() + at.y());
    if (editor->exec() != QDialog::Accepted) return;
    const QString shown = TestFace->currentText();
    TestFace->clear();
    for (const std::string& value : editor->SaveGrid()) TestFace->addItem(Shown(value));
    TestFace->setEditText(shown);
}

// True means the key is used up. It is called from the event filter and from keyPressEvent, so
// both treat keys alike. Alt and Ctrl combinations are passed on, which leaves the Alt shortcuts
// and the edits' copy and paste working.
bool TClientform::CheckForF9(QKeyEvent* event) {
    OrigKey = event->key();
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
    const ClientKeyAction action = ClientKeyFor(KeyOf(*event));
    QWidget* focus = focusWidget();
    switch (action.kind) {
        case ClientKeyAction::PassOn: return false;
        case ClientKeyAction::NextControl:
            // Up and Down step the age that has the focus, Up by +1 and Down by -1. In other
            // controls they are swallowed here without moving the focus.
            if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
                const int delta = event->key() == Qt::Key_Up ? 1 : -1;
                if (focus == ActualAgeText) StepAge(true, delta);
                if (focus == NearestAgeTExt) StepAge(false, delta);
                return true;
            }
            focusNextChild();
            return true;
        case ClientKeyAction::MenuChoice:
            if (action.forceResults && links_.forceGetResultsNeeded) links_.forceGetResultsNeeded();
            // The edits are finished before MenuChoice, because that saves the tab as its first
            // step.
            NameFixup();
            TestFaceExit();
            MenuChoice(action.choice);
            return true;
        case ClientKeyAction::SwapClients: SwitchClientClick(); return true;
        case ClientKeyAction::BirthDate: BirthdateButtonClick(); return true;
        case ClientKeyAction::Swallow: return true;
    }
    return false;
}

bool TClientform::eventFilter(QObject* watched, QEvent* event) {
    // A press on the state label shows the record's state number as two hex digits, with NB or Bs
    // behind it: number 10 gives "0A Bs". Upper case is applied before the suffix is put in, which
    // keeps the small s.
    if (watched == StateLabel && event->type() == QEvent::MouseButtonPress) {
        if (const TInfoRec* record = Util::InfoRec())
            StateLabel->setText(QString("%1 %2").arg(record->xstate_num, 2, 16, QChar('0')).toUpper().arg(
                record->xNewYorkNonBusinessd ? "NB" : "Bs"));
        return false;
    }
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The filter sees events of the whole program; those for widgets of other windows go through
    // untouched.
    if (widget->window() != this) return false;
    // An editable combo box hands its work to an inner line edit, so focus and keys may arrive at
    // either of the two.
    const bool face = widget == TestFace || widget == TestFace->lineEdit();
    if (face && event->type() == QEvent::FocusIn) {
        entry_.FaceTimer = true;
    } else if (face && event->type() == QEvent::FocusOut) {
        TestFaceExit();
    }
    // The first receiver only: a key the focused control ignores comes by again for its parents.
    if (event->type() != QEvent::KeyPress || (widget != focusWidget() && !face)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Asked before the face field's own rules, so that the function keys also work while an amount
    // is being typed.
    if (CheckForF9(key)) return true;
    if (face) return TestFaceKeyDown(key);
    if (widget == Healthcb && (key->modifiers() & Qt::KeypadModifier) &&
        (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus)) {
        // Keypad plus and minus step through the health entries and stop at the ends: minus at
        // index 0 would give -1 and changes nothing, but the key is still swallowed.
        // HealthcbChange is called by hand because setCurrentIndex does not emit activated.
        const int next = Healthcb->currentIndex() + (key->key() == Qt::Key_Plus ? 1 : -1);
        if (next >= 0 && next < Healthcb->count()) {
            Healthcb->setCurrentIndex(next);
            HealthcbChange();
        }
        return true;
    }
    return false;
}

// Catches keys that reach the window itself, for instance when no control has the focus and the
// filter has let them pass.
void TClientform::keyPressEvent(QKeyEvent* event) {
    if (CheckForF9(event)) return;
    QWidget::keyPressEvent(event);
}

void TClientform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (GetClosingFlag() != 0) return;
    mode_ = CurrentClientMode(context_);
    AgentName->setReadOnly(false);
    // Removing and adding tabs emits currentChanged several times; loading_ makes the handler
    // ignore it until the new tabs stand. currentTab_ is then set directly, and client 0 is loaded
    // once below.
    loading_ = true;
    const std::vector<std::string> captions = ClientTabCaptions(mode_);
    while (ClientNumTab->count() > 0) ClientNumTab->removeTab(0);
    for (const std::string& caption : captions) ClientNumTab->addTab(Shown(caption));
    ClientNumTab->setCurrentIndex(0);
    loading_ = false;
    currentTab_ = 0;
    CIGroup->setVisible(mode_ == ClientMode::CriticalIllness);
    StateLabel->setVisible(mode_ != ClientMode::CriticalIllness);
    StateSF->setVisible(mode_ != ClientMode::CriticalIllness);
    btnHealthAnalyser->setVisible(HealthDatExists());
    FormLoadClientN(0);
    // The second client of a joint pair has the field disabled; this showing starts on client 0,
    // so it is enabled again.
    TestFace->setEnabled(true);
    ShowModeTitle();
    TestFace->setFocus();
    TestFace->lineEdit()->selectAll();
    raise();
    activateWindow();
    // Set at the end of the showing: from here on FormSaveClient, resizeEvent and the activation
    // handler do their work.
    HasBeenShown = true;
}

void TClientform::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QWidget::hideEvent(event);
}

void TClientform::closeEvent(QCloseEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    // The next opening starts with insert mode off and without the timer running.
    entry_.TestFaceIns = false;
    entry_.FaceTimer = false;
    QWidget::closeEvent(event);
}

void TClientform::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize can arrive before the window was ever shown; the settings are not written for that.
    if (!HasBeenShown) return;
    Util::SaveDefaultFormIni(context_, *this);
    ShowPXT();
    btnHealthAnalyser->setVisible(HealthDatExists());
}

void TClientform::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || GetClosingFlag() != 0 || !HasBeenShown) return;
    // Activated: a client hand-over file dropped meanwhile comes in and this
    // window shows it, as the quote windows reload it after an import.
    if (isActiveWindow()) {
        if (Util::LoadClientIni(context_, nullptr)) {
            // Loading would otherwise be free to clear the PXT location that the hand-over file
            // has just brought in.
            protectPXT = true;
            FormLoadClient();
            protectPXT = false;
        }
        return;
    }
    // The window has lost the activation: its entries are tidied and saved now, so that the window
    // taking over finds them in the record. The record is written after the tab, since it would
    // otherwise miss the last edits.
    NameFixup();
    ShowPXT();
    FormSaveClient();
    Util::LocSaveInfoRec();
}
