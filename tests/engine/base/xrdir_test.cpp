/*
 * Checks folder listing and wildcard matching against real files in a temporary folder. List
 * drives the search in the order it needs, FindFirst once and then FindNext until it answers
 * false, and collects the found names.
 */
#include "engine/base/xrdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {
std::vector<std::string> List(const char* pattern) {
    std::vector<std::string> names;
    xrdir dir;
    for (bool more = dir.FindFirst(pattern); more; more = dir.FindNext())
        names.emplace_back(dir.FoundName());
    return names;
}
}  // namespace

TEST(XrDir, ListsMatchingRegularFilesWithoutCase) {
    TempFolder folder;
    folder.Enter();
    folder.WriteFile("b.dis", "");
    folder.WriteFile("A.DIS", "");
    folder.WriteFile("c.dat", "");
    folder.WriteFile(".hidden.dis", "");
    folder.MakeFolder("folder.dis");
    folder.WriteFile("Sub/x.Dis", "");

    // The dot file, the folder and the file one level down are left out. A.DIS is expected before
    // b.dis, so the order counts too.
    EXPECT_EQ(List("*.dis"), (std::vector<std::string>{"A.DIS", "b.dis"}));
    EXPECT_EQ(List("SUB\\*.DIS"), std::vector<std::string>{"x.Dis"});
    EXPECT_EQ(List("*.xyz"), std::vector<std::string>{});
    EXPECT_EQ(List("missing\\*.dis"), std::vector<std::string>{});
}

TEST(XrDir, WildcardsMatchLikeWindows) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A ? needs exactly one character, so comp.d0? refuses COMP.D0, while *.* accepts noext though
    // it has no dot.
    const Case cases[] = {
        {"*.dis", "COMP.DIS", true}, {"*.dis", "comp.dist", false}, {"comp.d0?", "COMP.D0A", true},
        {"comp.d0?", "COMP.D0", false}, {"*", "anything", true},    {"*.*", "noext", true},
        {"a*b*c", "aXbYbZc", true},     {"a*b*c", "aXbYbZ", false}, {"ZEB.PR?", "zeb.prm", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatchNoCase(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}
