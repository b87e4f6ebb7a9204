#include "calculators/windows/amount_box_guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/frame/core/frame_fixture.h"

// After a message box the focus comes back with the window, not through a
// key or a click: the box is entered then too, so that the next text typed
// into it is judged when it is left.
TEST(CalcAmountBoxGuard, AFocusThatComesBackWithTheWindowEntersTheBox) {
    RecordingPrompter prompter;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* amount = new QLineEdit("1,000.00", &window);
    auto* next = new QLineEdit(&window);
    layout->addWidget(amount);
    layout->addWidget(next);
    AmountBoxRule rule;
    rule.field = "Deposits";
    AmountBoxGuard::Install(*amount, rule, AmountBoxGuard::Keys::Any, &prompter);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    next->setFocus();
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(amount, &back);
    amount->setText("300,000,000");
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(amount, &left);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text.rfind("Deposits: '300,000,000' is more than 99,999,999.99", 0), 0u)
        << prompter.boxes[0].text;
    EXPECT_EQ(amount->text(), "1,000.00");
}
