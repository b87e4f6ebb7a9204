/*
 * Reads the joint age entries, formats each as a text line and records them page by page. Read
 * collects the whole list first, so Record can work out the page total before the first page is
 * drawn. Each page is gathered as text under a heading and then rendered as one block.
 */
#include "quote/joint_age_list.h"

#include <cstring>

#include "print/page_printer.h"
#include "print/print_text.h"

std::vector<TDJointEqu> JointAgeList::Read(const EntrySource& source) {
    std::vector<TDJointEqu> entries;
    // The limit is inclusive, so at most 1001 entries are read even if the source never returns
    // false.
    for (int i = 0; i <= LastEntry; ++i) {
        TDJointEqu entry{};
        if (!source(i, entry)) break;
        entries.push_back(entry);
    }
    return entries;
}

std::string JointAgeList::EntryLine(const TDJointEqu& e) {
    std::string line(e.CompanyCode, strnlen(e.CompanyCode, sizeof e.CompanyCode));
    line += std::string(11, ' ');
    // A '.' category takes precedence over the age, and a stored 255 prints as -1.
    line += e.Categ == '.' ? std::string("Premium combination") : e.Age == 255 ? std::string("-1") : std::to_string(e.Age);
    line += std::string(5, ' ');
    line += e.IsSmoker != 0 ? "Y" : "N";
    line += std::string(5, ' ');
    line += e.IsMale != 0 ? "Y      " : "N      ";
    line += e.IsPref != 0 ? "Y      " : "N      ";
    line += e.IsPlus != 0 ? "Y" : "N";
    return line;
}

void JointAgeList::Record(TPagePrinter& printer, const std::vector<TDJointEqu>& entries, const Settings& settings) {
    const int total = PageCount(static_cast<int>(entries.size()));
    printer.SetTitle("Vellomark Joint Ages");
    printer.SetOrientation(TPrinterOrientation::poPortrait);
    printer.BeginDoc();
    TPrintText t(printer);
    int page = 1;
    auto heading = [&] {
        if (settings.pageHeading) settings.pageHeading(t);
        t.LF();
        t.WrBoldTxt(Heading, "");
        t.LF();
    };
    auto render = [&] {
        int ten = 10, twelve = 12, sixteen = 16;
        t.ClientTxtBlock(settings.blockClient, settings.stateNum, page, total, settings.variableFontSize,
                         printer.GetCanvasPosition(), &settings.font, ten, twelve, sixteen);
        t.cls();
    };
    t.cls();
    heading();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entry 60 opens page 2. The test for i > 0 avoids an empty first page, and 120 entries
        // still make two pages, as PageCount says.
        if (i > 0 && i % EntriesPerPage == 0) {
            render();
            page = printer.NewPage();
            t.ClearLinesValid();
            heading();
        }
        // 60 is a multiple of 5, so each page's first entry also gets this line.
        if (i % 5 == 0) t.WrLnTxt(".pl");
        t.WrLnTxt(EntryLine(entries[i]));
    }
    // Draws the last page, which for an empty list holds just the heading.
    render();
    printer.EndDoc();
}
