#pragma once
// The "Batch Option" dialog's rules: the 40 saved proposals by description,
// saving the current one, loading and deleting, over the engine's batch file.

#include <string>
#include <vector>

class BatchStore {
public:
    virtual ~BatchStore() = default;
    // Reads the 40 descriptions; false when the batch file could not be read.
    virtual bool Reload() = 0;
    virtual std::string Description(int batch) = 0;
    virtual bool Save(int batch, const std::string& description) = 0;
    virtual bool Retrieve(int batch) = 0;
    virtual bool Delete(int batch) = 0;
};

// The batches of the running engine.
class EngineBatchStore : public BatchStore {
public:
    bool Reload() override;
    std::string Description(int batch) override;
    bool Save(int batch, const std::string& description) override;
    bool Retrieve(int batch) override;
    bool Delete(int batch) override;
};

class PickBatches {
public:
    static constexpr int Count = 40;
    static constexpr const char* BlankEntry = "Blank entry is invalid          ";
    static constexpr const char* NotUpdated = "Could not update Batch";

    explicit PickBatches(BatchStore& store) : store_(store) {}
    // Reads the descriptions; a line " " for an empty one. False (the
    // buttons disabled) when the batch file could not be read.
    bool Load();
    const std::vector<std::string>& Lines() const { return lines_; }
    // Loads the batch into the comparison; a blank line answers BlankEntry.
    // A failed load is reported by the engine and answers nothing.
    std::string Retrieve(int batch, bool& loaded);
    // Saves the current proposal under the name; a blank name saves nothing
    // and answers BlankEntry. A failed save is reported by the engine.
    std::string Save(int batch, const std::string& name);
    // Empty when deleted (and the lines read again).
    std::string Delete(int batch);

private:
    BatchStore& store_;
    std::vector<std::string> lines_;
};
