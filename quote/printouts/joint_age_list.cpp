/*
 * Prints the engine's joint age entries as a paged list under the comparison printout's list
 * heading. ReadEntries collects the entries, and Record formats each through EntryLine, gathering
 * a page's lines in the text layer before rendering them and moving on.
 */
#include "quote/printouts/joint_age_list.h"

#include <cstring>

#include "engine/api/exports.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"
#include "quote/printouts/comparison_printout.h"

namespace {

void Heading(TPrintText& t, ComparisonPrintout& heading) {
    heading.PrintHeader2(t);
    t.LF();
    t.WrBoldTxt("Company Code  Age  Smoker  Sex Preferred  Plus", "");
    t.LF();
}

std::string YesNo(bool value) { return value ? "Y" : "N"; }

}  // namespace

std::vector<TDJointEqu> JointAgeList::ReadEntries() {
    std::vector<TDJointEqu> entries;
    for (int i = 0; i < MaxEntries; ++i) {
        TDJointEqu entry{};
        // The first index without an entry ends the list.
        if (!GetJointEqu(i, &entry)) break;
        entries.push_back(entry);
    }
    return entries;
}

int JointAgeList::PageCount(size_t entries) {
    // An empty list still takes one page, which carries just the heading.
    return entries == 0 ? 1 : static_cast<int>((entries + EntriesPerPage - 1) / EntriesPerPage);
}

std::string JointAgeList::EntryLine(const TDJointEqu& entry) {
    // The length is bounded by the field, so a code that fills it without a terminator is read
    // correctly.
    std::string line(entry.CompanyCode, strnlen(entry.CompanyCode, sizeof entry.CompanyCode));
    line += std::string(11, ' ');
    // A '.' category replaces the age with a caption; otherwise 255 prints as -1.
    line += entry.Categ == '.' ? std::string("Premium combination")
                               : entry.Age == 255 ? std::string("-1") : std::to_string(entry.Age);
    line += std::string(5, ' ') + YesNo(entry.IsSmoker != 0);
    line += std::string(5, ' ') + YesNo(entry.IsMale != 0) + "      ";
    line += YesNo(entry.IsPref != 0) + "      ";
    line += YesNo(entry.IsPlus != 0);
    return line;
}

void JointAgeList::Record(TPagePrinter& printer, ComparisonPrintout& heading, const std::vector<TDJointEqu>& entries,
                          const _clientinfo& client, int stateNum, const QFont& font, bool variableFontSize) {
    // Counted first, so every page reads "Page n of" the pages the list fills.
    const int total = PageCount(entries.size());
    printer.BeginDoc();
    TPrintText t(printer);
    int page = 1;
    auto render = [&] {
        int ten = 10, twelve = 12, sixteen = 16;
        t.ClientTxtBlock(client, stateNum, page, total, variableFontSize, printer.GetCanvasPosition(), &font, ten,
                         twelve, sixteen);
        t.cls();
    };
    Heading(t, heading);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Breaking before an entry rather than after one avoids an empty last page when the
        // entries fill their pages exactly.
        if (i > 0 && i % EntriesPerPage == 0) {
            render();
            printer.NewPage();
            ++page;
            t.ClearLinesValid();
            Heading(t, heading);
        }
        if (i % 5 == 0) t.WrLnTxt(".pl");
        t.WrLnTxt(EntryLine(entries[i]));
    }
    // The last page, full or not, is still waiting in the text layer here.
    render();
    printer.EndDoc();
}
