#pragma once
// The About box: title, today's date, the version, the data's dates, the
// maker's notices and a button that starts a mail to support. Texts come from
// the About functions; this class shows them.

#include <QDialog>

#include "app/core/about_box.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
struct FrameServices;
struct ProgramContext;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // Today's and the rate update's dates come from context at each showing;
    // the mail to support goes through services.
    TAboutBox(ProgramContext& context, const FrameServices& services, QWidget* parent = nullptr);

    // Writes the version caption into Version.
    void SetVersion();
    // A mail to support whose version line is the caption followed by text.
    void AboutsEmailWemb(const std::string& text);

    // The activation's texts; the mid-month line hides without a date.
    void ShowTexts(const About::AboutTexts& texts);

    QLabel* Version() const { return version_; }
    QLabel* ReleaseDate() const { return releaseDate_; }
    QLabel* MidMonthLabel() const { return midMonthLabel_; }
    QLabel* MidMonthDate() const { return midMonthDate_; }
    QLabel* TodayDate() const { return today_; }
    QPlainTextEdit* Contact() const { return contact_; }
    QPushButton* EmailButton() const { return email_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::string> ContactMemo() const;

    ProgramContext& context_;
    const FrameServices& services_;
    QLabel* today_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* releaseDate_ = nullptr;
    QLabel* midMonthLabel_ = nullptr;
    QLabel* midMonthDate_ = nullptr;
    QPlainTextEdit* contact_ = nullptr;
    QPushButton* email_ = nullptr;
};
