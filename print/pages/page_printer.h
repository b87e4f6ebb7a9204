#pragma once
// The page recorder every printout writes into. Pages are recorded once, as
// display lists at the printer's resolution, between BeginDoc and EndDoc; Print
// then sends them to the printer or to a PDF file. In text-file mode nothing is
// recorded and every write goes as plain text (UTF-8) to FileName instead.
//
// Writer positions are printer pixels from the top-left corner of the printable
// area; margins are measured from the physical page edge in the measure unit.
// Texts are Windows-1252.

#include <QFont>
#include <QPoint>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/pages/page_printer_errors.h"
#include "print/pages/printer_device.h"
#include "print/pages/recorded_page.h"

class DesktopOpener;
class PageRecordingDevice;
class PrintProgress;
class PrintProgressFactory;
class QPainter;
class TextMeasurer;

// The agency, agent and date a printout is signed with (the text blocks'
// "$1$", "$2$" and "$99$"), and the language of its words (the state, sex,
// smoker and class placeholders).
struct PrintedBy {
    std::string agency;
    std::string agent;
    std::string date;
    bool french = false;
    // The client window's rating filter as "$14$" and "$15$" print it: the
    // financial-size entry and the rating entry; empty without the window.
    std::string sizeFilter;
    std::string ratingFilter;
};

enum class TMeasureUnit { muInches, muMillimeters };
enum class TLineSpacing { lsHalfSpace, lsSingleSpace, lsSingleAndAHalf, lsDoubleSpace };
enum class TPrintAlignment { taLeftJustify, taRightJustify, taCenter };

class TPagePrinter {
public:
    // The printer, progress window and opener must outlive the recorder; the
    // last two may be null (no progress window, PDFs never opened).
    explicit TPagePrinter(PrinterDevice& printer, PrintProgressFactory* progress = nullptr,
                          DesktopOpener* opener = nullptr);
    ~TPagePrinter();
    TPagePrinter(const TPagePrinter&) = delete;
    TPagePrinter& operator=(const TPagePrinter&) = delete;

    void SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer);
    TextMeasurer& Measurer() { return *measurer_; }

    // Document cycle.
    void Clear();
    void BeginDoc();
    int NewPage();
    void EndDoc();
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    const RecordedPage& GetPages(int page) const;  // from 1
    bool GetPrinting() const { return printing_; }

    // Sends the recorded pages to the printer, or with PrntToPdf to FileName as
    // PDF; false when the user cancelled.
    bool Print();

    // Writing and the cursor.
    QPainter& GetCanvas();
    QPoint GetCanvasPosition() const;
    void TextOut(int x, int y, const std::string& text);
    void Write(const std::string& text);
    void WriteLine(const std::string& text);
    void WriteLineAligned(TPrintAlignment alignment, const std::string& text);
    int NewLine();
    bool PrevLine();
    // Suspend and resume repainting of the preview; EndUpdate repaints when the
    // count is back at 0.
    void BeginUpdate() { ++updateRefCount_; }
    void EndUpdate();
    int GetLineNumber() const { return lineNumber_; }
    int GetPageNumber() const { return pageNumber_; }
    // Places the cursor (printer pixels within the margins), for header and footer lines.
    void MoveTo(int x, int y) {
        currentX_ = x;
        exactX_ = x;
        currentY_ = y;
    }
    int CurrentX() const { return currentX_; }
    int CurrentY() const { return currentY_; }
    int LineSpace() const { return lineSpace_; }

    // The component font: every new page's canvas starts with it.
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font);

    // Page geometry, in the measure unit unless named pixels.
    double GetPhysicalPageWidth() const;
    double GetPhysicalPageHeight() const;
    double GetAvailablePageWidth() const;
    double GetAvailablePageHeight() const;
    double GetGutterLeft() const;
    double GetGutterTop() const;
    double GetGutterRight() const;
    double GetGutterBottom() const;
    double GetPrintableWidth() const;
    double GetPrintableHeight() const;
    int StartingLeft() const;
    int StartingTop() const;
    int StartingRight() const;
    int StartingBottom() const;
    int PixelPrintWidth() const;
    int PixelPrintHeight() const;
    int PixelWidth() const { return PixelPrintWidth(); }
    int PixelHeight() const { return PixelPrintHeight(); }
    int MeasureUnitsToPixelsH(double m) const;
    int MeasureUnitsToPixelsV(double m) const;
    double PixelsToMeasureUnitsH(int p) const;
    double PixelsToMeasureUnitsV(int p) const;
    int GetDotsPerInchHorz() const;
    int GetDotsPerInchVert() const;
    // True when the printer could not be asked and the fixed letter page serves.
    bool UsingFallbackMetrics() const { return fallback_; }
    // Asks the printer again (after the print set-up chose another).
    void PrinterChanged();

    // Settings.
    TMeasureUnit GetMeasureUnit() const { return measureUnit_; }
    void SetMeasureUnit(TMeasureUnit unit);
    double GetMarginTop() const { return marginTop_; }
    double GetMarginBottom() const { return marginBottom_; }
    double GetMarginLeft() const { return marginLeft_; }
    double GetMarginRight() const { return marginRight_; }
    void SetMarginTop(double value);
    void SetMarginBottom(double value);
    void SetMarginLeft(double value);
    void SetMarginRight(double value);
    TLineSpacing GetLineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(TLineSpacing spacing);
    double GetDefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(double width) { defaultColWidth_ = width; }
    double GetPageBorderOffset() const { return pageBorderOffset_; }
    void SetPageBorderOffset(double offset) { pageBorderOffset_ = offset; }
    bool GetPrintToFile() const { return printToFile_; }
    void SetPrintToFile(bool value);
    const std::string& GetFileName() const { return fileName_; }
    void SetFileName(const std::string& name);
    std::string GetTitle() const;
    void SetTitle(const std::string& title);
    TPrinterOrientation GetOrientation() const;
    void SetOrientation(TPrinterOrientation orientation);
    int GetCopies() const { return copies_; }
    void SetCopies(int copies) { copies_ = copies < 1 ? 1 : copies; }
    bool GetCollate() const { return collate_; }
    void SetCollate(bool collate) { collate_ = collate; }
    int GetPrintFromPage() const { return printFromPage_; }
    int GetPrintToPage() const { return printToPage_; }
    void SetPrintFromPage(int page);
    void SetPrintToPage(int page);
    bool GetShowProgress() const { return showProgress_; }
    void SetShowProgress(bool show) { showProgress_ = show; }
    bool GetShowCancel() const { return showCancel_; }
    void SetShowCancel(bool show) { showCancel_ = show; }
    const std::string& GetProgressMessage() const { return progressMessage_; }
    void SetProgressMessage(const std::string& message) { progressMessage_ = message; }
    TPrintAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TPrintAlignment alignment) { alignment_ = alignment; }
    int GetTabSize() const { return tabSize_; }
    void SetTabSize(int size) { tabSize_ = size; }

    bool AbortOnCancel = false;
    bool WordWrap = true;
    bool ForceGutter = false;
    bool PrntToPdf = false;
    bool AutoLaunchPdf = false;
    std::function<void()> OnNewLine;
    // Raised when the preview should be resized and repainted (set by the preview).
    std::function<void()> OnRepaint;
    std::function<void()> OnNewPage;
    // Who signs what is printed now (set by the preview, from the program's
    // context); nothing without.
    std::function<PrintedBy()> printedBy;

    // The Cancel button's handler.
    void OnCancelPrinting() { cancelPrinting_ = true; }
    // Shows, updates or (with "<FINISH>") closes the progress window.
    void UpdateProgressDlg(const std::string& message, int page, int first, int last);

private:
    struct Geometry {
        PrinterGeometry pixels;
        bool fallback = false;
    };

    void Repaint();
    void RefreshGeometry();
    void RefreshProperties();
    double UnitsOf(int pixels, int dpi) const;
    double ClampMargin(double value, double ownGutter, double oppositeGutter, double physical,
                       double oppositeMargin) const;
    void CheckNotPrinting(const char* message) const;

    void StartPage(bool scratch);
    void FinishPage();
    void NewPageProcessing();
    void EnsureCanvas();

    double TextWidth(const QString& text);
    int TextWidthPixels(const QString& text);
    QString ExpandTabs(const QString& text) const;
    QString GetClippedLine(const QString& text, int room);
    QString SplitLine(QString& rest, int room, bool continuation);
    void SplitLineAndPrint(const QString& text, bool continuation);
    void WriteText(const QString& text);
    void WriteLineText(const QString& text);
    void DrawText(double x, int y, const QString& text);
    void FileWrite(const QString& text);

    bool PrintPages(int first, int last);
    void WritePdf(int first, int last);

    PrinterDevice& printer_;
    PrintProgressFactory* progressFactory_;
    DesktopOpener* opener_;
    std::unique_ptr<TextMeasurer> measurer_;
    std::unique_ptr<PrintProgress> progress_;

    PrinterGeometry geometry_;
    bool fallback_ = false;

    std::vector<RecordedPage> pages_;
    std::unique_ptr<PageRecordingDevice> pageDevice_;
    std::unique_ptr<QPainter> canvas_;
    bool usingTempPage_ = true;
    std::FILE* textFile_ = nullptr;
    // The text printout's temporary file beside the target while it is
    // written, and the file it then replaces; empty when the printout is
    // written through to a device or a pipe.
    std::string textTemporary_;
    std::string textTarget_;

    QFont font_;
    TMeasureUnit measureUnit_ = TMeasureUnit::muInches;
    TPrintAlignment alignment_ = TPrintAlignment::taLeftJustify;
    TLineSpacing lineSpacing_ = TLineSpacing::lsSingleSpace;
    double marginTop_ = 0, marginBottom_ = 0, marginLeft_ = 0, marginRight_ = 0;
    double defaultColWidth_ = 0;
    double pageBorderOffset_ = 0;
    int currentX_ = 0, currentY_ = 0;
    double exactX_ = 0;  // currentX_ before rounding, while Write continues a line
    int lineNumber_ = 0;
    int lineSpace_ = 0;
    int pageNumber_ = 0;
    int copies_ = 1;
    bool collate_ = true;
    int printFromPage_ = 0, printToPage_ = 0;
    bool printing_ = false;
    bool printingToFile_ = false;
    bool printToFile_ = false;
    bool cancelPrinting_ = false;
    bool showProgress_ = true;
    bool showCancel_ = true;
    int tabSize_ = 8;
    int updateRefCount_ = 0;
    std::string fileName_;
    std::string progressMessage_;
};
