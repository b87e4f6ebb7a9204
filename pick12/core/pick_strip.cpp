/*
 * Builds the texts of the product strip and of the client line from the store's records. Load
 * makes one row per column with company, product, class text and class code, and counts the
 * classes as it goes. A negative view client means both clients: client 0 then supplies the names
 * and client 1 adds its class to the same row. The label functions below work from a header alone,
 * and ClientLine joins them into one line.
 */
#include "pick12/core/pick_strip.h"

#include <cstdlib>

#include "engine/base/money_text.h"
#include "frame/core/print_strings.h"
#include "frame/core/text_routines.h"
#include "frame/core/trimmed_text.h"
#include "pick12/core/pick_store.h"

namespace PickStripText {

// The leading blank lets two clients' codes be joined as they are, for example " Pf R+".
std::string ClassCode(bool pref, bool plus) {
    if (pref) return plus ? " P+" : " Pf";
    return plus ? " R+" : " Rg";
}

namespace {

// The class text of one client's column: the extra information's rate
// category, else the text the flags make.
std::string ClassText(Pick12Store& store, int client, int column, const _ColHeader& heading, bool smoker, bool french) {
    TPick5ExtraInfo extra{};
    // An empty rate category counts as none, so the text then comes from the flags just as when
    // the column has no extra information.
    if (store.ExtraInfo(client, column, extra)) {
        const std::string category = TrimmedField(extra.RateCategory, sizeof extra.RateCategory);
        if (!category.empty()) return category;
    }
    return Util::BuildPPStr(french, heading.Pref != 0, heading.Plus != 0, smoker);
}

}  // namespace

PickStrip Load(Pick12Store& store, int viewClient, int columns, bool french) {
    PickStrip strip;
    const int client = viewClient < 0 ? 0 : viewClient;
    const bool both = viewClient < 0;
    const TPick5Header header = store.Header(client);
    // For a single client this is just a copy of the first header; it is read only when both are
    // shown.
    const TPick5Header second = both ? store.Header(1) : header;
    for (int k = 0; k < columns && k < Pick5Columns; ++k) {
        PickStripRow row;
        const _ColHeader heading = store.ColumnInfo(client, k);
        row.valid = heading.Valid != 0;
        if (!row.valid) {
            // An empty column still gets a row, so that row k keeps standing for column k.
            row.cells = {" ", " ", " ", ""};
            strip.rows.push_back(row);
            continue;
        }
        // Columns count from 0 but are shown from 1: k = 0 gives "1) " and the company name.
        row.cells[0] = std::to_string(k + 1) + ") " + TrimmedField(heading.P5CompName, sizeof heading.P5CompName);
        TPick5ExtraInfo extra{};
        std::string product;
        // In French the family name is passed over and the filed product name is used, which also
        // serves when the family name is empty.
        if (!french && store.ExtraInfo(client, k, extra))
            product = TrimmedField(extra.ProductFamName, sizeof extra.ProductFamName);
        if (product.empty()) product = TrimmedField(heading.P5ProdName, sizeof heading.P5ProdName);
        row.cells[1] = product;
        row.cells[2] = ClassText(store, client, k, heading, header.Smoker != 0, french);
        row.cells[3] = ClassCode(heading.Pref != 0, heading.Plus != 0);
        if (both) {
            const _ColHeader other = store.ColumnInfo(1, k);
            const std::string otherText = ClassText(store, 1, k, other, second.Smoker != 0, french);
            // Equal class texts appear once and differing ones are joined by a slash, whereas the
            // codes below are always given for both clients.
            if (otherText != row.cells[2]) row.cells[2] += " / " + otherText;
            row.cells[3] += ClassCode(other.Pref != 0, other.Plus != 0);
        }
        // The counts follow the flags of the client whose heading was read, so with both clients
        // shown each product counts once, by client 0's class.
        if (heading.Pref) {
            ++(heading.Plus ? strip.counts.prefplus : strip.counts.pref);
        } else {
            ++(heading.Plus ? strip.counts.regplus : strip.counts.reg);
        }
        strip.rows.push_back(row);
    }
    return strip;
}

std::string FaceText(const char* face, size_t size) {
    // A product filed without a face keeps an empty field: the sign alone.
    const std::string digits = FieldText(face, size);
    if (digits.empty()) return "$";
    // The field is text, so it is turned into a number first and then written with no decimals.
    return "$" + MoneyText::Amount(std::strtod(digits.c_str(), nullptr), 0);
}

std::string FaceLabel(const TPick5Header& header) {
    return "Face Amount " + FaceText(header.FaceAmount, sizeof header.FaceAmount);
}

std::string AgeLabel(const TPick5Header& header) {
    return "Age Last: " + std::to_string(header.ActualAge) + "  Nearest " + std::to_string(header.NearestAge);
}

std::string SexAndClass(const TPick5Header& header, bool french) {
    std::string klass;
    if (header.Pref)
        klass = Util::GetPrintString(french, PS_PREFERRED) + (header.Plus ? " Plus" : "");
    else if (header.Plus) klass = " Plus";
    const std::string smoker = (header.Smoker ? " " : " Non-") + Util::GetPrintString(french, PS_SMOKER);
    // The class stands before the smoker text in English and after it in French.
    return Util::GetPrintString(french, header.Male ? PS_MALE : PS_FEMALE) + (french ? smoker + klass : klass + smoker);
}

// Both ages must be 255; one alone does not make a marker.
bool IsBatchMarker(const TPick5Header& header) { return header.ActualAge == 255 && header.NearestAge == 255; }

}  // namespace PickStripText

std::string PickStripText::ClientLine(const TPick5Header& header, bool french) {
    return TrimmedField(header.ClientName, sizeof header.ClientName) + "  " + FaceText(header.FaceAmount, sizeof header.FaceAmount) +
           "  " + AgeLabel(header) + "  " + SexAndClass(header, french);
}
