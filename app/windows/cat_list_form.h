#pragma once
// "Category List": every rate category of the engine in its own colours and
// font with its key, and the HTML of a drop-down list of them for a web page.
// The main window owns it.

#include <QDialog>

#include "frame/core/category_list.h"

class QPlainTextEdit;
class QTableWidget;
class QTabWidget;
class Prompter;

class TCatListForm : public QDialog {
    Q_OBJECT
public:
    // prompter is told when the engine has no categories.
    explicit TCatListForm(Prompter* prompter, QWidget* parent = nullptr);

    QTableWidget* CatList() const { return catList_; }
    QPlainTextEdit* Memo1() const { return memo_; }
    QTabWidget* Pages() const { return pages_; }
    // The category list, each row's category (rows as listed, from 0).
    const std::vector<int>& RowMap() const { return rowMap_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();

    Prompter* prompter_;
    QTabWidget* pages_ = nullptr;
    QTableWidget* catList_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    std::vector<int> rowMap_;
    bool selectedOnce_ = false;
};
