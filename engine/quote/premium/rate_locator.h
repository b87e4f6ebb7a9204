#pragma once
// Finds a client's rates in the current product's rate block: the absolute
// offset in the rate file of the table that a premium column reads for a
// client, band and duration, and the age that table starts at. Columns are those
// of TFraggle::PrColNum: 0 current and 1 guaranteed rates, 2 waiver, 3
// premium-duration digits, 4 to 7 the whole-life value tables (value_geometry.h).
// It also holds the two whole-life value tables filled through it. _WholeLife
// keeps one; the locator operations of _OneProd and _WholeLife forward to it.

#include <cstdint>

#include "engine/base/quote_records.h"
#include "engine/data/value_geometry.h"

class _ProdRate;
class EngineContext;

// What the premium duration needs of the quote besides the client's fraggle.
struct PremDurationQuote {
    // The current category record; null when there is none.
    const TWinCat* category = nullptr;
    bool joint = false;
    // In a joint quote the face band goes by the first client's face.
    double firstClientFace = 0;
    // In a joint quote, the SexNum of the joint class (0 or 1); -1 without one.
    int jointSexNum = -1;
};

class RateLocator {
public:
    static constexpr int ColumnCount = 8;
    // Columns 4 and 5 fill value table 1 (paid-up values), 6 and 7 value table 0
    // (cash values); the first column of a pair fills row 0 and reads direction
    // 0 of its layout, the second row 1 and direction 1.
    static constexpr int ValueTables = 2;
    static constexpr int ValueRows = 2;

    RateLocator();

    // The duration table index (from 1) through which columns 0 to 3 are read.
    void SetDurationIndex(int column, int index);
    int GetDurationIndex(int column) const;
    // The first and last age of the table a column's last LocateRate found.
    int FirstAge(int column) const;
    int LastAge(int column) const;
    // The first age of the hundreds digits of column 0 or 1; -1 when the scale
    // has none.
    int HundredsFirstAge(int column) const;

    // The absolute offset of the fraggle's table in its column (PrColNum), or -1
    // when there is none; firstAge gets the age of the table's first rate. band
    // is 1-based; index is the entry position (0 to 5) of a value table; extra
    // asks for the extra-digit table of column 0 or 1 in place of the rates. A
    // female or unisex client whose scale lacks such rates is located as male:
    // her SexNum becomes 0, so take GetAgeShift first. Columns 3 to 7 read the
    // value geometry (LoadValueGeometry) first. Throws when the record
    // describes a table that cannot exist or that lies outside the rate file.
    int64_t LocateRate(_ProdRate& product, int band, int index, int& firstAge, TFraggle& fraggle, bool extra);
    // The hundreds digit of an age in the column 0 or 1 table at tableOffset (as
    // LocateRate gave it): 0 when the scale has none or the age lies below them.
    int ReadHundredsDigit(_ProdRate& product, int column, int64_t tableOffset, int age) const;
    // The setback of a female or unisex client whose scale (value tables: the
    // geometry LoadValueGeometry read, with scale 0's setbacks) lacks own rates.
    int GetAgeShift(const _ProdRate& product, const TFraggle& fraggle, int column, bool valueTables) const;

    // Reads the whole-life value geometry of the current product.
    void LoadValueGeometry(_ProdRate& product);
    const ValueGeometryHeader& ValueHeader() const { return header_; }

    // Premium-paying years of the fraggle's client, kept per client (client 0 in
    // a joint quote): 0 when found, 1 when the product has no such data.
    int CalcPremDuration(_ProdRate& product, EngineContext& engine, const TFraggle& fraggle,
                         const PremDurationQuote& quote);
    int GetPremDuration(int client) const;

    // Fills both value tables for the fraggle's issue age and face: entries 0 to
    // count - 1 get the kind ages[i] (an age, or below 40 years from issue).
    // With sort, each row's six entries are ordered by kind. True when any value
    // read was not 0.
    bool FillCSVPUV(_ProdRate& product, bool sort, int count, double face, const int16_t* ages,
                    const TFraggle& fraggle);
    void ClearCSVPUV();
    // Amount k (0, 1) and kind of entry j of row i of a value table; 0 outside.
    double GetCSVPUVAmount(int table, int i, int j, int k) const;
    char GetCSVPUVKind(int table, int i, int j) const;
    // True when some entry of row i has a first and some a second amount.
    bool HasCSVPUVValues(int table, int i) const;
    // Copies one entry for the single-product window; a bad position is reported
    // as "GetCSVPUVStruct" and leaves out as it was.
    void GetCSVPUVStruct(int table, int row, int entry, TValues& out) const;

private:
    int64_t LocateScaleRate(_ProdRate& product, int band, int& firstAge, TFraggle& fraggle, bool extra);
    int64_t LocateWaiverRate(_ProdRate& product, int band, int& firstAge, TFraggle& fraggle);
    int64_t LocateDurationDigits(_ProdRate& product, int band, int& firstAge, TFraggle& fraggle);
    int64_t LocateValueTable(_ProdRate& product, int band, int index, int& firstAge, const TFraggle& fraggle);
    int64_t LocateLoaded(_ProdRate& product, int band, int index, int& firstAge, TFraggle& fraggle, bool extra);
    int64_t InsideRateFile(_ProdRate& product, int64_t offset) const;
    int64_t DurationDigitsSize(const _ProdRate& product) const;
    int64_t ValueTableSize(const _ProdRate& product, int table) const;

    int durationIndex_[4];
    int firstAge_[ColumnCount];
    int lastAge_[ColumnCount];
    int hundredsFirstAge_[2];
    int premDuration_[2];
    ValueGeometryHeader header_{};
    ValueTableGeometry tables_[ValueTableCount]{};
    TValues values_[ValueTables][ValueRows][ValueEntryCount];
};
