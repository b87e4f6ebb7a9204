#pragma once
// "Set Print Font" of the quote windows: the font dialog over the window's
// print font, offering variable pitch fonts only.

#include <functional>

class QDialog;
class QFont;
class QWidget;

// True when the agent chose a font; font then holds it. runModal shows the
// dialog (tests answer it).
bool ChoosePrintFont(QWidget& window, QFont& font, const std::function<int(QDialog&)>& runModal);
