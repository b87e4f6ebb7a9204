/*
 * Keeps the layout of Qt windows in ini files: geometry, column widths and control values, with
 * font sizes applied on loading. LoadFormIni and SaveFormIni walk the same named controls, and
 * LoadComponent and SaveComponent must agree on sections and keys for a value to come back.
 * Geometry and column widths go under SectionOf's name, control values under the window's object
 * name. Spin boxes are reached through a list of SpinEditAccess handlers, of which the first match
 * serves. The Default functions pick the ini file and do nothing when DelIni is set.
 */
#include "frame/widgets/form_ini.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QWidget>
#include <exception>
#include <vector>

#include "frame/core/form_layout.h"
#include "frame/core/frame_services.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "frame/widgets/spin_edit_access.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "engine/base/text_codes.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "frame/widgets/main_window_host.h"

namespace Util {

namespace {

// Value and SetValue cast without a check, so they may be called only for an object that Handles
// has accepted.
class QtSpinBoxAccess : public SpinEditAccess {
public:
    bool Handles(const QObject& object) const override { return qobject_cast<const QSpinBox*>(&object) != nullptr; }
    int Value(const QObject& object) const override { return static_cast<const QSpinBox&>(object).value(); }
    void SetValue(QObject& object, int value) const override { static_cast<QSpinBox&>(object).setValue(value); }
};

// The built-in handler starts the list, and AddSpinEditAccess puts later ones ahead of it. The
// list is a function-local static, so it exists whenever the first caller arrives.
std::vector<const SpinEditAccess*>& SpinEditAccesses() {
    static const QtSpinBoxAccess qtSpinBox;
    static std::vector<const SpinEditAccess*> accesses = {&qtSpinBox};
    return accesses;
}

bool IsDialog(const QWidget& form) { return qobject_cast<const QDialog*>(&form) != nullptr; }

int MainWindowRight() {
    const QWidget* window = Util::MainWindowOwner();
    // QRect::right() is the last pixel inside the frame; + 1 gives the first one beyond it.
    // Without a main window the answer is 0.
    return window ? window->frameGeometry().right() + 1 : 0;
}

// -1 for a window that is not a single-product window.
int SingleProductTag(const QWidget& form) {
    const QVariant tag = form.property("singleProductTag");
    return tag.isValid() ? tag.toInt() : -1;
}

// A window tagged 2 gets "SingleProduct_2", others their object name. Single-product windows thus
// have separate geometry, while those with the same object name share their control values.
std::string SectionOf(const QWidget& form) {
    const int tag = SingleProductTag(form);
    return tag >= 0 ? "SingleProduct_" + std::to_string(tag) : form.objectName().toStdString();
}

std::string NameOf(const QObject& object) { return object.objectName().toStdString(); }

// Ini text is kept in Windows-1252; Shown is used on the way back.
std::string Stored(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// The controls the walk sees: named ones of the window, in creation order, and
// none of Qt's own inner parts (a spin box's edit, a combo box's list).
std::vector<QWidget*> Components(QWidget& form) {
    std::vector<QWidget*> components;
    for (QWidget* child : form.findChildren<QWidget*>()) {
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith("qt_")) continue;
        // findChildren also descends into child windows such as dialogs; their controls belong to
        // those windows' own layouts.
        if (child->window() != &form) continue;
        components.push_back(child);
    }
    return components;
}

bool IsMaskedEdit(const QWidget& widget) {
    const auto* edit = qobject_cast<const QLineEdit*>(&widget);
    return edit && !edit->inputMask().isEmpty();
}

void SetPointSize(QWidget& widget, int size) {
    QFont font = widget.font();
    font.setPointSize(size);
    widget.setFont(font);
}

// Sets the point size by kind of control; kinds not named here, such as line edits and combo
// boxes, keep their font outside the client window.
void ApplyFont(QWidget& widget, const std::string& section, bool singleProduct, const FormFontSizes& sizes) {
    // The client window reads in one size throughout, its lists and labels alike.
    if (section == "Clientform") {
        SetPointSize(widget, sizes.control);
        return;
    }
    if (qobject_cast<QTabBar*>(&widget)) {
        SetPointSize(widget, sizes.control);
    } else if (qobject_cast<QLabel*>(&widget)) {
        // This one label takes the control size, whatever LabelSizeOn says of its window.
        if (widget.objectName() == "StateName") {
            SetPointSize(widget, sizes.control);
            return;
        }
        switch (LabelSizeOn(section, singleProduct)) {
            case LabelSize::Label: SetPointSize(widget, sizes.label); break;
            case LabelSize::Eight: SetPointSize(widget, 8); break;
            case LabelSize::Large: SetPointSize(widget, sizes.large); break;
        }
    } else if (qobject_cast<QRadioButton*>(&widget)) {
        // Radio buttons are tested ahead of QAbstractButton, their base class; otherwise those on
        // OptionsForm would not keep their own font.
        if (section == "Clientform")
            SetPointSize(widget, sizes.large);
        else if (section != "OptionsForm")
            SetPointSize(widget, sizes.control);
    } else if (qobject_cast<QAbstractButton*>(&widget) || qobject_cast<QGroupBox*>(&widget)) {
        SetPointSize(widget, sizes.control);
    }
}

// Most reads pass the control's present value as the default, so a key that is not stored leaves
// the control as it is.
void LoadComponent(QWidget& widget, const std::string& section, const std::string& controlSection,
                   const ::IniFile& ini) {
    const std::string name = NameOf(widget);
    const bool tableRating = section == "TableRating";
    // TableRating stores radio buttons, spin boxes and edits under their bare names.
    if (tableRating) {
        if (auto* radio = qobject_cast<QRadioButton*>(&widget))
            radio->setChecked(ini.ReadBool(controlSection, name, radio->isChecked()));
        if (const SpinEditAccess* spin = SpinEditAccessFor(widget))
            spin->SetValue(widget, ini.ReadInteger(controlSection, name, spin->Value(widget)));
    } else if (auto* grid = qobject_cast<QTableView*>(&widget)) {
        // A grid without a model has no columns to size. Widths go under the layout section, not
        // the control section, so each single-product window has its own.
        if (grid->model())
            for (int i = 0; i < grid->model()->columnCount(); ++i)
                grid->setColumnWidth(i, ini.ReadInteger(section, "colwidth" + std::to_string(i), grid->columnWidth(i)));
    }
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        if (name == "cbxCategory") {
            // Falls back to index 2, not to the present choice; a stored "cbxCategory_v" or
            // "cbxCategory_s" below still overrides it.
            combo->setCurrentIndex(ini.ReadInteger(controlSection, "cbxCategory", 2));
        } else if (section != "Clientform" && section != "IfcaRiaForm") {
            // A combo box with nothing stored under its own name keeps its choice.
            combo->setCurrentIndex(ini.ReadInteger(controlSection, name, combo->currentIndex()));
        }
        combo->setCurrentIndex(ini.ReadInteger(controlSection, name + "_v", combo->currentIndex()));
        // The text goes last so that it outweighs the index: if "_v" holds 3 but the stored text
        // now sits at index 5, the box ends on 5. In a box that is not editable, a text missing
        // from the list changes nothing and the index stands.
        combo->setCurrentText(Shown(ini.ReadString(controlSection, name + "_s", Stored(combo->currentText()))));
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        if (IsMaskedEdit(widget)) {
            edit->setText(Shown(ini.ReadString(controlSection, name, Stored(edit->text()))));
        } else if (tableRating || section == "IfcaRiaForm") {
            // An empty stored text leaves the edit alone here, while a masked edit above takes it.
            // Edits of other windows without a mask are not restored.
            const std::string text = ini.ReadString(controlSection, name, "");
            if (!text.empty()) edit->setText(Shown(text));
        }
    }
    // Spin boxes on TableRating were already set from the bare name; where a "_v" key exists, it
    // has the last word.
    if (const SpinEditAccess* spin = SpinEditAccessFor(widget))
        spin->SetValue(widget, ini.ReadInteger(controlSection, name + "_v", spin->Value(widget)));
}

// Writes the keys LoadComponent reads; a key changed in one has to change in the other.
void SaveComponent(QWidget& widget, const std::string& section, const std::string& controlSection, ::IniFile& ini) {
    const std::string name = NameOf(widget);
    const bool tableRating = section == "TableRating";
    if (tableRating) {
        if (auto* radio = qobject_cast<QRadioButton*>(&widget)) ini.WriteBool(controlSection, name, radio->isChecked());
        if (const SpinEditAccess* spin = SpinEditAccessFor(widget))
            ini.WriteInteger(controlSection, name, spin->Value(widget));
    } else if (auto* grid = qobject_cast<QTableView*>(&widget)) {
        const int columns = grid->model() ? grid->model()->columnCount() : 0;
        for (int i = 0; i < columns; ++i) ini.WriteInteger(section, "colwidth" + std::to_string(i), grid->columnWidth(i));
        // The Pick 12 grid keeps a width for each of its twelve columns.
        if (section == "Pick5Window") {
            // The columns not present take the width of the last one: with five columns, 5 to 11
            // get the width of column 4. With none, all twelve get 67.
            const int last = columns > 0 ? grid->columnWidth(columns - 1) : 67;
            for (int i = columns; i <= 11; ++i) ini.WriteInteger(section, "colwidth" + std::to_string(i), last);
        }
    }
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        ini.WriteInteger(controlSection, name + "_v", combo->currentIndex());
        ini.WriteString(controlSection, name + "_s", Stored(combo->currentText()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        // The same choice of edits as in LoadComponent; others are not written.
        if (IsMaskedEdit(widget) || tableRating || section == "IfcaRiaForm")
            ini.WriteString(controlSection, name, Stored(edit->text()));
    }
    if (const SpinEditAccess* spin = SpinEditAccessFor(widget))
        ini.WriteInteger(controlSection, name + "_v", spin->Value(widget));
}

void LoadLayout(ProgramContext& context, QWidget& form, const ::IniFile& ini) {
    // Read once for each context and then kept, so a later change of the stored setting does not
    // reach a context that already has it.
    if (!context.SmallFontsLoaded) {
        context.SmallFonts = LoadPrmIniBool(context, -1, pnSMALLFONTS, false, ini);
        context.SmallFontsLoaded = true;
    }
    form.setWindowIcon(QApplication::windowIcon());
    const std::string section = SectionOf(form);
    const std::string controlSection = NameOf(form);
    const int tag = SingleProductTag(form);
    QPoint designedPos = form.pos();
    // Staggers the single-product windows' default places: tag 3 opens 30 pixels right and down of
    // the design, tag 0 exactly on it.
    if (tag > 0) designedPos += QPoint(10 * tag, 10 * tag);
    const QRect designed = form.geometry();
    const FormGeometry geometry = LoadFormLayout(
        section, {designedPos.x(), designedPos.y(), designed.width(), designed.height(), false}, IsDialog(form),
        MainWindowRight(), ini);
    form.move(geometry.left, geometry.top);
    form.resize(geometry.width, geometry.height);
    // The panel's height has a section of its own for each window, such as
    // "SingleProduct_2csvpuv".
    if (tag >= 0)
        if (auto* panel = form.findChild<QWidget*>("csvpuv"))
            panel->setFixedHeight(ini.ReadInteger(section + "csvpuv", "Height", panel->height()));
    // The list is filled before the controls are loaded: clearing it afterwards would lose the
    // choice LoadComponent restores.
    if (section == "Clientform")
        if (auto* faces = form.findChild<QComboBox*>("TestFace")) {
            faces->clear();
            for (const std::string& face : LoadFaceAmounts(ini)) faces->addItem(Shown(face));
        }
    // Sets or clears only the maximized bit, leaving the other window states; dialogs are left
    // out.
    if (!IsDialog(form))
        form.setWindowState(geometry.maximized ? form.windowState() | Qt::WindowMaximized
                                               : form.windowState() & ~Qt::WindowMaximized);
    // These two windows get their geometry only, with no control values or fonts.
    if (section == "frmHealth" || section == "MainMenuForm") return;
    const FormFontSizes sizes = FontSizesFor(context.SmallFonts);
    for (QWidget* widget : Components(form)) {
        LoadComponent(*widget, section, controlSection, ini);
        ApplyFont(*widget, section, tag >= 0, sizes);
    }
}

}  // namespace

// Goes to the front, so the newest handler is asked first and can override the built-in one. Only
// the address is kept: the handler must live as long as layouts are loaded or saved.
void AddSpinEditAccess(const SpinEditAccess& access) {
    auto& accesses = SpinEditAccesses();
    accesses.insert(accesses.begin(), &access);
}

// Null means that the object is no spin edit known to a handler; the callers use this as their
// test.
const SpinEditAccess* SpinEditAccessFor(const QObject& object) {
    for (const SpinEditAccess* access : SpinEditAccesses())
        if (access->Handles(object)) return access;
    return nullptr;
}

void LoadFormIni(ProgramContext& context, QWidget& form, const ::IniFile& ini) {
    // A layout is dozens of keys: read the file once for all of them.
    const ::IniFile::Batch batch(ini);
    try {
        LoadLayout(context, form, ini);
    } catch (const std::exception& e) {
        // The load ends here; the window stays as far as it got. Layouts load
        // from windows that have no prompter of their own yet: the run's tells.
        if (Prompter* prompter = RunServices().prompter) prompter->Error(ApplicationTitle, e.what());
    }
}

void SaveFormIni(QWidget& form, ::IniFile& ini) {
    // Written once, not once per key.
    const ::IniFile::Batch batch(ini);
    const std::string section = SectionOf(form);
    const std::string controlSection = NameOf(form);
    // A hidden panel is skipped, so the height stored earlier survives.
    if (SingleProductTag(form) >= 0)
        if (auto* panel = form.findChild<QWidget*>("csvpuv"); panel && panel->isVisible())
            ini.WriteInteger(section + "csvpuv", "Height", panel->height());
    // For a maximized window the size to return to is stored, not the full-screen one. pos()
    // includes the window frame and the sizes do not, which matches the move and resize in
    // LoadLayout.
    const QRect normal = form.isMaximized() ? form.normalGeometry() : form.geometry();
    SaveFormLayout(section, {form.pos().x(), form.pos().y(), normal.width(), normal.height(), form.isMaximized()},
                   IsDialog(form), ini);
    for (QWidget* widget : Components(form)) SaveComponent(*widget, section, controlSection, ini);
}

void LoadDefaultFormIni(ProgramContext& context, QWidget& form) {
    if (context.DelIni) return;
    LoadFormIni(context, form, ::IniFile(context.IniFile));
}

void SaveDefaultFormIni(const ProgramContext& context, QWidget& form) {
    // Once the engine is closing, the stored layout stays as it is; loading has no such check.
    if (context.DelIni || GetClosingFlag() != 0) return;
    ::IniFile ini(context.IniFile);
    SaveFormIni(form, ini);
}

void LoadSaveDefaultFormIni(ProgramContext& context, QWidget& form, bool load) {
    if (load)
        LoadDefaultFormIni(context, form);
    else
        SaveDefaultFormIni(context, form);
}

void LoadDefaultPick12FormIni(ProgramContext& context, QWidget& form) {
    if (context.DelIni) return;
    LoadFormIni(context, form, ::IniFile(context.Pick12IniFile));
}

void SaveDefaultPick12FormIni(const ProgramContext& context, QWidget& form) {
    // Goes by DelIni alone; the engine's closing flag does not hold this save back.
    if (context.DelIni) return;
    ::IniFile ini(context.Pick12IniFile);
    SaveFormIni(form, ini);
}

void LoadSaveIniFontTypeIni(const ProgramContext& context, ::IniFile& ini, const QWidget& form, QFont& font,
                            bool load) {
    const std::string section = form.objectName().toStdString();
    if (load) {
        // The defaults are fixed, not taken from the font passed in: with nothing stored it
        // becomes Arial at 8 points with small fonts, otherwise 10. SmallFonts is filled in by
        // LoadLayout, so a form layout should be loaded first.
        font.setPointSize(ini.ReadInteger(section, "Font Size", context.SmallFonts ? 8 : 10));
        font.setFamily(Shown(ini.ReadString(section, "Font Name", "Arial")));
    } else {
        ini.WriteInteger(section, "Font Size", font.pointSize());
        ini.WriteString(section, "Font Name", Stored(font.family()));
    }
}

void LoadSaveFontTypeIni(const ProgramContext& context, const QWidget& form, QFont& font, bool load) {
    // Applies to loading as well: the font then stays as the caller passed it, without the Arial
    // default.
    if (context.DelIni) return;
    ::IniFile ini(context.IniFile);
    LoadSaveIniFontTypeIni(context, ini, form, font, load);
}

}  // namespace Util
