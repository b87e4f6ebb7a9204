#include "quote/comparison/comparison_lookup.h"

#include "frame/core/engine_wrappers.h"

int ComparisonLookup::Run(const std::function<int()>& call) {
    if (running_) return Refused;
    running_ = true;
    int count = -1;
    for (int attempt = 0; attempt < 2 && count == -1; ++attempt) {
        ++engineCalls_;
        try {
            count = call();
        } catch (...) {
            running_ = false;
            throw;
        }
    }
    running_ = false;
    return count < 0 ? 0 : count;
}

std::vector<ComparisonResultLine> ComparisonLookup::ReadLines(int count) {
    std::vector<ComparisonResultLine> lines;
    lines.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        char classText[5] = {}, code[5] = {}, company[41] = {}, product[101] = {}, productCode[4] = {},
             letters[3] = {}, premium[101] = {}, second[101] = {}, health[2] = {}, rating[11] = {};
        Util::LocGetSingleProductLine(classText, code, company, product, productCode, letters, premium, second,
                                      health, rating, i);
        ComparisonResultLine line;
        line.classText = classText;
        line.companyCode = code;
        line.companyName = company;
        line.productName = product;
        line.productCode = productCode;
        line.classLetters = letters;
        line.premium1 = premium;
        line.premium2 = second;
        line.healthLetter = health[0];
        line.rating = rating;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<bool> ComparisonLookup::ReadYellow(int count) {
    std::vector<bool> yellow;
    for (int i = 0; i < count; ++i) yellow.push_back(ShowInYellow(i) != 0);
    return yellow;
}
