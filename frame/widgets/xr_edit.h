#pragma once
// TXREdit: a one-line edit that types over its text character by character
// (one character is always selected); Insert switches to insert typing.

#include <QLineEdit>

#include "frame/core/xr_edit_model.h"

class TXREdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool Insert READ Insert WRITE SetInsert)

public:
    explicit TXREdit(QWidget* parent = nullptr);

    bool Insert() const { return model_.Insert(); }
    void SetInsert(bool insert) { model_.SetInsert(insert); }

signals:
    void OnChange();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    EditSelection Selection() const;
    void Select(const EditSelection& selection);
    void TextChanged();

    XREditModel model_;
};
