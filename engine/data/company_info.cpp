/*
 * Indexes the company file, finds companies by code, makes one of them the current record and
 * fills an HTML page template from it. The index comes from reading the file, with the records
 * decoded along the way, or from a restored image whose records are used in place; both ways end
 * in FillCodes, which RecordOfCode depends on. LoadCompany points the text members at the chosen
 * record and merges its figures into numbers_, and Text and PageValues read that state. The
 * current texts are views, so code that drops the record lists calls RetainLoaded first. A small
 * second index at the end keeps a single date.
 */
#include "engine/data/company_info.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/xrfile.h"
#include "engine/base/zebutil.h"

// The order must follow CompanyField, as a name is picked by Index(field) and the same number goes
// along into the lookup. The text fields come first, since Decode walks the first
// CompanyTextFields names as texts.
const char* const kCompanyFieldNames[CompanyFieldCount] = {
    "Code",        "Name",       "Address",  "City",           "ZipCode",  "Website",
    "Email",       "Phone",      "Fax",      "Tollfree",       "Contact",  "OtherRatingInfo",
    "Logo",        "Notes",      "BestCode", "NAICCode",       "StateProv", "BestDate",
    "BestRating",  "BestCat",    "BestOutlook", "BestAction",  "BestMod",  "BestAffiliationCodes",
    "SPRating",    "SPDate",     "SPOutlook", "SPModifiers",
};

namespace {

// The day number of 1 January 1970 in the day count of XRDateTime, where the fraction is the time
// of day: 25570.5 is noon on 2 January 1970.
constexpr double kUnixEpochDay = 25569;
constexpr double kSecondsPerDay = 86400;

constexpr const char* kDefaultDatePicture = "0M/0D/YYYY";
constexpr const char* kDefaultPhonePicture = "(NNN) NNN-NNNN *";
// The opening quote belongs to the directive text, so the picture starts right behind it and runs
// up to the next quote followed by a dollar sign.
constexpr const char* kDateDirective = "$DateFormat=\"";
constexpr const char* kPhoneDirective = "$PhoneFormat=\"";

int Index(CompanyField field) { return static_cast<int>(field); }

// Works without the locale and leaves bytes above 127 alone; tolower would need a cast for a
// negative char.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsNoCase(const std::string& text, size_t at, const char* what) {
    const size_t length = std::strlen(what);
    if (at + length > text.size()) return false;
    for (size_t i = 0; i < length; ++i)
        if (LowerAscii(text[at + i]) != LowerAscii(what[i])) return false;
    return true;
}

size_t FindNoCase(const std::string& text, const char* what, size_t from) {
    for (size_t at = from; at < text.size(); ++at)
        if (StartsNoCase(text, at, what)) return at;
    return std::string::npos;
}

// Removes every directive of one kind from the line and keeps the picture of the
// last. A directive without its closing quote and '$' is left as text.
bool TakeDirective(std::string& line, const char* directive, std::string& picture) {
    bool found = false;
    size_t at = 0;
    // The search goes on from the same place after an erase, as the rest of the line has moved up
    // into the gap. For a$DateFormat="YYYY"$b the directive is found at 1, the picture runs from
    // 14 to 18, and erasing 19 characters from 1 leaves ab.
    while ((at = FindNoCase(line, directive, at)) != std::string::npos) {
        const size_t start = at + std::strlen(directive);
        const size_t close = line.find("\"$", start);
        if (close == std::string::npos) break;
        picture = line.substr(start, close - start);
        line.erase(at, close + 2 - at);
        found = true;
    }
    return found;
}

// Both kinds of quote are replaced, so a value can also stand inside a quoted attribute. The
// output is not scanned again, so the & of an entity added here is not escaped a second time. The
// text must not be null.
std::string HtmlEscaped(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += *p;
        }
    }
    return out;
}

// The page may link the web site and show the logo: other schemes
// ("javascript:", "file:") must not reach a browser from a data file.
bool IsWebAddress(const std::string& text) {
    return StartsNoCase(text, 0, "http://") || StartsNoCase(text, 0, "https://");
}

// A plain file name stays in the folder the page is opened from; a drive or a
// scheme (':'), a separator or ".." could reach elsewhere.
bool IsPlainFileName(const std::string& text) {
    // An empty name passes too and simply puts an empty value into the page.
    return text.find_first_of("/\\:") == std::string::npos && text.find("..") == std::string::npos;
}

std::string FormatDate(const XRDateTime& date, const std::string& picture) {
    xrstring text;
    date.Format(picture.c_str(), text);
    return text.GetData();
}

}  // namespace

int64_t CompanyDateToUnix(const XRDateTime& date) {
    // Rounded, as a second is rarely an exact fraction of a day in a double and cutting off could
    // lose one. 25570.5 gives 1.5 days, so 129600. The epoch itself gives 0 and so counts as no
    // date.
    const double seconds = std::round((date.GetValue() - kUnixEpochDay) * kSecondsPerDay);
    // The fields are 32-bit; NaN fails both comparisons.
    if (!(seconds > 0 && seconds <= INT32_MAX)) return -1;
    return static_cast<int64_t>(seconds);
}

XRDateTime UnixToCompanyDate(int64_t seconds) {
    XRDateTime date;
    // The reverse of CompanyDateToUnix for positive values: 129600 gives 25570.5. Zero and the -1
    // that stands for no date leave the date as constructed.
    if (seconds > 0) date.Set(static_cast<double>(seconds) / kSecondsPerDay + kUnixEpochDay);
    return date;
}

// One number covers two lists: 1 to 70 go to the first as they are, and higher codes go to the
// second counted from 1 again, so 71 asks for its entry 1. The language matters for the second
// list alone.
xrstring GetStateProvName(bool french, int code) {
    if (code < 0) return xrstring("");
    if (code == 0) return xrstring("Not Set");
    char buffer[StateTextSize];
    if (code <= 70)
        GetStateText(false, code, buffer, false);
    else
        GetStateText(true, code - 70, buffer, french);
    return xrstring(buffer);
}

// reading_ starts out allocated and is replaced by a fresh vStruct wherever it is moved away, so
// SecondaryKey can use it without a null check.
CompInfoData_::CompInfoData_()
    : InfoData_(CompanyRecordTag), reading_(std::make_unique<vStruct>()) {}

// Keeps the owner of the current texts alive when the record lists are dropped, so that Text still
// works until another record is loaded or the current one is cleared. Must run before records_ or
// restored_ is emptied or refilled. If no owner is found there, retained_ stays as it is.
void CompInfoData_::RetainLoaded() {
    // Already held by retained_ when the records let go of it before.
    if (loadedFromImage_) {
        if (restored_) retained_ = restored_;
        return;
    }
    for (const std::shared_ptr<const Decoded>& record : records_)
        if (record && &record->texts == texts_) {
            // The loaded record is recognised by the address of its texts and not by its number,
            // because ForgetIndex has already set loaded_ to -1 when it calls this.
            retained_ = record;
            return;
        }
}

const char* CompInfoData_::FileName() const { return french_ ? "COMPANYF.DAT" : "COMPANY.DAT"; }

xrstring CompInfoData_::PathOf(const char* name) const { return PathIn(dataFolder_.GetData(), name); }

xrstring CompInfoData_::FilePath(const char* dataFolder, bool french) {
    return PathIn(dataFolder, french ? "COMPANYF.DAT" : "COMPANY.DAT");
}

xrstring CompInfoData_::PathIn(const char* folder, const char* name) {
    // An empty folder is the working folder, not the root.
    if (!folder || !*folder) return xrstring(name);
    xrstring path(folder);
    // Either kind of slash counts as an ending: C:\DATA gets a backslash before the name, C:/DATA/
    // does not.
    const char last = path.LastChar();
    if (last != '\\' && last != '/') path += "\\";
    path += name;
    return path;
}

// Moves to another folder and drops the decoded records and code tables, so RecordOfCode finds
// nothing until an index is built or restored. The language given here picks the file to open;
// french_ changes with the index instead.
void CompInfoData_::OpenFile(FileDataNode& file, const char* dataFolder, bool french, bool open) {
    dataFolder_ = dataFolder ? dataFolder : "";
    RetainLoaded();
    records_.clear();
    restored_.reset();
    ClearCodes();
    if (open) file.Open(FilePath(dataFolder_.GetData(), french), true);
}

void CompInfoData_::BuildIndex(FileDataNode& file, bool french) {
    BuildIndex(file);
    // Set after the index is built, so an exception from indexing leaves the earlier language in
    // place.
    french_ = french;
}

// Drops what belongs to the old index but leaves the current texts and numbers readable. With
// loaded_ at -1, LoadCompany can't take its shortcut for a number that now means another company.
void CompInfoData_::ForgetIndex() {
    // Record numbers of an earlier index may name other records now.
    loaded_ = -1;
    RetainLoaded();
    records_.clear();
    restored_.reset();
    ClearCodes();
    // Items left behind by an indexing that an exception broke off would stand in front of the new
    // ones and spoil the match of indexed_ with the record numbers.
    indexed_.clear();
}

void CompInfoData_::BuildIndex(FileDataNode& file) {
    ForgetIndex();
    // Indexing calls ReadRecord and SecondaryKey, and the latter collects the items in indexed_ in
    // record order. If the counts differ afterwards, records_ stays empty and LoadCompany reads
    // from the file when asked.
    InfoData_::BuildIndex(file);
    // Indexing read every record whole: each is decoded from what was read
    // then, not read again at a quote.
    if (indexed_.size() == static_cast<size_t>(Count())) {
        records_.resize(indexed_.size());
        for (size_t i = 0; i < indexed_.size(); ++i) {
            // A damaged record stays undecoded: loading it reads it again and fails.
            try {
                records_[i] = Decode(std::move(indexed_[i]));
            } catch (const ExceptionError&) {
                records_[i] = nullptr;
            }
        }
    }
    indexed_.clear();
    FillCodes();
}

void CompInfoData_::FillCodes() {
    // Views of the index's own keys, which stay put until it indexes again.
    ClearCodes();
    // Codes of up to eight bytes are told apart by their prefix alone. Added
    // in record order, the table keeps the first record of each code, as a
    // search of the codes sorted by code and number finds it.
    shortCodes_.Reset(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i) {
        const std::string_view code = KeyOf(i);
        if (code.size() <= 8)
            shortCodes_.Add(CodePrefix(code), i);
        else
            codes_.push_back({CodePrefix(code), code, i});
    }
    // RecordOfCode searches this list by halving, so it must be sorted. A file already in code
    // order costs one pass and no sort.
    if (!std::is_sorted(codes_.begin(), codes_.end())) std::sort(codes_.begin(), codes_.end());
}

void CompInfoData_::ClearCodes() {
    // The entries are views of the index's keys and must not outlive them. Reset(0) leaves a small
    // table of empty slots, where a search ends at once with -1.
    codes_.clear();
    shortCodes_.Reset(0);
}

uint64_t CompInfoData_::CodePrefix(std::string_view code) {
    // The first byte is the most significant; missing bytes are zero. Built
    // in a register: a start takes the prefix of every code, and bytes copied
    // to memory and read back as one word stall the processor.
    const size_t length = std::min<size_t>(code.size(), 8);
    uint64_t prefix = 0;
    // The code AB gives 0x4142000000000000: A goes to the top byte and B to the one below.
    // Comparing two prefixes as numbers therefore orders them as their bytes would.
    for (size_t i = 0; i < length; ++i) prefix |= uint64_t{static_cast<unsigned char>(code[i])} << (56 - 8 * i);
    return prefix;
}

std::vector<CompanyImageRecord> CompInfoData_::ImageRecords() const {
    std::vector<CompanyImageRecord> out(static_cast<size_t>(Count()));
    // A list is used only when it has an entry for each record; records_ is empty after OpenFile,
    // for instance. A record decoded here wins over the one from the image, and with neither the
    // entry carries position, code and name with decoded left unset.
    const bool decoded = records_.size() == out.size();
    const bool restored = restored_ && restored_->size() == out.size();
    for (size_t i = 0; i < out.size(); ++i) {
        CompanyImageRecord& record = out[i];
        const int n = static_cast<int>(i);
        record.position = Position(n);
        record.code = IndexKeyText(n);
        record.name = SecondaryIndexKeyText(n);
        if (const Decoded* from = decoded ? records_[i].get() : nullptr) {
            record.decoded = true;
            record.texts = from->texts;
            record.figures = from->figures;
        } else if (restored && (*restored_)[i].decoded) {
            const CompanyImageRecord kept = (*restored_)[i].Record();
            record.decoded = true;
            record.texts = kept.texts;
            record.figures = kept.figures;
        }
    }
    return out;
}

// With a holder, restored_ points at the caller's own vector and shares the holder's lifetime, so
// records must live inside what the holder keeps alive. Without one the vector is copied. The base
// index gets its copy of holder before the pointer is moved into restored_.
void CompInfoData_::RestoreIndex(const std::vector<StoredCompany>& records, bool french,
                                 std::shared_ptr<const void> holder, std::span<const char> bytes) {
    ForgetIndex();
    const auto entryAt = [&records](size_t i) {
        return KeptEntry{records[i].position, records[i].code, records[i].name};
    };
    InfoData_::RestoreIndexInPlace(records.size(), entryAt, bytes, holder);
    // The records are used where the holder keeps them; their texts stay
    // views of the image's bytes.
    if (holder)
        restored_ = std::shared_ptr<const std::vector<StoredCompany>>(std::move(holder), &records);
    else
        restored_ = std::make_shared<const std::vector<StoredCompany>>(records);
    // The empty entries match Count() and send LoadCompany on to restored_.
    records_.assign(records.size(), nullptr);
    FillCodes();
    french_ = french;
}

// Finds the first record with exactly this code, or -1. Codes of up to eight bytes are answered by
// the hash table, longer ones by the sorted list; a null code is looked up as an empty one.
int CompInfoData_::RecordOfCode(const char* code) const {
    if (!code) code = "";
    // A short code's prefix, read up to its end and no further: a lookup asks
    // at every product it reads.
    uint64_t prefix = 0;
    size_t length = 0;
    for (; length < 8 && code[length] != '\0'; ++length) prefix = prefix << 8 | static_cast<uint8_t>(code[length]);
    // Byte 8 is read only when the eight before it were not zero, so the test stays within the
    // string.
    if (length < 8 || code[8] == '\0') {
        // Moves a short code up to where CodePrefix puts it: AB has become 0x4142 and is shifted
        // by 48 bits. An empty code is left out, as a shift by all 64 bits is undefined.
        if (length > 0) prefix <<= 8 * (8 - length);
        return shortCodes_.Find(prefix);
    }
    const std::string_view wanted(code);
    // Record -1 comes before every record of the code.
    const CodeEntry entry{CodePrefix(wanted), wanted, -1};
    const auto known = std::lower_bound(codes_.begin(), codes_.end(), entry);
    // The search stops at the first entry not below the wanted one, which may belong to another
    // code with the same first eight bytes, so the whole code is compared.
    return known == codes_.end() || known->code != wanted ? -1 : known->record;
}

// A new vStruct for each record keeps fields of the one before from showing through. The record
// stays in reading_ after the return, for SecondaryKey while indexing or for LoadCompany after a
// single read.
xrstring CompInfoData_::ReadRecord(FileDataNode& file) {
    reading_ = std::make_unique<vStruct>();
    reading_->Load(file);
    xrstring code;
    reading_->GetTextByName(kCompanyFieldNames[Index(CompanyField::Code)], code, Index(CompanyField::Code));
    return code;
}

bool CompInfoData_::SecondaryKey(xrstring& value, xrstring& fieldName) {
    const int name = Index(CompanyField::Name);
    reading_->GetTextByName(kCompanyFieldNames[name], value, name);
    fieldName = kCompanyFieldNames[name];
    // Asked only while indexing, once for each record just read.
    indexed_.push_back(std::move(reading_));
    reading_ = std::make_unique<vStruct>();
    return true;
}

std::shared_ptr<const CompInfoData_::Decoded> CompInfoData_::Decode(std::shared_ptr<const vStruct> items) {
    auto decoded = std::make_shared<Decoded>();
    const vStruct& record = *items;
    // The texts stay where the items keep them (the items live as long as
    // the record), but for the two with line breaks.
    for (int i = 0; i < CompanyTextFields; ++i) {
        const xrstring* text = record.TextByName(kCompanyFieldNames[i], i);
        // A missing field leaves its view without data; Text turns that into an empty string.
        if (text && text->GetData())
            decoded->texts[static_cast<size_t>(i)] = std::string_view(text->GetData(), static_cast<size_t>(text->Length()));
    }
    // The replaced text is longer or shorter than the original, so it needs a string of its own,
    // and the view is pointed at it. That string sits in the Decoded object and must not be
    // changed or moved afterwards, or the view would dangle.
    auto withLineBreaks = [&decoded](CompanyField field, std::string& out) {
        std::string_view& text = decoded->texts[static_cast<size_t>(Index(field))];
        if (text.empty()) return;
        xrstring replaced(text);
        replaced.ReplaceAll("<br>", "\r\n");
        out.assign(replaced.GetData() ? replaced.GetData() : "", static_cast<size_t>(replaced.Length()));
        text = out;
    };
    withLineBreaks(CompanyField::Address, decoded->address);
    withLineBreaks(CompanyField::Notes, decoded->notes);
    auto number = [&record](CompanyField field) {
        int32_t value = 0;
        record.GetIntByName(kCompanyFieldNames[Index(field)], value, Index(field));
        return value;
    };
    // A date that is out of range becomes -1, which LoadCompany takes as not set.
    auto date = [&record](CompanyField field) {
        XRDateTime value;
        record.GetDateByName(kCompanyFieldNames[Index(field)], value, Index(field));
        return CompanyDateToUnix(value);
    };
    decoded->figures.stateProv = number(CompanyField::StateProv);
    decoded->figures.bestDate = date(CompanyField::BestDate);
    decoded->figures.bestRating = number(CompanyField::BestRating);
    decoded->figures.bestCat = number(CompanyField::BestCat);
    decoded->figures.bestOutlook = number(CompanyField::BestOutlook);
    decoded->figures.bestAction = number(CompanyField::BestAction);
    decoded->figures.bestMod = number(CompanyField::BestMod);
    decoded->figures.bestAffiliation = number(CompanyField::BestAffiliationCodes);
    decoded->figures.spRating = number(CompanyField::SPRating);
    decoded->figures.spDate = date(CompanyField::SPDate);
    decoded->figures.spOutlook = number(CompanyField::SPOutlook);
    decoded->figures.spModifiers = number(CompanyField::SPModifiers);
    // Moving the pointer leaves the vStruct itself where it is, so the views taken above stay
    // good, and the record now keeps it alive.
    decoded->items = std::move(items);
    return decoded;
}

// Makes record n the current one, taking it from the decoded list, else from the image, else from
// the file. On false the record loaded before stays current with its texts and numbers;
// LoadOrClear is there for callers who want it blanked.
bool CompInfoData_::LoadCompany(int n) {
    if (n >= 0 && n == loaded_) return true;
    if (n < 0 || n >= Count()) return false;
    try {
        // The sizes differ after OpenFile or when indexing did not collect an item for each
        // record. Refilling the list could free the current texts, hence the call before it.
        if (records_.size() != static_cast<size_t>(Count())) {
            RetainLoaded();
            records_.assign(static_cast<size_t>(Count()), nullptr);
        }
        const Decoded* record = records_[static_cast<size_t>(n)].get();
        const StoredCompany* kept = nullptr;
        if (!record && restored_ && static_cast<size_t>(n) < restored_->size() &&
            (*restored_)[static_cast<size_t>(n)].decoded)
            kept = &(*restored_)[static_cast<size_t>(n)];
        if (!record && !kept) {
            FileDataNodeIn file;
            file.Open(PathOf(FileName()), true);
            // LoadByIndex returns the code it read there, and ReadRecord has left the items in
            // reading_.
            const xrstring code = LoadByIndex(n, file);
            // A file replaced since it was indexed could hold another company there.
            if (!(code == IndexKeyText(n))) return false;
            std::shared_ptr<const vStruct> items = std::move(reading_);
            reading_ = std::make_unique<vStruct>();
            records_[static_cast<size_t>(n)] = Decode(std::move(items));
            record = records_[static_cast<size_t>(n)].get();
        }

        const CompanyFigures figures = kept ? kept->Figures() : record->figures;
        // An unset number keeps the value of the record loaded before.
        Numbers next = numbers_;
        // If the record before had bestMod 8, a stored -1 leaves 8 and a stored 0 sets 0.
        auto unlessMinusOne = [](int32_t value, int32_t& out) {
            if (value != -1) out = value;
        };
        auto date = [](int64_t seconds, int32_t& out) {
            if (seconds > 0) out = static_cast<int32_t>(seconds);
        };
        unlessMinusOne(figures.stateProv, next.stateProv);
        date(figures.bestDate, next.bestDate);
        if (figures.bestRating >= 0) next.bestRating = figures.bestRating;
        unlessMinusOne(figures.bestCat, next.bestCat);
        // Outlook and affiliation of this group are taken as they come, -1 included, which then
        // reads as No Outlook or None instead of the earlier company's value.
        next.bestOutlook = figures.bestOutlook;
        unlessMinusOne(figures.bestAction, next.bestAction);
        unlessMinusOne(figures.bestMod, next.bestMod);
        next.bestAffiliation = figures.bestAffiliation;
        unlessMinusOne(figures.spRating, next.spRating);
        date(figures.spDate, next.spDate);
        unlessMinusOne(figures.spOutlook, next.spOutlook);
        unlessMinusOne(figures.spModifiers, next.spModifiers);

        // The reading and decoding that can fail lies above; from here the members are switched
        // over together, so a failed load doesn't leave a mix of two companies.
        numbers_ = next;
        // A record from the image has no vStruct, so items_ points at the empty one. Its texts
        // come through stored_, which Text asks before texts_.
        items_ = record && record->items ? record->items.get() : &noItems_;
        texts_ = kept ? &none_.texts : &record->texts;
        stored_ = kept;
        loadedFromImage_ = kept != nullptr;
        // Released after texts_ and stored_ point elsewhere, as it may own the texts they showed
        // until now.
        retained_.reset();
        loaded_ = n;
        return true;
    } catch (const ExceptionError&) {
        return false;
    }
}

void CompInfoData_::ClearRecord() {
    texts_ = &none_.texts;
    stored_ = nullptr;
    loadedFromImage_ = false;
    retained_.reset();
    // Back to the defaults, so that values the next record leaves unset are not inherited from an
    // earlier company.
    numbers_ = Numbers();
    items_ = &noItems_;
    loaded_ = -1;
}

// After a miss the current record is blank, so a caller who ignores the result doesn't show the
// previous company. The -1 of RecordOfCode and FindCode can be passed straight in.
bool CompInfoData_::LoadOrClear(int n) {
    if (n >= 0 && LoadCompany(n)) return true;
    ClearRecord();
    return false;
}

bool CompInfoData_::LoadByCode(const char* code) {
    return LoadOrClear(RecordOfCode(code));
}

// Compares four characters at most, unlike RecordOfCode: ABCD1 finds the first record whose code
// begins with ABCD. It goes through the index in record order and doesn't need the code tables.
int CompInfoData_::FindCode(const char* code) const {
    if (!code) return -1;
    // strncmp also stops at the end of a shorter code, which then must match whole.
    for (int i = 0; i < Count(); ++i)
        if (std::strncmp(IndexKeyText(i), code, 4) == 0) return i;
    return -1;
}

xrstring CompInfoData_::GetNameByCode(const char* code) const {
    const int n = RecordOfCode(code);
    // The name is a key of the index, so no record is loaded and the current one stays as it is.
    return xrstring(n < 0 ? "" : SecondaryIndexKeyText(n));
}

CompanyText CompInfoData_::Text(CompanyField field) const {
    const int i = Index(field);
    if (i < 0 || i >= CompanyTextFields) throw ExceptionError("Not a text field of the company record:", i);
    const std::string_view text = stored_ ? stored_->Text(static_cast<size_t>(i)) : (*texts_)[static_cast<size_t>(i)];
    // The result must have a pointer even for a missing field, since PageValues builds strings
    // from GetData.
    return CompanyText(text.data() ? text : std::string_view(""));
}

const char* CompInfoData_::BestRatingText(int number, bool longForm) {
    static const char* const shortForms[] = {"No Rating", "A++", "A+", "A",  "A-", "B++", "B+", "B", "B-",
                                             "C++",       "C+",  "C",  "C-", "D",  "E",   "F",  "S"};
    static const char* const longForms[] = {"No Rating",
                                            "A++ (Superior)",
                                            "A+",
                                            "A (Excellent)",
                                            "A-",
                                            "B++ (Good)",
                                            "B+",
                                            "B (Fair)",
                                            "B-",
                                            "C++ (Marginal)",
                                            "C+",
                                            "C (Weak)",
                                            "C-",
                                            "D (Poor)",
                                            "E(Under Regulatory Supervision)",
                                            "F (In Liquidation)",
                                            "S (Suspended)"};
    // The range check below relies on 17 entries, 0 to 16. A new grade has to go into both lists
    // at the same place, and the counts and the limit change with it.
    static_assert(std::size(shortForms) == 17 && std::size(longForms) == 17);
    if (number < 0 || number > 16) return "";
    return longForm ? longForms[number] : shortForms[number];
}

// The numbers run against the size classes: 1 is XV and 15 is I, so class VI is number 10. Zero
// stands for no class and gives an empty text.
const char* CompInfoData_::BestSizeText(int number, bool longForm) {
    static const char* const shortForms[] = {"",   "XV", "XIV", "XIII", "XII", "XI", "X", "IX",
                                             "VIII", "VII", "VI", "V",  "IV",  "III", "II", "I"};
    static const char* const longForms[] = {"",
                                            "XV   2,000 or greater",
                                            "XIV 1,500 to 2,000",
                                            "XIII 1,250 to 1,500",
                                            "XII  1,000 to 1,250",
                                            "XI        750 to 1,000",
                                            "X         500 to 750",
                                            "IX        250 to 500",
                                            "VIII     100 to 250",
                                            "VII        50 to 100",
                                            "VI         25 to 50",
                                            "V          10 to 25",
                                            "IV          5 to 10",
                                            "III 2 to 5",
                                            "II 1 to 2",
                                            "I Less then 1"};
    static_assert(std::size(shortForms) == 16 && std::size(longForms) == 16);
    if (number < 0 || number > 15) return "";
    return longForm ? longForms[number] : shortForms[number];
}

// Serves the outlooks of both rating groups; a number outside 0 to 2, such as -1, gives No
// Outlook.
const char* CompInfoData_::OutlookText(int number) {
    switch (number) {
    case 0: return "Positive";
    case 1: return "Negative";
    case 2: return "Stable";
    default: return "No Outlook";
    }
}

const char* CompInfoData_::BestActionText(int number) {
    switch (number) {
    case 0: return "Affirmed";
    case 1: return "Downgraded";
    case 2: return "Upgraded";
    default: return "";
    }
}

const char* CompInfoData_::AffiliationText(int number) {
    switch (number) {
    case 0: return "Group";
    case 1: return "Pooled";
    case 2: return "Reinsured";
    default: return "None";
    }
}

// The bits can be combined, and the order of the tests fixes the order of the letters: 0x18 gives
// upd and 0x38 gives upds.
xrstring CompInfoData_::BestModifierText(int bits) {
    xrstring text("");
    if (bits & 0x10) text += "u";
    if (bits & 0x08) text += "pd";
    if (bits & 0x20) text += "s";
    return text;
}

const char* CompInfoData_::SPRatingText(int number) {
    static const char* const grades[] = {"No Rating", "AAA", "AA+", "AA",  "AA-",  "A+",  "A",   "A-",
                                         "BBB+",      "BBB", "BBB-", "BB+", "BB",   "BB-", "B+",  "B",
                                         "B-",        "CCC+", "CCC", "CCC-", "CC",  "R",   "NR"};
    static_assert(std::size(grades) == 23);
    if (number < 0 || number > 22) return "";
    return grades[number];
}

const char* CompInfoData_::SPModifierText(int bits) { return (bits & 1) ? "Pi" : ""; }

// Builds the tags and their finished values for the current record, so a load or clear must come
// first. The pictures are worked into the values, and a change of picture needs a new list.
std::vector<std::pair<const char*, std::string>> CompInfoData_::PageValues(
    const std::string& datePicture, const std::string& phonePicture, const XRDateTime& ratingsDate) const {
    auto text = [this](CompanyField field) { return std::string(Text(field).GetData()); };
    auto phone = [this, &phonePicture](CompanyField field) {
        xrstring value(Text(field).GetData());
        return std::string(value.FormatDigits(phonePicture.c_str()).GetData());
    };
    auto date = [&datePicture](int32_t seconds) {
        return seconds > 0 ? FormatDate(UnixToCompanyDate(seconds), datePicture) : std::string();
    };

    const std::string website = text(CompanyField::Website);
    const std::string logo = text(CompanyField::Logo);
    // Without a BestCode the rating values of that group stay empty; otherwise zero numbers would
    // show up as No Rating or Positive. The SP values don't depend on it.
    const bool best = Text(CompanyField::BestCode).Length() > 0;
    std::vector<std::pair<const char*, std::string>> values = {
        {"$Code$", text(CompanyField::Code)},
        {"$Name$", text(CompanyField::Name)},
        {"$Address$", text(CompanyField::Address)},
        {"$City$", text(CompanyField::City)},
        {"$State$", GetStateProvName(french_, numbers_.stateProv).GetData()},
        {"$ZipCode$", text(CompanyField::ZipCode)},
        {"$Website$", IsWebAddress(website) ? website : std::string()},
        {"$Email$", text(CompanyField::Email)},
        {"$Phone$", phone(CompanyField::Phone)},
        {"$Fax$", phone(CompanyField::Fax)},
        {"$Tollfree$", phone(CompanyField::Tollfree)},
        {"$Contact$", text(CompanyField::Contact)},
        {"$OtherRatingInfo$", text(CompanyField::OtherRatingInfo)},
        {"$Logo$", IsWebAddress(logo) || IsPlainFileName(logo) ? logo : std::string()},
        {"$Notes$", text(CompanyField::Notes)},
        {"$BestCode$", text(CompanyField::BestCode)},
        {"$NAICCode$", text(CompanyField::NAICCode)},
        {"$ambestdate$", best ? FormatDate(ratingsDate, datePicture) : std::string()},
        {"$BestDate$", best ? date(numbers_.bestDate) : std::string()},
        {"$BestRating$", best ? BestRatingText(numbers_.bestRating, true) : ""},
        {"$BestFinancialSize$", best ? BestSizeText(numbers_.bestCat, true) : ""},
        {"$BestOutlook$", best ? OutlookText(numbers_.bestOutlook) : ""},
        {"$BestAction$", best ? BestActionText(numbers_.bestAction) : ""},
        {"$BestModifiers$", best ? BestModifierText(numbers_.bestMod).GetData() : ""},
        {"$BestAffiliation$", best ? AffiliationText(numbers_.bestAffiliation) : ""},
        {"$SPRating$", SPRatingText(numbers_.spRating)},
        {"$SPDate$", date(numbers_.spDate)},
        {"$SPModifiers$", SPModifierText(numbers_.spModifiers)},
        {"$SPOutlook$", OutlookText(numbers_.spOutlook)},
    };
    // Escaping comes last, after the address checks and the formatting have seen the plain text,
    // and covers the whole list, so a tag added above is escaped as well.
    for (auto& value : values) value.second = HtmlEscaped(value.second.c_str());
    return values;
}

void CompInfoData_::WriteHtmlByCode(const char* code, xrstring& text, const XRDateTime& ratingsDate) {
    // An unknown code still gives a page: the record is cleared and the tags are filled with blank
    // or default values.
    LoadOrClear(FindCode(code));

    const char* templateName = french_ ? "companyf.htm" : "company.htm";
    // The .htm template is preferred, and the .tpl one is taken when it does not exist.
    if (!FileExists(PathOf(templateName))) templateName = french_ ? "companyf.tpl" : "company.tpl";
    xrfile file;
    file.Open(PathOf(templateName), true);
    xrstring content;
    content.ReadFile(file);
    file.Close();
    const std::string source(content.GetData(), static_cast<size_t>(content.Length()));

    std::string datePicture = kDefaultDatePicture;
    std::string phonePicture = kDefaultPhonePicture;
    auto values = PageValues(datePicture, phonePicture, ratingsDate);

    std::string result;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        // A last line without a line feed runs to the end of the text; start then lies one past
        // the size and ends the loop.
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(start, end - start);
        start = end + 1;

        // Directives are taken out before the tags are filled, so a new picture holds for its
        // whole line, even for tags to the left of it, and for the lines below until the next
        // directive. The directive itself does not reach the page.
        const bool newDate = TakeDirective(line, kDateDirective, datePicture);
        const bool newPhone = TakeDirective(line, kPhoneDirective, phonePicture);
        if (newDate || newPhone) values = PageValues(datePicture, phonePicture, ratingsDate);

        // One pass: what a value brings in is never searched again, so a value
        // holding a tag stays as written and cannot make the page grow for ever.
        for (size_t i = 0; i < line.size();) {
            bool replaced = false;
            if (line[i] == '$') {
                // The order of the list doesn't matter: the tags end in a dollar sign, so none is
                // the beginning of another.
                for (const auto& [tag, value] : values) {
                    if (StartsNoCase(line, i, tag)) {
                        result += value;
                        i += std::strlen(tag);
                        replaced = true;
                        break;
                    }
                }
            }
            // A dollar sign that starts no known tag is copied like other text.
            if (!replaced) result += line[i++];
        }
        result += '\n';
    }
    // Appended by length: a stray zero byte in the template must not cut the page.
    text = "";
    text.Append(result.data(), static_cast<int>(result.size()));
}

LastBestDate_::LastBestDate_() : InfoData_(LastBestDateTag) {}

// One date serves the whole index, so the image holds the position of each record but a single
// date value.
LastBestDateImage LastBestDate_::ImageRecord() const {
    LastBestDateImage image;
    for (int n = 0; n < Count(); ++n) image.positions.push_back(Position(n));
    image.date = date_.GetValue();
    return image;
}

void LastBestDate_::Restore(const LastBestDateImage& image) {
    std::vector<KeptEntry> entries(image.positions.size());
    // Only positions are put back; the keys stay empty, just as ReadRecord gives them.
    for (size_t i = 0; i < entries.size(); ++i) entries[i].position = image.positions[i];
    RestoreIndex(entries);
    // The image has no fields, so items of an earlier read are dropped and the date is set
    // directly.
    items_.Clear();
    date_.Set(image.date);
}

// All records write to the same date_, and the empty key means they can't be told apart by code.
xrstring LastBestDate_::ReadRecord(FileDataNode& file) {
    items_.Load(file);
    items_.GetDateByName("Date", date_, 0);
    return xrstring("");
}
