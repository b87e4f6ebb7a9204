// The category file (ZEB.PRM): read with and without the own-categories filter,
// then every category looked up by index and letter.

#include "engine/base/exception_error.h"
#include "engine/data/category_file.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("ZEB.PRM", data, size);
    for (char filter : {category_format::OwnCategoriesFilter, '\0'}) {
        try {
            _WinCatBinIn categories("ZEB.PRM", filter);
            for (int i = 0; i < categories.GetCount(); ++i) {
                TWinCat* category = categories.GetCategory(i);
                categories.FindByLetter(category->Letter);
                categories.FindSecondByLetter(category->Letter);
                categories.GetNameFromILetter(categories.GetILetter(i));
            }
        } catch (const ExceptionError&) {
        }
    }
    return 0;
}
