#pragma once
// Typed records of the sectioned data files: a vStruct is a list of fields, each
// a vStruct::vItem of one kind. Company information, the last-best-date record
// and the return-of-premium data are read through them.
//
// Binary form (little-endian), written by TypedRecordWriter:
//   record  marker byte (anything but 'T'), uint16 item count, then the items
//   item    kind letter, then
//     C  1 byte          N  int32          T  8-byte double (XRDateTime)
//     S  int16 n, n bytes of packed text    s  uint8 n, n packed bytes (loads as S)
//     D  int16 n, n bytes of zlib stream    d  uint8 n, n zlib bytes (loads as D)
//     A  ArrayStore (letter, count, body)   V  a nested record
// Text form: record "T" line, then a line with the count; each item a line
// "name:kind" followed by its value lines.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/array_store.h"
#include "engine/base/xrdatetime.h"
#include "engine/base/xrstring.h"

class FileDataNode;

// A data block: its bytes, exactly as long as its length.
class vstructData {
public:
    vstructData() = default;
    vstructData(const void* bytes, int length);
    vstructData(const vstructData& other);
    vstructData& operator=(const vstructData&) = delete;
    ~vstructData();

    int Length() const { return length_; }
    const unsigned char* Bytes() const { return bytes_; }

private:
    unsigned char* bytes_ = nullptr;
    int32_t length_ = 0;
};

class vStruct {
public:
    class vItem {
    public:
        // Loads one item from the file.
        explicit vItem(FileDataNode& file);
        vItem(char value, const char* name);
        vItem(int32_t value, const char* name);
        vItem(const XRDateTime& value, const char* name);
        vItem(const xrstring& text, const char* name);
        vItem(const vstructData& value, const char* name);
        vItem(const ArrayStore& value, const char* name);
        vItem(const vStruct& value, const char* name);
        // Deep copy; an item of kind U or of an unknown kind throws "Creating unknown type".
        vItem(const vItem& other);
        vItem& operator=(const vItem&) = delete;
        ~vItem();

        char Kind() const { return kind_; }
        const xrstring& Name() const { return name_; }
        char CharValue() const { return char_; }
        int32_t IntValue() const { return int_; }
        const XRDateTime& DateValue() const { return date_; }
        const xrstring& TextValue() const { return text_; }
        xrstring& TextValue() { return text_; }
        // Null unless the item is of that kind.
        const vstructData* DataValue() const { return data_.get(); }
        const ArrayStore* ArrayValue() const { return array_.get(); }
        const vStruct* RecordValue() const { return record_.get(); }

    private:
        friend class vStruct;
        struct DefaultOf {};
        vItem(FileDataNode& file, int depth);
        // A default item of a kind (see vStruct::SetItemType).
        vItem(DefaultOf, char kind, const char* name);
        void LoadBinary(FileDataNode& file, int depth);
        void LoadTextForm(FileDataNode& file, int depth);

        xrstring name_;
        char kind_ = 'U';
        char char_ = 0;
        int32_t int_ = 0;
        XRDateTime date_;
        xrstring text_;
        std::unique_ptr<vstructData> data_;
        std::unique_ptr<ArrayStore> array_;
        std::unique_ptr<vStruct> record_;
    };

    // One default item per letter (see SetItemType).
    explicit vStruct(const char* kinds = "");
    vStruct(const vStruct& other);
    vStruct& operator=(const vStruct&) = delete;
    ~vStruct();

    void Clear();
    // A new table of n empty entries.
    void SetCount(int n);
    int Count() const { return static_cast<int>(items_.size()); }
    int16_t Id() const { return id_; }
    // The item at index, or null for an empty entry.
    const vItem* ItemAt(int index) const;

    // Replaces the item at index by a default of its kind: A an empty array,
    // C 'a', N 1, S an empty text, T date 0, V an empty record, D or d an empty
    // block (without name), U or an unknown letter an empty entry.
    void SetItemType(int index, char letter, const char* name);
    // Only when index equals the count: one more item, made as SetItemType does.
    void AppendItem(int index, char letter, const char* name);
    // A copy of item appended at the end.
    void AppendItem(const vItem& item);

    // Throws "Accessing past end of struct" or "Accessing different Type"; a D
    // item passes where A is asked.
    void CheckType(int index, char letter) const;
    int FindName(const char* name) const;
    int FindText(const char* text) const;

    void GetChar(int index, char& out) const;
    void GetInt(int index, int32_t& out) const;
    void GetDate(int index, XRDateTime& out) const;
    void GetText(int index, xrstring& out) const;
    const char* GetTextPtr(int index) const;
    // An A item's image, or the image a D item's block holds.
    void GetArray(int index, ArrayStore& array) const;

    // The item of that name; when none has it, the item at fallback; a fallback
    // below 0 leaves out unchanged (false).
    bool GetCharByName(const char* name, char& out, int fallback) const;
    bool GetIntByName(const char* name, int32_t& out, int fallback) const;
    bool GetDateByName(const char* name, XRDateTime& out, int fallback) const;
    bool GetTextByName(const char* name, xrstring& out, int fallback) const;
    // The text GetTextByName would copy, where the item keeps it; null where
    // it would leave out unchanged.
    const xrstring* TextByName(const char* name, int fallback) const;

    // Appends an S item named name when index equals the count, then sets the
    // text of the S item at index.
    void SetText(int index, const char* text, const char* name);

    void Load(FileDataNode& file);

private:
    void Load(FileDataNode& file, int depth);
    int ByName(const char* name, int fallback) const;

    int16_t id_ = 0;
    std::vector<std::unique_ptr<vItem>> items_;
};
