#pragma once
// The text of the child term rider window.

#include <cstdint>
#include <string>
#include <vector>

struct KidsRiderInfo {
    std::string companyName;
    std::string productName;
    bool soldByFamily = false;
    int faceAmountPerUnit = 0;  // thousands
    int minNumUnits = 0;
    int maxNumUnits = 0;
    int maxNumChildren = 0;     // not shown
    float pricePerUnit = 0;
};

std::vector<std::string> KidsRiderLines(const KidsRiderInfo& info);
