#pragma once
// TfrmIACA, "Interest Adjusted Cost Analysis": the input of the analysis of
// two products. The window builds the controls, writes what the user changed
// into IacaInputModel and shows its values again; the settings record, the
// premium entry grid, the settings save and the print preview come through
// the constructor. It owns the report window, made on first use.

#include <QDialog>

#include <functional>
#include <memory>

#include "calculators/core/iaca_input_model.h"

class Pick12StyleEditor;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TPrintPreview;
class TfrmIACAReport;
class TfrmPremEntry;
struct ProgramContext;

class TfrmIACA : public QDialog {
    Q_OBJECT
public:
    struct Services {
        TfrmPremEntry* entryGrid = nullptr;
        // Writes the settings record to its file.
        std::function<void()> saveSettings;
        // The print preview, made on first use; null leaves the report unrecorded.
        std::function<TPrintPreview*()> preview;
        Pick12StyleEditor* style = nullptr;
        // The margins dialog's messages while the report prints.
        Prompter* prompter = nullptr;
        // Shows a dialog modally; tests answer in its place.
        std::function<int(QDialog&)> runModal;
    };

    TfrmIACA(ProgramContext& context, TInfoRec& settings, Services services, QWidget* parent = nullptr);
    ~TfrmIACA() override;

    IacaInputModel& Model() { return model_; }
    void ShowValues();
    void PullAll();
    // "Premium Entry" of product 0 or 1.
    void PremiumEntry(int product);
    // "Display Year by Year Analysis": the values stored, the report rebuilt
    // and shown; its "Close" closes this window too.
    void DisplayYearByYear();
    // Iacareport::frmIACAReport: made on first use.
    TfrmIACAReport& Report();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Changed(const std::function<void()>& handler);
    void StoreValues();
    int RunModal(QDialog& dialog);

    ProgramContext& context_;
    Services services_;
    IacaInputModel model_;
    std::unique_ptr<TfrmIACAReport> report_;
    bool pushing_ = false;
    QLineEdit* ClientName = nullptr;
    QLineEdit* AgentName = nullptr;
    QLineEdit* InterestRate = nullptr;
    QLineEdit* TaxRate = nullptr;
    QLineEdit* AfterTax = nullptr;
    QLabel* AfterTaxLabel = nullptr;
    QCheckBox* cbSummary = nullptr;
    QSpinBox* seAge = nullptr;
    QSpinBox* seEndAge = nullptr;
    QSpinBox* seSummAge = nullptr;
    QLabel* SummAgeLabel = nullptr;
    QLineEdit* Company1 = nullptr;
    QLineEdit* Product1 = nullptr;
    QComboBox* Face1 = nullptr;
    QComboBox* PresentCSV = nullptr;
    QComboBox* SummaryCSV1 = nullptr;
    QLabel* SummaryCSV1Label = nullptr;
    QLineEdit* Company2 = nullptr;
    QLineEdit* Product2 = nullptr;
    QComboBox* Face2 = nullptr;
    QComboBox* SummaryCSV2 = nullptr;
    QLabel* SummaryCSV2Label = nullptr;
};
