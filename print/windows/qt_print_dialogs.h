#pragma once
// The preview window's dialogs on the desktop: Qt's print dialog over the
// printer device (its print-to-file choice stands for a text file) and the
// file dialog for PDF and text files.

#include "print/windows/print_dialogs.h"

class QtPrinterDevice;
class QWidget;

// The desktop's save dialog: the filter "Name|*.ext" as Qt writes it, the
// proposed name (Windows-1252) selected; the chosen path, or nothing.
std::optional<std::string> AskSaveFile(const SaveDialogRequest& request, QWidget* parent = nullptr);
// The same as an open dialog (an existing file) or a save dialog; every
// "Name|*.ext" pair of the filter is one choice.
std::optional<std::string> AskFile(const SaveDialogRequest& request, bool save, QWidget* parent = nullptr);

class QtPrintDialogs : public PrintDialogs {
public:
    QtPrintDialogs(QtPrinterDevice& printer, QWidget* parent = nullptr) : printer_(printer), parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    bool RunPrintDialog(PrintDialogState& state) override;
    std::optional<std::string> RunSaveDialog(const SaveDialogRequest& request) override;

private:
    QtPrinterDevice& printer_;
    QWidget* parent_;
};
