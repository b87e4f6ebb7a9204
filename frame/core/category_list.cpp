/*
 * Turns rate categories into list rows and, in the same pass, into the lines of an HTML drop-down
 * list. EngineCategories supplies the input and the language from the running engine, and
 * BuildCategoryListing works on whatever pointers it is given, without touching the engine.
 */
#include "frame/core/category_list.h"

#include <cstring>
#include <set>

#include "engine/api/api_state.h"
#include "engine/data/category_file.h"
#include "engine/quote/lookup/engine.h"
#include "frame/core/trimmed_text.h"

CategoryListing BuildCategoryListing(const std::vector<const TWinCat*>& categories, bool french) {
    CategoryListing listing;
    listing.html.push_back("<SELECT name=\"NewCategory\">");
    // Letters that already have an option; a repeated letter still gets its row.
    std::set<char> written;
    const TWinCat* with10 = nullptr;
    const TWinCat* with20 = nullptr;
    const TWinCat* with30 = nullptr;
    for (size_t j = 0; j < categories.size(); ++j) {
        const TWinCat& category = *categories[j];
        if (category.SpecialCase == 'Y' && (category.SpecialCaseLetter == 'M' || category.SpecialCaseLetter == 'C'))
            continue;
        const std::string name = french ? FieldText(category.FName, sizeof category.FName)
                                        : FieldText(category.Name, sizeof category.Name);
        const std::string key(1, category.Letter);
        // The index counts skipped categories too, so it fits the caller's vector and not the
        // position in rows.
        listing.rows.push_back({name, key, static_cast<int>(j)});

        const bool has20 = name.find("20") != std::string::npos;
        // Tests with20 before it is set below, so only the first listed name containing "20" is
        // marked SELECTED.
        const std::string option = (has20 && !with20 ? "<OPTION SELECTED value=\"" : "<OPTION value=\"") + key +
                                   "\">" + name + "</OPTION>";
        if (!with10 && name.find("10") != std::string::npos) with10 = &category;
        if (!with20 && has20) with20 = &category;
        if (!with30 && name.find("30") != std::string::npos) with30 = &category;
        if (written.insert(category.Letter).second) listing.html.push_back(option);
    }
    // Needs a match for all three. Letters A, B and C give the value "Z:ABC#4", inside an HTML
    // comment that browsers ignore.
    if (with10 && with20 && with30) {
        listing.html.push_back("<!-- example of 10 verse 20 versus 30, with a maximum of 4 results");
        listing.html.push_back(std::string("<OPTION value=\"Z:") + with10->Letter + with20->Letter + with30->Letter +
                               "#4\">10 versus 20 versus 30</OPTION>");
        listing.html.push_back("-->");
    }
    listing.html.push_back("</SELECT>");
    return listing;
}

std::vector<const TWinCat*> EngineCategories(bool& french) {
    std::vector<const TWinCat*> categories;
    // Set before the early returns, so the caller's flag is defined without an engine too.
    french = false;
    _Engine* engine = ApiEngine();
    if (!engine) return categories;
    french = engine->IsPrintingFrench();
    const _WinCatBinIn* file = engine->CategoryFile();
    if (!file) return categories;
    // Stores the engine's pointers, not copies of the records.
    for (int i = 0; i < file->GetCount(); ++i) categories.push_back(file->GetCategory(i));
    return categories;
}
