/*
 * Turns written text and drawing into recorded pages, or into a plain text file when printing to
 * file. Geometry read from the printer, or a fixed fallback, sets margins, line height and the
 * width at which text wraps. A document runs BeginDoc, writes, EndDoc; between documents a scratch
 * page keeps a canvas available for measuring, and it is discarded rather than recorded. Write and
 * WriteLine convert and measure their text, split or clip what is too wide, then either draw it at
 * the cursor or hand it to FileWrite. The cursor, line height and printing flags are shared by all
 * of these steps, and most layout settings refuse to change while printing.
 */
#include "print/pages/page_printer.h"

#include <QPainter>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/text_codes.h"
#include "print/pages/output_refusal.h"
#include "print/pages/page_recording_device.h"
#include "print/pages/print_fonts.h"
#include "print/pages/print_progress.h"
#include "print/pages/printer_device.h"
#include "print/pages/text_measurer.h"

namespace {

// How a text printout reaches the name chosen for it. A plain file (or none
// yet) is written beside and renamed over, so an earlier file stays whole
// until the new one is; a device or a pipe is written through, as a printer
// port is; anything else is refused. A link leads to what it names, and the
// link stays. No folder, link or device is ever replaced.
struct TextTarget {
    enum Way { Replace, Through, Refuse } way = Replace;
    std::string path;  // what is replaced or written through
    std::string why;   // Refuse: what the name stands for
};

// Uses lstat first so that a link is seen as a link. For a link, the path returned is the resolved
// file, so the temporary and the rename happen in that file's folder and the link is left alone.
TextTarget ExamineTextTarget(const std::string& path) {
    struct stat info {};
    // Not there (or not to be looked at): a new file, whose creation says why not.
    if (::lstat(path.c_str(), &info) != 0) return {TextTarget::Replace, path, {}};
    std::string file = path;
    if (S_ISLNK(info.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) return {TextTarget::Refuse, path, "a link that leads nowhere"};
        file = resolved;
        std::free(resolved);
        // info still describes the link itself here; the type tests below need the type of what it
        // leads to.
        if (::stat(file.c_str(), &info) != 0) return {TextTarget::Refuse, path, "a link that leads nowhere"};
    }
    if (S_ISREG(info.st_mode)) return {TextTarget::Replace, file, {}};
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return {TextTarget::Through, file, {}};
    if (S_ISDIR(info.st_mode)) return {TextTarget::Refuse, path, "a folder, not a file"};
    return {TextTarget::Refuse, path, "not a file"};
}

// A device or pipe opened to write without waiting for a reader: a pipe no
// one reads is refused at once rather than hanging the program.
std::FILE* OpenThrough(const std::string& path) {
    // O_NONBLOCK makes opening a pipe without a reader fail at once, O_NOCTTY keeps a terminal
    // from becoming the program's controlling one, and O_CLOEXEC keeps the descriptor out of
    // started programs.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    const int flags = ::fcntl(fd, F_GETFL);
    // Only the opening must not wait. With blocking restored, a slow reader or device delays a
    // write instead of making it fail.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "wb");
    // fdopen takes over the descriptor only when it succeeds, so on failure it must be closed
    // here.
    if (!file) ::close(fd);
    return file;
}

// Resolution used when the printer gives none, so that conversions between pixels and units never
// divide by zero.
constexpr int kFallbackDpi = 300;

// The page assumed when the printer cannot be asked, in each unit, portrait.
struct FallbackPage {
    // gutter serves as both the left and the top offset; the right and bottom gutters are what
    // remains of the physical size. In inches the right one is 8.5 - 8 - 0.25 = 0.25.
    double availableWidth, availableHeight, physicalWidth, physicalHeight, gutter;
};
constexpr FallbackPage kFallbackInches{8, 10.5, 8.5, 11, 0.25};
constexpr FallbackPage kFallbackMillimetres{198, 284, 210, 297, 6};

QString FromCp1252(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// Whole pixels, halves to even.
int RoundPixels(double value) {
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. The limits below come before the
    // cast because converting a double outside the range of int is undefined.
    double rounded = std::nearbyint(value);
    if (rounded > INT_MAX) return INT_MAX;
    if (rounded < INT_MIN) return INT_MIN;
    return static_cast<int>(rounded);
}

}  // namespace

// The order matters: geometry gives the gutters, the gutters give the first margins, and the
// scratch page gives the canvas whose font RefreshProperties turns into a line height.
TPagePrinter::TPagePrinter(PrinterDevice& printer, PrintProgressFactory* progress, DesktopOpener* opener)
    : printer_(printer), progressFactory_(progress), opener_(opener), measurer_(MakeDeviceTextMeasurer()) {
    font_ = PrintFont(QStringLiteral("Courier New"), 10);
    RefreshGeometry();
    marginTop_ = GetGutterTop();
    marginBottom_ = GetGutterBottom();
    marginLeft_ = GetGutterLeft();
    marginRight_ = GetGutterRight();
    StartPage(true);
    RefreshProperties();
}

// A text file still open here means EndDoc never finished the printout. Its temporary is removed,
// so the file at the chosen name stays as it was; a device or pipe has no temporary and is just
// closed.
TPagePrinter::~TPagePrinter() {
    if (canvas_ && canvas_->isActive()) canvas_->end();
    if (textFile_) {
        std::fclose(textFile_);
        if (!textTemporary_.empty()) std::remove(textTemporary_.c_str());
    }
}

// Takes ownership; measurer must not be null, as it is used at once. The resolution is passed on
// here because RefreshGeometry does so only when the printer is next asked.
void TPagePrinter::SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer) {
    measurer_ = std::move(measurer);
    measurer_->SetResolution(GetDotsPerInchHorz(), GetDotsPerInchVert());
    RefreshProperties();
}


// Falls back both when the printer throws and when it answers with a resolution of 0 or less. The
// geometry is then reset, so no half-filled values remain, and the size getters read the fallback
// page instead.
void TPagePrinter::RefreshGeometry() {
    try {
        geometry_ = printer_.Geometry();
        fallback_ = geometry_.dpiX <= 0 || geometry_.dpiY <= 0;
    } catch (const EPrinter&) {
        fallback_ = true;
    }
    if (fallback_) {
        geometry_ = PrinterGeometry();
        geometry_.dpiX = geometry_.dpiY = kFallbackDpi;
    }
    if (measurer_) measurer_->SetResolution(geometry_.dpiX, geometry_.dpiY);
}

void TPagePrinter::PrinterChanged() {
    RefreshGeometry();
    RefreshProperties();
}

// dpi must not be 0. For example, 2550 pixels at 300 dpi are 8.5 inches, which are then converted
// if the unit is millimetres.
double TPagePrinter::UnitsOf(int pixels, int dpi) const {
    double inches = static_cast<double>(pixels) / dpi;
    return measureUnit_ == TMeasureUnit::muMillimeters ? inches * kMillimetresPerInch : inches;
}

namespace {
const FallbackPage& FallbackIn(TMeasureUnit unit) {
    return unit == TMeasureUnit::muMillimeters ? kFallbackMillimetres : kFallbackInches;
}
}  // namespace

// The fallback page is stored upright, so landscape swaps its sides here: 11 inches wide instead
// of 8.5. A real printer's geometry is taken as it was reported, without a swap.
double TPagePrinter::GetPhysicalPageWidth() const {
    if (!fallback_) return UnitsOf(geometry_.physicalWidth, geometry_.dpiX);
    const FallbackPage& f = FallbackIn(measureUnit_);
    return GetOrientation() == TPrinterOrientation::poLandscape ? f.physicalHeight : f.physicalWidth;
}

double TPagePrinter::GetPhysicalPageHeight() const {
    if (!fallback_) return UnitsOf(geometry_.physicalHeight, geometry_.dpiY);
    const FallbackPage& f = FallbackIn(measureUnit_);
    return GetOrientation() == TPrinterOrientation::poLandscape ? f.physicalWidth : f.physicalHeight;
}

double TPagePrinter::GetAvailablePageWidth() const {
    if (!fallback_) return UnitsOf(geometry_.printableWidth, geometry_.dpiX);
    const FallbackPage& f = FallbackIn(measureUnit_);
    return GetOrientation() == TPrinterOrientation::poLandscape ? f.availableHeight : f.availableWidth;
}

double TPagePrinter::GetAvailablePageHeight() const {
    if (!fallback_) return UnitsOf(geometry_.printableHeight, geometry_.dpiY);
    const FallbackPage& f = FallbackIn(measureUnit_);
    return GetOrientation() == TPrinterOrientation::poLandscape ? f.availableWidth : f.availableHeight;
}

double TPagePrinter::GetGutterLeft() const {
    // ForceGutter replaces only the left and top offsets. The right and bottom gutters are derived
    // from them, so they shift to keep the sum equal to the physical size.
    if (ForceGutter || fallback_) return FallbackIn(measureUnit_).gutter;
    return UnitsOf(geometry_.offsetLeft, geometry_.dpiX);
}

double TPagePrinter::GetGutterTop() const {
    if (ForceGutter || fallback_) return FallbackIn(measureUnit_).gutter;
    return UnitsOf(geometry_.offsetTop, geometry_.dpiY);
}

double TPagePrinter::GetGutterRight() const {
    return GetPhysicalPageWidth() - GetAvailablePageWidth() - GetGutterLeft();
}

double TPagePrinter::GetGutterBottom() const {
    return GetPhysicalPageHeight() - GetAvailablePageHeight() - GetGutterTop();
}

double TPagePrinter::GetPrintableWidth() const { return GetPhysicalPageWidth() - marginLeft_ - marginRight_; }
double TPagePrinter::GetPrintableHeight() const { return GetPhysicalPageHeight() - marginTop_ - marginBottom_; }

int TPagePrinter::GetDotsPerInchHorz() const { return geometry_.dpiX; }
int TPagePrinter::GetDotsPerInchVert() const { return geometry_.dpiY; }

int TPagePrinter::MeasureUnitsToPixelsH(double m) const {
    double inches = measureUnit_ == TMeasureUnit::muMillimeters ? m / kMillimetresPerInch : m;
    return RoundPixels(inches * GetDotsPerInchHorz());
}

int TPagePrinter::MeasureUnitsToPixelsV(double m) const {
    double inches = measureUnit_ == TMeasureUnit::muMillimeters ? m / kMillimetresPerInch : m;
    return RoundPixels(inches * GetDotsPerInchVert());
}

double TPagePrinter::PixelsToMeasureUnitsH(int p) const {
    int dpi = GetDotsPerInchHorz();
    return UnitsOf(p, dpi > 0 ? dpi : kFallbackDpi);
}

double TPagePrinter::PixelsToMeasureUnitsV(int p) const {
    int dpi = GetDotsPerInchVert();
    return UnitsOf(p, dpi > 0 ? dpi : kFallbackDpi);
}

// Margins count from the paper's edge but the cursor from the printable area, so the gutter is
// taken off. A margin of 1 inch with a gutter of 0.25 at 300 dpi starts 225 pixels in.
int TPagePrinter::StartingLeft() const { return MeasureUnitsToPixelsH(marginLeft_ - GetGutterLeft()); }
int TPagePrinter::StartingTop() const { return MeasureUnitsToPixelsV(marginTop_ - GetGutterTop()); }
int TPagePrinter::StartingRight() const { return MeasureUnitsToPixelsH(marginRight_ - GetGutterRight()); }
int TPagePrinter::StartingBottom() const { return MeasureUnitsToPixelsV(marginBottom_ - GetGutterBottom()); }

int TPagePrinter::PixelPrintWidth() const {
    // On the fallback letter page with 1 inch margins this is 2400 - 225 - 225 = 1950 pixels, or
    // 6.5 inches. Each term can be as large as an int allows, so the difference is formed in long
    // long and gives 0 when it does not fit.
    long long width = static_cast<long long>(MeasureUnitsToPixelsH(GetAvailablePageWidth())) - StartingLeft() -
                      StartingRight();
    return width > INT_MAX || width < INT_MIN ? 0 : static_cast<int>(width);
}

int TPagePrinter::PixelPrintHeight() const {
    long long height = static_cast<long long>(MeasureUnitsToPixelsV(GetAvailablePageHeight())) - StartingTop() -
                       StartingBottom();
    return height > INT_MAX || height < INT_MIN ? 0 : static_cast<int>(height);
}


void TPagePrinter::CheckNotPrinting(const char* message) const {
    if (printing_) throw EPagePrinter(message);
}

// Clamped between its own gutter and the page less the opposite gutter, and
// then lowered so that an inch stays between it and the opposite margin: with
// no room between the margins no line could ever be written.
double TPagePrinter::ClampMargin(double value, double ownGutter, double oppositeGutter, double physical,
                                 double oppositeMargin) const {
    if (value < ownGutter) value = ownGutter;
    if (value > physical - oppositeGutter) value = physical - oppositeGutter;
    double inch = measureUnit_ == TMeasureUnit::muMillimeters ? kMillimetresPerInch : 1.0;
    // On a page 8.5 wide with an opposite margin of 1 inch, a value of 8 is lowered to 6.5. If the
    // opposite margin leaves less than the own gutter, the gutter wins, even though the inch is
    // then not kept.
    double most = physical - oppositeMargin - inch;
    if (value > most) value = most < ownGutter ? ownGutter : most;
    return value;
}

void TPagePrinter::SetMarginTop(double value) {
    CheckNotPrinting("Unable to change top margin while printing");
    marginTop_ = ClampMargin(value, GetGutterTop(), GetGutterBottom(), GetPhysicalPageHeight(), marginBottom_);
    Repaint();
}

void TPagePrinter::SetMarginBottom(double value) {
    CheckNotPrinting("Unable to change bottom margin while printing");
    marginBottom_ = ClampMargin(value, GetGutterBottom(), GetGutterTop(), GetPhysicalPageHeight(), marginTop_);
    Repaint();
}

void TPagePrinter::SetMarginLeft(double value) {
    CheckNotPrinting("Unable to change left margin while printing");
    marginLeft_ = ClampMargin(value, GetGutterLeft(), GetGutterRight(), GetPhysicalPageWidth(), marginRight_);
    Repaint();
}

void TPagePrinter::SetMarginRight(double value) {
    CheckNotPrinting("Unable to change right margin while printing");
    marginRight_ = ClampMargin(value, GetGutterRight(), GetGutterLeft(), GetPhysicalPageWidth(), marginLeft_);
    Repaint();
}

// Converts every stored length, so the layout stays the same size on paper. The unit is set before
// RefreshProperties because clamping compares the margins with gutters expressed in the current
// unit.
void TPagePrinter::SetMeasureUnit(TMeasureUnit unit) {
    if (unit == measureUnit_) return;
    double factor = unit == TMeasureUnit::muMillimeters ? kMillimetresPerInch : 1.0 / kMillimetresPerInch;
    measureUnit_ = unit;
    marginTop_ *= factor;
    marginBottom_ *= factor;
    marginLeft_ *= factor;
    marginRight_ *= factor;
    pageBorderOffset_ *= factor;
    defaultColWidth_ *= factor;
    RefreshProperties();
}

void TPagePrinter::RefreshProperties() {
    // The margin setters throw while printing, so during a document only the line height is worked
    // out again. Each setter also asks for a repaint unless BeginUpdate holds it back.
    if (!printing_) {
        // Re-applied so that they are clamped against the printer in force.
        double top = marginTop_, bottom = marginBottom_, left = marginLeft_, right = marginRight_;
        SetMarginTop(top);
        SetMarginBottom(bottom);
        SetMarginLeft(left);
        SetMarginRight(right);
    }
    SetLineSpacing(lineSpacing_);
}

void TPagePrinter::SetLineSpacing(TLineSpacing spacing) {
    lineSpacing_ = spacing;
    // The font's em height in printer pixels, as the printer realises it.
    QFont font = canvas_ ? canvas_->font() : font_;
    // A font sized in pixels is taken as it is; one sized in points is converted. At 300 dpi, 10
    // points are 41.67, so h is 42 and the spacings are 21, 42, 63 and 84. Halves of an odd h are
    // cut down.
    int h = font.pixelSize() > 0 ? font.pixelSize() : RoundPixels(font.pointSizeF() * GetDotsPerInchVert() / 72.0);
    h = std::abs(h);
    switch (spacing) {
    case TLineSpacing::lsHalfSpace:
        lineSpace_ = h / 2;
        break;
    case TLineSpacing::lsSingleSpace:
        lineSpace_ = h;
        break;
    case TLineSpacing::lsSingleAndAHalf:
        lineSpace_ = h + h / 2;
        break;
    case TLineSpacing::lsDoubleSpace:
        lineSpace_ = 2 * h;
        break;
    }
}

// Sets the font for new pages and for the canvas in use. The line height is not worked out here
// but in SetLineSpacing, which reads the canvas font when it runs.
void TPagePrinter::SetFont(const QFont& font) {
    font_ = PrintFont(font);
    if (canvas_) canvas_->setFont(font_);
}

void TPagePrinter::SetPrintToFile(bool value) {
    // Setting the value already in force is allowed even while printing, since the check comes
    // after this return.
    if (value == printToFile_) return;
    CheckNotPrinting("Can't change PrintToFile while printing");
    printToFile_ = value;
}

void TPagePrinter::SetFileName(const std::string& name) {
    size_t begin = name.find_first_not_of(" \t\r\n");
    size_t end = name.find_last_not_of(" \t\r\n");
    // A name made only of blanks becomes empty. The comparison below uses the trimmed name, so
    // adding outer blanks counts as no change and does not throw while printing.
    std::string trimmed = begin == std::string::npos ? std::string() : name.substr(begin, end - begin + 1);
    if (trimmed == fileName_) return;
    CheckNotPrinting("Can't change FileName while printing");
    fileName_ = trimmed;
}

std::string TPagePrinter::GetTitle() const { return printer_.HasPrinter() ? printer_.Title() : "<Unknown>"; }

void TPagePrinter::SetTitle(const std::string& title) {
    if (printer_.HasPrinter()) printer_.SetTitle(title);
}

TPrinterOrientation TPagePrinter::GetOrientation() const { return printer_.Orientation(); }

// A page's size is fixed when it is created, so the geometry is read again before a new scratch
// page is made. The margins are clamped last, against the turned page.
void TPagePrinter::SetOrientation(TPrinterOrientation orientation) {
    CheckNotPrinting("Unable to change orientation while printing");
    printer_.SetOrientation(orientation);
    RefreshGeometry();
    StartPage(true);
    RefreshProperties();
    Repaint();
}

void TPagePrinter::SetPrintFromPage(int page) {
    printFromPage_ = page;
    // This also raises a last page of 0. To print from page 3 to the end, set the first page
    // before the last: SetPrintFromPage(3) makes the last page 3, and SetPrintToPage(0) then
    // restores 0.
    if (printToPage_ < page) printToPage_ = page;
}

void TPagePrinter::SetPrintToPage(int page) {
    printToPage_ = page;
    // 0 is the last page, after any first page.
    if (page != 0 && printFromPage_ > page) printFromPage_ = page;
}

void TPagePrinter::EndUpdate() {
    // An EndUpdate without its BeginUpdate must not take the count below 0, or Repaint would stay
    // silent from then on.
    if (updateRefCount_ > 0) --updateRefCount_;
    Repaint();
}

void TPagePrinter::Repaint() {
    if (updateRefCount_ == 0 && OnRepaint) OnRepaint();
}


// Makes a page and its painter current, after closing the one before. A scratch page is there for
// measuring and is dropped by FinishPage; the others become part of the document.
void TPagePrinter::StartPage(bool scratch) {
    FinishPage();
    // The page is the physical page in printer pixels.
    int width = MeasureUnitsToPixelsH(GetPhysicalPageWidth());
    int height = MeasureUnitsToPixelsV(GetPhysicalPageHeight());
    pageDevice_ = std::make_unique<PageRecordingDevice>(width, height, GetDotsPerInchHorz(), GetDotsPerInchVert());
    canvas_ = std::make_unique<QPainter>(pageDevice_.get());
    canvas_->setBrush(Qt::NoBrush);
    canvas_->setFont(font_);
    // Set last because FinishPage above still needs the flag of the page it closes.
    usingTempPage_ = scratch;
}

// Does nothing without a canvas, so it may be called twice. The painter is ended before the page
// is taken, so that the drawing is complete, and destroyed before the device it paints on.
void TPagePrinter::FinishPage() {
    if (!canvas_) return;
    canvas_->end();
    canvas_.reset();
    if (!usingTempPage_) pages_.push_back(pageDevice_->TakePage());
    pageDevice_.reset();
}

void TPagePrinter::EnsureCanvas() {
    if (!canvas_) StartPage(true);
}

void TPagePrinter::Clear() {
    if (printing_) throw EPagePrinter("Can't clear contents while printing");
    FinishPage();
    pages_.clear();
    pageNumber_ = 0;
    StartPage(true);
    Repaint();
}

// The printer is asked again and the margins are clamped before printing_ is set, because the
// margin setters refuse to work afterwards. Each failure to open the output resets printing_, so
// the settings can be corrected and BeginDoc tried again.
void TPagePrinter::BeginDoc() {
    RefreshGeometry();
    RefreshProperties();
    printing_ = true;
    if (printToFile_) {
        const TextTarget target = ExamineTextTarget(NativePath(fileName_.c_str()));
        if (target.way == TextTarget::Refuse) {
            printing_ = false;
            throw EPagePrinter("Could not write " + fileName_ + ": it is " + target.why + ". Choose another name.");
        }
        textTarget_ = target.path;
        textTemporary_.clear();
        if (target.way == TextTarget::Through) {
            textFile_ = OpenThrough(target.path);
            if (!textFile_) {
                printing_ = false;
                throw EPagePrinter("Could not write " + fileName_ + " (" + std::strerror(errno) + ")");
            }
        } else {
            static std::atomic<unsigned> counter{0};
            // The process number and the counter keep printouts apart, as in
            // report.txt.1234-0.tmp. The file lies in the target's own folder so that the rename
            // in EndDoc can replace the target in one step.
            textTemporary_ = target.path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
            // The x makes the open fail if that name exists already, so a file belonging to
            // something else is never overwritten.
            textFile_ = std::fopen(textTemporary_.c_str(), "wbx");
            if (!textFile_) {
                // Saved at once, as later calls may change errno before the message is built.
                const int error = errno;
                printing_ = false;
                throw EPagePrinter(RefusalOf(fileName_, error, "it could not be made there"));
            }
        }
        // Set only once the file is open, because from here on writes go to textFile_ without
        // checking it.
        printingToFile_ = true;
    } else {
        // Drops the scratch page and the previous document, then opens the first page to be
        // recorded. As printing_ is set, RefreshProperties now only takes the line height from the
        // new canvas's font.
        FinishPage();
        pages_.clear();
        StartPage(false);
        RefreshProperties();
    }
    // Numbered before the handlers run, so that a header written from OnNewPage sees the right
    // page number.
    pageNumber_ = 1;
    NewPageProcessing();
}

int TPagePrinter::NewPage() {
    if (printingToFile_) {
        // A form feed marks the page break in a text file. Text files get page breaks only through
        // this call, since the checks on page height are skipped for them.
        FileWrite(QStringLiteral("\f\r\n"));
    } else {
        StartPage(false);
    }
    ++pageNumber_;
    NewPageProcessing();
    return pageNumber_;
}

// The cursor is reset before the handlers are called, so what they write starts at the top left of
// the new page.
void TPagePrinter::NewPageProcessing() {
    currentX_ = 0;
    exactX_ = 0;
    currentY_ = 0;
    lineNumber_ = 0;
    if (OnNewPage) OnNewPage();
    if (OnNewLine) OnNewLine();
}

// Closes the document. The printing flags are cleared first, so the recorder can be used again
// even when finishing the file throws.
void TPagePrinter::EndDoc() {
    printing_ = false;
    if (printingToFile_) {
        printingToFile_ = false;
        // Closing writes out what is still buffered, so a full disk may show up only here. errno
        // is kept because the calls below can change it.
        bool closed = std::fclose(textFile_) == 0;
        const int error = errno;
        textFile_ = nullptr;
        // No temporary means the text went straight to a device or pipe, so there is nothing to
        // rename.
        if (textTemporary_.empty()) {
            if (!closed) throw EPagePrinter("Could not write " + fileName_ + " (" + std::strerror(error) + ")");
            return;
        }
        const std::string& path = textTarget_;
        struct stat old {};
        // The rename puts a new file in place of the old one, so the old permissions are copied
        // over first. The mask keeps the permission bits and leaves out the file type. With no
        // earlier file, the new one keeps the mode it was created with.
        if (closed && ::stat(path.c_str(), &old) == 0) ::chmod(textTemporary_.c_str(), old.st_mode & 07777);
        if (!closed || std::rename(textTemporary_.c_str(), path.c_str()) != 0) {
            // After a failed close the rename is not tried, so the code saved from fclose gives
            // the reason; otherwise it is the one from rename. Either way the temporary goes and
            // an earlier file stays whole.
            const int failed = closed ? errno : error;
            std::remove(textTemporary_.c_str());
            textTemporary_.clear();
            throw EPagePrinter(RefusalOf(fileName_, failed, "it could not be written there"));
        }
        textTemporary_.clear();
        return;
    }
    // Records the last page, then opens a scratch page so that measuring works between documents.
    FinishPage();
    StartPage(true);
    pageNumber_ = pages_.empty() ? 0 : 1;
    Repaint();
}

const RecordedPage& TPagePrinter::GetPages(int page) const {
    // Pages count from 1 while the vector counts from 0, so page 0 is refused too.
    if (page < 1 || page > GetPageCount()) throw EPagePrinter("List index out of bounds (" + std::to_string(page) + ")");
    return pages_[page - 1];
}

// The reference holds only until the page changes, as StartPage and FinishPage destroy the
// painter.
QPainter& TPagePrinter::GetCanvas() {
    EnsureCanvas();
    return *canvas_;
}

QPoint TPagePrinter::GetCanvasPosition() const { return QPoint(StartingLeft() + currentX_, StartingTop() + currentY_); }


// Measures with the canvas's font rather than font_, so a font set directly on the canvas counts
// for wrapping and alignment.
double TPagePrinter::TextWidth(const QString& text) { return measurer_->Width(GetCanvas().font(), text); }

int TPagePrinter::TextWidthPixels(const QString& text) { return RoundPixels(TextWidth(text)); }

QString TPagePrinter::ExpandTabs(const QString& text) const {
    if (!text.contains(QLatin1Char('\t'))) return text;
    QString expanded;
    int size = tabSize_ > 0 ? tabSize_ : 1;
    for (QChar c : text) {
        if (c == QLatin1Char('\t')) {
            // Fills up to the next multiple of size: with 8, a tab after "ab" becomes 6 blanks,
            // and one already at a multiple becomes 8. Columns count from the start of this text,
            // not from the cursor's place on the line.
            expanded += QString(size - expanded.size() % size, QLatin1Char(' '));
        } else {
            expanded += c;
        }
    }
    return expanded;
}

void TPagePrinter::DrawText(double x, int y, const QString& text) {
    QPainter& canvas = GetCanvas();
    QFont font = PrintFont(canvas.font());
    if (!(font == canvas.font())) canvas.setFont(font);
    // Writers give the top of the text; the painter wants its baseline.
    canvas.drawText(QPointF(x, y + measurer_->Ascent(font)), text);
}

void TPagePrinter::FileWrite(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // A short count is a failure. Output is buffered, so an error can also appear later, when
    // EndDoc closes the file.
    if (std::fwrite(bytes.constData(), 1, bytes.size(), textFile_) != static_cast<size_t>(bytes.size()))
        throw EPagePrinter(RefusalOf(fileName_, errno, "it could not be written there"));
}

// A text file has no positions, so there x and y are ignored and the text follows what was written
// before. On a page the text is drawn at the given place without wrapping or moving the cursor.
void TPagePrinter::TextOut(int x, int y, const std::string& text) {
    if (printingToFile_) {
        Write(text);
        return;
    }
    DrawText(x, y, FromCp1252(text));
}

void TPagePrinter::Write(const std::string& text) { WriteText(ExpandTabs(FromCp1252(text))); }

void TPagePrinter::WriteText(const QString& text) {
    // PrevLine and WriteLineText set only currentX_, so a mismatch means exactX_ is out of date.
    // With 100.4 and 100 the two agree and writing goes on from 100.4.
    if (RoundPixels(exactX_) != currentX_) exactX_ = currentX_;  // the cursor was moved
    int w = TextWidthPixels(text);
    // A single character is written even when it is too wide; without that exception, splitting
    // and clipping would call back here for ever. Text files are not wrapped by Write.
    if (w > PixelPrintWidth() - currentX_ && text.size() > 1 && !printingToFile_) {
        if (WordWrap) {
            SplitLineAndPrint(text, true);
        } else {
            WriteText(GetClippedLine(text, PixelPrintWidth() - currentX_));
        }
        return;
    }
    if (printingToFile_) {
        FileWrite(text);
    } else {
        // A line must end above the bottom, not on it: with a height of 3000 and a line of 42, y =
        // 2957 still fits and 2958 starts a page. NewLine uses the same limit.
        if (currentY_ + lineSpace_ >= PixelPrintHeight()) NewPage();
        DrawText(StartingLeft() + exactX_, StartingTop() + currentY_, text);
    }
    // The cursor keeps the unrounded advance too, so that text written a piece
    // at a time lands where the whole text would and records as one run.
    exactX_ += printingToFile_ ? w : TextWidth(text);
    currentX_ = RoundPixels(exactX_);
}

void TPagePrinter::WriteLine(const std::string& text) { WriteLineText(ExpandTabs(FromCp1252(text))); }

void TPagePrinter::WriteLineText(const QString& text) {
    int w = TextWidthPixels(text);
    int width = PixelPrintWidth();
    if (w > width && text.size() > 1) {
        // Starts from the left edge so that the first piece is measured against the whole width.
        // Each piece then returns to this method as a line of its own and is aligned separately.
        currentX_ = 0;
        if (WordWrap) {
            SplitLineAndPrint(text, false);
        } else {
            WriteLineText(GetClippedLine(text, width));
        }
        return;
    }
    switch (alignment_) {
    case TPrintAlignment::taRightJustify:
        currentX_ = width - w;
        break;
    case TPrintAlignment::taCenter:
        currentX_ = (width - w) / 2;
        break;
    case TPrintAlignment::taLeftJustify:
        currentX_ = 0;
        break;
    }
    if (printingToFile_) {
        int blank = TextWidthPixels(QStringLiteral(" "));
        // Alignment in a text file is made with blanks, rounded down: an indent of 375 pixels with
        // blanks 25 wide gives 15. A blank without width gives none instead of dividing by zero.
        int blanks = blank > 0 && currentX_ > 0 ? currentX_ / blank : 0;
        FileWrite(QString(blanks, QLatin1Char(' ')) + text + QStringLiteral("\r\n"));
        return;
    }
    if (currentY_ + lineSpace_ >= PixelPrintHeight()) NewPage();
    DrawText(StartingLeft() + currentX_, StartingTop() + currentY_, text);
    NewLine();
}

void TPagePrinter::WriteLineAligned(TPrintAlignment alignment, const std::string& text) {
    TPrintAlignment saved = alignment_;
    alignment_ = alignment;
    try {
        WriteLine(text);
    } catch (...) {
        alignment_ = saved;
        throw;
    }
    alignment_ = saved;
}

// Moves to the next line, or to a new page when another line would not fit. A text file gets a
// line end instead, whatever the height reached.
int TPagePrinter::NewLine() {
    currentX_ = 0;
    exactX_ = 0;
    currentY_ += lineSpace_;
    if (printingToFile_ || currentY_ + lineSpace_ < PixelPrintHeight()) {
        ++lineNumber_;
        if (printingToFile_) FileWrite(QStringLiteral("\r\n"));
    } else {
        NewPage();
    }
    if (OnNewLine) OnNewLine();
    return lineNumber_;
}

bool TPagePrinter::PrevLine() {
    // Refuses on the first line, since finished pages are not reopened, and in a text file, where
    // written text cannot be taken back. Only the cursor moves; what is drawn stays.
    if (printingToFile_ || currentY_ < lineSpace_) return false;
    currentX_ = 0;
    currentY_ -= lineSpace_;
    --lineNumber_;
    return true;
}

QString TPagePrinter::GetClippedLine(const QString& text, int room) {
    if (TextWidthPixels(text) <= room) return text;
    // The longest prefix that fits, by bisection on the character count.
    qsizetype low = 0, high = text.size();
    while (low < high) {
        // Rounded up so that low = mid always makes progress: with low 0 and high 1, rounding down
        // would try 0 for ever. The result can be empty when not even one character fits.
        qsizetype mid = (low + high + 1) / 2;
        if (TextWidthPixels(text.left(mid)) <= room) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return text.left(low);
}

// Cuts the next piece off the front of rest, at a blank where possible. If "hello wo" is all that
// fits of "hello world", the cut goes back to the blank: the piece is "hello" and rest becomes "
// world".
QString TPagePrinter::SplitLine(QString& rest, int room, bool continuation) {
    QString piece = GetClippedLine(rest, room);
    qsizetype cut = piece.size();
    if (cut < rest.size()) {
        // Characters below 33 are blanks or controls, so the text already breaks here. A separate
        // line drops that character, turning "hello world" into "hello" and "world"; a
        // continuation keeps it at the start of the rest.
        if (rest[cut].unicode() < 33) {
            if (!continuation) {
                rest.remove(0, cut + 1);
                return piece;
            }
        } else {
            // Back to the last blank, which stays at the start of the rest; a
            // prefix whose only blank leads it is kept whole, or the cut
            // would take nothing.
            qsizetype blank = cut - 1;
            while (blank > 0 && piece[blank].unicode() >= 33) --blank;
            if (blank > 0) cut = blank;
        }
    }
    // A piece at the start of a line takes at least one character, however
    // narrow the line: otherwise nothing is consumed and the text never ends.
    if (cut == 0 && currentX_ == 0 && !rest.isEmpty()) cut = 1;
    piece = rest.left(cut);
    rest.remove(0, cut);
    return piece;
}

// Prints text piece by piece until none is left; this ends because a piece starting at the left
// edge always consumes something.
void TPagePrinter::SplitLineAndPrint(const QString& text, bool continuation) {
    QString rest = text;
    while (!rest.isEmpty()) {
        // With continuation the first piece only fills what is left of the current line. If
        // nothing fits there, the piece is empty and NewLine gives the next one the full width.
        QString piece = SplitLine(rest, PixelPrintWidth() - currentX_, continuation);
        if (continuation) {
            WriteText(piece);
            // No line end after the last piece, so the next Write carries on right behind it.
            if (!rest.isEmpty()) NewLine();
        } else {
            WriteLineText(piece);
        }
    }
}
