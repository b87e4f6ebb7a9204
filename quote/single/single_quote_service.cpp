/*
 * Asks the engine for single-product quotes and turns its answers into SingleQuote values. The
 * engine holds its last quote as shared state, so the calls that read lines, columns, classes or
 * product details must come before the next quote is asked. The window reads companies, then
 * products, then quotes, with indexes_, lives_, windowQuote_ and current_ carrying its product
 * between calls. QuoteFor quotes other choices on that product and puts lives_ and indexes_ back;
 * QuoteResultRow and Requote work on copies of their own.
 */
#include "quote/single/single_quote_service.h"

#include <algorithm>
#include <cstring>

#include "engine/api/exports.h"
#include "engine/base/info_rec.h"
#include "engine/base/text_codes.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/print_strings.h"
#include "frame/core/text_routines.h"
#include "frame/core/trimmed_text.h"
#include "frame/core/program_context.h"
#include "quote/comparison/comparison_service.h"
#include "quote/single/rejection_route.h"
#include "quote/single/single_year_lines.h"

namespace {

constexpr int kCompanyLineSize = 256;

}  // namespace

SingleQuoteColumns SingleQuoteService::Columns(TDFraggleArray& lives, int client, char letter, int totalYears,
                                               bool waivers, const TExtraProductInfo& info) {
    SingleQuoteColumns columns;
    // The years are written into this copy, so the caller's info stays unchanged. The engine call
    // below gets the address of the copy, and of the caller's lives.
    columns.info = info;
    const auto years = SingleYearGrid::AccumYears(letter, totalYears);
    for (int i = 0; i < SingleYearGrid::AccumEntries; ++i)
        columns.info.AccumInfo[i].AccumYear = years[static_cast<size_t>(i)];
    int16_t guaranteedOnly = 0;
    // The returned count does two jobs later: ShownLines uses it as an upper limit for the quoted
    // lines, and LineCount as the number of lines of a value option.
    columns.valueLines = UniqueAgeAndColumnSetup(&lives, &guaranteedOnly, &columns.info, client, waivers ? -1 : 0);
    columns.guaranteedOnly = guaranteedOnly != 0;
    return columns;
}

int SingleQuoteService::ShownLines(int quotedLines, int storedAges) {
    // 30 quoted lines with 25 stored ages show 25; with no stored ages all 30 stay. A zero or
    // negative count passes through unchanged, because it tells why there is no quote.
    return quotedLines > 0 && storedAges > 0 ? std::min(quotedLines, storedAges) : quotedLines;
}

int SingleQuoteService::LineCount(char letter, int quotedLines, int valueLines) {
    const int quoted = std::max(0, quotedLines);
    // For a value letter, 20 quoted and 30 value lines give 30; for another letter they give 20. A
    // negative quoted count becomes 0, so it never reaches Lines as a size.
    return IsValueLetter(letter) ? std::max(quoted, valueLines) : quoted;
}

std::vector<TRowResult> SingleQuoteService::Lines(int client, int count) {
    std::vector<TRowResult> lines(static_cast<size_t>(std::max(0, count)));
    // Reads the rows from the quote the engine holds at this moment, so the client should be the
    // one that quote was asked for.
    for (int r = 0; r < count; ++r) Get1WorkLine(&lines[static_cast<size_t>(r)], 0, r, client);
    return lines;
}

// The info comes by value because its first two year slots are overwritten with 10 and 20. The
// result holds the pair for year 10 first, then the pair for year 20.
std::array<double, 4> SingleQuoteService::IndexTotals(int firstAge, TExtraProductInfo info) {
    info.AccumInfo[0].AccumYear = 10;
    info.AccumInfo[1].AccumYear = 20;
    GetPVorAccums(static_cast<int16_t>(firstAge), &info);
    return {info.AccumInfo[0].AccumInfo[0], info.AccumInfo[0].AccumInfo[1], info.AccumInfo[1].AccumInfo[0],
            info.AccumInfo[1].AccumInfo[1]};
}

namespace {

// A row chosen from the comparison, or a quote asked again: its rejection is
// quoted anyway.
int16_t AcceptRejection(int16_t, const char*) { return 1; }

// The lives as the client records hold them, for the quote's pages.
void ReadQuotedLives(const TInfoRec* record, std::array<QuotedLife, 2>& lives) {
    // Without a record the lives keep their default values.
    if (!record) return;
    for (size_t k = 0; k < lives.size(); ++k) {
        const _clientinfo& client = record->ClientInfo[k];
        QuotedLife& life = lives[k];
        life.name = Trimmed(FieldText(client.Name, sizeof client.Name));
        life.male = client.Male != 0;
        life.actualAge = client.ActualAge;
        life.nearestAge = client.NearestAge;
        life.faceAmount = client.FaceAmount;
    }
}

// The request is a copy, and the engine gets the addresses of its members. The caller's request
// therefore stays as it was asked, and lives changed by the call come back only through settled.
// The two flags go to the engine as -1 or 0.
int16_t QuoteRequested(QuoteRequest request, TOptionSet options, RejectCallback reject, TDFraggleArray* settled) {
    const int16_t count = Do1WorkF2(&request.indexes, options, &request.lives, reject, request.xrayed ? -1 : 0,
                                    request.bestFit ? -1 : 0);
    if (settled) *settled = request.lives;
    return count;
}

}  // namespace

SingleQuote SingleQuoteService::QuoteResultRow(int result, const QuoteChoice& choice, int totalYears, int maxLines) {
    SingleQuote quote;
    quote.choice = choice;
    // A negative result gives a quote with no lines, so Quoted() is false.
    if (result < 0) return quote;
    // The row's own names and codes: those a rejected row's quote leaves unread.
    const ComparisonResultLine row = ComparisonService::ReadText(result);
    quote.companyName = Trimmed(row.companyName);
    quote.productName = Trimmed(row.productName);
    quote.companyCode = FieldText(row.companyCode.c_str(), 4);
    // The product code takes just the first of the row's class letters. It stays only if the quote
    // fails; otherwise the engine's own code replaces it below.
    quote.productCode = row.productCode + (row.classLetters.empty() ? std::string() : row.classLetters.substr(0, 1));
    ReadQuotedLives(Util::InfoRec(), quote.lives);
    TDFraggleArray lives{};
    Util::LoadFraggles(lives);
    lives.Fraggle[0].ClientNum = static_cast<int16_t>(choice.EngineClient());
    TDCompProdIndexes indexes{};
    char category = 0;
    XRayGetSingleProductInfo(&indexes, &lives, result, &category);
    // Set a second time because the call above received lives by address and may have filled in
    // another client.
    lives.Fraggle[0].ClientNum = static_cast<int16_t>(choice.EngineClient());
    quote.category = category;
    // The request is stored before quoting, marked as xrayed. That mark keeps Requote from
    // replacing these lives with those of the client records.
    quote.request = {indexes, lives, true, false};
    // The lives come back as the quote left them; the age basis and the columns below are read
    // from these, not from the stored request.
    quote.lineCount = QuoteRequested(quote.request, choice.options, &AcceptRejection, &lives);
    quote.ageNearest = lives.Fraggle[0].WorkingAge != 0;
    if (quote.lineCount <= 0) return quote;
    const SingleQuoteColumns columns =
        Columns(lives, choice.EngineClient(), choice.Letter(), totalYears, choice.Waivers());
    quote.info = columns.info;
    quote.guaranteedOnly = columns.guaranteedOnly;
    quote.productCode = FieldText(quote.info.ProductCode, sizeof quote.info.ProductCode);
    quote.lineCount = ShownLines(quote.lineCount, columns.valueLines);
    // The limit shortens the lines but not lineCount: 30 quoted lines with maxLines 12 leave
    // lineCount at 30 and 12 entries in lines. A loop over the lines must go by their own size.
    quote.lines = Lines(choice.EngineClient(),
                        std::min(LineCount(choice.Letter(), quote.lineCount, columns.valueLines), maxLines));
    return quote;
}

int SingleQuoteService::Requote(const SingleQuote& quote) {
    QuoteRequest request = quote.request;
    // A window not on a comparison row quotes the lives as the client records hold them.
    if (!request.xrayed) Util::LoadFraggles(request.lives);
    // Set after the reload above, which would otherwise overwrite the client.
    request.lives.Fraggle[0].ClientNum = static_cast<int16_t>(quote.choice.EngineClient());
    return QuoteRequested(request, quote.choice.options, &AcceptRejection, nullptr);
}

// Quotes made through quote_ send rejections to RejectionRoute, so they can be declined. The
// quotes made through QuoteRequested accept them without asking.
SingleQuoteService::SingleQuoteService(ProgramContext& context)
    : context_(context),
      lookUp_(context),
      quote_([](TDCompProdIndexes& indexes, TOptionSet options, TDFraggleArray& lives, bool xrayed, bool bestFit) {
          return Do1WorkF2(&indexes, options, &lives, &RejectionRoute::Callback, xrayed ? -1 : 0, bestFit ? -1 : 0);
      }) {
    // Both lives start with best fit wanted and no product offset; PickRateClass replaces these
    // values once a class is chosen.
    indexes_.BestFitNeeded[0] = indexes_.BestFitNeeded[1] = -1;
    indexes_.ProductOffsets[0] = indexes_.ProductOffsets[1] = -1;
}

bool SingleQuoteService::Joint() const { return context_.IsJoint != 0; }
bool SingleQuoteService::French() const { return context_.IsFrench != 0; }
bool SingleQuoteService::PrinterBusy() const { return context_.PrinterBusy; }
bool& SingleQuoteService::PrinterBusySwitch() { return context_.PrinterBusy; }
bool SingleQuoteService::KeepLayouts() const { return !context_.DelIni; }
const std::string& SingleQuoteService::IniPath() const { return context_.IniFile; }
const TInfoRec* SingleQuoteService::Record() const { return Util::InfoRec(); }
bool SingleQuoteService::Canadian() const { return Util::IsCanadian(); }
bool SingleQuoteService::Closing() const { return GetClosingFlag() != 0; }
char SingleQuoteService::CriticalIllness() const { return GetCI(); }

void SingleQuoteService::LoadLives() { Util::LoadFraggles(lives_); }

const std::vector<SingleCompanyLine>& SingleQuoteService::ReadCompanies() {
    // A negative count is taken as no companies, since it would otherwise turn into a huge size.
    const int count = std::max(0, static_cast<int>(Util::LocGetNumberOfCompanies(true)));
    companies_.assign(static_cast<size_t>(count), {});
    for (int i = 0; i < count; ++i) {
        char line[kCompanyLineSize] = {};
        int16_t products = 0;
        Util::LocGetCompanyNameLine(line, static_cast<int16_t>(i), &products);
        // The product count is kept with the name because ReadProducts loops by it, so this list
        // must be read first.
        companies_[static_cast<size_t>(i)] = {Trimmed(line), products};
    }
    return companies_;
}

void SingleQuoteService::ReadProducts(int company) {
    std::vector<ProductLine> lines;
    if (company >= 0 && company < static_cast<int>(companies_.size())) {
        // The first call names the company and the later ones only a position, so they depend on
        // the first having been made. A company outside the list gives an empty product list.
        for (int i = 0; i < companies_[static_cast<size_t>(company)].productCount; ++i) {
            char name[41] = {}, code[5] = {}, category = 0;
            if (i == 0)
                GetFirstProductNameLine(company, name, code, &category, 0);
            else
                GetProductNameLine(name, code, &category, i);
            lines.push_back({category, Trimmed(name), code});
        }
    }
    // The lines are copied into strings before the engine is told that the reading is finished.
    products_.Build(lines);
    FinishedProductNameLine();
}

std::pair<int, int> SingleQuoteService::LastChoice() const {
    int16_t company = 0, product = 0;
    GetLastCompProdChoice(&company, &product);
    return {company, product};
}

// Only the first life's product is stored.
void SingleQuoteService::StoreLastChoice(int company) { SetLastCompProdChoice(company, products_.lastProduct[0]); }

int SingleQuoteService::CompanyIndexOf(const char* code) const { return SelectedCompanyIndex(code); }

int SingleQuoteService::EngineQuote(const QuoteChoice& choice, int company, bool xrayed, bool bestFit) {
    // A rejection the user declines clears it (RejectionRoute).
    context_.StillIllustrate = true;
    // Lives from a comparison row are already in lives_ and must not be replaced by the client
    // records. The client number is set afterwards because a reload overwrites it.
    if (!xrayed) LoadLives();
    lives_.Fraggle[0].ClientNum = static_cast<int16_t>(choice.EngineClient());
    indexes_._ProductCategory = products_.CategoryOf(indexes_.ProductIndexes[0]);
    SetCompanyCodeFromSelectedCompanyIndex(company, indexes_.CompanyCode);
    // The question is recorded before the call, which gets indexes_ and lives_ themselves and may
    // change them. ReadQuote stores this snapshot as the quote's request.
    asked_ = {indexes_, lives_, xrayed, bestFit};
    const int count = quote_(indexes_, choice.options, lives_, xrayed, bestFit);
    context_.LastEngineCallFromF3 = false;
    return count;
}

// Must directly follow the quote it describes, with the same choice, since most values come from
// the engine's current state. The company name comes from windowQuote_ and the product name from
// the list's last product.
SingleQuote SingleQuoteService::ReadQuote(const QuoteChoice& choice, int lineCount) {
    SingleQuote quote;
    quote.choice = choice;
    quote.request = asked_;
    quote.lineCount = lineCount;
    quote.ageNearest = lives_.Fraggle[0].WorkingAge != 0;
    quote.category = indexes_._ProductCategory;
    const int company = windowQuote_.company;
    if (company >= 0 && company < static_cast<int>(companies_.size()))
        quote.companyName = companies_[static_cast<size_t>(company)].name;
    const int entry = products_.EntryOf(products_.lastProduct[0]);
    if (entry >= 0 && entry < products_.EntryCount()) quote.productName = products_.entries[static_cast<size_t>(entry)];
    ReadQuotedLives(Record(), quote.lives);
    if (lineCount <= 0) {
        // No quote to read the codes of: the company and product the window
        // asked for (the engine may hold another product's).
        quote.companyCode = FieldText(asked_.indexes.CompanyCode, 4);
        // The lower limit of 0 keeps a negative life number from reading in front of the array.
        quote.productCode = products_.LineCode(asked_.indexes.ProductIndexes[std::max(0, choice.Life())]);
        return quote;
    }
    char code[8] = {};
    GetCompCode(code);
    quote.companyCode = FieldText(code, 4);

    // The product's columns for the client: its facts (the rating phrase
    // dropped when the company has no rating) and whether it has one scale.
    const int client = choice.EngineClient();
    const TInfoRec* record = Record();
    // The columns start from the facts of the window's last quote in current_. Without a client
    // record the total years are 0.
    const SingleQuoteColumns columns = Columns(lives_, client, choice.Letter(), record ? record->xpv_years : 0,
                                               choice.Waivers(), current_.info);
    quote.info = columns.info;
    quote.guaranteedOnly = columns.guaranteedOnly;
    RatingInfo rating{};
    Util::LocGetPutRatingInfo(false, rating);
    if (rating.Rating == 0) quote.info.Phrase[0] = '\0';
    quote.productCode = FieldText(quote.info.ProductCode, sizeof quote.info.ProductCode);
    quote.terms = ProductTermsOf(quote.info, CategoryToAge121(quote.category), choice.Waivers(), choice.French());
    // The line count is limited before Lines is called, because LineCount builds on the limited
    // number.
    quote.lineCount = ShownLines(lineCount, columns.valueLines);
    quote.lines = Lines(client, LineCount(choice.Letter(), quote.lineCount, columns.valueLines));

    // The comment lines, the fee note first when a line carries the discount.
    if (!Trimmed(FieldText(quote.info.CommentLine1, sizeof quote.info.CommentLine1)).empty())
        for (const char* line :
             {quote.info.CommentLine1, quote.info.CommentLine2, quote.info.CommentLine3, quote.info.CommentLine4}) {
            // The size is written out because the loop variable is a plain pointer, whose sizeof
            // would not give the field's length. All four lines are skipped when the first is
            // blank; otherwise each blank one is left out.
            std::string text = FieldText(line, 41);
            if (!Trimmed(text).empty()) quote.comments.push_back(std::move(text));
        }
    for (const TRowResult& line : quote.lines)
        if (line.DiscountFlag != 0) {
            quote.comments.insert(quote.comments.begin(),
                                  Trimmed(Util::GetPrintString(choice.French(), PS_FEE_REDUCED)));
            // One discounted line is enough; going on would insert the note once for each such
            // line.
            break;
        }
    return quote;
}

const SingleQuote& SingleQuoteService::QuoteWindow(const QuoteChoice& choice, int company, bool xrayed, bool bestFit,
                                                   bool quickExit) {
    // Stored first because ReadQuote takes the company name from it, and later QuoteFor calls
    // reuse all three values.
    windowQuote_ = {company, xrayed, bestFit};
    if (quickExit) {
        // No quote: the engine's lines as they stand fill the grid until the
        // window quotes.
        if (!xrayed) LoadLives();
        lives_.Fraggle[0].ClientNum = static_cast<int16_t>(choice.EngineClient());
        asked_ = {indexes_, lives_, xrayed, bestFit};
        // The count of 2 stands in for an engine answer. Being positive, it sends ReadQuote down
        // the path of a successful quote, so lines are read although none was asked for.
        current_ = ReadQuote(choice, 2);
        return current_;
    }
    const int count = EngineQuote(choice, company, xrayed, bestFit);
    current_ = ReadQuote(choice, count);
    return current_;
}

// Puts the window's product back when QuoteKept ends, also when it ends by an exception. Only
// lives_ and indexes_ return: asked_ and the engine keep the last quote made.
SingleQuoteService::KeptProduct::~KeptProduct() {
    service.lives_ = lives;
    service.indexes_ = indexes;
}

SingleQuote SingleQuoteService::QuoteFor(const QuoteChoice& choice, bool classes,
                                         std::optional<RateClassMenu>* familyClasses, bool waiverInAnnual) {
    SingleQuote quote = QuoteKept(choice, classes);
    // Read while the engine holds this quote's product family.
    if (familyClasses) *familyClasses = ClassMenu(choice, waiverInAnnual);
    return quote;
}

SingleQuote SingleQuoteService::QuoteKept(const QuoteChoice& choice, bool classes) {
    const WindowQuote& asked = windowQuote_;
    // Must be created before the first EngineQuote below, since that call changes both saved
    // members.
    const KeptProduct kept{*this, lives_, indexes_};
    std::array<std::string, 2> classTexts;
    if (classes && !Joint()) {
        // A total names each life's own class: each life is quoted alone for it.
        for (int life = 0; life < 2; ++life) {
            // A single life skips the other one. With classes wanted, a total therefore costs
            // three engine quotes and a single life two.
            if (!choice.Total() && choice.Life() != life) continue;
            QuoteChoice alone = choice;
            alone.client = life == 1 ? QuotedClient::Client2 : QuotedClient::Client1;
            if (EngineQuote(alone, asked.company, asked.xrayed, asked.bestFit) > 0)
                classTexts[static_cast<size_t>(life)] = LifeClassText(alone);
        }
    }
    // The wanted choice is quoted last so that the engine ends up holding it; ReadQuote and the
    // callers that read family options or details depend on this.
    const int count = EngineQuote(choice, asked.company, asked.xrayed, asked.bestFit);
    SingleQuote quote = ReadQuote(choice, count);
    for (size_t k = 0; k < classTexts.size(); ++k) quote.lives[k].classText = classTexts[k];
    return quote;
}

TCommonProd SingleQuoteService::FamilyOptionsFor(const QuoteChoice& choice) {
    // The returned quote is not used. The call is made so that the engine holds this choice's
    // product when its options are read.
    QuoteFor(choice);
    TCommonProd family{};
    GetThisProdOptions(&family);
    return family;
}

TProdDetail SingleQuoteService::ProductDetailFor(const QuoteChoice& choice) {
    QuoteFor(choice);
    TProdDetail detail{};
    // Set before the call, which reads the detail for the client given in the same record. This is
    // the life's index, not the engine's client number used for quoting.
    detail.ClientNum = static_cast<int16_t>(choice.Life());
    GetProductDetail(&detail);
    return detail;
}

std::optional<RateClassMenu> SingleQuoteService::ClassMenu(const QuoteChoice& choice, bool waiverInAnnual) {
    // Working on a copy leaves the client number in lives_ as it was.
    TDFraggleArray copy = lives_;
    copy.Fraggle[0].ClientNum = static_cast<int16_t>(choice.Life());
    TDFamilyRates family{};
    LoadProductFamilyRates(&family, products_.CategoryOf(products_.lastProduct[0]), &copy, windowQuote_.company,
                           choice.options);
    // A selection of -1 means there is no class to show, so no menu is built. LifeClassText turns
    // that into an empty text.
    if (family.Selected == -1) return std::nullopt;
    RateClassMenu menu;
    std::string highest;
    menu.Build(family, HasOption(choice.options, ODAnnual), choice.Waivers(), waiverInAnnual, highest);
    return menu;
}

std::string SingleQuoteService::LifeClassText(const QuoteChoice& choice) {
    const std::optional<RateClassMenu> menu = ClassMenu(choice);
    return menu ? menu->result : std::string();
}

std::string SingleQuoteService::EngineCompanyCode() const {
    char code[8] = {};
    GetCompCode(code);
    return code;
}

char SingleQuoteService::XrayProduct(int resultIndex) {
    lives_.Fraggle[0].RatingType = 'B';
    char category = 0;
    // Fills indexes_ and lives_ from the row. A quote that follows must pass xrayed as true, or
    // EngineQuote reloads the lives from the client records.
    XRayGetSingleProductInfo(&indexes_, &lives_, resultIndex, &category);
    return category;
}

// The leading colons select the global function; without them the method would call itself without
// end.
void SingleQuoteService::RecalculateJointAge() { ::RecalculateJointAge(); }

bool SingleQuoteService::CategoryToAge121(char letter) const {
    for (int i = 0; i < GetWinCatCount(); ++i) {
        const TWinCat* category = GetWinCat(i);
        if (!category) continue;
        // A category matches by its own letter or by the one GetCatILetter gives for it. The
        // search goes on after a match whose name lacks the phrase, as another entry may share the
        // letter.
        if (category->Letter != letter && GetCatILetter(i) != letter) continue;
        if (FieldText(category->Name, sizeof category->Name).find("To Age 121") != std::string::npos) return true;
    }
    return false;
}

std::string SingleQuoteService::FaceAmountText() const {
    return Util::GetPrintString(context_, PS_FACEAMOUNT) + " " + Util::GetFaceAmountStr(0);
}

std::string SingleQuoteService::AgeText() const {
    const TInfoRec* record = Record();
    if (!record) return {};
    const _clientinfo& first = record->ClientInfo[0];
    // The same test of WorkingAge sets ageNearest in ReadQuote, so the label and the quote agree
    // on the age basis. The age shown is the first client's, and without a record the text is
    // empty.
    return lives_.Fraggle[0].WorkingAge != 0
               ? Util::GetPrintString(context_, PS_AGE_NEAREST_BIRTH) + std::to_string(first.NearestAge)
               : Util::GetPrintString(context_, PS_AGE_LAST_BIRTH) + std::to_string(first.ActualAge);
}

std::optional<SingleQuoteService::RateClassSetUp> SingleQuoteService::SetUpRateClasses(
    int clientNum, int company, const RateClassMenu::Validate* validate) {
    TDFraggleArray copy = lives_;
    // Only the multi-life letter takes the client from the parameter; otherwise the client already
    // in lives_ counts.
    if (Letter() == 'S') copy.Fraggle[0].ClientNum = static_cast<int16_t>(clientNum);
    rates_.lookupCat = products_.CategoryOf(products_.lastProduct[0]);
    TDFamilyRates family{};
    LoadProductFamilyRates(&family, rates_.lookupCat, &copy, company, Options());
    // Returning here leaves the checks and the previous menu as they were; only lookupCat has
    // changed.
    if (family.Selected == -1) return std::nullopt;

    RateClassSetUp setUp;
    setUp.modes.monthlyChecked = checks_.Checked(SingleOption::Monthly);
    setUp.modes.quarterlyChecked = checks_.Checked(SingleOption::Quarterly);
    setUp.modes.halfChecked = checks_.Checked(SingleOption::Half);
    // The family may not offer every mode, so the checks pass through the modes and are written
    // back below. That happens before the menu is built, and the caller learns from unchecked what
    // was dropped.
    setUp.unchecked = FollowFamilyModes(family.CommonProductFamily, setUp.modes);
    checks_.SetChecked(SingleOption::Monthly, setUp.modes.monthlyChecked);
    checks_.SetChecked(SingleOption::Quarterly, setUp.modes.quarterlyChecked);
    checks_.SetChecked(SingleOption::Half, setUp.modes.halfChecked);

    rates_.menu.Build(family, checks_.Checked(SingleOption::Annual), checks_.Checked(SingleOption::Waivers), false,
                      rates_.highestPremium);
    // The health marks need a validation function, so they are left out when none is given.
    if (validate) rates_.menu.AddHealthMarks(family, current_.productCode, *validate);
    rates_.currentPremium = rates_.menu.currentPremium;
    rates_.rateCategoryClass = rates_.menu.rateCategoryClass;
    rates_.lastRateCategory = rates_.menu.result;
    // The class of the life the window quotes alone goes with its quote.
    if (!current_.choice.Total() && clientNum == current_.choice.Life())
        current_.lives[static_cast<size_t>(clientNum)].classText = rates_.menu.result;
    return setUp;
}

bool SingleQuoteService::PickRateClass(int client, int index) {
    // Valid indexes are 0 to 17; anything else is turned down before any state changes. The client
    // must be 0 or 1, as it indexes the two lives.
    if (index < 0 || index >= 18) return false;
    rates_.lastHealthIndex = index;
    TCommonProd family{};
    GetThisProdOptions(&family);
    const TExpRisk& risk = family.ExpRisk[index];
    // Holds the class index only for now; the position LoadProductIndex returns replaces it below.
    indexes_.ProductIndexes[client] = static_cast<int16_t>(index);
    indexes_.ProductOffsets[client] = risk.Offset;
    // A class picked by hand ends the best-fit search for this life.
    indexes_.BestFitNeeded[client] = 0;
    const RateClassFlags flags = FlagsOfClass(risk.RGPFType);
    TFraggle& life = lives_.Fraggle[client];
    life.Smoker = flags.smoker ? 1 : 0;
    life.Pref = flags.pref ? 1 : 0;
    life.Plus = flags.plus ? 1 : 0;
    // The lookup always follows the first life, even when the class was picked for the second.
    lookUp_.Lookup[0].Smoker = static_cast<uint8_t>(lives_.Fraggle[0].Smoker);
    lookUp_.Lookup[0].Pref = static_cast<uint8_t>(lives_.Fraggle[0].Pref);
    lookUp_.Lookup[0].Plus = static_cast<uint8_t>(lives_.Fraggle[0].Plus);

    const int position = LoadProductIndex(risk.Offset, 0, 0);
    indexes_.ProductIndexes[client] = static_cast<int16_t>(position);
    // Both lives move to the same product line. EngineQuote and ClassMenu take the category from
    // these positions, so they must match the index stored above.
    products_.lastProduct[0] = products_.lastProduct[1] = position;
    return true;
}

void SingleQuoteService::ClearTableRating() {
    ApplyTableRatings(0, 0, 0, 0, 'X', 0, 0);
    // Emptied together with the engine's rating, so that the remembered terms never outlive it.
    tableRating_.reset();
}

void SingleQuoteService::ApplyTableRating(const TableRatingTerms& terms) {
    uint64_t bits = 0;
    // The engine takes the amount as two 32-bit halves, low half first. Copying the bytes keeps
    // the exact bit pattern: 1.5 is 0x3FF8000000000000, which gives 0 and 0x3FF80000. A numeric
    // cast would drop the fraction.
    std::memcpy(&bits, &terms.amount, sizeof bits);
    ApplyTableRatings(terms.percentage ? -1 : 0, static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32),
                      terms.usePremium ? -1 : 0, terms.rounding, terms.years, terms.waiver ? -1 : 0);
    tableRating_ = terms;
}

std::string SingleQuoteService::Extension() const {
    char extension[32] = {};
    GetCurrentExtension(extension);
    return FieldText(extension, sizeof extension);
}

void SingleQuoteService::ReadClient(int client, _clientinfo& record, uint8_t& state) const {
    // Both outputs are reset first, so whatever the call leaves unfilled reads as a default and
    // not as the caller's earlier data.
    record = _clientinfo{};
    state = 0;
    Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(client), record, state);
}
