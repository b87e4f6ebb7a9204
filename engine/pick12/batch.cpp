#include "engine/pick12/batch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/base/folder_lock.h"
#include "engine/base/xrfile.h"
#include "engine/pick12/pick_window.h"

namespace {

void BatchKey(char* key, int index, int column = -1) {
    if (column < 0)
        std::snprintf(key, 32, "%d", index + 1);
    else
        std::snprintf(key, 32, "%d.%d", index + 1, column + 1);
}

// Closes the file however the operation ends.
struct CloseOnExit {
    _VFile& file;
    ~CloseOnExit() {
        try {
            file.Close();
        } catch (const ExceptionError&) {
        }
    }
};

}  // namespace

batch::batch() { std::memset(table_, 0, sizeof table_); }

void batch::CheckIndex(int index) {
    if (index < 0 || index >= Entries) throw ExceptionError("No batch number", index);
}

BatchEntry* batch::Entry(int index) { return index >= 0 && index < Entries ? &table_[index] : nullptr; }

void batch::OpenBatchFile(_VFile& file, bool readOnly) {
    if (FileExists(FileName)) {
        file.Open(FileName, VersionText, false, readOnly);
        return;
    }
    oldSeen_ = FileExists(OldFileName);
    file.Open(FileName, VersionText, true, true);
}

void batch::ReloadBatch() {
    loaded_ = 0;
    created_ = 0;
    try {
        // Not while another program is saving: its nodes may be half there.
        FolderLock lock(FileName);
        _VFile file;
        OpenBatchFile(file, true);
        CloseOnExit closer{file};
        char key[32];
        for (int i = 0; i < Entries; ++i) {
            std::memset(&table_[i], 0, sizeof table_[i]);
            std::memset(table_[i].Description, ' ', 7);
            BatchKey(key, i);
            if (file.Find(key)) file.ReadData(&table_[i], sizeof table_[i]);
            // A damaged entry must still end its text.
            table_[i].Description[sizeof table_[i].Description - 1] = '\0';
        }
    } catch (const ExceptionError& e) {
        throw ExceptionError("In ReloadBatch ", e.GetData());
    }
    loaded_ = 1;
}

bool batch::Save(int index, const char* description, bool remove, const _ColHeader* columns, uint32_t options,
                 int filedClients) {
    try {
        CheckIndex(index);
        BatchEntry& entry = table_[index];
        std::memset(&entry, 0, offsetof(BatchEntry, InUse));
        // Two saves at once would append nodes over each other: one at a
        // time across programs, the file closed before the next begins.
        FolderLock lock(FileName);
        _VFile file;
        OpenBatchFile(file, false);
        CloseOnExit closer{file};
        char key[32];
        BatchKey(key, index);
        if (!file.FindOrCreate(key)) throw ExceptionError("Could not make the record", key);
        if (remove) {
            entry.InUse = 0;
            file.WriteData(&entry, sizeof entry);
            std::strcpy(entry.Description, "delete");
            return true;
        }
        if (description) std::strncpy(entry.Description, description, BatchEntry::DescriptionLength);
        entry.Description[BatchEntry::DescriptionLength] = '\0';
        entry.InUse = 1;
        entry.Options = options;
        entry.FiledClients = filedClients;
        file.WriteData(&entry, sizeof entry);
        // Every column is written, the empty ones too, so that a save with
        // fewer columns leaves none of an earlier save's behind.
        for (int k = 0; k < Pick5Columns; ++k) {
            _ColHeader heading{};
            if (columns && columns[k].Valid) heading = columns[k];
            BatchKey(key, index, k);
            if (!file.FindOrCreate(key)) throw ExceptionError("Could not make the record", key);
            file.WriteData(&heading, StoredHeadingLength);
        }
        return true;
    } catch (const ExceptionError& e) {
        throw ExceptionError("In batch save", e.GetData());
    }
}

bool batch::Retrieve(int index) {
    try {
        CheckIndex(index);
        FolderLock lock(FileName);
        // The batch is read whole before pick.dat is touched: a batch that is
        // not there leaves the comparison as it was.
        BatchEntry entry{};
        _ColHeader headings[Pick5Columns]{};
        {
            _VFile file;
            OpenBatchFile(file, true);
            CloseOnExit closer{file};
            char key[32];
            BatchKey(key, index);
            if (!file.Find(key) || !file.ReadData(&entry, sizeof entry) || !entry.InUse)
                throw ExceptionError("No batch number", index + 1);
            entry.Description[sizeof entry.Description - 1] = '\0';
            for (int k = 0; k < Pick5Columns; ++k) {
                BatchKey(key, index, k);
                if (file.Find(key)) file.ReadData(&headings[k], StoredHeadingLength);
            }
        }
        const int clients = std::clamp(int{entry.FiledClients}, 0, 2);
        pickWindow store;
        pickWindow::Change change(store);
        store.Open();
        if (store.Unopenable()) throw ExceptionError("Could not open", pickWindow::FileName);
        if (!store.IsOpen()) store._VFile::Open(store.StoreName(), pickWindow::VersionText, true, true);
        CloseOnExit closeStore{store};
        for (int k = 0; k < Pick5Columns; ++k) store.HeadingToFile(k) = headings[k];
        TPick5Header& header = store.HeaderToFile();
        // Ages of 255 tell the Pick 12 window that the comparison came from a batch.
        header.ActualAge = 255;
        header.NearestAge = 255;
        header.FiledClients = static_cast<uint8_t>(clients);
        std::memset(header.ClientName, 0, sizeof header.ClientName);
        std::memcpy(header.ClientName, entry.Description, strnlen(entry.Description, 40));
        for (int c = 0; c < clients; ++c) {
            store.WriteColumn(c, -1);
            // Each column sealed with its empty figures and extra information.
            for (int k = 0; k < Pick5Columns && store.Heading(k).Valid; ++k) {
                std::memset(&store.Detail(), 0, sizeof(PickDetail));
                std::memset(&store.ExtraInfo(), 0, sizeof(TPick5ExtraInfo));
                store.WriteColumn(c, k);
            }
        }
        store.Close();
        change.Commit();
        return true;
    } catch (const ExceptionError& e) {
        loaded_ = 0;
        throw ExceptionError("In Batch Retrieve", e.GetData());
    }
}
