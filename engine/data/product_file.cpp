/*
 * Opens product files, reads their header and hands out one product record at a time. OpenCompFile
 * turns a category letter into a file name and OpenProductFile checks the header; ReadRecord then
 * makes record_ and texts_ point either into a cached image of the file or at the object's own
 * copies. Accessors work on that current record. A record inside an image must not be changed, so
 * EditRecord copies it first, and recordImage_ keeps the image alive as long as record_ points
 * into it. WriteProductRecord puts the current record back into the file and drops the cached
 * image.
 */
#include "engine/data/product_file.h"

#include <cstdio>
#include <cstring>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/data/category_file.h"
#include "engine/data/company_info.h"
#include "engine/data/engine_context.h"
#include "engine/data/record_scramble.h"

namespace {

// Up to four characters of a zero-terminated field.
xrstring Code4(const char* field) {
    xrstring code;
    code.AssignText(field, 0, static_cast<int>(strnlen(field, 4)));
    return code;
}

}  // namespace

// A modal type outside 0 to 3 counts as 0; rate with type 2 gives "RATEQ".
const char* ProductFileBase(bool rate, int modalType) {
    static const char* const kComp[] = {"COMP", "COMPM", "COMPQ", "COMPH"};
    static const char* const kRate[] = {"RATE", "RATEM", "RATEQ", "RATEH"};
    if (modalType < 0 || modalType > 3) modalType = 0;
    return rate ? kRate[modalType] : kComp[modalType];
}

_Prod::_Prod(EngineContext* context) : context_(context) {}

_Prod::~_Prod() = default;

// Supplies the character between the D and the category letter in the file extension.
char _Prod::SetDigit() {
    _Options& options = context_->QuoteOptions();
    if (options.IsUsingJoint()) return context_->InfoRec().FirstToDie;
    return options.GetCI();
}

// Without a category file the letter is used as it is. A letter the file does not know falls back
// to the first category, and whichever record is found becomes the context's current category.
char _Prod::ResolveCategory(char letter) {
    _WinCatBinIn* categories = context_->CategoryFile();
    if (!categories) return letter;
    const TWinCat* record = categories->GetNameFromILetter(letter);
    if (!record) {
        if (categories->GetCount() <= 0) throw ExceptionError("Category Not Found");
        record = categories->GetCategory(0);
    }
    context_->SetCurrentCategory(record);
    return record->Letter;
}

void _Prod::OpenProductFile(const char* path, bool checkVersion, bool requireHeader) {
    Close();
    // Dropped before the open, so a failing open cannot leave the image of the former file in use.
    image_.reset();
    position_ = 0;
    Open(path, true);
    if (CategoryFileCache* cache = context_ ? context_->CategoryFiles() : nullptr) {
        image_ = cache->Get(fileName_.GetData(), fileno(stream_), CategoryFileCache::Content::Products);
        // ReadRecord checks its limits against sizeAtOpen_, so an image of another size would be
        // read out of bounds.
        if (image_ && image_->Size() != sizeAtOpen_) image_.reset();
    }
    // Callers that do not insist on a header may open a shorter file, which then counts as having
    // an all-zero header.
    if (!requireHeader && sizeAtOpen_ < ProductFileHeaderSize) {
        header_ = ProductFileHeader{};
        termFile_ = false;
        return;
    }
    uint8_t bytes[ProductFileHeaderSize];
    if (image_ && image_->Size() >= ProductFileHeaderSize)
        std::memcpy(bytes, image_->Data(), ProductFileHeaderSize);
    else
        Read(bytes, ProductFileHeaderSize, true);
    // The next sequential read starts behind the header, whether the bytes came from the image or
    // the stream.
    position_ = ProductFileHeaderSize;
    std::memcpy(&header_, bytes, sizeof header_);
    termFile_ = header_.termFile != 0;
    if (checkVersion && std::memcmp(header_.version, ProductFileVersion, ProductFileVersionLength) != 0) {
        xrstring message("Data disk is for data version ");
        xrstring found;
        found.AssignText(header_.version, 0, static_cast<int>(strnlen(header_.version, 4)));
        message += found;
        message += "; version ";
        message += ProductFileVersion;
        message += " is expected.";
        throw ExceptionError(message);
    }
}

// With digit '0' and resolved letter 'A' the plain file is COMP.D0A. Version and header are both
// required here, and failures throw, so the result is true whenever the call returns.
bool _Prod::OpenCompFile(char letter) {
    char used = ResolveCategory(letter);
    char name[16];
    std::snprintf(name, sizeof name, "%s.D%c%c", ProductFileBase(false, IsModal() ? GetModalType() : 0),
                  SetDigit(), used);
    xrstring path(context_->DataFolder(), name);
    OpenProductFile(path, true, true);
    // Keeps the letter asked for apart from the letter actually opened, which may be the fallback.
    category_ = letter;
    categoryUsed_ = used;
    // The year limit and kind flags describe the file now open.
    SetupFromHeader();
    return true;
}

void _Prod::SetupFromHeader() {
    if (termFile_) {
        yearLimit_ = header_.yearLimit;
    } else {
        // Works on the character code: '3' is 51, so the low bit is set and it is above 50; '2' is
        // 50 and gives false for both.
        kindBit_ = (header_.kind & 1) != 0;
        above50_ = static_cast<int8_t>(header_.kind) > 50;
    }
}

// Index 0 is the first product, one record size into the file; -1 reads at position_, the record
// after the last one read. On failure record_ still refers to the former record.
int _Prod::ReadRecord(int index) {
    try {
        int64_t position = index >= 0 ? int64_t{index + 1} * ProductRecordSize : position_;
        if (index < -1 || position < 0 || position + ProductRecordSize > sizeAtOpen_)
            throw ExceptionError("Read past end of file:", fileName_);
        if (image_ && IsOpen()) {
            // The texts were unscrambled when the image was read; the image
            // has one entry for every whole record, and its size is the file's.
            record_ = reinterpret_cast<const ProductRecord*>(image_->Data() + position);
            texts_ = &image_->texts[(position - ProductFileHeaderSize) / ProductRecordSize];
            recordImage_ = image_;
        } else {
            Seek(static_cast<int32_t>(position));
            uint8_t bytes[ProductRecordSize];
            Read(bytes, ProductRecordSize, true);
            std::memcpy(&ownRecord_, bytes, sizeof ownRecord_);
            UnscrambleProductTexts(bytes, ownTexts_);
            record_ = &ownRecord_;
            texts_ = &ownTexts_;
            // Released only after record_ and texts_ point at the own copies, since they may have
            // pointed into that image.
            recordImage_.reset();
        }
        // Reached only by a successful read, so a failed one neither moves the position nor
        // changes the serial.
        position_ = position + ProductRecordSize;
        ++recordSerial_;
    } catch (const ExceptionError& e) {
        ExceptionError error(e, "ProdIndex error ");
        error.Append(xrstring(index));
        throw error;
    }
    // The expanded modal factors belong to the former record; clearing the bits makes ModalFactor
    // expand them again.
    modalExpanded_ = 0;
    return index;
}

// Cached images can be shared, so the first edit moves the record and its texts into this object;
// later calls return the same copy.
ProductRecord& _Prod::EditRecord() {
    if (record_ != &ownRecord_) {
        std::memcpy(&ownRecord_, record_, sizeof ownRecord_);
        ownTexts_ = *texts_;
        record_ = &ownRecord_;
        texts_ = &ownTexts_;
        recordImage_.reset();
    }
    return ownRecord_;
}

void _Prod::TakeRecord(const ProductRecord& record, const ProductRecordTexts& texts) {
    // The arguments may already be the own copies, or lie in the image that is released below,
    // hence the comparisons and the copying first.
    if (&record != &ownRecord_) ownRecord_ = record;
    if (&texts != &ownTexts_) ownTexts_ = texts;
    record_ = &ownRecord_;
    texts_ = &ownTexts_;
    recordImage_.reset();
}

// Expands a block on first request and remembers it by bit: semi-annual, index 2, uses bit 4. The
// index must be 0 to 2.
const ModalFactorRecord& _Prod::ModalFactor(int modeIndex) const {
    const uint8_t bit = static_cast<uint8_t>(1u << modeIndex);
    if (!(modalExpanded_ & bit)) {
        const StoredModalBlock* blocks[3] = {&record_->monthly, &record_->quarterly, &record_->semiAnnual};
        ExpandFactorRecord(modal_[modeIndex], *blocks[modeIndex]);
        modalExpanded_ |= bit;
    }
    return modal_[modeIndex];
}

// An age equal to splitAge takes the second pair. The stored reference has a fixed length and need
// not be terminated, so the length is given explicitly.
std::string _Prod::GetRateBlockRef(bool flag, int age) const {
    const auto& pair = age < header_.splitAge ? header_.rateRefBelowSplit : header_.rateRefFromSplit;
    const char* ref = pair[flag ? 0 : 1];
    return std::string(ref, sizeof pair[0]);
}

void _Prod::WriteProductRecord(int index) {
    int64_t position = int64_t{index + 1} * ProductRecordSize;
    // Only an existing record is replaced: a write past the end would leave a
    // gap of undefined records in the file.
    if (index < 0 || position + ProductRecordSize > sizeAtOpen_) throw ExceptionError("Loading Bad prodnum");
    // Kept as stored: written as it stands. Copied first, as the image it may
    // lie in goes below.
    uint8_t bytes[ProductRecordSize];
    std::memcpy(bytes, record_, sizeof bytes);
    // The kept image no longer holds what the file holds.
    if (image_) {
        image_.reset();
        // Makes the cache let go of this file's image, which the write below would leave out of
        // date.
        if (CategoryFileCache* cache = context_ ? context_->CategoryFiles() : nullptr) cache->Forget(fileName_.GetData());
    }
    Reopen(false);
    try {
        Seek(static_cast<int32_t>(position));
        Write(bytes, ProductRecordSize);
    } catch (const ExceptionError&) {
        // The file goes back to its reading state before the error travels on, so the object stays
        // usable.
        Reopen(true);
        position_ = 0;
        throw;
    }
    Reopen(true);
    // Reopened at its start.
    position_ = 0;
}

// With an image the stream need not move, as ReadRecord takes its bytes from position_ alone.
void _Prod::Rewind() {
    if (!image_) Seek(ProductFileHeaderSize);
    position_ = ProductFileHeaderSize;
}

bool _Prod::IsProdCodeIn(std::initializer_list<const char*> codes) const {
    // Asked by the company rules at every product: compared in place, as
    // strncmp over 4 characters would.
    const char* product = texts_->productCode;
    uint32_t whole;
    std::memcpy(&whole, product, 4);
    for (const char* code : codes) {
        // A null pointer ends the list early.
        if (!code) break;
        // The lists hold four-letter codes: one compare of the four bytes.
        if (code[0] && code[1] && code[2] && code[3]) {
            uint32_t wanted;
            std::memcpy(&wanted, code, 4);
            if (wanted == whole) return true;
            continue;
        }
        int i = 0;
        while (i < 4 && code[i] == product[i] && code[i] != '\0') ++i;
        // For codes under four letters both texts must end at the same place: "AB" matches a
        // stored "AB" but not "ABC1", where the end of the code meets 'C'.
        if (i == 4 || code[i] == product[i]) return true;
    }
    return false;
}

// Gives an empty string without a context or a company list.
xrstring _Prod::GetCompanyName() {
    if (!context_) return xrstring();
    const CompInfoData_* info = context_->CompanyInfo(context_->QuoteOptions().IsPrintingFrench());
    if (!info) return xrstring();
    return info->GetNameByCode(Code4(texts_->companyCode));
}

// Composes a short code from the header's kind fields and the record's number; buffer must hold
// NameCodeSize bytes. It is filled at the very end, so after a reported error it is empty.
void _Prod::CalcAndSetNameCode(char* buffer) {
    buffer[0] = '\0';
    try {
        char number[8];
        std::snprintf(number, sizeof number, "%4u", static_cast<unsigned>(record_->nameCodeNumber.get()));
        auto two = [](uint8_t value) {
            char text[4];
            std::snprintf(text, sizeof text, "%2u", static_cast<unsigned>(value));
            return xrstring(text);
        };
        xrstring code;
        // The number is padded to four places with blanks: kind '3' with 10 years and number 123
        // gives "T10- 123", and kind '1' with year limit 20 gives "RCT- 123-T20".
        if (termFile_) {
            switch (header_.kind) {
                case '1': code = "RCT"; break;
                case '2': code = "YLT"; break;
                case '3':
                    code = "T";
                    code += two(header_.termYears);
                    break;
                case '4': code = "YDT"; break;
                default: break;
            }
            code += "-";
            code += number;
            if (header_.kind == '1') {
                code += "-T";
                code += two(header_.yearLimit);
            }
        } else {
            switch (header_.kind) {
                case '1': code = "AWL-"; break;
                case '2': code = "GWL-"; break;
                case '3': code = "AT1-"; break;
                case '4': code = "GT1-"; break;
                default: break;
            }
            code += number;
            // Kind '2', number 45 and 20 pay years give "GWL-  45-P20"; paying to age 65 instead
            // gives "GWL-  45P65", without the second dash.
            switch (header_.payKind) {
                case '1': code += "-LP"; break;
                case '2':
                    code += "-P";
                    code += two(header_.payYears);
                    break;
                case '3':
                    code += "P";
                    code += two(header_.payToAge);
                    break;
                case '4': code += "QP"; break;
                default: break;
            }
        }
        std::snprintf(buffer, NameCodeSize, "%s", code.GetData());
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("CalcAndSetNameCode", e));
    }
}

// Has no context, so it bypasses the file cache and must not use OpenCompFile, which needs one for
// its options and data folder.
ProdLoader_::ProdLoader_(const char* name) : _Prod(nullptr), name_(name) {}

ProdLoader_::~ProdLoader_() = default;

// Returns false only when the file does not exist; other failures throw. The version is not
// compared, and a file shorter than a header is accepted.
bool ProdLoader_::OpenFile() {
    if (!FileExists(name_)) return false;
    OpenProductFile(name_, false, false);
    return true;
}
