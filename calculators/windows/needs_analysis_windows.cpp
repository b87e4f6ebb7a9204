/*
 * Builds the shared settings, then the two models, then the windows, since each step takes
 * references or pointers to what the steps before it made. The windows reach each other mostly
 * through callbacks that look up options_ and report_ when they run, not when they are made. The
 * callbacks using those two members must therefore not run before the constructor has filled them.
 */
#include "calculators/windows/needs_analysis_windows.h"

#include "calculators/core/analysis_report_model.h"
#include "calculators/core/ifca_options_model.h"
#include "calculators/windows/analysis_report_form.h"
#include "calculators/windows/ifca_options_form.h"
#include "calculators/windows/var_entry_form.h"
#include "engine/base/info_rec.h"

NeedsAnalysisWindows::NeedsAnalysisWindows(ProgramContext& context, Needs needs) : needs_(std::move(needs)) {
    // Without the engine's record the analyses keep their values in their own.
    if (!needs_.settings) {
        // The member is declared ahead of the models and windows and so is destroyed after them,
        // which keeps the references into it valid for their whole life.
        ownSettings_ = std::make_unique<TInfoRec>();
        needs_.settings = ownSettings_.get();
    }
    reportModel_ = std::make_unique<AnalysisReportModel>(*needs_.settings);
    optionsModel_ = std::make_unique<IfcaOptionsModel>(*needs_.settings, *reportModel_);
    IfcaOptionsModel& options = *optionsModel_;

    TfrmVarEntry::Owner owner;
    owner.settings = [this] { return needs_.settings; };
    owner.choice = [&options](bool doingErc) { return doingErc ? options.cbxERCChoice : options.cbxIRCChoice; };
    owner.setYearsToInvest = [this](int years) {
        optionsModel_->analysis[1].cbxYearsToInvest = std::to_string(years);
        options_->ShowValues();
    };
    owner.fromVariableEntry = [this] {
        options_->Run([this] { optionsModel_->DoFromVariableEntry(); });
    };
    owner.prompter = needs_.prompter;
    varEntry_ = std::make_unique<TfrmVarEntry>(std::move(owner));

    TAnalysisReport::Services reportServices;
    reportServices.preview = needs_.preview;
    reportServices.style = needs_.style;
    reportServices.prompter = needs_.prompter;
    reportServices.runModal = needs_.runModal;
    reportServices.editValues = [this] { options_->show(); };
    reportServices.refreshOptions = [this] { options_->ShowValues(); };
    report_ = std::make_unique<TAnalysisReport>(context, *reportModel_, options, std::move(reportServices));

    TfrmIFCAOptions::Services optionServices;
    optionServices.prompter = needs_.prompter;
    // The options window gets a plain pointer; varEntry_ stays the owner and, being declared
    // earlier, outlives it.
    optionServices.varEntry = varEntry_.get();
    optionServices.runModal = needs_.runModal;
    optionServices.showReport = [this] {
        report_->ShowValues();
        report_->show();
    };
    optionServices.refreshReport = [this] { report_->ShowValues(); };
    optionServices.closeReport = [this] {
        if (report_->isVisible()) report_->hide();
    };
    options_ = std::make_unique<TfrmIFCAOptions>(context, options, std::move(optionServices));
}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
NeedsAnalysisWindows::~NeedsAnalysisWindows() = default;
