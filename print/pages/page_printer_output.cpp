// TPagePrinter's output: the recorded pages to the printer or to a PDF file.

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/exception_error.h"
#include "engine/base/file_replace.h"
#include "engine/base/text_codes.h"
#include "platform/desktop_opener.h"
#include "print/pages/page_printer.h"
#include "print/pages/output_refusal.h"
#include "print/pages/print_progress.h"

namespace {

constexpr const char* kFinish = "<FINISH>";
// Writer units per inch; the writer scales every page from printer pixels.
constexpr int kPdfResolution = 100;

}  // namespace

bool TPagePrinter::Print() {
    if (printing_) EndDoc();
    int count = GetPageCount();
    if (count == 0) return true;
    int first = printFromPage_ == 0 ? 1 : std::min(printFromPage_, count);
    int last = printToPage_ == 0 ? count : std::min(printToPage_, count);
    if (PrntToPdf) {
        WritePdf(first, last);
        return true;
    }
    return PrintPages(first, last);
}

bool TPagePrinter::PrintPages(int first, int last) {
    bool result = true;
    int savedCopies = printer_.Copies();
    // The recorder makes the copies itself, in its own order.
    printer_.SetCopies(1);
    cancelPrinting_ = false;
    auto finish = [&]() {
        UpdateProgressDlg(kFinish, 0, 0, 0);
        if (!printer_.JobOpen()) printer_.SetCopies(savedCopies);
    };
    try {
        printer_.BeginJob();
        // A new printer page is started just before each page but the first,
        // so none follows the last page, and a cancelled job ends without
        // a blank sheet.
        bool sent = false;
        auto sendPage = [&](int page) {
            if (showProgress_ && showCancel_ && progressFactory_) progressFactory_->ProcessPendingEvents();
            if (cancelPrinting_) throw ECancelPrinting();
            UpdateProgressDlg(progressMessage_, page, first, last);
            if (sent) printer_.NewJobPage();
            ReplayPage(pages_[page - 1], printer_.JobCanvas(), QTransform());
            sent = true;
        };
        if (collate_) {
            for (int copy = 1; copy <= copies_; ++copy) {
                for (int page = first; page <= last; ++page) sendPage(page);
            }
        } else {
            for (int page = first; page <= last; ++page) {
                for (int copy = 1; copy <= copies_; ++copy) sendPage(page);
            }
        }
        printer_.EndJob();
    } catch (const ECancelPrinting&) {
        result = false;
        if (printer_.JobOpen()) {
            if (AbortOnCancel) {
                printer_.AbortJob();
            } else {
                printer_.EndJob();
            }
        }
    } catch (...) {
        if (printer_.JobOpen()) printer_.AbortJob();
        finish();
        throw;
    }
    finish();
    return result;
}

void TPagePrinter::WritePdf(int first, int last) {
    // The whole document is made in memory and then replaces the file in one
    // step, so a file that cannot be written never passes as written and an
    // earlier file stays as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setCreator(QStringLiteral("Vellomark"));
        writer.setTitle(QString::fromStdString(Cp1252ToUtf8(GetTitle())));
        QPageLayout layout(QPageSize(QPageSize::Letter),
                           GetOrientation() == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
        layout.setMode(QPageLayout::FullPageMode);
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer)) throw EPagePrinter("Could not write " + fileName_);
        // Page pixels to writer units, the page placed at the printer's gutters
        // so that each PDF page is the printed page.
        double sx = static_cast<double>(kPdfResolution) / GetDotsPerInchHorz();
        double sy = static_cast<double>(kPdfResolution) / GetDotsPerInchVert();
        QTransform toPdf(sx, 0, 0, sy, MeasureUnitsToPixelsH(GetGutterLeft()) * sx,
                         MeasureUnitsToPixelsV(GetGutterTop()) * sy);
        for (int page = first; page <= last; ++page) {
            ReplayPage(pages_[page - 1], painter, toPdf);
            if (page != last) writer.newPage();
        }
        if (!painter.end()) throw EPagePrinter("Could not write " + fileName_);
    }
    const QByteArray& bytes = buffer.data();
    try {
        ReplaceFileContents(fileName_.c_str(), bytes.constData(), static_cast<size_t>(bytes.size()));
    } catch (const ExceptionError& e) {
        // The file chosen and the reason, never the temporary the writer
        // used; the writer's own words when the folder tells nothing, as
        // they are when they name the file chosen.
        const std::string why = WhyNotWritable(fileName_, 0, static_cast<std::uintmax_t>(bytes.size()));
        if (!why.empty()) throw EPagePrinter(OutputRefusal(fileName_, why));
        const std::string written = static_cast<const char*>(e);
        if (written.find(".tmp") != std::string::npos)
            throw EPagePrinter(OutputRefusal(fileName_, "it could not be written there"));
        if (written.find(fileName_) != std::string::npos) throw EPagePrinter(written);
        throw EPagePrinter(OutputRefusal(fileName_, written));
    }
    if (AutoLaunchPdf && opener_) opener_->open(NativePath(fileName_.c_str()));
}

void TPagePrinter::UpdateProgressDlg(const std::string& message, int page, int first, int last) {
    if (showProgress_ && message != kFinish) {
        if (!progress_) {
            if (!progressFactory_) return;
            progress_ = progressFactory_->Create([this]() { OnCancelPrinting(); });
            if (!showCancel_) progress_->HideCancel();
        }
        progress_->Show(GetTitle());
        progress_->SetStatus(message.empty() ? "Sending Pages To Printer" : message);
        progress_->SetMaximum(copies_ * (last - first + 1));
        progress_->Step();
        progress_->SetPageText(ProgressPageText(page, first, last, copies_));
        if (progress_->IsShowing()) progress_->Repaint();
    } else if (progress_) {
        if (progress_->IsShowing()) progress_->Close();
        progress_.reset();
    }
}
