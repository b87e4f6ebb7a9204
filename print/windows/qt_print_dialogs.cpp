/*
 * Runs Qt's print and file dialogs and hands the answers back as plain state and strings. The
 * print dialog works directly on the device's QPrinter, which is loaded from the state beforehand
 * and put back to one copy and no output file once accepted; a cancel leaves the state unchanged.
 * Both file dialog entry points end in AskFile.
 */
#include "print/windows/qt_print_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "engine/base/text_codes.h"
#include "print/pages/qt_printer_device.h"

namespace {

// "Acrobat PDF Files(*.pdf)|*.PDF" in Qt's form, a choice for each pair;
// patterns match without regard to case.
QStringList QtFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    if (parts.size() < 2) return {QString::fromStdString(filter)};
    QStringList filters;
    // Steps over name and pattern pairs; an odd last part is dropped. A name without a bracket is
    // kept whole, because indexOf then gives -1 and left(-1) returns the full string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i].left(parts[i].indexOf('(')).trimmed() + " (" + parts[i + 1].toLower() + ")";
    return filters;
}

}  // namespace

bool QtPrintDialogs::RunPrintDialog(PrintDialogState& state) {
    QPrinter& printer = printer_.Printer();
    QPrintDialog dialog(&printer, parent_);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies);
    // Keeps the range valid when there are no pages: 1 and 0 become 1 to 1.
    dialog.setMinMax(state.minPage, std::max(state.minPage, state.maxPage));
    printer.setCopyCount(state.copies);
    printer.setCollateCopies(state.collate);
    // A name left on the printer would be taken below for the print-to-file choice.
    printer.setOutputFileName(QString());
    if (dialog.exec() != QDialog::Accepted) return false;
    state.copies = std::max(1, printer.copyCount());
    state.collate = printer.collateCopies();
    state.pageRange = dialog.printRange() == QAbstractPrintDialog::PageRange;
    if (state.pageRange) {
        state.fromPage = dialog.fromPage();
        state.toPage = dialog.toPage();
    }
    state.printToFile = !printer.outputFileName().isEmpty();
    // The text file is asked for separately; the printer itself stays a printer.
    printer.setOutputFileName(QString());
    // The count now travels in state.copies, so the printer goes back to one.
    printer.setCopyCount(1);
    return true;
}

std::optional<std::string> AskSaveFile(const SaveDialogRequest& request, QWidget* parent) {
    return AskFile(request, true, parent);
}

std::optional<std::string> AskFile(const SaveDialogRequest& request, bool save, QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtFilters(request.filter));
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.initialFolder.empty()) dialog.setDirectory(QString::fromStdString(request.initialFolder));
    // The proposed name alone is converted from Windows-1252; the folder, extension and filter are
    // read as UTF-8.
    dialog.selectFile(QString::fromStdString(Cp1252ToUtf8(request.proposedName)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> QtPrintDialogs::RunSaveDialog(const SaveDialogRequest& request) {
    return AskSaveFile(request, parent_);
}
