#pragma once
// The result store of the engine and the premium and age tables of the current
// product: a layer of the engine object below the single-product calculation.
// Rows stay where they were made; the order index beside them is what the
// ordering permutes and what the windows read rows through.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/quote/premium/comp_result.h"
#include "engine/quote/premium/result_order.h"
#include "engine/quote/premium/str_array.h"

class _Premium {
public:
    static constexpr int Clients = 2;
    static constexpr int Kinds = 2;        // 0 annual, 1 modal
    static constexpr int Ages = 101;       // 0 to 100
    static constexpr int Columns = 3;      // 0 current scale, 1 guaranteed scale, 2 waiver
    static constexpr int StoredAges = 100;
    static constexpr int MaxRows = 6000;

    _Premium();
    ~_Premium();
    _Premium(const _Premium&) = delete;
    _Premium& operator=(const _Premium&) = delete;

    // The first set of per-client marks is cleared when the engine starts, the
    // second for each query.
    void ClearMarks() { std::memset(marks_, 0, sizeof marks_); }
    void ClearQueryMarks() { std::memset(queryMarks_, 0, sizeof queryMarks_); }
    // Clears the second set for the first n clients.
    void ClearSecondMarks(int n);

    // Premium table. Entries outside [client 0-1][kind 0-1][age 0-100][column
    // 0-2] read as 0 and are not stored.
    void ClearTables(int age, int client);
    void ClearClientTable(int client);
    void SetValue(int client, int kind, int age, int column, double value);
    // Read for every age of every product quoted: inline.
    double GetValue(int client, int kind, int age, int column) const {
        return ValidEntry(client, kind, age, column) ? table_[client][kind][age][column] : 0.0;
    }
    void CopyColumn(int clientFrom, int clientTo, int ageFrom, int ageTo, int kindFrom, int kindTo,
                    int sourceColumn, int targetColumn);
    // Rounds the filled ages of columns 0 and 1 to the cent.
    void RoundTables();
    // First filled age (100 when empty) and last filled age (0 when empty).
    int16_t FirstFilledAge(int client) const;
    int16_t LastFilledAge(int client) const;
    bool IsTableEmpty(int client) const;

    // Stored ages: client 0, client 1, and the combined list (a negative client;
    // any other number too). Positions outside 0-99 read as 0 and are not stored.
    int16_t GetNumAges(int client) const;
    void SetNumAges(int client, int16_t count);
    int16_t GetAge(int client, int index) const;
    void SetAge(int client, int index, int16_t age);
    void ClearAges(int client);

    // Result store. Row positions are storage positions, order positions are
    // positions in the order index.
    void EnsureResults();
    // Clears the rows written since the store was last cleared.
    void ClearResults();
    // A row was written at position (PutRow and the row count note theirs).
    void NoteRowUsed(int position) {
        if (position >= usedRows_) usedRows_ = position + 1;
    }
    // Null when there are no rows or position is not below the row count; throws
    // for a negative position or one past the store.
    CompResult* RowAt(int position);
    const CompResult* RowAt(int position) const;
    // The row at an order position; null outside the rows.
    const CompResult* RowAtOrder(int orderPosition) const;
    int GetAbsComp(int orderPosition) const;
    int GetSortComp(int rowPosition) const;
    void PutRow(int position, const CompResult& row);
    void DeleteRow(int position);
    // Kept within 0 to MaxRows.
    void SetRowCount(int count);
    int16_t GetRowCount() const { return rowCount_; }
    // Sets the order index to 0..count-1 and sorts it, equal rows keeping that
    // order. When the comparison fails the index stays 0..count-1.
    void Sort(const ResultOrder& order);
    int GetRowHealthCode(int orderPosition) const;

    // Row readers behind the exported functions, by order position.
    int32_t GetCompRejectReason(int orderPosition) const;
    bool ShowInYellow(int orderPosition) const;
    int16_t FeeReducedFound(int orderPosition) const;
    // Writes the 4-character company code and a zero into code (5 bytes).
    bool GetF3CompCode(int orderPosition, char* code) const;

    _StrArray& ProductNames() { return names_; }
    const _StrArray& ProductNames() const { return names_; }

protected:
    static void CheckPosition(int position);
    bool ValidEntry(int client, int kind, int age, int column) const {
        return client >= 0 && client < Clients && kind >= 0 && kind < Kinds && age >= 0 && age < Ages &&
               column >= 0 && column < Columns;
    }
    static int AgeTable(int client);

    uint8_t marks_[Clients] = {};
    uint8_t queryMarks_[Clients] = {};
    double table_[Clients][Kinds][Ages][Columns] = {};
    int16_t firstAge_[Clients] = {100, 100};
    int16_t lastAge_[Clients] = {};
    int16_t numAges_[3] = {};
    int16_t ages_[3][StoredAges] = {};
    int16_t rowCount_ = 0;
    uint8_t tableEmpty_[Clients] = {1, 1};
    std::unique_ptr<CompResult[]> rows_;
    // Rows from here on are as the store was cleared: a lookup fills a few
    // hundred of its 6,000 rows.
    int usedRows_ = 0;
    // Rows from here on were never written and read as empty: they are made
    // empty when first reached, so that a new store costs nothing to fill.
    mutable int filledRows_ = 0;
    // The row at position, made empty first if it was never reached.
    CompResult& StoredRow(int position) const {
        if (position >= filledRows_) FillRowsTo(position + 1);
        return rows_[position];
    }
    void FillRowsTo(int end) const;
    std::unique_ptr<int16_t[]> order_;
    // The rows' sort keys, kept for the next sort.
    std::vector<RowSortKey> sortKeys_;
    _StrArray names_;
};
