#pragma once
// The preview window's print dialog and save dialog. The window keeps what the
// print dialog holds between runs (PrintDialogState) and hands it to the
// dialog to show and change; tests answer through their own PrintDialogs.

#include <optional>
#include <string>

struct PrintDialogState {
    int minPage = 1;
    int maxPage = 1;
    bool pageRange = false;  // false: all pages
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    bool collate = true;
    bool printToFile = false;
};

struct SaveDialogRequest {
    std::string filter;            // "Acrobat PDF Files(*.pdf)|*.PDF"
    std::string defaultExtension;  // "pdf"
    std::string initialFolder;     // native
    std::string proposedName;      // Windows-1252, without folder
};

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The printer choice with copies, collation, range and print to file;
    // false when cancelled (the state is then unchanged).
    virtual bool RunPrintDialog(PrintDialogState& state) = 0;
    // The chosen file as a native path, or nothing when cancelled.
    virtual std::optional<std::string> RunSaveDialog(const SaveDialogRequest& request) = 0;
};
