/*
 * Builds a small modal dialog with one spin edit and OK and Cancel, and keeps a single instance
 * for reuse. Callers get it from intdialog, call Prepare before each showing and read Value
 * afterwards.
 */
#include "quote/int_dialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <memory>

#include "app/process_setup.h"
#include "app/xr_spin_edit.h"

namespace {
std::unique_ptr<Tintdialog> g_dialog;
}

Tintdialog::Tintdialog() {
    setObjectName("intdialog");
    auto* layout = new QVBoxLayout(this);
    clSpinEdit1 = new TxrSpinEdit(this);
    clSpinEdit1->setObjectName("clSpinEdit1");
    clSpinEdit1->SetFormatString("%d");
    layout->addWidget(clSpinEdit1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void Tintdialog::Prepare(const IntegerDialogSpec& spec, int value) {
    setWindowTitle(spec.caption);
    // The limits go in before the value, so that it meets this spec's range and not the one left
    // from the previous use.
    clSpinEdit1->SetMin(spec.minimum);
    clSpinEdit1->SetMax(spec.maximum);
    clSpinEdit1->SetValue(value);
}

int Tintdialog::Value() const { return clSpinEdit1->GetValue(); }

namespace Intdial {

Tintdialog* intdialog() {
    if (!g_dialog) {
        try {
            g_dialog = std::make_unique<Tintdialog>();
        } catch (const std::bad_alloc&) {
            // Running out of memory is reported through the application's own routine.
            Util::NoResourcesException();
        }
    }
    return g_dialog.get();
}

// Pointers obtained earlier dangle after this; the next intdialog call builds a new dialog.
void FreeIntDialog() { g_dialog.reset(); }

}  // namespace Intdial
