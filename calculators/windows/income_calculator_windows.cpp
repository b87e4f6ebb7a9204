#include "calculators/windows/income_calculator_windows.h"

#include "calculators/windows/ifca_ria_form.h"
#include "calculators/windows/ifca_ria_transfer.h"
#include "calculators/windows/needs_analysis_windows.h"
#include "calculators/windows/prem_entry_form.h"
#include "frame/core/frame_services.h"
#include "platform/ini_file.h"

IncomeCalculatorWindows::IncomeCalculatorWindows(CalculatorWindows& fallback, Needs needs)
    : fallback_(fallback), needs_(std::move(needs)) {}

IncomeCalculatorWindows::~IncomeCalculatorWindows() = default;

void IncomeCalculatorWindows::CreateTransfer() {
    if (!transfer_) transfer_ = std::make_unique<TIFCARIAXFer>();
}

TIfcaRiaForm& IncomeCalculatorWindows::GetIfcaRiaForm(char page) {
    if (!form_) {
        CreateTransfer();
        entryGrid_ = std::make_unique<TfrmPremEntry>();
        TIfcaRiaForm::Services services;
        services.settings = needs_.settings ? needs_.settings() : nullptr;
        services.entryGrid = entryGrid_.get();
        services.transfer = transfer_.get();
        services.preview = needs_.preview;
        services.style = needs_.style;
        services.ini = needs_.ini;
        form_ = std::make_unique<TIfcaRiaForm>(std::move(services));
    }
    form_->Prepare(page, needs_.clientAge ? needs_.clientAge() : 0);
    return *form_;
}

void IncomeCalculatorWindows::ShowIncomeCalculator(char page) { GetIfcaRiaForm(page).exec(); }

NeedsAnalysisWindows& IncomeCalculatorWindows::NeedsAnalysis() {
    if (!needsAnalysis_) {
        NeedsAnalysisWindows::Needs needs;
        needs.settings = needs_.settings ? needs_.settings() : nullptr;
        needs.prompter = needs_.prompter ? needs_.prompter : Util::Services().prompter;
        needs.preview = needs_.preview;
        needs.style = needs_.style;
        needsAnalysis_ = std::make_unique<NeedsAnalysisWindows>(std::move(needs));
    }
    return *needsAnalysis_;
}
