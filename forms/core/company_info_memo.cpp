#include "forms/core/company_info_memo.h"


#include "engine/api/exports.h"

namespace Compinfounit {

std::vector<std::string> CurrentCompanyLines() {
    // Cleared first: a field the engine leaves unfilled gives an empty line.
    char buffers[AddressLineCount][81] = {};
    MoveCompInfo(buffers[0], buffers[1], buffers[2], buffers[3], buffers[4], buffers[5], buffers[6], buffers[7],
                 buffers[8], buffers[9], buffers[10]);
    std::vector<std::string> lines;
    for (const auto& buffer : buffers) {
        // One line per field: an address of two lines would move every line after it.
        std::string line;
        for (size_t i = 0; i < sizeof buffer && buffer[i] != 0; ++i) {
            const bool lineBreak = buffer[i] == '\r' || buffer[i] == '\n';
            if (!lineBreak)
                line += buffer[i];
            else if (line.empty() || line.back() != ' ')
                line += ' ';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace Compinfounit
