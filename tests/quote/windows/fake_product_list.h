#pragma once
// The Pick 12 product list as the quote windows' filing sees it: it keeps
// what the filing set and counts the calls.

#include "quote/commands/pick12_filing.h"

struct FakeProductList : Pick12ProductList {
    FakeProductList() = default;
    explicit FakeProductList(int firstRow) : row(firstRow) {}
    bool Showing() const override { return showing; }
    void SetTag(int t) override { tag = t; }
    int RowSelected() const override { return row; }
    int FirstOpen() const override { return firstOpen; }
    void SetFirstOpen(int column) override { firstOpen = column; }
    void SelectRow(int r) override { row = r; }
    void ClearPicks() override {
        firstOpen = -1;
        row = 1;
        ++cleared;
    }
    void Setup() override { ++setups; }
    void Show() override {
        showing = true;
        ++shows;
    }
    bool showing = false;
    int tag = 0;
    int row = 0;
    int firstOpen = -1;
    int cleared = 0, setups = 0, shows = 0;
};
