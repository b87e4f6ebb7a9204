/*
 * Fills the placeholders of a text block from the heading record, the page numbers and the details
 * of who prints. PrintedByOf gathers those details from the program context beforehand.
 * SubstitutePlaceholders then builds a table of placeholder, condition and value, and walks the
 * text once, replacing the first row that matches and applies at each position. FaceAmountText
 * formats the face amount for one of the rows.
 */
#include "print/text/text_placeholders.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/base/money_text.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/print_strings.h"
#include "frame/core/program_context.h"
#include "frame/core/trimmed_text.h"

namespace {

// Only a to z are folded to capitals; other bytes, accented letters included, must be equal.
bool MatchesAt(const std::string& text, size_t at, const char* placeholder) {
    size_t n = std::strlen(placeholder);
    // This keeps the loop inside the text: "$1" at the very end is too short for "$1$" and does
    // not match.
    if (at + n > text.size()) return false;
    for (size_t i = 0; i < n; ++i) {
        char a = text[at + i], b = placeholder[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
        if (a != b) return false;
    }
    return true;
}

// The value is a function so that it is worked out only when its row is used, as with the state
// lookup.
struct Row {
    const char* placeholder;
    std::function<bool()> applies;
    std::function<std::string()> value;
};

}  // namespace

std::string FaceAmountText(const char* faceDigits) {
    // Going through a number drops the leading zeros, and digits that cannot be read count as 0.
    const double face = std::strtod(FieldText(faceDigits, 9).c_str(), nullptr);
    // A zero face prints the dollar sign alone.
    return "$" + (face == 0 ? std::string() : MoneyText::Amount(face, 0));
}

// The size and rating filters are not filled here; "$14$" and "$15$" print what the caller puts
// into them.
PrintedBy PrintedByOf(const ProgramContext& context) {
    PrintedBy by;
    by.agency = Trimmed(FieldText(context.Agency, sizeof context.Agency));
    by.agent = Trimmed(FieldText(context.Agent, sizeof context.Agent));
    by.date = PrintDateText(context);
    by.french = context.IsFrench != 0;
    return by;
}

std::string SubstitutePlaceholders(const std::string& text, const TPick5Header& header, const PrintedBy& printedBy,
                                   int pageNum, int maxPages) {
    // Trimming makes a field of blanks count as no name, which decides between the "$CName$" rows
    // and "$9$".
    const std::string name = Trimmed(FieldText(header.ClientName, sizeof(header.ClientName)));
    const bool named = !name.empty();
    auto always = [] { return true; };
    auto yesNo = [](bool flag) { return std::string(flag ? "Y" : "N"); };
    // Row order matters for "$22$" and "$23$": the conditional rows come first, and the later ones
    // with empty text remove the placeholder when the flag is off. " Page $4$" begins with a
    // space, so it is met before the "$4$" inside it. The functions hold references to locals and
    // parameters, so the table must not outlive this call.
    const std::array<Row, 25> rows{{
        {" Page $4$", always, [&] { return "\x03Page " + std::to_string(pageNum); }},
        {"$99$", always, [&] { return printedBy.date; }},
        {"$1$", always, [&] { return printedBy.agency; }},
        {"$2$", always, [&] { return printedBy.agent; }},
        {"$3$", always, [&] { return name; }},
        {"$4$", always, [&] { return std::to_string(pageNum); }},
        {"$5$", always, [&] { return std::to_string(maxPages); }},
        {"$6$", always,
         [&] {
             char state[64] = {};
             Util::LocGetStateText(printedBy.french, header.StateNum, state);
             return FieldText(state, sizeof(state));
         }},
        {"$7$", always, [&] { return std::to_string(header.ActualAge); }},
        {"$8$", always, [&] { return std::to_string(header.NearestAge); }},
        {"$CNameC$", [&] { return named; }, [&] { return name + ","; }},
        {"$CName$", [&] { return named; }, [&] { return name; }},
        {"$9$", [&] { return !named; }, [&] { return std::string(header.Male ? "M" : "F"); }},
        {"$10$", always, [&] { return yesNo(header.Smoker); }},
        {"$11$", always, [&] { return yesNo(header.Pref); }},
        {"$12$", always, [&] { return yesNo(header.Plus); }},
        {"$20$", always, [&] { return Util::GetPrintString(printedBy.french, header.Male ? PS_MALE : PS_FEMALE); }},
        {"$21$", always,
         [&] { return (header.Smoker ? "" : "Non-") + Util::GetPrintString(printedBy.french, PS_SMOKER); }},
        {"$22$", [&] { return bool(header.Pref); },
         [&] { return Util::GetPrintString(printedBy.french, PS_PREFERRED); }},
        {"$23$", [&] { return bool(header.Plus); }, [] { return std::string("Plus"); }},
        {"$22$", always, [] { return std::string(); }},
        {"$23$", always, [] { return std::string(); }},
        {"$13$", always, [&] { return FaceAmountText(header.FaceAmount); }},
        {"$14$", always, [&] { return printedBy.sizeFilter; }},
        {"$15$", always, [&] { return printedBy.ratingFilter; }},
    }};
    std::string out;
    out.reserve(text.size() + 64);
    size_t i = 0;
    while (i < text.size()) {
        const Row* hit = nullptr;
        // Every placeholder in the table begins with one of these two characters; a row beginning
        // with another would never be tried unless it is added here.
        if (text[i] == '$' || text[i] == ' ') {
            for (const Row& row : rows) {
                if (MatchesAt(text, i, row.placeholder) && row.applies()) {
                    hit = &row;
                    break;
                }
            }
        }
        if (hit) {
            out += hit->value();
            // The step is the placeholder's length, not the value's: "$4$" on page 12 moves on by
            // 3 and writes 2 characters.
            i += std::strlen(hit->placeholder);
        } else {
            // A placeholder whose row does not apply is copied one character at a time, so its
            // closing dollar sign can open the next. With a client name, "$9$1$" becomes "$9"
            // followed by the agency.
            out += text[i++];
        }
    }
    return out;
}
