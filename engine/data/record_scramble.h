#pragma once
// The scramble that keeps the names and codes of product records (and of the
// product index's entries) from being read as plain text. Each transformation is
// its own inverse and depends only on a byte's position within its field, so the
// same call scrambles before a write and unscrambles after a read.

#include <cstdint>

struct ProductRecordTexts;

constexpr int ScrambledCodeSize = 5;
constexpr int ScrambledTextSize = 41;

// A 5-byte code field (4 characters and a zero byte).
void ScrambleCode5(uint8_t* code);
// A 41-byte name field.
void ScrambleText41(uint8_t* text);
// The three scrambled fields of a 1,024-byte product record: company code (82),
// product code (87) and name (133).
void ScrambleProductRecord(uint8_t* record);
// Those three fields of a stored record (1,024 bytes), in the clear.
void UnscrambleProductTexts(const uint8_t* record, ProductRecordTexts& texts);
