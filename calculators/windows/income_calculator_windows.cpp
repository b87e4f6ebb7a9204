/*
 * Makes the calculator windows on first request and keeps them for the life of this object, so a
 * second call returns the same window. The Show functions fetch a window and run it modally. What
 * the windows need comes from needs_, and the one entry grid made here serves both the calculators
 * and the interest-adjusted analysis.
 */
#include "calculators/windows/income_calculator_windows.h"

#include <stdexcept>

#include "calculators/windows/iaca_form.h"
#include "calculators/windows/ifca_ria_form.h"
#include "calculators/windows/ifca_ria_transfer.h"
#include "calculators/windows/needs_analysis_windows.h"
#include "calculators/windows/prem_entry_form.h"
#include "calculators/windows/rop_analysis_form.h"
#include "frame/core/engine_wrappers.h"
#include "platform/ini_file.h"

IncomeCalculatorWindows::IncomeCalculatorWindows(ProgramContext& context, Needs needs)
    : context_(context), needs_(std::move(needs)) {}

// Defined here because the header only forward-declares the window classes, and unique_ptr needs
// them complete to delete them. Members go in reverse order of declaration, so form_ and iaca_ are
// gone before the grid and transfer dialog they were given as plain pointers.
IncomeCalculatorWindows::~IncomeCalculatorWindows() = default;

void IncomeCalculatorWindows::CreateTransfer() {
    if (!transfer_)
        transfer_ = std::make_unique<TIFCARIAXFer>(needs_.prompter);
}

TIFCARIAXFer& IncomeCalculatorWindows::Transfer() {
    CreateTransfer();
    return *transfer_;
}

TIfcaRiaForm& IncomeCalculatorWindows::GetIfcaRiaForm(char page) {
    if (!form_) {
        CreateTransfer();
        TIfcaRiaForm::Services services;
        // Asked for once, when the form is made; later calls keep this pointer.
        services.settings = needs_.settings ? needs_.settings() : nullptr;
        services.entryGrid = &EntryGrid();
        services.transfer = transfer_.get();
        services.preview = needs_.preview;
        services.style = needs_.style;
        services.ini = needs_.ini;
        services.prompter = needs_.prompter;
        form_ = std::make_unique<TIfcaRiaForm>(context_, std::move(services));
    }
    // Runs on every call, so a form kept from earlier still gets the new page and the current age,
    // or 0 without an age source.
    form_->Prepare(page, needs_.clientAge ? needs_.clientAge() : 0);
    return *form_;
}

void IncomeCalculatorWindows::ShowIncomeCalculator(char page) { GetIfcaRiaForm(page).exec(); }

NeedsAnalysisWindows& IncomeCalculatorWindows::NeedsAnalysis() {
    if (!needsAnalysis_) {
        NeedsAnalysisWindows::Needs needs;
        needs.settings = needs_.settings ? needs_.settings() : nullptr;
        needs.prompter = needs_.prompter;
        needs.preview = needs_.preview;
        needs.style = needs_.style;
        needsAnalysis_ = std::make_unique<NeedsAnalysisWindows>(context_, std::move(needs));
    }
    return *needsAnalysis_;
}

TRopAnalysis& IncomeCalculatorWindows::RopAnalysis() {
    if (!rop_) {
        // TRopAnalysis takes the prompter by reference, so a null one has to stop here.
        if (!needs_.prompter) throw std::logic_error("the return-of-premium analysis needs a prompter");
        rop_ = std::make_unique<TRopAnalysis>(*needs_.prompter,
                                              TRopAnalysis::Services{needs_.programIni, needs_.preview, needs_.style, {}});
    }
    return *rop_;
}

void IncomeCalculatorWindows::ShowReturnOfPremium() { RopAnalysis().exec(); }

TfrmPremEntry& IncomeCalculatorWindows::EntryGrid() {
    if (!entryGrid_) entryGrid_ = std::make_unique<TfrmPremEntry>(needs_.prompter);
    return *entryGrid_;
}

TfrmIACA& IncomeCalculatorWindows::IacaForm() {
    if (!iaca_) {
        TInfoRec* settings = needs_.settings ? needs_.settings() : nullptr;
        // The record is passed by reference as well. Once the window exists, it is returned
        // without asking for the settings again.
        if (!settings) throw std::logic_error("the interest-adjusted cost analysis needs the settings record");
        TfrmIACA::Services services;
        services.entryGrid = &EntryGrid();
        services.saveSettings = [] { Util::LocSaveInfoRec(); };
        services.preview = needs_.preview;
        services.style = needs_.style;
        services.prompter = needs_.prompter;
        iaca_ = std::make_unique<TfrmIACA>(context_, *settings, std::move(services));
    }
    return *iaca_;
}

// Checks the settings on each opening, ahead of IacaForm, which would throw on first use without
// them.
void IncomeCalculatorWindows::ShowInterestAdjusted() {
    // Without the settings record (the engine is closing) there is nothing to analyse.
    if (!needs_.settings || !needs_.settings()) return;
    IacaForm().exec();
}
