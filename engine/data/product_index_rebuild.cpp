/*
 * Rebuilds the product index of one data set from its product files and writes it over the old
 * index file. RebuildProductIndex picks the category letters, and IndexCategoryFile reads one
 * product file per letter into a shared list of companies that hold their own products. The list
 * is then sorted by company code and flattened into company entries followed by product entries.
 * Two member counters run across the files of one rebuild, so they are reset before the first file
 * is read.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/file_replace.h"
#include "engine/base/fixed_text.h"
#include "engine/base/folder_lock.h"
#include "engine/data/category_file.h"
#include "engine/data/engine_context.h"
#include "engine/data/product_index.h"
#include "engine/data/product_record.h"
#include "engine/data/record_scramble.h"

namespace {

// The index keeps a company's product count in one byte.
constexpr int kMaxProductsPerCompany = 255;

}  // namespace

// Returns 0 when the file was indexed, but also when it is absent or has another version, and 1
// only when memory runs out for a product. Exceeded limits throw. After a throw or a 1 the list is
// partly filled and must not be written.
int _Index::IndexCategoryFile(char letter, char digit, std::vector<RebuildCompany>& companies) {
    char name[16];
    std::snprintf(name, sizeof name, "COMP.D%c%c", digit, letter);
    const xrstring path(context_.DataFolder(), name);
    if (!FileExists(path)) return 0;

    xrfile file;
    file.Open(path, true);
    const int32_t size = file.Size();
    ProductFileHeader header;
    file.Read(&header, sizeof header, true);
    if (std::memcmp(header.version, ProductFileVersion, ProductFileVersionLength) != 0) return 0;
    // The count is signed: a negative one is taken as zero in the size check and skips the loop.
    // Ten products need 1024 + 10 * 1024 = 11264 bytes.
    const int count = header.productCount.get();
    // A count the file cannot hold marks a damaged file, not a shorter index.
    if (int64_t{ProductFileHeaderSize} + int64_t{ProductRecordSize} * std::max(count, 0) > size)
        throw ExceptionError("Read past end of file:", file.FileName());

    for (int i = 0; i < count; ++i) {
        uint8_t bytes[ProductRecordSize];
        file.Seek(ProductFileHeaderSize + ProductRecordSize * i);
        file.Read(bytes, ProductRecordSize, true);
        ProductRecordTexts texts;
        UnscrambleProductTexts(bytes, texts);

        char code[5];
        CopyText(code, texts.companyCode);
        // Until the final sort the list is in order of first appearance, so it is scanned. A
        // company met in an earlier file is found again and keeps one entry.
        auto company = std::find_if(companies.begin(), companies.end(), [&](const RebuildCompany& c) {
            return std::strncmp(c.entry.code, code, 5) == 0;
        });
        if (company == companies.end()) {
            companies.emplace_back();
            company = companies.end() - 1;
            std::memset(&company->entry, 0, sizeof company->entry);
            std::memcpy(company->entry.code, code, 5);
            // The count is raised before the test, so the 300th company throws and 299 can pass.
            if (++rebuildCompanies_ >= IndexMaxCompanies)
                throw ExceptionError("Maximum limit of 300 companies was reached");
        } else if (company->entry.productCount >= kMaxProductsPerCompany) {
            // From 255 the one-byte count would wrap to 0, so a company's 256th product is
            // refused.
            throw ExceptionError("Maximum limit of 255 products for one company was reached");
        }

        IndexProductEntry product;
        std::memset(&product, 0, sizeof product);
        std::memcpy(product.name, texts.name, strnlen(texts.name, 40));
        CopyText(product.code, texts.productCode);
        product.category = letter;
        product.recordNumber.set(static_cast<int16_t>(i + 1));
        try {
            company->products.push_back(product);
        } catch (const std::bad_alloc&) {
            return 1;
        }
        ++company->entry.productCount;
        if (++rebuildProducts_ >= IndexMaxProducts) throw ExceptionError("Maximum limit of 5284 products was reached");
    }
    file.Close();
    return 0;
}

bool _Index::RebuildProductIndex(char digit) {
    try {
        _WinCatBinIn* current = context_.CategoryFile();
        std::unique_ptr<_WinCatBinIn> categories =
            context_.OpenCategoryFile(digit, current ? current->GetFilter() : category_format::OwnCategoriesFilter);

        std::vector<RebuildCompany> companies;
        try {
            companies.reserve(IndexMaxCompanies);
        } catch (const std::bad_alloc&) {
            throw ExceptionError("Out of memory, cannot allocated freespace");
        }
        rebuildCompanies_ = 0;
        rebuildProducts_ = 0;

        std::string letters;
        if (categories && categories->GetCount() > 0) {
            // Each letter is taken once, or its file would be indexed twice: A, B, A gives "AB".
            // The order of letters also sets the order of products inside a company.
            for (int i = 0; i < categories->GetCount(); ++i) {
                char letter = categories->GetCategory(i)->Letter;
                if (letters.find(letter) == std::string::npos) letters += letter;
            }
        } else {
            char buffer[CategoryLettersSize];
            GetCategoryLetters(buffer);
            letters = buffer;
        }
        for (char letter : letters) {
            if (IndexCategoryFile(letter, digit, companies) != 0)
                throw ExceptionError("Out of enough memory, cannot allocate freespace");
        }
        // Sorting moves a company together with its product list, so it has to come before
        // positions are given out below.
        std::sort(companies.begin(), companies.end(), [](const RebuildCompany& a, const RebuildCompany& b) {
            return std::memcmp(a.entry.code, b.entry.code, sizeof a.entry.code) < 0;
        });

        // The index is read from the data folder (Load), so it is built from and
        // written to the data folder too, whatever the working folder.
        xrstring name(indexName_);
        // Only the last character changes: with digit '2', PELL.PRM becomes PELL.PR2.
        if (digit >= '1' && digit <= '9' && name.Length() > 0) name.GetData()[name.Length() - 1] = digit;
        const xrstring path(context_.DataFolder(), name);

        // The settings record at the head of the file is kept as it stands.
        FolderLock lock(path.GetData());
        // Covers the settings (3637 bytes) and the counts (9). If the old file is shorter than the
        // settings, the rest stays zero.
        std::vector<uint8_t> bytes(IndexEntriesOffset, 0);
        {
            xrfile old;
            old.Open(path, true);
            const int32_t size = old.Size();
            old.Read(bytes.data(), std::min<int32_t>(size, IndexCountsOffset), true);
            old.Close();
        }
        const int companyCount = static_cast<int>(companies.size());
        IndexCounts counts{};
        counts.companies.set(static_cast<int16_t>(companyCount));
        counts.products.set(rebuildProducts_);
        std::memcpy(bytes.data() + IndexCountsOffset, &counts, sizeof counts);

        // Two companies and three products give 3646 + 50 * 5 = 3896 bytes, with products from
        // 3746. The pointers are taken after the resize, which may move the buffer.
        bytes.resize(IndexEntriesOffset + size_t{IndexEntrySize} * static_cast<size_t>(companyCount + rebuildProducts_));
        uint8_t* companyAt = bytes.data() + IndexEntriesOffset;
        uint8_t* productAt = companyAt + size_t{IndexEntrySize} * static_cast<size_t>(companyCount);
        int16_t running = 0;
        for (RebuildCompany& company : companies) {
            // The position counts through the whole product area from 0: companies with 3 and 2
            // products start at 0 and 3.
            company.entry.firstProduct.set(running);
            for (IndexProductEntry product : company.products) {
                ScrambleIndexProductEntry(product);
                std::memcpy(productAt, &product, IndexEntrySize);
                productAt += IndexEntrySize;
                ++running;
            }
            std::memcpy(companyAt, &company.entry, IndexEntrySize);
            companyAt += IndexEntrySize;
        }

        // The index file is the live settings file: a new file is renamed over
        // it, so that a failure leaves the old one whole.
        Close();
        ReplaceFileContents(path, bytes.data(), bytes.size());
        FlushAll();
        return true;
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("RebuildProductIndex", e));
        return false;
    }
}
