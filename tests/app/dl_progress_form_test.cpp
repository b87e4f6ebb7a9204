// The download progress window on Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <QMenu>

#include "updates/windows/dl_progress_form.h"
#include "app/windows/update_menu.h"
#include "tests/support/recording_launcher.h"

// Checks the progress window's texts, bar and cancel flag, then the update menu and the start of
// the downloader. Each test makes its own QApplication, because widgets need one and only one may
// exist at a time; it keeps a reference to argc, so argc and argv are declared before it and
// outlive it. The menu reports choices through a callback into a list, and a recording launcher
// keeps the start calls for the checks.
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
    // The bar counts in thousandths, rounded down: 1 of 3 gives 333.
    EXPECT_EQ(form.findChild<QProgressBar*>()->value(), 333);
    EXPECT_FALSE(form.Canceled());
    form.findChild<QPushButton*>()->click();
    EXPECT_TRUE(form.Canceled());
    EXPECT_EQ(form.findChild<QPushButton*>()->text(), "Cancel");
}

TEST(UpdateMenu, ItemsHandOverToTheDownloader) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    std::vector<UpdateItem> chosen;
    UpdateMenuModel state;
    state.ApplyAutoDownload(false, true);
    state.EnableGetUpdateMenu(false, 'U');
    QMenu* menu = BuildUpdateMenu(nullptr, state, [&chosen](UpdateItem item) { chosen.push_back(item); });
    QStringList texts, shown;
    // The first list takes the captions of hidden and disabled items too, the second just what a
    // user could choose; separators carry no caption and are skipped.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        texts << action->text();
        if (action->isVisible() && action->isEnabled()) shown << action->text();
    }
    EXPECT_EQ(texts, (QStringList{"Get Monthly Update from Internet", "In Progress...", "Manual Monthly Update",
                                  "Manual Mid-Month Update", "Update Palm SD card", "E&xit"}));
    EXPECT_EQ(shown, (QStringList{"Update Palm SD card", "E&xit"}));
    // Disabled items do nothing.
    for (QAction* action : menu->actions()) action->trigger();
    // Exit was enabled and triggered as well, yet it hands nothing to the callback.
    EXPECT_EQ(chosen, std::vector<UpdateItem>{UpdateItem::PalmSdCard});
    // Made without a parent, the menu belongs to the test and has to go before the application
    // does.
    delete menu;
    chosen.clear();
    // A model in its first state lets the five update items through, reported in menu order.
    menu = BuildUpdateMenu(nullptr, UpdateMenuModel(), [&chosen](UpdateItem item) { chosen.push_back(item); });
    for (QAction* action : menu->actions()) action->trigger();
    EXPECT_EQ(chosen, (std::vector<UpdateItem>{UpdateItem::GetMonthly, UpdateItem::GetMidMonth,
                                               UpdateItem::ManualMonthly, UpdateItem::ManualMidMonth,
                                               UpdateItem::PalmSdCard}));
    delete menu;

    RecordingLauncher launcher;
    EXPECT_TRUE(StartDownloader("/opt/vm", 'U', launcher));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, "/opt/vm/zebdown.exe");
    // The letter is passed with a blank in front of it, as one argument.
    EXPECT_EQ(launcher.calls[0].arguments, std::vector<std::string>{" U"});
    EXPECT_EQ(launcher.calls[0].folder, "/opt/vm");
}
