#pragma once
// A compact store of up to 200 numbers in the narrowest of 15 encodings that
// gives every number back exactly; the number arrays of typed records.

#include <cstddef>
#include <cstdint>

#include "engine/base/record_format.h"

class FileDataNode;

// Image of an ArrayStore, 1,603 bytes, held in memory and inside data blocks:
//   0  count   1 byte     numbers stored, 0-200
//   1  letter  1 byte     encoding: B Q c C e E i I j J f F g G d, or U (none)
//   2  body    1,600 bytes, per encoding:
//        B      count byte, then one bit per number (1 for > 0), MSB first
//        Q      count byte, then two bits per number (values 0-3), MSB first
//        c C e E  one unsigned byte per number, scale 1, 10, 100, 1000
//        i I j J  one int32 per number, same scales
//        f F g G  one float per number, same scales
//        d      one double per number
//   1602 origin  1 byte     100 for a store made from numbers, 0 otherwise;
//                           kept with the image, never written to a file
// A stored value v stands for v / scale. In sectioned files an array is stored
// as letter, count (the reverse of the image), then StoredSize() - 2 body bytes.
#pragma pack(push, 1)
struct ArrayStoreImage {
    uint8_t count;
    char letter;
    uint8_t body[record_format::ArrayBodyBytes];
    uint8_t origin;
};
#pragma pack(pop)
static_assert(sizeof(ArrayStoreImage) == 1603);
static_assert(offsetof(ArrayStoreImage, count) == 0);
static_assert(offsetof(ArrayStoreImage, letter) == 1);
static_assert(offsetof(ArrayStoreImage, body) == 2);
static_assert(offsetof(ArrayStoreImage, origin) == 1602);

class ArrayStore {
public:
    ArrayStore();
    // More than 200 numbers throws "Storing more then MAXARRAYSTORE".
    ArrayStore(int count, const double* numbers);
    explicit ArrayStore(const void* image);
    void CopyFrom(const void* image);

    // Decodes min(count, stored count) numbers; returns how many, or -1 when
    // the store holds no encoding.
    int GetValues(int count, double* numbers) const;
    // Bytes the current encoding takes in a file, letter and count included.
    int StoredSize() const;
    // Keeps the first encoding, in the order above, that reproduces every
    // number exactly; returns its stored size, or -1 when none does.
    int Encode(int count, const double* numbers);
    // Binary form: letter, count, body; text form: the lines "d", the count and
    // the numbers separated by ",".
    void Load(FileDataNode& file);

    int Count() const { return image_.count; }
    char Letter() const { return image_.letter; }
    const uint8_t* Body() const { return image_.body; }
    uint8_t Origin() const { return image_.origin; }
    const ArrayStoreImage& Image() const { return image_; }

private:
    bool Fill(char letter, int count, const double* numbers);
    void LoadText(FileDataNode& file);

    ArrayStoreImage image_;
};
