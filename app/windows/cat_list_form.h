#pragma once
// "Category List": every rate category of the engine in its own colours and
// font with its key, and the HTML of a drop-down list of them for a web page.
// Made at start-up; GetCatListForm gives the one window.

#include <QDialog>

#include "frame/core/category_list.h"

class QPlainTextEdit;
class QTableWidget;
class QTabWidget;

class TCatListForm : public QDialog {
    Q_OBJECT
public:
    explicit TCatListForm(QWidget* parent = nullptr);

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

    QTabWidget* pages_ = nullptr;
    QTableWidget* catList_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    std::vector<int> rowMap_;
    bool selectedOnce_ = false;
};

// The one window, made on first use; null when it cannot be made.
TCatListForm* GetCatListForm();
// At the end of the run, before the application goes.
void DestroyCatListForm();
