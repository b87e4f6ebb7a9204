#include "engine/quote/lookup/engine.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/base/folder_lock.h"
#include "engine/base/xrdir.h"
#include "engine/base/xrfile.h"
#include "engine/data/category_file_cache.h"
#include "engine/data/decoded_image_writer.h"
#include "engine/data/folder_record.h"

namespace {

uint32_t StoredChecksum(const TInfoRec& record) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&record) + CompanyChecksumOffset;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Runs load; a failure is reported, naming the file, and the start goes on.
void StartWithout(const char* file, const std::function<void()>& load) {
    try {
        load();
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("Starting without", file, e.GetData()));
    }
}

void StoreChecksum(TInfoRec& record, uint32_t value) {
    uint8_t* p = reinterpret_cast<uint8_t*>(&record) + CompanyChecksumOffset;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

static_assert(CompanyChecksumOffset >= offsetof(TInfoRec, xxfreespace) &&
              CompanyChecksumOffset + 4 <= offsetof(TInfoRec, xxfreespace) + sizeof(TInfoRec::xxfreespace));

_Engine::_Engine(const char* programFolder, const char* settingsName, char modeChar, const char* dataPrefix)
    : _VisibleEngine(programFolder, settingsName, modeChar, dataPrefix) {
    startNames_.emplace();
    Construct(settingsName);
    if (settingsLoaded_) {
        TInfoRec& record = InfoRec();
        if (IsCanadian() && (record.xstate_num < 1 || record.xstate_num > 13)) {
            record.xstate_num = 9;
            Rewrite();
        }
        if (!StartFileExists("forms.dat")) {
            xrfile index;
            index.Create("FORMSIND.DAT", false);
        }
    }
    startNames_.reset();
}

bool _Engine::StartFileExists(const char* name) {
    return startNames_ ? startNames_->Exists(name) : FileExists(name);
}

_Engine::~_Engine() = default;

bool _Engine::load(const char* settingsName) {
    try {
        LoadFrom(settingsName, dataFolder_);
        return true;
    } catch (const ExceptionError& e) {
        ExceptionError report("\nEngine::load", e.GetData());
        ReportEngineError(report.GetData());
        return false;
    }
}

void _Engine::Construct(const char* settingsName) {
    settingsLoaded_ = load(settingsName) ? 1 : 0;
    if (!settingsLoaded_) return;

    categories_ = OpenCategoryFile(modeChar_, 'G');
    if (categories_->GetCount() == 0) {
        const std::string name = std::string(dataFolder_) + "ZEB.PR" + (modeChar_ == '0' ? 'M' : modeChar_);
        throw ExceptionError("No categories could be read from", name.c_str());
    }

    SetUsingJoint(modeChar_ >= '1' && modeChar_ <= '3' ? -1 : 0);
    if (modeChar_ >= '4' && modeChar_ <= '7') SetCI(modeChar_);

    PeekStartImage();
    NormaliseSettings();
    SaveIfChanged(false);
    ClearMarks();

    CheckCompanyFile();

    // Both files are optional: a damaged one is reported and the engine starts
    // as without it (provinces keep their default taxes, return-of-premium
    // products are refused).
    const std::string taxes = std::string(dataFolder_) + "PROVTAX.INI";
    StartWithout(taxes.c_str(), [this] { LoadProvincialTaxes(); });
    const xrstring refunds = ROPInfoFile_::FileNameFor(dataFolder_, GetCI());
    StartWithout(refunds.GetData(), [this] { LoadReturnOfPremium(); });
    KeepStartImage();
    startImage_.reset();
}

void _Engine::PeekStartImage() {
    const std::string imageName = DecodedImage::FileNameFor(dataFolder_, GetCI());
    peekedImage_ = DecodedImage::Read(imageName.c_str());
    if (!peekedImage_ || !startNames_) return;
    if (std::optional<FolderNames::Snapshot> names = ReadFolderRecord(peekedImage_->FolderRecord()))
        startNames_->Adopt(std::move(*names));
}

void _Engine::RecordFolderNames() {
    if (!startImage_ || !startNames_ || startImage_->Inode() == 0) return;
    const std::string folder = *dataFolder_ ? NativeSeparators(dataFolder_) : std::string(".");
    const std::optional<FolderNames::Snapshot> listing = startNames_->SettledListing(folder);
    if (!listing) return;
    const std::string imageName = DecodedImage::FileNameFor(dataFolder_, GetCI());
    // Only a faster start is lost when it cannot be written.
    WriteFolderRecord(imageName.c_str(), startImage_->Device(), startImage_->Inode(),
                      startImage_->FolderRecordOffset(), startImage_->FolderRecord().size(), *listing);
}

void _Engine::ReadStartImage() {
    const std::string imageName = DecodedImage::FileNameFor(dataFolder_, GetCI());
    // The image read before the lock was taken serves if no other program
    // has replaced it since.
    const ImageSource now = ImageSource::Of(imageName.c_str());
    if (peekedImage_ && now.size >= 0 && static_cast<uint64_t>(now.inode) == peekedImage_->Inode() &&
        static_cast<uint64_t>(now.device) == peekedImage_->Device())
        startImage_ = std::move(peekedImage_);
    else
        startImage_ = DecodedImage::Read(imageName.c_str());
    peekedImage_.reset();
    if (!startImage_) return;
    const ImageSources& sources = startImage_->Sources();
    if (!(sources.company == startSources_.company) || !(sources.rop == startSources_.rop)) startImage_.reset();
}

void _Engine::IndexCompanies() {
    decodedCompanies_ = !startImage_;
    if (startImage_)
        companyInfo_.RestoreIndex(startImage_->Companies(), false, startImage_, startImage_->Bytes());
    else
        companyInfo_.BuildIndex(companyFile_, false);
}

void _Engine::LoadReturnOfPremium() {
    decodedRefunds_ = false;
    // Without the file the image holds no records, and no data is loaded.
    if (startImage_ && startSources_.rop.size >= 0) {
        rop_.Restore(dataFolder_, GetCI(), startImage_->Rops(), startImage_, startImage_->Bytes());
        rop_.NoteSource(startSources_.rop);
        return;
    }
    rop_.Load(dataFolder_, GetCI());
    decodedRefunds_ = true;
}

void _Engine::KeepStartImage() {
    if (!decodedCompanies_ || !decodedRefunds_) return;
    // A file changed while it was read, or so recently that a rewrite in the
    // same tick would keep its time, must not be vouched for.
    const xrstring refunds = ROPInfoFile_::FileNameFor(dataFolder_, GetCI());
    const ImageSource company = ImageSource::Of(companyFile_.FileName());
    const ImageSource rop = ImageSource::Of(refunds.GetData());
    if (!(company == startSources_.company) || !(rop == startSources_.rop)) return;
    if (!company.SettledFor(CategoryFileCache::SettleSeconds)) return;
    if (rop.size >= 0 && !rop.SettledFor(CategoryFileCache::SettleSeconds)) return;
    std::vector<RopImageRecord> rops;
    if (rop.size >= 0 && !rop_.ImageRecords(rops)) return;
    try {
        DecodedImageWriter::Save(DecodedImage::FileNameFor(dataFolder_, GetCI()).c_str(), startSources_,
                                 lastBestDate_.ImageRecord(), companyInfo_.ImageRecords(), rops,
                                 FolderRecordRoom(dataFolder_));
    } catch (const ExceptionError&) {
        // Only a faster start is lost: the next start decodes the files again.
    }
}

void _Engine::NormaliseSettings() {
    TInfoRec& record = InfoRec();
    if (record.NumberInsured == 0) record.NumberInsured = 1;
    if (record.FirstToDie < '1' || record.FirstToDie > '3') record.FirstToDie = '2';
    InitializeComps(startNames_ ? &*startNames_ : nullptr);
    if (record.xbest_rating < 0 || record.xbest_rating > 16) record.xbest_rating = 0;
    if (record.xbest_categ < 0 || record.xbest_categ > 16) record.xbest_categ = 0;
    char lives = record.ProposalForNLives;
    if (lives != 'T' && (lives < '1' || lives > '5')) record.ProposalForNLives = 'T';
}

// The company file must be the one the product indexes were built from: its
// checksum is kept in the settings record when the indexes are rebuilt. A
// start-up image made from the file as it is now knows the checksum already.
void _Engine::CheckCompanyFile() {
    // Taken before the file is read: should it change meanwhile, the identity
    // taken again before an image is written no longer matches, and none is.
    startSources_.company = ImageSource::Of(CompInfoData_::FilePath(dataFolder_, false).GetData());
    startSources_.rop = ImageSource::Of(ROPInfoFile_::FileNameFor(dataFolder_, GetCI()));

    // A failed rebuild keeps the marker and the old checksum, so that the next
    // start rebuilds again once the data is mended. A second program starting
    // on the folder meanwhile waits, then finds the marker gone.
    bool rebuilt = false;
    FolderLock lock(xrstring(dataFolder_, "index.tmp").GetData());
    const bool rebuild = StartFileExists("index.tmp");
    // An image from before a rebuild is not trusted, whatever it says.
    if (!rebuild && startSources_.company.size > 0) ReadStartImage();
    peekedImage_.reset();
    RecordFolderNames();
    if (startSources_.company.size < 0)
        throw ExceptionError("Company file not found:", CompInfoData_::FilePath(dataFolder_, false).GetData());
    // The file is opened only when no image stands in for it.
    companyInfo_.OpenFile(companyFile_, dataFolder_, false, !startImage_);
    if (!startImage_ && companyFile_.KnownSize() == 0) {
        const xrstring name = companyFile_.FileName();
        companyFile_.Close();
        throw ExceptionError("Company file is empty:", name.GetData());
    }
    companyChecksum_ = startImage_ ? startImage_->Sources().companyChecksum : companyFile_.Checksum(0);
    startSources_.companyChecksum = companyChecksum_;
    if (rebuild && RebuildAllIndexes()) {
        StoreChecksum(InfoRec(), companyChecksum_);
        SaveIfChanged(true);
        RemoveFile("index.tmp");
        rebuilt = true;
    }
    // Another program on the folder may have rebuilt since the record was read.
    if (!rebuilt && StoredChecksum(InfoRec()) != companyChecksum_) Reload();
    if (StoredChecksum(InfoRec()) != companyChecksum_) {
        companyFile_.Close();
        char detail[32];
        std::snprintf(detail, sizeof detail, "%08X", companyChecksum_);
        throw ExceptionError("Corrupt program file Error #", detail,
                             "(the company file does not match the product indexes)");
    }

    if (companyFile_.IsOpen()) companyFile_.Seek(0);
    IndexCompanies();
    if (rebuilt) RebuildFormsIndex();
    if (startImage_) {
        lastBestDate_.Restore(startImage_->LastBestDate());
    } else {
        companyFile_.Seek(0);
        lastBestDate_.BuildIndex(companyFile_);
    }
    companyFile_.Close();
    lastBestDate_.Date().Format("Mmm dd yyyy", lastBestDateText_);
    SetupCompNameCodes();
}

void _Engine::RefillCategories() {
    if (!settingsLoaded_) return;
    currentCategory_ = nullptr;
    categories_ = OpenCategoryFile(modeChar_, 'G');
}

bool _Engine::RebuildAllIndexes() {
    // Called after an update installed new files: whatever was kept goes,
    // the start-up images of every data set with it.
    categoryFiles_.Clear();
    const std::string images = std::string(dataFolder_) + "DECODED.*";
    xrdir found;
    std::vector<std::string> stale;
    for (bool more = found.FindFirst(images.c_str()); more; more = found.FindNext())
        stale.push_back(std::string(dataFolder_) + found.FoundName());
    for (const std::string& name : stale) RemoveFile(name.c_str());
    // The data sets' settings-and-index files lie in the data folder.
    std::string pattern = std::string(dataFolder_) + "PELL.PR*";
    xrdir dir;
    std::string digits;
    for (bool more = dir.FindFirst(pattern.c_str()); more; more = dir.FindNext()) {
        std::string name = dir.FoundName();
        char last = name.empty() ? 0 : name.back();
        if (last >= '1' && last <= '9') digits += last;
    }
    bool rebuilt = true;
    for (char digit : digits) rebuilt = RebuildProductIndex(digit) && rebuilt;
    rebuilt = RebuildProductIndex('0') && rebuilt;
    RebuildFormsIndex();
    return rebuilt;
}

void _Engine::RebuildFormsIndex() {
    if (companyInfo_.GetNumCompanies() == 0) return;
    xrfile index;
    index.Create("FORMSIND.DAT", true);
    xrfile categories;
    bool newCategories = !FileExists("formscat.dat");
    if (newCategories) categories.Create("formscat.dat", true);
    if (!FileExists("forms.dat")) return;

    const CompInfoData_* names = CompanyInfo(IsPrintingFrench());
    xrfile forms;
    forms.Open("forms.dat", true);
    char line[501];
    char previous[5] = {};
    while (!forms.AtEnd()) {
        int32_t position = forms.Where();
        forms.ReadLine(line, sizeof line);
        if (std::strlen(line) < 5 || line[4] != '|') continue;
        if (std::strncmp(line, "ZZZZ|", 5) == 0) {
            if (newCategories) categories.WriteLine(line + 5);
            continue;
        }
        if (std::strncmp(line, previous, 4) == 0) continue;
        std::memcpy(previous, line, 4);
        xrstring name = names->GetNameByCode(previous);
        char out[600];
        std::snprintf(out, sizeof out, "%08d|%s|%40s\n", static_cast<int>(position), previous,
                      name.GetData());
        index.WriteText(out);
    }
}
