#include "health/core/medical_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/exception_error.h"

namespace MedicalFiles {

void PackFace(double face, uint8_t bcd[4]) {
    const long long amount = std::clamp(static_cast<long long>(face), 0LL, 99999999LL);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08lld", amount);
    for (int i = 0; i < 4; ++i)
        bcd[i] = static_cast<uint8_t>(((digits[2 * i] - '0') << 4) | (digits[2 * i + 1] - '0'));
}

}  // namespace MedicalFiles

namespace {

void CopyText(char* to, size_t size, const std::string& text) {
    std::memcpy(to, text.data(), std::min(size, text.size()));
}

void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream out(NativePath(name.c_str()), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw ExceptionError("Cannot write ", name.c_str());
}

}  // namespace

void WriteMedicalFiles(const std::string& compFile, const std::string& factFile,
                       const std::vector<MedicalCompany>& companies, const std::vector<std::string>& texts) {
    using namespace MedicalFiles;
    std::string comp(CompRecordSize, '\0');
    const uint16_t count = static_cast<uint16_t>(companies.size());
    std::memcpy(&comp[CountOffset], &count, 2);

    std::string fact(TextBlocks * BlockSize, '\0');
    for (size_t g = 1; g <= texts.size() && g < 2 * TextBlocks; ++g) {
        const size_t at = (g / 2) * BlockSize + (g % 2) * HalfBlock + 1;
        CopyText(&fact[at], HalfBlock - 2, texts[g - 1]);
    }
    std::string cells;  // the stream from block 50 on
    for (const MedicalCompany& company : companies) {
        TMedCompRecord record{};
        CopyText(record.Code, sizeof record.Code, company.code);
        CopyText(record.Name1, sizeof record.Name1 - 1, company.name1);
        CopyText(record.Name2, sizeof record.Name2 - 1, company.name2);
        CopyText(record.LastUpdate, sizeof record.LastUpdate - 1, company.lastUpdate);
        CopyText(record.ReleaseDate, sizeof record.ReleaseDate - 1, company.releaseDate);
        record.SmokerSeparate = company.smokerSeparate;
        record.SexSeparate = company.sexSeparate;
        record.IsNearestAge = company.nearestAge;
        const size_t start = cells.size() / CellSize;
        record.MatrixRecNum = static_cast<uint16_t>(start / CellsPerRecord + 1);
        record.MatrixElement = static_cast<uint16_t>(start % CellsPerRecord);
        record.MaxIssAge = static_cast<uint16_t>(company.maxIssueAge);
        record.MinIssFemale = static_cast<uint16_t>(company.minIssueFemale);
        record.MinIssMale = static_cast<uint16_t>(company.minIssueMale);
        record.NumFaceBands = static_cast<uint16_t>(company.faceBands.size());
        record.NumAgeBands = static_cast<uint16_t>(company.ageBands.size());
        record.AgeSetBack = static_cast<uint16_t>(company.ageSetBack);
        comp.append(reinterpret_cast<const char*>(&record), sizeof record);

        for (int age : company.ageBands) cells.push_back(static_cast<char>(age));
        for (double face : company.faceBands) {
            uint8_t bcd[4];
            PackFace(face, bcd);
            cells.append(reinterpret_cast<const char*>(bcd), 4);
        }
        cells.resize((cells.size() + CellSize - 1) / CellSize * CellSize, '\0');
        for (const auto& matrix : company.matrices)
            for (const std::vector<int>& cell : matrix) {
                char bytes[4] = {};
                for (size_t i = 0; i < cell.size() && i < 4; ++i) bytes[i] = static_cast<char>(cell[i]);
                cells.append(bytes, 4);
            }
    }
    fact += cells;
    fact.resize((fact.size() + BlockSize - 1) / BlockSize * BlockSize, '\0');
    WriteBytes(compFile, comp);
    WriteBytes(factFile, fact);
}
