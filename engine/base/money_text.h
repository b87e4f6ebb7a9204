#pragma once
// Money as the program shows and prints it: "," between thousands, "." before
// the cents, rounded as printf rounds the binary value (1.005 is just below
// the half and gives "1.00"). Every premium, amount and face amount becomes
// text here, where it is shown or printed; the variants are the places'
// differing texts, kept as they have always been.

#include <string>

namespace MoneyText {

// The printouts, the calculators, health and the client texts: 1234.5 gives
// "1,234.50" at two decimals and 1235 at none ("1,235"); -1234.5 gives
// "-1,234.50", and a negative amount that rounds to zero shows no sign
// (-0.004 gives "0.00"). A value that is no finite number gives "out of range".
// Decimals count from 0 to 30.
std::string Amount(double value, int decimals);

// Pick 12: Amount with the dollar sign after the minus, "$1,234.50" and
// "-$1,234.50".
std::string Dollars(double value, int decimals);

// The calculators' tables: two decimals, a negative amount in brackets,
// "(1,234.56)"; never "(0.00)".
std::string Bracketed(double value);

// The engine's texts and the single-product grid: as Amount, but a negative
// amount keeps its sign wherever a digit of it is written: -0.004 gives
// "-0.00" (at no decimals -0.4 gives "0"). No finite number gives "nan",
// "inf" or "-inf".
std::string SignedAmount(double value, int decimals);

// The premium of a comparison row as the engine's result line carries it:
// SignedAmount at two decimals up to 99,999,999.99; a longer figure keeps
// the first eleven characters of its plain text, the last three taken for
// the point and cents when the separators go in: 123456789.5 gives
// "12,345,6789.5".
std::string PremiumField(double value);

// The ten-character face form of the settings record, the IACA slots and
// the client window: the whole amount given (the caller rounds or cuts the
// cents) in eight digits, "00,250,000"; a larger amount keeps its last eight
// digits, 123456789 gives "23,456,789".
std::string FaceField(double wholeAmount);

}  // namespace MoneyText
