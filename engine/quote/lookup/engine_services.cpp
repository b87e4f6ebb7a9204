/*
 * Turns what the engine has loaded into texts, lists and pages for its callers. Company lists go
 * by position in selectedCompanies_, which GetNumberOfCompanies(true) fills and must run first;
 * product lists go by listedCompany_, set when a listing starts. Company details come from the
 * record loaded in companyInfo_, with the French record loaded beside it by code when French is
 * printed. Rating texts are first gathered into a RatingParts and then laid out as a line, as
 * separate codes, or both. Several services report an exception and return a plain answer, while
 * the others let it through.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/file_replace.h"
#include "engine/base/money_text.h"
#include "engine/base/fixed_text.h"
#include "engine/quote/lookup/document_hook.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/premium/rating_names.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// A text of at most Size - 1 characters put together in place: the rating
// texts are worked out for each company a lookup reaches first.
template <size_t Size>
class ShortText {
public:
    void Append(std::string_view text) {
        // Text that does not fit is cut, not refused. length_ never passes Size - 1, so the
        // subtraction cannot wrap and one byte stays free for the zero.
        const size_t count = std::min(text.size(), Size - 1 - length_);
        std::memcpy(data_ + length_, text.data(), count);
        length_ += count;
        data_[length_] = '\0';
    }
    void Append(char c) { Append(std::string_view(&c, 1)); }
    void AppendNumber(int value) {
        char digits[16];
        // to_chars writes no zero byte, so the length comes from the end pointer. The longest int,
        // -2147483648, takes 11 of the 16 bytes.
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        Append(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    void TrimRight() {
        while (length_ > 0 && data_[length_ - 1] == ' ') data_[--length_] = '\0';
    }
    // The view points into this object: it must not outlive it, and a later Append or TrimRight
    // does not change its length.
    std::string_view View() const { return {data_, length_}; }
    const char* Data() const { return data_; }

private:
    char data_[Size] = {};
    size_t length_ = 0;
};

// The first count characters of a name, without trailing blanks.
template <size_t Size>
void PutNameStart(ShortText<Size>& out, const char* name, size_t count) {
    // strnlen stops at count, so a name shorter than count is not read past its zero byte.
    out.Append(std::string_view(name, strnlen(name, count)));
    // Trims the whole of out, not only the part just added; the callers here pass an empty text.
    out.TrimRight();
}

// The grade without trailing blanks; false for a code that has none.
bool RatingGrade(int code, ShortText<8>& grade) {
    // Codes 17 to 19, those below 1 and those above 28 fall through to false. The others differ in
    // how much of the name is the grade: four characters, five for 28, and a fixed text for 16.
    if ((code >= 1 && code <= 15) || (code >= 20 && code <= 27))
        PutNameStart(grade, BestRatingName(code), 4);
    else if (code == 16)
        grade.Append("Not A");
    else if (code == 28)
        PutNameStart(grade, BestRatingName(code), 5);
    else
        return false;
    return true;
}

// The meaning of flags depends on the code. Below 20 it is a set of bits, from 20 on a single
// number.
void PutRatingModifiers(int code, int flags, ShortText<16>& text) {
    if (code < 20) {
        // Letters come out in table order, not bit order: flags 33 (1 + 32) give "qg", flags 12 (4
        // + 8) give "pppd" less one p, that is "ppd". All six together take 7 characters, within
        // the 15 the text holds.
        static const struct {
            int bit;
            const char* letters;
        } kLetters[] = {{1, "q"}, {32, "g"}, {2, "r"}, {4, "p"}, {8, "pd"}, {16, "u"}};
        for (const auto& letter : kLetters)
            if (flags & letter.bit) text.Append(letter.letters);
        return;
    }
    // A flag of exactly 1 adds nothing. Other numbers are held to one digit: 0 gives "FPI 1", 5
    // gives "FPI 5" and 12 gives "FPI 9", so the text fits the five characters PutCode passes on.
    if (flags == 1) return;
    text.Append("FPI ");
    text.AppendNumber(std::max(1, std::min(9, flags)));
}

// The 4 characters after "Class " in the size class's name, without trailing
// blanks; false for a class above 15.
bool SizeClassText(int sizeClass, ShortText<8>& text) {
    if (sizeClass > 15) return false;
    const char* name = BestSizeCategoryName(sizeClass);
    // A missing name, or one without "Class ", leaves the text empty but still returns true; only
    // the range test above makes the class count as unnamed.
    if (const char* at = name ? std::strstr(name, "Class ") : nullptr) PutNameStart(text, at + 6, 4);
    return true;
}

// "(month-day-yy) **" of a UTC moment, as the rating line ends. Worked out
// from the day count: the C library's calendar conversion takes the time
// zone's lock each time.
template <size_t Size>
void PutRatingDate(int32_t seconds, ShortText<Size>& text) {
    // Days since 1 March 0000 in 400-year eras (proleptic Gregorian).
    const int64_t moment = seconds;
    // Division in C++ rounds toward zero, so moments before 1970 are first moved down by 86399:
    // second -1 then falls on day -1, not day 0. The added 719468 is the number of days from 1
    // March 0000 to 1 January 1970.
    const int64_t days = (moment >= 0 ? moment : moment - 86399) / 86400 + 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives the year within the
    // era. Moment 0 has dayOfEra 135080: (135080 - 92 + 3 - 0) / 365 = 369.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    // For moment 0 this is 135080 - (134685 + 92 - 3) = 306, counted from 1 March as day 0.
    // Starting the year in March puts the leap day last, so it shifts no other month.
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // From March on, each run of five months has 153 days, which lets this formula replace a table
    // of month lengths. Day 306 gives 1532 / 153 = 10, which is January, and the next line gives
    // day 306 - 306 + 1 = 1.
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February belong to the March-based year before, hence the added 1: 369 + 4 * 400
    // + 1 = 1970. Moment 0 is thus written "(1-1-70) **".
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    // As tm_year % 100 gives it; 32-bit seconds reach only 1901 to 2038.
    const int shortYear = static_cast<int>((year - 1900) % 100);
    text.Append('(');
    text.AppendNumber(month);
    text.Append('-');
    text.AppendNumber(day);
    text.Append('-');
    // The year always gets two digits, unlike month and day, which are written without a leading
    // zero.
    text.Append(static_cast<char>('0' + shortYear / 10));
    text.Append(static_cast<char>('0' + shortYear % 10));
    text.Append(") **");
}

// What the rating line and the rating codes of the loaded company are made of,
// worked out once for both.
struct RatingParts {
    // While this is false the other members keep their initial values and both layouts give empty
    // texts.
    bool graded = false;     // the rating code has a grade: nothing is shown otherwise
    std::string_view number;  // the loaded record's text
    ShortText<8> grade;
    ShortText<16> modifiers;
    bool sizeWanted = false;  // a size class is asked for and the company has one
    bool sizeNamed = false;   // ... and it has a name
    ShortText<8> size;
    // Seconds since 1970 in UTC, as PutRatingDate takes them.
    int32_t date = 0;
};

// Expects fresh parts: the early returns leave them as they are, and the texts are appended to,
// not replaced.
void PartsOf(const CompInfoData_& info, int sizeClassWanted, RatingParts& parts) {
    if (info.LoadedRecord() < 0) return;
    const int code = info.GetBestRating();
    parts.graded = RatingGrade(code, parts.grade);
    if (!parts.graded) return;
    const char* number = info.Text(CompanyField::BestCode).GetData();
    // The view borrows the record's text instead of copying it, so the parts have to be used
    // before another company is loaded. Each caller here builds and uses them within one call.
    parts.number = number ? std::string_view(number) : std::string_view();
    PutRatingModifiers(code, info.BestMod(), parts.modifiers);
    const int sizeClass = info.BestCat();
    // Zero or less on either side means no size class, and the rating is then shown without one.
    parts.sizeWanted = sizeClassWanted > 0 && sizeClass > 0;
    if (parts.sizeWanted) parts.sizeNamed = SizeClassText(sizeClass, parts.size);
    parts.date = info.BestDate();
}

// buffer: at least 101 bytes.
void RatingLineOf(const RatingParts& parts, char* buffer) {
    buffer[0] = '\0';
    // A size class that is wanted but has no name empties the whole line, whereas RatingCodesOf
    // still gives the grade and modifiers in that case.
    if (!parts.graded || (parts.sizeWanted && !parts.sizeNamed)) return;
    ShortText<101> line;
    line.Append("AMB # ");
    line.Append(parts.number);
    line.Append(' ');
    line.Append(parts.grade.View());
    line.Append(' ');
    // Empty modifiers still leave their separating blank, so the grade is then followed by two
    // blanks.
    line.Append(parts.modifiers.View());
    line.Append(' ');
    if (parts.sizeWanted) {
        line.Append(parts.size.View());
        line.Append(' ');
    }
    PutRatingDate(parts.date, line);
    CopyText(buffer, 101, line.Data());
}

// At most 5 characters and a zero, as "%s" into 6 bytes writes them.
void PutCode(char* out, std::string_view text) {
    const size_t length = std::min(text.size(), size_t{5});
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

// Three texts of 6 bytes each.
void RatingCodesOf(const RatingParts& parts, char* grade, char* modifiers, char* sizeClass) {
    // All three are emptied first, so a caller can show them whatever the outcome.
    grade[0] = modifiers[0] = sizeClass[0] = '\0';
    if (!parts.graded) return;
    PutCode(grade, parts.grade.View());
    PutCode(modifiers, parts.modifiers.View());
    if (parts.sizeWanted && parts.sizeNamed) PutCode(sizeClass, parts.size.View());
}

// A company code as the files hold it: the first 4 characters.
std::string Code4(const char* code) { return std::string(code ? code : "", code ? strnlen(code, 4) : 0); }

}  // namespace

void _VisibleEngine::GetBestRatingLine(int sizeClassWanted, char* buffer) {
    RatingParts parts;
    PartsOf(companyInfo_, sizeClassWanted, parts);
    RatingLineOf(parts, buffer);
}

// The three output texts need 6 bytes each.
void _VisibleEngine::GetRatingCodes(int sizeClassWanted, char* grade, char* modifiers, char* sizeClass) {
    RatingParts parts;
    PartsOf(companyInfo_, sizeClassWanted, parts);
    RatingCodesOf(parts, grade, modifiers, sizeClass);
}

// Gives the results of GetBestRatingLine and GetRatingCodes while working out the parts once. line
// needs 101 bytes, the other three 6 each.
void _VisibleEngine::GetRatingTexts(int sizeClassWanted, char* line, char* grade, char* modifiers, char* sizeClass) {
    RatingParts parts;
    PartsOf(companyInfo_, sizeClassWanted, parts);
    RatingLineOf(parts, line);
    RatingCodesOf(parts, grade, modifiers, sizeClass);
}

bool _VisibleEngine::IsCanadianSpecialCode() { return _OneProd::IsCanadianSpecialCode(); }

// Without a current category this and the two tests below answer false.
bool _VisibleEngine::IsROPCategory() {
    return currentCategory_ && currentCategory_->SpecialCase == 'Y' && currentCategory_->SpecialCaseLetter == 'R';
}

bool _VisibleEngine::IsTaxCategory() {
    return currentCategory_ && currentCategory_->SpecialCase == 'Y' && currentCategory_->SpecialCaseLetter == 'U';
}

bool _VisibleEngine::IsGuarOnlyCategory() { return currentCategory_ && currentCategory_->GuarOnly == 'Y'; }

void _VisibleEngine::KeepReturnOfPremiumCurrent() {
    try {
        rop_.LoadIfChanged();
    } catch (const ExceptionError& e) {
        // The failure is reported and not passed on, so the caller continues.
        ReportEngineError(ExceptionError("Refusing return-of-premium products: cannot read", rop_.FileName().GetData(),
                                         e.GetData())
                              .GetData());
    }
}

bool _VisibleEngine::LoadROPRecordFor(const char* code, char letter) { return rop_.LoadRecordFor(code, letter); }

double _VisibleEngine::GetROPFactor(const TFraggle& fraggle, int valueIndex) {
    // Without a matching factor the answer is 1.0, which leaves an amount multiplied by it
    // unchanged.
    return rop_.FindFactor(fraggle, valueIndex).value_or(1.0);
}

// With enabledOnly the selection is rebuilt from the include list, so list positions handed out
// earlier may then mean other companies. Without it the selection stays as it was and all indexed
// companies are counted.
int _VisibleEngine::GetNumberOfCompanies(bool enabledOnly) {
    const int count = NumCompanies();
    if (!enabledOnly) return count;
    selectedCount_ = 0;
    for (int i = 0; i < count && selectedCount_ < IndexMaxCompanies; ++i) {
        char code[5];
        GetCompanyCode(i, code);
        // Stores the company's number in the index, not its code; the position in
        // selectedCompanies_ is what callers pass as listPosition.
        if (IsCompanyIncluded(code)) selectedCompanies_[selectedCount_++] = i;
    }
    return selectedCount_;
}

void _VisibleEngine::GetCollectedCode(int companyNumber, char* buffer) { GetCompanyCode(companyNumber, buffer); }

void _VisibleEngine::SetCompanyCodeFromSelectedComp(int listPosition, char* buffer) {
    buffer[0] = '\0';
    // A position outside the selection leaves the code empty, which the callers below treat as no
    // company.
    if (listPosition >= 0 && listPosition < selectedCount_) GetCompanyCode(selectedCompanies_[listPosition], buffer);
}

int _VisibleEngine::SelectedCompanyIndex(const char* code) {
    for (int i = 0; i < selectedCount_; ++i) {
        char stored[5];
        GetCompanyCode(selectedCompanies_[i], stored);
        if (Code4(code) == stored) return i;
    }
    // A code outside the selection gives 0, the same as the first position.
    return 0;
}

// buffer needs 101 bytes. The result says whether the company is included, so the name and count
// can be filled in although it is false.
bool _VisibleEngine::GetCompanyNameLine(char* buffer, int listPosition, int16_t& productCount) {
    buffer[0] = '\0';
    productCount = 0;
    try {
        char code[5];
        SetCompanyCodeFromSelectedComp(listPosition, code);
        const CompInfoData_* info = CompanyInfo(IsPrintingFrench());
        // An empty code would match the first record's code.
        if (!code[0] || info->FindCode(code) < 0) return false;
        CopyText(buffer, 101, info->GetNameByCode(code).GetData());
        productCount = static_cast<int16_t>(GetNumProducts(code));
        return IsCompanyIncluded(code);
    } catch (const ExceptionError& e) {
        ReportFailure("GetCompanyNameLine", e);
        return false;
    }
}

// The result changes sense with disabledTest: true means disabled when it is set and included when
// it is not. A company without products gives false either way.
bool _VisibleEngine::GetCompanyNameLine2(const char* code, int16_t& productCount, bool disabledTest) {
    productCount = 0;
    try {
        const std::string company = Code4(code);
        productCount = static_cast<int16_t>(GetNumProducts(company.c_str()));
        if (productCount == 0) return false;
        return disabledTest ? IsCompanyDisabled(company.c_str()) : IsCompanyIncluded(company.c_str());
    } catch (const ExceptionError& e) {
        ReportFailure("GetCompanyNameLine", e);
        // A failure answers true, so with disabledTest a COMP.DIS that cannot be read makes the
        // company count as disabled.
        return true;
    }
}

xrstring _VisibleEngine::GetCompanyName(const char* code) {
    const std::string company = Code4(code);
    if (company.empty()) return xrstring("");
    return CompanyInfo(IsPrintingFrench())->GetNameByCode(company.c_str());
}

// Nothing is caught here: an error in reading COMP.DIS reaches the caller, unlike in
// GetCompanyNameLine2.
bool _VisibleEngine::IsCompDisabled(const char* code) { return IsCompanyDisabled(Code4(code).c_str()); }

// A listing starts with entry 0, which selects the company and loads its products. Later entries
// continue with listedCompany_ and ignore listPosition. FinishedProductNameLine ends the listing.
void _VisibleEngine::GetFirstProductNameLine(int listPosition, char* name, char* code, char& category, int entry) {
    if (entry == 0) {
        char company[5];
        SetCompanyCodeFromSelectedComp(listPosition, company);
        listedCompany_ = company;
        SelectCompany(company);
        // The company's product table, which LoadProductIndex searches.
        TDCompProdIndexes scratch{};
        LoadCompanyProducts(scratch, 0, 0, company, "", 0);
    }
    GetProductNameLine(name, code, category, entry);
}

void _VisibleEngine::GetProductNameLine(char* name, char* code, char& category, int entry) {
    // Cleared before any test, so an entry outside the company's products comes back as empty
    // texts and a zero category.
    name[0] = code[0] = '\0';
    category = '\0';
    // Entries past the company's own would read another company's products.
    if (listedCompany_.empty() || entry < 0 || entry >= GetNumProducts(listedCompany_.c_str())) return;
    // The index is left loaded for the next entry; FinishedProductNameLine closes it.
    _Index::Load();
    GetProductEntry(entry, category, name, code);
}

void _VisibleEngine::FinishedProductNameLine() { _Index::Close(); }

// Takes the company by code and selects it at every call, so entries can be asked for in any order
// without starting at 0. The product table that LoadProductIndex searches is not loaded here.
void _VisibleEngine::GetProductNameLine2(char* name, char* code, char& category, const char* companyCode,
                                         int entry) {
    name[0] = code[0] = '\0';
    category = '\0';
    const std::string company = Code4(companyCode);
    // An unknown code returns before listedCompany_ is touched, so a listing in progress keeps its
    // company.
    if (FindCompany(company.c_str()) < 0) return;
    listedCompany_ = company;
    SelectCompany(company.c_str());
    GetProductNameLine(name, code, category, entry);
}

// Returns the row in the product table, or -1. The search uses the number LoadProductFamily
// returned, not the one asked for, and the category must match too.
int _VisibleEngine::LoadProductIndex(int productNumber, bool classFlag, int classBit) {
    const int loaded = LoadProductFamily(productNumber, classFlag, classBit);
    const auto& table = ProductTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].category == _ProdRate::CurrentCategory() && table[i].productNumber == loaded)
            return static_cast<int>(i);
    return -1;
}

CompInfoData_* _VisibleEngine::PrintCompanyInfo() {
    // CompanyInfo(true) can hand out another object than the French one, so its address is
    // compared before French data is used.
    if (IsPrintingFrench() && CompanyInfo(true) == &frenchCompanyInfo_) return &frenchCompanyInfo_;
    return &companyInfo_;
}

bool _VisibleEngine::CompanyDataLoadIndex(int record) {
    const bool loaded = companyInfo_.LoadCompany(record);
    // The French record is found by code, because record is a position in the main company index
    // and need not fit the French one. The result speaks for the main record only.
    if (loaded && IsPrintingFrench() && CompanyInfo(true) == &frenchCompanyInfo_)
        frenchCompanyInfo_.LoadByCode(companyInfo_.GetCode(record));
    return loaded;
}

void _VisibleEngine::LoadCompInfo(int record, const char* code) {
    // Any record other than -1 is used as the position and code is then ignored.
    if (record != -1) {
        CompanyDataLoadIndex(record);
        return;
    }
    const std::string company = Code4(code);
    if (companyInfo_.LoadByCode(company.c_str()) && IsPrintingFrench() && CompanyInfo(true) == &frenchCompanyInfo_)
        frenchCompanyInfo_.LoadByCode(company.c_str());
}

// Fills the texts from the company already loaded, so LoadCompInfo or CompanyDataLoadIndex comes
// first. fields holds CompanyFieldLines pointers, each to CompanyFieldSize bytes.
void _VisibleEngine::MoveCompInfo(char* const* fields) {
    const CompInfoData_& info = *PrintCompanyInfo();
    auto text = [&info](CompanyField field) { return xrstring(info.Text(field).GetData()); };
    auto phone = [&info](CompanyField field) {
        xrstring value(info.Text(field).GetData());
        value.FormatDigits("(NNN) NNN-NNNN *");
        return value;
    };
    const bool french = IsPrintingFrench();
    // The order is the contract with the caller: field 3 is the state or province name and fields
    // 7 to 9 are the formatted phone numbers.
    const xrstring values[CompanyFieldLines] = {
        text(CompanyField::Name),    text(CompanyField::Address), text(CompanyField::City),
        GetStateProvName(french, info.StateProv()),
        text(CompanyField::ZipCode), text(CompanyField::Website), text(CompanyField::Email),
        phone(CompanyField::Phone),  phone(CompanyField::Fax),    phone(CompanyField::Tollfree),
        text(CompanyField::Contact),
    };
    for (int i = 0; i < CompanyFieldLines; ++i)
        std::snprintf(fields[i], CompanyFieldSize, "%.80s", values[i].GetData() ? values[i].GetData() : "");
}

void _VisibleEngine::GetCompID(int record, char* buffer, size_t size) {
    if (size == 0) return;
    buffer[0] = '\0';
    const CompInfoData_& english = companyInfo_;
    if (record < 0 || record >= english.GetNumCompanies()) return;
    const char* name = english.GetName(record);
    if (IsPrintingFrench() && CompanyInfo(true) == &frenchCompanyInfo_) {
        const int french = frenchCompanyInfo_.FindCode(english.GetCode(record));
        // A company absent from the French index keeps its main name.
        if (french >= 0) name = frenchCompanyInfo_.GetName(french);
    }
    // At most 41 characters and a zero are written however large the buffer is; a size of 10 gives
    // at most 9 characters.
    std::snprintf(buffer, std::min<size_t>(size, 42), "%s", name ? name : "");
}

// Works on the company of the current product record and leaves that company loaded. Both buffers
// need CompanyFieldSize bytes. True means the company name came from the French company data; the
// product name has a single source either way.
bool _VisibleEngine::GetFrenchInfo(char* companyName, char* productName) {
    companyName[0] = productName[0] = '\0';
    try {
        const std::string company = Code4(_Prod::RecordCompanyCode());
        companyInfo_.LoadByCode(company.c_str());
        const bool french = CompanyInfo(true) == &frenchCompanyInfo_ && frenchCompanyInfo_.LoadByCode(company.c_str());
        const char* name = french ? frenchCompanyInfo_.Text(CompanyField::Name).GetData() : GetFrenchCompanyName();
        CopyText(companyName, CompanyFieldSize, name);
        CopyText(productName, CompanyFieldSize, GetFrenchProductName());
        return french;
    } catch (const ExceptionError& e) {
        ReportFailure("GetCompanyNameLine", e);
        return false;
    }
}

void _VisibleEngine::CompIndex2Html(int record) {
    CompanyDataLoadIndex(record);
    CompInfo2Html(companyInfo_.GetCode(record));
}

void _VisibleEngine::CompInfo2Html(const char* code) {
    // A null or empty code stands for the company of the current product record.
    const std::string company = Code4(code && code[0] ? code : _Prod::RecordCompanyCode());
    xrstring page;
    PrintCompanyInfo()->WriteHtmlByCode(company.c_str(), page, RatingsDate());
    // Written whole and renamed over an earlier page, which a browser may still show.
    ReplaceFileContents("_company.html", page.GetData(), static_cast<size_t>(page.Length()));
    // The page is written to the working folder under a relative name, so the full path is put
    // together for whatever opens it.
    OpenDocument((std::filesystem::current_path() / "_company.html").c_str());
}

void _VisibleEngine::SetIsPrintFrench(bool on) {
    SetPrintingFrench(on ? -1 : 0);
    if (on && frenchCompanyInfo_.GetNumCompanies() == 0) {
        // Cleared before CompanyInfo(true) is asked, so that an earlier attempt that left the
        // French index empty does not stand.
        frenchLoaded_ = false;
        CompanyInfo(true);
    }
}

int _VisibleEngine::SetProvTaxes(const double* taxes) {
    // Provinces are numbered from 1 but the array starts at 0: taxes[0] belongs to province 1. The
    // array must hold ProvinceCount - 1 values.
    for (int province = 1; province < ProvinceCount; ++province) SetProvTax(province, taxes[province - 1]);
    return ProvinceCount - 1;
}

void _VisibleEngine::OpenCloseZEB(bool open) {
    try {
        if (open)
            OpenFiles(_ProdRate::CurrentCategory());
        else
            CloseFiles();
    } catch (const ExceptionError& e) {
        // A failed open or close is only reported; the caller gets no result to test.
        ReportFailure("OpenCloseZEB", e);
    }
}

void _VisibleEngine::ApplyTableRatings(int kind, double value, bool applyToPremium, char letter, int years,
                                       bool appliesToWaiver) {
    // Kind 0 is a flat extra, which uses years and ignores appliesToWaiver; other kinds are table
    // ratings, which do the reverse.
    if (kind == 0)
        SetFlatExtra(static_cast<float>(value), years, letter, applyToPremium);
    else
        SetTableRating(value, letter, applyToPremium, appliesToWaiver);
}

void _VisibleEngine::GetInitialIACAInfo(int16_t& twoScales, int16_t& olderLayout, int client) {
    int first = 0, second = 0;
    GetIACAFlags(first, second, client);
    twoScales = static_cast<int16_t>(first);
    olderLayout = static_cast<int16_t>(second);
}

void _VisibleEngine::SetLookupClients(const TDFraggleArray& fraggles) {
    lookupClients_[0] = fraggles.Fraggle[0];
    lookupClients_[1] = fraggles.Fraggle[1];
}

void _VisibleEngine::ReloadSettings(const char* name, const char* folder) {
    // The name last loaded is the engine object's; a bare layer has none.
    if (auto* engine = dynamic_cast<_Engine*>(this)) {
        // The same name returns without reading anything, even if folder differs; a null name is
        // compared as an empty one.
        if (engine->LastSettingsName() == (name ? name : "")) return;
        engine->SetLastSettingsName(name);
    }
    Settings().LoadFrom(name, folder);
}

void _VisibleEngine::SetFraggleAgeAndSex(TFraggle& fraggle) {
    RefreshFraggleAge(fraggle);
    SetSexNum(fraggle);
}

// Stored amounts always use a decimal point, whatever locale the windows set,
// so the C library's locale-following conversion is not used.
double _VisibleEngine::AsciiToDouble(const char* text) {
    // Null, text that does not start with a number and a number out of range all give 0.0.
    if (!text) return 0.0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    // from_chars accepts a minus sign but neither leading blanks nor a plus sign, so both are
    // skipped by hand.
    if (*text == '+') ++text;
    double value = 0.0;
    const char* end = text + std::strlen(text);
    // Reading stops at the first character that does not fit and the rest is ignored: "12.5%"
    // gives 12.5 and "1,250" gives 1.
    if (std::from_chars(text, end, value).ec != std::errc()) return 0.0;
    return value;
}

void _VisibleEngine::GetCompanyProductLineText(xrstring& text, const CompResult& row, bool secondPremium) {
    // A status other than 0 replaces the premium by its short text, whichever premium was asked
    // for.
    if (row.Status != 0) {
        GetShortText(text, false, row.Status, InfoRec().xstate_num, GetModeNumber());
        return;
    }
    const double value = secondPremium ? row.SecondPremium : row.Premium;
    // NoPremium is a marker and not an amount, so it must be caught before the money formatting.
    if (value == NoPremium) {
        text = "N/A";
        return;
    }
    text = MoneyText::PremiumField(value).c_str();
}
