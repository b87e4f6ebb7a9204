/*
 * Writes the two product detail pages into the text layer as fixed-width lines, and loads the
 * agent and company data they show. Page1 and Page2 share Header and PreparedBy; the class rows
 * pass from ClassTable through ClassLine to PremiumText. The inPrintout flag leaves out the rate
 * card, fee and company details and drops classes that would otherwise be struck out. Columns are
 * held by character counts alone, so labels, headings and field widths must change together.
 */
#include "quote/printouts/product_detail_pages.h"

#include <cstring>

#include "frame/core/print_strings.h"
#include "engine/api/exports.h"
#include "engine/base/money_text.h"
#include "frame/core/text_routines.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "print/text/print_text.h"
#include "quote/printouts/print_format.h"
#include "frame/core/trimmed_text.h"

namespace {

// Both headings place Annual so that it ends at column 44, with the other modes ending at 59, 70
// and 80. ClassLine right-aligns its figures to the same four columns.
constexpr const char* kClassHeading =
    "Premium Class                         Annual    Semi-annual  Quarterly   Monthly";
constexpr const char* kWaiverClassHeading =
    "Premium Class with Waiver of Premium  Annual    Semi-annual  Quarterly   Monthly";

// Only lengthens: a line already past the column is left alone, so an overlong text pushes its
// neighbour instead of being cut.
void PadTo(std::string& line, size_t length) {
    if (line.size() < length) line.append(length - line.size(), ' ');
}

void Rule(TPrintText& t) {
    t.AddNChars('_', 80);
    t.LF();
    t.LF();
}

std::string DateText(const TBasicDate& date) {
    char text[40] = {};
    // The size passed is one less than the zeroed buffer, which keeps a terminator at the end.
    Util::SetBasicDateString(date, text, sizeof text - 1);
    return text;
}

void Header(TPrintText& t, bool french, int clientNum, const std::string& name, const std::string& clientLine,
            const std::string& company, const std::string& product) {
    t.Set10Pitch();
    t.WrTxt("$1$");
    t.RightJustify();
    t.WrTxt("$99$");
    t.LF();
    t.LF();
    t.Set12Pitch();
    t.Center();
    t.BoldOn();
    t.UnderLine();
    t.WrTxt("PRODUCT DETAIL");
    t.UnderLine();
    t.LF();
    t.LF();
    t.BoldOff();
    // A negative client number leaves out both client lines; Page2 passes -1 for this.
    if (clientNum >= 0) {
        t.WrLnTxt(Util::GetPrintString(french, PS_PREPARED_FOR) + name);
        t.WrTxt(clientLine);
    }
    t.RightJustify();
    // The numbers are not known here: ProductDetailDocument passes the page and the total to
    // ClientTxtBlock when it renders the text.
    t.WrTxt("Page $4$ of $5$");
    t.LF();
    t.LF();
    t.BoldOn();
    t.WrCLnTxt(Trimmed(company));
    t.WrCLnTxt(Trimmed(product));
    t.BoldOff();
    t.LF();
    t.AddNChars('_', 80);
    t.LF();
    t.LF();
    t.LF();
}

void PreparedBy(TPrintText& t, const PreparedByBlock& block) {
    if (!block.print) return;
    t.AddNChars('_', 80);
    t.LF();
    t.WrCLnTxt("Prepared by");
    t.LF();
    t.BoldOn();
    t.WrCLnTxt(Trimmed(block.agent));
    t.LF();
    t.BoldOff();
    // The agent's name stands alone unless the agency's details are wanted. Bold is already off at
    // this point, so the early return does not carry it into the text below.
    if (!block.printOnPD) return;
    t.WrCLnTxt("of");
    t.BoldOn();
    t.LF();
    t.WrCLnTxt(Trimmed(block.agency));
    t.WrCLnTxt(Trimmed(block.address));
    t.WrCLnTxt(Trimmed(block.city));
    t.LF();
    std::string phones;
    if (!Trimmed(block.phone).empty()) phones += " Phone: " + Trimmed(block.phone) + " ";
    if (!Trimmed(block.fax).empty()) phones += "Fax: " + Trimmed(block.fax) + " ";
    if (!phones.empty()) t.WrCLnTxt(phones);
    t.LF();
    if (!Trimmed(block.email).empty()) t.WrCLnTxt("Email: " + Trimmed(block.email));
    t.BoldOff();
}

// The four figures of a mode row as "$1,234.50"; empty where there is none.
std::array<std::string, DetailModeCount> ModeTexts(const ProductDetailClassItem* item, int waiver) {
    std::array<std::string, DetailModeCount> texts;
    // Without a checked class the four texts stay empty, and the total line prints blanks in their
    // place.
    if (!item) return texts;
    for (size_t m = 0; m < texts.size(); ++m)
        texts[m] = ProductDetailPages::PremiumText(item->premium[m][static_cast<size_t>(waiver)]);
    return texts;
}

// Writes a row for each class that has an annual figure; the other modes alone do not earn a class
// a row. A class that is not available, or was quoted on request after a rejection, is struck out
// on the product's own page and omitted inside the printout.
void ClassTable(TPrintText& t, const ProductDetailClassTable& classes, bool inPrintout, int waiver) {
    bool struck = false;
    for (const ProductDetailClassItem& item : classes.items) {
        const std::optional<double>& annual = item.premium[0][static_cast<size_t>(waiver)];
        if (!annual) continue;
        const bool notAvailable = ProductDetailClassItem::NotAvailable(annual) || item.askedReject;
        if (notAvailable && inPrintout) continue;
        const std::string line = ProductDetailPages::ClassLine(item, waiver);
        if (line.empty()) continue;
        // Strike-out from the previous row is ended only when another row is about to be written,
        // and once more after the loop, so it cannot run on into the text after the table.
        if (struck) {
            t.StrikeOutOff();
            struck = false;
        }
        if (notAvailable) {
            t.StrikeOutOn();
            struck = true;
        }
        if (item.checked) t.BoldOn();
        t.WrTxt(line);
        if (item.checked) t.BoldOff();
        t.LF();
    }
    if (struck) t.StrikeOutOff();
}

}  // namespace

PreparedByBlock LoadPreparedByBlock(const ProgramContext& context, bool inPrintout, bool lastPage) {
    PreparedByBlock block;
    // Every later read depends on this: outside the printout's last page the block stays empty and
    // the address file is not opened.
    block.print = inPrintout && lastPage;
    if (!block.print) return block;
    block.agent = FieldText(context.Agent, sizeof context.Agent);
    block.agency = FieldText(context.Agency, sizeof context.Agency);
    if (context.AppInifile.empty()) return block;
    const IniFile ini(context.AppInifile);
    block.printOnPD = ini.ReadBool("ProdDetail", "Print on PD", false);
    if (!block.printOnPD) return block;
    block.address = ini.ReadString("Renewal", "Address1", "");
    block.city = ini.ReadString("Renewal", "CityState", "");
    block.phone = ini.ReadString("Renewal", "Phone", "");
    block.fax = ini.ReadString("Renewal", "Fax", "");
    block.email = ini.ReadString("Renewal", "Email", "");
    return block;
}

// Fetches the record in two steps: LoadCompInfo selects the company, then MoveCompInfo copies its
// fields into the buffers, so the order matters. Success is judged by the fields alone, and one
// that is not blank is enough.
bool LoadCompanyInformation(const std::string& companyCode, std::array<std::string, 11>& fields) {
    constexpr size_t kFieldSize = 81;
    // Zeroed so that a field the engine leaves untouched reads as empty.
    char buffers[11][kFieldSize] = {};
    LoadCompInfo(-1, companyCode.c_str());
    MoveCompInfo(buffers[0], buffers[1], buffers[2], buffers[3], buffers[4], buffers[5], buffers[6], buffers[7],
                 buffers[8], buffers[9], buffers[10]);
    bool any = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i] = Trimmed(FieldText(buffers[i], kFieldSize));
        any = any || !fields[i].empty();
    }
    return any;
}

std::string ProductDetailPages::PremiumText(const std::optional<double>& premium) {
    return premium ? "$" + MoneyText::SignedAmount(*premium, 2) : std::string();
}

std::string ProductDetailPages::CommentText(const TComment& comment) {
    // The count is stored as a digit character: '3' gives 3 lines, while a blank or anything
    // outside '0' to '4' gives none. This also keeps the index within the four texts.
    int lines = comment.NumComments >= '0' && comment.NumComments <= '4' ? comment.NumComments - '0' : 0;
    const char* texts[4] = {comment.CommentLine1, comment.CommentLine2, comment.CommentLine3, comment.CommentLine4};
    std::string joined;
    for (int i = 0; i < lines; ++i) {
        if (i) joined += ' ';
        joined += FieldText(texts[i], 41);
    }
    return joined;
}

// Adds whole words, each with its trailing blank, and closes a line once it is longer than
// CommentWrap. With 58 characters gathered, "figure " makes 65 and the line ends there; a line of
// exactly 60 still takes another word. Words are never split, so a line can exceed the limit by
// the length of its last word.
std::vector<std::string> ProductDetailPages::WrapComments(const std::string& text) {
    std::vector<std::string> lines;
    std::string gathered;
    size_t start = 0;
    while (start < text.size()) {
        size_t blank = text.find(' ', start);
        const size_t end = blank == std::string::npos ? text.size() : blank + 1;
        gathered += text.substr(start, end - start);
        start = end;
        if (static_cast<int>(gathered.size()) > CommentWrap) {
            lines.push_back(gathered);
            gathered.clear();
        }
    }
    // A remainder of blanks alone is dropped, so an empty comment yields no lines and Page1 prints
    // no rule for it.
    if (!Trimmed(gathered).empty()) lines.push_back(gathered);
    return lines;
}

// Lays out one row with figures ending at columns 44, 59, 70 and 80: 33 + 11, 49 + 10, 60 + 10,
// then 10 more. A class text longer than 33 characters moves the annual figure to the right, but
// padding to 49 takes up as many as five extra characters before the other columns move.
std::string ProductDetailPages::ClassLine(const ProductDetailClassItem& item, int waiver) {
    const size_t w = static_cast<size_t>(waiver);
    const std::string classText = Trimmed(item.classText);
    if (classText.empty()) return {};
    std::string line = classText;
    PadTo(line, 33);
    const std::optional<double>& annual = item.premium[0][w];
    // Only the annual column needs the words, since Gather has already removed this figure from
    // the other modes. "Not Available" is 13 characters in a field of 11 and ends at 46, still
    // short of the next column at 49.
    const std::string annualText = ProductDetailClassItem::NotAvailable(annual) ? "Not Available" : PremiumText(annual);
    line += PrintFormat("%11s", {annualText});
    PadTo(line, 49);
    line += PrintFormat("%10s", {PremiumText(item.premium[static_cast<size_t>(DetailMode::HalfYearly)][w])});
    PadTo(line, 60);
    line += PrintFormat("%10s", {PremiumText(item.premium[static_cast<size_t>(DetailMode::Quarterly)][w])});
    // The line is already 70 long here, so this adds nothing and the monthly field runs from 70 to
    // 80.
    PadTo(line, 68);
    line += PrintFormat("%10s", {PremiumText(item.premium[static_cast<size_t>(DetailMode::Monthly)][w])});
    // Blanks at the end would carry the strike-out past the last figure.
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// Writes the page from top to bottom: rate card, face amount, premiums by mode, waiver, comments,
// class tables, the agent's block and the discount note. The rate card and fee lines are for use
// outside the printout only.
void ProductDetailPages::Page1(TPrintText& t, const ProductDetailPage1Data& data) {
    const TProdDetail& d = data.detail;
    Header(t, data.french, data.clientNum, data.clientName, data.clientLine, data.companyName, data.productName);

    if (!data.inPrintout) {
        const std::string reference = FieldText(d.RateCardRef, sizeof d.RateCardRef);
        if (!Trimmed(reference).empty()) {
            t.WrTxt("  Rate Card Reference #: ");
            t.MidTab();
            t.WrLnTxt(reference);
        }
        // The record is packed: its fields are copied out before use.
        const std::pair<const char*, TBasicDate> dates[] = {
            {"  Date of Rate Card: ", d.DateOfRateCard},
            {"  Date entered by Vellomark: ", d.DateEnteredByVellomark},
            {"  Date last changed by Vellomark: ", d.DateLastChangedByVellomark},
        };
        for (const auto& [label, date] : dates) {
            t.WrTxt(label);
            t.MidTab();
            t.WrLnTxt(DateText(date));
        }
        Rule(t);
        const double bandFrom = d.BandFrom, bandTo = d.BandTo, rate = d.RatePerThousand;
        t.WrLnTxt(PrintFormat("  Premium Band Used                $%8.0n to $%8.0n", {bandFrom, bandTo}));
        t.WrLnTxt(PrintFormat("  Rate Per Thousand                $%8.2n", {rate}));
    }

    t.LF();
    t.BoldOn();
    t.WrTxt(PrintFormat("  Face Amount                      $%8s", {data.faceAmount}));
    t.BoldOff();
    t.LF();
    t.LF();
    // Annual ends at 38 + 6 = 44. The premium lines below reach the same column with label plus
    // first field: 17 + 27 for the total, 19 + 25 for the waiver, 27 + 17 for the total with
    // waiver.
    t.AddSpaces(38);
    t.WrLnTxt("Annual   Semi-annual   Quarterly   Monthly");

    if (!data.inPrintout) {
        const double withoutFee = d.TotalPremWithoutPolicyFee, fee = d.PolicyFee;
        // Formatted twice: the inner pattern joins the "$" to its figure, the outer one
        // right-aligns the pair in 14 characters.
        t.WrLnTxt(PrintFormat("  Total Premium W/O Policy Fee%14s", {PrintFormat("$%8.2n", {withoutFee})}));
        t.WrLnTxt(PrintFormat("  Policy Fee                       $%8.2n", {fee}));
    }
    const bool discount = d.FeeReduced != 0;
    const auto totals = ModeTexts(data.classes.Checked(), 0);
    // The two patterns differ only in "#" against a blank, so the columns stay put. The mark
    // refers to the note at the foot of the page, which depends on the same flag.
    t.WrLnTxt(PrintFormat(discount ? "  Total Premium #%27s%14s%12s%10s" : "  Total Premium  %27s%14s%12s%10s",
                          {totals[0], totals[1], totals[2], totals[3]}));

    const auto& waiver = data.classes.waiver;
    const auto& total = data.classes.totalWithWaiver;
    // The annual waiver decides for the whole block; a mode without a figure leaves its own column
    // blank.
    if (waiver[0]) {
        Rule(t);
        auto dollar = [](const std::optional<double>& figure) {
            // Pads between the sign and the figure, so 12.50 shows as "$   12.50", whereas
            // PremiumText writes "$12.50".
            return figure ? PrintFormat("$%8s", {MoneyText::SignedAmount(*figure, 2)}) : std::string();
        };
        t.WrLnTxt("  Optional Benefits");
        t.WrLnTxt(PrintFormat("  Waiver of Premium%25s%14s%12s%10s",
                              {dollar(waiver[0]), dollar(waiver[1]), dollar(waiver[2]), dollar(waiver[3])}));
        t.WrLnTxt(PrintFormat("  Total with Waiver Premium%17s%14s%12s%10s",
                              {dollar(total[0]), dollar(total[1]), dollar(total[2]), dollar(total[3])}));
        t.LF();
    }

    Rule(t);
    const std::string product = CommentText(d.ProductComments);
    const std::string agent = CommentText(d.AgentComments);
    // Records whether any comment line was written: the blank line between the two comments needs
    // both of them, the closing rule at least one.
    bool printed = false;
    for (const std::string& line : WrapComments(product)) {
        t.AddSpaces(CommentIndent);
        t.WrLnTxt(line);
        printed = true;
    }
    if (printed && !Trimmed(agent).empty()) t.LF();
    for (const std::string& line : WrapComments(agent)) {
        t.AddSpaces(CommentIndent);
        t.WrLnTxt(line);
        printed = true;
    }
    if (printed) Rule(t);

    t.WrLnTxt(kClassHeading);
    ClassTable(t, data.classes, data.inPrintout, 0);
    // The second table is printed only if a premium differs with waiver in some class and mode;
    // otherwise it would repeat the first. A figure present on one side only also counts as a
    // difference.
    bool waiverDiffers = false;
    for (const auto& item : data.classes.items)
        for (const auto& mode : item.premium)
            if (mode[0] != mode[1]) waiverDiffers = true;
    if (waiverDiffers) {
        Rule(t);
        t.WrLnTxt(kWaiverClassHeading);
        ClassTable(t, data.classes, data.inPrintout, 1);
    }

    t.LFToLineNum(36);
    PreparedBy(t, data.preparedBy);
    if (discount) {
        t.LFToLineNum(52);
        t.WrLnTxt("#    Premiums on this page reduced for Multi-Life discount");
    }
}

// Carries no client lines, so the language passed to Header has no effect on this page. The
// sections that follow each print only when they have data.
void ProductDetailPages::Page2(TPrintText& t, const ProductDetailPage2Data& data) {
    Header(t, false, -1, "", "", data.companyName, data.productName);
    PreparedBy(t, data.preparedBy);
    if (!data.inPrintout && data.companyInfoLoaded) {
        const auto& f = data.companyInfo;
        auto field = [&](size_t i) { return Trimmed(f[i].substr(0, 81)); };
        t.BoldOn();
        t.WrCLnTxt("Company Information");
        t.BoldOff();
        // The company file breaks an address over lines; each one is indented.
        auto indentedLines = [&](const std::string& text) {
            // Prints one indented line for each run of text between breaks. "A\r\nB" gives two
            // lines: the search for the next start skips "\r\n" as a whole, and a break at the
            // very end adds no line. An empty text still prints one line.
            size_t start = 0;
            while (true) {
                const size_t end = text.find_first_of("\r\n", start);
                t.WrLnTxt("   " + Trimmed(text.substr(start, end - start)));
                if (end == std::string::npos) break;
                start = text.find_first_not_of("\r\n", end);
                if (start == std::string::npos) break;
            }
        };
        indentedLines(field(0));
        indentedLines(field(1));
        t.WrLnTxt("   " + field(2) + "   " + field(3) + "   " + field(4));
        t.LF();
        t.WrLnTxt("   Website :" + field(5));
        t.WrLnTxt("   Email   :" + field(6));
        t.LF();
        t.WrLnTxt("   Phone   :" + field(7));
        t.WrLnTxt("   Fax     :" + field(8));
        t.WrLnTxt("   Tollfree:" + field(9));
        t.WrLnTxt("   Contact :" + field(10));
        t.LF();
        Rule(t);
    }
    if (!data.childRider.empty()) {
        t.BoldOn();
        t.WrCLnTxt("Optional Child's Rider");
        t.BoldOff();
        for (const std::string& line : data.childRider) t.WrLnTxt(line);
        Rule(t);
    }
    // Each client's block gets its own heading and rule; an empty list prints nothing.
    for (const std::vector<std::string>& block : data.medical) {
        t.BoldOn();
        t.WrCLnTxt("Medical Underwriting Requirements");
        t.BoldOff();
        t.LF();
        for (const std::string& line : block) t.WrLnTxt(line);
        Rule(t);
    }
}
