// The forms library without widgets: the record format, the catalogue and its
// index, the class table, the server lists, the fetch rule, the list's rows
// and the e-mail templates.

#include <gtest/gtest.h>

#include <filesystem>

#include "forms/core/form_classes.h"
#include "forms/core/form_email_templates.h"
#include "forms/record/form_record.h"
#include "forms/core/forms_catalogue.h"
#include "forms/core/forms_list.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "tests/frame/core/frame_fixture.h"
#include "frame/core/frame_exception.h"

namespace {

// Gives the line without its line end. Text for forms.dat needs "\r\n" added, while the list takes
// the lines as they are.
std::string Record(const std::string& code, const std::string& type, const std::string& cat,
                   const std::string& states, const std::string& date, const std::string& file,
                   const std::string& description) {
    return SetFormInfo({code, type, cat, states, date, file, description});
}

// An index line as the engine writes it: "%08d|%s|%40s\n".
class FormsFolder : public FrameTest {
protected:
    // Makes the folder that FormsIni lies in, for the tests that write defaults or the last
    // category there.
    FormsFolder() {
        folder_.MakeFolder("Forms");
    }
    // The forms ini the catalogue keeps the last category in.
    static constexpr const char* FormsIni = "Forms\\forms.prm";
};

// --- records -------------------------------------------------------------

TEST(FormRecord, ParsesEachFormOfTheCategoryField) {
    // The category field may be absent. When the third field starts with neither "**" nor "==", as
    // "AL,NY" in the first case, it is taken as the states and the category becomes "**". "==" is
    // read as "**", and a lone "**" gains a comma. Bars after the file name belong to the
    // description, and a line that ends early leaves the remaining fields empty.
    struct Case {
        const char* line;
        FormRecord expected;
    } cases[] = {
        {"CCCC|N|AL,NY|2015/01|app.pdf|Application|Fill in online",
         {"CCCC", "N", "**", "AL,NY", "2015/01", "app.pdf", "Application|Fill in online"}},
        {"CCCC|S|==,LI,DI|??|2015/01|svc.pdf|Service", {"CCCC", "S", "**,LI,DI", "??", "2015/01", "svc.pdf", "Service"}},
        {"CCCC|S|**,LI,DI|??|2015/01|svc.pdf|Service", {"CCCC", "S", "**,LI,DI", "??", "2015/01", "svc.pdf", "Service"}},
        {"CCCC|O|**|AL|2015/01|x.pdf|X", {"CCCC", "O", "**,", "AL", "2015/01", "x.pdf", "X"}},
        {"CCCC|O|**,|AL|2015/01|x.pdf|X", {"CCCC", "O", "**,", "AL", "2015/01", "x.pdf", "X"}},
        {"CC", {"CC", "", "**", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        const FormRecord r = GetFormInfo(c.line);
        const FormRecord& e = c.expected;
        // Compared as one list, so a failure prints the seven fields together with the line they
        // came from.
        EXPECT_EQ(std::vector<std::string>({r.CompCode, r.FormType, r.FormCat, r.StateCode, r.FormDate, r.FormName,
                                            r.FormDesc}),
                  std::vector<std::string>(
                      {e.CompCode, e.FormType, e.FormCat, e.StateCode, e.FormDate, e.FormName, e.FormDesc}))
            << c.line;
    }
}

// The first write turns "==" into "**"; from then on reading and writing no longer change the
// line. The fetch rule needs this, because it keeps such lines in FormLoc.dat.
TEST(FormRecord, SetFormInfoWritesTheCategoriesAsTheyAreAndParsesBack) {
    const FormRecord parsed = GetFormInfo("CCCC|S|==,LI,DI|??|2015/01|svc.pdf|Service");
    const std::string written = SetFormInfo(parsed);
    EXPECT_EQ(written, "CCCC|S|**,LI,DI|??|2015/01|svc.pdf|Service");
    const FormRecord again = GetFormInfo(written);
    EXPECT_EQ(SetFormInfo(again), written);
    // Without categories "**" is written and comes back as "**,": the same selection.
    const FormRecord none = GetFormInfo("CCCC|N|AL|2015/01|a.pdf|A");
    EXPECT_EQ(GetFormInfo(SetFormInfo(none)).FormCat, "**,");
    // Code that compares categories has to normalise them first, since "**" and "**," differ as
    // strings.
    EXPECT_EQ(NormalisedCategories("**,"), NormalisedCategories(none.FormCat));
}

// A name is refused if it holds a slash of either kind, a colon or a control character, or if it
// is empty, "." or "..". Blanks are allowed. For the code the length alone isn't enough: "../A"
// has four characters and is still refused.
TEST(FormRecord, OnlyASingleFileNameAndAFourCharacterCodeMakeAPath) {
    struct Case {
        const char* name;
        bool safe;
    } names[] = {{"app.pdf", true},   {"my form.pdf", true}, {"../x.pdf", false}, {"..", false},
                 {"a/b.pdf", false},  {"a\\b.pdf", false},   {"C:x.pdf", false},  {"", false},
                 {"a\tb.pdf", false}, {".", false}};
    for (const Case& c : names) EXPECT_EQ(IsSafeFormFileName(c.name), c.safe) << c.name;
    EXPECT_TRUE(IsFormCompanyCode("HRBV"));
    EXPECT_FALSE(IsFormCompanyCode("HRB"));
    EXPECT_FALSE(IsFormCompanyCode("../A"));
    EXPECT_FALSE(IsFormCompanyCode("HRBVX"));
}

// Letters, digits and "-", "_", ".", "~" pass unchanged. "%" itself becomes %25, so text must be
// escaped once only: a second pass would turn %20 into %2520.
TEST(FormRecord, AddressPartsAreEscaped) {
    EXPECT_EQ(UrlEscaped("my form.pdf"), "my%20form.pdf");
    EXPECT_EQ(UrlEscaped("a#b?c&d%e+f.pdf"), "a%23b%3Fc%26d%25e%2Bf.pdf");
    EXPECT_EQ(UrlEscaped("Plain-1_2~.PDF"), "Plain-1_2~.PDF");
}

// --- catalogue -----------------------------------------------------------

TEST_F(FormsFolder, FormsCatalogueGivesEachCompanyItsByteRange) {
    // Positions 0 and 500: the first company's bytes 0 to 499, the second's 500 to the end.
    std::string forms = Record("AAAA", "N", "**", "AL", "1", "a1.pdf", "A one") + "\r\n";
    // Fills the first range to exactly 500 bytes: the record with its line end, then a line of
    // "x", with 2 bytes kept back for the line end that closes it. BBBB therefore starts at byte
    // 500, as the index says.
    forms += std::string(500 - forms.size() - 2, 'x') + "\r\n";
    forms += Record("BBBB", "S", "**", "AL", "1", "b1.pdf", "B one") + "\r\n";
    folder_.WriteFile("forms.dat", forms);
    folder_.WriteFile("FORMSIND.DAT", IndexLine(0, "AAAA", "Alpha Life") + IndexLine(500, "BBBB", "Beta Life"));
    FormsCatalogue catalogue(".\\", FormsIni);
    ASSERT_TRUE(catalogue.LoadCodes("AAAA"));
    ASSERT_EQ(catalogue.CurrentCompCode.size(), 2u);
    // The length of the filler line: its text ends at byte 498 and it starts just after the first
    // line end. The range is cut into lines without a look at their content, so a line that is no
    // record is kept too.
    EXPECT_EQ(catalogue.CurrentCompCode[1], std::string(500 - 2 - (forms.find("\r\n") + 2), 'x'));
    ASSERT_TRUE(catalogue.LoadCodes("BBBB"));
    EXPECT_EQ(catalogue.CurrentCompCode, std::vector<std::string>({Record("BBBB", "S", "**", "AL", "1", "b1.pdf", "B one")}));
    // Row 0 of the list box and entry 1 of the index are the same company here, so the two
    // numberings can't be exchanged.
    EXPECT_EQ(catalogue.GetListBox1CompCode(0), "BBBB");
    // The name keeps the padding of its 40-character field: 31 blanks and the 9 characters of
    // "Beta Life".
    EXPECT_EQ(catalogue.GetCompName(1), std::string(31, ' ') + "Beta Life");
}

// Lookups work without LoadCodes. An unknown code gives -1, and passing that straight on to
// GetCompCode gives an empty string, as does 2, one past the last entry.
TEST_F(FormsFolder, FormsCatalogueCompanyCodesOutsideTheIndexAreEmpty) {
    folder_.WriteFile("forms.dat", "");
    // The closing line with the 0x1a end-of-file mark must not become a third company.
    folder_.WriteFile("FORMSIND.DAT", IndexLine(0, "AAAA", "A") + IndexLine(0, "BBBB", "B") + "\x1a\r\n");
    FormsCatalogue catalogue(".\\", FormsIni);
    EXPECT_EQ(catalogue.GetCompCodeIndex("BBBB"), 1);
    EXPECT_EQ(catalogue.GetCompCodeIndex("CCCC"), -1);
    EXPECT_EQ(catalogue.FormPrm.size(), 2u);
    EXPECT_EQ(catalogue.GetCompCode(-1), "");
    EXPECT_EQ(catalogue.GetCompCode(2), "");
    EXPECT_EQ(catalogue.GetCompCode(0), "AAAA");
}

// AAAA runs from its own position to that of BBBB in a file of 100 bytes. 101 ends past the file,
// 50 to 10 runs backwards, and 200 to 300 lies wholly outside; each must throw and not read a
// wrong range.
TEST_F(FormsFolder, FormsCatalogueRefusesIndexPositionsOutsideFormsDat) {
    folder_.WriteFile("forms.dat", std::string(100, 'x'));
    struct Case {
        long first, second;
    } cases[] = {{0, 101}, {50, 10}, {200, 300}};
    for (const Case& c : cases) {
        folder_.WriteFile("FORMSIND.DAT", IndexLine(c.first, "AAAA", "A") + IndexLine(c.second, "BBBB", "B"));
        // A new object for each case, so that no index from the case before is still in memory.
        FormsCatalogue catalogue(".\\", FormsIni);
        EXPECT_THROW(catalogue.LoadCodes("AAAA"), FrameException) << c.first << " " << c.second;
    }
}

TEST_F(FormsFolder, FormsCatalogueReadsACompanyOnceAndKeepsTheLastOnAnUnknownCode) {
    folder_.WriteFile("forms.dat", Record("AAAA", "N", "**", "AL", "1", "a.pdf", "A") + "\r\n");
    folder_.WriteFile("FORMSIND.DAT", IndexLine(0, "AAAA", "A"));
    FormsCatalogue catalogue(".\\", FormsIni);
    ASSERT_TRUE(catalogue.LoadCodes("AAAA"));
    // With the file gone, the second LoadCodes can succeed only from the lines already in memory.
    std::filesystem::remove(folder_.PathOf("forms.dat"));
    EXPECT_TRUE(catalogue.LoadCodes("AAAA"));
    // A failed load returns false before it touches the lines held, so they and LastLoadCode still
    // belong together.
    EXPECT_FALSE(catalogue.LoadCodes("ZZZZ"));
    EXPECT_EQ(catalogue.CurrentCompCode.size(), 1u);
    EXPECT_EQ(catalogue.LastLoadCode, "AAAA");
}

TEST_F(FormsFolder, FormsCatalogueListsTheCompanysCategoriesAfterShowAll) {
    folder_.WriteFile("forms.dat", Record("AAAA", "N", "**", "AL", "1", "a.pdf", "A") + "\r\n");
    folder_.WriteFile("FORMSIND.DAT", IndexLine(0, "AAAA", "A"));
    FormsCatalogue without(".\\", FormsIni);
    without.LoadCodes("AAAA");
    EXPECT_EQ(without.Categories, std::vector<std::string>({"**|Show All Categories"}));
    // Only the lines of the loaded company count: BBBB's is left out, and the other two keep the
    // order of the file.
    folder_.WriteFile("formscat.dat", "AAAA|A*|New Business\r\nBBBB|AP|Other\r\nAAAA|AP|Applications\r\n");
    // Written before the second catalogue is loaded, which reads it back. The number counts "Show
    // All Categories" as 0, so 2 is "AP|Applications".
    IniFile(FormsIni).WriteInteger("LastCatUsed", "USED", 2);
    FormsCatalogue with(".\\", FormsIni);
    with.LoadCodes("AAAA");
    EXPECT_EQ(with.Categories,
              std::vector<std::string>({"**|Show All Categories", "A*|New Business", "AP|Applications"}));
    EXPECT_EQ(with.CategoryIndex, 2);
    EXPECT_EQ(with.Cat, "**");
}

// Backslashes become slashes, the blank line is skipped and the letter case of the host is kept. A
// "formsDataDirectory=" line goes to the data list alone; without one, the data list takes the
// forms servers. With no file both lists are empty.
TEST_F(FormsFolder, FormsCatalogueServerListsFromFormsweb) {
    struct Case {
        const char* file;
        std::vector<std::string> servers, data;
    } cases[] = {
        {"http:\\\\forms.example\\lib\r\nformsDataDirectory=https://Data.example/d\r\n\r\n",
         {"http://forms.example/lib"},
         {"https://Data.example/d"}},
        {"http:\\\\forms.example\\lib\r\n", {"http://forms.example/lib"}, {"http://forms.example/lib"}},
        {nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        // Clears away the file of the case before, which the last case would otherwise read.
        // Removing a file that isn't there is no error.
        std::filesystem::remove(folder_.PathOf("formsweb.dat"));
        if (c.file) folder_.WriteFile("formsweb.dat", c.file);
        FormsCatalogue catalogue(".\\", FormsIni);
        catalogue.TryDownloading(0);
        EXPECT_EQ(catalogue.ServerListBox, c.servers);
        EXPECT_EQ(catalogue.DataServerList, c.data);
    }
}

// --- classes -------------------------------------------------------------

TEST_F(FormsFolder, FormClassesFromTheFileOrBuiltIn) {
    // No formscls.dat exists yet, so this table falls back to the three built-in classes.
    FormClassTable builtIn;
    builtIn.Load("formscls.dat");
    ASSERT_EQ(builtIn.Classes().size(), 3u);
    EXPECT_EQ(builtIn.GetClassName("O"), "Other");
    EXPECT_EQ(builtIn.Classes()[0].background, 0x0000ffffu);
    EXPECT_EQ(builtIn.Classes()[2].foreground, 0x00008000u);
    EXPECT_EQ(builtIn.GetClassName("S"), "Service");

    // The fields are letter, foreground, background and name, with colours in hex with or without
    // "0x". The second blank after "A" makes an empty foreground, so each later field moves up by
    // one and the second colour ends up in the name.
    folder_.WriteFile("formscls.dat",
                      "# comment\r\nA  0x00ff0000 0x0000FFFF All Forms Here\r\nB 00ff00 ff0000 Bee\r\n#late\r\n");
    FormClassTable table;
    table.Load("formscls.dat");
    ASSERT_EQ(table.Classes().size(), 3u);
    EXPECT_EQ(table.GetClassName("A"), "0x0000FFFF All Forms Here");  // single blanks separate the fields
    EXPECT_EQ(table.Classes()[1].foreground, 0x00ff00u);
    EXPECT_EQ(table.Classes()[1].background, 0xff0000u);
    // A "#" line is skipped at the top of the file but makes a class further down. That class has
    // no letter it could be found by.
    EXPECT_EQ(table.Classes()[2].name, "#late");
    EXPECT_EQ(table.Find('#'), nullptr);
    EXPECT_EQ(table.GetClassName("Z"), "");
}

// The ini keeps one yes or no per class under the class's name, so renaming a class loses its
// saved default. GetDefaults returns false until the ini has something to give.
TEST_F(FormsFolder, FormClassesDefaultsFromTheFormsIni) {
    FormClassTable table;
    table.Load("formscls.dat");
    IniFile ini(FormsIni);
    EXPECT_FALSE(table.GetDefaults(ini));
    ini.WriteBool("Classes", "Service", true);
    EXPECT_TRUE(table.GetDefaults(ini));
    EXPECT_TRUE(table.Classes()[2].ticked);
    // The built-in order is Other, Normal, Service, so this ticks Other while Service keeps the
    // tick it was given above.
    table.Classes()[0].ticked = true;
    table.SaveDefaults(ini);
    EXPECT_TRUE(ini.ReadBool("Classes", "Other", false));
    // The fallback is true, so false proves that the key was written: classes without a tick are
    // saved too.
    EXPECT_FALSE(ini.ReadBool("Classes", "Normal", true));
}

// --- the list ------------------------------------------------------------

class FormsListTest : public ::testing::Test {
protected:
    // Only N and S are known here; a form of another class falls under "Unknown".
    FormsListTest() { classes_.LoadLines({"N 0 ffffff Normal", "S 0 ffffff Service"}); }
    // Makes one form per letter of types. Every second form carries category LI, the third is for
    // NY only, and the file names count down while the descriptions count up. With "NNSN" form 1
    // is f4.pdf and form 4 is f1.pdf, so sorting by file name turns the list round.
    std::vector<std::string> Lines(const std::string& types) {
        std::vector<std::string> lines;
        for (size_t i = 0; i < types.size(); ++i)
            lines.push_back(Record("CCCC", std::string(1, types[i]), i % 2 ? "**,LI" : "**", i == 2 ? "NY" : "AL,NY",
                                   "1", "f" + std::to_string(types.size() - i) + ".pdf", "Form " + std::to_string(i + 1)));
        // A line of another company at the end, which Build must leave out in every test.
        lines.push_back(Record("DDDD", "N", "**", "AL", "1", "other.pdf", "Not this company"));
        return lines;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const FormsRow& row : list_.Rows()) texts.push_back(row.text);
        return texts;
    }
    FormClassTable classes_;
    FormsList list_;
};

// A heading is set whenever the class changes, so N gets two. Headings start with "_" and the
// class letter, forms with the letter and "_". The numbers count forms only: form 3 stands in row
// 4.
TEST_F(FormsListTest, HeadingsStartEachRunOfAClass) {
    list_.Build(Lines("NNSN"), "CCCC", "??", "**", false, classes_, {});
    EXPECT_EQ(Texts(), std::vector<std::string>({"_NNormal", "N_   1)  Form 1", "N_   2)  Form 2", "_SService",
                                                 "S_   3)  Form 3", "_NNormal", "N_   4)  Form 4"}));
    // In a heading the name field holds the class name, in a form the file name.
    EXPECT_EQ(list_.Row(3).name, "Service");
    EXPECT_EQ(list_.Row(6).name, "f1.pdf");
}

// From ten on the number has one blank before it in place of three, so the text after it starts
// one column earlier. Code that needs the description can't cut at a fixed column.
TEST_F(FormsListTest, RowsFromTenCarryOneBlankAndUnknownClassesAreNamed) {
    list_.Build(Lines("NNNNNNNNNX"), "CCCC", "??", "**", false, classes_, {});
    EXPECT_EQ(list_.Row(9).text, "N_   9)  Form 9");
    EXPECT_EQ(list_.Row(10).text, "_XUnknown");
    EXPECT_EQ(list_.Row(11).text, "X_ 10)  Form 10");
}

// Sorting is on so that headings don't count. AL drops form 3. A form with plain "**" belongs to
// every category, so LI finds all four and DI only forms 1 and 3; AL with DI leaves form 1.
TEST_F(FormsListTest, StateAndCategoryFilters) {
    struct Case {
        const char* state;
        const char* cat;
        size_t forms;
    } cases[] = {{"??", "**", 4}, {"AL", "**", 3}, {"NY", "**", 4}, {"??", "LI", 4}, {"??", "DI", 2}, {"AL", "DI", 1}};
    for (const Case& c : cases) {
        list_.Build(Lines("NNNN"), "CCCC", c.state, c.cat, true, classes_, {});
        EXPECT_EQ(list_.Rows().size(), c.forms) << c.state << " " << c.cat;
    }
}

TEST_F(FormsListTest, SortedHasNoHeadingsAndEveryRowInFileNameOrder) {
    // The last argument is asked by file name whether a form starts ticked.
    list_.Build(Lines("NNSN"), "CCCC", "??", "**", true, classes_,
                [](const std::string& file) { return file == "f2.pdf"; });
    std::vector<std::string> names;
    for (const FormsRow& row : list_.Rows()) names.push_back(row.name);
    EXPECT_EQ(names, std::vector<std::string>({"f1.pdf", "f2.pdf", "f3.pdf", "f4.pdf"}));
    // The number still comes from the catalogue's order, so the first row reads 4.
    EXPECT_EQ(list_.Row(0).text, "N_   4)  Form 4");
    EXPECT_EQ(list_.FirstTicked(), 1);
}

// The search starts below the given row, goes on from the top and takes the given row last; -1
// starts at row 0. It ignores letter case and looks at file names as well, which is how "f1.PDF"
// finds row 6 from row 6.
TEST_F(FormsListTest, SearchWrapsToRowZeroAndMayHitTheCurrentRow) {
    list_.Build(Lines("NNSN"), "CCCC", "??", "**", false, classes_, {});
    EXPECT_EQ(list_.Search("form 2", -1), 2);
    EXPECT_EQ(list_.Search("form", 2), 4);
    EXPECT_EQ(list_.Search("FORM 1", 4), 1);
    EXPECT_EQ(list_.Search("f1.PDF", 6), 6);
    EXPECT_EQ(list_.Search("nothing", 3), -1);
}

TEST_F(FormsListTest, TickBoxesOfHeadingsAndForms) {
    list_.Build(Lines("NNSN"), "CCCC", "??", "**", false, classes_, {});
    list_.ClickTickBox(0);  // the heading passes its tick to its run only
    EXPECT_TRUE(list_.Row(0).ticked && list_.Row(1).ticked && list_.Row(2).ticked);
    EXPECT_FALSE(list_.Row(4).ticked || list_.Row(6).ticked);
    // Row 5 heads the second run of N, which holds row 6 alone.
    list_.ClickTickBox(5);
    EXPECT_TRUE(list_.Row(6).ticked);
    list_.ClickTickBox(6);  // unticking a form unticks every heading of its class above it
    EXPECT_FALSE(list_.Row(0).ticked || list_.Row(5).ticked || list_.Row(6).ticked);
    EXPECT_TRUE(list_.Row(1).ticked);
    // With true the ticked forms are chosen and the row given doesn't matter. With false it is
    // that row alone, and a heading gives nothing. Headings are never among the chosen rows, even
    // when ticked.
    EXPECT_EQ(list_.ChosenRows(true, -1), std::vector<int>({1, 2}));
    EXPECT_EQ(list_.ChosenRows(false, 0), std::vector<int>());
    EXPECT_EQ(list_.ChosenRows(false, 4), std::vector<int>({4}));
    classes_.Classes()[1].ticked = true;
    // Sets every row from its class, so the ticks on rows 1 and 2 are lost and both the heading
    // and the form of Service gain one.
    list_.LoadFromClasses(classes_);
    EXPECT_EQ(list_.ChosenRows(true, -1), std::vector<int>({4}));
    EXPECT_TRUE(list_.Row(3).ticked);
}

// The description starts after the ")" and its two blanks, whatever the width of the number. The
// first bar splits it from the comment; the text for mail keeps both parts.
TEST(FormsList, RowTextsForMailAndCopy) {
    const FormsRow row{"N_   1)  Life|Term", "abc.pdf", false};
    EXPECT_EQ(row.MailDescription(), "Life|Term");
    EXPECT_EQ(row.Description(), "Life");
    EXPECT_EQ(row.Comment(), "Term");
    EXPECT_EQ((FormsRow{"N_ 12)  Plain", "p.pdf", false}).Comment(), "");
}

// --- e-mail templates ----------------------------------------------------

class EmailTemplatesTest : public FrameTest {
protected:
    EmailTemplatesTest() : editor_(".\\") {}
    // The name goes first because NameChange chooses the template of that name, or none. The
    // subject and body are set after it, so they are what Replace stores.
    void Save(const std::string& name, const std::string& subject, std::vector<std::string> body) {
        editor_.NameChange(name);
        editor_.subject = subject;
        editor_.body = std::move(body);
        editor_.Replace();
    }
    FormEmailTemplates editor_;
};

TEST_F(EmailTemplatesTest, EmailTemplatesSaveReplaceAndLoad) {
    editor_.Start();
    EXPECT_TRUE(editor_.names.empty());
    Save("First", "S1", {"a", "b"});
    Save("Second", "S2", {});
    // A template without a name is dropped: neither the list nor the stored count grows.
    Save("", "lost", {"x"});
    EXPECT_EQ(editor_.names, std::vector<std::string>({"First", "Second"}));
    IniFile ini = editor_.FormsemlIni();
    // "BodyCount" is the number of the last line, so -1 is an empty body and 0 is one line. A
    // missing key is a third case, checked at the end.
    EXPECT_EQ(ini.ReadInteger("BodyCount", "2", 0), -1);
    EXPECT_EQ(ini.ReadInteger("Count", "General", 0), 2);
    // Saving under a listed name replaces that template, whichever was chosen.
    editor_.selected = 1;
    Save("First", "S1b", {"c"});
    EXPECT_EQ(editor_.names.size(), 2u);
    // _LoadNum counts from 1 like the sections of the ini, while selected counts from 0.
    editor_._LoadNum(1);
    EXPECT_EQ(editor_.subject, "S1b");
    EXPECT_EQ(editor_.body, std::vector<std::string>({"c"}));
    editor_._LoadNum(2);
    EXPECT_TRUE(editor_.body.empty());
    // No "BodyCount": one empty line.
    ini.DeleteKey("BodyCount", "2");
    editor_._LoadNum(2);
    EXPECT_EQ(editor_.body, std::vector<std::string>({""}));
}

// Deleting moves the later templates down and keeps the chosen position where it can: with "Two"
// gone from position 1, "Three" stands there and is loaded.
TEST_F(EmailTemplatesTest, EmailTemplatesDeleteLastOnlyAndNone) {
    Save("One", "1", {"1"});
    Save("Two", "2", {"2"});
    Save("Three", "3", {"3"});
    editor_.NameChange("Two");
    editor_.Delete();
    EXPECT_EQ(editor_.names, std::vector<std::string>({"One", "Three"}));
    EXPECT_EQ(editor_.selected, 1);
    EXPECT_EQ(editor_.subject, "3");
    editor_.Delete();  // the last: the new last is chosen
    EXPECT_EQ(editor_.names, std::vector<std::string>({"One"}));
    EXPECT_EQ(editor_.selected, 0);
    EXPECT_EQ(editor_.subject, "1");
    editor_.NameChange("new one");  // nothing chosen: Delete does nothing
    editor_.Delete();
    EXPECT_EQ(editor_.names.size(), 1u);
    editor_.NameChange("One");
    editor_.Delete();  // the only one: the editor is empty
    EXPECT_TRUE(editor_.names.empty());
    EXPECT_TRUE(editor_.subject.empty() && editor_.body.empty());
    // The fallback -5 tells a stored 0 from a missing key.
    EXPECT_EQ(editor_.FormsemlIni().ReadInteger("Count", "General", -5), 0);
}

// Without a Formseml.prm, Start makes one from Formseml.new, so the delivered file has to be
// written before Start is called.
TEST_F(EmailTemplatesTest, EmailTemplatesStartFromTheDeliveredFileAndLoadTextFiles) {
    IniFile delivered("Formseml.new");
    delivered.WriteInteger("Count", "General", 1);
    delivered.WriteString("Names", "1", "Delivered");
    editor_.Start();
    EXPECT_TRUE(folder_.Exists("Formseml.prm"));
    EXPECT_EQ(editor_.names, std::vector<std::string>({"Delivered"}));
    folder_.MakeFolder("letters");
    folder_.WriteFile("letters/Welcome.letter.txt", "Hello\r\n\r\nBye\r\n");
    ASSERT_TRUE(editor_.LoadFromFile(folder_.PathOf("letters/Welcome.letter.txt")));
    // Only the last extension is cut off, so a dot inside the file name stays in the subject.
    EXPECT_EQ(editor_.subject, "Welcome.letter");
    // The empty line in the middle is kept, and the line end after "Bye" adds no further line.
    EXPECT_EQ(editor_.body, std::vector<std::string>({"Hello", "", "Bye"}));
}

}  // namespace
