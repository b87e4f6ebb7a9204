// Fetching forms: the rule that keeps Forms\<code>\ and Forms\FormLoc.dat
// current, the server walk, the checks on names from the catalogue, and the
// whole path from ticked rows through a server on 127.0.0.1 to the mail.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "updates/core/download_htm.h"
#include "forms/core/form_email_templates.h"
#include "forms/record/form_record.h"
#include "forms/core/forms_catalogue.h"
#include "forms/core/forms_window_model.h"
#include "frame/core/frame_services.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "platform/mail_hand_off.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/support/test_program.h"

namespace {

// A view that draws nothing and never reports a cancel, so a transfer run with it ends by success
// or by a failure of the transfer itself.
class QuietView : public DownloadProgressView {
public:
    void Prepare(const std::string&) override {}
    void Show() override {}
    void Hide() override {}
    void Update(uint32_t, uint32_t, const std::string&, const std::string&) override {}
    bool Canceled() override { return false; }
};

// Stands in for the hand-off to a mail program: it keeps a copy of each message for the test to
// read and reports success, with the draft path emptied so that no earlier value reaches the
// caller.
class RecordingMail : public MailHandOff {
public:
    bool Send(const MailMessage& message, std::string& draftPath) override {
        sent.push_back(message);
        draftPath.clear();
        return true;
    }
    std::vector<MailMessage> sent;
};

class FormsFetch : public FrameTest {
protected:
    FormsFetch() {
        folder_.MakeFolder("Forms");
    }

    // One company's catalogue and a catalogue object over it that fetches
    // with a recorder: each address asked, the file written with "pdf".
    void Catalogue(const std::vector<FormRecord>& records) {
        // One line per record in the order given, so a test decides the order of the catalogue by
        // the order of its list.
        std::string forms;
        for (const FormRecord& r : records) forms += SetFormInfo(r) + "\r\n";
        folder_.WriteFile("forms.dat", forms);
        // Position 0 with no second company gives AAAA the whole of forms.dat.
        folder_.WriteFile("FORMSIND.DAT", IndexLine(0, "AAAA", "Alpha Life"));
        folder_.WriteFile("formsweb.dat", "http://forms.example/lib\r\n");
        // Pins the start of the server walk to the first server, so the addresses asked can be
        // compared exactly.
        catalogue_.firstServer = [](size_t) { return size_t{0}; };
        catalogue_.prompter = &prompter_;
        // The stream is a temporary that closes at the end of its statement, so the file is
        // complete on disk before true is returned.
        catalogue_.download = [this](const std::string& address, const std::string& file) {
            asked_.push_back(address);
            std::ofstream(file, std::ios::binary) << "pdf";
            return true;
        };
        // The files above must exist before this call reads them. A failed ASSERT here leaves only
        // this helper; the test that called it runs on.
        ASSERT_TRUE(catalogue_.LoadCodes("AAAA"));
    }

    QuietView view_;
    // Built before the constructor's body makes the Forms folder and before a test writes its
    // files, which is why the reading is left to Catalogue().
    FormsCatalogue catalogue_{".\\", "Forms\\forms.prm"};
    std::vector<std::string> asked_;
};

// The category is given as "**," because a plain "**" comes back from parsing in that form. The
// line written from this record is then the same before and after a parse, and can be compared
// with FormLoc.dat directly.
const FormRecord kApp{"AAAA", "N", "**,", "AL", "2026/11", "app.pdf", "Application"};

// The steps build on one another: each one meets the file and the FormLoc.dat that the step before
// left behind, so their order can't be changed.
TEST_F(FormsFetch, ChangedDatesAndMissingFilesAreFetchedUnchangedPresentOnesNot) {
    FormRecord changed = kApp;
    changed.FormDate = "2026/12";
    Catalogue({kApp});
    const std::string line = SetFormInfo(kApp) + "\r\n";
    struct Step {
        const char* what;
        const FormRecord* catalogue;  // the catalogue's record before the step
        bool removeFile;
        size_t fetches;
        std::string formLoc;
    } steps[] = {
        {"first use", &kApp, false, 1, line},
        {"unchanged and present", &kApp, false, 0, line},
        {"missing file: fetched and recorded again", &kApp, true, 1, line + line},
        {"changed date: fetched, the first entry takes it", &changed, false, 1,
         SetFormInfo(changed) + "\r\n" + line},
    };
    for (const Step& step : steps) {
        // Replaces the loaded lines in memory, so the new date is seen without writing and reading
        // forms.dat again.
        catalogue_.CurrentCompCode = {SetFormInfo(*step.catalogue)};
        if (step.removeFile) std::filesystem::remove(folder_.PathOf("Forms/AAAA/app.pdf"));
        // Cleared for each step, so the count is that step's own and the address checked after the
        // loop is the one asked in the last step.
        asked_.clear();
        EXPECT_TRUE(catalogue_.FetchForms("AAAA", {"app.pdf"})) << step.what;
        EXPECT_EQ(asked_.size(), step.fetches) << step.what;
        // The missing file adds a second, equal entry although the date is the same. The changed
        // date then rewrites the first entry only, and the second keeps 2026/11.
        EXPECT_EQ(folder_.ReadFile("Forms/FormLoc.dat"), step.formLoc) << step.what;
        EXPECT_TRUE(folder_.Exists("Forms/AAAA/app.pdf")) << step.what;
    }
    EXPECT_EQ(asked_, std::vector<std::string>({"http://forms.example/lib/AAAA/app.pdf"}));
}

// The blank becomes %20 and "#" becomes %23, since a bare "#" would end the path of the address.
// The file keeps the catalogue's spelling, because later lookups use that name.
TEST_F(FormsFetch, NamesAreEscapedInTheAddressAndKeptOnDisk) {
    const FormRecord odd{"AAAA", "N", "**", "AL", "1", "my form#1.pdf", "Odd"};
    Catalogue({odd});
    EXPECT_TRUE(catalogue_.FetchForms("AAAA", {"my form#1.pdf"}));
    EXPECT_EQ(asked_, std::vector<std::string>({"http://forms.example/lib/AAAA/my%20form%231.pdf"}));
    EXPECT_TRUE(folder_.Exists("Forms/AAAA/my form#1.pdf"));
}

// A refused name is reported and passed over: no address is asked for it, the next form is still
// fetched and the result is true. A failed transfer, in contrast, ends the whole action.
TEST_F(FormsFetch, ACatalogueNameThatLeavesTheFolderWritesNothing) {
    const FormRecord bad{"AAAA", "N", "**", "AL", "1", "../x.pdf", "Escape"};
    Catalogue({bad, kApp});
    EXPECT_TRUE(catalogue_.FetchForms("AAAA", {"../x.pdf", "app.pdf"}));
    EXPECT_EQ(asked_, std::vector<std::string>({"http://forms.example/lib/AAAA/app.pdf"}));
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "Unable to download form Escape (../x.pdf) from Internet");
    // Where "../x.pdf" would land when joined to Forms/AAAA.
    EXPECT_FALSE(folder_.Exists("Forms/x.pdf"));
    EXPECT_EQ(folder_.ReadFile("Forms/FormLoc.dat"), SetFormInfo(kApp) + "\r\n");
}

TEST_F(FormsFetch, AFailedTransferLeavesNoFileAndEndsTheAction) {
    LoopbackHttpServer server;
    server.Serve("/lib/AAAA/app.pdf", {200, "%PDF", 500, ""});
    Catalogue({kApp, {"AAAA", "N", "**", "AL", "1", "b.pdf", "B"}});
    folder_.WriteFile("formsweb.dat", "ftp://forms.example/lib\r\n" + server.Url("/lib") + "\r\n");
    // Emptied first, so that the list holds just what the rewritten formsweb.dat yields.
    catalogue_.ServerListBox.clear();
    catalogue_.LoadFormsWebDat();
    // Puts the real transfer in place of the recorder, so this test counts requests at the server
    // and not in asked_.
    catalogue_.download = [this](const std::string& a, const std::string& f) { return Util::Download_HTM(a, f, view_); };
    EXPECT_FALSE(catalogue_.FetchForms("AAAA", {"app.pdf", "b.pdf"}));
    EXPECT_FALSE(folder_.Exists("Forms/AAAA/app.pdf"));
    // Nothing is recorded for a failed form. An entry here would make a later fetch take the form
    // as current by its date.
    EXPECT_FALSE(folder_.Exists("Forms/FormLoc.dat"));
    // One request in all: app.pdf isn't asked for again and b.pdf is never reached.
    EXPECT_EQ(server.Requests(), 1);
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "Unable to download form Application (app.pdf) from Internet");
}

// From index 1 of three the walk goes 1, 2, 0: it wraps at the end and stops before it would come
// back to its start.
TEST_F(FormsFetch, EachServerIsTriedOnceFromTheFirstChosen) {
    Catalogue({kApp});
    catalogue_.ServerListBox = {"http://one.example", "http://two.example", "http://three.example"};
    catalogue_.firstServer = [](size_t) { return size_t{1}; };
    catalogue_.download = [this](const std::string& address, const std::string&) {
        asked_.push_back(address);
        // The failure is what sends the walk on to the next server.
        return false;
    };
    EXPECT_FALSE(catalogue_.GetFormdownload("AAAA", "app.pdf", false));
    EXPECT_EQ(asked_, std::vector<std::string>({"http://two.example/AAAA/app.pdf", "http://three.example/AAAA/app.pdf",
                                                "http://one.example/AAAA/app.pdf"}));
    EXPECT_FALSE(catalogue_.FailureOccurred);
}

// Two ticked forms fetched from a server on 127.0.0.1 and e-mailed with a template.
TEST_F(FormsFetch, TickedFormsAreFetchedAndMailedWithTheTemplate) {
    // Comes first, because the forms.dat and formsweb.dat written below must replace whatever the
    // demo set holds.
    WriteDemoSet();
    folder_.WriteFile("forms.dat", SetFormInfo({"HRBV", "N", "**", "AL,NY", "2026/12", "abc.pdf", "Life|Term"}) +
                                       "\r\n" +
                                       SetFormInfo({"HRBV", "N", "**", "AL", "2026/12", "term form.pdf", "Term app"}) +
                                       "\r\n" + SetFormInfo({"HRBV", "S", "**", "AL", "2026/12", "s.pdf", "Service"}) +
                                       "\r\n");
    // Without entries both ticked forms count as not yet fetched.
    std::filesystem::remove(folder_.PathOf("Forms/FormLoc.dat"));
    LoopbackHttpServer server;
    server.Serve("/forms/HRBV/abc.pdf", {200, "%PDF abc", 0, ""});
    // The path is registered in its escaped form, as the request carries it, while the file on
    // disk has the blank.
    server.Serve("/forms/HRBV/term%20form.pdf", {200, "%PDF term", 0, ""});
    folder_.WriteFile("formsweb.dat", server.Url("/forms") + "\r\n");
    ASSERT_EQ(StartProgram(), 0);  // the engine writes FORMSIND.DAT from the catalogue
    ProgramContext context = TestProgram::Context();
    context.formsiniFile = "Forms\\forms.prm";
    RecordingMail mail;
    IniFile templates("Formseml.prm");
    templates.WriteInteger("Count", "General", 1);
    templates.WriteString("Names", "1", "Forms");
    templates.WriteString("Subjects", "1", "Your forms");
    // The number of the last body line, not a count: 0 means the single line "0", and an empty
    // body is stored as -1.
    templates.WriteInteger("BodyCount", "1", 0);
    templates.WriteString("Body_1", "0", "{formlist}");
    FormEmailTemplates editor(context.cwd);

    FormsWindowModel model(".\\", context, {&prompter_, nullptr, nullptr, &mail, &view_});
    model.editor = &editor;
    model.Create();
    model.SurpressAgree = true;
    model.CompCode = "HRBV";
    model.InitializeFormDataIfNeeded(0);
    ASSERT_EQ(model.list.Count(), 5);  // two headings, three forms
    // Row 0 is the first heading, so rows 1 and 2 are the two forms of class N. The service form
    // in row 4 stays unticked, and the server has no reply set up for it.
    model.list.SetTicked(1, true);
    model.list.SetTicked(2, true);
    model.HandleSelected(FormsWindowModel::Action::Email);

    EXPECT_EQ(folder_.ReadFile("Forms/HRBV/abc.pdf"), "%PDF abc");
    EXPECT_EQ(folder_.ReadFile("Forms/HRBV/term form.pdf"), "%PDF term");
    // The catalogue had "**" and the entries have "**,": the record was parsed and written anew,
    // not copied as a line.
    EXPECT_EQ(folder_.ReadFile("Forms/FormLoc.dat"), "HRBV|N|**,|AL,NY|2026/12|abc.pdf|Life|Term\r\n"
                                                     "HRBV|N|**,|AL|2026/12|term form.pdf|Term app\r\n");
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].subject, "Your forms");
    // The bar inside a description is widened to " | " for the mail, and one more line end follows
    // the list.
    EXPECT_EQ(mail.sent[0].body, "(abc.pdf) Life | Term\n(term form.pdf) Term app\n\n");
    EXPECT_EQ(mail.sent[0].attachments,
              std::vector<std::string>({folder_.PathOf("Forms/HRBV/abc.pdf"), folder_.PathOf("Forms/HRBV/term form.pdf")}));
    // The text after << is evaluated only when the check fails, so boxes[0] isn't touched while
    // the list is empty.
    EXPECT_TRUE(prompter_.boxes.empty()) << prompter_.boxes[0].text;
}

}  // namespace
