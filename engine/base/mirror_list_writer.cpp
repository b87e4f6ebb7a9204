/*
 * Writes the four mirror lists as named sections, a count followed by the strings, through a
 * writer the caller supplies.
 */
#include "engine/base/mirror_list_writer.h"

#include <cstdint>

#include "engine/base/exception_error.h"
#include "engine/base/mirror_list.h"
#include "engine/base/sectioned_writer.h"

void WriteMirrorSection(SectionedWriter& out, const char* name, const std::vector<std::string>& entries) {
    // Checked before BeginSection, so a refused list leaves no half-written section; 65,536
    // entries would not fit the count.
    if (entries.size() > UINT16_MAX) throw ExceptionError("Too many entries for a 16-bit count in", name);
    out.BeginSection(name);
    out.WriteInt16(static_cast<int>(entries.size()));
    for (const std::string& entry : entries) out.WriteString(entry.data(), static_cast<int>(entry.size()));
    out.EndSection();
}

void WriteMirrorList(SectionedWriter& out, const MirrorSources& sources) {
    // Must stay in MirrorSectionNames order, since one index picks both name and list.
    const std::vector<std::string>* lists[MirrorList::kListCount] = {
        &sources.monthly, &sources.midMonth, &sources.midMonthFilename, &sources.subscription};
    for (int which = 0; which < MirrorList::kListCount; ++which)
        WriteMirrorSection(out, MirrorSectionNames[which], *lists[which]);
}
