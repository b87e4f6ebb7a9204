/*
 * Works out where a window opens and how large it is, and writes that back to the ini. Loading
 * starts from a built-in row for the section, or from the window's designed geometry when there is
 * no row, and lets ini values replace these defaults; for rows marked direct the position is not
 * read from the ini. Saving uses the same keys, so the next load finds them. The face-amount list
 * also reads the ini, while the font and label choices depend on their arguments alone.
 */
#include "frame/core/form_layout.h"

#include <algorithm>
#include <array>

#include "platform/ini_file.h"

namespace Util {

namespace {

struct Row {
    const char* section;
    int left, top, width, height;
    bool direct;
};

// A marker in the left column, not a coordinate: DefaultFormLayout puts mainRight in its place.
constexpr int RightOfMain = -1;
// The last index that may be read; as the list starts at Face0, it holds at most 100 entries.
constexpr int MaxFaceCount = 99;

// The size must match the rows. Too small does not compile; too large leaves rows with a null
// section, which the comparison in DefaultFormLayout cannot take.
constexpr std::array<Row, 36> Table = {{
    {"MainMenuForm", 0, 0, 304, 455, true},
    {"Clientform", RightOfMain, 1, 528, 526, true},
    {"Form1Hint", 1, 507, 572, 233, true},
    {"CompanyFormUnit", 0, 0, 1024, 738, false},
    {"TableRating", 193, 0, 304, 455, false},
    {"frmHealth", 355, 66, 559, 468, false},
    {"frmIFCAOptions", RightOfMain, 1, 630, 600, false},
    {"frmIACA", RightOfMain, 1, 630, 600, false},
    {"P5HeaderForm", 570, 424, 454, 316, false},
    {"JustForm", 0, 0, 327, 179, false},
    {"Pick5Window", 0, 0, 1023, 742, false},
    {"PrintPreview", 0, 0, 768, 740, false},
    {"OptionsForm", 0, 0, 706, 362, false},
    {"MultiZebForm", 0, 1, 572, 740, false},
    {"AnalysisReport", 0, 1, 628, 740, false},
    {"frmOptionsList", 0, 0, 697, 89, false},
    {"frmState", 0, 0, 707, 449, false},
    {"SingleProduct_0", 476, 1, 548, 423, false},
    {"SingleProduct_1", 571, 0, 455, 431, false},
    {"File2IACAForm", 0, 0, 435, 308, false},
    {"intdialog", 0, 0, 208, 127, false},
    {"compinfoWindow", 0, 0, 412, 312, false},
    {"frmKidsRider", 75, 380, 414, 286, false},
    {"frmIACAReport", 0, 0, 782, 746, false},
    {"AboutBox", 0, 0, 304, 455, false},
    {"BatchForm", 0, 0, 304, 455, false},
    {"BirthDay", 0, 0, 304, 455, false},
    {"PickOptions", 0, 0, 304, 455, false},
    {"WhichDrive", 0, 0, 304, 455, false},
    {"FromToDlg", 0, 0, 304, 455, false},
    {"login_dlg", 0, 0, 304, 455, false},
    {"FormATB", 0, 0, 304, 455, false},
    {"MarginForm", 0, 0, 304, 455, false},
    {"Pick5StyleForm", 0, 0, 304, 455, false},
    {"PrintOpt", 0, 0, 304, 455, false},
    {"Sel16Col", 0, 0, 304, 455, false},
}};

}  // namespace

// Names must match exactly, including case. With mainRight 304, "Clientform" gets left 304, top 1
// and size 528 by 526. An unmatched name returns with known false.
FormLayoutDefaults DefaultFormLayout(const std::string& section, int mainRight) {
    for (const Row& row : Table) {
        if (section != row.section) continue;
        FormLayoutDefaults defaults;
        defaults.left = row.left == RightOfMain ? mainRight : row.left;
        defaults.top = row.top;
        defaults.width = row.width;
        defaults.height = row.height;
        defaults.placedDirectly = row.direct;
        defaults.known = true;
        return defaults;
    }
    if (section == "Pick5Summary") return {0, 0, 304, 455, false, true};
    return {};
}

FormGeometry LoadFormLayout(const std::string& section, const FormGeometry& designed, bool dialog, int mainRight,
                            const ::IniFile& ini) {
    FormLayoutDefaults defaults = DefaultFormLayout(section, mainRight);
    // Without a row the designed geometry becomes the default, so keys absent from the ini leave
    // the window as designed.
    if (!defaults.known) {
        defaults.left = designed.left;
        defaults.top = designed.top;
        defaults.width = designed.width;
        defaults.height = designed.height;
    }
    // Whatever is not overwritten below stays as designed: for a dialog without direct placement
    // that is its width, height and maximized flag.
    FormGeometry geometry = designed;
    if (defaults.placedDirectly) {
        geometry.left = defaults.left;
        geometry.top = defaults.top;
        geometry.width = defaults.width;
        geometry.height = defaults.height;
    } else {
        geometry.left = ini.ReadInteger(section, "Left", defaults.left);
        geometry.top = ini.ReadInteger(section, "Top", defaults.top);
    }
    // This also runs for direct rows, whose table size then serves as the default for the two
    // keys.
    if (!dialog) {
        geometry.width = ini.ReadInteger(section, "Width", defaults.width);
        geometry.height = ini.ReadInteger(section, "Height", defaults.height);
        geometry.maximized = ini.ReadBool(section, "Maximized", false);
    }
    // Must come last, because it overrides both table and ini: "frmIACA" has a row right of the
    // main window but still opens at 0, 0. The size is not touched.
    if (section == "MainMenuForm" || section == "IfcaRiaForm" || section == "frmIACA") geometry.left = geometry.top = 0;
    return geometry;
}

void SaveFormLayout(const std::string& section, const FormGeometry& geometry, bool dialog, ::IniFile& ini) {
    // Bounds of a maximised window would replace the normal ones in the ini, and the window could
    // not return to its earlier size.
    if (!geometry.maximized) {
        ini.WriteInteger(section, "Left", geometry.left);
        ini.WriteInteger(section, "Top", geometry.top);
    }
    // A dialog stores its position only, since loading reads neither size nor "Maximized" for it.
    if (dialog) return;
    if (!geometry.maximized) {
        ini.WriteInteger(section, "Width", geometry.width);
        ini.WriteInteger(section, "Height", geometry.height);
    }
    ini.WriteBool(section, "Maximized", geometry.maximized);
}

std::vector<std::string> LoadFaceAmounts(const ::IniFile& ini) {
    static constexpr std::array<const char*, 18> Factory = {
        "0",         "050,000",   "100,000",   "150,000",   "200,000",    "250,000",
        "300,000",   "350,000",   "400,000",   "500,000",   "750,000",    "1,000,000",
        "2,000,000", "3,000,000", "5,000,000", "10,000,000", "15,000,000", "25,000,000"};
    std::vector<std::string> faces;
    // The face-amount editor keeps a short list; a damaged count reads no further.
    const int count = std::min(ini.ReadInteger("Clientform", "FaceCount", 0), MaxFaceCount);
    // A missing, zero or negative count lands here. Each factory amount is only a default, so a
    // stored "Face3" still replaces "150,000".
    if (count < 1) {
        for (size_t i = 0; i < Factory.size(); ++i)
            faces.push_back(ini.ReadString("Clientform", "Face" + std::to_string(i), Factory[i]));
    } else {
        // The bound is inclusive: a count of 3 reads Face0 to Face3, four entries.
        for (int i = 0; i <= count; ++i)
            faces.push_back(ini.ReadString("Clientform", "Face" + std::to_string(i), "100,000"));
    }
    return faces;
}

// The values follow the field order control, large, label; normal mode takes the struct's defaults
// 10, 12 and 8.
FormFontSizes FontSizesFor(bool smallFonts) { return smallFonts ? FormFontSizes{8, 10, 6} : FormFontSizes{}; }

LabelSize LabelSizeOn(const std::string& section, bool singleProduct) {
    if (singleProduct || section == "OptionsForm" || section == "MultiZebForm" || section == "login_dlg" ||
        section == "Pick5Summary" || section == "Pick5StyleForm")
        return LabelSize::Label;
    if (section == "Pick5Window") return LabelSize::Eight;
    return LabelSize::Large;
}

}  // namespace Util
