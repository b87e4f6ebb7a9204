#pragma once
// The "Address Info" dialog: the agent's address, telephone, fax and e-mail
// for printouts. Shown, it reads app.prm; closed by any means, it writes the
// fields back.

#include <QDialog>

#include "app/core/address_info.h"

class QCheckBox;
class QLineEdit;
struct ProgramContext;

class TAddressInfoForm : public QDialog {
    Q_OBJECT
public:
    // The fields are kept in context's app.prm.
    explicit TAddressInfoForm(const ProgramContext& context, QWidget* parent = nullptr);

    QLineEdit* ebAddress() const { return address_; }
    QLineEdit* ebAddressCityState() const { return cityState_; }
    QLineEdit* mePhoneNumber() const { return phone_; }
    QLineEdit* meFax() const { return fax_; }
    QLineEdit* ebemail() const { return email_; }
    QCheckBox* cbInclude() const { return include_; }

    // The text a masked edit stores: its picture with blanks for the places
    // not typed, "(   )    -    " when empty.
    static std::string MaskedText(const QLineEdit& edit);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    const ProgramContext& context_;
    QLineEdit* address_ = nullptr;
    QLineEdit* cityState_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* fax_ = nullptr;
    QLineEdit* email_ = nullptr;
    QCheckBox* include_ = nullptr;
};
