#pragma once
// The "Multiple Categories" dialog: the categories ticked for the two modes
// of several categories, and the number of results shown per category.

#include <QDialog>
#include <vector>

#include "quote/comparison/comparison_categories.h"

class Prompter;
class QGroupBox;
class QListWidget;
class QPushButton;
class TxrSpinEdit;

class TFormATB : public QDialog {
public:
    // prompter: told of a number of results that is no integer (null: nobody).
    explicit TFormATB(Prompter* prompter);

    void SetItems(const std::vector<CategoryListItem>& items);
    // Adds to the list without clearing it (one company's categories).
    void AppendItems(const std::vector<CategoryListItem>& items);
    // The items with the ticks as the list shows them.
    std::vector<CategoryListItem> Items() const;
    void SetTicked(int position, bool ticked);
    void AllOnClick();
    void AllOffClick();
    int NumResults();
    void SetNumResults(int value);

    // The list was ticked for a one-company comparison.
    bool WasFromSingleCompanyLookup = false;

    QListWidget* clbxCategory = nullptr;
    QPushButton* AllOn = nullptr;
    QPushButton* AllOff = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QGroupBox* gbNumResults = nullptr;
    TxrSpinEdit* seNumResults = nullptr;

private:
    void FitList();
    std::vector<CategoryListItem> items_;
};
