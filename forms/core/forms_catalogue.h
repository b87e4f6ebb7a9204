#pragma once
// The forms library's catalogue: the company index FORMSIND.DAT, one
// company's part of "forms.dat" (read once per company), its categories from
// "formscat.dat", the forms servers of "formsweb.dat", and the fetch rule that
// keeps "Forms\\<code>\\<file>" and the local record "Forms\\FormLoc.dat"
// current. Names are resolved against the shared data prefix. The forms
// window owns one.

#include <functional>
#include <string>
#include <vector>

#include "forms/record/form_record.h"

class Prompter;

class FormsCatalogue {
public:
    // Fetches address into the native file; true when it was stored whole.
    using Downloader = std::function<bool(const std::string& address, const std::string& file)>;

    // prefix: the shared data folder in the engine's form (".\\"); formsIni:
    // the forms ini, where the last category chosen is kept.
    FormsCatalogue(std::string prefix, std::string formsIni);

    const std::string& Prefix() const { return prefix_; }
    // prefix + name.
    std::string PathOf(const std::string& name) const { return prefix_ + name; }
    // prefix + "Forms\\" + code + "\\" + file name.
    std::string FormFile(const std::string& compCode, const std::string& fileName) const;

    // FormPrm from FORMSIND.DAT, cleaned; a missing file raises FrameException.
    void LoadIndex();
    // Characters 10 to 13 of FormPrm line i; "" outside the list.
    std::string GetCompCode(int i) const;
    // The company's name: FormPrm line i from its 15th character.
    std::string GetCompName(int i) const;
    // Loads FormPrm when it is empty; the first line with the code, -1 when none.
    int GetCompCodeIndex(const std::string& code);
    // The first 4 characters of CurrentCompCode line i.
    std::string GetListBox1CompCode(int i) const;
    // The company's part of forms.dat into CurrentCompCode, and its categories;
    // cached by code. An index position outside forms.dat, or before the
    // position of the line above, raises FrameException.
    bool LoadCodes(const std::string& code);
    // Categories: "**|Show All Categories" and the company's lines of formscat.dat.
    void LoadCompCat(const std::string& code);
    // ServerListBox and DataServerList, once (only while ServerListBox is empty).
    void LoadFormsWebDat();
    int TryDownloading(int state);

    // The first record of CurrentCompCode with the file name and company code.
    bool FindForm(const std::string& fileName, const std::string& compCode, FormRecord& found) const;
    // One file from the forms servers (the data servers when dataServer) into
    // FormFile(compcode, localName); tries each server once from a random one.
    bool GetFormdownload(const std::string& compcode, const std::string& localName, bool dataServer);
    // The fetch rule for the forms of the company with these file names, in
    // order; false when a download failed and the user was told (the action stops).
    bool FetchForms(const std::string& compCode, const std::vector<std::string>& fileNames);

    std::vector<std::string> FormPrm;
    std::vector<std::string> CurrentCompCode;
    std::vector<std::string> ServerListBox;
    std::vector<std::string> DataServerList;
    std::vector<std::string> LocalForms;
    // The window's category list and its selection.
    std::vector<std::string> Categories;
    int CategoryIndex = 0;
    std::string Cat = "**";
    std::string LastLoadCode;
    bool LastLoadResult = false;
    bool FailureOccurred = false;
    std::string tmpFile;

    // Fetches one file; fetches nothing unless its owner gives it a way.
    Downloader download;
    // The first server of a walk over count servers (count above 0).
    std::function<size_t(size_t count)> firstServer;
    // Where a failed download is told; nothing is said without.
    Prompter* prompter = nullptr;

private:
    void SaveLocalForms() const;
    void Tell(const std::string& text) const;

    std::string prefix_;
    std::string formsIni_;
};

// The message of a failed fetch.
std::string UnableToDownload(const std::string& description, const std::string& fileName);
