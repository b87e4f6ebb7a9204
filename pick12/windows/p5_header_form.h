#pragma once
// "Pick 12 Product List": the twelve comparison columns beside the quote
// windows. A click picks the column the next filing goes to, a second click
// on it files the quote window's selection there; one or all products can
// be deleted.

#include <QWidget>

#include <functional>

#include "quote/commands/pick12_filing.h"

class QPushButton;
class QTableWidget;
class Pick12Store;
class Prompter;
struct ProgramContext;

struct ProductListLinks {
    // Files the selection of the quote window that placed the list (tag 2
    // single-product, 3 comparison).
    std::function<void(int tag)> fileSelection;
    // The main window's F5: the Pick 12 window.
    std::function<void()> goToPick12;
    // Deleting "pick.dat" after "Delete all".
    std::function<void()> deleteStoreFile;
    // Files the row dragged from a quote window (tag 2 single-product, with
    // its slot; 3 comparison).
    std::function<void(int tag, int slot)> fileDrop;
};

class TP5HeaderForm : public QWidget, public Pick12ProductList {
public:
    // Restores its layout and its two name columns' widths; the destructor stores them.
    TP5HeaderForm(Pick12Store& store, ProductListLinks links, ProgramContext& context, QWidget* parent = nullptr);
    ~TP5HeaderForm() override;

    bool Showing() const override { return isVisible(); }
    void SetTag(int tag) override { tag_ = tag; }
    int Tag() const { return tag_; }
    int RowSelected() const override;
    int FirstOpen() const override { return firstOpen_; }
    void SetFirstOpen(int column) override { firstOpen_ = column; }
    void SelectRow(int row) override;
    void ClearPicks() override;
    void Setup() override { FormShowSetup(); }
    void Show() override;

    void FormShowSetup();
    // A click on grid row (0 the heading row).
    void sgP5headerMouseDown(int row);
    // A quote window's result row dropped on grid row (0 the heading row):
    // that row is picked and the row filed into its column. Drags of other
    // sources are refused.
    static bool sgP5headerDragOver(const std::string& dragText);
    void sgP5headerDragDrop(int row, const std::string& dragText);
    void Button3Click();
    void Button1Click();
    void CheckForQuickExit();
    bool QuickExit = false;

    QTableWidget* sgP5header;
    QPushButton *Button2, *Button3, *Button1;

protected:
    void hideEvent(QHideEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Pick12Store& store_;
    ProductListLinks links_;
    ProgramContext& context_;
    int tag_ = 0;
    int firstOpen_ = -1;
    int rowSelected_ = -1;
};
