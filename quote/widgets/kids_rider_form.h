#pragma once
// TfrmKidsRider: what a product's child term rider offers, as plain text.

#include <QWidget>
#include <string>

class QPlainTextEdit;
struct ProgramContext;

class TfrmKidsRider : public QWidget {
public:
    // The context keeps the window's place between showings.
    explicit TfrmKidsRider(ProgramContext& context);
    void SetInfo(const std::string& ThisCompanyName, const std::string& ThisProductName, bool SoldByFamily,
                 uint8_t FaceAmountPerUnit, uint8_t MinNumUnits, uint8_t MaxNumUnits, uint8_t MaxNumChildren,
                 float PricePerUnit);

    QPlainTextEdit* Memo1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ProgramContext& context_;
};
