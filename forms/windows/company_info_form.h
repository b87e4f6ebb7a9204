#pragma once
// "Company Information": choose any company of the company information file
// and open its page; also holds one company's address as eleven lines for
// other windows (Memo1, not shown).

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
struct ProgramContext;

class TCompinfoWindow : public QDialog {
    Q_OBJECT
public:
    // The window keeps its place in context's program ini.
    explicit TCompinfoWindow(ProgramContext& context, QWidget* parent = nullptr);

    QComboBox* CompanyList() const { return companyList_; }
    QPushButton* Button1() const { return button1_; }
    QPlainTextEdit* Memo1() const { return memo1_; }

    // Set by the caller before the window is shown: 4 characters and a zero.
    char CompCode[6] = {};
    bool SelectByCompCode = false;

    void LoadMemoWithCurrentCompany();
    void AssignInfoToMemo(QObject* sender, QPlainTextEdit& memo) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CompanyListChange(int index);
    void Button1Click();

    ProgramContext& context_;
    QComboBox* companyList_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
};
