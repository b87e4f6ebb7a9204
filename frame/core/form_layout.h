#pragma once
// Window layouts in the program ini: one section per window (its component
// name) with "Left", "Top", "Width", "Height" and "Maximized", and the
// system's default geometry for windows whose section holds none.

#include <string>
#include <vector>

class IniFile;

struct FormGeometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
};

struct FormLayoutDefaults {
    int left = 0;
    int top = 0;
    int width = 304;
    int height = 455;
    // Position and size come from the table, never from the ini.
    bool placedDirectly = false;
    // False: the window's own designed geometry is the default.
    bool known = false;
};

namespace Util {

// mainRight: the main window's left plus its width ("right of main").
FormLayoutDefaults DefaultFormLayout(const std::string& section, int mainRight);

// The layout to apply: designed is the window's own geometry; a dialog keeps
// its size and is never maximised.
FormGeometry LoadFormLayout(const std::string& section, const FormGeometry& designed, bool dialog, int mainRight,
                            const ::IniFile& ini);
// A maximised window keeps its stored position and size: only "Maximized" is
// written then.
void SaveFormLayout(const std::string& section, const FormGeometry& geometry, bool dialog, ::IniFile& ini);

// The face-amount list of "Clientform": "Face0" to "Face" + "FaceCount"
// (default "100,000" each), or the 18 factory amounts when "FaceCount" is
// below 1.
std::vector<std::string> LoadFaceAmounts(const ::IniFile& ini);

// Point sizes of the windows' controls, in normal and small-font mode.
struct FormFontSizes {
    int control = 10;
    int large = 12;
    int label = 8;
};
FormFontSizes FontSizesFor(bool smallFonts);

// Which size a label takes on the window (by its section).
enum class LabelSize { Label, Eight, Large };
LabelSize LabelSizeOn(const std::string& section, bool singleProduct);

}  // namespace Util
