/*
 * Keeps two stores: per-client premium tables indexed by kind, age and column, and the result rows
 * with a separate order index. Each table tracks its first and last filled age, so clearing and
 * rounding visit only that range. Rows stay in place when sorted; only the index of storage
 * positions moves, and readers go through it to find the row at a displayed place. Row memory is
 * allocated on demand and given empty values gradually, so code touching the raw array must first
 * fill it far enough.
 */
#include "engine/quote/premium/premium.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/zebutil.h"

_Premium::_Premium() = default;

_Premium::~_Premium() = default;

void _Premium::ClearSecondMarks(int n) {
    for (int i = 0; i < n && i < Clients; ++i) queryMarks_[i] = 0;
}

void _Premium::ClearClientTable(int client) {
    if (client < 0 || client >= Clients) return;
    for (int age = std::max<int>(firstAge_[client], 0); age <= lastAge_[client] && age < Ages; ++age)
        for (int kind = 0; kind < Kinds; ++kind)
            for (int column = 0; column < Columns; ++column) table_[client][kind][age][column] = 0.0;
    // First above last marks an empty range: loops over it do nothing, and the first non-zero
    // value stored, say at age 35, sets both ends to 35.
    firstAge_[client] = 100;
    lastAge_[client] = 0;
    tableEmpty_[client] = 1;
}

// A negative client means all clients, and an age of zero or less means the whole table.
void _Premium::ClearTables(int age, int client) {
    if (client < 0 && age <= 0) {
        std::memset(table_, 0, sizeof table_);
        for (int c = 0; c < Clients; ++c) {
            firstAge_[c] = 100;
            lastAge_[c] = 0;
            tableEmpty_[c] = 1;
        }
        return;
    }
    int low = client < 0 ? 0 : client;
    int high = client < 0 ? Clients - 1 : client;
    for (int c = low; c <= high && c < Clients; ++c) {
        if (age <= 0) {
            ClearClientTable(c);
            continue;
        }
        // The table ends at that age: what lies after it goes, and that age (or
        // the first filled one, when later) becomes the last filled age.
        int from = std::min(std::max<int>(firstAge_[c], age), Ages - 1);
        // With ages 20 to 80 filled, a call for age 65 zeroes 65 to 80 and leaves 65 as the last
        // age.
        for (int a = from; a <= lastAge_[c] && a < Ages; ++a)
            for (int kind = 0; kind < Kinds; ++kind)
                for (int column = 0; column < Columns; ++column) table_[c][kind][a][column] = 0.0;
        lastAge_[c] = static_cast<int16_t>(from);
    }
}

void _Premium::SetValue(int client, int kind, int age, int column, double value) {
    if (!ValidEntry(client, kind, age, column)) return;
    table_[client][kind][age][column] = value;
    // A zero is stored but neither widens the filled range nor marks the table as used. The range
    // does not shrink when a zero overwrites a value at its edge.
    if (value == 0.0) return;
    tableEmpty_[client] = 0;
    if (age < firstAge_[client]) firstAge_[client] = static_cast<int16_t>(age);
    if (age > lastAge_[client]) lastAge_[client] = static_cast<int16_t>(age);
}

// Limits are inclusive and clipped to the table, while a bad column cancels the whole copy.
// Writing through SetValue keeps the filled range and the empty flag right.
void _Premium::CopyColumn(int clientFrom, int clientTo, int ageFrom, int ageTo, int kindFrom, int kindTo,
                          int sourceColumn, int targetColumn) {
    if (sourceColumn < 0 || sourceColumn >= Columns || targetColumn < 0 || targetColumn >= Columns) return;
    for (int c = std::max(clientFrom, 0); c <= clientTo && c < Clients; ++c)
        for (int age = std::max(ageFrom, 0); age <= ageTo && age < Ages; ++age)
            for (int kind = std::max(kindFrom, 0); kind <= kindTo && kind < Kinds; ++kind)
                SetValue(c, kind, age, targetColumn, table_[c][kind][age][sourceColumn]);
}

void _Premium::RoundTables() {
    for (int c = 0; c < Clients; ++c) {
        if (tableEmpty_[c]) continue;
        for (int age = std::max<int>(firstAge_[c], 0); age <= lastAge_[c] && age < Ages; ++age)
            for (int kind = 0; kind < Kinds; ++kind)
                for (int column = 0; column < 2; ++column) {
                    double& value = table_[c][kind][age][column];
                    // Scaling by 100 makes the rounding act on hundredths. Only columns 0 and 1
                    // are rounded.
                    value = RoundValue(value * 100.0, 'N') * 0.01;
                }
    }
}

int16_t _Premium::FirstFilledAge(int client) const {
    return client >= 0 && client < Clients ? firstAge_[client] : 100;
}

int16_t _Premium::LastFilledAge(int client) const {
    return client >= 0 && client < Clients ? lastAge_[client] : 0;
}

bool _Premium::IsTableEmpty(int client) const {
    return client < 0 || client >= Clients || tableEmpty_[client] != 0;
}

// Any client number other than 0 or 1 shares the third age table, so no client value can index
// outside the arrays.
int _Premium::AgeTable(int client) { return client == 0 || client == 1 ? client : 2; }

int16_t _Premium::GetNumAges(int client) const { return numAges_[AgeTable(client)]; }

void _Premium::SetNumAges(int client, int16_t count) { numAges_[AgeTable(client)] = count; }

int16_t _Premium::GetAge(int client, int index) const {
    return index >= 0 && index < StoredAges ? ages_[AgeTable(client)][index] : 0;
}

void _Premium::SetAge(int client, int index, int16_t age) {
    if (index >= 0 && index < StoredAges) ages_[AgeTable(client)][index] = age;
}

void _Premium::ClearAges(int client) { std::memset(ages_[AgeTable(client)], 0, sizeof ages_[0]); }

// Both arrays are obtained before either is stored, so a failed allocation leaves the members as
// they were and a later call can try again.
void _Premium::EnsureResults() {
    if (rows_) return;
    std::unique_ptr<CompResult[]> rows(new (std::nothrow) CompResult[MaxRows]);
    if (!rows) throw ExceptionError("\nCompResult Out of Memory");
    std::unique_ptr<int16_t[]> order(new (std::nothrow) int16_t[MaxRows]);
    if (!order) throw ExceptionError("\nSortedCompResult Out of Memory");
    std::fill_n(order.get(), MaxRows, int16_t{0});
    rows_ = std::move(rows);
    order_ = std::move(order);
    filledRows_ = 0;
}

// New rows hold indeterminate values until this gives them the empty row. filledRows_ is the
// boundary and only the part beyond it is written, so rows already stored survive.
void _Premium::FillRowsTo(int end) const {
    end = std::min(end, static_cast<int>(MaxRows));
    if (!rows_ || end <= filledRows_) return;
    std::fill(rows_.get() + filledRows_, rows_.get() + end, EmptyCompResult());
    filledRows_ = end;
}

void _Premium::ClearResults() {
    EnsureResults();
    names_.Clear();
    // Rows not used since the last clearing are still empty, so only the used part is reset. The
    // row count and the order index are not changed here.
    std::fill_n(rows_.get(), std::min({usedRows_, filledRows_, static_cast<int>(MaxRows)}), EmptyCompResult());
    usedRows_ = 0;
}

void _Premium::CheckPosition(int position) {
    if (position < 0 || position >= MaxRows) throw ExceptionError("Accssing past Comparsison Results Array");
}

// A position outside the array throws, while one inside it but past the row count gives null;
// callers must handle both.
CompResult* _Premium::RowAt(int position) {
    CheckPosition(position);
    return rows_ && position < rowCount_ ? &StoredRow(position) : nullptr;
}

const CompResult* _Premium::RowAt(int position) const {
    CheckPosition(position);
    return rows_ && position < rowCount_ ? &StoredRow(position) : nullptr;
}

// Unlike RowAt, a bad position never throws. The index entry is checked too, as it may refer to a
// row past the count.
const CompResult* _Premium::RowAtOrder(int orderPosition) const {
    if (!rows_ || orderPosition < 0 || orderPosition >= rowCount_) return nullptr;
    int position = order_[orderPosition];
    return position >= 0 && position < rowCount_ ? &StoredRow(position) : nullptr;
}

int _Premium::GetAbsComp(int orderPosition) const {
    if (!order_ || orderPosition < 0 || orderPosition >= rowCount_) return 0;
    return order_[orderPosition];
}

// The inverse of GetAbsComp: with order {2, 0, 1}, place 0 holds row 2 and row 2 is at place 0. An
// absent row also gives 0, so the result alone does not prove a match.
int _Premium::GetSortComp(int rowPosition) const {
    if (!order_) return 0;
    for (int i = 0; i < MaxRows; ++i)
        if (order_[i] == rowPosition) return i;
    return 0;
}

void _Premium::PutRow(int position, const CompResult& row) {
    CheckPosition(position);
    EnsureResults();
    StoredRow(position) = row;
    NoteRowUsed(position);
    // The row is listed at its storage position until the next Sort.
    order_[position] = static_cast<int16_t>(position);
}

void _Premium::DeleteRow(int position) {
    CheckPosition(position);
    if (!rows_ || position >= rowCount_) return;
    int count = rowCount_;
    int16_t* order = order_.get();
    int16_t* end = order + count;
    int16_t* entry = std::find(order, end, static_cast<int16_t>(position));
    if (entry != end) {
        // The entry goes before the renumbering; otherwise the next row's entry would take the
        // same number. Deleting row 0 from {2, 0, 1} leaves {2, 1}, then {1, 0}, matching the rows
        // once they move down.
        std::copy(entry + 1, end, entry);
        end[-1] = 0;
    }
    for (int16_t* p = order; p != end; ++p)
        if (*p > position) --*p;
    // The move below reads the rows up to the count, so they must hold real values first.
    FillRowsTo(count);
    std::copy(rows_.get() + position + 1, rows_.get() + count, rows_.get() + position);
    rows_[count - 1] = EmptyCompResult();
    rowCount_ = static_cast<int16_t>(count - 1);
}

void _Premium::SetRowCount(int count) {
    rowCount_ = static_cast<int16_t>(std::clamp(count, 0, static_cast<int>(MaxRows)));
    // Rows below the count can be reached and changed through RowAt.
    if (rowCount_ > usedRows_) usedRows_ = rowCount_;
}

void _Premium::Sort(const ResultOrder& order) {
    if (!rows_) return;
    int count = rowCount_;
    FillRowsTo(count);
    // Starting from storage order means an earlier sort has no effect on ties.
    std::iota(order_.get(), order_.get() + count, int16_t{0});
    if (const int parts = order.SortKeysOf(rows_.get(), count, sortKeys_)) {
        // A part every row has alike orders no two rows: only the others are
        // compared, in their order (in a lookup most rows share their class,
        // category and status).
        int varying[RowSortKey::MaxParts];
        int kept = 0;
        for (int i = 0; count > 1 && i < parts; ++i) {
            // For rows with parts {1, 5}, {1, 3} and {1, 9}, part 0 is dropped and only part 1 is
            // compared.
            const uint64_t first = sortKeys_[0].parts[i];
            for (int r = 1; r < count; ++r)
                if (sortKeys_[static_cast<size_t>(r)].parts[i] != first) {
                    varying[kept++] = i;
                    break;
                }
        }
        // Keys never fail: the index is sorted in place, equal rows in storage order.
        std::sort(order_.get(), order_.get() + count, [&](int16_t a, int16_t b) {
            const uint64_t* x = sortKeys_[static_cast<size_t>(a)].parts;
            const uint64_t* y = sortKeys_[static_cast<size_t>(b)].parts;
            for (int k = 0; k < kept; ++k) {
                const int i = varying[k];
                if (x[i] != y[i]) return x[i] < y[i];
            }
            // std::sort does not keep equal elements in order, so the storage position has to
            // break ties.
            return a < b;
        });
        return;
    }
    // Sorted aside, so that a failing comparison leaves the index whole.
    std::vector<int16_t> sorted(order_.get(), order_.get() + count);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int16_t a, int16_t b) { return order.Compare(rows_[a], rows_[b]) < 0; });
    std::copy(sorted.begin(), sorted.end(), order_.get());
}

int _Premium::GetRowHealthCode(int orderPosition) const {
    const CompResult* row = RowAtOrder(orderPosition);
    return row ? RowHealthCode(*row) : 2;
}

int32_t _Premium::GetCompRejectReason(int orderPosition) const {
    const CompResult* row = RowAtOrder(orderPosition);
    // -1 stands for no row, as 0 already means a quoted one.
    return row ? row->Status : -1;
}

bool _Premium::ShowInYellow(int orderPosition) const {
    const CompResult* row = RowAtOrder(orderPosition);
    // Only the first client's flag counts, and rejected rows are never highlighted.
    return row && row->Status == 0 && (row->ClientFlags[0] & RowShowInYellow);
}

int16_t _Premium::FeeReducedFound(int orderPosition) const {
    const CompResult* row = RowAtOrder(orderPosition);
    return row ? row->FeeFlag : 0;
}

// The buffer needs five bytes and is left untouched when the result is false.
bool _Premium::GetF3CompCode(int orderPosition, char* code) const {
    const CompResult* row = RowAtOrder(orderPosition);
    if (!row || !code) return false;
    std::memcpy(code, row->CompanyCode, 4);
    code[4] = '\0';
    return true;
}
