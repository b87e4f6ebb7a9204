#pragma once
// The income analysis options window, the needs analysis report and the
// variable entry grid, which open only each other: made together over one
// pair of models and wired to each other here.

#include <functional>
#include <memory>

class Pick12StyleEditor;
class Prompter;
class QDialog;
class TAnalysisReport;
class TPrintPreview;
class TfrmIFCAOptions;
class TfrmVarEntry;
class IfcaOptionsModel;
class AnalysisReportModel;
struct ProgramContext;
struct TInfoRec;

class NeedsAnalysisWindows {
public:
    struct Needs {
        TInfoRec* settings = nullptr;
        Prompter* prompter = nullptr;
        std::function<TPrintPreview*()> preview;
        Pick12StyleEditor* style = nullptr;
        std::function<int(QDialog&)> runModal;
    };

    NeedsAnalysisWindows(ProgramContext& context, Needs needs);
    ~NeedsAnalysisWindows();

    TfrmIFCAOptions& Options() { return *options_; }
    TAnalysisReport& Report() { return *report_; }
    TfrmVarEntry& VarEntry() { return *varEntry_; }

private:
    Needs needs_;
    std::unique_ptr<TInfoRec> ownSettings_;
    std::unique_ptr<AnalysisReportModel> reportModel_;
    std::unique_ptr<IfcaOptionsModel> optionsModel_;
    std::unique_ptr<TfrmVarEntry> varEntry_;
    std::unique_ptr<TAnalysisReport> report_;
    std::unique_ptr<TfrmIFCAOptions> options_;
};
