/*
 * Keeps one category's product file and rate file open as a pair and derives texts and tables from
 * the current product. OpenFiles must come first; LoadProduct then reads a product record, and
 * LoadRateHeader follows the record's rateBase into the rate file for fee tables, class names and
 * extra digits. Comment lookup and French names start from the same rateBase, so they too depend
 * on the record last read. Class names the rate block does not store are noted as bits and written
 * by ClassName when first asked for. Failed reads throw ExceptionError, which BuildTermComments
 * reports and TryLoadProduct turns into false.
 */
#include "engine/data/prod_rate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/fixed_text.h"
#include "engine/base/text_codes.h"
#include "engine/data/dlist.h"
#include "engine/data/engine_context.h"

namespace {

constexpr int kFrenchTextsSize = sizeof(RateBlockFrenchTexts);

// Built-in names of the four standard classes, by slot, when the rate block
// stores none: [language][plus form].
struct BuiltInName {
    int slot;
    std::string_view names[2][2];
};
// French texts are Windows-1252: "\xE9" is e acute.
constexpr BuiltInName kBuiltInNames[] = {
    {3, {{"Preferred Non-Smoker", "Preferred Plus Non-Smoker"},
         {"Non-fumeur Pr\xE9" "f\xE9r\xE9", "Non-fumeur Pr\xE9" "f\xE9r\xE9 Plus"}}},
    {7, {{"Non-Smoker", "Non-Smoker Plus"}, {"Non-fumeur", "Non-fumeur Plus"}}},
    {10, {{"Preferred Smoker", "Preferred Plus Smoker"},
          {"Fumeur Pr\xE9" "f\xE9r\xE9", "Fumeur Pr\xE9" "f\xE9r\xE9 Plus"}}},
    {13, {{"Smoker", "Smoker Plus"}, {"Fumeur", "Fumeur Plus"}}},
};

// Converts in place, one byte for one byte, up to the terminating zero, so the text must be
// terminated beforehand.
void ConvertFromDos(char* text) {
    for (; *text; ++text) *text = static_cast<char>(OemToAnsiChar(static_cast<unsigned char>(*text)));
}

char* CommentLine(TComment& comment, int line) {
    return reinterpret_cast<char*>(&comment) + 1 + CommentLineSize * line;
}

// Comment lines are shown as texts; a line that fills its 41 bytes is cut
// rather than run into the next.
void TerminateLines(TComment& comment) {
    // Treats four lines whatever the count says, which keeps a copy of any line a terminated text.
    for (int line = 0; line < 4; ++line) CommentLine(comment, line)[CommentLineSize - 1] = '\0';
}

}  // namespace

_ProdRate::_ProdRate(EngineContext& context) : _Prod(&context) {}

_ProdRate::~_ProdRate() = default;

// A type outside 1 to 3 selects the plain files. A pair that is already open stays as it is; the
// type counts when OpenFiles next really opens files.
void _ProdRate::SetModalType(int type) {
    modal_ = type >= 1 && type <= 3;
    modalType_ = modal_ ? type : 0;
}

// useCount_ is -1 with no pair open, 0 after the first open and one higher for each nested open,
// so a successful call needs its own CloseFiles.
int _ProdRate::OpenFiles(char letter) {
    if (static_cast<uint8_t>(letter) == currentCategory_ && useCount_ >= 0) {
        ++useCount_;
        ProductFile().Rewind();
        return 0;
    }
    // Another category replaces the open pair, however many users it still has.
    if (useCount_ >= 0) ForceCloseFiles();
    try {
        OpenCompFile(letter);
        // The rate file takes the last three characters of the product file's name, so the two
        // match even when the category letter was resolved to another one: COMP.D0A leads to
        // RATE.D0A.
        xrstring extension(ProductFile().FileName(), ProductFile().FileName().Length() - 3, 3);
        xrstring path(context_->DataFolder(), ProductFileBase(true, modal_ ? modalType_ : 0));
        path += ".";
        path += extension;
        OpenRateFile(path, context_->CategoryFiles());
    } catch (const ExceptionError&) {
        // A half-opened pair must not stay behind. 255 marks that no category is current, and
        // useCount_ is still -1 here, so the next call opens afresh.
        ProductFile().Close();
        RateFile().Close();
        currentCategory_ = 255;
        throw;
    }
    currentCategory_ = static_cast<uint8_t>(letter);
    useCount_ = 0;
    // Loaded with the resolved category letter, which is known only after OpenCompFile.
    for (int type = 1; type <= 3; ++type) ModalProductList(type).Load(context_->DataFolder(), GetCategoryUsed(), type);
    return 1;
}

// The last user, at count 0, closes both files and brings the count to -1; further calls then do
// nothing.
void _ProdRate::CloseFiles() {
    if (useCount_ == 0) {
        ProductFile().Close();
        RateFile().Close();
    }
    if (useCount_ >= 0) --useCount_;
}

void _ProdRate::ForceCloseFiles() {
    // Pretending to be the last user makes CloseFiles close the pair and leave the count at -1.
    useCount_ = 0;
    CloseFiles();
}

void _ProdRate::LoadProduct(int n, bool withRateHeader) {
    // Product n starts at byte n * ProductRecordSize, because the slot of number 0 belongs to the
    // file header. The product is computed in 64 bits so that a large n cannot overflow.
    if (n < 1 || int64_t{n} * ProductRecordSize >= ProductFileSize()) throw ExceptionError("Loading Bad prodnum");
    currentProduct_ = n;
    ReadProduct(n - 1);
    // The extra digit table is read by LoadRateHeader, so a product that uses extra digits needs
    // the header even when the caller did not ask for it.
    if (withRateHeader || Record().extraDigits[0] || Record().extraDigits[1]) LoadRateHeader();
}

bool _ProdRate::TryLoadProduct(int n) {
    if (!ProductFile().IsOpen() || !RateFile().IsOpen()) return false;
    try {
        LoadProduct(n, true);
    } catch (const ExceptionError&) {
        return false;
    }
    return true;
}

// Index counts from 0, one less than the product number, and -1 reads the next record.
// currentProduct_ and the texts from the rate block are left alone.
int _ProdRate::ReadProduct(int index) {
    ReadRecord(index);
    numPremiumScales_ = IsExtendedFormat() && Record().secondScale ? 2 : 1;
    return index;
}

// Walks the rate block in its stored order: French texts if present, directory, comment records,
// fee tables, class names. Each part's start follows from the length of the parts before it, so
// the steps cannot be reordered.
void _ProdRate::LoadRateHeader() {
    const ProductRecord& record = Record();
    // Every product a lookup quotes comes here: names and tables are cleared
    // only when the product before filled them.
    if (classNamesFilled_) std::memset(classNames_, 0, sizeof classNames_);
    classNamesFilled_ = false;
    builtInNames_ = 0;
    const int64_t base = record.rateBase.get();

    int64_t position = base + (record.frenchTexts ? kFrenchTextsSize : 0);
    if (record.directoryCount > 0) {
        RateDirectoryEntry last;
        // The last directory entry leads to the last comment record, and the fee tables begin
        // right behind it. With offset 500 and count '3' they start at base + 500 + 1 + 3 * 41 =
        // base + 624.
        ReadAt(position + int64_t{sizeof last} * (record.directoryCount - 1), sizeof last, &last);
        const int64_t commentAt = base + last.offset.get();
        const uint8_t lines = ReadByteAt(commentAt);
        // The count decides where the following parts begin, so a bad digit has to stop the load.
        if (lines < '0' || lines > '4') throw ExceptionError("Bad comment record in", RateFile().FileName());
        position = commentAt + 1 + int64_t{CommentLineSize} * (lines - '0');
    }
    if (feeTablesFilled_) std::memset(feeTables_, 0, sizeof feeTables_);
    feeTablesFilled_ = false;
    for (int t = 0; t < 2; ++t) {
        // A table that is not present takes no room in the file, so position stays put.
        if (!record.feeTablePresent[t]) continue;
        feeTablesFilled_ = true;
        ReadAt(position, PolicyFeeTableSize, feeTables_[t]);
        position += PolicyFeeTableSize;
    }

    if (record.classNamesStored) {
        classNamesFilled_ = true;
        const std::vector<int> slots = StoredClassSlots(record);
        const int languages = record.frenchTexts ? 2 : 1;
        for (int language = 0; language < languages; ++language) {
            // The English names of all stored slots come first, then the French ones in the same
            // slot order.
            for (int slot : slots) {
                char* name = classNames_[language][slot];
                ReadAt(position, ClassNameSize, name);
                name[ClassNameSize - 1] = '\0';
                if (language == 1) ConvertFromDos(name);
                position += ClassNameSize;
            }
        }
    } else {
        // The built-in names follow from the record alone: written when asked for.
        const int plus = record.preferredPlus ? 1 : 0;
        builtInNames_ = static_cast<uint8_t>(BuiltInPending | (plus ? BuiltInPlus : 0));
        // One bit a name, in the table's order; every product of a lookup comes here.
        static_assert(std::size(kBuiltInNames) == 4 && kBuiltInNames[0].slot == 3 && kBuiltInNames[1].slot == 7 &&
                      kBuiltInNames[2].slot == 10 && kBuiltInNames[3].slot == 13);
        // A product with non-smoker and smoker classes and no plus gets 0x80 + 2 + 8 = 0x8A.
        builtInNames_ |= static_cast<uint8_t>((record.hasPreferredNonSmoker != 0 ? 1u : 0u) |
                                              (record.hasNonSmoker != 0 ? 2u : 0u) |
                                              (record.hasPreferredSmoker != 0 ? 4u : 0u) |
                                              (record.hasSmoker != 0 ? 8u : 0u));
    }

    // With neither flag set extraDigits_ keeps its former content, so look at the flags before
    // using it.
    if (record.extraDigits[0] || record.extraDigits[1])
        ReadAt(base + record.extraDigitTable.get(), ExtraDigitTableSize, &extraDigits_);
}

// Although const, the first call after LoadRateHeader may write the mutable name table; the
// returned pointer refers to that table and its text changes with the next rate header.
const char* _ProdRate::ClassName(int language, int slot) const {
    if (builtInNames_ & BuiltInPending) {
        const int plus = builtInNames_ & BuiltInPlus ? 1 : 0;
        for (size_t i = 0; i < std::size(kBuiltInNames); ++i) {
            if (!(builtInNames_ & (1u << i))) continue;
            for (int l = 0; l < 2; ++l) {
                const std::string_view name = kBuiltInNames[i].names[l][plus];
                // No terminator is copied: LoadRateHeader left the table zeroed, and the limit
                // keeps the last byte zero.
                std::memcpy(classNames_[l][kBuiltInNames[i].slot], name.data(),
                            std::min(name.size(), static_cast<size_t>(ClassNameSize - 1)));
            }
        }
        // Clears the pending flag so later calls go straight to the table; classNamesFilled_ makes
        // the next LoadRateHeader wipe it.
        builtInNames_ = 0;
        classNamesFilled_ = true;
    }
    return classNames_[language][slot];
}

// Checks positions against the file size before reading, so a directory cut short gives
// EntryUnreadable, while a key that is not listed gives EntryMissing. The buffer is touched only
// once the key is found.
int _ProdRate::FindRateEntry(const char* key, void* buffer) {
    const ProductRecord& record = Record();
    const int64_t size = RateFileSize();
    const int64_t base = record.rateBase.get();
    if (!RateFile().IsOpen() || base > size) return EntryUnreadable;

    int64_t position = base;
    if (record.frenchTexts) {
        if (position + kFrenchTextsSize > size) return EntryUnreadable;
        position += kFrenchTextsSize;
    }
    for (int i = 0; i < record.directoryCount; ++i) {
        RateDirectoryEntry entry;
        if (position + int64_t{sizeof entry} > size) return EntryUnreadable;
        ReadAt(position, sizeof entry, &entry);
        position += sizeof entry;
        if (std::memcmp(entry.key, key, CommentKeySize) != 0) continue;

        const int64_t at = base + entry.offset.get();
        // A record at the end of the file may be shorter than 165 bytes. With 100 bytes left, 100
        // are read and the rest stay zero; 41 or fewer cannot hold the count and one full line and
        // give EntryUnreadable.
        const int available = static_cast<int>(std::clamp<int64_t>(size - at, 0, CommentRecordSize));
        std::memset(buffer, 0, CommentRecordSize);
        if (available > 0) ReadAt(at, available, buffer);
        return available > CommentLineSize ? EntryFound : EntryUnreadable;
    }
    return EntryMissing;
}

// A trait the product does not distinguish gets its default letter. An English product comment for
// a non-smoking preferred male, with both traits distinguished and band 2, has the key "CEMNY2".
void _ProdRate::BuildCommentKey(char kind, const TFraggle& fraggle, TComment& product) {
    const ProductRecord& record = Record();
    char* key = commentKey_;
    key[0] = kind;
    key[1] = context_->QuoteOptions().IsPrintingFrench() ? 'F' : 'E';
    if (record.commentsUnisex && context_->CheckUnisexState(fraggle))
        key[2] = 'U';
    else if (record.commentsBySex && !context_->ClientMale(fraggle.ClientInfoNum))
        key[2] = 'F';
    else
        key[2] = 'M';
    key[3] = record.commentsNonSmoker && !fraggle.Smoker ? 'N' : 'Y';
    key[4] = record.commentsPreferred && !fraggle.Pref ? 'N' : 'Y';

    const int bands = std::min<int>(record.commentBandCount, 6);
    key[5] = static_cast<char>('0' + bands);
    for (int i = 0; i < bands; ++i) {
        // The band is the number of limits at or below the face amount. With limits 100000, 250000
        // and 500000, a face of 300000 stops at i = 2 and gives '2'; a face of 500000 passes them
        // all and keeps '3'.
        if (record.commentBandLimits[i].get() > fraggle.FaceAmount) {
            // A face below the first band has no product comments.
            if (i == 0)
                product.NumComments = '0';
            else
                key[5] = static_cast<char>('0' + i);
            break;
        }
    }
    key[CommentKeySize] = '\0';
}

// Looks up the agent comments first, using the product comment as the buffer, then the product
// comments, whose lines go to termComments_. Errors are reported here and do not reach the caller.
void _ProdRate::BuildTermComments(const TFraggle& fraggle) {
    TComment& product = productComments_;
    TComment& agent = agentComments_;
    try {
        std::memset(termComments_, 0, sizeof termComments_);
        agent.NumComments = '0';
        product.NumComments = static_cast<uint8_t>('0' + Record().directoryCount);
        if (Record().directoryCount == 0) return;

        BuildCommentKey('C', fraggle, product);
        commentKey_[0] = 'A';
        if (product.NumComments == '0' || FindRateEntry(commentKey_, &product) == EntryFound) {
            TerminateLines(product);
            agent = product;
        } else {
            agent.NumComments = '0';
        }

        // The agent lookup changed the key's first letter and may have overwritten the buffer, so
        // the key is built again.
        BuildCommentKey('C', fraggle, product);
        if (product.NumComments != '0' && FindRateEntry(commentKey_, &product) != EntryFound)
            product.NumComments = '0';
        TerminateLines(product);

        // The count comes from the file; the range check keeps the copy within the four lines.
        if (product.NumComments >= '1' && product.NumComments <= '4') {
            for (int line = 0; line < product.NumComments - '0'; ++line)
                std::memcpy(termComments_[line], CommentLine(product, line), CommentLineSize);
        }
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("BuildTermComments()", e));
    }
}

const char* _ProdRate::GetTermComment(int line) const {
    if (line < 0 || line > 3) throw ExceptionError("Comment Line Number out of range");
    return termComments_[line];
}

// Needs the current record and an open rate file when the product has French texts, which stand at
// the very start of its rate block.
void _ProdRate::LoadFrenchNames() {
    const ProductRecord& record = Record();
    if (!record.frenchTexts) {
        SetFrenchNames();
        return;
    }
    RateBlockFrenchTexts texts;
    ReadAt(record.rateBase.get(), sizeof texts, &texts);
    CopyText(frenchCompany_, sizeof frenchCompany_, texts.companyName);
    CopyText(frenchProduct_, sizeof frenchProduct_, texts.productName);
    CopyText(frenchLabels_[0], sizeof frenchLabels_[0], texts.label1);
    CopyText(frenchLabels_[1], sizeof frenchLabels_[1], texts.label2);
    ConvertFromDos(frenchCompany_);
    ConvertFromDos(frenchProduct_);
    ConvertFromDos(frenchLabels_[0]);
    ConvertFromDos(frenchLabels_[1]);
}

void _ProdRate::SetFrenchNames() {
    const ProductRecord& record = Record();
    xrstring company = GetCompanyName();
    // The company name can be an empty string object without data, for instance when no company
    // list is available.
    CopyText(frenchCompany_, sizeof frenchCompany_, company.GetData() ? company.GetData() : "");
    CopyText(frenchProduct_, sizeof frenchProduct_, GetProductName());
    ConvertFromDos(frenchCompany_);
    ConvertFromDos(frenchProduct_);
    CopyText(frenchLabels_[0], sizeof frenchLabels_[0], record.scale[0].label);
    CopyText(frenchLabels_[1], sizeof frenchLabels_[1], record.scale[1].label);
}

// The buffer must hold four bytes: three letters and the terminator, which the final copy takes
// along.
void _ProdRate::GetCurrentExtension(char* buffer) {
    buffer[0] = '\0';
    if (!ProductFile().IsOpen()) return;
    const xrstring& name = ProductFile().FileName();
    if (name.Length() < 3) return;
    xrstring extension(name, name.Length() - 3, 3);
    extension.ToUpper();
    std::memcpy(buffer, extension.GetData(), 4);
}
