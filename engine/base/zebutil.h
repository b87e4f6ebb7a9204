#pragma once
// Small shared functions of the engine's C-text code: working folder, rounding,
// packed-decimal numbers, the US state and Canadian province tables, and
// fixed-width formatting into caller buffers.
//
// Buffers: a formatting buffer must hold FormatBufferSize bytes, or width + 1 when
// the width is larger; a state name or code buffer must hold StateTextSize bytes.

constexpr int FormatBufferSize = 400;
constexpr int StateTextSize = 32;

// Makes the path the working folder; a leading drive ("c:") is upper-cased in the
// caller's text and otherwise ignored, so a bare drive leaves the folder as it is.
// Backslashes separate folders and names match without regard to case. Returns
// whether the folder was entered.
bool SetCWD(char* path);

// mode 'N': nearest (halves up), 'U': up, anything else: down.
double RoundValue(double value, char mode);
double RoundToCents(double value);
bool InRange(double value, double low, double high);

// Index 0 is the "all" entry; other indexes wrap around the table. Names and codes
// are Windows-1252; the code comparison of GetStateNum is exact.
int GetStateText(bool canadian, int index, char* buffer, bool french);
int GetStateCode(bool canadian, int index, char* buffer);
int GetStateCount(bool canadian);
int GetStateNum(bool canadian, const char* code);

// Two decimal digits per byte, high half first.
double ReadPackedDecimal(const unsigned char* bytes, int type, int kind);
double ReadPackedDigits(const unsigned char* bytes, int count, int decimals);

// Decimals count from 0 to 30. A width below 1 means no justification; a text
// longer than the width keeps its last width characters, and an unjustified one
// too long for FormatBufferSize keeps its last FormatBufferSize - 1.
char* FormatFixed(int decimals, int width, char* buffer, double value);
char* FormatWithCommas(int decimals, int width, char* buffer, double value);
char* RightJustify(int width, char* buffer);
// Unlike RightJustify, a longer text keeps its first width characters; a width
// below 1 gives the whole text.
char* RightJustifyInt(int width, char* buffer, int value);
char* IntToText(char* buffer, int value);
// A position outside the text counts as its nearer end.
char* InsertText(int position, char* buffer, const char* text);
// Stops early at the end of the source.
char* CopyLeft(int count, const char* source, char* buffer);
// Only the blank character counts as a blank.
char* StripLeadingBlanks(char* buffer);
char* StripTrailingBlanks(char* buffer);
