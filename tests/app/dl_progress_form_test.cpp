// The download progress window on Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "app/dl_progress_form.h"

TEST(DownloadHtm, ProgressWindowShowsAndCancels) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    TDLProgressForm form;
    form.Prepare("http://127.0.0.1/<b>x</b>");
    EXPECT_EQ(form.windowTitle(), "http://127.0.0.1/<b>x</b>");
    form.Update(1, 3, "33.33%", "Downloading");
    const auto labels = form.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), "33.33%");
    EXPECT_EQ(labels[0]->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.findChild<QStatusBar*>()->currentMessage(), "Downloading");
    EXPECT_EQ(form.findChild<QProgressBar*>()->value(), 333);
    EXPECT_FALSE(form.Canceled());
    form.findChild<QPushButton*>()->click();
    EXPECT_TRUE(form.Canceled());
    EXPECT_EQ(form.findChild<QPushButton*>()->text(), "Cancel");
}
