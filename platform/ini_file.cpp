#include "platform/ini_file.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/case_insensitive_path.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trimmed(std::string_view text) {
    size_t start = 0, end = text.size();
    while (start < end && IsBlank(text[start])) ++start;
    while (end > start && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(start, end - start));
}

bool SameName(std::string_view a, std::string_view b) {
    const std::string ta = Trimmed(a), tb = Trimmed(b);
    return ta.size() == tb.size() && EqualNoCase(ta.c_str(), tb.c_str());
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

IniFile::Batch::Batch(const IniFile& ini) : ini_(ini), outer_(!ini.holding_) {
    if (!outer_) return;
    ini_.held_ = ini_.Load();
    ini_.holding_ = true;
    ini_.dirty_ = false;
}

IniFile::Batch::~Batch() {
    if (!outer_) return;
    ini_.holding_ = false;
    if (ini_.dirty_) ini_.Store(ini_.held_);
    ini_.held_.clear();
    ini_.dirty_ = false;
}

std::vector<IniFile::Line> IniFile::Load() const {
    if (holding_) return held_;
    std::vector<Line> lines;
    std::ifstream in(NativePath(path_.c_str()), std::ios::binary);
    if (!in) return lines;
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        Line line;
        line.text = text;
        const std::string trimmed = Trimmed(text);
        if (!trimmed.empty() && trimmed.front() == '[') {
            const size_t close = trimmed.find(']');
            line.kind = Line::Section;
            line.name = Trimmed(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        } else if (!trimmed.empty() && trimmed.front() != ';') {
            const size_t equals = trimmed.find('=');
            if (equals != std::string::npos) {
                line.kind = Line::Entry;
                line.name = Trimmed(std::string_view(trimmed).substr(0, equals));
                line.value = Trimmed(std::string_view(trimmed).substr(equals + 1));
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool IniFile::Store(const std::vector<Line>& lines) const {
    if (holding_) {
        held_ = lines;
        dirty_ = true;
        return true;
    }
    const std::string target = NativePath(path_.c_str());
    const std::string temporary = target + ".new~";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const Line& line : lines) out << line.text << "\r\n";
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int IniFile::FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Section && SameName(lines[i].name, section)) return static_cast<int>(i);
    return -1;
}

int IniFile::SectionEnd(const std::vector<Line>& lines, int header) {
    size_t i = static_cast<size_t>(header) + 1;
    while (i < lines.size() && lines[i].kind != Line::Section) ++i;
    return static_cast<int>(i);
}

int IniFile::FindKey(const std::vector<Line>& lines, int header, std::string_view key) {
    if (header < 0) return -1;
    const int end = SectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i)
        if (lines[i].kind == Line::Entry && SameName(lines[i].name, key)) return i;
    return -1;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const std::vector<Line> lines = Load();
    const int at = FindKey(lines, FindSection(lines, section), key);
    return at < 0 ? std::string(fallback) : lines[at].value;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const std::string text = ReadString(section, key, "");
    if (text.empty()) return fallback;
    const char* first = text.data();
    if (*first == '+') ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const {
    const std::string text = ReadString(section, key, "");
    if (text.empty()) return fallback;
    const char* first = text.data();
    if (*first == '+') ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::vector<Line> lines = Load();
    Line entry;
    entry.kind = Line::Entry;
    entry.name = Trimmed(key);
    entry.value = Trimmed(value);
    entry.text = entry.name + "=" + entry.value;

    const int header = FindSection(lines, section);
    if (header < 0) {
        Line heading;
        heading.kind = Line::Section;
        heading.name = Trimmed(section);
        heading.text = "[" + heading.name + "]";
        if (!lines.empty() && !Trimmed(lines.back().text).empty()) lines.push_back(Line{});
        lines.push_back(heading);
        lines.push_back(entry);
        return Store(lines);
    }
    const int at = FindKey(lines, header, key);
    if (at >= 0) {
        lines[at] = entry;
        return Store(lines);
    }
    // After the section's last non-blank line, so the blank line before the
    // next section stays where it was.
    int insert = SectionEnd(lines, header);
    while (insert > header + 1 && Trimmed(lines[insert - 1].text).empty()) --insert;
    lines.insert(lines.begin() + insert, entry);
    return Store(lines);
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return WriteString(section, key, text);
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(Load(), section) >= 0; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    const std::vector<Line> lines = Load();
    return FindKey(lines, FindSection(lines, section), key) >= 0;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    const std::vector<Line> lines = Load();
    std::vector<std::string> keys;
    const int header = FindSection(lines, section);
    if (header < 0) return keys;
    const int end = SectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i)
        if (lines[i].kind == Line::Entry) keys.push_back(lines[i].name);
    return keys;
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    std::vector<Line> lines = Load();
    const int at = FindKey(lines, FindSection(lines, section), key);
    if (at < 0) return true;
    lines.erase(lines.begin() + at);
    return Store(lines);
}

bool IniFile::EraseSection(std::string_view section) {
    std::vector<Line> lines = Load();
    const int header = FindSection(lines, section);
    if (header < 0) return true;
    lines.erase(lines.begin() + header, lines.begin() + SectionEnd(lines, header));
    return Store(lines);
}
