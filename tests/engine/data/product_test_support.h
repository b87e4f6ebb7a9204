/*
 * Stands in for the engine in tests: the code under test asks an EngineContext for its data
 * folder, options and files, and TestEngineContext answers from public fields that a test sets
 * directly. Category and company data are absent until LoadCategories or LoadCompanies reads them,
 * so dataFolder has to be set first.
 */
#pragma once
// Shared by the product file and product index tests: an engine stand-in and
// small helpers for fixtures written by the project's own writers.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/data/category_file.h"
#include "engine/data/category_writer.h"
#include "engine/data/company_info.h"
#include "engine/data/engine_context.h"
#include "tests/support/error_text.h"

namespace product_test {

class TestEngineContext : public EngineContext {
public:
    // Names are appended directly, so it must end with a separator.
    std::string dataFolder;
    bool canadian = false;
    char modeChar = '0';
    _Options options;
    TInfoRec info{};
    bool clientMale[5] = {true, true, true, true, true};
    bool unisex = false;
    std::unique_ptr<_WinCatBinIn> categories;
    const TWinCat* currentCategory = nullptr;
    std::unique_ptr<CompInfoData_> companies[2];
    std::vector<std::string> openedCategoryFiles;
    // The engine's kept category files; none unless a test sets one.
    CategoryFileCache* categoryFiles = nullptr;

    const char* DataFolder() override { return dataFolder.c_str(); }
    bool IsCanadian() override { return canadian; }
    char ModeChar() override { return modeChar; }
    _Options& QuoteOptions() override { return options; }
    TInfoRec& InfoRec() override { return info; }
    // Numbers outside 0 to 4 count as male instead of reading past the array.
    bool ClientMale(int client) override { return client >= 0 && client < 5 ? clientMale[client] : true; }
    bool CheckUnisexState(const TFraggle&) override { return unisex; }
    _WinCatBinIn* CategoryFile() override { return categories.get(); }
    std::unique_ptr<_WinCatBinIn> OpenCategoryFile(char set, char filter) override {
        // Set '0' gives ZEB.PRM; another set replaces the M, so '2' gives ZEB.PR2.
        std::string name = dataFolder + (set == '0' ? std::string("ZEB.PRM") : std::string("ZEB.PR") + set);
        // Noted before the file is opened, so an attempt that fails is listed too.
        openedCategoryFiles.push_back(name);
        return std::make_unique<_WinCatBinIn>(name.c_str(), filter);
    }
    void SetCurrentCategory(const TWinCat* category) override { currentCategory = category; }
    const CompInfoData_* CompanyInfo(bool french) override { return companies[french ? 1 : 0].get(); }
    CategoryFileCache* CategoryFiles() override { return categoryFiles; }

    // Reads the engine's category file from the data folder.
    void LoadCategories() { categories = OpenCategoryFile('0', category_format::OwnCategoriesFilter); }
    // Indexes COMPANY.DAT or COMPANYF.DAT of the data folder.
    void LoadCompanies(bool french) {
        FileDataNodeIn node;
        auto info = std::make_unique<CompInfoData_>();
        info->OpenFile(node, dataFolder.c_str(), french);
        info->BuildIndex(node, french);
        // Stored only after both steps have succeeded, so an exception leaves the earlier data in
        // place.
        companies[french ? 1 : 0] = std::move(info);
    }
};

inline TWinCat MakeCategory(char letter, const char* name) {
    TWinCat category{};
    // Copies at most one byte less than the field; the zeroed last byte ends even a name that is
    // cut.
    std::strncpy(category.Name, name, sizeof category.Name - 1);
    category.Letter = letter;
    category.ForMorva = 'Y';
    category.SpecialCase = 'N';
    category.SpecialCaseLetter = '0';
    return category;
}

}  // namespace product_test
