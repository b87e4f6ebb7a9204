/*
 * Builds a dialog whose fixed parts are laid out once in the constructor, while the dates and the
 * version are written anew at each showing. Both ways of mailing support take their text from the
 * widgets, the notices through ContactMemo and the version line from its label, so a mail carries
 * what is on screen. The form's ini is loaded on show and saved on hide.
 */
#include "app/windows/about_box_form.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "app/core/about_box.h"
#include "frame/core/email_routines.h"
#include "frame/widgets/form_ini.h"
#include "frame/core/process_setup.h"
#include "frame/core/support_contact.h"
#include "frame/widgets/shown_text.h"
#include "engine/base/text_codes.h"

namespace {

// The plain text format keeps Qt from reading a caption as rich text, so a < in it shows as
// written.
QLabel* PlainLabel(const QString& text, QWidget* parent, const char* name = "") {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TAboutBox::TAboutBox(ProgramContext& context, const FrameServices& services, QWidget* parent)
    : QDialog(parent), context_(context), services_(services) {
    setObjectName("AboutBox");
    setWindowTitle("About Vellomark Quotation System");
    auto* layout = new QVBoxLayout(this);

    auto* title = PlainLabel("Vellomark Quotation System", this);
    title->setObjectName("ProductName");
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    grid->addWidget(PlainLabel("Today is:", this, "Label1"), 0, 0);
    today_ = PlainLabel({}, this);
    today_->setObjectName("TodayDate");
    grid->addWidget(today_, 0, 1);
    version_ = PlainLabel("Version  8.00", this);
    version_->setObjectName("Version");
    // QLabel has no clicked signal, so presses on the version reach the dialog through
    // eventFilter.
    version_->installEventFilter(this);
    grid->addWidget(version_, 1, 0, 1, 2);
    grid->addWidget(PlainLabel("Rate update for :", this, "Label2"), 2, 0);
    releaseDate_ = PlainLabel({}, this);
    releaseDate_->setObjectName("ReleaseDate");
    grid->addWidget(releaseDate_, 2, 1);
    midMonthLabel_ = PlainLabel("Midmonth Update:", this, "Label3");
    grid->addWidget(midMonthLabel_, 3, 0);
    midMonthDate_ = PlainLabel({}, this);
    midMonthDate_->setObjectName("midMonthDate");
    grid->addWidget(midMonthDate_, 3, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    contact_ = new QPlainTextEdit(this);
    contact_->setObjectName("Contact");
    contact_->setReadOnly(true);
    contact_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList lines;
    for (const std::string& line : About::ContactLines(context_)) lines << Shown(line);
    contact_->setPlainText(lines.join('\n'));
    layout->addWidget(contact_, 1);

    auto* buttons = new QDialogButtonBox(this);
    email_ = buttons->addButton(Shown(Util::SupportEmail(context_)), QDialogButtonBox::ActionRole);
    email_->setObjectName("EmailButton");
    // With auto-default on, Enter would start a mail whenever this button has the focus; without
    // it, Enter goes to OK.
    email_->setAutoDefault(false);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(email_, &QPushButton::clicked, this, [this] {
        // Reads the label at the moment of the click: if it is showing the compile date, the mail
        // carries that text.
        Util::EmailWemb(context_, services_, ContactMemo(), version_->text().toStdString());
    });
    layout->addWidget(buttons);
    resize(420, 340);
}

std::vector<std::string> TAboutBox::ContactMemo() const {
    std::vector<std::string> memo;
    // split keeps empty parts, so blank lines stay in place and an empty box gives one empty
    // string, not an empty memo.
    for (const QString& line : contact_->toPlainText().split('\n')) memo.push_back(Utf8ToCp1252(line.toStdString()));
    return memo;
}

void TAboutBox::SetVersion() { version_->setText(QString::fromStdString(About::VersionCaption(About::CompileDate()))); }

void TAboutBox::AboutsEmailWemb(const std::string& text) {
    Util::EmailWemb(context_, services_, ContactMemo(),
                    Utf8ToCp1252(version_->text().toStdString()) + text);
}

void TAboutBox::ShowTexts(const About::AboutTexts& texts) {
    today_->setText(Shown(texts.today));
    releaseDate_->setText(Shown(texts.releaseDate));
    midMonthDate_->setText(Shown(texts.midMonthDate));
    // Caption and date hide together, or the caption would stand there without its date.
    midMonthLabel_->setVisible(texts.midMonthShown);
    midMonthDate_->setVisible(texts.midMonthShown);
}

void TAboutBox::showEvent(QShowEvent* event) {
    // The fixed position goes first, so the ini load after it has the last word on anything it
    // sets.
    move(34, 49);
    Util::LoadDefaultFormIni(context_, *this);
    SetVersion();
    ShowTexts(About::ActivationTexts(context_));
    QDialog::showEvent(event);
}

void TAboutBox::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == version_ && event->type() == QEvent::MouseButtonPress) {
        const QFontMetrics metrics(version_->font());
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        // Both widths are measured in the label's own font, so the tested spot moves with the font
        // size. A press elsewhere puts the version caption back, which also ends an earlier
        // showing of the compile date.
        if (About::ClickShowsCompileDate(x, metrics.horizontalAdvance("8.00."), metrics.horizontalAdvance("8.00..")))
            version_->setText(Shown("Compiled " + About::CompileDate()));
        else
            SetVersion();
        // The press ends here and does not reach the label.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
