/*
 * Checks a filing folder and writes the descriptive text files into it; Connect has to succeed
 * first, as it sets the folder WriteToPXT uses.
 */
#include "print/windows/quote_filing.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

bool FolderFilingSink::Connect(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return false;
    if (access(folder.c_str(), W_OK) != 0) return false;
    folder_ = folder;
    return true;
}

void FolderFilingSink::WriteToPXT(const QuoteFilingTexts& texts) {
    std::filesystem::path pdf = std::filesystem::path(folder_) / texts.fileName;
    // "q1.pdf" becomes "q1.txt", replacing an older one; binary mode keeps the CR LF endings as
    // written.
    std::ofstream out(pdf.replace_extension(".txt"), std::ios::binary | std::ios::trunc);
    out << texts.agentId << "\r\n"
        << texts.icmId << "\r\n"
        << texts.userId << "\r\n"
        << texts.fileName << "\r\n"
        << texts.quoteType << "\r\n";
}
