/*
 * Passes the batch calls on to the engine and lays the dialog's rules over them. PickBatches
 * checks numbers and names before it calls the store, and answers with a message text, or an empty
 * string when there is nothing to tell. Load has to run first, because Retrieve judges a batch by
 * the lines it read.
 */
#include "pick12/core/pick_batches.h"

#include "engine/api/exports.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/trimmed_text.h"

bool EngineBatchStore::Reload() {
    Util::LocReloadBatch();
    return BatchOk() != 0;
}

std::string EngineBatchStore::Description(int batch) { return Util::LocGetDescription(batch); }
bool EngineBatchStore::Save(int batch, const std::string& description) { return Util::LocSaveBatch(batch, description); }
bool EngineBatchStore::Retrieve(int batch) { return Util::LocRetrieveBatch(batch); }
bool EngineBatchStore::Delete(int batch) { return Util::LocDelBatch(batch); }

bool PickBatches::Load() {
    lines_.clear();
    if (!store_.Reload()) return false;
    for (int batch = 0; batch < Count; ++batch) {
        std::string text = store_.Description(batch);
        // A deleted entry keeps "delete" in memory until the file is read again.
        if (Trimmed(text).empty() || text == "delete") text = " ";
        lines_.push_back(text);
    }
    return true;
}

std::string PickBatches::Retrieve(int batch, bool& loaded) {
    loaded = false;
    // The limit is the lines read, not Count: before a successful Load any number answers
    // BlankEntry.
    if (batch < 0 || batch >= static_cast<int>(lines_.size()) || Trimmed(lines_[static_cast<size_t>(batch)]).empty())
        return BlankEntry;
    // The empty answer does not mean success; only loaded tells that.
    loaded = store_.Retrieve(batch);
    return "";
}

std::string PickBatches::Save(int batch, const std::string& name) {
    // A blank name lists as a blank line, which can never be loaded again.
    if (Trimmed(name).empty()) return BlankEntry;
    if (batch < 0 || batch >= Count) return NotUpdated;
    // Longer names are cut to 66 characters.
    store_.Save(batch, name.substr(0, 66));
    return "";
}

std::string PickBatches::Delete(int batch) {
    if (batch < 0 || batch >= Count || !store_.Delete(batch)) return NotUpdated;
    Load();
    return "";
}
