#include "calculators/core/calc_texts.h"

#include "frame/core/text_routines.h"

namespace CalcText {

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
