/*
 * Parses the mirror file into four string lists and serves them through free functions that share
 * one process-wide list. MirrorLoad fills a fresh MirrorList through Read and publishes it only on
 * success; the getters, MirrorCounts and DownloadFileName then look at that list and fall back to
 * null, zero or an empty name without it. The shared pointer has no lock, so callers on several
 * threads must serialise loading, reading and destroying.
 */
#include "engine/base/mirror_list.h"

#include <exception>
#include <memory>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/xrfile.h"

namespace {

std::unique_ptr<MirrorList> g_mirrorList;

// Every stored string takes at least its 32-bit length.
constexpr int32_t kMinStoredStringBytes = 4;

const char* LoadedText(MirrorList::Which which, int i) {
    return g_mirrorList ? g_mirrorList->Text(which, i) : nullptr;
}

}  // namespace

void MirrorList::Read(const char* name) {
    FileDataNodeIn file;
    file.Open(name, true);
    const int32_t size = file.Size();
    // One char beyond MirrorEntryMax leaves room for the terminator; the buffer is reused, so each
    // text is copied out before the next read.
    std::vector<char> entry(MirrorEntryMax + 1);
    for (int which = 0; which < kListCount; ++which) {
        int32_t position = 0;
        if (!file.FindSection(position, MirrorSectionNames[which]))
            throw ExceptionError("Section not found:", MirrorSectionNames[which]);
        uint16_t count = 0;
        // For example, a count of 1000 needs at least 4000 bytes after this point; even 65,535
        // gives 262,140, which fits in int32_t.
        file.ReadInt16(count);
        // A damaged count must not make us reserve for entries the file cannot hold.
        if (int32_t{count} * kMinStoredStringBytes > size - file.Where())
            throw ExceptionError("Corrupt file");
        std::vector<Data>& list = lists_[which];
        list.clear();
        list.reserve(count);
        for (int i = 0; i < count; ++i) {
            file.ReadString(entry.data(), MirrorEntryMax);
            list.emplace_back();
            list.back().Text = entry.data();
        }
        file.SkipLine();
    }
    file.Close();
}

const char* MirrorList::Text(Which which, int i) const {
    // The range test on which must come first, because Count indexes lists_ unchecked.
    if (which < 0 || which >= kListCount || i < 0 || i >= Count(which)) return nullptr;
    return lists_[which][static_cast<size_t>(i)].Text.GetData();
}

MirrorList* LoadedMirrorList() { return g_mirrorList.get(); }

int MirrorLoad(const char* name) {
    // A loaded list wins whatever name says; reading another file takes MirrorDestroy first.
    if (g_mirrorList) return 1;
    try {
        if (!name || !FileExists(name)) return 0;
        auto list = std::make_unique<MirrorList>();
        list->Read(name);
        // Reached only when Read did not throw; otherwise the partial list dies with the local
        // pointer.
        g_mirrorList = std::move(list);
        return 1;
    } catch (const ExceptionError&) {
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Text pointers handed out earlier dangle after this.
void MirrorDestroy() { g_mirrorList.reset(); }

int MirrorCounts(int* monthly, int* midMonth, int* midMonthFilename, int* subscription) {
    const MirrorList* list = g_mirrorList.get();
    int counts[MirrorList::kListCount] = {};
    for (int which = 0; list && which < MirrorList::kListCount; ++which)
        counts[which] = list->Count(static_cast<MirrorList::Which>(which));
    if (monthly) *monthly = counts[MirrorList::Monthly];
    if (midMonth) *midMonth = counts[MirrorList::MidMonth];
    if (midMonthFilename) *midMonthFilename = counts[MirrorList::MidMonthFilename];
    if (subscription) *subscription = counts[MirrorList::Subscription];
    return counts[MirrorList::Subscription];
}

const char* GetMirrorMonthly(int i) { return LoadedText(MirrorList::Monthly, i); }

const char* GetMirrorMidMonth(int i) { return LoadedText(MirrorList::MidMonth, i); }

const char* GetMirrorMidMonthFilename(int i) { return LoadedText(MirrorList::MidMonthFilename, i); }

const char* GetMirrorSubScription(int i) { return LoadedText(MirrorList::Subscription, i); }

const char* DownloadFileName(int type, bool installed, int kind) {
    if (type == 2) type = 0;
    if (type != 0 && type != 1) return "Bad Parameter";
    if (!installed) {
        if (type == 0) return "MONTHLY.CMP";
        // Without a list (or an entry) there is no name to give; an empty one names no file.
        const char* name = LoadedText(MirrorList::MidMonthFilename, 0);
        // A name found here lives in the list, unlike the literals returned elsewhere, so it is
        // valid only until MirrorDestroy.
        return name ? name : "";
    }
    // Kind matters only for installed files: type 1 with kind 2 gives "UPDATE.DAT".
    const bool netName = kind == 0 || kind == 3;
    const bool datName = kind == 1 || kind == 2;
    if (!netName && !datName) return "Bad Parameter";
    if (type == 0) return netName ? "MONTHLY.NET" : "MONTHLY.DAT";
    return netName ? "UPDATE.NET" : "UPDATE.DAT";
}
