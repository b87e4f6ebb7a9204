#pragma once
// The small dialogs the quote windows share, each made on first use and kept
// until its owner goes: the options dialog (holder of the display option the
// windows share), the integer dialog, the table rating, the child rider
// text, the birth date and the face amount list editor.

#include <memory>
#include <optional>
#include <string>

class Prompter;
class TBirthDay;
class TEditFaceDefaults;
class TOptionsForm;
class TTableRating;
class TfrmKidsRider;
class Tintdialog;
struct FrameServices;
struct ProgramContext;

class QuoteDialogs {
public:
    // The services and context are read as each dialog is made; the dialogs
    // keep their place through the context and ask through the services'
    // prompter.
    QuoteDialogs(const FrameServices& services, ProgramContext& context);
    ~QuoteDialogs();
    QuoteDialogs(const QuoteDialogs&) = delete;
    QuoteDialogs& operator=(const QuoteDialogs&) = delete;

    TOptionsForm& Options();
    Tintdialog& IntDialog();
    // Shows the integer dialog modally; the value after OK, nothing after Cancel.
    std::optional<int> AskInteger(const std::string& caption, int minimum, int maximum, int value);
    TTableRating& TableRating();
    TfrmKidsRider& KidsRider();
    TBirthDay& BirthDay();
    TEditFaceDefaults& FaceDefaults();
    // The face amount editor when it has been made, else null.
    TEditFaceDefaults* ExistingFaceDefaults() const { return faceDefaults_.get(); }

private:
    Prompter* Questions() const;

    const FrameServices& services_;
    ProgramContext& context_;
    std::unique_ptr<TOptionsForm> options_;
    std::unique_ptr<Tintdialog> intDialog_;
    std::unique_ptr<TTableRating> tableRating_;
    std::unique_ptr<TfrmKidsRider> kidsRider_;
    std::unique_ptr<TBirthDay> birthDay_;
    std::unique_ptr<TEditFaceDefaults> faceDefaults_;
};
