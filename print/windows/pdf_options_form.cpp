/*
 * Builds the options dialog in code and moves values between its widgets, the model and the stored
 * settings. Showing the dialog runs LoadDefaults, which refreshes the model and then the widgets.
 * OK runs Store, which goes the other way and saves; Cancel closes without saving. The two
 * permission boxes also update the model at once when toggled.
 */
#include "print/windows/pdf_options_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "engine/base/text_codes.h"

namespace {
// The model keeps its text in code page 1252 and the widgets use Unicode, so text passes through
// this pair in ShowModel and Store.
QString FromCp1252(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
}  // namespace

TPDFOptions::TPDFOptions(ProgramContext& context, QWidget* parent) : QDialog(parent), context_(context), model_(context) {
    setObjectName("PDFOptions");
    setWindowTitle("PDF Options Form");
    resize(665, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* pdfLabel = new QLabel("<b>Create PDF File Options</b>", this);
    allowCreate_ = new QCheckBox("Allow &Creation of PDF Files", this);
    allowCreate_->setObjectName("AllowPDFCreate");
    autoOpen_ = new QCheckBox("&Open PDF Files after Creating", this);
    autoOpen_->setObjectName("AutoOpen");
    auto* mailLabel = new QLabel("<b>Email Options</b>", this);
    allowEmail_ = new QCheckBox("Allow creation of PDF files attached to &emails", this);
    allowEmail_->setObjectName("AllowPDFemail");
    method_ = new QGroupBox("Email &Method", this);
    method_->setObjectName("gbEmailMethod");
    auto* methodRow = new QHBoxLayout(method_);
    methodGroup_ = new QButtonGroup(this);
    auto* outlook = new QRadioButton("Outlook ", method_);
    auto* other = new QRadioButton("Ot&her", method_);
    // The ids given here are what checkedId returns in Store.
    methodGroup_->addButton(outlook, PdfOptionsModel::Outlook);
    methodGroup_->addButton(other, PdfOptionsModel::Other);
    methodRow->addWidget(outlook);
    methodRow->addWidget(other);
    methodRow->addStretch(1);
    subjectLabel_ = new QLabel("&Subject Line", this);
    subject_ = new QLineEdit(this);
    subject_->setObjectName("Subject");
    // The buddy lets the label's underlined letter move the focus to the field.
    subjectLabel_->setBuddy(subject_);
    bodyLabel_ = new QLabel("Default &Text of Email", this);
    body_ = new QPlainTextEdit(this);
    body_->setObjectName("Body");
    // Without wrapping, a row on screen is one line of the stored body.
    body_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control instead of entering a tab character.
    body_->setTabChangesFocus(true);
    body_->setMinimumHeight(140);
    bodyLabel_->setBuddy(body_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("BitBtn1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("BitBtn2");

    layout->addWidget(pdfLabel);
    layout->addWidget(allowCreate_);
    layout->addWidget(autoOpen_);
    layout->addSpacing(8);
    layout->addWidget(mailLabel);
    layout->addWidget(allowEmail_);
    layout->addWidget(method_);
    layout->addWidget(subjectLabel_);
    layout->addWidget(subject_);
    layout->addWidget(bodyLabel_);
    // The stretch gives the editor the extra height when the dialog grows.
    layout->addWidget(body_, 1);
    layout->addWidget(buttons);

    // toggled also fires when code changes the state, so ShowModel can run these handlers too.
    connect(allowCreate_, &QCheckBox::toggled, this, [this](bool on) {
        model_.AllowPDFCreateClick(on);
        UpdateEnabled();
    });
    connect(allowEmail_, &QCheckBox::toggled, this, [this](bool on) {
        model_.AllowPDFemailClick(on);
        UpdateEnabled();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Saves before the dialog closes, so a caller that continues after it finds the new
        // settings.
        Store();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Shows the model's built-in values for now; the stored ones are read when the dialog is
    // shown.
    ShowModel();
}

void TPDFOptions::ShowModel() {
    allowCreate_->setChecked(model_.AllowPDFCreate);
    autoOpen_->setChecked(model_.AutoOpen);
    allowEmail_->setChecked(model_.AllowPDFemail);
    // Anything but Outlook selects the second button. The ids 0 and 1 must match those given to
    // addButton, since button() returns null for an unknown id.
    methodGroup_->button(model_.EmailMethodIndex == PdfOptionsModel::Outlook ? 0 : 1)->setChecked(true);
    subject_->setText(FromCp1252(model_.Subject));
    QStringList lines;
    for (const std::string& line : model_.Body) lines << FromCp1252(line);
    body_->setPlainText(lines.join('\n'));
    // Needed even with the toggled handlers, which stay silent when a box already has the right
    // state.
    UpdateEnabled();
}

// Disabled fields keep their contents, and Store saves them all the same, so switching mail off
// does not lose the subject or the body.
void TPDFOptions::UpdateEnabled() {
    autoOpen_->setEnabled(allowCreate_->isChecked());
    const bool mail = allowEmail_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{method_, subjectLabel_, subject_, bodyLabel_, body_})
        w->setEnabled(mail);
}

void TPDFOptions::LoadDefaults() {
    Util::LoadDefaultFormIni(context_, *this);
    // The model has to be loaded before ShowModel copies it into the widgets.
    model_.LoadDefaults();
    ShowModel();
}

void TPDFOptions::Store() {
    model_.AllowPDFCreate = allowCreate_->isChecked();
    model_.AutoOpen = autoOpen_->isChecked();
    model_.AllowPDFemail = allowEmail_->isChecked();
    // With no button checked the id is -1, which is stored as Other.
    model_.EmailMethodIndex = methodGroup_->checkedId() == PdfOptionsModel::Outlook ? PdfOptionsModel::Outlook
                                                                                     : PdfOptionsModel::Other;
    model_.Subject = ToCp1252(subject_->text());
    model_.Body.clear();
    // Blank lines survive the split. An emptied editor yields one empty line, so the saved count
    // is at least 1 and the default body does not come back on the next load.
    for (const QString& line : body_->toPlainText().split('\n')) model_.Body.push_back(ToCp1252(line));
    Util::SaveDefaultFormIni(context_, *this);
    // Comes last, once the model has received the widget values.
    model_.Store();
}

void TPDFOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Rereading the settings drops edits left in the widgets by an earlier Cancel.
    LoadDefaults();
}
