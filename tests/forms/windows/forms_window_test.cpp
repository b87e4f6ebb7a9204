// The company forms window and the company information window on Qt's
// offscreen platform, over the demo data set.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <cstring>
#include <fstream>
#include <sstream>

#include <QMouseEvent>
#include <QToolTip>

#include "forms/windows/company_forms_form.h"
#include "forms/windows/company_info_form.h"
#include "forms/windows/form_email_form.h"
#include "forms/windows/forms_windows.h"
#include "frame/core/frame_services.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "engine/quote/lookup/document_hook.h"
#include "platform/ini_file.h"
#include "platform/mail_hand_off.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/recording_opener.h"
#include "tests/support/test_program.h"

namespace {

// Drives the two windows with sent mouse, key and wheel events and checks their rows, files and
// messages. Both fixtures write the demo set before they start the program, because the windows
// are built from its context. A test then sets a company code, shows the window, acts on it, and
// reads the result from the window's model or from recorders that take the place of message boxes,
// the file opener, launched programs, the mail program and the page viewer. Row numbers used
// across the forms tests refer to the ten rows listed in the first one.
class FormsWindow : public FrameTest {
protected:
    void SetUp() override {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        // The editor comes first because the forms window is given a plain pointer to it.
        editor_ = std::make_unique<TFormEmail1>(TestProgram::Context().cwd);
        form_ = std::make_unique<TCompanyFormUnit>(TestProgram::Context(),
                                                   FormsWindowModel::Services{&prompter_, &launcher_, &opener_},
                                                   editor_.get());
        // Answers with agree_ instead of a box and keeps the lines, so a test can count how often
        // the question was asked. agree_ is read through this when the question comes, so a test
        // may still change it after SetUp, before Show.
        form_->Model().askAgreement = [this](const std::vector<std::string>& lines) {
            agreements_.push_back(lines);
            return agree_;
        };
        form_->Model().SurpressAgree = false;
    }
    void TearDown() override {
        // The window holds a plain pointer to the editor, so it has to go before the editor does.
        form_.reset();
        editor_.reset();
    }
    void Show(const std::string& code) {
        // The code has to be in place before show(), since opening the window is what asks for the
        // agreement and fills the list for that company.
        form_->CompCode() = code;
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }
    // visualRect gives viewport coordinates, so events aimed with this rectangle must be sent to
    // the list's viewport() and not to the list itself.
    QRect RowRect(int row) const {
        return form_->DisplayList()->visualRect(form_->ListModel()->index(row));
    }
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        for (const FormsRow& row : form_->Model().list.Rows()) texts.push_back(row.text);
        return texts;
    }

    RecordingOpener opener_;
    RecordingLauncher launcher_;
    // Members are destroyed in reverse order, so form_ goes before editor_ and before the two
    // recorders it has pointers to.
    std::unique_ptr<TFormEmail1> editor_;
    std::unique_ptr<TCompanyFormUnit> form_;
    std::vector<std::vector<std::string>> agreements_;
    bool agree_ = true;
};

TEST_F(FormsWindow, OpensTheDemoCatalogueUnderClassHeadingsAfterTheAgreement) {
    QElapsedTimer timer;
    timer.start();
    Show("HRBV");
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(form_->windowTitle(), "Harborview Life forms for Quote all states");
    EXPECT_EQ(form_->ComboBox1()->count(), 3);
    EXPECT_EQ(form_->ComboBox1()->currentText().trimmed(), "Harborview Life");
    // Three headings (rows 0, 4 and 8) and seven forms make ten rows. The class letter stands
    // second on a heading ("_N") and first on a form ("N_"), the numbers run on across the
    // headings, and the text after "|" is the form's comment.
    EXPECT_EQ(RowTexts(), std::vector<std::string>({"_NNew Business", "N_   1)  Life Application|Fill in online",
                                                    "N_   2)  Health Questionnaire", "N_   3)  Paramedical Exam Request",
                                                    "_SPolicy Service", "S_   4)  Change of Beneficiary",
                                                    "S_   5)  Claimant's Statement|Send with a death certificate",
                                                    "S_   6)  Term Conversion Request", "_OOther",
                                                    "O_   7)  Illustration Signature Page"}));
    EXPECT_EQ(RowRect(0).height(), FormsListDelegate::HeadingHeight);
    EXPECT_EQ(RowRect(1).height(), FormsListDelegate::FormHeight);
    ASSERT_EQ(agreements_.size(), 1u);
    EXPECT_EQ(agreements_[0].size(), 10u);
    // "Harborview Life" is 15 characters long, so this compares just the end of the first line,
    // where the company is named.
    EXPECT_EQ(agreements_[0][0].substr(agreements_[0][0].size() - 15), "Harborview Life");
    EXPECT_TRUE(form_->DisplayList()->isVisible());
    EXPECT_EQ(form_->FormCatcb()->count(), 7);  // "Show All Categories" and the company's six
    EXPECT_TRUE(form_->Button("EmailForms")->isEnabled());

    form_->hide();
    Show("HRBV");  // agreed once is enough
    EXPECT_EQ(agreements_.size(), 1u);
}

TEST_F(FormsWindow, DecliningTheAgreementHidesTheList) {
    agree_ = false;
    Show("NGMU");
    // The window itself still opens, as Show waits for it; refusing takes away the list and the
    // button that opens the chosen forms.
    EXPECT_FALSE(form_->DisplayList()->isVisible());
    EXPECT_FALSE(form_->Button("Button1")->isVisible());
}

TEST_F(FormsWindow, TickBoxesCheckAllAndTheSavedDefaults) {
    Show("HRBV");
    // The point works out as x = 8 at the row's middle height: with a centre at x = 150, 150 -
    // (150 - 8) = 8. That lands on the tick box at the left edge of heading row 4.
    QTest::mouseClick(form_->DisplayList()->viewport(), Qt::LeftButton, {}, RowRect(4).center() - QPoint(RowRect(4).center().x() - 8, 0));
    const FormsList& list = form_->Model().list;
    // Ticking a heading ticks its own class, here rows 5 to 7, and leaves the forms of the other
    // two classes alone.
    EXPECT_TRUE(list.Row(4).ticked && list.Row(5).ticked && list.Row(6).ticked && list.Row(7).ticked);
    EXPECT_FALSE(list.Row(1).ticked || list.Row(9).ticked);
    form_->Button("SaveDefault")->click();
    form_->Button("ClearAll")->click();
    // The defaults were saved before this clearing, so the rows that come back below can only come
    // from the saved set.
    EXPECT_TRUE(form_->Model().list.ChosenRows(true, -1).empty());
    form_->hide();
    Show("HRBV");
    // Chosen rows are forms only: heading row 4 was ticked as well but is not among them.
    EXPECT_EQ(form_->Model().list.ChosenRows(true, -1), std::vector<int>({5, 6, 7}));
    form_->CheckBox1()->click();
    // All seven forms are chosen; the three headings of the ten rows do not count.
    EXPECT_EQ(form_->Model().list.ChosenRows(true, -1).size(), 7u);
}

TEST_F(FormsWindow, OpenAndPrintHandTheFetchedFilesOn) {
    Show("HRBV");
    form_->Button("Button1")->click();
    // Nothing is ticked yet, so the click ends in a message. That it opened no file follows from
    // the exact list compared further down.
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "No Form has been selected!");
    form_->Model().list.SetTicked(1, true);
    form_->Button("Button1")->click();
    // Button5 prints: it starts "lp" with the file's path as the single argument, for the same
    // form that Button1 has just opened.
    form_->Button("Button5")->click();
    const std::string file = folder_.PathOf("Forms/HRBV/hrbv_app.pdf");
    EXPECT_EQ(opener_.opened, std::vector<std::string>({file}));
    ASSERT_EQ(launcher_.calls.size(), 1u);
    EXPECT_EQ(launcher_.calls[0].program, "lp");
    EXPECT_EQ(launcher_.calls[0].arguments, std::vector<std::string>({file}));
    // Double-clicking a heading does nothing; a form opens.
    auto doubleClick = [this](int row) {
        // A plain click goes first at the same point, as a user's double-click begins with one.
        QTest::mouseClick(form_->DisplayList()->viewport(), Qt::LeftButton, {}, RowRect(row).center());
        QTest::mouseDClick(form_->DisplayList()->viewport(), Qt::LeftButton, {}, RowRect(row).center());
    };
    doubleClick(0);
    // The one entry is still the file opened through Button1.
    EXPECT_EQ(opener_.opened.size(), 1u);
    // The row under the mouse decides, not the ticks: row 1 is the one ticked above, yet the file
    // of row 2 is opened.
    doubleClick(2);
    EXPECT_EQ(opener_.opened.back(), folder_.PathOf("Forms/HRBV/hrbv_hq.pdf"));
}

TEST_F(FormsWindow, SearchMovesToTheNextHitAndWrapsToTheTop) {
    Show("HRBV");
    form_->SearchString()->setText("change");
    QTest::keyClick(form_->SearchString(), Qt::Key_Return);
    // Lower-case "change" finds "Change of Beneficiary", so letter case does not matter.
    EXPECT_EQ(form_->DisplayList()->currentIndex().row(), 5);
    form_->SearchString()->setText("APP");
    QTest::keyClick(form_->SearchString(), Qt::Key_Return);
    // The search goes on from row 5, finds nothing in rows 6 to 9 and starts again at the top.
    EXPECT_EQ(form_->DisplayList()->currentIndex().row(), 1);  // hrbv_app.pdf, after wrapping
}

TEST_F(FormsWindow, TheWheelMovesTheSelectionInThisListOnly) {
    Show("HRBV");
    form_->DisplayList()->setCurrentIndex(form_->ListModel()->index(1));
    QWidget* viewport = form_->DisplayList()->viewport();
    const QPointF at = RowRect(1).center();
    // An angle of -120 is one notch of a common wheel turned towards the user; it moves the
    // selection by one row, from 1 to 2.
    QWheelEvent down(at, viewport->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &down);
    EXPECT_EQ(form_->DisplayList()->currentIndex().row(), 2);

    // The same notch sent to an ordinary list must scroll it and leave its current row alone. A
    // hundred rows in a height of 100 pixels make sure there is something to scroll.
    QListWidget other;
    for (int i = 0; i < 100; ++i) other.addItem(QString::number(i));
    other.resize(200, 100);
    other.show();
    other.setCurrentRow(0);
    QWheelEvent elsewhere(QPointF(10, 10), other.viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(other.viewport(), &elsewhere);
    EXPECT_EQ(other.currentRow(), 0);
    EXPECT_GT(other.verticalScrollBar()->value(), 0);
}

// Moving over a row with a comment shows it at once; a row without one
// leaves the hint as it was.
TEST_F(FormsWindow, TheRowsCommentShowsAtOnceWhenTheMouseMovesOverIt) {
    Show("HRBV");
    int withComment = -1;
    // Stops at the first row that has a comment, so the test does not depend on where the demo
    // catalogue puts it.
    for (int row = 0; row < form_->ListModel()->rowCount({}) && withComment < 0; ++row)
        if (!form_->Model().list.Row(row).Comment().empty()) withComment = row;
    ASSERT_GE(withComment, 0) << "the demo catalogue has a form with a comment";
    QWidget* viewport = form_->DisplayList()->viewport();
    const QPointF at = RowRect(withComment).center();
    // The event goes straight to the viewport and nothing waits afterwards, so a hint that came
    // only after the usual hover delay would fail the check below.
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), form_->Model().list.Row(withComment).Comment());
    // The hint belongs to the whole application, so it is taken down before another test looks at
    // it.
    QToolTip::hideText();
}

TEST_F(FormsWindow, SortByFilenameDropsTheHeadingsAndTheCommentHeadingUndoesIt) {
    Show("HRBV");
    form_->Button("SortByFilename")->click();
    // Ten rows less the three headings.
    EXPECT_EQ(form_->Model().list.Count(), 7);
    EXPECT_EQ(form_->Model().list.Row(0).name, "hrbv term conv.pdf");  // ordinal: a blank sorts before "_"
    // The button of the order in force is off and the other one is on; going back to the headings
    // reverses this.
    EXPECT_FALSE(form_->Button("SortByFilename")->isEnabled());
    EXPECT_TRUE(form_->Button("SortByDescription")->isEnabled());
    // The comment heading is found by its object name, so renaming Panel8 breaks this test.
    QTest::mouseClick(form_->findChild<QWidget*>("Panel8"), Qt::LeftButton);
    EXPECT_EQ(form_->Model().list.Count(), 10);
    EXPECT_TRUE(form_->Model().list.Row(0).Heading());
    EXPECT_TRUE(form_->Button("SortByFilename")->isEnabled());
}

TEST_F(FormsWindow, TheEmailEditorStartsANewTemplateFromATypedName) {
    TFormEmail1* editor = editor_.get();
    ASSERT_TRUE(editor);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    ASSERT_EQ(editor->Name()->count(), 2);  // the delivered templates
    EXPECT_FALSE(editor->Subject()->text().isEmpty());
    // With the whole name selected, the typed keys replace it instead of adding to it.
    editor->Name()->lineEdit()->selectAll();
    QTest::keyClicks(editor->Name()->lineEdit(), "Renewal");
    // No template is called "Renewal", so typing the name empties the subject and the text for a
    // new one.
    EXPECT_TRUE(editor->Subject()->text().isEmpty());
    EXPECT_TRUE(editor->Memo1()->toPlainText().isEmpty());
    editor->Subject()->setText("Your renewal");
    editor->Memo1()->setPlainText("Dear {client1},\n{formlist}");
    editor->Replace()->click();
    EXPECT_EQ(editor->Name()->count(), 3);
    EXPECT_EQ(editor->Name()->currentText(), "Renewal");
    IniFile ini("Formseml.prm");
    // Read back from the file to show that the template was stored; it is the third, hence key 3.
    EXPECT_EQ(ini.ReadString("Subjects", "3", ""), "Your renewal");
    // A text of two lines is stored with the number 1, one less than its lines. The default of 0
    // would not pass.
    EXPECT_EQ(ini.ReadInteger("BodyCount", "3", 0), 1);
    editor->hide();
    // The forms window offers the new template after the editor closed.
    Show("HRBV");
    // form_ was built in SetUp, when there were two templates, so the third shows that the list is
    // read again after that.
    EXPECT_EQ(form_->TemplateDropDown()->count(), 3);
}

// Keeps each message and reports success. The draft path is emptied because the caller passes it
// in to be filled.
class RecordingMail : public MailHandOff {
public:
    bool Send(const MailMessage& message, std::string& draftPath) override {
        sent.push_back(message);
        draftPath.clear();
        return true;
    }
    std::vector<MailMessage> sent;
};

// The library the program opens mails through the program's services, the
// mail program among them, read when the window is made.
TEST_F(FormsWindow, TheProgramsLibraryMailsTheTickedFormsThroughItsMail) {
    // mail and services are declared before forms, so they outlive the windows that use them.
    RecordingMail mail;
    FrameServices services{&prompter_, nullptr, &opener_, &launcher_};
    FormsWindows forms(TestProgram::Context(), services, nullptr);
    // Set only after forms was built and before the window is made: a copy of the services taken
    // in the constructor would lack this mail, and nothing would be recorded.
    services.mail = &mail;
    forms.CreateFormEmail();
    TCompanyFormUnit* library = forms.CompanyForms();
    ASSERT_NE(library, nullptr);
    // This window is not the fixture's form_, so it needs its own answer, given before show() asks
    // the question.
    library->Model().askAgreement = [](const std::vector<std::string>&) { return true; };
    library->CompCode() = "HRBV";
    library->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(library));
    library->Model().list.SetTicked(1, true);
    library->Button("EmailForms")->click();
    // On failure the last message box is printed, which tells why no mail went out.
    ASSERT_EQ(mail.sent.size(), 1u) << (prompter_.boxes.empty() ? "" : prompter_.boxes.back().text);
    EXPECT_EQ(mail.sent[0].attachments, std::vector<std::string>({folder_.PathOf("Forms/HRBV/hrbv_app.pdf")}));
    library->hide();
    forms.DestroyFormEmail();
}

// --- company information ---------------------------------------------------

std::vector<std::string> g_pages;
// Takes the place of the page viewer: it reads the whole file at once, so a test can look at the
// page's text later. A file that cannot be read adds an empty string. The pages outlive a test,
// which is why SetUp clears them.
bool RecordPage(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    g_pages.push_back(text.str());
    return true;
}

class CompanyInfoWindow : public FrameTest {
protected:
    void SetUp() override {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        g_pages.clear();
        // The opener is set for the whole process, so the former one is kept here and put back in
        // TearDown.
        previous_ = SetDocumentOpener(RecordPage);
    }
    void TearDown() override { SetDocumentOpener(previous_); }
    DocumentOpener previous_ = nullptr;
};

TEST_F(CompanyInfoWindow, ShowsTheCallersCompanyInElevenLinesAndKeepsTheListAtTheTop) {
    TCompinfoWindow window(TestProgram::Context());
    EXPECT_EQ(window.windowTitle(), "Company Information");
    EXPECT_EQ(window.CompanyList()->count(), GetNumOfCompanyDatCompanies());
    std::strcpy(window.CompCode, "NGMU");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The list stays on its first entry while the text shows Northgate Mutual: as long as
    // SelectByCompCode is true, the caller's code decides and not the list.
    EXPECT_EQ(window.CompanyList()->currentIndex(), 0);
    EXPECT_TRUE(window.SelectByCompCode);
    EXPECT_EQ(window.Memo1()->document()->blockCount(), 11) << window.Memo1()->toPlainText().toStdString();
    EXPECT_EQ(window.Memo1()->document()->firstBlock().text(), "Northgate Mutual");
    // The memo is filled though it is never shown; AssignInfoToMemo gives the same text to a memo
    // of the caller's.
    EXPECT_FALSE(window.Memo1()->isVisible());
    QPlainTextEdit copy;
    window.AssignInfoToMemo(nullptr, copy);
    EXPECT_EQ(copy.toPlainText(), window.Memo1()->toPlainText());
}

TEST_F(CompanyInfoWindow, TheButtonWritesThePageOfTheChosenEntry) {
    TCompinfoWindow window(TestProgram::Context());
    std::strcpy(window.CompCode, "HRBV");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString third = window.CompanyList()->itemText(2);
    window.CompanyList()->setCurrentIndex(2);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
    // emits it itself.
    emit window.CompanyList()->activated(2);
    // Picking an entry ends the rule of the caller's code, so HRBV no longer decides what is
    // shown.
    EXPECT_FALSE(window.SelectByCompCode);
    EXPECT_EQ(window.Memo1()->document()->firstBlock().text(), third);
    window.Button1()->click();
    ASSERT_EQ(g_pages.size(), 1u) << (prompter_.boxes.empty() ? "" : prompter_.boxes[0].text);
    EXPECT_NE(g_pages[0].find(third.toStdString()), std::string::npos);
    // The page must follow the picked entry; the company from CompCode may not appear on it.
    EXPECT_EQ(g_pages[0].find("Harborview"), std::string::npos);
}

}  // namespace
