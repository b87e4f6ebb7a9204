#pragma once
// What the single-product window asks of its neighbours: a client's health
// analysis and the check of a product class against it, the Pick 12 product
// list that takes the window as drag source, and the file-to-IACA dialog that
// copies the value grid. The program installs the health analysis's answers
// (app/core/health_link.h) with the windows' owner; the defaults answer "none
// installed": no analysis, no marks, nothing kept.

#include <array>
#include <string>
#include <vector>

class QWidget;

class SingleProductNeighbours {
public:
    virtual ~SingleProductNeighbours() = default;
    // The client's analysis is valid and the client unchanged since.
    virtual bool HealthAnalysisValid(int /*healthClient*/) { return false; }
    // 0 the client qualifies, 1 does not, 3 is not in the class, other unknown.
    virtual int ValidateProduct(const std::string& /*code*/, int /*classGroup*/, int /*healthClient*/) { return 2; }
    // The window hides: the product list forgets it as drag source.
    virtual void ForgetDragSource(const QWidget* /*window*/) {}
    // The value grid as the window shows it, for the file-to-IACA dialog.
    virtual void CopyValuesGrid(const std::vector<std::array<std::string, 6>>& /*cells*/) {}
};
