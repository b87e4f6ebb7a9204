// The multi-user log-in: the shared log UserID.Log through its exported
// functions, and the log-in dialog's behaviour over a demo program folder.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "frame/core/engine_wrappers.h"
#include "app/core/login_dialog_model.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "engine/api/login.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

// The log as records of 9 bytes, each an ID and zeros.
std::string Records(std::initializer_list<std::string> ids) {
    std::string log;
    for (const std::string& id : ids) {
        std::string record = id;
        // Fills a short ID up with zeros: "BOB" becomes three letters and six zeros. Without the
        // padding the following record would start at the wrong offset.
        record.resize(LoginRecordSize, '\0');
        log += record;
    }
    return log;
}

// Calls the log functions directly, without starting the program or a dialog. The log lies in the
// test's own folder, so its bytes can be written and read from outside.
class UserLog : public FrameTest {};

TEST_F(UserLog, TheTenthUserGetsInAndThenTheLogIsFullForEveryone) {
    for (int i = 1; i <= 9; ++i) ASSERT_EQ(AttemptLogIn(("U" + std::to_string(i)).c_str(), 1), LoginAdded);
    // Nine records of 9 bytes make 81. The tenth user brings the log to 90 bytes, after which
    // nobody else is added.
    EXPECT_EQ(folder_.ReadFile("UserID.Log").size(), 81u);
    EXPECT_EQ(AttemptLogIn("U10", 1), LoginAdded);
    EXPECT_EQ(AttemptLogIn("U11", 1), LoginLogFull);
    // U1 is already in the log, yet the answer is "full" and not "already in". The full log is
    // therefore noticed before the names are compared.
    EXPECT_EQ(AttemptLogIn("U1", 1), LoginLogFull);
    EXPECT_EQ(folder_.ReadFile("UserID.Log").size(), 90u);
}

TEST_F(UserLog, AUserAlreadyInOrTheMasterKeepOthersOut) {
    EXPECT_EQ(AttemptLogIn("BOB", 1), LoginAdded);
    EXPECT_EQ(AttemptLogIn("BOB", 1), LoginAlreadyIn);
    // A refused log-in must leave the log as it was, without a second record for the same user.
    EXPECT_EQ(folder_.ReadFile("UserID.Log"), Records({"BOB"}));
    // BOB himself is not in this log, so the refusal comes from the MASTER record alone, even
    // though it is the second one.
    folder_.WriteFile("UserID.Log", Records({"ANN", "MASTER"}));
    EXPECT_EQ(AttemptLogIn("BOB", 1), LoginMasterIn);
}

// The second argument is 0 here and 1 in the tests that run in the program folder. With 0 the log
// is looked for at "../../" from the current folder, which leads from users/BOB back to the
// program folder.
TEST_F(UserLog, AUserBelowTheProgramFolderUsesTheLogTwoFoldersUp) {
    folder_.MakeFolder("users/BOB");
    ASSERT_EQ(chdir(folder_.PathOf("users/BOB").c_str()), 0);
    EXPECT_EQ(AttemptLogIn("BOB", 0), LoginAdded);
    EXPECT_EQ(folder_.ReadFile("UserID.Log"), Records({"BOB"}));
    EXPECT_FALSE(folder_.Exists("users/BOB/UserID.Log"));
}

TEST_F(UserLog, EachOperationHoldsALockOnTheLog) {
    Login log;
    log.OpenLog(true);
    // A lock taken with flock belongs to the open file description, not to the process. A second
    // open of the same file therefore competes with the first, and one process is enough for this
    // test.
    const int other = open(folder_.PathOf("UserID.Log").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // LOCK_NB makes the call fail at once when the lock is held; without it the test would wait
    // forever for itself.
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    log.Close();
    EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    close(other);
}

TEST_F(UserLog, TheDialogListReadsTheOpenLogRecordByRecord) {
    // Records are counted from 0, so number 1 is BOB and number 2 lies behind the end and gives 0.
    folder_.WriteFile("UserID.Log", Records({"ANN", "BOB"}));
    ASSERT_EQ(OpenLogFile(1), 1);
    EXPECT_EQ(OpenLogFile(1), 0);  // "Login file Already Openned"
    // One record is enough room: an ID of up to eight characters and its closing zero.
    char record[LoginRecordSize] = {};
    EXPECT_EQ(GetUserIDNum(1, record), 1);
    EXPECT_STREQ(record, "BOB");
    EXPECT_EQ(GetUserIDNum(2, record), 0);
    CloseLogin();
    EXPECT_EQ(OpenLogFile(1), 1);
    // The open log is state shared behind these functions, and a second open is refused, so the
    // test closes it before it ends.
    CloseLogin();
}

// Tests the log-in rules on the dialog's model, without widgets. A test sets userId or applies a
// command line, calls Shown, Ok or Tick as the dialog would, and then reads the result, the
// messages and the log.
class LoginDialogBehaviour : public FrameTest {
protected:
    // Must run before the dialog model is used, since it starts the engine and stores whether this
    // is a network installation.
    void Start(bool network = true) {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        Util::InfoRec()->Network = network ? 1 : 0;
        Util::LocSaveInfoRec();
    }
    std::string Whoami() {
        char text[WhoAmISize] = {};
        WhoAmI(text);
        return text;
    }
    LoginDialogModel dialog_{TestProgram::Context(), &prompter_};
};

// Follows one user through the whole cycle: the first showing finds no folder for DEMO and offers
// a model, OK creates the folder and logs in, and logging off undoes the log record and the change
// of folder.
TEST_F(LoginDialogBehaviour, ANewUserStartsFromTheMastersSettingsInAFolderOfHisOwn) {
    Start();
    dialog_.ApplyLoginCommandLine({"u:demo"});
    EXPECT_EQ(dialog_.userId, "DEMO");
    dialog_.Shown();
    // New: the models, the MASTER chosen; OK takes it.
    ASSERT_TRUE(dialog_.choosingModel);
    // With no other user folders in the demo set, the MASTER is the one model on offer.
    EXPECT_EQ(dialog_.models, (std::vector<std::string>{"MASTER"}));
    EXPECT_EQ(dialog_.result, LoginDialogModel::Result::Open);
    dialog_.Ok();
    EXPECT_EQ(dialog_.result, LoginDialogModel::Result::Ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder_.PathOf("users/DEMO")));
    EXPECT_EQ(folder_.ReadFile("UserID.Log"), Records({"DEMO"}));
    EXPECT_EQ(dialog_.mainCaption, "Vellomark Quotation System (DEMO)");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder_.PathOf("users/DEMO")));
    EXPECT_EQ(Whoami(), "   (DEMO)");

    // Logging off cuts the record out and goes back to the program folder.
    EXPECT_EQ(LogOff(), 1);
    EXPECT_EQ(folder_.ReadFile("UserID.Log"), "");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder_.Path()));
}

TEST_F(LoginDialogBehaviour, MinusUMakesTheNewUserWithoutAsking) {
    Start();
    // The ID stands in a separate argument after -U, unlike the joined "u:demo". This form also
    // accepts the MASTER's settings as the model, so Shown goes straight to Ok without a second
    // confirmation.
    dialog_.ApplyLoginCommandLine({"-U", "bob"});
    EXPECT_TRUE(dialog_.autoMasterTemplate);
    dialog_.Shown();
    EXPECT_EQ(dialog_.result, LoginDialogModel::Result::Ok);
    EXPECT_TRUE(folder_.Exists("users/BOB"));
}

TEST_F(LoginDialogBehaviour, LogOffShortensTheLogByOneRecord) {
    Start();
    Util::InfoRec()->Master = false;
    folder_.MakeFolder("users/ANN");
    folder_.WriteFile("UserID.Log", Records({"BOB", "ANN", "CY"}));
    // Nothing but the current folder names ANN in this test, and it is ANN's record that LogOff
    // removes. The record comes from the middle, so CY must move up and the log shrinks from 27 to
    // 18 bytes.
    ASSERT_EQ(chdir(folder_.PathOf("users/ANN").c_str()), 0);
    EXPECT_EQ(LogOff(), 1);
    EXPECT_EQ(folder_.ReadFile("UserID.Log"), Records({"BOB", "CY"}));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder_.Path()));
}

// The order matters for "  bob smith ": its first eight characters are "  bob sm", which gives
// "BOB SM" without the outer blanks. Trimming first would give "BOB SMIT". A blank inside the ID
// survives this step; it is Ok that refuses it.
TEST_F(LoginDialogBehaviour, TheIdIsCutToEightBeforeItsBlanksGo) {
    Start();
    struct Case {
        const char* typed;
        const char* cleaned;
    } cases[] = {{"  bob smith ", "BOB SM"}, {"bob", "BOB"}, {"   ann   ", "ANN"}, {"verylongname", "VERYLONG"}};
    for (const Case& c : cases) {
        dialog_.userId = c.typed;
        dialog_.SetUserArray();
        EXPECT_EQ(dialog_.userId, c.cleaned) << c.typed;
    }
}

// A blank ID does not log anyone in. Ok fills in MASTER, explains it and leaves the dialog open,
// so the user has to confirm with another OK.
TEST_F(LoginDialogBehaviour, AnEmptyIdSuggestsTheMaster) {
    Start();
    dialog_.userId = "   ";
    dialog_.Ok();
    EXPECT_EQ(dialog_.userId, "MASTER");
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(prompter_.boxes.back().text, "\"Master\" is the User ID for System Administration");
    EXPECT_EQ(dialog_.result, LoginDialogModel::Result::Open);
}

// The ID becomes the name of a folder below users, so separators and dots are refused before a
// model is offered or a folder is made.
TEST_F(LoginDialogBehaviour, AnIdThatWouldLeadOutOfTheUsersFolderIsRefused) {
    Start();
    for (const char* typed : {"..", "../x", "a\\b", "a/b", "a b", "x.y"}) {
        prompter_.boxes.clear();
        dialog_.userId = typed;
        dialog_.Ok();
        EXPECT_EQ(dialog_.result, LoginDialogModel::Result::Open) << typed;
        ASSERT_FALSE(prompter_.boxes.empty()) << typed;
        EXPECT_EQ(prompter_.boxes.back().text, "A User ID may hold only letters, digits, \"_\" and \"-\"") << typed;
        EXPECT_FALSE(dialog_.choosingModel);
    }
    // The log file may exist after a refused attempt, but it must not hold a record.
    EXPECT_FALSE(folder_.Exists("UserID.Log") && !folder_.ReadFile("UserID.Log").empty());
    EXPECT_FALSE(folder_.Exists("x"));
}

TEST_F(LoginDialogBehaviour, AKnownUserAlreadyInIsToldSoAndTheMasterKeepsUsersOut) {
    Start();
    // An existing folder makes BOB a known user, so Ok goes on to the log without offering a
    // model.
    folder_.MakeFolder("users/BOB");
    folder_.WriteFile("UserID.Log", Records({"BOB"}));
    dialog_.userId = "bob";
    dialog_.Ok();
    EXPECT_EQ(prompter_.boxes.back().text, "It appears that BOB is already using the system");
    EXPECT_EQ(dialog_.result, LoginDialogModel::Result::Open);

    folder_.WriteFile("UserID.Log", Records({"MASTER"}));
    // The same ID is tried again, now against the MASTER's record. This ends the dialog with
    // Cancel, whereas the user's own duplicate record left it open for another try.
    dialog_.Ok();
    EXPECT_EQ(dialog_.result, LoginDialogModel::Result::Cancel);
    EXPECT_EQ(prompter_.boxes.back().text,
              "The \"MASTER\" system administrator is currently using the system\r"
              "You may use the system later, when the administrator is finished.");
}

// Ok does not log the MASTER in while others are there. It starts the timer, and each Tick reads
// the log again: with users left it lists them, and with an empty log it logs the MASTER in and
// stops the timer.
TEST_F(LoginDialogBehaviour, TheMasterWaitsForTheUsersOrOverridesThem) {
    Start();
    folder_.WriteFile("UserID.Log", Records({"ANN", "BOB"}));
    dialog_.userId = "master";
    dialog_.Ok();
    EXPECT_TRUE(dialog_.timerOn);
    dialog_.Tick();
    EXPECT_TRUE(dialog_.usersShown);
    EXPECT_EQ(dialog_.users, (std::vector<std::string>{"ANN", "BOB"}));
    EXPECT_EQ(dialog_.result, LoginDialogModel::Result::Open);

    // Both leave: the next tick lets the MASTER in, in the program folder's log.
    folder_.WriteFile("UserID.Log", "");
    dialog_.Tick();
    EXPECT_EQ(dialog_.result, LoginDialogModel::Result::Ok);
    EXPECT_FALSE(dialog_.timerOn);
    EXPECT_EQ(folder_.ReadFile("UserID.Log"), Records({"MASTER"}));
    EXPECT_TRUE(Util::InfoRec()->Master);
    EXPECT_EQ(Whoami(), "   (MASTER)");

    // The override throws the others out at once.
    folder_.WriteFile("UserID.Log", Records({"ANN", "BOB"}));
    // A fresh model is used because the first one has already finished with Ok.
    LoginDialogModel again{TestProgram::Context(), &prompter_};
    again.userId = "MASTER";
    again.Ok();
    again.Tick();
    again.MasterOverride();
    EXPECT_EQ(again.result, LoginDialogModel::Result::Ok);
    // ANN and BOB are gone from the log, so the override replaces the records instead of adding
    // the MASTER behind them.
    EXPECT_EQ(folder_.ReadFile("UserID.Log"), Records({"MASTER"}));
    EXPECT_EQ(LogOff(), 1);
    EXPECT_EQ(folder_.ReadFile("UserID.Log"), "");
}

// The same start with the network flag off. The caption text for the user is then empty, without
// even the leading blanks.
TEST_F(LoginDialogBehaviour, WhoAmIIsEmptyOnASingleUserInstallation) {
    Start(false);
    EXPECT_EQ(Whoami(), "");
}

}  // namespace
