#pragma once
// Named batches: up to 40 saved lists of comparison columns under a description,
// kept in pick5c.000 ("Batch Version 2.0"). Entry e (1..40) holds a BatchEntry,
// e.k (k = 1..12) the column headings as pick.dat stores them. The base of the
// comparison store, which hands it the columns to save.

#include <cstdint>

#include "engine/base/quote_records.h"
#include "engine/base/vfile.h"
#include "engine/pick12/pick_records.h"

class batch : public _VFile {
public:
    static constexpr int Entries = 40;
    static constexpr const char* FileName = "pick5c.000";
    static constexpr const char* VersionText = "Batch Version 2.0";
    // An earlier batch format, noticed and never read.
    static constexpr const char* OldFileName = "pick5b.000";

    batch();

    // Reads the 40 entries into the table ("In ReloadBatch " on failure); an
    // existing file is only read. Saves and reads of other programs wait.
    void ReloadBatch();
    bool BatchOk() const { return loaded_ != 0; }
    bool BatchCreated() const { return created_ != 0; }
    // The entry in the table, its description first; null outside 0..39.
    BatchEntry* Entry(int index);

    // Saves the twelve columns as entry index under the description (at most 66
    // characters kept); with remove, marks the entry deleted instead. Every
    // heading is written, the invalid ones empty, so a shorter re-save leaves
    // nothing of a longer one behind ("In batch save" on failure).
    bool Save(int index, const char* description, bool remove, const _ColHeader* columns, uint32_t options,
              int filedClients);

    // Writes the batch's columns into pick.dat for as many clients as it was
    // saved with ("In Batch Retrieve" on failure; a batch never saved or
    // deleted is "No batch number" and pick.dat is left as it was).
    bool Retrieve(int index);

    // Whether pick5b.000 was found where pick5c.000 was missing.
    bool OldBatchFileSeen() const { return oldSeen_; }

protected:
    static void CheckIndex(int index);
    // Opens pick5c.000 in file, creating it when missing.
    void OpenBatchFile(_VFile& file, bool readOnly);

    BatchEntry table_[Entries]{};
    uint8_t loaded_ = 0;
    uint8_t created_ = 0;
    bool oldSeen_ = false;
};
