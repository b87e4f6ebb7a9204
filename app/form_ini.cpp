/*
 * Moves window layouts between Qt widgets and an ini, with LoadFormLayout and SaveFormLayout
 * working on plain numbers under the widget's object name. The default and Pick 12 variants choose
 * the ini and do nothing while DelIni is set.
 */
#include "app/form_ini.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include "app/form_layout.h"
#include "app/named_settings.h"
#include "app/util_state.h"
#include "engine/api/exports.h"
#include "platform/ini_file.h"

namespace Util {

namespace {

bool IsDialog(const QWidget& form) { return qobject_cast<const QDialog*>(&form) != nullptr; }

// QRect::right() is left + width - 1, so a frame at 100 and 800 wide has right() 899 and gives
// 900. Without a main window the result is 0.
int MainWindowRight() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "MainMenuForm") return window->frameGeometry().right() + 1;
    return 0;
}

}  // namespace

void LoadFormIni(QWidget& form, const ::IniFile& ini) {
    // Read once, from whichever ini is loaded first, and kept for later windows.
    if (!SmallFontsLoaded) {
        SmallFonts = LoadPrmIniBool(-1, pnSMALLFONTS, false, ini);
        SmallFontsLoaded = true;
    }
    const QRect designed = form.geometry();
    // pos() counts the window frame and the size does not, which matches what move() and resize()
    // expect below.
    const FormGeometry geometry =
        LoadFormLayout(form.objectName().toStdString(),
                       {form.pos().x(), form.pos().y(), designed.width(), designed.height(), false}, IsDialog(form),
                       MainWindowRight(), ini);
    form.move(geometry.left, geometry.top);
    form.resize(geometry.width, geometry.height);
    if (!IsDialog(form))
        form.setWindowState(geometry.maximized ? form.windowState() | Qt::WindowMaximized
                                               : form.windowState() & ~Qt::WindowMaximized);
}

void SaveFormIni(QWidget& form, ::IniFile& ini) {
    // A maximised window stores its normal size, so it has one to return to.
    const QRect normal = form.isMaximized() ? form.normalGeometry() : form.geometry();
    SaveFormLayout(form.objectName().toStdString(),
                   {form.pos().x(), form.pos().y(), normal.width(), normal.height(), form.isMaximized()},
                   IsDialog(form), ini);
}

void LoadDefaultFormIni(QWidget& form) {
    if (DelIni) return;
    LoadFormIni(form, ::IniFile(IniFile));
}

void SaveDefaultFormIni(QWidget& form) {
    if (DelIni || GetClosingFlag() != 0) return;
    ::IniFile ini(IniFile);
    SaveFormIni(form, ini);
}

void LoadSaveDefaultFormIni(QWidget& form, bool load) {
    if (load)
        LoadDefaultFormIni(form);
    else
        SaveDefaultFormIni(form);
}

void LoadDefaultPick12FormIni(QWidget& form) {
    if (DelIni) return;
    LoadFormIni(form, ::IniFile(Pick12IniFile));
}

void SaveDefaultPick12FormIni(QWidget& form) {
    // The closing flag is not tested here, so this layout is saved during closing too.
    if (DelIni) return;
    ::IniFile ini(Pick12IniFile);
    SaveFormIni(form, ini);
}

}  // namespace Util
