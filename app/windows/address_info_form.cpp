/*
 * Shows and stores an address, phone numbers and a check box kept in the program's ini file.
 * showEvent reads them in afresh and done writes them back whatever the dialog's result. Text is
 * converted to code page 1252 on its way to the file. Phone numbers are stored with their
 * punctuation but go back into the mask as bare digits.
 */
#include "app/windows/address_info_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "frame/core/program_context.h"
#include "engine/base/text_codes.h"
#include "platform/ini_file.h"

namespace {

std::string Stored(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QLineEdit* Edit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLineEdit* PhoneEdit(const char* name, QWidget* parent) {
    QLineEdit* edit = Edit(name, parent);
    edit->setInputMask(Addressinfo::PhoneMask);
    edit->setMaxLength(Addressinfo::PhoneMaxLength);
    return edit;
}

// Only the digits of a stored number go back into the mask, in order.
void SetMaskedText(QLineEdit& edit, const std::string& text) {
    QString digits;
    // A stored (555) 123-4567 becomes 5551234567; the mask supplies the punctuation again.
    for (char c : text)
        if (c >= '0' && c <= '9') digits += QChar(c);
    edit.setText(digits);
}

}  // namespace

TAddressInfoForm::TAddressInfoForm(const ProgramContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName("AddressInfoForm");
    setWindowTitle("Address Info");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    address_ = Edit("ebAddress", this);
    cityState_ = Edit("ebAddressCityState", this);
    phone_ = PhoneEdit("mePhoneNumber", this);
    fax_ = PhoneEdit("meFax", this);
    email_ = Edit("ebemail", this);
    // The & letters work as shortcuts because addRow makes each caption the buddy of its field.
    form->addRow("&Street Address", address_);
    form->addRow("&City State Zip", cityState_);
    form->addRow("&Phone", phone_);
    form->addRow("Fa&x", fax_);
    form->addRow("&email", email_);
    layout->addLayout(form);
    include_ = new QCheckBox("&Include this on Product Detail Page of printout?", this);
    include_->setObjectName("cbInclude");
    layout->addWidget(include_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Each call puts its second widget right after its first, so the pairs must be listed in order
    // for the chain to hold.
    setTabOrder(address_, cityState_);
    setTabOrder(cityState_, phone_);
    setTabOrder(phone_, fax_);
    setTabOrder(fax_, email_);
    setTabOrder(email_, include_);
    setTabOrder(include_, buttons->button(QDialogButtonBox::Ok));
}

std::string TAddressInfoForm::MaskedText(const QLineEdit& edit) {
    // displayText keeps the places not yet filled, which text would drop. With only the area code
    // typed, (555) ___-____ is stored with blanks in place of the underscores, so the length stays
    // the same.
    std::string text = Stored(edit.displayText());
    for (char& c : text)
        if (c == '_') c = ' ';
    return text;
}

void TAddressInfoForm::showEvent(QShowEvent* event) {
    const Addressinfo::AddressInfo info = Addressinfo::LoadAddressInfo(IniFile(context_.AppInifile));
    address_->setText(Shown(info.address));
    cityState_->setText(Shown(info.cityState));
    SetMaskedText(*phone_, info.phone);
    SetMaskedText(*fax_, info.fax);
    email_->setText(Shown(info.email));
    include_->setChecked(info.include);
    address_->setFocus();
    QDialog::showEvent(event);
}

void TAddressInfoForm::done(int result) {
    Addressinfo::AddressInfo info;
    // accept, reject and the window's close button come through here, so leaving with Escape saves
    // the edits just as OK does. The fields are read before the base class hides the dialog.
    info.address = Stored(address_->text());
    info.cityState = Stored(cityState_->text());
    info.phone = MaskedText(*phone_);
    info.fax = MaskedText(*fax_);
    info.email = Stored(email_->text());
    info.include = include_->isChecked();
    IniFile ini(context_.AppInifile);
    Addressinfo::SaveAddressInfo(info, ini);
    QDialog::done(result);
}
