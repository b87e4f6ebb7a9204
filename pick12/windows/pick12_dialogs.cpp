/*
 * Asks for a from and a to number with the matching names beside them, asks how a refile should
 * choose its classes, and passes style file requests on to the general file dialog. Both dialog
 * classes restore their layout when shown and store it when hidden, under their object name.
 * PlaceSmallDialog adds a fixed starting position for dialogs that have no stored one.
 */
#include "pick12/windows/pick12_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"
#include "platform/ini_file.h"
#include "print/windows/print_dialogs.h"
#include "print/windows/qt_print_dialogs.h"

// The stored layout is loaded first, and a "Left" value in the section named after the dialog
// decides whether it stands. The object name must therefore be set before the first show. With no
// ini file named, the dialog goes to the given position on each show.
void PlaceSmallDialog(QWidget& dialog, const QPoint& placed, ProgramContext& context) {
    Util::LoadDefaultFormIni(context, dialog);
    if (!context.IniFile.empty() && IniFile(context.IniFile).ValueExists(dialog.objectName().toStdString(), "Left"))
        return;
    dialog.move(placed);
}

void TFromToDlg::showEvent(QShowEvent* event) {
    PlaceSmallDialog(*this, {63, 49}, context_);
    ShowNames();
    QDialog::showEvent(event);
}

void TFromToDlg::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}

void TRefileOptions::showEvent(QShowEvent* event) {
    // The last argument selects the direction: true here restores the layout, false in hideEvent
    // stores it. There is no fixed fallback position, unlike in TFromToDlg.
    Util::LoadSaveDefaultFormIni(context_, *this, true);
    QDialog::showEvent(event);
}

void TRefileOptions::hideEvent(QHideEvent* event) {
    Util::LoadSaveDefaultFormIni(context_, *this, false);
    QDialog::hideEvent(event);
}

// Takes the names by value and moves them in, so the dialog does not depend on the caller's list
// staying alive.
TFromToDlg::TFromToDlg(std::vector<std::string> compInfo, ProgramContext& context, QWidget* parent)
    : QDialog(parent), compInfo_(std::move(compInfo)), context_(context) {
    setObjectName("FromToDlg");
    setWindowTitle("Dialog");
    auto* layout = new QGridLayout(this);
    FromSpin = new QSpinBox(this);
    ToSpin = new QSpinBox(this);
    FromInfo = new QLabel(this);
    ToInfo = new QLabel(this);
    // ShowNames reads both spin boxes and writes both labels, so all four are created before the
    // first connection is made.
    for (QSpinBox* spin : {FromSpin, ToSpin}) {
        spin->setRange(1, 11);
        spin->setValue(1);
        connect(spin, &QSpinBox::valueChanged, this, [this] { ShowNames(); });
    }
    layout->addWidget(new QLabel("From", this), 0, 0);
    layout->addWidget(FromSpin, 0, 1);
    layout->addWidget(FromInfo, 0, 2);
    layout->addWidget(new QLabel("To", this), 1, 0);
    layout->addWidget(ToSpin, 1, 1);
    layout->addWidget(ToInfo, 1, 2);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { Util::ShowHelp(context_, ""); });
    layout->addWidget(buttons, 2, 0, 1, 3);
    // The starting values were set before the signals were connected, so the labels need this
    // first fill.
    ShowNames();
}

// Spin values count from 1 and the list from 0. With three names, 3 shows compInfo_[2], while 4 to
// 11 show a blank label, since the spin range is fixed whatever the list's length.
void TFromToDlg::ShowNames() {
    auto name = [this](int number) {
        return number >= 1 && number <= static_cast<int>(compInfo_.size()) ? Shown(compInfo_[number - 1]) : QString();
    };
    FromInfo->setText(name(FromSpin->value()));
    ToInfo->setText(name(ToSpin->value()));
}

TRefileOptions::TRefileOptions(ProgramContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName("RefileOptions");
    setWindowTitle("Refile Options");
    auto* layout = new QVBoxLayout(this);
    // The explanations wrap at word boundaries and show whole, without scrolling.
    auto explanation = [this](const char* text) {
        auto* memo = new QLabel(text, this);
        memo->setWordWrap(true);
        memo->setFrameShape(QFrame::StyledPanel);
        memo->setMargin(4);
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        memo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        return memo;
    };
    MaintainClasses = new QRadioButton("Maintain Current Premium Classes", this);
    layout->addWidget(MaintainClasses);
    layout->addWidget(explanation("Your existing Pick12 quotation has premiums that relate to "
                                  "specific health classes for each individual company's product. "
                                  "This options will maintain those exact same classes and refile the "
                                  "corresponding premiums for your new client entry."));
    ChooseBestClass = new QRadioButton("Choose Best Class", this);
    // The two radio buttons share a parent, so Qt makes them exclusive, and checking this one
    // ensures that a choice exists from the start.
    ChooseBestClass->setChecked(true);
    layout->addWidget(ChooseBestClass);
    layout->addWidget(explanation(
        "This option assumes that you want the same group of products but the premium classes "
        "will correspond to the best available premium associated with the client information that "
        "you have entered.  If you have used the health analyzer for your client entry, "
        "premium classes that have a Red-X (not available) will be rejected for this refile."));
    layout->addWidget(new QLabel("The client information has changed. Do you wish to refile?", this));
    // Yes and No only set the dialog result; which refile was chosen has to be read from the radio
    // buttons.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::optional<std::string> AskStyleFile(const SaveDialogRequest& request, bool save) {
    // The active window becomes the parent, so the file dialog opens over whichever window is in
    // use; it is null when none of the application's windows is active.
    return AskFile(request, save, QApplication::activeWindow());
}
