#include "calculators/core/calc_texts.h"

#include <cmath>

#include "engine/base/xrstring.h"
#include "frame/core/text_routines.h"

namespace CalcText {

std::string Amount(double value) {
    xrstring text;
    text.FormatNumber(value, 0, 2, true);
    return text.GetData();
}

std::string TableAmount(double value) { return value < 0 ? "(" + Amount(std::fabs(value)) + ")" : Amount(value); }

std::string Rate(double value) { return Util::GetMaskEditString(value); }

double ReadAmount(const std::string& text) {
    try {
        return Util::StrippedTextToDouble(text, 8);
    } catch (const ConversionError&) {
        return 0;
    }
}

std::optional<double> ReadRate(const std::string& text) {
    try {
        return Util::StrippedTextToDouble(text, 8);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

}  // namespace CalcText
