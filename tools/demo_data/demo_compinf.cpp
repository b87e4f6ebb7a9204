// compinf.arc of the demo set: a made-up rating guide and disclosure, in the
// text layer's codes (1 normal size, 2 large, 5 centre, 30/31 bold, 9 tab), written by the archive's own writer.

#include <string>
#include <vector>

#include "print/archive/compinf_archive.h"
#include "tools/demo_data/demo_files.h"

namespace {

// Strings rather than characters, so that a chain starting with one of them can take literals and
// char pointers with +. Keeping each code apart also stops a hex escape from running on: in
// "\x1EA" the A of a grade would be read as another hex digit.
const std::string kLarge = "\x02", kNormal = "\x01", kCentre = "\x05", kBold = "\x1E", kPlain = "\x1F";
const std::string kEnd = "\r\n";

// Both editions share this text, and landscape only adds one line before the page line.
std::string Guide(bool landscape) {
    std::string t = kLarge + kCentre + kBold + "Financial Strength Rating Guide" + kPlain + kEnd + kNormal;
    t += kCentre + "Prepared for $CNameC$ $99$" + kEnd + kEnd;
    t += ".pl" + kEnd;
    const char* rows[][2] = {
        {"A++, A+", "Superior: a very strong ability to meet ongoing obligations."},
        {"A, A-", "Excellent: a strong ability to meet ongoing obligations."},
        {"B++, B+", "Good: a good ability to meet ongoing obligations."},
        {"B, B-", "Fair: an ability that may be affected by adverse change."},
        {"C++, C+", "Marginal: an ability vulnerable to adverse change."},
        {"C, C-", "Weak: an ability very vulnerable to adverse change."},
    };
    // One line per row: the grades in bold, a tab, then the meaning in plain type. Bold is
    // switched off before the tab, so it can't run into the next column.
    for (auto& row : rows) t += kBold + row[0] + kPlain + "\t" + row[1] + kEnd;
    t += ".pl" + kEnd + kEnd;
    t += "Ratings are the opinion of the rating service and are not a guarantee of a company's ability to pay "
         "claims. Fictional text for demonstration only." + kEnd;
    if (landscape) t += kEnd + "Landscape edition." + kEnd;
    // The $...$ marks go into the archive as they stand; nothing here fills them in.
    t += kEnd + "Page $4$ of $5$" + kEnd;
    return t;
}

std::string Disclosure(bool landscape) {
    std::string t = kLarge + kCentre + kBold + "Disclosure" + kPlain + kEnd + kNormal + kEnd;
    t += "This illustration compares premiums quoted from the rate files installed on $99$. Premiums are not "
         "guaranteed until a policy is issued." + kEnd + kEnd;
    t += "Agency: $1$" + kEnd + "Agent: $2$" + kEnd;
    if (landscape) t += kEnd + "Landscape edition." + kEnd;
    return t;
}

}  // namespace

void WriteGuideArchive(DemoContext& context) {
    // The name is recorded after the save returns, so an exception from the save keeps it out of
    // the summary.
    SaveCompinfArchive("compinf.arc", {{"best.prn", Guide(false)},
                                       {"disc.prn", Disclosure(false)},
                                       {"besl.prn", Guide(true)},
                                       {"disl.prn", Disclosure(true)}});
    context.Wrote("compinf.arc");
}
