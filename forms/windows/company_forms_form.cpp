/*
 * Builds the company forms dialog and joins its widgets to model_, which holds the choices and the
 * list. Most user actions run through Do, which reports an exception and then lets ShowModel copy
 * the model's state back into the widgets. Tick changes made directly in model_.list need a
 * Refresh of listModel_ to be seen. Column widths and sort mode pass to the list's delegate
 * through columns_. The constructor loads the tables; the list itself is filled at each showing by
 * InitializeFormDataIfNeeded. The event filter handles tick boxes, the copy menu, hints and the
 * wheel.
 */
#include "forms/windows/company_forms_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <exception>
#include <new>

#include "frame/core/engine_wrappers.h"
#include "forms/windows/form_classes_form.h"
#include "forms/windows/form_email_form.h"
#include "frame/widgets/form_ini.h"
#include "forms/windows/forms_use_agree_form.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "engine/base/text_codes.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"

namespace {

// The object name is more than a label: Button finds the buttons by it. The parent widget owns the
// button.
QPushButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

QLabel* Heading(QWidget* parent, const char* name, const char* caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setMinimumWidth(20);
    return label;
}

}  // namespace

// The widgets are made first, then the model's callbacks and the signal connections. Create runs
// after them, because the ShowModel that follows it touches widgets from the whole window.
TCompanyFormUnit::TCompanyFormUnit(ProgramContext& context, FormsWindowModel::Services services,
                                   TFormEmail1* editor, QWidget* parent)
    : QDialog(parent),
      context_(context),
      prompter_(services.prompter),
      editor_(editor),
      model_(Util::PrePendPath(), context, services) {
    setObjectName("CompanyFormUnit");
    setWindowTitle("Company Forms");
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName("ComboBox1");
    comboBox1_->setMaxVisibleItems(35);
    comboBox1_->setMinimumWidth(260);
    top->addWidget(comboBox1_);
    stateCB_ = new QComboBox(this);
    stateCB_->setObjectName("StateCB");
    top->addWidget(stateCB_);
    formCatcb_ = new QComboBox(this);
    formCatcb_->setObjectName("FormCatcb");
    formCatcb_->setMinimumWidth(180);
    top->addWidget(formCatcb_);
    QPushButton* copyright = AddButton(this, top, "copyright", "Copyright Notice");
    QPushButton* emailSetup = AddButton(this, top, "emailsetup", "Email Editor");
    layout->addLayout(top);

    auto* searchRow = new QHBoxLayout;
    searchString_ = new QLineEdit(this);
    searchString_->setObjectName("SearchString");
    searchRow->addWidget(searchString_);
    search_ = AddButton(this, searchRow, "Search", "Search");
    // Hidden while all categories are listed, since both searches would then cover the same rows.
    search_->setVisible(false);
    searchAll_ = AddButton(this, searchRow, "SearchAllCategories", " Search All Categories ");
    QPushButton* classes = AddButton(this, searchRow, "Classes", "Classes");
    layout->addLayout(searchRow);

    auto* headingRow = new QHBoxLayout;
    checkBox1_ = new QCheckBox("Check All", this);
    checkBox1_->setObjectName("CheckBox1");
    headingRow->addWidget(checkBox1_);
    headings_ = new QSplitter(Qt::Horizontal, this);
    descriptionPanel_ = Heading(headings_, "FormDescriptionPanel", "Form Description");
    commentPanel_ = Heading(headings_, "Panel8", "Comment");
    // A QLabel has no click signal, so the event filter takes the mouse release on this heading.
    commentPanel_->installEventFilter(this);
    fileNamePanel_ = Heading(headings_, "FileNamePanel", "File Name");
    // This order fixes the places in sizes(): 0 description, 1 comment, 2 file name. SaveWidths
    // and InitializeFormDataIfNeeded rely on them.
    headings_->addWidget(descriptionPanel_);
    headings_->addWidget(commentPanel_);
    headings_->addWidget(fileNamePanel_);
    headingRow->addWidget(headings_, 1);
    headings_->setFixedHeight(24);
    layout->addLayout(headingRow);

    listModel_ = new FormsListModel(model_.list, model_.classes, this);
    // The list's place stays while the agreement hides the list.
    auto* listPlace = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listPlace);
    listLayout->setContentsMargins(0, 0, 0, 0);
    displayList_ = new QListView(listPlace);
    displayList_->setObjectName("DisplayList");
    displayList_->setModel(listModel_);
    // The view does not own its delegate; the parent given here does. The delegate is handed
    // columns_, which the window updates when widths or order change.
    displayList_->setItemDelegate(new FormsListDelegate(columns_, displayList_));
    displayList_->setUniformItemSizes(false);
    displayList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse events of an item view arrive at its viewport, so the filter sits there and not on the
    // view.
    displayList_->viewport()->installEventFilter(this);
    // Without tracking, move events would come only with a button held, and the hints would not
    // follow the mouse.
    displayList_->viewport()->setMouseTracking(true);
    listLayout->addWidget(displayList_);
    layout->addWidget(listPlace, 1);

    actionBar_ = new QWidget(this);
    actionBar_->setObjectName("ActionBar");
    auto* actions = new QHBoxLayout(actionBar_);
    actions->setContentsMargins(0, 0, 0, 0);
    QPushButton* byDescription = AddButton(actionBar_, actions, "SortByDescription", "Sort by Form Description");
    byDescription->setEnabled(false);
    QPushButton* byFileName = AddButton(actionBar_, actions, "SortByFilename", "Sort by Filename");
    QPushButton* saveDefault = AddButton(actionBar_, actions, "SaveDefault", "Save Default");
    QPushButton* clearAll = AddButton(actionBar_, actions, "ClearAll", "Clear All");
    QPushButton* checkAll = AddButton(actionBar_, actions, "CheckAllButton", "Check All");
    QPushButton* download = AddButton(actionBar_, actions, "Downloadbt", "Download");
    QPushButton* print = AddButton(actionBar_, actions, "Button5", "Print");
    QPushButton* open = AddButton(actionBar_, actions, "Button1", "Open ");
    templateDropDown_ = new QComboBox(actionBar_);
    templateDropDown_->setObjectName("TemplateDropDown");
    actions->addWidget(templateDropDown_);
    QPushButton* email = AddButton(actionBar_, actions, "EmailForms", "Email ");
    layout->addWidget(actionBar_);

    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    const char* copies[] = {"Copy Form Description", "Copy Comment", "Copy Filename", "Copy All"};
    for (int i = 0; i < 4; ++i) connect(popup_->addAction(copies[i]), &QAction::triggered, this, [this, i] { Copy(i); });

    model_.editor = editor_ ? &editor_->Templates() : nullptr;
    model_.askAgreement = [this](const std::vector<std::string>& lines) {
        if (!agreement_) {
            agreement_ = new (std::nothrow) TFormsUseAgreement(this);
            if (!agreement_) Util::NoResourcesException();
        }
        TFormsUseAgreement* agreement = agreement_;
        if (!agreement) return false;
        // The one dialog serves later companies too, so its lines are set at each asking and the
        // connection below is single-shot; a lasting one would add a further handler each time.
        agreement->SetLines(lines);
        // Modal without a nested loop: the agreement is made when it is given.
        connect(
            agreement, &QDialog::finished, this,
            [this](int result) {
                if (result != QDialog::Accepted) return;
                model_.AgreementMade();
                ShowModel();
            },
            Qt::SingleShotConnection);
        agreement->open();
        agreement->activateWindow();
        // Tells the model that there is no consent yet; it keeps the list hidden until the handler
        // above runs.
        return false;
    };
    model_.companyDisabled = [](const std::string& code) { return IsCompDisabled(code.c_str()) != 0; };

    // activated fires on a user's choice and not on setCurrentIndex, so ShowModel cannot set off
    // another rebuild through these boxes.
    connect(comboBox1_, &QComboBox::activated, this, [this](int index) { Do([&] { model_.CompanyChosen(index); }); });
    connect(stateCB_, &QComboBox::activated, this, [this](int index) { Do([&] { model_.StateChosen(index); }); });
    connect(formCatcb_, &QComboBox::activated, this, [this](int index) {
        Do([&] { model_.CategoryChosen(index); });
        // Read after Do, because CategoryChosen may have moved the index past a group heading. At
        // category 0 one button is left, called "Search"; otherwise the two buttons offer both
        // scopes.
        search_->setVisible(model_.catalogue.CategoryIndex != 0);
        searchAll_->setText(model_.catalogue.CategoryIndex != 0 ? "Search All Categories" : "Search");
    });
    connect(byFileName, &QPushButton::clicked, this, [this, byFileName, byDescription] {
        Do([&] { model_.SetSorted(true); });
        byFileName->setEnabled(false);
        byDescription->setEnabled(true);
    });
    connect(byDescription, &QPushButton::clicked, this, [this, byFileName, byDescription] {
        Do([&] { model_.SetSorted(false); });
        byFileName->setEnabled(true);
        byDescription->setEnabled(false);
    });
    connect(saveDefault, &QPushButton::clicked, this, [this] { Do([&] { model_.SaveDefault(); }); });
    // Does not go through Do, because only the ticks change and nothing but the list needs
    // drawing.
    auto tickAll = [this](bool ticked) {
        model_.list.TickAll(ticked);
        listModel_->Refresh();
    };
    connect(clearAll, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
    connect(checkAll, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(checkBox1_, &QCheckBox::clicked, this, [this, tickAll](bool ticked) {
        if (!DisableAllClear) tickAll(ticked);
    });
    connect(download, &QPushButton::clicked, this, [this, download] {
        // The first processEvents lets the button be drawn disabled before the fetch starts. The
        // second delivers clicks made meanwhile while the button is still disabled, so they do not
        // start another download.
        download->setEnabled(false);
        QCoreApplication::processEvents();
        Act(FormsWindowModel::Action::Download);
        QCoreApplication::processEvents();
        download->setEnabled(true);
    });
    connect(print, &QPushButton::clicked, this, [this] { Act(FormsWindowModel::Action::Print); });
    connect(open, &QPushButton::clicked, this, [this] { Act(FormsWindowModel::Action::Open); });
    connect(email, &QPushButton::clicked, this, [this] { Act(FormsWindowModel::Action::Email); });
    // This signal also fires on changes from code, so ShowModel blocks it while it refills the
    // box; otherwise clear() would put -1 into templateIndex.
    connect(templateDropDown_, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.templateIndex = index; });
    connect(displayList_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid() || model_.list.Row(index.row()).Heading()) return;
        model_.current = index.row();
        Act(FormsWindowModel::Action::OpenCurrent);
    });
    // The selection model is created by setModel, so this connection must come after it. Moves by
    // keyboard, mouse or code end here, which keeps model_.current and the copy texts in step with
    // the view.
    connect(displayList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                model_.current = index.isValid() ? index.row() : -1;
                TakeCurrent();
            });
    auto runSearch = [this](bool all) {
        Do([&] {
            if (all)
                model_.SearchAllCategories(Kept(searchString_->text()));
            else
                model_._SearchClick(Kept(searchString_->text()), false);
        });
    };
    connect(search_, &QPushButton::clicked, this, [runSearch] { runSearch(false); });
    connect(searchAll_, &QPushButton::clicked, this, [runSearch] { runSearch(true); });
    // Enter follows the scope on offer: the current category while Search is visible, otherwise
    // the search over all categories.
    connect(searchString_, &QLineEdit::returnPressed, this, [this] {
        (search_->isVisible() ? search_ : searchAll_)->click();
    });
    connect(copyright, &QPushButton::clicked, this, [this] {
        if (prompter_) prompter_->Message(Util::ApplicationTitle, FormsWindowModel::CopyrightNotice);
    });
    connect(emailSetup, &QPushButton::clicked, this, [this] {
        if (editor_) editor_->exec();
        model_.LoadTemplateNames();
        ShowModel();
    });
    connect(classes, &QPushButton::clicked, this, [this] {
        if (!classes_) {
            classes_ = new (std::nothrow) TClassesForm(context_, this);
            if (!classes_) Util::NoResourcesException();
        }
        TClassesForm* dialog = classes_;
        if (!dialog) return;
        // The dialog edits a copy of the class table. It is copied back on acceptance alone, so
        // cancelling leaves the model's classes and ticks as they were.
        dialog->Table() = model_.classes;
        if (dialog->exec() == QDialog::Accepted) {
            model_.classes = dialog->Table();
            model_.LoadFromClasses();
            listModel_->Refresh();
        }
    });
    connect(headings_, &QSplitter::splitterMoved, this, [this] {
        SaveWidths();
        listModel_->Refresh();
    });

    // Enter belongs to the search text and the list, never to a default button.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

    // FormCreate.
    Do([&] { model_.Create(); });
    move(0, 0);
    resize(1024, 768);
}

// ShowModel and eventFilter use the result directly, so a button's object name and the name asked
// for must change together.
QPushButton* TCompanyFormUnit::Button(const char* objectName) const {
    return findChild<QPushButton*>(objectName);
}

// Runs one model step. ShowModel follows even after a reported exception, so the widgets show
// whatever state the step left behind. Exceptions not derived from std::exception pass through,
// and without a prompter the message is dropped.
void TCompanyFormUnit::Do(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        if (prompter_) prompter_->Error(Util::ApplicationTitle, e.what());
    }
    ShowModel();
}

void TCompanyFormUnit::InitializeFormDataIfNeeded() {
    const TInfoRec* record = Util::InfoRec();
    const int state = record ? record->xstate_num : 0;
    Do([&] { model_.InitializeFormDataIfNeeded(state); });
    const IniFile ini = model_.FormIni();
    const int description = ini.ReadInteger("FormDescription", "Width", width() / 2);
    const int fileName = ini.ReadInteger("FileName", "Width", 150);
    // The comment column gets what the other two leave, but at least 80: of 700 in total, 400 and
    // 150 leave 150; of 600 they leave 50, which becomes 80.
    headings_->setSizes({description, std::max(80, headings_->width() - description - fileName), fileName});
    columns_.description = description;
    // Read back from the splitter, because setSizes fits the requested widths to the room there
    // is.
    columns_.comment = headings_->sizes()[1];
}

void TCompanyFormUnit::showEvent(QShowEvent* event) {
    move(0, 30);
    resize(813, 493);
    Util::LoadDefaultFormIni(context_, *this);
    // Set before the fill below, because SelectCompany builds the list by it.
    model_.Sorted = false;
    model_.catalogue.CategoryIndex = 0;
    model_.catalogue.Cat = "**";
    searchAll_->setText("Search");
    InitializeFormDataIfNeeded();
    QDialog::showEvent(event);
}

void TCompanyFormUnit::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}

void TCompanyFormUnit::SaveWidths() {
    const QList<int> sizes = headings_->sizes();
    columns_.description = sizes[0];
    columns_.comment = sizes[1];
    // The comment width is not saved; InitializeFormDataIfNeeded works it out as the remainder.
    IniFile ini = model_.FormIni();
    ini.WriteInteger("FormDescription", "Width", sizes[0]);
    ini.WriteInteger("FileName", "Width", sizes[2]);
}

// Copies the model's state into the widgets. showing_ ends a nested call at once, before it could
// refill boxes the outer call is still working on.
void TCompanyFormUnit::ShowModel() {
    if (showing_) return;
    showing_ = true;
    {
        const QSignalBlocker b1(comboBox1_), b2(stateCB_), b3(formCatcb_), b4(templateDropDown_);
        if (comboBox1_->count() != static_cast<int>(model_.companyNames.size())) {
            comboBox1_->clear();
            for (const std::string& name : model_.companyNames) comboBox1_->addItem(Shown(name).trimmed());
        }
        comboBox1_->setCurrentIndex(model_.companyIndex);
        if (stateCB_->count() != static_cast<int>(model_.stateNames.size())) {
            stateCB_->clear();
            for (const std::string& name : model_.stateNames) stateCB_->addItem(Shown(name));
        }
        stateCB_->setCurrentIndex(model_.stateIndex);
        formCatcb_->clear();
        for (const std::string& entry : model_.catalogue.Categories) {
            // Drops the two-character code and its "|": "**|Show All Categories" appears as " Show
            // All Categories".
            formCatcb_->addItem(Shown(" " + (entry.size() > 3 ? entry.substr(3) : std::string())));
            const int i = formCatcb_->count() - 1;
            // Group headings, marked by "*" as second character, stand out by colour and centring.
            // Entry 0 has the mark too but is a real choice, so it is set in bold instead.
            if (i > 0 && entry.size() > 1 && entry[1] == '*') {
                formCatcb_->setItemData(i, QColor(Qt::cyan), Qt::BackgroundRole);
                formCatcb_->setItemData(i, Qt::AlignCenter, Qt::TextAlignmentRole);
            }
            if (i == 0) {
                QFont bold = formCatcb_->font();
                bold.setBold(true);
                formCatcb_->setItemData(i, bold, Qt::FontRole);
            }
        }
        formCatcb_->setCurrentIndex(model_.catalogue.CategoryIndex);
        templateDropDown_->clear();
        for (const std::string& name : model_.templateNames) templateDropDown_->addItem(Shown(name));
        templateDropDown_->setCurrentIndex(model_.templateIndex);
        templateDropDown_->setVisible(model_.templateNames.size() > 1);
    }
    Button("EmailForms")->setEnabled(!model_.templateNames.empty());
    Button("SaveDefault")->setEnabled(model_.saveDefaultEnabled);
    setWindowTitle(Shown(model_.caption));
    actionBar_->setVisible(model_.listVisible);
    displayList_->setVisible(model_.listVisible);
    columns_.sorted = model_.Sorted;
    ShowList();
    showing_ = false;
}

// Returns early on an empty list, where FirstTicked's 0 would name no row. A valid current row is
// selected, and a change of row updates the copy texts through currentChanged; otherwise the first
// ticked row is scrolled to the top without being selected.
void TCompanyFormUnit::ShowList() {
    listModel_->Refresh();
    if (model_.list.Count() == 0) return;
    const int current = model_.current;
    if (current >= 0 && current < model_.list.Count()) {
        const QModelIndex index = listModel_->index(current);
        displayList_->setCurrentIndex(index);
        displayList_->scrollTo(index);
    } else {
        displayList_->scrollTo(listModel_->index(model_.list.FirstTicked()), QAbstractItemView::PositionAtTop);
    }
}

void TCompanyFormUnit::TakeCurrent() {
    const int row = model_.current;
    // On a heading or without a row the earlier texts stay, so the copy menu still gives the last
    // form.
    if (row < 0 || row >= model_.list.Count() || model_.list.Row(row).Heading()) return;
    const FormsRow& form = model_.list.Row(row);
    CurrentFormDescription = form.Description();
    CurrentComment = " " + form.Comment();
    std::string name = form.name;
    const size_t first = name.find_first_not_of(' ');
    // Trims blanks at both ends: in "  a.pdf " first is 2 and the last letter is at 6, so 5
    // characters are kept. A name of blanks alone gives an empty text.
    CurrentFilename = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// what is the place of the entry in the popup menu, so the texts must keep the order of the menu's
// captions.
void TCompanyFormUnit::Copy(int what) {
    const std::string texts[] = {CurrentFormDescription, CurrentComment, CurrentFilename,
                                 CurrentFormDescription + " " + CurrentComment + " " + CurrentFilename};
    QApplication::clipboard()->setText(Shown(texts[what]));
}

void TCompanyFormUnit::Act(FormsWindowModel::Action action) {
    Do([&] { model_.HandleSelected(action); });
}

// Returning true uses the event up here, so the watched widget never sees it; other events go on
// to QDialog.
bool TCompanyFormUnit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == commentPanel_ && event->type() == QEvent::MouseButtonRelease) {
        // The "Comment" heading lists in catalogue order again.
        Do([&] { model_.SetSorted(false); });
        Button("SortByFilename")->setEnabled(true);
        Button("SortByDescription")->setEnabled(false);
        return true;
    }
    // The null test matters while the constructor runs, as the comment heading is filtered before
    // the list exists.
    if (!displayList_ || watched != displayList_->viewport()) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        displayList_->viewport()->update();
        const QModelIndex index = displayList_->indexAt(mouse->position().toPoint());
        // The rows keep their ticks: "Check All" only shows that it no longer holds.
        DisableAllClear = true;
        checkBox1_->setChecked(false);
        DisableAllClear = false;
        if (mouse->button() == Qt::RightButton) {
            // The press is used up, so a right click does not move the selection: the menu copies
            // the texts of the form already taken as current.
            popup_->popup(mouse->globalPosition().toPoint());
            return true;
        }
        // The left 20 pixels count as the tick box. The view does not see this press, so the row
        // is made current by hand, with an index fetched anew after Refresh.
        if (index.isValid() && mouse->position().x() <= 20) {
            model_.list.ClickTickBox(index.row());
            listModel_->Refresh();
            displayList_->setCurrentIndex(listModel_->index(index.row()));
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove) {
        // The row's comment shows at once at the cursor and stays 10 s.
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = displayList_->indexAt(mouse->position().toPoint());
        const QString comment = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
        // Compared with the last hint so that moving within one row does not raise the tip again
        // at each step.
        if (comment != lastHint_) {
            lastHint_ = comment;
            if (!comment.isEmpty())
                QToolTip::showText(mouse->globalPosition().toPoint(), comment, displayList_->viewport(),
                                   displayList_->visualRect(index), HintHidePause);
        }
    }
    if (event->type() == QEvent::ToolTip) return true;  // shown from the mouse move
    if (event->type() == QEvent::Wheel) {
        // Within this list only: a wheel turn moves the selection like an arrow key.
        auto* wheel = static_cast<QWheelEvent*>(event);
        // One wheel event sends one key press, whatever its size: a delta of -120 sends Down, +120
        // sends Up. sendEvent returns after delivery, so the key event can live on the stack.
        const int key = wheel->angleDelta().y() < 0 ? Qt::Key_Down : Qt::Key_Up;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(displayList_, &press);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
