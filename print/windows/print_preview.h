#pragma once
// The "Print Preview" window: the page recorder every report writes into,
// its preview, the page buttons and zoom list, and the print, PDF and mail
// actions of PrintPreviewModel.

#include <QDialog>

#include <memory>

#include "print/pages/page_printer.h"
#include "print/windows/print_preview_model.h"

class PagePreview;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

class TPrintPreview : public QDialog {
    Q_OBJECT
public:
    TPrintPreview(PrinterDevice& printer, PrintDialogs& dialogs, ProgramContext& context,
                  PrintPreviewModel::Services services, PrintProgressFactory* progress = nullptr, DesktopOpener* opener = nullptr, QWidget* parent = nullptr);
    ~TPrintPreview() override;

    TPagePrinter& Prn() { return *prn_; }
    PrintPreviewModel& Model() { return *model_; }
    PagePreview& Preview() { return *preview_; }
    QComboBox& ZoomCombo() { return *zoom_; }

    void UpdateStatusPageNum();
    void ApplyZoomChoice();
    void NextPage();
    void PrevPage();
    // Before showing after a report recorded its pages.
    void PrepareForShow();
    // The page shown on the clipboard, as an image.
    void CopyToClipboard();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void AllPages();
    void SinglePage();
    void CreatePdf();
    void CreatePdfAndEmail();

    std::unique_ptr<TPagePrinter> prn_;
    std::unique_ptr<PrintPreviewModel> model_;
    PagePreview* preview_ = nullptr;
    QToolButton* prev_ = nullptr;
    QToolButton* next_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QLabel* printerPanel_ = nullptr;
    QLabel* pagePanel_ = nullptr;
};
