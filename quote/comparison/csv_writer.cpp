/*
 * Turns a grid of text cells into CSV bytes and puts them on disk in a single replace. WriteFile
 * has Format build the complete content in memory, Format passes each value through Cell, and Cell
 * asks NeedsFormulaGuard about the apostrophe. The finished bytes go to a temporary file, which
 * takes the target's name only after it has been written and closed.
 */
#include "quote/comparison/csv_writer.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "frame/core/frame_exception.h"

namespace {

// Commas count only after a first digit and one decimal point is allowed, so "-1,234.50" and "+.5"
// pass, while "-", "-,5" and "-1.2.3" fail.
bool IsPlainNumber(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (digits && text[i] == ','))) {
        digits = digits || text[i] != ',';
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            digits = true;
            ++i;
        }
    }
    return digits && i == text.size();
}

std::string ReasonText(int error) { return error ? std::strerror(error) : "write failed"; }

}  // namespace

bool CsvWriter::NeedsFormulaGuard(std::string_view text) {
    if (text.empty()) return false;
    if (!std::strchr("=+-@\t\r", text.front())) return false;
    return !IsPlainNumber(text);
}

std::string CsvWriter::Cell(std::string_view text) {
    std::string cell = "\"";
    if (NeedsFormulaGuard(text)) cell += '\'';
    for (char c : text) {
        if (c == '"') cell += '"';
        cell += c;
    }
    cell += '"';
    return cell;
}

std::string CsvWriter::Format(const CsvRows& rows) {
    std::string bytes;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) bytes += ',';
            bytes += Cell(row[c]);
        }
        bytes += "\r\n";
    }
    return bytes;
}

void CsvWriter::WriteFile(const std::string& path, const CsvRows& rows) {
    const std::string bytes = Format(rows);
    // A name of its own: two exports to one file must not share a temporary.
    static std::atomic<unsigned> counter{0};
    const std::string temporary = path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".~tmp";
    bool created = false;
    auto fail = [&](int error) {
        std::error_code ignored;
        if (created) std::filesystem::remove(temporary, ignored);
        throw FrameException("Cannot create file \"" + path + "\". " + ReasonText(error));
    };
    // Cleared so that a short write that sets no error is reported as "write failed" and not with
    // a stale reason.
    errno = 0;
    // The "x" makes the open fail if the name already exists; created is then still false, so fail
    // leaves that existing file alone.
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (!file) fail(errno);
    created = true;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Kept now because fclose may overwrite errno.
    const int writeError = errno;
    // Closing flushes buffered bytes, so a full disk may show up only here; the rename has to wait
    // for this result.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) fail(written ? errno : writeError);
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) fail(renamed.value());
}
