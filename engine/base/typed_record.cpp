/*
 * Loads typed records from a file into memory and hands their fields out by position or by name.
 * vStruct::Load reads a marker and a count, makes that many empty entries and builds a vItem for
 * each one; the item reads its kind letter and then its value, in binary or text form as
 * file.TextForm says. A nested record goes back through Load one level deeper. The getters pass
 * through CheckType before they read an item, so a wrong kind throws instead of yielding a default
 * value.
 */
#include "engine/base/typed_record.h"

#include <zlib.h>

#include <cstring>
#include <new>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/record_format.h"

namespace {

// Longest line of a text-form item: a text of up to 2,048 characters.
constexpr int kTextLineBytes = record_format::MaxItemBytes + 1;

uint8_t ReadRawByte(FileDataNode& file) {
    uint8_t value = 0;
    file.Read(&value, 1, true);
    return value;
}

// Shifts make the result independent of the host's byte order: bytes 34 12 (hex) give 0x1234. A
// stored 0x8000 or more comes back negative, which CheckItemLength rejects when the number is a
// length.
int16_t ReadRaw16(FileDataNode& file) {
    unsigned char raw[2];
    file.Read(raw, 2, true);
    return static_cast<int16_t>(raw[0] | raw[1] << 8);
}

int32_t ReadRaw32(FileDataNode& file) {
    unsigned char raw[4];
    file.Read(raw, 4, true);
    // Bytes are widened to unsigned before shifting, since a top byte of 128 or more moved up by
    // 24 does not fit a signed int.
    return static_cast<int32_t>(static_cast<uint32_t>(raw[0]) | static_cast<uint32_t>(raw[1]) << 8 |
                                static_cast<uint32_t>(raw[2]) << 16 | static_cast<uint32_t>(raw[3]) << 24);
}

// Must run before bytes are read into the fixed buffers of MaxItemBytes below, as the length comes
// straight from the file.
void CheckItemLength(int length) {
    if (length < 0 || length > record_format::MaxItemBytes) throw ExceptionError("Corrupted file");
}

void ReadPackedText(FileDataNode& file, int length, xrstring& text) {
    CheckItemLength(length);
    unsigned char packed[record_format::MaxItemBytes];
    file.Read(packed, length, true);
    text.DecodePacked(length, packed);
}

std::unique_ptr<vstructData> ReadCompressedBlock(FileDataNode& file, int length) {
    CheckItemLength(length);
    unsigned char packed[record_format::MaxItemBytes];
    file.Read(packed, length, true);
    unsigned char inflated[record_format::MaxItemBytes];
    // Goes in as the room available and comes back as the size produced. A stream that would
    // inflate past MaxItemBytes therefore fails and throws.
    uLongf inflatedLength = sizeof inflated;
    if (uncompress(inflated, &inflatedLength, packed, static_cast<uLong>(length)) != Z_OK)
        throw ExceptionError("bad uncompress");
    return std::make_unique<vstructData>(inflated, static_cast<int>(inflatedLength));
}

// Text-form block: count numbers, one byte each, separated by blanks, commas or line ends.
std::unique_ptr<vstructData> ReadNumberBlock(FileDataNode& file, int count) {
    if (count < 0 || count > record_format::MaxItemBytes) throw ExceptionError("Corrupted file");
    unsigned char bytes[record_format::MaxItemBytes];
    // Starts empty so that the first pass of the loop fetches a line.
    char line[4096] = "";
    const char* p = line;
    for (int stored = 0; stored < count;) {
        while (*p == ' ' || *p == ',' || *p == '\t') ++p;
        // The current line is used up or blank. The end test comes first because a loop still
        // short of count numbers could otherwise go on asking for lines without end. With count 3,
        // the lines "1, 2" and "3" fill the block.
        if (!*p) {
            if (file.AtEnd()) throw ExceptionError("Read past end of file:", file.FileName());
            file.ReadLine(line, sizeof line);
            p = line;
            continue;
        }
        int value = 0;
        p = ParseInt(p, value);
        // Keeps the low 8 bits: a value of 300 is stored as 44.
        bytes[stored++] = static_cast<unsigned char>(value);
    }
    return std::make_unique<vstructData>(bytes, count);
}

}  // namespace

// A negative length counts as 0. With length 0 no memory is taken and bytes_ stays null, so
// callers check Length before they use Bytes.
vstructData::vstructData(const void* bytes, int length) {
    if (length < 0) length = 0;
    if (length > 0) {
        bytes_ = new (std::nothrow) unsigned char[static_cast<size_t>(length)];
        // Thrown as the engine's error so that every entry point's catch sees it.
        if (!bytes_) throw ExceptionError("out of memory");
        std::memcpy(bytes_, bytes, static_cast<size_t>(length));
    }
    length_ = length;
}

// Goes through the copying constructor so that each block has its own buffer; a shared pointer
// would be deleted twice.
vstructData::vstructData(const vstructData& other) : vstructData(other.bytes_, other.length_) {}

vstructData::~vstructData() { delete[] bytes_; }

vStruct::vItem::vItem(FileDataNode& file) : vItem(file, 0) {}

// The depth is that of the record holding this item. It is passed on so that a V item can load its
// record at depth + 1.
vStruct::vItem::vItem(FileDataNode& file, int depth) {
    if (file.TextForm)
        LoadTextForm(file, depth);
    else
        LoadBinary(file, depth);
}

vStruct::vItem::vItem(char value, const char* name) : name_(name), kind_('C'), char_(value) {}

vStruct::vItem::vItem(int32_t value, const char* name) : name_(name), kind_('N'), int_(value) {}

vStruct::vItem::vItem(const XRDateTime& value, const char* name)
    : name_(name), kind_('T'), date_(value) {}

vStruct::vItem::vItem(const xrstring& text, const char* name)
    : name_(name), kind_('S'), text_(text) {}

vStruct::vItem::vItem(const vstructData& value, const char* name)
    : name_(name), kind_('D'), data_(std::make_unique<vstructData>(value)) {}

vStruct::vItem::vItem(const ArrayStore& value, const char* name)
    : name_(name), kind_('A'), array_(std::make_unique<ArrayStore>(value)) {}

vStruct::vItem::vItem(const vStruct& value, const char* name)
    : name_(name), kind_('V'), record_(std::make_unique<vStruct>(value)) {}

// S and T need no case, as their members already start out empty. A block made from 'd' is kept as
// 'D', the one letter the rest of the class uses for blocks.
vStruct::vItem::vItem(DefaultOf, char kind, const char* name) : name_(name), kind_(kind) {
    switch (kind) {
    case 'A': array_ = std::make_unique<ArrayStore>(); break;
    case 'C': char_ = 'a'; break;
    case 'N': int_ = 1; break;
    case 'V': record_ = std::make_unique<vStruct>(); break;
    case 'D':
    case 'd':
        kind_ = 'D';
        name_.Clear();
        data_ = std::make_unique<vstructData>();
        break;
    default: break;
    }
}

// The plain values are copied whatever the kind, then the one owned object that belongs to the
// kind is cloned. D, A and V can be dereferenced without a test because the constructors and
// loaders set the matching pointer for those kinds.
vStruct::vItem::vItem(const vItem& other)
    : name_(other.name_), kind_(other.kind_), char_(other.char_), int_(other.int_),
      date_(other.date_), text_(other.text_) {
    switch (kind_) {
    case 'C':
    case 'N':
    case 'T':
    case 'S': break;
    case 'D': data_ = std::make_unique<vstructData>(*other.data_); break;
    case 'A': array_ = std::make_unique<ArrayStore>(*other.array_); break;
    case 'V': record_ = std::make_unique<vStruct>(*other.record_); break;
    default: throw ExceptionError("Creating unknown type");
    }
}

vStruct::vItem::~vItem() = default;

void vStruct::vItem::LoadBinary(FileDataNode& file, int depth) {
    const char kind = static_cast<char>(ReadRawByte(file));
    switch (kind) {
    case 'A':
        array_ = std::make_unique<ArrayStore>();
        array_->Load(file);
        break;
    case 'C': char_ = static_cast<char>(ReadRawByte(file)); break;
    case 'N': int_ = ReadRaw32(file); break;
    case 'T': date_.ReadBinary(file); break;
    // The length argument is evaluated before ReadPackedText runs its body, so the file is
    // consumed in stored order: length first, then the bytes.
    case 'S': ReadPackedText(file, ReadRaw16(file), text_); break;
    case 's': ReadPackedText(file, ReadRawByte(file), text_); break;
    case 'D': data_ = ReadCompressedBlock(file, ReadRaw16(file)); break;
    case 'd': data_ = ReadCompressedBlock(file, ReadRawByte(file)); break;
    case 'V':
        record_ = std::make_unique<vStruct>();
        // The deeper level is checked at the start of Load, which keeps a file of endlessly nested
        // records from using up the stack.
        record_->Load(file, depth + 1);
        break;
    default: throw ExceptionError("Loading unknown type");
    }
    // The short forms differ from the long ones just in the width of their length field, so they
    // become S and D here and later type checks need one letter for each kind.
    kind_ = kind == 's' ? 'S' : kind == 'd' ? 'D' : kind;
}

void vStruct::vItem::LoadTextForm(FileDataNode& file, int depth) {
    char line[kTextLineBytes];
    file.ReadLine(line, sizeof line);
    // Splits at the last colon, so a name may itself contain colons: "a:b:N" gives the name "a:b"
    // and kind N. A line ending in its colon has kind zero and throws below.
    const char* colon = std::strrchr(line, ':');
    if (!colon) throw ExceptionError("Loading unknown type");
    name_.AssignText(line, 0, static_cast<int>(colon - line));
    const char kind = colon[1];
    switch (kind) {
    case 'C':
        file.ReadLine(line, sizeof line);
        char_ = line[0];
        break;
    case 'N':
        file.ReadLine(line, sizeof line);
        ParseInt(line, int_);
        break;
    case 'S':
    // Both letters read one plain line here; packing belongs to the binary form.
    case 's':
        file.ReadLine(line, sizeof line);
        text_ = line;
        break;
    case 'T':
        file.ReadLine(line, sizeof line);
        date_.Parse(line);
        break;
    case 'A':
        array_ = std::make_unique<ArrayStore>();
        array_->Load(file);
        break;
    case 'V':
        record_ = std::make_unique<vStruct>();
        record_->Load(file, depth + 1);
        break;
    case 'D': {
        // The first line gives how many numbers follow, and the numbers themselves may spread over
        // several lines.
        file.ReadLine(line, sizeof line);
        int count = 0;
        ParseInt(line, count);
        data_ = ReadNumberBlock(file, count);
        break;
    }
    // This kind is stored the same way in both forms: one length byte, then the zlib bytes, with
    // no text lines.
    case 'd': data_ = ReadCompressedBlock(file, ReadRawByte(file)); break;
    default: throw ExceptionError("Loading unknown type");
    }
    kind_ = kind == 's' ? 'S' : kind == 'd' ? 'D' : kind;
}

// Count() grows with each append, so the index matches and no letter is skipped: "CN" gives a C
// item 'a' at 0 and an N item 1 at 1. An unknown letter still takes up a position, as an empty
// entry. Null works like "".
vStruct::vStruct(const char* kinds) {
    for (const char* k = kinds ? kinds : ""; *k; ++k) AppendItem(Count(), *k, "");
}

vStruct::vStruct(const vStruct& other) : id_(other.id_) {
    items_.reserve(other.items_.size());
    // Empty entries are copied as empty, so that items keep their index.
    for (const auto& item : other.items_)
        items_.push_back(item ? std::make_unique<vItem>(*item) : nullptr);
}

vStruct::~vStruct() = default;

void vStruct::Clear() { items_.clear(); }

void vStruct::SetCount(int n) {
    // Clearing first makes all n entries empty; resize alone would keep old items below n.
    items_.clear();
    items_.resize(n > 0 ? static_cast<size_t>(n) : 0);
}

// The record keeps ownership. The pointer ends with the item, for example when SetItemType
// replaces it or SetCount rebuilds the table.
const vStruct::vItem* vStruct::ItemAt(int index) const {
    if (index < 0 || index >= Count()) throw ExceptionError("Accessing past end of struct");
    return items_[static_cast<size_t>(index)].get();
}

void vStruct::SetItemType(int index, char letter, const char* name) {
    if (index < 0 || index >= Count()) throw ExceptionError("Accessing past end of struct");
    auto& slot = items_[static_cast<size_t>(index)];
    switch (letter) {
    case 'A':
    case 'C':
    case 'N':
    case 'S':
    case 'T':
    case 'V':
    case 'D':
    // Uses new directly because this constructor is private and make_unique has no access to it.
    case 'd': slot.reset(new vItem(vItem::DefaultOf{}, letter, name)); break;
    default: slot.reset(); break;
    }
}

void vStruct::AppendItem(int index, char letter, const char* name) {
    // Any other index is ignored without an error.
    if (index != Count()) return;
    // The empty entry has to exist before SetItemType checks the index against the count.
    items_.emplace_back();
    SetItemType(index, letter, name);
}

void vStruct::AppendItem(const vItem& item) { items_.push_back(std::make_unique<vItem>(item)); }

// An empty entry counts as kind 'U'. The getters ask for other letters, so once this returns they
// can dereference the entry without a null test. Because D passes for A, GetArray has to handle
// both kinds.
void vStruct::CheckType(int index, char letter) const {
    const vItem* item = ItemAt(index);
    const char kind = item ? item->kind_ : 'U';
    if (kind != letter && !(kind == 'D' && letter == 'A'))
        throw ExceptionError("Accessing different Type");
}

// Returns the first match when names repeat, or -1. An empty or null name matches the first item
// without a name.
int vStruct::FindName(const char* name) const {
    // Readers ask for every field by name: the name is measured once, and an
    // item's name of another length (every one in the binary form, which keeps
    // none) is passed over without comparing.
    if (!name) name = "";
    const int length = static_cast<int>(std::strlen(name));
    for (int i = 0; i < Count(); ++i) {
        const vItem* item = items_[static_cast<size_t>(i)].get();
        if (item && item->name_.Length() == length && std::memcmp(item->name_.GetData(), name, static_cast<size_t>(length)) == 0)
            return i;
    }
    return -1;
}

// Compares S items alone, which include texts stored in the short form. The first match wins, and
// -1 means none.
int vStruct::FindText(const char* text) const {
    for (int i = 0; i < Count(); ++i) {
        const vItem* item = items_[static_cast<size_t>(i)].get();
        if (item && item->kind_ == 'S' && item->text_ == text) return i;
    }
    return -1;
}

void vStruct::GetChar(int index, char& out) const {
    CheckType(index, 'C');
    out = items_[static_cast<size_t>(index)]->char_;
}

void vStruct::GetInt(int index, int32_t& out) const {
    CheckType(index, 'N');
    out = items_[static_cast<size_t>(index)]->int_;
}

void vStruct::GetDate(int index, XRDateTime& out) const {
    CheckType(index, 'T');
    out = items_[static_cast<size_t>(index)]->date_;
}

void vStruct::GetText(int index, xrstring& out) const {
    CheckType(index, 'S');
    out = items_[static_cast<size_t>(index)]->text_;
}

// Points at the text kept in the item, so use it before the item is replaced or its text is set
// again.
const char* vStruct::GetTextPtr(int index) const {
    CheckType(index, 'S');
    return items_[static_cast<size_t>(index)]->text_.GetData();
}

void vStruct::GetArray(int index, ArrayStore& array) const {
    // Tested here ahead of CheckType so that a bad index gets this method's own message.
    if (index < 0 || index >= Count()) throw ExceptionError("fetching past end of array");
    CheckType(index, 'A');
    const vItem& item = *items_[static_cast<size_t>(index)];
    if (item.kind_ == 'A') {
        array.CopyFrom(&item.array_->Image());
        return;
    }
    // A block read as an array holds an image; a short block leaves the rest zero.
    ArrayStoreImage image{};
    // An empty block has a null pointer and is not copied at all; a block longer than the image is
    // cut to the image's size.
    const int length = item.data_->Length();
    if (length > 0)
        std::memcpy(&image, item.data_->Bytes(),
                    static_cast<size_t>(length < static_cast<int>(sizeof image) ? length : sizeof image));
    array.CopyFrom(&image);
}

// With no item of that name, fallback 3 gives index 3 and fallback -1 gives -1. Items loaded from
// the binary form carry no names, so there the fallback position does the work. It is not checked
// here; a position past the end throws in the getter.
int vStruct::ByName(const char* name, int fallback) const {
    const int index = FindName(name);
    return index >= 0 ? index : fallback;
}

// False means that there was neither a name nor a fallback. An item found with another kind throws
// and does not lead to the fallback.
bool vStruct::GetCharByName(const char* name, char& out, int fallback) const {
    const int index = ByName(name, fallback);
    if (index < 0) return false;
    GetChar(index, out);
    return true;
}

bool vStruct::GetIntByName(const char* name, int32_t& out, int fallback) const {
    const int index = ByName(name, fallback);
    if (index < 0) return false;
    GetInt(index, out);
    return true;
}

bool vStruct::GetDateByName(const char* name, XRDateTime& out, int fallback) const {
    const int index = ByName(name, fallback);
    if (index < 0) return false;
    GetDate(index, out);
    return true;
}

bool vStruct::GetTextByName(const char* name, xrstring& out, int fallback) const {
    const int index = ByName(name, fallback);
    if (index < 0) return false;
    GetText(index, out);
    return true;
}

// Gives access without copying the text. The pointer is into the item, so it must not be kept
// after the item is replaced or the record cleared.
const xrstring* vStruct::TextByName(const char* name, int fallback) const {
    const int index = ByName(name, fallback);
    if (index < 0) return nullptr;
    CheckType(index, 'S');
    return &items_[static_cast<size_t>(index)]->text_;
}

// In an empty record, index 0 creates the item while index 1 throws in CheckType. The name is used
// just for a new item; an existing one keeps its own.
void vStruct::SetText(int index, const char* text, const char* name) {
    if (index == Count()) AppendItem(index, 'S', name);
    CheckType(index, 'S');
    items_[static_cast<size_t>(index)]->text_ = text;
}

void vStruct::Load(FileDataNode& file) { Load(file, 0); }

void vStruct::Load(FileDataNode& file, int depth) {
    if (depth > record_format::MaxRecordNesting) throw ExceptionError("Corrupted file");
    // The marker decides how the count is read, while the form of the items depends on
    // file.TextForm.
    const char marker = static_cast<char>(ReadRawByte(file));
    int count = 0;
    if (marker == record_format::TextRecordMarker) {
        char line[kTextLineBytes];
        // The marker was the first character of its line; this takes the rest, so that the next
        // line read is the count.
        file.ReadLine(line, sizeof line);
        char countLine[20];
        file.ReadLine(countLine, sizeof countLine);
        ParseInt(countLine, count);
        // The item count is a 16-bit number in every form.
        if (count < 0 || count > 0xFFFF) throw ExceptionError("Corrupted file");
    } else {
        // The cast undoes the sign: a stored 40000 arrives as -25536 and becomes 40000 again.
        count = static_cast<uint16_t>(ReadRaw16(file));
    }
    // Drops earlier items and leaves empty entries. If an item throws while loading, the entries
    // from that one on stay empty.
    SetCount(count);
    for (int i = 0; i < count; ++i)
        items_[static_cast<size_t>(i)].reset(new vItem(file, depth));
}
