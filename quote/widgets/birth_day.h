#pragma once
// TBirthDay, "Birth Date": a client's birth date typed as MM/DD/YY, picked
// from a year list and a row of month tabs, or clicked on a calendar; the
// three stay in step. BirthDateEntry holds the behaviour.

#include <QDialog>

#include "quote/client/birth_date_entry.h"

class Prompter;
class QCalendarWidget;
class QComboBox;
class QTabBar;
class TXREdit;
struct ProgramContext;

class TBirthDay : public QDialog {
    Q_OBJECT
public:
    // prompter: where the century note and a bad year go; null asks nothing.
    // The context keeps the dialog's place between showings.
    TBirthDay(ProgramContext& context, Prompter* prompter, QWidget* parent = nullptr);

    // Takes the starting date; the dialog shows it when it is shown.
    void Start(const BirthDateEntry& entry);
    const BirthDateEntry& Entry() const { return entry_; }
    // Brings every control in line with the date.
    void UpdateAll();

    TXREdit* obd;
    QComboBox* YearCB;
    QCalendarWidget* MonthCalendar1;
    QTabBar* MonthTab;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void obdChange();
    void YearCBChange();
    // Tells the agent when the year chosen was read a century back.
    void TellCentury();
    void SelectOne(int caret);

    ProgramContext& context_;
    Prompter* prompter_;
    BirthDateEntry entry_;
    bool updating = false;
};
