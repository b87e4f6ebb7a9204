#pragma once
// The medical underwriting files of the monthly data update: the company list
// "medcomp.dat" and the requirement matrices and texts "medfact.dat" (in
// critical-illness mode "mdcicomp.dat" and "mdcifact.dat", the same layout).
// The reader (TMeduInfo) and the writer of fixtures and demo data share this
// header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)

// medcomp.dat: records of 152 bytes. Record 0 is a header whose bytes 30-31
// hold the company count; records 1 to count, one per company (integers
// 16-bit little-endian; texts end at their first zero byte; the byte before
// each text is not read; dates are "yyyymmdd"):
//     0   1  not read          1   4  company code      5  1  not read
//     6  52  name, line 1     58   1  not read         59 52  name, line 2
//   111   1  not read        112  10  date of last change
//   122   1  not read        123  10  release date of the requirements
//   133   1  bit 0: smoker split   134  1  bit 0: sex split   135  1  bit 0: nearest ages
//   136   2  matrix element   138  2  matrix record number   140  2  maximum issue age
//   142   2  minimum issue age, female   144  2  minimum issue age, male
//   146   2  face bands   148  2  age bands   150  2  female age set-back
struct TMedCompRecord {
    uint8_t Unused0;
    char Code[4];
    uint8_t Unused5;
    char Name1[52];
    uint8_t Unused58;
    char Name2[52];
    uint8_t Unused111;
    char LastUpdate[10];
    uint8_t Unused122;
    char ReleaseDate[10];
    uint8_t SmokerSeparate;
    uint8_t SexSeparate;
    uint8_t IsNearestAge;
    uint16_t MatrixElement;
    uint16_t MatrixRecNum;
    uint16_t MaxIssAge;
    uint16_t MinIssFemale;
    uint16_t MinIssMale;
    uint16_t NumFaceBands;
    uint16_t NumAgeBands;
    uint16_t AgeSetBack;
};
static_assert(sizeof(TMedCompRecord) == 152);
static_assert(offsetof(TMedCompRecord, Name2) == 59);
static_assert(offsetof(TMedCompRecord, LastUpdate) == 112);
static_assert(offsetof(TMedCompRecord, ReleaseDate) == 123);
static_assert(offsetof(TMedCompRecord, SmokerSeparate) == 133);
static_assert(offsetof(TMedCompRecord, MatrixElement) == 136);
static_assert(offsetof(TMedCompRecord, AgeSetBack) == 150);

#pragma pack(pop)

namespace MedicalFiles {

constexpr size_t CompRecordSize = 152;
constexpr size_t CountOffset = 30;  // in record 0
constexpr int MaxCompanies = 100;

// medfact.dat: blocks of 204 bytes. Blocks 0 to 49 hold the requirement
// texts, two a block: text g (1 to 99) in block g / 2, bytes 0-101 for an even
// g and 102-203 for an odd one, starting at the half's byte 1 and ending at its
// first zero byte. From block 50 on the file is a stream of 4-byte cells, 51 a
// block. A company's data starts at cell (matrix record number - 1) x 2550 +
// matrix element: its age bands (one byte each, the band's highest age), its
// face bands (4 bytes each, the band's highest face as 8 digits of packed BCD),
// padding to the next cell, then the matrices of face bands x age bands cells
// (cell of face band f and age band a, both from 1, at (f - 1) x age bands +
// (a - 1)) in the order male smoker, male non-smoker, female smoker, female
// non-smoker, leaving out the splits the company does not make. A cell holds
// up to four text numbers; a zero ends the list.
constexpr size_t BlockSize = 204;
constexpr size_t TextBlocks = 50;
constexpr size_t HalfBlock = 102;
constexpr size_t CellSize = 4;
constexpr size_t CellsPerBlock = 51;
constexpr size_t CellsPerRecord = 2550;
constexpr size_t MaxTextShown = 50;

// The packed BCD of an amount of up to 8 digits (above 99,999,999 it is that).
void PackFace(double face, uint8_t bcd[4]);

}  // namespace MedicalFiles

// What the writer takes of one company: its record fields and its matrices.
struct MedicalCompany {
    std::string code, name1, name2;
    std::string lastUpdate = "20261101", releaseDate = "20260915";  // yyyymmdd
    bool smokerSeparate = false, sexSeparate = false, nearestAge = false;
    int maxIssueAge = 80, minIssueFemale = 18, minIssueMale = 18, ageSetBack = 0;
    std::vector<int> ageBands;       // highest age of each band, ascending
    std::vector<double> faceBands;   // highest face of each band, ascending
    // One matrix per split kept, in file order; each face-band-major, every
    // cell up to four text numbers.
    std::vector<std::vector<std::vector<int>>> matrices;
};

// Writes both files: texts[g - 1] is text number g (up to 99).
void WriteMedicalFiles(const std::string& compFile, const std::string& factFile,
                       const std::vector<MedicalCompany>& companies, const std::vector<std::string>& texts);
