#pragma once
// "Select": the colour choice of the style editor, a sample in the chosen
// font and background colours and sixteen colour buttons that set one or
// the other.

#include <QDialog>

#include <array>

#include "pick12/core/pick_style_data.h"

struct ProgramContext;

class QLabel;
class QPushButton;
class QRadioButton;

class TSel16Col : public QDialog {
public:
    explicit TSel16Col(const ProgramContext& context, QWidget* parent = nullptr);

    // The caller sets the sample's colours before showing and reads them after OK.
    void SetSample(PickColour font, PickColour background);
    PickColour SampleFont() const { return font_; }
    PickColour SampleBackground() const { return background_; }
    // Colour button n (0 to 15, row by row from the top left).
    void ColourClick(int n);

    QLabel* sample;
    QRadioButton *Font, *Background;
    std::array<QPushButton*, 16> Colours{};
    // The sixteen colours, red + green * 256 + blue * 65536.
    static const std::array<PickColour, 16> Palette;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowSample();
    PickColour font_ = PickColours::Black;
    PickColour background_ = PickColours::White;
    const ProgramContext& context_;
};
