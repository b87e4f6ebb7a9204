/*
 * Runs a dialog in which one date, entry_, is edited through a text field, a year box, month tabs
 * and a calendar. Each control hands its change to entry_, and UpdateAll, or obdChange during
 * typing, writes the result back to the controls. The updating flag is raised during such writes,
 * so that signals set off by them are not taken for the user's input. Start should come before the
 * dialog is shown, as showEvent fills the year list and displays what entry_ holds.
 */
#include "quote/widgets/birth_day.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextCharFormat>

#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/xr_edit.h"
#include "platform/prompter.h"

namespace {

const char* const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

TBirthDay::TBirthDay(ProgramContext& context, Prompter* prompter, QWidget* parent)
    : QDialog(parent), context_(context), prompter_(prompter) {
    setObjectName("BirthDay");
    setWindowTitle("Birth Date");
    auto* grid = new QGridLayout(this);

    obd = new TXREdit(this);
    obd->setObjectName("obd");
    obd->setMaxLength(8);
    auto* label = new QLabel("&MM/DD/YY", this);
    label->setBuddy(obd);
    grid->addWidget(label, 0, 0);
    grid->addWidget(obd, 0, 1);

    YearCB = new QComboBox(this);
    YearCB->setObjectName("YearCB");
    YearCB->setEditable(true);
    YearCB->setInsertPolicy(QComboBox::NoInsert);
    YearCB->setMaxVisibleItems(24);
    auto* yearLabel = new QLabel("&Year", this);
    yearLabel->setBuddy(YearCB);
    grid->addWidget(yearLabel, 1, 0);
    grid->addWidget(YearCB, 1, 1);

    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName("MonthCalendar1");
    MonthCalendar1->setNavigationBarVisible(true);
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar1->setStyleSheet(
        "#qt_calendar_navigationbar { background: red; } QCalendarWidget QAbstractItemView { background: silver; }");
    QTextCharFormat plain;
    MonthCalendar1->setDateTextFormat(QDate::currentDate(), plain);
    grid->addWidget(MonthCalendar1, 2, 0, 1, 2);

    MonthTab = new QTabBar(this);
    MonthTab->setObjectName("MonthTab");
    for (const char* name : MonthNames) MonthTab->addTab(name);
    MonthTab->setExpanding(false);
    MonthTab->setUsesScrollButtons(false);
    MonthTab->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(MonthTab, 3, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("BitBtn1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("BitBtn2");
    grid->addWidget(buttons, 4, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(obd, &TXREdit::OnChange, this, [this] { obdChange(); });
    // Picking from the list and leaving the field can both report one choice; YearCBChange drops
    // the second, as the year then equals entry_'s.
    connect(YearCB, &QComboBox::activated, this, [this] { YearCBChange(); });
    connect(YearCB->lineEdit(), &QLineEdit::editingFinished, this, [this] { YearCBChange(); });
    // tabBarClicked comes only from the mouse, so setCurrentIndex in UpdateAll does not bring it
    // about. The index is -1 for a click beside the tabs.
    connect(MonthTab, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0) return;
        entry_.ChooseMonthTab(index);
        UpdateAll();
    });
    connect(MonthCalendar1, &QCalendarWidget::clicked, this, [this](QDate date) {
        if (updating) return;
        entry_.ChooseCalendarDate(date.year(), date.month(), date.day());
        UpdateAll();
        TellCentury();
    });
    obd->installEventFilter(this);
}

void TBirthDay::Start(const BirthDateEntry& entry) {
    entry_ = entry;
    UpdateAll();
}

void TBirthDay::UpdateAll() {
    if (updating) return;
    updating = true;
    const std::string text = entry_.UpdateAll();
    MonthCalendar1->setSelectedDate(QDate(entry_.year, entry_.month, entry_.day));
    MonthTab->setCurrentIndex(entry_.month - 1);
    YearCB->setEditText(QString::number(entry_.year));
    obd->setText(QString::fromStdString(text));
    updating = false;
}

// Selects the character at the caret so that the next digit typed replaces it instead of pushing
// the rest along. With 8 characters, caret 3 selects the fourth; caret 8 selects nothing and just
// stands at the end.
void TBirthDay::SelectOne(int caret) {
    const int length = static_cast<int>(obd->text().size());
    caret = std::clamp(caret, 0, length);
    if (caret < length)
        obd->setSelection(caret, 1);
    else
        obd->setCursorPosition(caret);
}

void TBirthDay::obdChange() {
    if (updating) return;
    const int caret = obd->hasSelectedText() ? obd->selectionStart() : obd->cursorPosition();
    const BirthDateEntry::EntryChange change = entry_.Changed(obd->text().toStdString(), caret);
    if (change.rewrite) {
        updating = true;
        // An entry in the middle of typing may not be a full date yet: a day below 1 is shown as
        // day 1, and a month of 0 or 13 picks the Jan or Dec tab.
        MonthCalendar1->setSelectedDate(QDate(entry_.year, entry_.month, std::max(entry_.day, 1)));
        MonthTab->setCurrentIndex(std::clamp(entry_.month, 1, 12) - 1);
        YearCB->setEditText(QString::number(entry_.year));
        obd->setText(QString::fromStdString(change.text));
        updating = false;
        SelectOne(change.caret);
    } else if (change.caret != caret) {
        SelectOne(change.caret);
    }
}

void TBirthDay::YearCBChange() {
    if (updating) return;
    bool ok = false;
    const int year = YearCB->currentText().trimmed().toInt(&ok);
    if (!ok) {
        if (prompter_)
            prompter_->Error(Util::ApplicationTitle,
                             "'" + YearCB->currentText().toStdString() + "' is not a valid integer value");
        // Puts the year of entry_ back in place of the bad text.
        UpdateAll();
        return;
    }
    // Also keeps the century note from being told again for a year already taken.
    if (year == entry_.year) return;
    entry_.ChooseYear(year);
    UpdateAll();
    TellCentury();
}

void TBirthDay::TellCentury() {
    if (entry_.CenturyNote.empty()) return;
    if (prompter_) prompter_->Message(Util::ApplicationTitle, entry_.CenturyNote);
}

bool TBirthDay::eventFilter(QObject* watched, QEvent* event) {
    if (watched != obd || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace) {
        // Backspace only moves the caret back, so the characters already there keep their places.
        // The Left key sent comes through this filter again and passes, since it carries no text.
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(obd, &left);
        return true;
    }
    const QString typed = key->text();
    // Printable characters other than digits are swallowed, the slash included; keys without
    // printable text, such as the arrows or Tab, go on to the field.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isDigit()) return true;
    return false;
}

void TBirthDay::showEvent(QShowEvent* event) {
    updating = true;
    // Refilling the list changes the box's text, so UpdateAll must come after it to show entry_'s
    // year.
    YearCB->clear();
    for (const std::string& year : BirthDateEntry::YearList()) YearCB->addItem(QString::fromStdString(year));
    updating = false;
    Util::LoadDefaultFormIni(context_, *this);
    UpdateAll();
    QDialog::showEvent(event);
    obd->setFocus();
    SelectOne(0);
}

void TBirthDay::hideEvent(QHideEvent* event) {
    // Both OK and Cancel hide the dialog, so its place is saved either way.
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}
