/*
 * Fills a box with the ids in the engine's company data, opens the page of the chosen company and
 * keeps the current company's lines in a hidden text box for other windows. A company becomes
 * current in two ways: by CompCode at each show, or by row when the user picks one. Both call
 * LoadCompInfo before LoadMemoWithCurrentCompany, which reads only what that call left behind.
 */
#include "forms/windows/company_info_form.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "forms/core/company_info_memo.h"
#include "frame/widgets/form_ini.h"
#include "engine/api/exports.h"
#include "engine/base/text_codes.h"

TCompinfoWindow::TCompinfoWindow(ProgramContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName("CompinfoWindow");
    setWindowTitle("Company Information");
    auto* layout = new QVBoxLayout(this);
    companyList_ = new QComboBox(this);
    companyList_->setObjectName("CompanyList");
    companyList_->setMaxVisibleItems(30);
    layout->addWidget(companyList_);
    button1_ = new QPushButton("Select Company and Click Here", this);
    button1_->setObjectName("Button1");
    layout->addWidget(button1_);
    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName("Memo1");
    memo1_->setVisible(false);
    layout->addWidget(memo1_);
    resize(420, 90);

    // FormCreate: the list is filled once and does not follow later updates.
    const int count = GetNumOfCompanyDatCompanies();
    // Row i of the box must stay company i of the engine: CompanyListChange and Button1Click pass
    // the row number on as the index, so sorting or filtering the rows would open the wrong
    // company.
    for (int i = 0; i < count; ++i) {
        char name[CompanyIdSize] = {};
        GetCompID(i, name);
        companyList_->addItem(QString::fromStdString(Cp1252ToUtf8(name)));
    }
    companyList_->setCurrentIndex(0);
    connect(companyList_, &QComboBox::activated, this, &TCompinfoWindow::CompanyListChange);
    connect(button1_, &QPushButton::clicked, this, &TCompinfoWindow::Button1Click);
}

void TCompinfoWindow::showEvent(QShowEvent* event) {
    Util::LoadDefaultFormIni(context_, *this);
    SelectByCompCode = true;
    // With -1 the company is found by its code instead of a row. The box is not moved, so
    // Button1Click still opens the box's own row.
    LoadCompInfo(-1, CompCode);
    LoadMemoWithCurrentCompany();
    QDialog::showEvent(event);
}

void TCompinfoWindow::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}

void TCompinfoWindow::CompanyListChange(int index) {
    SelectByCompCode = false;
    LoadCompInfo(index, "");
    LoadMemoWithCurrentCompany();
}

void TCompinfoWindow::Button1Click() { CompIndex2Html(companyList_->currentIndex()); }

void TCompinfoWindow::LoadMemoWithCurrentCompany() {
    QStringList lines;
    for (const std::string& line : Compinfounit::CurrentCompanyLines()) lines << QString::fromStdString(Cp1252ToUtf8(line));
    memo1_->setPlainText(lines.join('\n'));
}

// Copies the text as last loaded, without reading the company again; the sender is unused.
void TCompinfoWindow::AssignInfoToMemo(QObject*, QPlainTextEdit& memo) const {
    memo.setPlainText(memo1_->toPlainText());
}
