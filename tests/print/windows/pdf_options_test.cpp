// The PDF and e-mail options in the program ini's "Prm" section, and the
// form's enabled controls.

#include "print/windows/pdf_options_model.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "frame/core/program_context.h"
#include "frame/core/named_settings.h"
#include "print/windows/pdf_options_form.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

// Checks how the PDF and e-mail options travel between the model, the form and the program's
// settings. SetUp writes the demo set and starts the program before any test body runs, and a
// failed start ends the test there. Store writes the options and LoadDefaults reads them, falling
// back to built-in values where nothing is stored. Some tests go around the model and read or
// write single entries through Util.
class PdfOptions : public FrameTest {
protected:
    void SetUp() override {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
    }
};

TEST_F(PdfOptions, DefaultsWithNothingStored) {
    PdfOptionsModel options(context_);
    options.LoadDefaults();
    EXPECT_EQ(options.Subject, "Your Insurance Quotations from {Agency}");
    EXPECT_EQ(options.Body, PdfOptionsDefaultBody());
    EXPECT_EQ(options.Body.size(), 7u);
    EXPECT_TRUE(options.AllowPDFCreate);
    EXPECT_TRUE(options.AllowPDFemail);
    EXPECT_FALSE(options.AutoOpen);
    EXPECT_EQ(options.EmailMethodIndex, PdfOptionsModel::Other);
}

TEST_F(PdfOptions, StoredBodyAndChoicesComeBack) {
    PdfOptionsModel stored(context_);
    // The blank middle line has to come back too, or the paragraphs of the mail would run
    // together.
    stored.Body = {"Dear {Client1},", "", "Regards"};
    stored.Subject = "Quotes";
    stored.AutoOpen = true;
    stored.AllowPDFCreate = false;
    stored.EmailMethodIndex = PdfOptionsModel::Outlook;
    stored.Store();
    // A second model, so what it holds can come only from the settings.
    PdfOptionsModel loaded(context_);
    loaded.LoadDefaults();
    EXPECT_EQ(loaded.Body, stored.Body);
    EXPECT_EQ(loaded.Subject, "Quotes");
    EXPECT_TRUE(loaded.AutoOpen);
    EXPECT_FALSE(loaded.AllowPDFCreate);
    EXPECT_EQ(loaded.EmailMethodIndex, PdfOptionsModel::Outlook);
    // The fallback passed is true, so false shows that the key was really written.
    EXPECT_FALSE(Util::LoadPrmBool(TestProgram::Context(), -1, Util::FORCENOTOUTLOOK, true));
}

TEST_F(PdfOptions, BothForceKeysSelectOutlook) {
    // The two keys contradict each other; with both set, Outlook wins.
    Util::SavePrmBool(TestProgram::Context(), -1, Util::FORCENOTOUTLOOK, true);
    Util::SavePrmBool(TestProgram::Context(), -1, Util::FORCEOUTLOOK, true);
    PdfOptionsModel options(context_);
    options.LoadDefaults();
    EXPECT_EQ(options.EmailMethodIndex, PdfOptionsModel::Outlook);
}

TEST_F(PdfOptions, UntickingMailDisablesItsControlsAndHidesTheMenuItems) {
    TPDFOptions form(context_);
    form.show();
    // Both start as true, so a false below can come only from the callback.
    bool fileItems = true, mailItems = true;
    form.Model().OnMenuItemsVisible = [&](bool file, bool mail) {
        fileItems = file;
        mailItems = mail;
    };
    form.findChild<QCheckBox*>("AllowPDFemail")->setChecked(false);
    EXPECT_FALSE(form.findChild<QLineEdit*>("Subject")->isEnabled());
    EXPECT_FALSE(form.findChild<QPlainTextEdit*>("Body")->isEnabled());
    EXPECT_FALSE(form.findChild<QGroupBox*>("gbEmailMethod")->isEnabled());
    EXPECT_TRUE(fileItems);
    EXPECT_FALSE(mailItems);
    // The two ticks act separately: the file items stayed visible when mail was unticked and go
    // only now.
    form.findChild<QCheckBox*>("AllowPDFCreate")->setChecked(false);
    EXPECT_FALSE(form.findChild<QCheckBox*>("AutoOpen")->isEnabled());
    EXPECT_FALSE(fileItems);
    form.findChild<QPlainTextEdit*>("Body")->setPlainText("one\ntwo\nthree");
    form.Store();
    // Index -1 holds the number of body lines, and the lines themselves count from 0, so the third
    // is at index 2.
    EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), -1, Util::PDFEMAILBODY, 0), 3);
    EXPECT_EQ(Util::LoadPrmStr(TestProgram::Context(), 2, Util::PDFEMAILBODY, ""), "three");
    EXPECT_FALSE(Util::LoadPrmBool(TestProgram::Context(), -1, Util::PDFALLOWEMAIL, true));
}

}  // namespace
