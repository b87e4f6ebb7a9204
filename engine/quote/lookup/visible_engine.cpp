/*
 * Answers the quoting layers' questions about clients, companies, categories and provincial taxes
 * from the state of one engine object, which CurrentEngine hands out. Client data comes from the
 * settings record or, while useLookupClients_ is set, from two stored lookup clients.
 * ChooseOlderClient fixes which client is the older and SetClientAges stores the ages, so both
 * must have run for the quote before the older or other client's age is read. File names are built
 * from the data folder at the moment of opening, so the folder has to be set first.
 */
#include "engine/quote/lookup/visible_engine.h"

#include <cstdio>
#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/base/file_ini.h"
#include "engine/base/fixed_text.h"
#include "engine/base/zebutil.h"

namespace {

_VisibleEngine* g_engine = nullptr;

// Default provincial premium-tax rates in percent, by province number.
constexpr double kDefaultProvTax[_VisibleEngine::ProvinceCount] = {
    0.0, 2.0, 2.0, 2.0, 2.0, 4.0, 3.0, 3.0, 3.0, 2.0, 3.5, 2.55, 3.0, 2.0};

}  // namespace

_VisibleEngine* CurrentEngine() { return g_engine; }

_Client::_Client() = default;

_Client::~_Client() = default;

_VisibleEngine::_VisibleEngine(const char* programFolder, const char* settingsName, char modeChar,
                               const char* dataPrefix)
    : zebWindow(programFolder, settingsName, modeChar) {
    currentCategory_ = nullptr;
    // Base classes and members are already constructed here, so code run from their constructors
    // still sees the former pointer.
    g_engine = this;
    sortKey_[0] = sortKey_[1] = 4;
    SetDataFolder(dataPrefix);
    std::memcpy(provTax_, kDefaultProvTax, sizeof provTax_);
}

_VisibleEngine::~_VisibleEngine() {
    // A newer engine may have taken over the pointer; destroying the older one must not clear it.
    if (g_engine == this) g_engine = nullptr;
}

void _VisibleEngine::SetDataFolder(const char* folder) {
    CopyText(dataFolder_, sizeof dataFolder_, folder);
}

bool _VisibleEngine::ClientMale(int client) {
    if (client < 0 || client > 4) client = 0;
    return InfoClass::ClientMale(client) != 0;
}

// Without a two-life option the older client is 0 and the other is 1. With one, equal ages choose
// client 1: nearest ages 45 and 43 give 0, while 43 and 45, or 45 and 45, give 1. The comparison
// uses nearest ages even where the quote itself goes by actual ages.
void _VisibleEngine::ChooseOlderClient() {
    olderClient_ = 0;
    TOptionSet set = OptionSet();
    if (HasOption(set, ODMultiLife) || HasOption(set, ODMultiSpouse) || HasOption(set, ODUsingJoint))
        olderClient_ = ClientNearestAge(0) > ClientNearestAge(1) ? 0 : 1;
    otherClient_ = olderClient_ == 0 ? 1 : 0;
}

void _VisibleEngine::SetClientAges(const TDFraggleArray& fraggles) {
    bool nearest = UsesNearestAge();
    for (int i = 0; i < 2; ++i)
        workingAge_[i] = nearest ? fraggles.Fraggle[i].NearestAge : fraggles.Fraggle[i].ActualAge;
}

void _VisibleEngine::RefreshFraggleAge(TFraggle& fraggle) {
    int n = fraggle.ClientInfoNum;
    if (n < 0 || n > 4) n = 0;
    fraggle.OrigAge = UsesNearestAge() ? ClientNearestAge(n) : ClientActualAge(n);
}

// Fills the caller's record from one of two sources. The lookup branch leaves ActualAge,
// NearestAge and the rating fields as the caller had them; the settings branch sets them all.
void _VisibleEngine::GetClientFraggle(TFraggle& fraggle, int n) {
    if (n < 0 || n > 4) n = 0;
    bool nearest = UsesNearestAge();
    if (useLookupClients_) {
        // There are two lookup slots for five client numbers: 1 takes the second slot, 0 and 2 to
        // 4 take the first.
        const TFraggle& stored = lookupClients_[n == 1 ? 1 : 0];
        fraggle.ClientInfoNum = static_cast<int16_t>(n);
        fraggle.OrigAge = nearest ? stored.NearestAge : stored.ActualAge;
        SetSexNum(fraggle);
        fraggle.Smoker = stored.Smoker;
        fraggle.Pref = stored.Pref;
        fraggle.Plus = stored.Plus;
        fraggle.FaceAmount = stored.FaceAmount;
        // Both lives are quoted in the first client's state, whichever slot supplied the rest.
        fraggle.StateNum = lookupClients_[0].StateNum;
        return;
    }
    const _clientinfo& client = *ClientInfo(n);
    const TInfoRec& record = *InfoBase::GetInfoRec();
    fraggle.ClientInfoNum = static_cast<int16_t>(n);
    fraggle.ActualAge = client.ActualAge;
    fraggle.NearestAge = client.NearestAge;
    fraggle.OrigAge = nearest ? client.NearestAge : client.ActualAge;
    SetSexNum(fraggle);
    fraggle.Smoker = static_cast<char>(client.Smoker);
    fraggle.Pref = static_cast<char>(client.Preferred);
    fraggle.Plus = static_cast<char>(client.Plus);
    fraggle.FaceAmount = client.FaceAmount;
    fraggle.StateNum = record.xstate_num;
    fraggle.RatingType = 'B';
    fraggle.CompanyRating = record.xbest_rating;
    fraggle.CompanyCateg = record.xbest_categ;
}

int _VisibleEngine::CompanyBestRating() {
    return companyInfo_.LoadByCode(_Prod::RecordCompanyCode()) ? companyInfo_.GetBestRating() : 0;
}

int _VisibleEngine::CompanyBestCategory() {
    return companyInfo_.LoadByCode(_Prod::RecordCompanyCode()) ? companyInfo_.BestCat() : 0;
}

Dzebtm _VisibleEngine::GetClientBirthDate(int n) {
    if (n < 0 || n > 4) n = 0;
    return ClientInfo(n)->zebBirthDate;
}

void _VisibleEngine::PutClientInfo(int n, const _clientinfo& client) {
    // Unlike the reading methods, which fall back to client 0, a bad number is dropped here, since
    // falling back would overwrite the first client.
    if (n < 0 || n > 4) return;
    *ClientInfo(n) = client;
}

std::unique_ptr<_WinCatBinIn> _VisibleEngine::OpenCategoryFile(char set, char filter) {
    // Set '0' opens ZEB.PRM and set '3' opens ZEB.PR3. The folder is joined without a separator,
    // so it must end with its own.
    std::string path = std::string(dataFolder_) + "ZEB.PR" + (set == '0' ? 'M' : set);
    return std::make_unique<_WinCatBinIn>(path.c_str(), filter);
}

_WinCatBinIn* _VisibleEngine::CategoryFile() {
    // A category file without records counts as none: the product index's own
    // category table then names the categories.
    return categories_ && categories_->GetCount() > 0 ? categories_.get() : nullptr;
}

const CompInfoData_* _VisibleEngine::CompanyInfo(bool french) {
    if (!french) return &companyInfo_;
    if (!frenchLoaded_) {
        // Set before the attempt, so that a missing file is not tried again on each call.
        frenchLoaded_ = true;
        try {
            FileDataNodeIn node;
            frenchCompanyInfo_.OpenFile(node, dataFolder_, true);
            frenchCompanyInfo_.BuildIndex(node, true);
        } catch (const ExceptionError&) {
            // No French company file: the English names serve.
        }
    }
    return frenchCompanyInfo_.GetNumCompanies() > 0 ? &frenchCompanyInfo_ : &companyInfo_;
}

int _VisibleEngine::WinCatCount() { return categories_ ? categories_->GetCount() : 0; }

const TWinCat* _VisibleEngine::WinCatByIndex(int index) {
    // Without a category file this throws, where the lookups by letter return null.
    if (!categories_) throw ExceptionError("Wincat Index Out of Range");
    return categories_->GetCategory(index);
}

const TWinCat* _VisibleEngine::WinCatByNumber(char internalLetter) {
    return categories_ ? categories_->GetNameFromILetter(internalLetter) : nullptr;
}

const TWinCat* _VisibleEngine::WinCatByLetter(char letter) {
    return categories_ ? categories_->FindByLetter(letter) : nullptr;
}

const TWinCat* _VisibleEngine::SecondWinCatByLetter(char letter) {
    return categories_ ? categories_->FindSecondByLetter(letter) : nullptr;
}

char _VisibleEngine::GetCatILetter(int index) {
    return categories_ ? categories_->GetILetter(index) : '?';
}

char _VisibleEngine::CategoryLetter(int index) {
    if (WinCatCount() > 0) return categories_->GetILetter(index);
    return _Index::CategoryLetter(index);
}

int _VisibleEngine::CategoryPosition(char internalLetter) {
    if (WinCatCount() == 0) return _Index::CategoryBit(internalLetter);
    const TWinCat* wanted = categories_->GetNameFromILetter(internalLetter);
    for (int i = 0; wanted && i < categories_->GetCount(); ++i)
        if (categories_->GetCategory(i) == wanted) return i;
    return -1;
}

int _VisibleEngine::CategoryOffered(char internalLetter) {
    if (WinCatCount() == 0) {
        int bit = _Index::CategoryBit(internalLetter);
        return bit >= 0 && IsCategoryPresent(bit) ? 1 : 0;
    }
    // Letters with the high bit set, such as 0xC1, give -255. That is neither 0 nor 1, so a caller
    // testing for non-zero would take it for offered.
    if (static_cast<signed char>(internalLetter) < 0) return -255;
    return categories_->FindByLetter(internalLetter) ? 1 : 0;
}

void _VisibleEngine::CategoryName(int index, char* buffer) {
    if (WinCatCount() == 0) {
        // The index's category names are asked for only once settings are loaded.
        if (!settingsLoaded_) {
            CopyText(buffer, 101, "Not Found!");
            return;
        }
        xrstring name;
        GetCategoryName(index, name);
        CopyText(buffer, 101, name.GetData());
        return;
    }
    if (index < 0 || index >= categories_->GetCount()) {
        CopyText(buffer, 101, "Not Found!");
        return;
    }
    const TWinCat* category = categories_->GetCategory(index);
    // An empty French name falls back to the English one.
    const char* name = IsPrintingFrench() && category->FName[0] ? category->FName : category->Name;
    std::snprintf(buffer, 101, "%.99s", name);
}

void _VisibleEngine::CategoryNameByIndex(int index, char* buffer) {
    // With no category records the count is 0, so each index ends here and the index's own table
    // is not consulted, unlike in CategoryName.
    if (index < 0 || index >= WinCatCount()) {
        CopyText(buffer, 101, "Not Found!");
        return;
    }
    CategoryName(index, buffer);
}

uint8_t _VisibleEngine::GetTermFromCat(char letter) {
    // 255 means there are no category records to ask; 0 is returned for a letter they don't hold.
    if (WinCatCount() == 0) return 255;
    const TWinCat* category = categories_->FindByLetter(letter);
    return category ? category->Term : 0;
}

double _VisibleEngine::ProvincialTax(int province) const {
    return province >= 0 && province < ProvinceCount ? provTax_[province] : 0.0;
}

void _VisibleEngine::SetProvTax(int province, double rate) {
    // Slot 0 can't be changed, so province 0 keeps its 0.0 rate.
    if (province >= 1 && province < ProvinceCount) provTax_[province] = rate;
}

void _VisibleEngine::LoadProvincialTaxes() {
    // Starting from the defaults discards rates set earlier and covers provinces the file leaves
    // out: without an entry, province 5 returns to 4.0.
    std::memcpy(provTax_, kDefaultProvTax, sizeof provTax_);
    std::string path = std::string(dataFolder_) + "PROVTAX.INI";
    FileIni ini(path.c_str());
    if (!ini.IsLoaded()) return;
    for (int province = 1; province < ProvinceCount; ++province) {
        char code[StateTextSize];
        GetStateCode(true, province, code);
        // Read as float and widened, so 2.55 from the file becomes about 2.54999995, not exactly
        // the built-in 2.55.
        float value;
        if (ini.GetFloat(code, "Tax", value)) provTax_[province] = value;
    }
}
