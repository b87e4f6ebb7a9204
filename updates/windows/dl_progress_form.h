#pragma once
// "DLProgressForm": the progress of a web download, with a "Cancel" button.
// Once pressed, canceled stays set for the life of the window.

#include <QDialog>

#include "updates/core/download_htm.h"

class QLabel;
class QProgressBar;
class QStatusBar;

class TDLProgressForm : public QDialog, public DownloadProgressView {
    Q_OBJECT
public:
    explicit TDLProgressForm(QWidget* parent = nullptr);

    void Prepare(const std::string& caption) override;
    void Show() override;
    void Hide() override;
    void Update(uint32_t progress, uint32_t maximum, const std::string& percent, const std::string& status) override;
    bool Canceled() override;

    bool canceled = false;

private:
    QProgressBar* bar_;
    QLabel* percent_;
    QStatusBar* status_;
};
