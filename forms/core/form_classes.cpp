/*
 * Turns class lines of the form "token foreground background name" into a table kept in file
 * order, and carries each class's tick to and from an ini. Load hands the file's lines to
 * LoadLines, or falls back on built-in lines; either way the old table is replaced and the ticks
 * start false, so GetDefaults has to run after loading. Lookups walk the table from the top, so
 * the first of two equal tokens wins.
 */
#include "forms/core/form_classes.h"

#include <fstream>

#include "frame/core/text_routines.h"
#include "engine/base/case_insensitive_path.h"
#include "platform/ini_file.h"

namespace {

const char* const kBuiltIn[] = {"O 0x00000000 0x0000ffff Other", "N 0x00000000 0x00ffffff Normal",
                                "S 0x00008000 0x00ffffff Service"};

// Token, colours and name separated by single blanks; the name keeps its blanks.
FormClass ParseClass(const std::string& line) {
    FormClass c;
    if (!line.empty() && line[0] == '#') {
        c.name = line;
        return c;
    }
    const size_t first = line.find(' ');
    // A missing blank gives npos, which passes on to the later positions, and the fields behind it
    // keep their defaults. In "N 0x00000000 0x00ffffff Normal" the blanks are at 1, 12 and 23.
    const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    const size_t third = second == std::string::npos ? second : line.find(' ', second + 1);
    c.token = line.substr(0, std::min<size_t>(first, 1));
    if (first != std::string::npos)
        c.foreground = static_cast<uint32_t>(Util::HextoInt(line.substr(first + 1, second - first - 1)));
    if (second != std::string::npos)
        c.background = static_cast<uint32_t>(Util::HextoInt(line.substr(second + 1, third - second - 1)));
    if (third != std::string::npos) c.name = line.substr(third + 1);
    return c;
}

}  // namespace

void FormClassTable::Load(const std::string& fileName) {
    std::ifstream in(NativePath(fileName.c_str()), std::ios::binary);
    if (!in) {
        classes_.clear();
        for (const char* line : kBuiltIn) classes_.push_back(ParseClass(line));
        return;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    LoadLines(std::move(lines));
}

void FormClassTable::LoadLines(std::vector<std::string> lines) {
    classes_.clear();
    // Only the first line is dropped; a later "#" line becomes a class without a token.
    if (!lines.empty() && !lines[0].empty() && lines[0][0] == '#') lines.erase(lines.begin());
    Util::CleanUpWemb(lines);
    for (const std::string& line : lines) {
        if (classes_.size() == MaxClasses) break;
        classes_.push_back(ParseClass(line));
    }
}

const FormClass* FormClassTable::Find(char token) const {
    for (const FormClass& c : classes_)
        if (c.token.size() == 1 && c.token[0] == token) return &c;
    return nullptr;
}

std::string FormClassTable::GetClassName(const std::string& token) const {
    // Comment lines have an empty token, so an empty one would match them.
    if (token.empty()) return {};
    for (const FormClass& c : classes_)
        if (c.token == token) return c.name;
    return {};
}

bool FormClassTable::GetDefaults(const IniFile& ini) {
    for (FormClass& c : classes_) c.ticked = ini.ReadBool("Classes", c.name, false);
    return AnyTicked();
}

void FormClassTable::SaveDefaults(IniFile& ini) const {
    for (const FormClass& c : classes_) ini.WriteBool("Classes", c.name, c.ticked);
}

bool FormClassTable::AnyTicked() const {
    for (const FormClass& c : classes_)
        if (c.ticked) return true;
    return false;
}
