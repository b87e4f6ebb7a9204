#pragma once
// Fixed values of the sectioned data files and their typed records, shared by the
// readers (file_data_node, typed_record, info_data) and the writers
// (sectioned_writer, typed_record_writer) so both sides agree on every byte.

#include <cstdint>

namespace record_format {

// Every byte of a stored string is combined (exclusive or) with this mask.
constexpr uint8_t StoredStringMask = 0xA5;

// Section names are stored strings of at most this many characters.
constexpr int SectionNameMax = 99;

// First byte of a typed record: 'T' announces the text form (the item count
// follows on its own line); the writer marks binary records with 'B', though
// the reader takes any byte other than 'T' as binary.
constexpr char TextRecordMarker = 'T';
constexpr char BinaryRecordMarker = 'B';

// Texts (packed) and data blocks (compressed and inflated) are at most this long.
constexpr int MaxItemBytes = 2048;

// An ArrayStore holds at most this many numbers in a body of this many bytes
// (200 doubles, its widest encoding).
constexpr int MaxArrayStore = 200;
constexpr int ArrayBodyBytes = 1600;

// Records nest through V items; a damaged file could chain them without end and
// exhaust the stack, so deeper nesting is taken as damage.
constexpr int MaxRecordNesting = 32;

}  // namespace record_format
