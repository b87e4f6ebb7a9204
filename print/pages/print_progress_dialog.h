#pragma once
// The "Print Progress" window: status and page labels in a frame, a progress
// bar and Cancel; shown without blocking while pages go to the printer.

#include <QDialog>

#include "print/pages/print_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TPPPrnPrgDlg : public QDialog, public PrintProgress {
public:
    explicit TPPPrnPrgDlg(std::function<void()> onCancel, QWidget* parent = nullptr);

    void Show(const std::string& caption) override;
    void HideCancel() override;
    void SetStatus(const std::string& text) override;
    void SetPageText(const std::string& text) override;
    void SetMaximum(int maximum) override;
    void Step() override;
    bool IsShowing() const override { return isVisible(); }
    void Repaint() override { repaint(); }
    void Close() override { close(); }

private:
    QLabel* lblStatus;
    QLabel* lblPageNumber;
    QProgressBar* ProgBar;
    QPushButton* btnCancel;
};

class DialogPrintProgressFactory : public PrintProgressFactory {
public:
    std::unique_ptr<PrintProgress> Create(std::function<void()> onCancel) override;
    void ProcessPendingEvents() override;
};
