/*
 * Works out which medical requirements a company sets for a client by decoding two binary files,
 * each read whole into memory. ReadCompanies has to run first, since ReadOneCompany accepts only
 * record numbers within the list it filled. ReadOneCompany then loads one record into rec_, the
 * state that the age check and LookupFacts share. MedicalRequirementLines joins those two and
 * looks into the matrices only when the age passes. The free functions at the end turn stored
 * dates, typed amounts and results into display values.
 */
#include "health/core/medu_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/exception_error.h"
#include "health/core/medical_files.h"

namespace {

using namespace MedicalFiles;

// The whole file. Every failure is an ExceptionError naming the file: a
// folder in its place or a read error is not a stream failure for the last
// resort handler to show without a name.
std::string ReadWholeFile(const std::string& name) {
    const int fd = ::open(NativePath(name.c_str()).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ExceptionError("Cannot open file ", name.c_str());
    // Closes the descriptor on each way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Opening a folder read-only can succeed on POSIX systems, so it is caught here, before read
    // fails with a vaguer message.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        throw ExceptionError("Cannot read ", (name + " (a folder, not a file)").c_str());
    std::string content;
    char buffer[65536];
    for (;;) {
        // A read may return fewer bytes than asked for before the end, so only 0 ends the loop;
        // one interrupted by a signal is tried again.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ExceptionError("Cannot read ", (name + " (" + std::strerror(errno) + ")").c_str());
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    return content;
}

// A position the company's record points at lies past the end of the file.
[[noreturn]] void ThrowCutShort(const std::string& name) {
    throw ExceptionError("The medical requirements file", (name + " is cut short or damaged.").c_str());
}

// A text area: up to its first zero byte.
std::string AreaText(const char* area, size_t size) { return std::string(area, strnlen(area, size)); }

uint16_t CompanyCount(const std::string& comp) {
    if (comp.size() < CountOffset + 2) return 0;
    uint16_t count = 0;
    // The copy needs no alignment but takes the bytes in the host's order, so it relies on a
    // little-endian host.
    std::memcpy(&count, comp.data() + CountOffset, 2);
    return count;
}

// The file's byte at offset, or false when it lies outside.
bool ByteAt(const std::string& file, size_t offset, uint8_t& value) {
    if (offset >= file.size()) return false;
    value = static_cast<uint8_t>(file[offset]);
    return true;
}

std::string NetworkPrefix(bool networkNotMaster) { return networkNotMaster ? "..\\..\\" : ""; }

}  // namespace

TMeduInfo::TMeduInfo(std::string compFile, std::string factFile)
    : compFile_(std::move(compFile)), factFile_(std::move(factFile)) {}

std::string TMeduInfo::GetMedCompFileName(bool criticalIllness, bool networkNotMaster) {
    return NetworkPrefix(networkNotMaster) + (criticalIllness ? "mdcicomp.dat" : "medcomp.dat");
}

std::string TMeduInfo::GetMedFactFileName(bool criticalIllness, bool networkNotMaster) {
    return NetworkPrefix(networkNotMaster) + (criticalIllness ? "mdcifact.dat" : "medfact.dat");
}

void TMeduInfo::ReadCompanies() {
    // Reading comes before clearing: if it throws, the previous list stays as it was.
    const std::string comp = ReadWholeFile(compFile_);
    names_.clear();
    codes_.clear();
    damage_.clear();
    // Without its count the file lists nothing: it is named, not shown empty.
    if (comp.size() < CountOffset + 2) {
        damage_ = "The medical requirements file " + compFile_ + " is cut short: its list of companies could not be read.";
        return;
    }
    const int count = std::min<int>(CompanyCount(comp), MaxCompanies);
    for (int n = 1; n <= count; ++n) {
        const size_t at = static_cast<size_t>(n) * CompRecordSize;
        // With a count of 3 in a file of 456 bytes, records 1 and 2 end at 304 and 456, record 3
        // would end at 608, and the message says 2 of 3.
        if (at + CompRecordSize > comp.size()) {
            // The companies there are still listed; the agent is told the rest are missing.
            damage_ = "The medical requirements file " + compFile_ + " is cut short: " + std::to_string(n - 1) +
                      " of its " + std::to_string(count) + " companies could be read.";
            break;
        }
        TMedCompRecord record;
        std::memcpy(&record, comp.data() + at, sizeof record);
        names_.push_back(AreaText(record.Name1, sizeof record.Name1));
        codes_.push_back(AreaText(record.Code, sizeof record.Code));
    }
}

bool TMeduInfo::ReadOneCompany(int recordNumber) {
    // After a failed read the band counts and matrix record number are zero, so LookupFacts
    // answers MED_NOT_AVAILABLE and not with the previous company's figures.
    rec_ = TMedRec{};
    if (recordNumber < 1 || recordNumber > GetNumberOfCompanies()) return false;
    const std::string comp = ReadWholeFile(compFile_);
    const size_t at = static_cast<size_t>(recordNumber) * CompRecordSize;
    // The file may have become shorter since ReadCompanies listed it, so the bounds are checked
    // again.
    if (at + CompRecordSize > comp.size()) return false;
    TMedCompRecord record;
    std::memcpy(&record, comp.data() + at, sizeof record);
    rec_.CoName[0] = AreaText(record.Name1, sizeof record.Name1);
    rec_.CoName[1] = AreaText(record.Name2, sizeof record.Name2);
    rec_.LastUpdate = AreaText(record.LastUpdate, sizeof record.LastUpdate);
    rec_.ReleaseDate = AreaText(record.ReleaseDate, sizeof record.ReleaseDate);
    rec_.SmokerSeparate = record.SmokerSeparate & 1;
    rec_.SexSeparate = record.SexSeparate & 1;
    rec_.IsNearestAge = record.IsNearestAge & 1;
    rec_.MatrixElement = record.MatrixElement;
    rec_.MatrixRecNum = record.MatrixRecNum;
    rec_.MaxIssAge = record.MaxIssAge;
    rec_.MinIssFemale = record.MinIssFemale;
    rec_.MinIssMale = record.MinIssMale;
    rec_.NumFaceBands = record.NumFaceBands;
    rec_.NumAgeBands = record.NumAgeBands;
    rec_.AgeSetBack = record.AgeSetBack;
    return true;
}

// The index counts from 0 while ReadOneCompany counts from 1, so a caller adds one. Of duplicate
// codes the first wins, and only the first four characters of the argument count.
int TMeduInfo::GetCompanyIndex(const std::string& code) const {
    for (size_t i = 0; i < codes_.size(); ++i)
        if (codes_[i] == code.substr(0, 4)) return static_cast<int>(i);
    return -1;
}

std::string TMeduInfo::GetCompanyName(int index) const {
    return index >= 0 && index < GetNumberOfCompanies() ? names_[static_cast<size_t>(index)] : std::string();
}

int TMeduInfo::AgeFor(const MedicalClient& client) const {
    return rec_.IsNearestAge ? client.nearestAge : client.actualAge;
}

TMedResult TMeduInfo::IsBelowMinimum(const MedicalClient& client) const {
    const int age = AgeFor(client);
    // Without a sex split the female minimum is lowered by the set-back: a minimum of 18 with a
    // set-back of 3 admits women from 15.
    const int minimum = client.male ? rec_.MinIssMale
                                    : rec_.MinIssFemale - (rec_.SexSeparate ? 0 : rec_.AgeSetBack);
    if (age < minimum) return MED_BELOW_MIN;
    if (age > rec_.MaxIssAge) return MED_ABOVE_MAX;
    return MED_OKAY;
}

TMedResult TMeduInfo::LookupFacts(const MedicalClient& client, std::vector<std::string>& lines) const {
    lines.clear();
    // Read before the checks below, so a missing file raises its error even for a company without
    // a matrix.
    const std::string fact = ReadWholeFile(factFile_);
    const size_t ageBands = static_cast<size_t>(rec_.NumAgeBands);
    const size_t faceBands = static_cast<size_t>(rec_.NumFaceBands);
    // Also keeps the subtraction below from going negative and wrapping round as a size_t.
    if (rec_.MatrixRecNum < 1 || ageBands == 0 || faceBands == 0) return MED_NOT_AVAILABLE;
    const size_t stream = TextBlocks * BlockSize;
    // Record number 2 with element 10 gives cell 2550 + 10 = 2560, so start is 10200 + 2560 x 4 =
    // 20440.
    const size_t startCell = static_cast<size_t>(rec_.MatrixRecNum - 1) * CellsPerRecord +
                             static_cast<size_t>(rec_.MatrixElement);
    const size_t start = stream + startCell * CellSize;

    // The first band whose highest age reaches the client's; a client older
    // than every band has none.
    const int age = AgeFor(client);
    // The band count itself stands for "no band found"; the face search below does the same.
    size_t ageBand = ageBands;
    for (size_t a = 0; a < ageBands; ++a) {
        uint8_t highest = 0;
        if (!ByteAt(fact, start + a, highest)) ThrowCutShort(factFile_);
        // The limit is inclusive: with bands ending at 40, 50 and 65, age 50 falls in the second
        // and age 51 in the third.
        if (highest >= age) {
            ageBand = a;
            break;
        }
    }
    if (ageBand == ageBands) return MED_NOT_AVAILABLE;

    uint8_t face[4];
    MedicalFiles::PackFace(client.face, face);
    const size_t faceStart = start + ageBands;
    size_t faceBand = faceBands;
    for (size_t f = 0; f < faceBands; ++f) {
        const size_t at = faceStart + f * 4;
        if (at + 4 > fact.size()) ThrowCutShort(factFile_);
        // Comparing bytes orders the amounts because packed BCD keeps the order of the digits when
        // the leading ones come first. A face equal to the band's limit still belongs to that
        // band.
        if (MemComp(reinterpret_cast<const uint8_t*>(fact.data() + at), face, 4) >= 0) {
            faceBand = f;
            break;
        }
    }
    if (faceBand == faceBands) return MED_ABOVE_FACE;

    const size_t bandEnd = faceStart + faceBands * 4 - stream;
    // The padding is counted from the start of the stream, not of the file. With 5 age and 3 face
    // bands from cell 0 the limits end at byte 17, and the matrices begin at byte 20.
    const size_t matricesStart = stream + (bandEnd + CellSize - 1) / CellSize * CellSize;
    const size_t bands = ageBands * faceBands;
    size_t matrix = 0;
    // Counts the cells of the matrices to skip. With both splits and 15 cells a matrix, a female
    // non-smoker skips 30 + 15 = 45; without the smoker split a female skips 15.
    if (!client.male && rec_.SexSeparate) matrix += rec_.SmokerSeparate ? 2 * bands : bands;
    if (!client.smoker && rec_.SmokerSeparate) matrix += bands;
    const size_t cell = matricesStart + (matrix + faceBand * ageBands + ageBand) * CellSize;
    if (cell + CellSize > fact.size()) ThrowCutShort(factFile_);
    for (size_t i = 0; i < CellSize; ++i) {
        const uint8_t g = static_cast<uint8_t>(fact[cell + i]);
        if (g == 0) break;
        // A text number past the text area has no text.
        if (g >= 2 * TextBlocks) {
            // Drops the texts already gathered, so the caller does not get part of a list.
            lines.clear();
            return MED_NOT_AVAILABLE;
        }
        // Text 4 starts at 2 x 204 + 1 = 409 and text 5 at 408 + 102 + 1 = 511.
        const size_t at = (g / 2) * BlockSize + (g % 2) * HalfBlock + 1;
        if (at >= fact.size()) ThrowCutShort(factFile_);
        // A text without a zero byte stops at the end of its half or of the file, whichever comes
        // first.
        std::string text = AreaText(fact.data() + at, std::min(HalfBlock - 1, fact.size() - at));
        if (text.size() > MaxTextShown) text.resize(MaxTextShown);
        lines.push_back(text);
    }
    return lines.empty() ? MED_NOT_AVAILABLE : MED_OKAY;
}

int TMeduInfo::MemComp(const uint8_t* a, const uint8_t* b, int length) {
    for (int i = 0; i < length; ++i) {
        if (a[i] == b[i]) continue;
        // One is added to the position so that a difference in the first byte does not return 0,
        // which means equal.
        return a[i] < b[i] ? -(i + 1) : i + 1;
    }
    return 0;
}

std::string MedicalDateText(const std::string& stored) {
    static const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Only the first eight characters must be digits; with no other character present the search
    // gives npos, which is not below 8.
    if (stored.size() < 8 || stored.find_first_not_of("0123456789") < 8) return {};
    int year = std::stoi(stored.substr(0, 4));
    const int month = std::stoi(stored.substr(4, 2));
    const int day = std::stoi(stored.substr(6, 2));
    if (month < 1 || month > 12) return {};
    // "19500101" becomes a date in 2050, while 1951 stays as it is.
    if (year <= 1950) year += 100;
    char text[32];
    std::snprintf(text, sizeof text, "%s %02d, %04d", kMonths[month - 1], day, year);
    return text;
}

double MedicalFaceFromText(const std::string& text, bool& clamped) {
    std::string digits;
    // Other characters are skipped and the first point ends the amount, so "$250,000.75" gives
    // 250000.
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
        else if (c == '.') break;
    clamped = false;
    if (digits.empty()) return 0;
    // More digits than an amount can hold are above the maximum anyway.
    if (digits.size() > 9 || std::stod(digits) > 99999999) {
        clamped = true;
        return 99999999;
    }
    return std::stod(digits);
}

std::string MedicalResultLine(TMedResult result) {
    switch (result) {
    case MED_ABOVE_MAX: return "Above Maximum Issue Age";
    case MED_BELOW_MIN: return "Below Mimimum Issue Age";
    case MED_ABOVE_FACE: return "Above Maxiumum Face Amount";
    case MED_NOT_AVAILABLE: return "Not Available for this case";
    case MED_OKAY: break;
    }
    return {};
}

TMedResult MedicalRequirementLines(const TMeduInfo& info, const MedicalClient& client,
                                   std::vector<std::string>& lines) {
    lines.clear();
    TMedResult result = info.IsBelowMinimum(client);
    if (result == MED_OKAY) result = info.LookupFacts(client, lines);
    if (result != MED_OKAY) lines = {MedicalResultLine(result)};
    return result;
}
