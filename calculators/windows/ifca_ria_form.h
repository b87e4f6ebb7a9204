#pragma once
// TIfcaRiaForm: the four money calculators on one page control. The window
// builds the controls, writes what the user changed into IfcaRiaModel, runs
// the model's handler and shows the values again; the entry grid, the
// transfer dialog and the print preview come through the constructor.

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculators/core/calculator_reports.h"
#include "calculators/core/ifca_ria_model.h"

class IniFile;
class Pick12StyleEditor;
class Prompter;
class QComboBox;
class QLabel;
class QTabWidget;
class TIFCARIAXFer;
class TPrintPreview;
class TfrmPremEntry;
struct ProgramContext;

class TIfcaRiaForm : public QDialog {
    Q_OBJECT
public:
    struct Services {
        TInfoRec* settings = nullptr;
        TfrmPremEntry* entryGrid = nullptr;
        TIFCARIAXFer* transfer = nullptr;
        // The print preview, made on first use; null leaves the reports unrecorded.
        std::function<TPrintPreview*()> preview;
        Pick12StyleEditor* style = nullptr;
        // The settings ini of the window layout and the "PVAC" amounts.
        std::function<std::unique_ptr<IniFile>()> ini;
        // Shows a dialog modally; tests answer in its place.
        std::function<int(QDialog&)> runModal;
        // Says which amount box holds no number.
        Prompter* prompter = nullptr;
    };

    TIfcaRiaForm(ProgramContext& context, Services services, QWidget* parent = nullptr);
    ~TIfcaRiaForm() override;

    IfcaRiaModel& Model() { return model_; }
    QTabWidget& Pages() { return *pages_; }

    // GetIfcaRiaForm: defaults from the client's age, the page of the character.
    void Prepare(char page, int clientAge);
    // The values of the model into the controls.
    void ShowValues();
    // The four "Display Year by Year Results" buttons.
    void ShowReport(CalculatorReport::Kind kind);
    void btVarIncomeClick();
    void btVarDepositsClick();
    void XferToGoalClick();
    void btRiaTransferClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        std::function<void()> push;  // model into the control
        std::function<void()> pull;  // control into the model
    };
    void BuildPages();
    void PullAll();
    int RunModal(QDialog& dialog);
    // Runs a model handler for a change the user made, then shows the values.
    void Changed(const std::function<void()>& handler);
    // Leaving an amount box: its recalculation, or, for a text its rule
    // refuses, the value from entering the box, and the message.
    std::optional<std::string> AmountLeave(IfcaRiaModel::Amount amount, const std::string& shown);

    ProgramContext& context_;
    Services services_;
    IfcaRiaModel model_;
    QTabWidget* pages_ = nullptr;
    std::vector<Binding> bindings_;
    bool pushing_ = false;
    // The page character of the last opening.
    char page_ = 0;
};
