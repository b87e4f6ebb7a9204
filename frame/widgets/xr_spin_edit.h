#pragma once
// TxrSpinEdit: an integer field of an edit and an up-down button on a panel,
// with bounds, a display format and signals around every correction of the
// value into the bounds. The behaviour lives in SpinEditModel.

#include <QFrame>
#include <QLineEdit>

#include "frame/core/spin_edit_model.h"

class Prompter;

// The up-down button: which half the mouse is over decides the direction.
class SpinnerButton : public QWidget {
    Q_OBJECT

public:
    explicit SpinnerButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {24, 30}; }

signals:
    void MouseAt(int y);
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
    int pressedY_ = 0;
};

class TxrSpinEdit : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int Value READ GetValue WRITE SetValue)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)

public:
    // The prompter tells the user of a text that is no integer (none: nobody is told).
    explicit TxrSpinEdit(Prompter* prompter, QWidget* parent = nullptr);
    ~TxrSpinEdit() override;

    int GetValue();
    void SetValue(int value);
    int Min() const { return model_.Min(); }
    int Max() const { return model_.Max(); }
    void SetMin(int min);
    void SetMax(int max);
    QString FormatString() const { return QString::fromStdString(model_.FormatString()); }
    void SetFormatString(const QString& format);
    QString Text_Edit();
    void SetText_Edit(const QString& text);
    void SyncEditToValue();
    // Focuses the control's edit and selects its text.
    void SetFocus();

    QLineEdit* Edit() const { return edit_; }
    SpinnerButton* Spinner() const { return spinner_; }
    TUDBtnType Direction() const { return model_.Direction(); }

signals:
    void OnChange();
    void OnRangeBeforeFix();
    void OnRangeAfterFix();
    // When connected, a spinner click comes here in place of the stepping.
    void OnClick_Spinner(TUDBtnType direction);
    void OnExit_Edit();
    void OnKeyPress_Edit(QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SpinnerClicked();
    // A text that is no integer is reported and the value stays.
    template <typename Step> void Guarded(Step step);

    Prompter* prompter_;
    SpinEditModel model_;
    QLineEdit* edit_;
    SpinnerButton* spinner_;
    bool writing_ = false;
};
