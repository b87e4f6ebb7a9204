/*
 * Turns records held in memory into the binary form that vStruct::Load reads, appending it to the
 * sectioned writer out_. WriteRecord puts out the header and then passes each item to WriteItem,
 * which comes back to WriteRecord for nested records. Texts go through PackText and blocks through
 * CompressBlock, and the resulting size is checked before the item's letter is written. The short
 * forms have their own entry points, since items in memory do not remember which form they came
 * from.
 */
#include "engine/base/typed_record_writer.h"

#include <zlib.h>

#include <array>

#include "engine/base/exception_error.h"
#include "engine/base/record_format.h"
#include "engine/base/sectioned_writer.h"

namespace {

// Bits fill each byte from the top down; used_ counts all bits so far, so used_ % 8 is the next
// position in the last byte. Putting 0, 1, 1 gives 0x60.
class BitStream {
public:
    void Put(bool bit) {
        // A zero byte is added when the last one is full, so back() has a byte to work on.
        if (used_ % 8 == 0) bytes_.push_back(0);
        if (bit) bytes_.back() |= static_cast<unsigned char>(0x80 >> (used_ % 8));
        ++used_;
    }
    // A run of 1 bits never ends a character, so the filling decodes to nothing.
    void FillLastByte() {
        while (used_ % 8) Put(true);
    }
    const std::vector<unsigned char>& Bytes() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
    int used_ = 0;
};

// "01" adds 8, "1" adds 1, "00" ends the character at the sum.
void PutCode(BitStream& bits, int entry) {
    // Entry 10 becomes 01 1 1 00; filled up with 1 bits, that is the byte 0x73.
    for (int i = 0; i < entry / 8; ++i) {
        bits.Put(false);
        bits.Put(true);
    }
    for (int i = 0; i < entry % 8; ++i) bits.Put(true);
    bits.Put(false);
    bits.Put(false);
}

// The alphabet entry of every byte, learnt from the decoder itself so that
// the two can never disagree.
const std::array<int, 256>& AlphabetEntries() {
    // Built once, on the first call, by packing each entry alone and seeing what the decoder makes
    // of it.
    static const std::array<int, 256> entries = [] {
        std::array<int, 256> table;
        // -1 marks bytes that no entry decodes to; PackText refuses them.
        table.fill(-1);
        for (int entry = 0; entry < 256; ++entry) {
            BitStream bits;
            PutCode(bits, entry);
            bits.FillLastByte();
            xrstring decoded;
            decoded.DecodePacked(static_cast<int>(bits.Bytes().size()), bits.Bytes().data());
            // Entries that do not decode to exactly one character are passed over. If two give the
            // same byte, the higher entry is kept.
            if (decoded.Length() == 1) table[static_cast<unsigned char>(decoded.GetData()[0])] = entry;
        }
        return table;
    }();
    return entries;
}

}  // namespace

// The size depends on the characters: entry 0 takes 2 bits and entry 255 takes 71, so packed text
// can be longer than the plain text. Length 0 gives no bytes.
std::vector<unsigned char> TypedRecordWriter::PackText(const char* text, int length) {
    const std::array<int, 256>& entries = AlphabetEntries();
    BitStream bits;
    for (int i = 0; i < length; ++i) {
        const int entry = entries[static_cast<unsigned char>(text[i])];
        if (entry < 0) throw ExceptionError("Character not in the packed alphabet:", static_cast<unsigned char>(text[i]));
        PutCode(bits, entry);
    }
    bits.FillLastByte();
    return bits.Bytes();
}

std::vector<unsigned char> TypedRecordWriter::CompressBlock(const void* bytes, int length) {
    // The reader inflates into a buffer of this size, so a longer block could be written but not
    // loaded.
    if (length < 0 || length > record_format::MaxItemBytes)
        throw ExceptionError("Block longer than the reader takes:", length);
    // The worst-case size for this input; compress replaces it with the size really used, to which
    // the vector is then cut.
    uLongf packedLength = compressBound(static_cast<uLong>(length));
    std::vector<unsigned char> packed(packedLength);
    if (compress(packed.data(), &packedLength, static_cast<const Bytef*>(bytes),
                 static_cast<uLong>(length)) != Z_OK)
        throw ExceptionError("compress failed");
    packed.resize(packedLength);
    // Data that does not compress grows a little, so a block within the first limit can still
    // exceed this one.
    if (packed.size() > static_cast<size_t>(record_format::MaxItemBytes))
        throw ExceptionError("Compressed block longer than the reader takes:", static_cast<int>(packed.size()));
    return packed;
}

void TypedRecordWriter::WriteRecordHeader(int count) {
    // The count field has 16 bits, and the loader reads it as unsigned.
    if (count < 0 || count > 0xFFFF) throw ExceptionError("Item count out of range:", count);
    out_.WriteByte(record_format::BinaryRecordMarker);
    out_.WriteInt16(count);
}

void TypedRecordWriter::WriteRecord(const vStruct& record) {
    WriteRecordHeader(record.Count());
    for (int i = 0; i < record.Count(); ++i) {
        const vStruct::vItem* item = record.ItemAt(i);
        // An empty entry has no kind letter, so there is nothing the loader could read for it.
        if (!item) throw ExceptionError("Cannot write the empty item", i);
        WriteItem(*item);
    }
}

// Letters and values must match vItem::LoadBinary, so a change here needs the same change there.
// Names are not written.
void TypedRecordWriter::WriteItem(const vStruct::vItem& item) {
    switch (item.Kind()) {
    case 'C':
        out_.WriteByte('C');
        // The cast keeps characters from 128 up positive instead of passing a negative number.
        out_.WriteByte(static_cast<unsigned char>(item.CharValue()));
        break;
    case 'N':
        out_.WriteByte('N');
        out_.WriteInt32(item.IntValue());
        break;
    case 'T':
        out_.WriteByte('T');
        out_.WriteDouble(item.DateValue().GetValue());
        break;
    case 'S': WriteText('S', item.TextValue(), record_format::MaxItemBytes); break;
    case 'D':
        WriteBlock('D', item.DataValue()->Bytes(), item.DataValue()->Length(), record_format::MaxItemBytes);
        break;
    case 'A':
        out_.WriteByte('A');
        WriteArray(*item.ArrayValue());
        break;
    case 'V':
        out_.WriteByte('V');
        WriteRecord(*item.RecordValue());
        break;
    default: throw ExceptionError("Cannot write an item of kind", item.Kind());
    }
}

// 255 is the most a one-byte length can hold; it limits the packed bytes, not the characters.
void TypedRecordWriter::WriteShortText(const char* text) { WriteText('s', xrstring(text), 255); }

void TypedRecordWriter::WriteShortBlock(const void* bytes, int length) {
    WriteBlock('d', bytes, length, 255);
}

void TypedRecordWriter::WriteText(char kind, const xrstring& text, int maximum) {
    const std::vector<unsigned char> packed = PackText(text.GetData(), text.Length());
    const int n = static_cast<int>(packed.size());
    // Checked before the first write, so a text that is too long adds nothing to the output.
    if (n > maximum) throw ExceptionError("Packed text longer than its length field allows:", n);
    out_.WriteByte(kind);
    if (kind == 's')
        out_.WriteByte(n);
    else
        out_.WriteInt16(n);
    out_.WriteBytes(packed.data(), n);
}

// The limit applies to the compressed size, so a long repetitive block may still fit the short
// form.
void TypedRecordWriter::WriteBlock(char kind, const void* bytes, int length, int maximum) {
    const std::vector<unsigned char> packed = CompressBlock(bytes, length);
    const int n = static_cast<int>(packed.size());
    if (n > maximum) throw ExceptionError("Compressed block longer than its length field allows:", n);
    out_.WriteByte(kind);
    if (kind == 'd')
        out_.WriteByte(n);
    else
        out_.WriteInt16(n);
    out_.WriteBytes(packed.data(), n);
}

void TypedRecordWriter::WriteArray(const ArrayStore& array) {
    // Letter and count are written on their own, so their 2 bytes come off the stored size of the
    // body.
    out_.WriteByte(array.Letter());
    out_.WriteByte(array.Count());
    out_.WriteBytes(array.Body(), array.StoredSize() - 2);
}
