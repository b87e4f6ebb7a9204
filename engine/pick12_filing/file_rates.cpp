/*
 * Turns the quote the engine holds into one stored column of the comparison, and can redo the
 * stored columns after the clients change. Filing one column runs in a fixed order: open or create
 * the store, clear the heading and set the ages, fill the shared detail record, seal it, then
 * write heading, detail and extra information. Re-filing blanks the stored premiums first, quotes
 * the columns again and sends them down that same path. Both ways work inside a Change that is
 * committed as the last step, so an exception leaves before the commit.
 */
#include "engine/pick12_filing/file_rates.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/exception_error.h"
#include "engine/base/xrfile.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// Copies up to toSize - 1 characters, stopping at a zero or after fromSize bytes, and zero-fills
// the rest so no old bytes stay in a stored record. The source needs no terminator: a four-byte
// code in a field of five gives four characters and a zero. toSize must be at least 1, or the
// subtraction wraps.
void CopyText(char* to, size_t toSize, const char* from, size_t fromSize) {
    const size_t length = std::min(strnlen(from, fromSize), toSize - 1);
    std::memcpy(to, from, length);
    std::memset(to + length, 0, toSize - length);
}

// Takes the place of a null callback in RefilePick5, so the quote is handed something callable; it
// answers 1 whatever it is given.
int16_t Silent(int16_t, const char*) { return 1; }

PickSettings SettingsOf(_VisibleEngine& engine) {
    PickSettings settings;
    settings.info = engine.GetInfoRec();
    settings.joint = engine._Options::IsUsingJoint();
    settings.french = engine._Options::IsPrintingFrench();
    return settings;
}

}  // namespace

// The joint option is read once here and kept in joint_; the language is asked of the engine again
// when names are filed.
_FileRates::_FileRates(_VisibleEngine& engine) : engine_(engine) {
    SetSettings(SettingsOf(engine));
    joint_ = engine._Options::IsUsingJoint();
}

// Without refile, the store survives only when it opens and was filed for the same ClientInfoNum;
// otherwise a new one is created. With refile this test is skipped, because the stored columns
// belong to the earlier clients by design. The heading is only begun here: FileToPick5 adds codes,
// class and validity afterwards.
void _FileRates::SetupAndStartFilingP5(TFraggle& working, int column, bool refile, char category) {
    try {
        if (!refile) {
            bool keep = FileExists(StoreName());
            if (keep) {
                Open();
                // A comparison that could be neither read nor set aside is
                // never replaced by a new one.
                if (Unopenable()) throw ExceptionError("Could not open", FileName);
                // Columns quoted for other clients cannot stand beside the new one, so a mismatch
                // leads to a new store.
                keep = IsOpen() && StoredClientsMatch(working.ClientInfoNum);
            }
            if (!keep) CreatePick5Dat(working.ClientInfoNum);
            // Whichever way was taken, the filing goes on only with an open store.
            if (!IsOpen()) {
                Open();
                if (!IsOpen()) throw ExceptionError("Could not open", FileName);
            }
        }
        _ColHeader& heading = HeadingToFile(column);
        // Clears what an earlier product left in this column, since the copies below may leave
        // fields unset, such as the categories when none is found.
        std::memset(static_cast<void*>(&heading), 0, sizeof heading);
        const bool french = engine_._Options::IsPrintingFrench();
        // A French name is used only when it is not empty; otherwise the ordinary name stands in.
        const char* productName = french && engine_.GetFrenchProductName()[0] ? engine_.GetFrenchProductName()
                                                                               : engine_.GetProductName();
        CopyText(heading.P5ProdName, sizeof heading.P5ProdName, productName, sizeof(ProductRecordTexts::name));
        // The company code has four characters and no terminator of its own; the fifth byte
        // supplies it.
        char code[5] = {};
        std::memcpy(code, engine_.RecordCompanyCode(), 4);
        // Must live as long as companyName, which may point into its buffer.
        const xrstring company = engine_.GetCompanyName(code);
        const char* companyName =
            french && engine_.GetFrenchCompanyName()[0] ? engine_.GetFrenchCompanyName() : company.GetData();
        CopyText(heading.P5CompName, sizeof heading.P5CompName, companyName, 41);
        const TWinCat* first = engine_.WinCatByLetter(category);
        const TWinCat* second = engine_.SecondWinCatByLetter(category);
        // A guaranteed-only category belongs in GWinCat, so it moves to second place. If it was
        // the sole one found, the swap leaves first null and the next lines use the one record for
        // both. With neither found, both heading fields stay zero.
        if (first && first->GuarOnly == 'Y') std::swap(first, second);
        if (!first) first = second;
        if (!second) second = first;
        if (first) heading.WinCat = *first;
        if (second) heading.GWinCat = *second;
        // FileToPick5 asks the engine for the issue age after this call, so the two must keep
        // their order.
        engine_.SetFraggleAgeAndSex(working);
    } catch (const ExceptionError& e) {
        throw ExceptionError("SetupAndStartFilingP5", e.GetData());
    }
}

// The extended format looks up a premium for each year and scale; other products repeat a level
// premium until payments stop. Detail() must already be zeroed, as the level path does not touch
// BeyondGuarantee.
void _FileRates::FillPremiums(int client, int issueAge, bool empty) {
    PickDetail& detail = Detail();
    const int renewal = engine_.GetRenewalAge();
    // FileToPick5 has to store this before the call; only the extended path uses it.
    const int waiverEnd = detail.WaiverEndAge;
    if (engine_.IsExtendedFormat()) {
        const bool oneScale = engine_.GetNumPremiumScales() <= 1;
        for (int i = 0; i < 3; ++i) {
            // Engine column 0 is the current premium, 1 the guaranteed, 2 the waiver. With a
            // single scale both premium arrays read column 0.
            const int column = i == 2 ? 2 : oneScale ? 0 : i;
            const int limit = i < 2 ? renewal : waiverEnd;
            for (int j = 0; j < Years; ++j) {
                const int age = issueAge + j;
                // The limit is exclusive: issued at 45 with renewal at 75, j = 29 (age 74) is the
                // last year quoted and j = 30 gives 0.
                const bool quoted = !empty && age < limit;
                detail.Premium[i][j] = quoted ? static_cast<float>(engine_.GetValue(client, 0, age, column)) : 0;
                if (i == 2) continue;
                uint8_t beyond = age >= engine_.GetAsteriskAge(i) ? 1 : 0;
                // On the current scale of a two-scale product the guaranteed years are not marked
                // even past the asterisk age: with 10 guaranteed years, j = 0 to 9 stay 0.
                if (empty || (i == 0 && !oneScale && j < engine_.GuaranteedYears())) beyond = 0;
                detail.BeyondGuarantee[i][j] = beyond;
            }
        }
        return;
    }
    // Level premiums: the premium at the issue age, every year; after a
    // discounted first year, the undiscounted premium the quote has from the
    // second year on.
    const int c = joint_ ? 0 : client;
    // A joint product's values are read under client 0, whichever client was asked for.
    const double premium = empty ? 0 : engine_.GetValue(c, 0, issueAge, 0);
    // Issued at the table's last age there is no second year to look up, and the bound keeps the
    // age inside the table.
    const double second = empty || issueAge + 1 >= _Premium::Ages ? 0 : engine_.GetValue(c, 0, issueAge + 1, 0);
    // With a discounted first year of 90 and 100 after it, the row becomes 90, 100, 100 and so on.
    // Without the discount flag, or without a second premium, the first one repeats.
    const double later = engine_._Prod::Record().firstYearDiscount && second > 0 ? second : premium;
    const double waiver = empty ? 0 : engine_.GetValue(c, 0, issueAge, 2);
    const TWinCat* category = engine_.CurrentCategory();
    const char kind = static_cast<char>(engine_.Header().kind);
    // Products for which the payments may end before the table does; the others pay through all
    // Years.
    const bool stops = engine_.IsPVOrAccum() || kind == '2' || kind == '3' || kind == '4' ||
                       (category && category->Term && category->MaxAge == 'y');
    // The quote worked the premium-paying duration out; the rate files are closed now.
    const int duration = stops ? engine_.Locator().GetPremDuration(c) : Years;
    // A missing duration would silently file zero premiums, so it is an error, except for an empty
    // column, whose premiums are zero anyway.
    if (stops && duration <= 0 && !empty) throw ExceptionError("Not able to calculate prem duration");
    for (int j = 0; j < Years; ++j) {
        // A duration of 20 pays for j = 0 to 19 and files 0 from j = 20 on.
        const bool paying = j < duration;
        detail.Premium[0][j] = detail.Premium[1][j] = paying ? static_cast<float>(j == 0 ? premium : later) : 0;
        detail.Premium[2][j] = paying ? static_cast<float>(waiver) : 0;
    }
}

// Works out the policy years in which the fee changes and the three fees that go with them, for
// one scale or two, then the data common to the column. Fields it skips rely on the zeroed detail
// record.
void _FileRates::FillColumn(int issueAge) {
    PickDetail& detail = Detail();
    const ProductRecord& record = engine_._Prod::Record();
    const int scales = engine_.IsExtendedFormat() && engine_.GetNumPremiumScales() > 1 ? 2 : 1;
    // The cap also bounds the fee search below and the filed renewal age, apart from the category
    // exception further down.
    const int renewal = std::min(engine_.GetRenewalAge(), 100);
    for (int s = 0; s < scales; ++s) {
        const RateScaleSection& scale = record.scale[s];
        detail.FeeBandYear[s][0] = detail.FeeBandYear[s][1] = PickDetail::NoBandChange;
        // One fee for the whole term: the band years stay at NoBandChange and the second and third
        // fee stay 0.
        if (scale.singleFee) {
            detail.Fee[s][0] = scale.feeTable1[0].get();
            continue;
        }
        bool firstSeen = false;
        for (int age = issueAge + 1; age < renewal; ++age) {
            const int year = age - issueAge;
            const int period = engine_.PeriodCounter(s, age);
            // The higher threshold is tested first. If the counter passes feeThreshold1 in year 10
            // and feeThreshold2 in year 20, the pair is 10 and 20; if both are passed in year 10,
            // it is 10 and 10, and the middle band has no years.
            if (period >= scale.feeThreshold2) {
                detail.FeeBandYear[s][1] = static_cast<uint8_t>(year);
                if (!firstSeen) detail.FeeBandYear[s][0] = static_cast<uint8_t>(year);
                break;
            }
            if (!firstSeen && period >= scale.feeThreshold1) {
                detail.FeeBandYear[s][0] = static_cast<uint8_t>(year);
                firstSeen = true;
            }
        }
        // Bands count from 1 and entries from 0: band 1 is entry 0, and the clamp keeps a band of
        // 0 or one above 6 inside the table.
        int entry = std::clamp(engine_.GetBand(s) - 1, 0, 5);
        // Here the issue age picks the entry: the first bracket whose age is not below it. With
        // brackets 30, 40 and 50, age 40 takes entry 1 and age 41 entry 2; an age above them all
        // takes the last entry.
        if (scale.feeByAge == 'A') {
            entry = 5;
            for (int i = 0; i < 6; ++i)
                if (scale.feeBracketAges[i] >= issueAge) {
                    entry = i;
                    break;
                }
        }
        detail.Fee[s][0] = scale.feeTable1[entry].get();
        detail.Fee[s][1] = scale.feeTable2[entry].get();
        detail.Fee[s][2] = scale.feeTable3[entry].get();
    }
    detail.Monthly = record.monthly;
    detail.Quarterly = record.quarterly;
    detail.SemiAnnual = record.semiAnnual;
    // Has to follow the three copies above, which would otherwise put the product's factors back.
    // Only the detail's blocks change, not the product record.
    if (engine_.AnnualDiscountWanted()) {
        // No modal mode is then offered for the column.
        for (StoredModalBlock* block : {&detail.Monthly, &detail.Quarterly, &detail.SemiAnnual}) {
            block->factor.set(1.0f);
            block->divisor.set(1.0f);
        }
    }
    for (int line = 0; line < 4; ++line) {
        const char* comment = engine_.GetTermComment(line);
        // A null comment leaves its line blank.
        if (comment) CopyText(detail.Comments[line], sizeof detail.Comments[line], comment, 41);
    }
    int age = renewal;
    const TWinCat* category = engine_.CurrentCategory();
    // The name is measured with strnlen because it may fill its field without a terminator.
    if (engine_.WinCatCount() > 0 && category &&
        std::string(category->Name, strnlen(category->Name, sizeof category->Name)).find("To Age 121") != std::string::npos)
        age = 121;
    detail.RenAge = static_cast<uint8_t>(std::max(0, age));
    // The conversion age is worked out here and fetched by the next line, so the calls belong
    // together.
    engine_.CalcConversionAge(issueAge);
    // Stored in one byte: without the clamp, -1 would turn into 255.
    detail.ConvAge = static_cast<uint8_t>(std::clamp(engine_.GetConversionAge(), 0, 255));
}

// Needs the quote already made, since the figures are read from the engine. On failure the store
// is closed and the error passed on with this method's name.
void _FileRates::FileToPick5(int column, bool empty, bool refile, TDFraggleArray& fraggles, char category) {
    // An index outside the comparison files into the first column instead of failing.
    if (column < 0 || column >= Columns) column = 0;
    try {
        PickDetail& detail = Detail();
        std::memset(&detail, 0, sizeof detail);
        Change change(*this);
        // Remembers whether this call opened the store. RefilePick5 calls with it open and goes on
        // using it, so it is closed at the end only if it was closed before.
        const bool opened = !IsOpen();
        if (!FileExists(StoreName())) CreatePick5Dat(std::max<int>(fraggles.Fraggle[0].ClientInfoNum, 0));
        Open();
        // The set-up changes fraggles as it works, so it gets a copy and the caller's array stays
        // as passed.
        TDFraggleArray copy = fraggles;
        TFraggle& working = copy.Fraggle[0];
        // Client 1 is taken only for a ClientNum of exactly 1; negative and other numbers mean
        // client 0.
        const int d = std::max<int>(working.ClientNum, 0) == 1 ? 1 : 0;
        working.Pref = static_cast<char>(engine_.GetClientsOk() ? 1 : 0);
        SetupAndStartFilingP5(working, column, refile, category);

        TFraggle& quoted = copy.Fraggle[d];
        engine_.SetSexNum(copy.Fraggle[d]);

        const int issueAge = engine_.GetNumAges(d) > 0 ? engine_.GetAge(d, 0) : quoted.OrigAge;
        const ProductRecord& record = engine_._Prod::Record();
        // The age after the last waiver rate, so 65 makes 64 the last age with a waiver premium; 0
        // means the product gives none and the renewal age is used.
        const int waiverEnd = record.waiverLastRateAgePlus1 ? record.waiverLastRateAgePlus1 : engine_.GetRenewalAge();
        detail.WaiverEndAge = static_cast<uint8_t>(std::clamp(waiverEnd, 0, 255));
        FillPremiums(d, issueAge, empty);
        FillColumn(issueAge);
        // A product that no longer quotes loses fees and comments too, while its ages and modal
        // blocks remain.
        if (empty) {
            std::memset(detail.Fee, 0, sizeof detail.Fee);
            std::memset(detail.Comments, 0, sizeof detail.Comments);
        }

        CopyText(detail.Reference[0], sizeof detail.Reference[0], record.scale[0].label, sizeof record.scale[0].label);
        CopyText(detail.Reference[1], sizeof detail.Reference[1], record.scale[1].label, sizeof record.scale[1].label);
        detail.Extended = engine_.IsExtendedFormat() ? 1 : 0;
        if (!empty) {
            const RatingExtra& extra = engine_.GetRatingExtra();
            detail.FlatAmount = extra.kind == 0 && extra.letter != 'X' ? extra.amount : 0.0f;
        }
        if (fraggles.Fraggle[0].RatingType == 'B' && engine_.EnglishCompanyInfo().GetNumCompanies() > 0) {
            char code[5] = {};
            std::memcpy(code, engine_.RecordCompanyCode(), 4);
            if (engine_.EnglishCompanyInfo().LoadByCode(code)) {
                char line[256] = {};
                engine_.GetBestRatingLine(fraggles.Fraggle[0].CompanyCateg, line);
                size_t length = strnlen(line, sizeof line - 1);
                // Drops the last three characters of the line; a line shorter than three becomes
                // empty.
                line[length >= 3 ? length - 3 : 0] = '\0';
                length = std::strlen(line);
                detail.RatingFlag = 1;
                // The first 11 characters are the code, the twelfth is skipped and the rest is
                // text: a line of 17 gives characters 0 to 10 and 12 to 16.
                CopyText(detail.RatingCode, sizeof detail.RatingCode, line, std::min<size_t>(11, length));
                std::string rest = length > 12 ? std::string(line + 12) : std::string();
                // For a text of blanks find_last_not_of returns npos, and adding 1 wraps to 0, so
                // the whole text is erased.
                rest.erase(rest.find_last_not_of(' ') + 1);
                CopyText(detail.RatingLine, sizeof detail.RatingLine, rest.c_str(), rest.size() + 1);
            }
        }

        _ColHeader& heading = HeadingToFile(column);
        // RefilePick5 passes over a column whose heading lacks this mark.
        heading.Valid.raw = 1;
        heading.ILetter = engine_.GetProdTypeByte();
        heading.Flag = 0;
        CopyText(heading.ProductCode, sizeof heading.ProductCode, engine_.RecordProductCode(), 4);
        CopyText(heading.CompanyCode, sizeof heading.CompanyCode, engine_.RecordCompanyCode(), 4);
        if (joint_) {
            // Read from the caller's array because Pref in the copy was overwritten with the
            // GetClientsOk answer.
            heading.Pref.raw = fraggles.Fraggle[0].Pref ? 1 : 0;
            heading.Plus.raw = 0;
        } else {
            // Bit 0 is Pref and bit 1 is Plus, so flags of 3 set both.
            const uint16_t flags = engine_.QueryClassFlags(d);
            heading.Pref.raw = flags & 1 ? 1 : 0;
            heading.Plus.raw = flags & 2 ? 1 : 0;
        }
        heading.SmokerRate.raw = engine_.QueryClassFlags(0) & 4 ? 1 : 0;
        detail.IsNearest = engine_.UsesNearestAge() ? 1 : 0;
        // Comes after the last change to the detail record; a later change would need a new seal.
        SealDetail(detail);

        SetHeader(d);
        std::memcpy(HeaderToFile().Header, VersionText, std::strlen(VersionText) + 1);
        TPick5ExtraInfo& extra = ExtraInfo();
        std::memset(&extra, 0, sizeof extra);
        CopyText(extra.ProductFamName, sizeof extra.ProductFamName, engine_.FamilyName(), 41);
        for (int i = 0; i < _ProdRate::FamilySize; ++i) {
            const TExpRisk& family = engine_.Family()[i];
            // The first selected family names the rate category; with none selected it stays
            // blank.
            if (!family.Selected) continue;
            CopyText(extra.RateCategory, sizeof extra.RateCategory, family.Text, sizeof family.Text);
            break;
        }
        WriteColumn(d, column);
        if (opened) Close();
        change.Commit();
    } catch (const ExceptionError& e) {
        // A second failure while closing is swallowed so the first error is the one reported.
        try {
            Close();
        } catch (const ExceptionError&) {
        }
        throw ExceptionError("FileToPick5", e.GetData());
    }
}

// Works in two passes: blank the stored premiums, then quote and file column by column. Without an
// open store it returns with nothing done.
void _FileRates::RefilePick5(bool keepClasses, RejectCallback reject) {
    try {
        // Every column is refiled or none: the comparison never holds some
        // columns quoted for the new clients and others for the old.
        Change change(*this);
        TDFraggleArray fraggles{};
        engine_.GetClientFraggle(fraggles.Fraggle[0], 0);
        engine_.GetClientFraggle(fraggles.Fraggle[1], 1);
        fraggles.Fraggle[0].ClientNum = 0;
        Open();
        if (!IsOpen()) return;
        const int clients = std::max(FiledClients(), 1);
        // The premiums go first, so a column that no longer quotes keeps none.
        for (int c = 0; c < clients; ++c) {
            for (int k = 0; k < Columns; ++k) {
                // A damaged column stays as it is, and named, until it is replaced.
                if (CheckColumn(c, k) != ColumnDamage::None) continue;
                char key[32];
                Key(key, c, k, 1);
                PickDetail detail{};
                // A column without a detail record has no premiums to blank.
                if (!ReadKey(key, &detail, sizeof detail)) continue;
                std::memset(detail.Premium, 0, sizeof detail.Premium);
                // The premiums are part of what was sealed, so the record is sealed again before
                // it is written.
                SealDetail(detail);
                WriteKey(key, &detail, sizeof detail);
            }
        }
        MarkStale();
        for (int c = 0; c < clients; ++c) {
            ReadHeadings(c);
            // Filing a column clears and rewrites the shared headings, so the loop reads from its
            // own copy.
            _ColHeader stored[Columns];
            std::memcpy(static_cast<void*>(stored), Headings(), sizeof stored);
            for (int k = 0; k < Columns; ++k) {
                const _ColHeader& heading = stored[k];
                if (!heading.Valid || damaged_[c][k] == ColumnDamage::Column) continue;
                TDCompProdIndexes indexes{};
                std::memcpy(indexes.CompanyCode, heading.CompanyCode, 4);
                const char category = heading.WinCat.Letter;
                indexes._ProductCategory = category;
                // -1 stands for no product found; the product load below is expected to replace
                // it.
                indexes.ProductIndexes[0] = indexes.ProductIndexes[1] = -1;
                engine_.LoadCompanyProducts(indexes, heading.ProductCode[3], heading.ProductCode[3],
                                            heading.CompanyCode, heading.ProductCode, heading.ILetter);
                TDFraggleArray quote = fraggles;
                // FileToPick5 takes the client to file from here.
                quote.Fraggle[0].ClientNum = static_cast<int16_t>(c);
                if (keepClasses) {
                    quote.Fraggle[c].Pref = heading.Pref ? 1 : 0;
                    quote.Fraggle[c].Plus = heading.Plus ? 1 : 0;
                } else {
                    // The class that fits the client now, within the filed product's
                    // family: an offset left set would make the best fit start from
                    // the product last chosen in the single-product window instead,
                    // and a category other than the index's from the company's last.
                    indexes.BestFitNeeded[c] = 1;
                    indexes.ProductOffsets[c] = -1;
                    const auto& products = engine_.ProductTable();
                    const int n = indexes.ProductIndexes[c];
                    if (n >= 0 && n < static_cast<int>(products.size()))
                        indexes._ProductCategory = products[static_cast<size_t>(n)].category;
                }
                const TOptionSet options = engine_.OptionSet();
                TDFamilyRates work{};
                int lines = 0;
                // A kept class whose product is not found is not quoted: lines stays 0 and the
                // column is filed empty. A best fit is tried in either case.
                if (indexes.ProductIndexes[c] >= 0 || !keepClasses)
                    lines = engine_.QuoteSingleProduct(work, quote, indexes, options, false, reject ? reject : Silent,
                                                       0, false, true);
                HeadingToFile(k) = heading;
                FileToPick5(k, lines <= 0, true, quote, category);
                // Writing the column, and the columns after it, need the store open.
                if (!IsOpen()) Open();
                if (lines <= 0) {
                    // The column keeps its heading as it was filed, sealed
                    // with the empty figures just filed.
                    HeadingToFile(k) = heading;
                    WriteColumn(c, k);
                }
            }
            SetHeader(c);
            std::memcpy(HeaderToFile().Header, VersionText, std::strlen(VersionText) + 1);
            WriteColumn(c, -1);
        }
        Close();
        change.Commit();
    } catch (const ExceptionError& e) {
        try {
            Close();
        } catch (const ExceptionError&) {
        }
        // Rethrown as it is, so the text added by FileToPick5 reaches the caller.
        throw;
    }
}
