#pragma once
// The number patterns of the printed pages, written out by our own small
// formatter: "%8.0n" an amount with thousands separators (MoneyText::Amount),
// "%f" two decimals, "%14s" a text, "%d" a whole number, "%%" a percent sign;
// a width pads on the left, "-" pads on the right. Texts from the data or the agent are only ever
// arguments: their "%" signs print as they are.

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

using PrintArg = std::variant<double, long long, std::string>;

// A missing argument prints as nothing; a number given for "%s" prints with
// two decimals, a text given for a number prints as it is.
std::string PrintFormat(std::string_view pattern, std::initializer_list<PrintArg> args);
