#pragma once
// Writes "MIRROR.PRM" in the layout MirrorList reads (mirror_list.h), for tests and
// the demo data. Entries are stored as given, even ones longer than the reader
// takes, so that tests can also make files the reader has to refuse.

#include <string>
#include <vector>

class SectionedWriter;

struct MirrorSources {
    std::vector<std::string> monthly;
    std::vector<std::string> midMonth;
    std::vector<std::string> midMonthFilename;
    std::vector<std::string> subscription;
};

// One section: the 16-bit count and the entries. More than 65,535 entries throw.
void WriteMirrorSection(SectionedWriter& out, const char* name, const std::vector<std::string>& entries);
// The four sections in the order the reader expects.
void WriteMirrorList(SectionedWriter& out, const MirrorSources& sources);
