/*
 * Groups a company's product lines into list entries and keeps the last chosen products valid
 * across a rebuild. Build fills all the tables together, and ProdIndex and ProdLink map between
 * lines and entries. The lookups return a marker instead of failing when the index is outside the
 * tables.
 */
#include "quote/single/single_product_list.h"

namespace {

std::string FirstThree(const std::string& code) { return code.substr(0, 3); }

}  // namespace

char SingleProductList::CategoryOf(int line) const {
    return line >= 0 && line < static_cast<int>(CompCat.size()) ? CompCat[static_cast<size_t>(line)] : '~';
}

int SingleProductList::LinkOf(int entry) const {
    return entry >= 0 && entry < static_cast<int>(ProdLink.size()) ? ProdLink[static_cast<size_t>(entry)] : -1;
}

int SingleProductList::EntryOf(int line) const {
    return line >= 0 && line < static_cast<int>(ProdIndex.size()) ? ProdIndex[static_cast<size_t>(line)] : -1;
}

std::string SingleProductList::LineCode(int line) const {
    return line >= 0 && line < static_cast<int>(lineCodes.size()) ? lineCodes[static_cast<size_t>(line)] : std::string();
}

void SingleProductList::Build(const std::vector<ProductLine>& lines) {
    const int remembered[2] = {lastProduct[0], lastProduct[1]};
    // Has to be read before CompCat is refilled, as it looks up the old table.
    const char rememberedCat = CategoryOf(lastProduct[0]);
    entries.clear();
    codes.clear();
    const size_t count = lines.size();
    CompCat.assign(count, '~');
    lineCodes.assign(count, {});
    ProdIndex.assign(count, -1);
    ProdLink.assign(count, -1);
    lastProduct[0] = lastProduct[1] = 0;

    for (size_t i = 0; i < count; ++i) {
        const ProductLine& line = lines[i];
        CompCat[i] = line.letter;
        lineCodes[i] = line.code;
        // Only the line directly before is compared, so equal families that are not adjacent get
        // separate entries. Lines A/ABC1, A/ABC2, B/XYZ1 give two entries, ProdIndex 0, 0, 1 and
        // ProdLink 0, 2, -1.
        const bool sameFamily =
            i > 0 && line.letter == lines[i - 1].letter && FirstThree(line.code) == FirstThree(lines[i - 1].code);
        if (sameFamily && !entries.empty()) {
            ProdIndex[i] = static_cast<int16_t>(entries.size() - 1);
        } else {
            const size_t entry = entries.size();
            entries.push_back(line.name);
            codes.push_back(line.code);
            ProdLink[entry] = static_cast<int16_t>(i);
            ProdIndex[i] = static_cast<int16_t>(entry);
            if (line.letter == rememberedCat && (i == 0 || line.letter != lines[i - 1].letter))
                lastProduct[0] = lastProduct[1] = static_cast<int>(i);
        }
        if (static_cast<int>(i) == remembered[0]) {
            lastProduct[0] = remembered[0];
            lastProduct[1] = remembered[1];
            if (line.letter != rememberedCat) {
                for (size_t j = 0; j < i; ++j)
                    if (CompCat[j] == rememberedCat) {
                        lastProduct[0] = lastProduct[1] = static_cast<int>(j);
                        break;
                    }
            }
        }
    }
}

int SingleProductList::SetProductListFromLastProduct() {
    if (lastProduct[0] < 0 || lastProduct[0] >= static_cast<int>(CompCat.size())) lastProduct[0] = 0;
    const int entry = EntryOf(lastProduct[0]);
    // After the correction above an entry is missing only when there are no lines; 0 is returned
    // then too.
    return entry < 0 ? 0 : entry;
}
