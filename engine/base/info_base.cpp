#include "engine/base/info_base.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/exception_error.h"
#include "engine/base/folder_lock.h"
#include "engine/base/file_replace.h"
#include "engine/base/whole_file.h"
#include "engine/base/xrdir.h"
#include "engine/base/zebutil.h"

namespace {

constexpr int kClientCount = 5;
constexpr uint8_t kNewYorkNonBusiness = 52;

// Closes the file however the block is left; a close failure while unwinding
// must not hide the error that caused it.
struct CloseOnExit {
    xrfile& file;
    ~CloseOnExit() {
        if (!file.IsOpen()) return;
        try {
            file.Close();
        } catch (const ExceptionError&) {
        }
    }
};

template <size_t N>
void CopyIntoField(char (&field)[N], const char* text) {
    size_t n = 0;
    for (; text && text[n] && n < N - 1; ++n) field[n] = text[n];
    field[n] = '\0';
}

// The field may lack its zero byte in a damaged file; the copy never runs past it.
template <size_t N>
void CopyOutOfField(char* out, const char (&field)[N]) {
    size_t n = 0;
    for (; field[n] && n < N - 1; ++n) out[n] = field[n];
    out[n] = '\0';
}

std::string WorkingFolder() {
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer)) throw ExceptionError("Could not read the working folder");
    return buffer;
}

std::string JoinPath(const char* folder, const char* name) {
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + (name ? name : "");
}

// The name becomes one folder below "users": nothing in it may lead anywhere else.
void CheckUserName(const char* name) {
    std::string text = name ? name : "";
    bool onlyDots = text.find_first_not_of('.') == std::string::npos;
    bool bad = text.empty() || onlyDots;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':') bad = true;
    if (!bad) return;
    std::string shown;
    for (unsigned char c : text) shown += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    throw ExceptionError("Invalid user name", ("\"" + shown + "\"").c_str());
}

void ReplaceFile(const char* name, const TInfoRec& record, const std::vector<char>& tail) {
    std::vector<char> image(sizeof record + tail.size());
    std::memcpy(image.data(), &record, sizeof record);
    if (!tail.empty()) std::memcpy(image.data() + sizeof record, tail.data(), tail.size());
    ReplaceFileContents(name, image.data(), image.size());
}

// An empty settings file is what a move-in that failed on a full disk used to
// leave behind: it counts as none.
bool HasContent(const char* name) {
    struct stat st;
    return ::stat(NativePath(name).c_str(), &st) == 0 && st.st_size > 0;
}

// The record straight from the file: opened, read and closed, no stream and
// no question of size first. False when anything is unusual (a name spelt in
// another case, a folder, a short file, no right to read), which the stream
// then reads and words as it always has.
bool ReadRecord(const std::string& path, TInfoRec& record) {
    const int descriptor = ::open(NativeSeparators(path.c_str()).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const size_t read = ReadFileAt(descriptor, &record, sizeof record, 0);
    ::close(descriptor);
    return read == sizeof record;
}

void CopyIfMissing(const std::string& mainFolder, const char* name) {
    if (FileExists(name)) return;
    CopyFile((mainFolder + name).c_str(), name);
}

}  // namespace

InfoBase::InfoBase() : record_(std::make_unique<TInfoRec>()) {}

InfoBase::~InfoBase() = default;

void InfoBase::ReadOpenFile() {
    CloseOnExit guard{*this};
    // Just opened to read: its size then, which the opening learnt.
    if (KnownSize() < InfoRecSize) {
        const xrstring name(fileName_);
        Close();
        throw ExceptionError("Bad Load Error", name.GetData());
    }
    TInfoRec image{};
    Read(&image, InfoRecSize, true);
    Close();
    *record_ = image;
    stored_ = image;
}

void InfoBase::LoadFrom(const char* name, const char* folder) {
    const std::string path = JoinPath(folder, name);
    if (!IsOpen()) {
        TInfoRec image;
        if (ReadRecord(path, image)) {
            fileName_ = path.c_str();
            *record_ = image;
            stored_ = image;
            return;
        }
    }
    // Read-only: settings on read-only media still load.
    Open(path.c_str(), true);
    ReadOpenFile();
}

void InfoBase::Reload() {
    Reopen(true);
    ReadOpenFile();
}

void InfoBase::Rewrite() {
    xrstring name(fileName_);
    // The tail read here must still be the file's when the new file replaces it.
    FolderLock lock(name.GetData());
    // Opened for writing first, so a missing or read-only file fails as it always
    // has, before anything is written.
    Open(name, false);
    std::vector<char> tail;
    {
        CloseOnExit guard{*this};
        int32_t size = Size();
        if (size > InfoRecSize) {
            tail.resize(static_cast<size_t>(size - InfoRecSize));
            Seek(InfoRecSize);
            Read(tail.data(), static_cast<int>(tail.size()), true);
        }
        Close();
    }
    ReplaceFile(name, *record_, tail);
    stored_ = *record_;
}

InfoBase::Snapshot InfoBase::Take() const { return {fileName_, *record_, stored_}; }

void InfoBase::Restore(const Snapshot& snapshot) {
    if (IsOpen()) Close();
    fileName_ = snapshot.fileName;
    *record_ = snapshot.record;
    stored_ = snapshot.stored;
}

bool InfoBase::Changed() const { return std::memcmp(record_.get(), &stored_, InfoRecSize) != 0; }

void InfoBase::SaveIfChanged(bool force) {
    if (force || Changed()) Rewrite();
}

_clientinfo* InfoBase::ClientInfo(int n) {
    if (n < 0 || n >= kClientCount) throw ExceptionError("Client number out of range", n);
    return &record_->ClientInfo[n];
}

void InfoBase::SwapClients(int a, int b) {
    std::swap(*ClientInfo(a), *ClientInfo(b));
    Rewrite();
}

const char* InfoClass::MainFolderPrefix() const { return IsNetworkUser() ? "..\\..\\" : ""; }

void InfoClass::SaveAs(const char* name, const char* folder, bool force) {
    if (!force && !Changed()) return;
    std::string path = folder && *folder ? folder : ".";
    if (path.back() != '\\') path += '\\';
    path += name ? name : "";
    SetFileName(path.c_str());
    Rewrite();
}

bool InfoClass::IsNetworkUser() const { return Record().Network != 0 && !Record().Master; }

bool InfoClass::IsCanadian() const { return Record().xCanadian; }

int16_t InfoClass::GetPVYears() const { return Record().xpv_years; }

double InfoClass::GetPVInterestRate() const { return ReadPackedDecimal(Record().xpv_int_rate, 7, 2); }

double InfoClass::GetPVTaxRate() const { return ReadPackedDecimal(Record().xpv_tax_rate, 7, 2); }

void InfoClass::SetNumberInsured(int n) { Record().NumberInsured = static_cast<char>(n); }

int16_t InfoClass::ClientNearestAge(int n) { return ClientInfo(n)->NearestAge; }

int16_t InfoClass::ClientActualAge(int n) { return ClientInfo(n)->ActualAge; }

uint8_t InfoClass::ClientMale(int n) { return ClientInfo(n)->Male; }

uint8_t InfoClass::ClientPreferred(int n) { return ClientInfo(n)->Preferred; }

char InfoClass::GetMenuChoice() {
    char choice = Record().MenuChoice;
    Record().MenuChoice = 'b';
    SaveIfChanged(false);
    return choice;
}

void InfoClass::SetMenuChoice(char choice) {
    Record().MenuChoice = choice;
    SaveIfChanged(false);
}

void InfoClass::GetPutUseWindow(bool set, int16_t& value) {
    if (set) {
        Record().UseWindows = value;
        SaveIfChanged(false);
    } else {
        value = Record().UseWindows;
    }
}

void InfoClass::GetPutDateString(bool set, char* date, char* topDate) {
    if (set) {
        CopyIntoField(Record().xdate, date);
        SaveIfChanged(false);
    } else {
        CopyOutOfField(date, Record().xdate);
        CopyOutOfField(topDate, Record().xtop_date);
    }
}

void InfoClass::GetPutClientInfo(bool set, bool secondClient, int n, _clientinfo& record, uint8_t& state) {
    _clientinfo* target = secondClient ? &Record().IACAClientInfo : ClientInfo(n);
    if (set) {
        Record().xstate_num = state;
        Record().xNewYorkNonBusinessd = state == kNewYorkNonBusiness;
        *target = record;
        // The frame puts every client back as windows close; an unchanged
        // record must not move the settings file's modification time.
        SaveIfChanged(false);
    } else {
        state = Record().xstate_num;
        record = *target;
    }
}

void InfoClass::GetPutRatingInfo(bool set, RatingInfo& info) {
    TInfoRec& rec = Record();
    if (set) {
        rec.UseVOSK = false;
        rec.xbest_rating = static_cast<char>(info.Rating);
        rec.xbest_categ = static_cast<char>(info.RatingCat);
        rec.FirstToDie = info.Joint1st2Die;
    } else {
        info.RatingType = 'B';
        info.Rating = static_cast<uint8_t>(rec.xbest_rating);
        info.RatingCat = static_cast<uint8_t>(rec.xbest_categ);
        info.Joint1st2Die = rec.FirstToDie;
        info.US = StoredBool16(!rec.xCanadian).raw;
    }
}

void InfoClass::GetPutAgencyData(bool set, int n, char* line, char* agentName) {
    if (n < 0 || n > 1) throw ExceptionError("Agency line out of range", n);
    if (set) {
        CopyIntoField(Record().xagency[n], line);
        CopyIntoField(Record().xagent_name, agentName);
    } else {
        CopyOutOfField(line, Record().xagency[n]);
        CopyOutOfField(agentName, Record().xagent_name);
    }
}

Pick5PrintInfo InfoClass::GetPick5Info() const {
    const TInfoRec& rec = Record();
    Pick5PrintInfo info;
    info.usePVAccum = rec.Pick5UsePVAccum;
    info.noShow5YearAcc = rec.Pick5NoShow5YearAcc;
    info.genericTitles = rec.Pick5GenericTitles;
    info.noShow5YearIdx = rec.Pick5NoShow5YearIdx;
    info.bestRatingsInSum = rec.Pick5BestRatingsInSum;
    info.modalPremiumLine = rec.Pick5ModalPremiumLine;
    info.showDollar = !rec.Pick5DontShowDollar;
    info.showDecimal = rec.Pick5ShowDecimal;
    info.highLightLowest = !rec.Pick5DontHighLightLowest;
    info.includeDisclosure = !rec.NotIncludeDisclosure;
    info.sumPage = true;
    info.sumOfPolicy = true;
    info.numPages = rec.Pick5NumPages;
    info.interestRate = ReadPackedDigits(rec.xpv_int_rate, 2, 2);
    info.taxRate = ReadPackedDigits(rec.xpv_tax_rate, 2, 2);
    return info;
}

void InfoClass::SetUpNewUser(const char* parameterFile, const char* mainFolder, const char* userFolder) {
    std::string main = mainFolder;
    xrdir dir;
    for (bool found = dir.FindFirst("*.dis"); found; found = dir.FindNext()) RemoveFile(dir.FoundName());
    for (bool found = dir.FindFirst((main + "*.dis").c_str()); found; found = dir.FindNext())
        CopyIfMissing(main, dir.FoundName());
    if (FileExistsIn(mainFolder, "comp.inc")) CopyIfMissing(main, "comp.inc");
    for (const char* name : {"printer.dat", "sys002.dat", "state.lic"})
        if (FileExistsIn(mainFolder, name)) CopyIfMissing(main, name);
    if (EqualNoCase(parameterFile, "pell.prm") && FileExistsIn(mainFolder, "Morva.prm"))
        CopyIfMissing(main, "Morva.prm");

    LoadFrom(parameterFile, mainFolder);
    Record().Master = false;
    xrfile created;
    created.Create(parameterFile, true);
    created.Close();
    try {
        SaveAs(parameterFile, userFolder, true);
    } catch (const ExceptionError&) {
        // An empty settings file would fail every later move-in of the user.
        RemoveFile(parameterFile);
        throw;
    }
}

void InfoClass::MoveUserIn(const char* parameterFile, const char* userName, const char* mainSubFolder) {
    std::string home;
    bool entered = false;
    const Snapshot before = Take();
    try {
        home = WorkingFolder();
        CheckUserName(userName);
        entered = true;
        if (!EnterFolders("users", userName)) throw ExceptionError("Could not chdir");
        // Kept whole: the settings file is named by it from now on, and a cut path
        // would name another folder.
        std::string userFolder = WorkingFolder();
        std::string mainFolder = std::string("..\\..\\") + (mainSubFolder ? mainSubFolder : "");
        if (mainFolder.back() != '\\') mainFolder += '\\';

        if (HasContent(parameterFile))
            LoadFrom(parameterFile, userFolder.c_str());
        else
            SetUpNewUser(parameterFile, mainFolder.c_str(), userFolder.c_str());

        if (Record().Master || Record().Network == 0) {
            Record().Master = false;
            Record().Network = 1;
            SaveAs(parameterFile, userFolder.c_str(), true);
        }
    } catch (const ExceptionError& e) {
        // A failed move leaves the caller where it was, so a retry does not look
        // for "users" inside a user's folder, and on the settings it had, so its
        // next save does not go into the user's file.
        Restore(before);
        if (entered) {
            int ignored = ::chdir(home.c_str());
            (void)ignored;
        }
        throw ExceptionError("MoveUserIn", e);
    }
}
