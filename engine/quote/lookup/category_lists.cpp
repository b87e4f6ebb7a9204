/*
 * Fills result rows for quoted products, lists the products of a category, and writes the user's
 * choices about companies, products and states back to disk. CalcForListProductCategory builds the
 * shared list that the line lookup and the product and state stores then work on, so it has to run
 * first. A list row keeps its product's file position, which leads a later change back to the
 * right record. Rating texts for result rows are cached by company, because many rows in turn ask
 * for the same ones.
 */
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/fixed_text.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// The first size characters of code up to its zero, the rest of the field
// zero-filled; a row's codes are copied for every product quoted. Nothing past
// the code's zero is read.
template <size_t N>
void CopyCode(char (&field)[N], const char* code, size_t size) {
    char copy[N] = {};
    // A code that fills the whole field leaves no closing zero, so readers must go by the field's
    // size.
    const size_t limit = std::min(size, N);
    for (size_t i = 0; i < limit && code[i] != '\0'; ++i) copy[i] = code[i];
    std::memcpy(field, copy, N);
}

}  // namespace

// Writes one quoted product into a result row. With rating type 'B' the texts come from whichever
// company companyInfo_ has loaded, so that company must be loaded before the call.
void _VisibleEngine::FillRow(CompResult& row, const TFraggle& fraggle, int client, const char* companyCode,
                             const char* variantCode, int16_t tieBreak, char category, char categoryUsed,
                             int32_t status, double premium, int16_t feeFlag, int16_t nameIndex) {
    // A row of the result store is noted, so that clearing the store reaches it.
    const CompResult* store = rows_.get();
    // The row may lie outside the store, and std::less orders unrelated pointers where a plain
    // comparison would not be dependable. The subtraction for the index is done only once the row
    // is known to be inside.
    if (store && !std::less<const CompResult*>()(&row, store) && std::less<const CompResult*>()(&row, store + MaxRows))
        NoteRowUsed(static_cast<int>(&row - store));
    // Both codes go in before the name index and class letter are worked out, since those steps
    // read them back from the row. The class letter is taken from variantCode[3] only if the third
    // character is not zero, so a shorter code is not read past its end.
    CopyCode(row.CompanyCode, companyCode, 4);
    CopyCode(row.ProductCode, variantCode, 3);
    row.NameIndex = RowNameIndexFor(row.CompanyCode, row.ProductCode, category, nameIndex);
    // A class letter follows a full 3-character product code.
    SetRowClassLetter(row, client, row.ProductCode[2] != '\0' ? variantCode[3] : '\0');

    // For other rating types this method leaves the three rating fields as they were in the row.
    if (fraggle.RatingType == 'B') {
        const RowRatingTexts& texts = RatingTextsFor(fraggle.CompanyCateg);
        // The three fields lie side by side in the row as in the texts: one copy.
        // What follows each text's zero is no reader's concern.
        using Fields = RowRatingTexts::Fields;
        // Ties the single copy below to the layout of both structures: moving or resizing one of
        // the fields stops the build instead of scrambling rows.
        static_assert(offsetof(CompResult, RatingNumber) + offsetof(Fields, line) == offsetof(CompResult, RatingLine) &&
                      offsetof(CompResult, RatingNumber) + offsetof(Fields, codes) == offsetof(CompResult, RatingCodes) &&
                      sizeof(Fields) == sizeof row.RatingNumber + sizeof row.RatingLine + sizeof row.RatingCodes);
        std::memcpy(row.RatingNumber, &texts.fields, sizeof(Fields));
    }

    row.Category = category;
    row.CategoryUsed = categoryUsed;
    row.TieBreak = tieBreak;
    row.Status = status;
    row.Premium = premium;
    row.FeeFlag = feeFlag;
}

// Returns the cached texts of the loaded company, rebuilding them when a value they depend on
// differs. The reference points into rowRatings_, which a later call may enlarge and move, so use
// it at once as FillRow does.
const _VisibleEngine::RowRatingTexts& _VisibleEngine::RatingTextsFor(int sizeClassWanted) {
    const bool loaded = companyInfo_.LoadedRecord() >= 0;
    // The cache key holds just whether a size class was asked for, so requests for 3 and 9 share
    // one entry.
    const bool sizeWanted = sizeClassWanted > 0;
    // Asked for every row: the code's length is known, no strlen.
    std::string_view code;
    if (loaded) {
        const CompanyText best = companyInfo_.Text(CompanyField::BestCode);
        code = std::string_view(best.GetData(), static_cast<size_t>(best.Length()));
    }
    // Slot 0 serves the state with no company loaded (record -1), and record 0 uses slot 1. Ten
    // companies therefore need eleven entries.
    const size_t slot = static_cast<size_t>(companyInfo_.LoadedRecord() + 1);
    // Sized for every company at once: a lookup reaches them one by one.
    if (rowRatings_.size() <= slot)
        rowRatings_.resize(std::max(slot, static_cast<size_t>(std::max(0, companyInfo_.GetNumCompanies()))) + 1);
    RowRatingTexts& texts = rowRatings_[slot];
    // The slot gives just the record's position, so the values are compared too: a company whose
    // data changed in place gets new texts.
    if (texts.valid && texts.loaded == loaded && texts.sizeWanted == sizeWanted &&
        texts.rating == companyInfo_.GetBestRating() && texts.modifiers == companyInfo_.BestMod() &&
        texts.sizeClass == companyInfo_.BestCat() && texts.date == companyInfo_.BestDate() && texts.code == code)
        return texts;

    // Stays false until the texts are complete, so a rebuild that breaks off midway is not taken
    // for a usable entry.
    texts.valid = false;
    texts.loaded = loaded;
    texts.sizeWanted = sizeWanted;
    texts.rating = companyInfo_.GetBestRating();
    texts.modifiers = companyInfo_.BestMod();
    texts.sizeClass = companyInfo_.BestCat();
    texts.date = companyInfo_.BestDate();
    texts.code = code;
    RowRatingTexts::Fields& fields = texts.fields;
    CopyText(fields.number, loaded ? code.data() : "");
    char line[101];
    std::memset(fields.codes, 0, sizeof fields.codes);
    GetRatingTexts(sizeClassWanted, line, fields.codes[0], fields.codes[1], fields.codes[2]);
    // The line ends in " **", which the row does not show.
    const size_t length = std::strlen(line);
    // The length test keeps a line shorter than three characters from being cut before its start.
    if (length >= 3) line[length - 3] = '\0';
    CopyText(fields.line, line);
    texts.valid = true;
    return texts;
}

namespace {

// A choice text: one character per entry, '1' marking it; entries past the
// text's end are not marked.
class Choices {
public:
    // A null text becomes an empty one, which marks nothing.
    explicit Choices(const char* text) : text_(text ? text : "") {}
    bool IsMarked(int i) const { return i >= 0 && static_cast<size_t>(i) < text_.size() && text_[i] == '1'; }
    // Counts marks among the first count entries: "1011" with a count of 3 gives 2.
    int CountMarked(int count) const {
        int marked = 0;
        for (int i = 0; i < count; ++i) marked += IsMarked(i) ? 1 : 0;
        return marked;
    }

private:
    std::string text_;
};

}  // namespace

// Builds one row per product in file order and returns the count, or 0 after a failure. Kind 1
// adds the name code, kind 2 the rate card reference and date, and kind 3 the created and changed
// dates on top of those of kind 2.
int _VisibleEngine::CalcForListProductCategory(char categoryLetter, int16_t kind) {
    try {
        OpenCompFile(categoryLetter);
        const int count = std::max(0, GetProductCount());
        TListProdInfo* rows = NewListProdInfo(count);
        // When this is false, the rows are all listed as enabled without asking further.
        const bool hasDisabled = OpenProdDis(categoryLetter) != 0;
        const bool canadian = IsCanadian();
        for (int i = 0; i < count; ++i) {
            // Replaces the current record, from which the fields below are taken, so it must come
            // first in the loop.
            ReadProduct(i);
            const ProductRecord& record = _Prod::Record();
            TListProdInfo& row = rows[i];
            if (kind == 1) {
                char nameCode[NameCodeSize] = {};
                CalcAndSetNameCode(nameCode);
                CopyField(row.NameCode, nameCode, sizeof nameCode);
            } else if (kind == 2 || kind == 3) {
                CopyField(row.RateCardRef, record.rateCardReference, sizeof record.rateCardReference);
                TimeToBasicDate(record.rateCardDate.get(), row.DateOfRateCard);
                if (kind == 3) {
                    TimeToBasicDate(record.enteredDate.get(), row.DateProdCreated);
                    TimeToBasicDate(record.changedDate.get(), row.DateProdChanged);
                }
            }
            CopyField(row.ProdCode, RecordProductCode(), 4);
            CopyField(row.ProductName, GetProductName(), 40);
            CopyField(row.CompanyCode, RecordCompanyCode(), 4);
            if (canadian)
                std::memcpy(row.StateCodes, record.provincesNotOffered, sizeof record.provincesNotOffered);
            else
                std::memcpy(row.StateCodes, record.statesNotOffered, sizeof record.statesNotOffered);
            // StoreDisabledStates uses this position to read and rewrite the record.
            row.DiskPosn = static_cast<int16_t>(i);
            // Looks up the codes just copied into the row, so it has to follow those copies.
            row.IsDisabled = hasDisabled && IsProductDisabled(row.ProdCode, row.CompanyCode, false);
        }
        return count;
    } catch (const ExceptionError& e) {
        // Half-filled rows must not be read as a list.
        FreeListProdInfo();
        ReportFailure("CalcForListProductCategory", e);
        return 0;
    }
}

// Gives null for a row outside the current list; callers must test for it.
TListProdInfo* _VisibleEngine::GetProductCategoryLine(int16_t row) {
    return row >= 0 && row < ListProdInfoCount() ? &ListProdInfo()[row] : nullptr;
}

// The meaning of a mark depends on the arguments. With kind and products both nonzero it disables
// a product of the current list; with kind 0 it includes a company; otherwise it disables a
// company together with its products.
void _VisibleEngine::StoreDisabledCompProdChanges(const char* choices, int16_t kind, int16_t products) {
    const Choices chosen(choices);
    if (kind != 0 && products != 0) {
        TListProdInfo* rows = ListProdInfo();
        const int count = ListProdInfoCount();
        // Rows past the end of the text become enabled, because an absent mark counts as unmarked.
        for (int i = 0; i < count; ++i) rows[i].IsDisabled = chosen.IsMarked(i);
        StoreProdCode(rows, count, _Prod::GetCategory());
        return;
    }

    const int companies = NumCompanies();
    const int marked = chosen.CountMarked(companies);
    if (kind == 0) {
        // Marking no company or all of them means no restriction, so the file is removed. With 5
        // companies, 0 or 5 marks delete it, while 3 marks write three codes.
        if (marked == 0 || marked == companies) {
            DeleteIncludeFile();
            SetIncludedCount(0);
            return;
        }
        SetIncludedCount(marked);
        // The entry number advances only on a mark: companies 1 and 4 become entries 0 and 1.
        for (int i = 0, entry = 0; i < companies; ++i) {
            if (!chosen.IsMarked(i)) continue;
            char code[5];
            GetCompanyCode(i, code);
            SetIncludedCode(code, entry++);
        }
        WriteIncludeFile();
        return;
    }

    char letters[CategoryLettersSize];
    GetCategoryLetters(letters);
    // With no company disabled, the product files of the categories go as well, including product
    // choices stored there.
    if (marked == 0) {
        DeleteDisabledCompaniesFile();
        for (const char* letter = letters; *letter; ++letter) DeleteProdDisFile(*letter);
        return;
    }
    std::vector<std::string> codes;
    for (int i = 0; i < companies; ++i) {
        if (!chosen.IsMarked(i)) continue;
        char code[5];
        GetCompanyCode(i, code);
        codes.emplace_back(code);
    }
    // Written before the loop below asks IsCompanyDisabled about the products; keep this order.
    WriteDisabledCompaniesFile(codes);

    for (const char* letter = letters; *letter; ++letter) {
        const std::string name = std::string(DataFolder()) + "COMP.D" + SetDigit() + *letter;
        // A category whose product file is absent or will not open is skipped, and its
        // disabled-products file stays as it was.
        if (!FileExists(name.c_str())) continue;
        ProdLoader_ file(name.c_str());
        if (!file.OpenFile()) continue;
        const int count = file.GetProductCount();
        OpenProdDisFile(*letter, true);
        int written = 0;
        for (int i = 0; i < count; ++i) {
            file.ReadRecord(i);
            // The fifth byte supplies the closing zero for a four-character code.
            char company[5] = {};
            std::memcpy(company, file.RecordCompanyCode(), 4);
            if (!IsCompanyDisabled(company)) continue;
            char product[5] = {};
            std::memcpy(product, file.RecordProductCode(), 4);
            // Records are numbered without gaps: if products 2 and 7 are disabled, they become
            // records 0 and 1.
            WriteProdDisRecord(product, written++);
        }
        CloseProdDisFile();
        file.Close();
        // The file was opened before it was known whether anything would be written, so an empty
        // one is removed, after closing.
        if (written == 0) DeleteProdDisFile(*letter);
    }
}

// Updates the record on disk and the list row together, so the list need not be rebuilt. A row
// outside the list is ignored.
void _VisibleEngine::StoreDisabledStates(const uint8_t* states, int16_t row) {
    TListProdInfo* line = GetProductCategoryLine(row);
    if (!line) return;
    ReadProduct(line->DiskPosn);
    const bool canadian = IsCanadian();
    const size_t width = canadian ? 3 : 9;
    // Unchanged choices cause no write. Just the leading 3 bytes for provinces or 9 for states are
    // compared and stored.
    if (std::memcmp(line->StateCodes, states, width) == 0) return;
    ProductRecord& record = _Prod::EditRecord();
    std::memcpy(canadian ? record.provincesNotOffered : record.statesNotOffered, states, width);
    std::memcpy(line->StateCodes, states, width);
    WriteProductRecord(line->DiskPosn);
}
