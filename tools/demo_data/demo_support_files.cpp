// The files of the set besides the company/product and rate files: settings and
// index files, categories, company information, provincial taxes, download
// sources, update dates, the index marker and the rating guide template.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/date_stamp.h"
#include "engine/base/file_replace.h"
#include "engine/base/fixed_text.h"
#include "engine/base/info_base.h"
#include "engine/base/mirror_list_writer.h"
#include "engine/base/sectioned_writer.h"
#include "engine/base/xrfile.h"
#include "engine/base/zebutil.h"
#include "engine/data/category_writer.h"
#include "engine/data/company_info_writer.h"
#include "tools/demo_data/demo_files.h"
#include "tools/demo_data/demo_random.h"

namespace {

// Category number of a letter as the product index counts them: '1'-'9' are 1
// to 9, 'A'-'Y' 10 to 34.
int CategoryNumber(char letter) { return letter <= '9' ? letter - '0' : letter - 'A' + 10; }

// The category presence bits of the product index (data_disk bytes and Categ),
// which the engine falls back on when it has no category file.
void MarkCategories(TInfoRec& record, char set) {
    // A copy of its own, so that the joint categories can be appended. The range inserted next
    // takes its two ends from two calls, which holds only while DemoJointCategories() hands out
    // the same container each time.
    std::vector<DemoCategory> all = DemoCategories();
    all.insert(all.end(), DemoJointCategories().begin(), DemoJointCategories().end());
    for (const DemoCategory& category : all) {
        if (category.set != set) continue;
        const int n = CategoryNumber(category.letter);
        // Numbers up to 28 are single bits, eight to a byte, and later ones have a whole entry
        // each. 'A' is 10, so it sets bit 2 of data_disk[1]; 'S' is 28 and sets bit 4 of
        // data_disk[3]; 'T' is 29 and goes to Categ[0], 'Y' is 34 and goes to Categ[5].
        if (n >= 29)
            record.Categ[n - 29] = 1;
        else
            record.data_disk[n / 8] = static_cast<uint8_t>(record.data_disk[n / 8] | 1 << (n % 8));
    }
}

// A record for a first start on one machine: one client, a 35-year-old male
// non-smoker wanting 250,000, quoted in all states.
TInfoRec FirstStartSettings(char set, bool canadian) {
    // Starts zeroed: fields not set below stay 0, and MarkCategories can add its bits to empty
    // bytes.
    TInfoRec record{};
    record.xCanadian = canadian;
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", DemoDataYear, DemoDataMonth, DemoDataDay);
    CopyText(record.xdate, sizeof record.xdate, date);
    CopyText(record.xtop_date, sizeof record.xtop_date, date);
    CopyText(record.xagency[0], sizeof record.xagency[0], "Demo Insurance Agency");
    CopyText(record.xagency[1], sizeof record.xagency[1], "100 Main Street, Springfield");
    CopyText(record.xagent_name, sizeof record.xagent_name, "Demo Agent");
    record.MenuChoice = 'b';
    record.Master = true;
    record.Network = 0;
    record.xstate_num = 0;
    record.xpv_int_rate[0] = 0x05;  // 5.00 %
    record.xpv_years = 20;
    record.xnum_pages = 1;
    record.xsummary_pages = 1;
    // The value for a single client; a joint set replaces it further down with its own letter.
    record.FirstToDie = '2';
    record.NumberInsured = 1;
    record.ProposalForNLives = 'T';
    record.Pick5NumPages = 1;
    _clientinfo& client = record.ClientInfo[0];
    CopyText(client.Name, sizeof client.Name, "Client");
    client.ActualAge = 35;
    client.NearestAge = 35;
    client.FaceAmount = 250000;
    // 255 marks a man and 0 a woman, as the wife's entry below shows.
    client.Male = 255;
    // Born 1 July, so that 35 is both the actual and the nearest age on the
    // data date.
    client.zebBirthDate = {1, 6, static_cast<int16_t>(DemoDataYear - 35 - (DemoDataMonth >= 7 ? 0 : 1))};
    // A copy, not a reference, so it has to come after the last change to the client. It holds the
    // first client even in a joint set.
    record.IACAClientInfo = client;
    if (set >= '1' && set <= '3') {
        // A joint set is quoted for a couple: the husband above and his wife,
        // two years younger, for the same face amount.
        record.FirstToDie = set;
        // Must agree with the entries filled in ClientInfo: the husband at 0 and the wife at 1.
        record.NumberInsured = 2;
        _clientinfo& wife = record.ClientInfo[1];
        // Copying the finished client first carries over the face amount and the birthday; the
        // lines after it change only what differs.
        wife = client;
        CopyText(wife.Name, sizeof wife.Name, "Spouse");
        wife.ActualAge = wife.NearestAge = 33;
        wife.Male = 0;
        // Born two years later on the same day of the year, so she is 33 on the date on which he
        // is 35. Change this together with the ages above.
        wife.zebBirthDate.tm_year = static_cast<int16_t>(client.zebBirthDate.tm_year + 2);
    }
    MarkCategories(record, set);
    return record;
}

void WriteSettings(const char* name, const TInfoRec& record) {
    // The settings writer rewrites an existing file, so it is created first.
    xrfile created;
    created.Create(name, true);
    // Closed before SaveAs works on the same name, so that the file is not held open twice.
    created.Close();
    InfoClass writer;
    *writer.GetInfoRec() = record;
    // SaveAs is not handed the settings: it works from the writer's record, so the assignment
    // through GetInfoRec has to come first.
    writer.SaveAs(name, "", true);
}

// Turns one demo category into the record CategoryWriter stores. Only return of premium departs
// from the common values, in the three special-case fields near the end.
TWinCat MakeCategory(const DemoCategory& category) {
    TWinCat out{};
    CopyText(out.Name, sizeof out.Name, category.name);
    CopyText(out.SFName, sizeof out.SFName, category.shortName);
    CopyText(out.FName, sizeof out.FName, category.frenchName);
    CopyText(out.FSFName, sizeof out.FSFName, category.frenchShortName);
    CopyText(out.FontName, sizeof out.FontName, "Arial");
    // Black on white; both values read the same whichever way round red and blue are stored.
    out.FontColor = 0x000000;
    out.BackColor = 0xFFFFFF;
    out.GuarOnly = 'N';
    out.Letter = category.letter;
    out.MaxAge = 'n';
    out.ForMorva = 'Y';
    out.ForFutureProd1 = out.ForFutureProd2 = out.ForFutureProd3 = out.ForFutureProd4 = 'N';
    // Decides three fields that belong together: 'Y', 'R' and the years for return of premium,
    // otherwise 'N', '0' and a Term left at 0. Term is a number in one char, not text: 20 years is
    // stored as the value 20, so the years must stay below 128.
    const bool returnOfPremium = category.kind == PlanKind::ReturnOfPremium;
    out.SpecialCase = returnOfPremium ? 'Y' : 'N';
    out.SpecialCaseLetter = returnOfPremium ? 'R' : '0';
    // The years during which return-of-premium factors apply.
    if (returnOfPremium) out.Term = static_cast<char>(category.years);
    return out;
}

// Returned as text so that leading zeros survive: two draws of 0 and 7 give "07". It takes one
// draw per digit, so changing a count shifts whatever is drawn later from the same stream.
std::string Digits(DemoRandom& random, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + random.Between(0, 9));
    return out;
}

// Builds the record of company n in one language. The same n indexes companies and terms, so the
// two lists must run in parallel. A draw must not depend on the language, or the French and
// English files would differ in the numbers that follow it.
CompanyInfoRecord MakeCompanyInfo(const DemoContext& context, int n, bool french) {
    const DemoCompany& company = context.companies[static_cast<size_t>(n)];
    const CompanyTerms& terms = context.terms[static_cast<size_t>(n)];
    // The same draws for both languages, so that both files tell the same story.
    DemoRandom random = DemoRandom::Stream(context.options.seed, demo_stream::CompanyInfo + static_cast<uint64_t>(n));
    CompanyInfoRecord record;
    record.code = company.code;
    record.name = company.name;
    record.address = std::to_string(random.Between(100, 9900)) + (french ? " rue Principale" : " Main Street") +
                     "<br>" + (french ? "Bureau " : "Suite ") + std::to_string(random.Between(1, 40) * 100);
    record.city = company.city;
    // A company working in both countries counts as Canadian here, and again for stateProv below;
    // the two tests must agree. The number of draws differs by company but not by language.
    record.zipCode = company.canadian || company.bothCountries ? "R3C 0A" + Digits(random, 1) : Digits(random, 5);
    // Keeps only the letters, in lower case, so that spaces and punctuation stay out of the
    // addresses: "North Star Life" would give "northstarlife".
    std::string slug;
    for (char c : company.name)
        if (std::isalpha(static_cast<unsigned char>(c))) slug += static_cast<char>(std::tolower(c));
    // The .example domain is reserved for such use, so neither address can belong to a real
    // company.
    record.website = "www." + slug + ".example";
    record.email = "agents@" + slug + ".example";
    // 555-01xx numbers are reserved for fiction.
    const std::string area = Digits(random, 1) == "0" ? "614" : "312";
    // Ten digits without punctuation: three of area code, the fixed 55501 and two drawn. With 312
    // and a draw of 42 this is 3125550142.
    record.phone = area + "55501" + Digits(random, 2);
    record.fax = area + "55501" + Digits(random, 2);
    record.tollfree = "80055501" + Digits(random, 2);
    record.contact = french ? "Service aux courtiers" : "Broker Services";
    // The literal is split after the first \xE9 because the e that follows is itself a hex digit
    // and would be read as part of the escape.
    record.notes = french ? "Donn\xE9" "es de d\xE9" "monstration.<br>Compagnie fictive."
                          : "Demonstration data.<br>A fictional company.";
    // Text rather than a number, since the leading 0 would otherwise be lost. One fixed digit and
    // four drawn ones make five.
    record.bestCode = "0" + Digits(random, 4);
    record.naicCode = "9" + Digits(random, 4);
    // Provinces are stored 70 above their own number, so province 9 becomes 79; states keep the
    // number GetStateNum gives.
    record.stateProv = company.canadian || company.bothCountries
                           ? 70 + GetStateNum(true, company.stateCode.c_str())
                           : GetStateNum(false, company.stateCode.c_str());
    // Days stop at 28, so that the date exists in whichever month is drawn.
    record.bestDate = UnixDate(DemoDataYear, random.Between(3, 10), random.Between(1, 28));
    // The ratings come from the company's terms and not from this stream, so they agree with
    // whatever else uses those terms.
    record.bestRating = terms.bestRating;
    record.bestCat = terms.bestCategory;
    record.bestOutlook = terms.bestOutlook;
    record.bestAction = random.Between(0, 2);
    record.bestMod = 0;
    record.bestAffiliationCodes = random.Chance(0.3) ? 0 : 3;
    record.spRating = terms.letterGrade;
    record.spDate = UnixDate(DemoDataYear, random.Between(1, 10), random.Between(1, 28));
    record.spOutlook = random.Between(0, 2);
    record.spModifiers = 0;
    return record;
}

}  // namespace

void WriteSettingsFiles(DemoContext& context) {
    WriteSettings("PELL.PRM", FirstStartSettings('0', context.options.canadian));
    context.Wrote("PELL.PRM");
    // The critical-illness set keeps its product index after a settings image
    // of its own.
    WriteSettings("PELL.PR4", FirstStartSettings('4', context.options.canadian));
    context.Wrote("PELL.PR4");
    for (const char* name : {"PELL.PR1", "PELL.PR2", "PELL.PR3", "PELL.PR5", "PELL.PR6", "PELL.PR7"}) {
        // The eighth character of the name is the set: "PELL.PR1" gives '1'. Sets 1 to 3 therefore
        // get the couple and 5 to 7 the single client. A name of another length would break this.
        WriteSettings(name, FirstStartSettings(name[7], context.options.canadian));
        context.Wrote(name);
    }
}

void WriteCategoryFiles(DemoContext& context) {
    // The main and critical-illness sets share one list and are told apart by the category's set
    // letter. The records keep the order of that list.
    for (const auto& [set, name] : {std::pair{'0', "ZEB.PRM"}, std::pair{'4', "ZEB.PR4"}}) {
        std::vector<TWinCat> categories;
        for (const DemoCategory& category : DemoCategories())
            if (category.set == set) categories.push_back(MakeCategory(category));
        CategoryWriter::Save(name, categories);
        context.Wrote(name);
    }
    // The joint sets come from a list of their own, filtered in the same way.
    for (const auto& [set, name] : {std::pair{'1', "ZEB.PR1"}, std::pair{'2', "ZEB.PR2"}, std::pair{'3', "ZEB.PR3"}}) {
        std::vector<TWinCat> categories;
        for (const DemoCategory& category : DemoJointCategories())
            if (category.set == set) categories.push_back(MakeCategory(category));
        CategoryWriter::Save(name, categories);
        context.Wrote(name);
    }
    for (const auto& [set, name] : {std::pair{'5', "ZEB.PR5"}, std::pair{'6', "ZEB.PR6"}, std::pair{'7', "ZEB.PR7"}}) {
        std::vector<TWinCat> categories;
        for (const DemoCategory& category : DemoIllnessVariantCategories())
            if (category.set == set) categories.push_back(MakeCategory(category));
        CategoryWriter::Save(name, categories);
        context.Wrote(name);
    }
}

void WriteCompanyFiles(DemoContext& context) {
    XRDateTime ratings;
    ratings.SetDate(DemoDataYear, DemoDataMonth - 1, 15);
    for (const auto& [french, name] : {std::pair{false, "COMPANY.DAT"}, std::pair{true, "COMPANYF.DAT"}}) {
        // A new writer for each language, so that the French file does not also hold the English
        // records. Both list the companies in the same order.
        CompanyInfoWriter writer;
        for (int n = 0; n < static_cast<int>(context.companies.size()); ++n)
            writer.AddCompany(MakeCompanyInfo(context, n, french));
        writer.AddLastBestDate(ratings);
        writer.Save(name);
        context.Wrote(name);
    }
}

void WriteProvincialTaxes(DemoContext& context) {
    // The engine's own defaults, so that the file shows the format without
    // changing a quote.
    static constexpr const char* kRates[] = {"2.0", "2.0", "2.0", "2.0", "4.0", "3.0", "3.0",
                                             "3.0", "2.0", "3.5", "2.55", "3.0", "2.0"};
    std::string text;
    // Provinces count from 1 and the table from 0, hence the step back by one: province 5 gets
    // "4.0". The rates must stay in the order of GetStateCode's numbers, one for each of the 13.
    for (int province = 1; province <= 13; ++province) {
        char code[8] = {};
        GetStateCode(true, province, code);
        text += std::string("[") + code + "]\r\nTax=" + kRates[province - 1] + "\r\n";
    }
    // The text carries its own line ends and is written in one piece, by length.
    ReplaceFileContents("PROVTAX.INI", text.data(), text.size());
    context.Wrote("PROVTAX.INI");
}

void WriteDownloadSources(DemoContext& context) {
    MirrorSources sources;
    // Two addresses here, to show that a source can list more than one; all of them use the
    // reserved .example domain.
    sources.monthly = {"https://updates.vellomark.example/monthly/", "https://mirror.vellomark.example/monthly/"};
    sources.midMonth = {"https://updates.vellomark.example/midmonth/"};
    sources.midMonthFilename = {"UPD1214.CMP"};
    sources.subscription = {"https://www.vellomark.example/subscribe/"};
    SectionedWriter out;
    WriteMirrorList(out, sources);
    out.Save("MIRROR.PRM");
    context.Wrote("MIRROR.PRM");
}

void WriteUpdateDates(DemoContext& context) {
    DateStamp monthly(".\\");
    // Date() gives access to the stamp's own date, so it is set before SaveFile writes it. The
    // time is six in the morning.
    monthly.Date().EncodeDateTime(DemoDataYear, DemoDataMonth, DemoDataDay, 6, 0, 0, 0);
    monthly.SaveFile("MONTHLY.DAT");
    context.Wrote("MONTHLY.DAT");
    // The last mid-month update came before this month's data.
    DateStamp midMonth(".\\");
    // The month is stepped back but not the year, so DemoDataMonth has to be 2 or later.
    midMonth.Date().EncodeDateTime(DemoDataYear, DemoDataMonth - 1, 16, 6, 0, 0, 0);
    midMonth.SaveFile("UPDATE.DAT");
    context.Wrote("UPDATE.DAT");
}

void WriteIndexMarker(DemoContext& context) {
    xrfile marker;
    marker.Create("index.tmp", true);
    // Nothing is written between Create and Close: the marker has no content of its own.
    marker.Close();
    context.Wrote("index.tmp");
}

// The page the Pick 12 summary's "Best Guide" fills with a company's ratings.
void WriteRatingGuideTemplate(DemoContext& context) {
    std::ofstream out("ambest.htm", std::ios::binary | std::ios::trunc);
    // The names between dollar signs are the places to be filled in and must keep their exact
    // spelling. The stream is binary, so the \r\n written here is not expanded again on Windows.
    out << "<html><head><title>Rating Guide</title></head><body>\r\n"
           "<h2>$companyname$</h2>\r\n"
           "<p>$ambest$</p>\r\n"
           "<p>Ratings are the rating agency's opinion of an insurer's financial strength and its ability to "
           "meet its obligations to policyholders. They are no recommendation of a product.</p>\r\n"
           "</body></html>\r\n";
    context.Wrote("ambest.htm");
    // The rating guide the Pick 12 print options' "A.M. Best Guide" opens.
    std::ofstream guide("guide.htm", std::ios::binary | std::ios::trunc);
    // Fixed text with no places to fill, unlike the template above, so it reads the same for every
    // company.
    guide << "<html><head><title>Guide to Ratings</title></head><body>\r\n"
             "<h2>Guide to Financial Strength Ratings</h2>\r\n"
             "<p>A++ and A+ Superior; A and A- Excellent; B++ and B+ Good; B and B- Fair.</p>\r\n"
             "<p>A rating is an opinion of an insurer's ability to meet its obligations to policyholders, "
             "not a recommendation of any product.</p>\r\n"
             "</body></html>\r\n";
    context.Wrote("guide.htm");
}
