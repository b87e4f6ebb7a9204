/*
 * Reads the product index file and answers questions about its companies, products and rate
 * categories. SetupCompNameCodes reads the company table once and closes the file; company lookups
 * and selections work on that table in memory. Selecting a company sets the base that SeekProduct
 * adds to a product number, and ReadProductEntry then walks the entries through readPosition_, so
 * the company table and a selection must come before any product read. Load leaves the file open
 * for such reads, and LoadCompanyProducts does the whole sequence and closes it. The category
 * functions translate between bit numbers, letters and names, with a different numbering in Canada
 * from 10 up.
 */
#include "engine/data/product_index.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/base/exception_error.h"
#include "engine/base/whole_file.h"
#include "engine/data/category_file.h"
#include "engine/data/engine_context.h"
#include "engine/data/record_scramble.h"

namespace {

// The four bytes of a company code as one key.
uint32_t CompanyKey(const char* code) {
    // The key serves for equality alone, so the machine's byte order does not matter. Four bytes
    // are read whatever they hold: a zero does not end the code here as it does in
    // GetCompanyIndex.
    uint32_t key = 0;
    std::memcpy(&key, code, 4);
    return key;
}

// Positions from the start of the file of the six category flags (categ_) and of the first four
// bytes of the presence mask (mask_).
constexpr int kCategOffset = 231;
constexpr int kDataDiskOffset = 363;
// Both lie in the settings record that heads the file, before the counts.
static_assert(kCategOffset + 6 <= IndexCountsOffset && kDataDiskOffset + 4 <= IndexCountsOffset);
// Eight bits for each of the five bytes of mask_; IsCategoryPresent relies on this to stay inside
// it.
constexpr int kCategoryBits = 40;
// The head and the company entries of the most companies an index is built with.
constexpr int kHeadAndCompanies = IndexEntriesOffset + IndexEntrySize * IndexMaxCompanies;

// The number part of a level-term category name, by category 1 to 9.
const char* const YearCount[] = {"", "1 Year ", "5 Year ", "10 Year ", "15 Year ", "20 Year ", "25 Year ", "30 Year ",
                              "", "9 Year "};

[[noreturn]] void UnknownCategory() { throw ExceptionError("unknown Catagory type"); }

}  // namespace

// ReadProductEntry applies this to a stored entry to get its name and code in the clear. The
// category and record number are stored plainly and stay untouched.
void ScrambleIndexProductEntry(IndexProductEntry& entry) {
    ScrambleText41(reinterpret_cast<uint8_t*>(entry.name));
    ScrambleCode5(reinterpret_cast<uint8_t*>(entry.code));
}

// At most 10 characters are kept. The buffer starts as zeros and its last byte is never written,
// so a longer name is cut but still ends in a zero.
_Index::_Index(const char* fileName, EngineContext& context) : context_(context) {
    std::strncpy(indexName_, fileName ? fileName : "", sizeof indexName_ - 1);
}

_Index::~_Index() = default;

// For joint or CI quotes the last character of the name gives way to the mode character:
// "PELL.PRM" becomes "PELL.PR" and that character. An empty name is left alone, having no last
// character to replace.
xrstring _Index::IndexPath() {
    xrstring name(indexName_);
    _Options& options = context_.QuoteOptions();
    if ((options.IsUsingJoint() || options.GetCI() != '0') && name.Length() > 0)
        name.GetData()[name.Length() - 1] = context_.ModeChar();
    return xrstring(context_.DataFolder(), name);
}

// "\nBad Load Error" and the index file's name, which start-up reports as it stands.
[[noreturn]] void _Index::BadLoad() {
    // Copied before Close, so that the message does not depend on what closing does to fileName_.
    const xrstring name(fileName_);
    Close();
    throw ExceptionError("\nBad Load Error", name.GetData());
}

void _Index::Load() {
    if (!IsOpen()) Open(IndexPath(), true);
    // The head of the file up to the entries in one read from its start: a
    // seek of the stream asks the system even within what it holds.
    uint8_t head[IndexEntriesOffset];
    // Zero for a file too short to hold the counts: nothing is read then, and TakeHead throws
    // before it looks at the buffer.
    const int headSize = sizeAtOpen_ <= IndexCountsOffset ? 0 : std::min<int32_t>(sizeAtOpen_, IndexEntriesOffset);
    if (headSize > 0) {
        Seek(0);
        Read(head, headSize, true);
    }
    TakeHead(head, headSize);
}

void _Index::TakeHead(const uint8_t* head, int headSize) {
    const int32_t size = sizeAtOpen_;
    // Must come before the copies below, as head may hold nothing for so short a file. Past this
    // check it reaches beyond both settings fields.
    if (size <= IndexCountsOffset) {
        BadLoad();
    }
    std::memcpy(categ_, head + kCategOffset, sizeof categ_);
    std::memcpy(mask_, head + kDataDiskOffset, 4);
    mask_[4] = 0;
    for (int i = 0; i < 6; ++i) {
        // The six flags decide bits 29 to 34, whatever the stored mask said for 29 to 31. For i =
        // 3 the bit is 32, which is bit 0 of mask_[4]. A flag other than 1 clears its bit.
        const int bit = 29 + i;
        if (categ_[i] == 1)
            mask_[bit / 8] = static_cast<uint8_t>(mask_[bit / 8] | (1 << (bit % 8)));
        else
            mask_[bit / 8] = static_cast<uint8_t>(mask_[bit / 8] & ~(1 << (bit % 8)));
    }

    // The counts say how far every later read goes; counts the file cannot hold
    // would send those reads past its end.
    IndexCounts counts{};
    // With a shorter head the counts stay zero, and the size test below rejects the file.
    if (headSize >= IndexEntriesOffset) std::memcpy(&counts, head + IndexCountsOffset, sizeof counts);
    const int companies = counts.companies.get(), products = counts.products.get();
    if (size < IndexEntriesOffset || companies < 0 || products < 0 ||
        IndexEntriesOffset + int64_t{IndexEntrySize} * (companies + products) > size) {
        BadLoad();
    }
    // Set after the checks, so a rejected file leaves the former counts in place, though categ_
    // and mask_ have been replaced by then.
    companyCount_ = static_cast<int16_t>(companies);
    productCount_ = static_cast<int16_t>(products);
}

void _Index::ReadAt(void* buffer, int count, int32_t position) {
    // Past the stream and its buffer: the stream's position stays where it
    // was, and what it holds stays true, as the file is only read here.
    const size_t wanted = static_cast<size_t>(count);
    if (ReadFileAt(::fileno(stream_), buffer, wanted, position) != wanted)
        throw ExceptionError("Read past end of file:", fileName_);
}

void _Index::SetupCompNameCodes() {
    if (companiesLoaded_) return;
    if (!IsOpen()) Open(IndexPath(), true);
    // The head and the company entries of an index of as many companies as
    // one is built with, in one read: through the stream's smaller buffer
    // they took three.
    uint8_t bytes[kHeadAndCompanies];
    const int read = sizeAtOpen_ <= IndexCountsOffset ? 0 : std::min<int32_t>(sizeAtOpen_, kHeadAndCompanies);
    ReadAt(bytes, read, 0);
    TakeHead(bytes, read);
    // An index without companies leaves companiesLoaded_ false, so a later call reads the file
    // again.
    if (companyCount_ > 0) {
        const int entriesSize = IndexEntrySize * companyCount_;
        const uint8_t* entries = bytes + IndexEntriesOffset;
        // TakeHead checked that the file holds every entry.
        std::vector<uint8_t> more;
        // True when there are more companies than the local buffer has room for. All entries are
        // then read again into one block, so the loop below can index them from a single start.
        if (IndexEntriesOffset + entriesSize > read) {
            more.resize(static_cast<size_t>(entriesSize));
            ReadAt(more.data(), entriesSize, IndexEntriesOffset);
            entries = more.data();
        }
        // Filled aside and swapped in when complete: a bad entry or a lack of memory leaves
        // companies_ as it was.
        std::vector<Company> table;
        try {
            table.resize(static_cast<size_t>(companyCount_));
        } catch (const std::bad_alloc&) {
            Close();
            throw ExceptionError("\n_Index::SetupCompNameCodes Out of memory");
        }
        for (size_t i = 0; i < table.size(); ++i) {
            IndexCompanyEntry entry;
            std::memcpy(&entry, entries + i * IndexEntrySize, sizeof entry);
            Company& company = table[i];
            std::memcpy(company.code, entry.code, 4);
            company.firstProduct = entry.firstProduct.get();
            company.productCount = entry.productCount;
            // firstProduct counts from the first product entry, not from the start of the file.
            // With 10 products, a company starting at 7 with 3 products fits; one starting at 8
            // with 3 would need 11 and is refused. Later walks over a company's products rely on
            // this.
            if (company.firstProduct < 0 || company.firstProduct + company.productCount > productCount_) {
                BadLoad();
            }
        }
        companies_.swap(table);
        companyPositions_.Reset(companies_.size());
        for (size_t i = 0; i < companies_.size(); ++i)
            companyPositions_.Add(CompanyKey(companies_[i].code), static_cast<int>(i));
        companiesLoaded_ = true;
    }
    Close();
}

// Compares up to the first zero in code, so a short code finds the first company that begins with
// it: "AB" matches "ABCD", and an empty code matches the first company. FindCompany instead
// compares all four bytes.
int _Index::GetCompanyIndex(const char* code) const {
    for (size_t i = 0; i < companies_.size(); ++i) {
        bool same = true;
        for (int c = 0; c < 4 && code[c]; ++c) {
            if (companies_[i].code[c] != code[c]) {
                same = false;
                break;
            }
        }
        if (same) return static_cast<int>(i);
    }
    return -1;
}

// Negative when the code is unknown, which is also the answer until SetupCompNameCodes has filled
// the table.
int _Index::FindCompany(const char* code) const {
    return companyPositions_.Find(CompanyKey(code));
}

void _Index::GetCompanyCode(int position, char* buffer) const {
    buffer[0] = '\0';
    if (position < 0 || position >= static_cast<int>(companies_.size())) return;
    std::memcpy(buffer, companies_[static_cast<size_t>(position)].code, 4);
    buffer[4] = '\0';
}

int _Index::GetNumProducts(const char* code) const {
    int position = FindCompany(code);
    return position < 0 ? 0 : companies_[static_cast<size_t>(position)].productCount;
}

void _Index::SelectCompany(const char* code) { SelectCompanyAt(FindCompany(code)); }

void _Index::SelectCompanyAt(int position) {
    // An unknown company, -1 from FindCompany, keeps the former selection.
    if (position < 0 || position >= static_cast<int>(companies_.size())) return;
    const Company& company = companies_[static_cast<size_t>(position)];
    selectedFirst_ = company.firstProduct;
    // The table is kept when the size already fits. Its slots then still describe the former
    // company until LoadCompanyProducts overwrites them.
    if (company.productCount != productTableSize_) AllocProdsPtr(company.productCount);
}

void _Index::AllocProdsPtr(int count) {
    products_.clear();
    // No company has -1 products, so if the allocation below fails, the next selection tries
    // again.
    productTableSize_ = -1;
    try {
        products_.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        throw ExceptionError("\n_Index::AllocProdsPtr Out of Memory");
    }
    productTableSize_ = static_cast<int16_t>(count);
}

void _Index::SeekProduct(int n) {
    // Company entries come first in the file and product entries follow, both of the same size.
    // With 40 companies and a selected first product of 100, product 2 is entry 142. n is not
    // checked against the company's count.
    readPosition_ = (n + selectedFirst_ + companyCount_) * IndexEntrySize + IndexEntriesOffset;
}

int _Index::ReadProductEntry(ProductEntry& entry) {
    IndexProductEntry stored;
    // Seeks every time, as readPosition_ and not the stream's own position says where the walk
    // stands. It moves on after a successful read, so repeated calls give successive products.
    Seek(readPosition_);
    Read(&stored, sizeof stored, true);
    ScrambleIndexProductEntry(stored);
    std::memcpy(entry.name, stored.name, sizeof entry.name);
    // Ends the name whatever was stored, leaving at most 40 characters.
    entry.name[sizeof entry.name - 1] = '\0';
    std::memcpy(entry.code, stored.code, 4);
    entry.code[4] = '\0';
    entry.category = stored.category;
    entry.productNumber = stored.recordNumber.get();
    readPosition_ += IndexEntrySize;
    return entry.productNumber;
}

void _Index::GetProductEntry(int n, char& category, char* name, char* code) {
    // Moves the shared read position: a walk with ReadProductEntry in progress would continue from
    // product n + 1.
    SeekProduct(n);
    ProductEntry entry;
    ReadProductEntry(entry);
    std::memcpy(name, entry.name, sizeof entry.name);
    std::memcpy(code, entry.code, sizeof entry.code);
    category = entry.category;
}

// Fills the product table of the company and notes in record where its two variants lie. A product
// matches when its category fits, its code starts with the three prefix characters and its fourth
// is the variant: with prefix "T10" and variants 'N' and 'S', code "T10S" as product 4 sets
// ProductIndexes[1] to 4. A variant not found leaves its fields as the caller set them; of several
// matches the last one stays.
void _Index::LoadCompanyProducts(TDCompProdIndexes& record, char variant0, char variant1, const char* companyCode,
                                 const char* productPrefix, char internalLetter) {
    const int position = FindCompany(companyCode);
    char letter = internalLetter;
    if (letter != 0) {
        if (_WinCatBinIn* categories = context_.CategoryFile()) {
            // Without a category file, or when it does not know the letter, the letter is used as
            // given.
            if (const TWinCat* category = categories->GetNameFromILetter(letter)) letter = category->Letter;
        }
    }
    int n = 0;
    if (position >= 0) {
        SelectCompanyAt(position);
        n = GetNumProducts(companyCode);
    }
    // Must precede SeekProduct, which needs the open file and the company count that Load reads.
    Load();
    SeekProduct(0);
    const char variants[2] = {variant0, variant1};
    try {
        for (int i = 0; i < n; ++i) {
            ProductEntry entry;
            ReadProductEntry(entry);
            if (entry.category == letter && std::strncmp(entry.code, productPrefix, 3) == 0) {
                // Both variants are tried without stopping at the first, so equal variants fill
                // both places.
                for (int j = 0; j < 2; ++j) {
                    if (entry.code[3] == variants[j]) {
                        record.ProductIndexes[j] = static_cast<int16_t>(i);
                        record.ProductOffsets[j] = entry.productNumber;
                    }
                }
            }
            // Matching or not, every product gets its slot, so an index noted in record is also a
            // position in this table. SelectCompanyAt sized the table to n.
            products_[static_cast<size_t>(i)] = {entry.category, entry.productNumber};
        }
    } catch (const ExceptionError&) {
        Close();
        throw;
    }
    Close();
}

int _Index::FindProductSlot(int productNumber, char category) const {
    // Numbers outside this range skip the exact search and go straight to the fallback.
    if (productNumber >= 0 && productNumber < 999999) {
        for (size_t i = 0; i < products_.size(); ++i)
            if (products_[i].category == category && products_[i].productNumber == productNumber)
                return static_cast<int>(i);
    }
    // Each hit lowers the bound, so this ends at the category's lowest product number that is not
    // above the one asked for. For 999999 and products numbered 7, 3 and 5, it takes 7, then 3,
    // and passes over 5. Slot 0 is also the answer when nothing qualifies.
    int result = 0;
    int bound = productNumber;
    for (size_t i = 0; i < products_.size(); ++i) {
        if (products_[i].category != category || products_[i].productNumber > bound) continue;
        result = static_cast<int>(i);
        bound = products_[i].productNumber;
    }
    return result;
}

bool _Index::IsCategoryPresent(int n) {
    // The guaranteed level-term categories share the presence bits of the
    // level-term ones outside Canada.
    if (!context_.IsCanadian() && n >= 10 && n <= 16) n -= 8;
    // Tested after the shift above, so it covers the number really used. Bit 29, for example, is
    // bit 5 of mask_[3].
    if (n < 0 || n >= kCategoryBits) return false;
    return (mask_[n / 8] >> (n % 8)) & 1;
}

char _Index::CategoryLetter(int n) {
    if (n >= 1 && n <= 9) return static_cast<char>('0' + n);
    // 10 gives 'A' and 34 gives 'Y'. Zero and numbers from 35 up have no letter and throw.
    if (n >= 10 && n <= 34) return static_cast<char>(n + 55);
    throw ExceptionError("unknown Catagory type, BitNum = ", n);
}

// The reverse of CategoryLetter, taking small letters too. 'Z' gives 0, a number that
// CategoryLetter does not turn back into a letter.
int _Index::CategoryBit(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter >= '1' && letter <= '9') return letter - '0';
    if (letter >= 'A' && letter <= 'Y') return letter - 55;
    if (letter == 'Z') return 0;
    UnknownCategory();
}

void _Index::GetCategoryLetters(char* buffer) {
    const bool canadian = context_.IsCanadian();
    int length = 0;
    for (int n = 0; n < kCategoryBits; ++n) {
        // Outside Canada IsCategoryPresent maps 10 to 16 onto bits 2 to 8, so these would list the
        // same categories twice: bit 3 would give both '3' and 'B'.
        if (!canadian && n >= 9 && n <= 16) continue;
        if (IsCategoryPresent(n)) buffer[length++] = CategoryLetter(n);
    }
    buffer[length] = '\0';
}

void _Index::GetCategoryName(int n, xrstring& name) { BuildCategoryName(n, name); }

void _Index::BuildCategoryName(int n, xrstring& name) {
    // Cleared first, so a number without a name throws with name already empty.
    name.Clear();
    if ((n >= 1 && n <= 7) || n == 9) {
        name += YearCount[n];
        name += "Level Term";
        return;
    }
    if (n == 8) {
        name = "Other Term";
        return;
    }
    static const char* const kPays[] = {" Life Pay", " Pay to 65", " 20 Pay", " Quick Pay"};
    if (context_.IsCanadian()) {
        static const char* const kToAge[] = {"Level Term to Age 65", "Level Term to Age 70", "Level Term to Age 75"};
        if (n >= 10 && n <= 12) {
            name = kToAge[n - 10];
        } else if (n >= 13 && n <= 16) {
            name = "Whole Life";
            name += " Adjustable";
            name += n == 16 ? kPays[3] : kPays[n - 13];
        } else if (n >= 17 && n <= 20) {
            name = "Whole Life";
            name += " Guaranteed";
            name += kPays[n - 17];
        } else if (n == 21) {
            name = "U/L T100 - Minimum Premium";
        } else if (n >= 22 && n <= 24) {
            name = "Term to 100";
            name += " Adjustable";
            // Starts one further into kPays than the neighbouring ranges: 22 is " Pay to 65" and
            // 24 " Quick Pay", with no " Life Pay" form.
            name += kPays[n - 21];
        } else if (n >= 25 && n <= 28) {
            name = "Term to 100";
            name += " Guaranteed";
            name += kPays[n - 25];
        } else {
            UnknownCategory();
        }
        return;
    }
    static const char* const kToAge[] = {"To age 65 Level Guaranteed", "To age 70 Level Guaranteed",
                                         "To age 75 Level Guaranteed", "To age 65 Return of Premium",
                                         "To age 70 Return of Premium", "To age 75 Return of Premium"};
    if (n >= 10 && n <= 15) {
        // 10 to 15 take the texts from "5 Year " to "30 Year ", skipping "1 Year "; 17 to 22 below
        // do the same with their own offset.
        name = YearCount[n - 8];
        name += "Level Term";
        name += " Guaranteed";
    } else if (n == 16) {
        name = "To age 100 Level (No Lapse U/L)";
    } else if (n >= 17 && n <= 22) {
        name = YearCount[n - 15];
        name += "Return of Premium";
    } else if (n == 23) {
        name = "Other ";
        name += "Return of Premium";
    } else if (n >= 29 && n <= 34) {
        name = kToAge[n - 29];
    } else {
        // Reached outside Canada by 0, 24 to 28 and anything beyond 34.
        UnknownCategory();
    }
}

double ParseAmountText(const char* text) {
    // Looks at 83 characters at most, so a field of that size needs no closing zero. Null counts
    // as empty text and gives 0.
    std::string copy(text ? text : "", text ? strnlen(text, 83) : 0);
    std::string digits;
    bool negative = false;
    for (char c : copy) {
        if (c == ',') continue;
        // Just the first '-' is taken out; a second stays and ends the number. "1,234-" gives
        // -1234, and "12-3-4" becomes "123-4" and gives -123.
        if (c == '-' && !negative) {
            negative = true;
            continue;
        }
        digits += c;
    }
    double value = std::strtod(digits.c_str(), nullptr);
    return negative ? -value : value;
}
