#pragma once
// TfrmMedu ("ZEB Medical Underwriting Requirements"): a company's medical
// underwriting requirements for each client of the quote and a face amount,
// with the dates they were published and last changed. The lookup is
// TMeduInfo's; the window shows it.

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "health/core/medu_info.h"

class Prompter;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabBar;

class TfrmMedu : public QDialog {
    Q_OBJECT
public:
    TfrmMedu(Prompter& prompter, MeduSources sources, QWidget* parent = nullptr);
    ~TfrmMedu() override;

    // Reads the company list; false (the user told) when a file is missing.
    bool FillCompanies();
    // Selects the company when its code is in the list.
    bool CompanyExists(const std::string& code);
    void RefreshInfo(bool useDefaultFace);
    void DoFaceChange(int client);
    // The product detail pages' lines of the company for client 0 or 1 at
    // the client's face: name, sex, smoker status and age, face amount, an
    // empty line and the requirements. Empty when the company has no data.
    std::vector<std::string> PrintBlock(const std::string& code, int client);

    QComboBox* FaceCombo() const { return cbFace_; }
    QComboBox* CompanyCombo() const { return cbCompany_; }
    QTabBar* Tabs() const { return tabs_; }
    QPlainTextEdit* Memo() const { return memo_; }
    QLabel* PublishedDate() const { return lbPublished_; }
    QLabel* ChangedDate() const { return lbChanged_; }

private:
    int SelectedClient() const;
    void ShowClientLabels(const MeduSources::Client& client);
    // A file error is told through the window's message, naming the file,
    // and leaves the window usable.
    bool Guarded(const std::function<void()>& work);
    void TellOnce(const std::string& text);

    Prompter& prompter_;
    MeduSources sources_;
    std::unique_ptr<TMeduInfo> info_;
    std::array<double, 2> faceToUse_{};
    QLabel* lbName_ = nullptr;
    QLabel* lbAge_ = nullptr;
    QLabel* lbSex_ = nullptr;
    QComboBox* cbFace_ = nullptr;
    QComboBox* cbCompany_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QLabel* lbPublished_ = nullptr;
    QLabel* lbChanged_ = nullptr;
    bool refreshing_ = false;
    std::set<std::string> told_;
};
