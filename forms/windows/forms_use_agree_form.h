#pragma once
// "FORMS USE AGREEMENT": the agreement text the forms window fills, "I Agree"
// (accepted) and "I Do Not Agree" (rejected).

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;

class TFormsUseAgreement : public QDialog {
    Q_OBJECT
public:
    explicit TFormsUseAgreement(QWidget* parent = nullptr);
    QPlainTextEdit* Memo1() const { return memo1_; }
    void SetLines(const std::vector<std::string>& lines);

private:
    QPlainTextEdit* memo1_ = nullptr;
};
