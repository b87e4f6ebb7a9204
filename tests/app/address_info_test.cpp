// The "Address Info" dialog and app.prm: what is stored, in which form, and
// that any way of closing stores it.

#include "app/windows/address_info_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// Drives the dialog over a context of its own, whose app.prm lies in the test's folder, and reads
// that file back. SetUp builds the form but each test shows it through Show, so a test can put
// settings in the file first and see them picked up. Reads of the file pass a default other than
// the expected value, so a missing key cannot pass for a stored one.
class AddressInfo : public FrameTest {
protected:
    void SetUp() override {
        context_.AppInifile = folder_.PathOf("app.prm");
        form_ = std::make_unique<TAddressInfoForm>(context_);
    }
    void Show() {
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }
    ProgramContext context_;
    std::unique_ptr<TAddressInfoForm> form_;
};

TEST_F(AddressInfo, EmptyFieldsAreStoredWithThePhoneMasksEmptyPicture) {
    Show();
    form_->reject();
    // The picture "(   )    -    " as the ini gives it back: profile values
    // lose their trailing blanks.
    IniFile ini(context_.AppInifile);
    EXPECT_EQ(ini.ReadString("Renewal", "Phone", ""), "(   )    -");
    EXPECT_EQ(ini.ReadString("Renewal", "Fax", ""), "(   )    -");
    EXPECT_EQ(ini.ReadString("Renewal", "Address1", "x"), "");
    EXPECT_FALSE(ini.ReadBool("ProdDetail", "Print on PD", true));
}

TEST_F(AddressInfo, TypedFieldsAreStoredByAnyCloseAndShownAgain) {
    Show();
    EXPECT_EQ(QApplication::focusWidget(), form_->ebAddress());
    QTest::keyClicks(form_->ebAddress(), "12 Main St");
    // Tab leads from the address to the city line, reached here only through the focus, and then
    // to the phone; the check below holds that order.
    QTest::keyClick(form_->ebAddress(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "Albany NY 12207");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form_->mePhoneNumber());
    // Digits fill the mask from the cursor on, so typing must start at its first place for
    // 5185550199 to become (518) 555-0199.
    form_->mePhoneNumber()->setCursorPosition(0);
    QTest::keyClicks(form_->mePhoneNumber(), "5185550199");
    form_->ebemail()->setText("pat@agency.example");
    form_->cbInclude()->setChecked(true);
    form_->close();

    IniFile ini(context_.AppInifile);
    EXPECT_EQ(ini.ReadString("Renewal", "Address1", ""), "12 Main St");
    EXPECT_EQ(ini.ReadString("Renewal", "CityState", ""), "Albany NY 12207");
    EXPECT_EQ(ini.ReadString("Renewal", "Phone", ""), "(518) 555-0199");
    EXPECT_EQ(ini.ReadString("Renewal", "Email", ""), "pat@agency.example");
    EXPECT_TRUE(ini.ReadBool("ProdDetail", "Print on PD", false));

    // A fresh form shows what came from the file, not what the first form's fields still held.
    form_ = std::make_unique<TAddressInfoForm>(context_);
    Show();
    EXPECT_EQ(form_->ebAddress()->text(), "12 Main St");
    EXPECT_EQ(form_->mePhoneNumber()->displayText(), "(518) 555-0199");
    EXPECT_EQ(form_->meFax()->displayText(), "(___) ___-____");
    EXPECT_TRUE(form_->cbInclude()->isChecked());
}

TEST_F(AddressInfo, TextFromTheFileIsShownAsPlainText) {
    IniFile ini(context_.AppInifile);
    // The accented letter is the single byte E9 in the file and the bytes C3 A9 in the UTF-8 text
    // expected on the form; accepting turns it back into one byte.
    ini.WriteString("Renewal", "Address1", "<b>Suite 5</b> Caf\xE9");
    Show();
    EXPECT_EQ(form_->ebAddress()->text(), QString::fromUtf8("<b>Suite 5</b> Caf\xC3\xA9"));
    form_->accept();
    EXPECT_EQ(IniFile(context_.AppInifile).ReadString("Renewal", "Address1", ""), "<b>Suite 5</b> Caf\xE9");
}

}  // namespace
