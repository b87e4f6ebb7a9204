/*
 * Finds a company's forms in a shared catalogue and keeps local copies of the chosen ones up to
 * date. The index gives each company's byte position in forms.dat; LoadCodes reads that slice into
 * CurrentCompCode and caches it by code. FetchForms looks forms up in that slice, so LoadCodes
 * must have run for the company first. It then compares them with the local record and has
 * GetFormdownload walk the server list for what is missing or dated differently. The record is
 * written only after a download has succeeded.
 */
#include "forms/core/forms_catalogue.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <random>

#include "frame/core/frame_exception.h"
#include "frame/core/frame_files.h"
#include "frame/core/process_setup.h"
#include "frame/core/text_routines.h"
#include "frame/core/program_context.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/base/file_replace.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"

namespace {

// Searched for in an upper-cased copy of the line, so it has to be upper case itself.
constexpr const char* kDataServerKey = "FORMSDATADIRECTORY=";
constexpr const char* kIndexMismatch =
    "FORMSIND.DAT does not match forms.dat. Please Use \"List or Modify Database\" button and Rebuild Index of products";

// Lines of a text; "\r\n" and "\n" both end a line, and a last line without
// an end counts.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // Without a final line end this goes one past the size and ends the loop. A text ending in
        // "\n" gets no extra empty line, while blank lines inside it are kept.
        start = end + 1;
    }
    return lines;
}

// Opened as binary so that "\r" and the byte count stay as they are in the file. The text is left
// untouched when the file cannot be opened.
bool ReadWhole(const std::string& name, std::string& text) {
    std::ifstream in(NativePath(name.c_str()), std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The eight-digit position at the start of an index line; -1 when it is not one.
long long IndexPosition(const std::string& line) {
    if (line.size() < 8) return -1;
    long long value = 0;
    for (int i = 0; i < 8; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return -1;
        value = value * 10 + (line[i] - '0');
    }
    return value;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsWebAddress(const std::string& address) {
    const std::string upper = Upper(address);
    return upper.rfind("HTTP://", 0) == 0 || upper.rfind("HTTPS://", 0) == 0;
}

}  // namespace

std::string UnableToDownload(const std::string& description, const std::string& fileName) {
    return "Unable to download form " + description + " (" + fileName + ") from Internet";
}

FormsCatalogue::FormsCatalogue(std::string prefix, std::string formsIni)
    : prefix_(std::move(prefix)), formsIni_(std::move(formsIni)) {
    // An empty std::function would throw when called; this one simply reports failure, so a
    // catalogue without a downloader behaves as if no server answered.
    download = [](const std::string&, const std::string&) { return false; };
    firstServer = [](size_t count) {
        static std::minstd_rand generator{std::random_device{}()};
        // A count of 0 would wrap in count - 1, so callers must check for an empty list first.
        return std::uniform_int_distribution<size_t>(0, count - 1)(generator);
    };
}

std::string FormsCatalogue::FormFile(const std::string& compCode, const std::string& fileName) const {
    return prefix_ + "Forms\\" + compCode + "\\" + fileName;
}

void FormsCatalogue::LoadIndex() {
    std::string text;
    if (!ReadWhole(PathOf("FORMSIND.DAT"), text)) throw FrameException("Cannot open file \"FORMSIND.DAT\".");
    FormPrm = SplitLines(text);
    Util::CleanUpWemb(FormPrm);
}

// An index line holds the position in characters 0 to 7, the code in 9 to 12 and the name from 14,
// as in "00000500 ABCD Some Company". The length test is needed because substr throws when it
// starts past the end.
std::string FormsCatalogue::GetCompCode(int i) const {
    if (i < 0 || i >= static_cast<int>(FormPrm.size())) return {};
    const std::string& line = FormPrm[static_cast<size_t>(i)];
    return line.size() > 9 ? line.substr(9, 4) : std::string();
}

std::string FormsCatalogue::GetCompName(int i) const {
    if (i < 0 || i >= static_cast<int>(FormPrm.size())) return {};
    const std::string& line = FormPrm[static_cast<size_t>(i)];
    return line.size() > 14 ? line.substr(14) : std::string();
}

int FormsCatalogue::GetCompCodeIndex(const std::string& code) {
    if (FormPrm.empty()) LoadIndex();
    for (size_t i = 0; i < FormPrm.size(); ++i)
        if (GetCompCode(static_cast<int>(i)) == code) return static_cast<int>(i);
    return -1;
}

std::string FormsCatalogue::GetListBox1CompCode(int i) const {
    if (i < 0 || i >= static_cast<int>(CurrentCompCode.size())) return {};
    return CurrentCompCode[static_cast<size_t>(i)].substr(0, 4);
}

bool FormsCatalogue::LoadCodes(const std::string& code) {
    // A repeated code costs no file access. LastLoadCode is set only at the end of a full load, so
    // an unknown code or an exception leaves it alone and the next call tries again.
    if (code == LastLoadCode) return LastLoadResult;
    LastLoadResult = true;
    if (FormPrm.empty()) LoadIndex();
    for (size_t i = 0; i < FormPrm.size(); ++i) {
        if (ServerListBox.empty()) LoadFormsWebDat();
        if (GetCompCode(static_cast<int>(i)) != code) continue;
        std::ifstream forms(NativePath(PathOf("forms.dat").c_str()), std::ios::binary);
        if (!forms) throw FrameException("Cannot open file \"forms.dat\".");
        forms.seekg(0, std::ios::end);
        const long long size = forms.tellg();
        const long long start = IndexPosition(FormPrm[i]);
        // A slice ends where the next line's begins, or at the end of the file for the last line.
        // With positions 0 and 500 in a file of 800 bytes, the first company has bytes 0 to 499
        // and the second 500 to 799. A next line without a position gives -1, which the check
        // below refuses as well.
        const long long end = i + 1 < FormPrm.size() ? IndexPosition(FormPrm[i + 1]) : size;
        // The positions come from a file: never read before them or past forms.dat.
        if (start < 0 || end < start || end > size) throw FrameException(kIndexMismatch);
        std::string part(static_cast<size_t>(end - start), '\0');
        forms.seekg(start);
        if (!forms.read(part.data(), static_cast<std::streamsize>(part.size())))
            throw FrameException("Cannot read file \"forms.dat\".");
        CurrentCompCode = SplitLines(part);
        // Must come before LastLoadCode is set: LoadCompCat returns at once when the code equals
        // it, and the former company's categories would stay.
        LoadCompCat(code);
        LastLoadCode = code;
        return true;
    }
    return false;
}

void FormsCatalogue::LoadCompCat(const std::string& code) {
    if (code == LastLoadCode) return;
    Categories = {"**|Show All Categories"};
    Cat = "**";
    std::string text;
    if (ReadWhole(PathOf("formscat.dat"), text)) {
        for (std::string line : SplitLines(text)) {
            if (line.size() > 255) line.resize(255);
            // Drops the four-character code and its separator, so that "ABCD 01|Auto" becomes
            // "01|Auto", the same shape as the "**" entry.
            if (!code.empty() && line.rfind(code, 0) == 0) Categories.push_back(line.size() > 5 ? line.substr(5) : "");
        }
    }
    CategoryIndex = IniFile(formsIni_).ReadInteger("LastCatUsed", "USED", 0);
    // The saved position is not tied to a company, so it can lie past the end of a shorter list;
    // the entry for all categories is then chosen.
    if (CategoryIndex < 0 || CategoryIndex >= static_cast<int>(Categories.size())) CategoryIndex = 0;
    Cat = "**";
}

void FormsCatalogue::LoadFormsWebDat() {
    if (!ServerListBox.empty()) return;
    std::string text;
    if (ReadWhole(PathOf("formsweb.dat"), text)) {
        ServerListBox = SplitLines(text);
        Util::CleanUpWemb(ServerListBox);
        for (std::string& line : ServerListBox)
            for (char& c : line)
                if (c == '\\') c = '/';
    }
    // Cleared because this method runs again whenever ServerListBox is still empty, and the
    // entries would otherwise pile up.
    DataServerList.clear();
    for (auto it = ServerListBox.begin(); it != ServerListBox.end();) {
        const size_t key = Upper(*it).find(kDataServerKey);
        if (key == std::string::npos) {
            ++it;
            continue;
        }
        // Upper keeps the length, so a position found in the upper-cased copy is valid in the
        // original, whose letter case is preserved. Whatever stands before the key is dropped.
        DataServerList.push_back(it->substr(key + std::char_traits<char>::length(kDataServerKey)));
        it = ServerListBox.erase(it);
    }
    // Without data server lines of their own, data files are sought on the forms servers.
    if (DataServerList.empty()) DataServerList = ServerListBox;
}

int FormsCatalogue::TryDownloading(int) {
    if (ServerListBox.empty()) LoadFormsWebDat();
    return 0;
}

// Compares names and codes exactly, case included, and leaves found unchanged when nothing
// matches.
bool FormsCatalogue::FindForm(const std::string& fileName, const std::string& compCode, FormRecord& found) const {
    for (const std::string& line : CurrentCompCode) {
        FormRecord record = GetFormInfo(line);
        if (record.FormName == fileName && record.CompCode == compCode) {
            found = std::move(record);
            return true;
        }
    }
    return false;
}

bool FormsCatalogue::GetFormdownload(const std::string& compcode, const std::string& localName, bool dataServer) {
    tmpFile = FormFile(compcode, localName);
    FailureOccurred = false;
    const std::vector<std::string>& servers = dataServer ? DataServerList : ServerListBox;
    if (servers.empty()) return false;
    // The remainder keeps a replaced firstServer within the list. With three servers and a start
    // at 2, the walk goes 2, 0, 1.
    size_t index = firstServer(servers.size()) % servers.size();
    for (size_t tries = 0; tries < servers.size(); ++tries, index = (index + 1) % servers.size()) {
        std::string address = servers[index];
        // An entry that is not a web address uses up its turn, so the walk still ends after one
        // round.
        if (!IsWebAddress(address)) continue;
        // Only blanks are escaped here, since the server's part must keep its colon and slashes;
        // the code and the name are escaped separately below. "%20" holds no blank, so searching
        // on from the same place moves forward.
        for (size_t blank = address.find(' '); blank != std::string::npos; blank = address.find(' ', blank))
            address.replace(blank, 1, "%20");
        address += "/" + UrlEscaped(compcode) + "/" + UrlEscaped(localName);
        try {
            FailureOccurred = !download(address, NativePath(tmpFile.c_str()));
        } catch (...) {
            // An exception ends the whole walk, whereas a plain false moves on to the next server.
            return false;
        }
        if (!FailureOccurred) return true;
        // FailureOccurred is therefore false however the method ends; the outcome is in the return
        // value.
        FailureOccurred = false;
    }
    return false;
}

void FormsCatalogue::SaveLocalForms() const {
    std::string text;
    for (const std::string& line : LocalForms) text += line + "\r\n";
    ReplaceFileContents(NativePath(PathOf("Forms\\FormLoc.dat").c_str()).c_str(), text.data(), text.size());
}

void FormsCatalogue::Tell(const std::string& text) const {
    if (prompter) prompter->Message(Util::ApplicationTitle, text);
}

// Returns true even when forms were unknown or refused; only a failed download gives false. Forms
// fetched before the failure stay recorded.
bool FormsCatalogue::FetchForms(const std::string& compCode, const std::vector<std::string>& fileNames) {
    FrameFiles::MakeFolder(PathOf("Forms"));
    // An unsafe code makes no folder, but the loop still runs so that each form found is reported.
    const bool safeCode = IsFormCompanyCode(compCode);
    if (safeCode) FrameFiles::MakeFolder(PathOf("Forms\\" + compCode));
    std::string text;
    LocalForms = ReadWhole(PathOf("Forms\\FormLoc.dat"), text) ? SplitLines(text) : std::vector<std::string>();
    for (const std::string& fileName : fileNames) {
        FormRecord found;
        if (!FindForm(fileName, compCode, found)) continue;
        // Code and name become a path: a catalogue line that would leave the
        // company's folder is refused, the other forms still come.
        if (!safeCode || !IsSafeFormFileName(found.FormName)) {
            Tell(UnableToDownload(found.FormDesc, found.FormName));
            continue;
        }
        int local = -1;
        FormRecord entry;
        for (size_t i = 0; i < LocalForms.size(); ++i) {
            // After a match entry holds that record; without one it holds the last line looked at,
            // so it may be used only when local is not negative.
            entry = GetFormInfo(LocalForms[i]);
            if (entry.CompCode == found.CompCode && entry.StateCode == found.StateCode &&
                entry.FormName == found.FormName &&
                NormalisedCategories(entry.FormCat) == NormalisedCategories(found.FormCat)) {
                local = static_cast<int>(i);
                break;
            }
        }
        // Any difference in date counts, not just a later one. The new date is stored after the
        // download, so a failed one leaves the old date and is tried again next time.
        if (local >= 0 && entry.FormDate != found.FormDate) {
            if (!GetFormdownload(compCode, found.FormName, false)) {
                Tell(UnableToDownload(entry.FormDesc, found.FormName));
                return false;
            }
            entry.FormDate = found.FormDate;
            LocalForms[static_cast<size_t>(local)] = SetFormInfo(entry);
            SaveLocalForms();
        }
        // A record alone is not enough: a file missing from the folder is fetched again. This also
        // covers a form just refreshed above, which is not fetched twice.
        if (local >= 0 && FrameFiles::Exists(FormFile(compCode, found.FormName))) continue;
        if (!GetFormdownload(compCode, found.FormName, false)) {
            Tell(UnableToDownload(found.FormDesc, found.FormName));
            return false;
        }
        LocalForms.push_back(SetFormInfo(found));
        // Saved after each form, so that a failure further on does not lose the record of this
        // one.
        SaveLocalForms();
    }
    return true;
}
