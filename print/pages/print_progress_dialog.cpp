/*
 * Shows the progress of a print run in a small non-modal window. The print loop updates it page by
 * page, and clicks are handled only when that loop lets Qt process events, at which point the
 * cancel callback runs. Text arrives in code page 1252 and is converted before it is shown.
 */
#include "print/pages/print_progress_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "engine/base/text_codes.h"
#include "print/pages/print_fonts.h"

namespace {
QString ShownText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
}  // namespace

// Widgets belong to their Qt parents, so the raw pointers need no deletion. The callback is copied
// into both connections and must stay callable as long as the window lives.
TPPPrnPrgDlg::TPPPrnPrgDlg(std::function<void()> onCancel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Print Progress"));
    setFont(QFont(PrintFontFamily(QStringLiteral("MS Sans Serif")), 8));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    lblStatus = new QLabel(frame);
    lblPageNumber = new QLabel(frame);
    lblStatus->setAlignment(Qt::AlignCenter);
    lblPageNumber->setAlignment(Qt::AlignCenter);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(lblStatus);
    inner->addWidget(lblPageNumber);
    ProgBar = new QProgressBar(this);
    ProgBar->setRange(0, 10);
    ProgBar->setValue(0);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // As the default button, Cancel also answers the Enter key.
    btnCancel->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(ProgBar);
    layout->addWidget(btnCancel, 0, Qt::AlignHCenter);
    setFixedSize(293, 133);
    connect(btnCancel, &QPushButton::clicked, this, [onCancel]() { onCancel(); });
    // Escape is Cancel too.
    connect(this, &QDialog::rejected, this, [onCancel]() { onCancel(); });
    setModal(false);
}

void TPPPrnPrgDlg::Show(const std::string& caption) {
    setWindowTitle(ShownText(caption));
    // Called again for every page, so the window is centred only when it is hidden; one the user
    // has moved stays where it is.
    if (!isVisible()) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
        show();
    }
}

void TPPPrnPrgDlg::HideCancel() {
    btnCancel->setEnabled(false);
    btnCancel->hide();
    // The height follows the screen's resolution: 98 at 96 dpi, 122 at 120 dpi, as the division
    // drops the fraction.
    setFixedSize(293, 98 * logicalDpiY() / 96);
}

void TPPPrnPrgDlg::SetStatus(const std::string& text) { lblStatus->setText(ShownText(text)); }
void TPPPrnPrgDlg::SetPageText(const std::string& text) { lblPageNumber->setText(ShownText(text)); }
void TPPPrnPrgDlg::SetMaximum(int maximum) { ProgBar->setMaximum(maximum); }
// Stops at the maximum, because QProgressBar ignores a value outside its range.
void TPPPrnPrgDlg::Step() { ProgBar->setValue(std::min(ProgBar->value() + 1, ProgBar->maximum())); }

std::unique_ptr<PrintProgress> DialogPrintProgressFactory::Create(std::function<void()> onCancel) {
    return std::make_unique<TPPPrnPrgDlg>(std::move(onCancel));
}

// A waiting Cancel click runs its callback inside this call, which is why PrintPages calls it just
// before testing its cancel flag.
void DialogPrintProgressFactory::ProcessPendingEvents() { QCoreApplication::processEvents(); }
