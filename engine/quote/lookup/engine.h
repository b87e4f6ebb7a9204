#pragma once
// The quote engine object: built over a data folder and a settings file, it owns
// everything a quote reads. Construction order and the start-up checks (settings
// normalisation, company-file consistency, index rebuild after an update,
// provincial taxes, return-of-premium data) live here.

#include <memory>
#include <optional>

#include "engine/base/folder_names.h"
#include "engine/base/xrstring.h"
#include "engine/data/decoded_image.h"
#include "engine/quote/lookup/visible_engine.h"

class _Engine : public _VisibleEngine {
public:
    // programFolder: the folder of COMP.INC and the other choice files (ends in
    // a separator or is empty); settingsName: "PELL.PRM"; modeChar: '0' single
    // life, '1'-'3' joint, '4'-'7' critical illness; dataPrefix: "" or "..\\..\\".
    _Engine(const char* programFolder, const char* settingsName, char modeChar, const char* dataPrefix);
    ~_Engine() override;

    // Loads the settings record; false (reported) when it cannot.
    bool load(const char* settingsName);
    bool IsNetworkUser() override { return InfoClass::IsNetworkUser(); }

    // Reads the category file again (the current category is forgotten).
    void RefillCategories();
    // False when any index could not be rebuilt (each failure reported).
    bool RebuildAllIndexes();
    void RebuildFormsIndex();

    const xrstring& LastSettingsName() const { return lastSettingsName_; }
    void SetLastSettingsName(const char* name) { lastSettingsName_ = name; }

private:
    void Construct(const char* settingsName);
    void NormaliseSettings();
    void CheckCompanyFile();
    // Reads the start-up image before the folder is asked about: the names of
    // the data folder it records answer while the folder is as it was then.
    void PeekStartImage();
    // Records in the image the names of the data folder as this start read
    // them, when the folder was settled and the image holds none of that time.
    void RecordFolderNames();
    // The start-up image when it fits the company and return-of-premium files
    // as they are now.
    void ReadStartImage();
    // The company index from the start-up image when one fits, else from the
    // open company file.
    void IndexCompanies();
    void LoadReturnOfPremium();
    // Writes the start-up image when this start decoded the files itself.
    void KeepStartImage();
    // Whether a file exists in any case of letters, each folder read at most
    // once while the engine starts.
    bool StartFileExists(const char* name);

    xrstring lastSettingsName_;
    // The folders' names as the start found them; only while it runs.
    std::optional<FolderNames> startNames_;
    // The start-up image while the start still wants it, the identities of
    // the files as this start found them before reading them, and whether
    // this start decoded them itself.
    // Shared with the records restored from it, whose texts it holds.
    std::shared_ptr<const DecodedImage> startImage_;
    // The image as read before the folder lock was taken: used as the start-up
    // image only while it is still the file at its name.
    std::shared_ptr<const DecodedImage> peekedImage_;
    ImageSources startSources_;
    bool decodedCompanies_ = false;
    bool decodedRefunds_ = false;
};

// Offset of the company file's checksum inside the settings record's spare bytes.
constexpr int CompanyChecksumOffset = 227;
