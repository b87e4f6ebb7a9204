// Every amount box of every calculator and analysis window, found by walking
// the windows' children, takes one table of entries: each leaves the box
// showing either its earlier value, with a message, or the value used.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calculators/core/calc_texts.h"
#include "calculators/windows/amount_box_guard.h"
#include "calculators/windows/amount_cell_delegate.h"
#include "calculators/windows/iaca_form.h"
#include "calculators/windows/ifca_options_form.h"
#include "calculators/windows/ifca_ria_form.h"
#include "calculators/windows/ifca_ria_transfer.h"
#include "calculators/windows/income_calculator_windows.h"
#include "calculators/windows/needs_analysis_windows.h"
#include "calculators/windows/prem_entry_form.h"
#include "calculators/windows/rop_analysis_form.h"
#include "calculators/windows/var_entry_form.h"
#include "engine/base/info_rec.h"
#include "engine/base/money_text.h"
#include "frame/core/program_context.h"
#include "frame/widgets/xr_spin_edit.h"
#include "platform/ini_file.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

enum class How { Typed, Pasted, Emptied };

// One entry of the table. The outcome a box gives it follows from what the
// box's rule says it takes: the highest amount, cents or whole amounts, and
// whether a taken amount is written grouped (rounded to what it shows).
struct Entry {
    const char* what;
    How how;
    // The text; for the entry past the limit, made from the box's highest.
    std::function<std::string(const AmountBoxRule&)> text;
    // Refused by the box with this rule; else the amount the box then shows.
    std::function<bool(const AmountBoxRule&)> refused;
    double amount = 0;
    // A word the message holds besides the box's name.
    std::function<std::string(const AmountBoxRule&)> said;
};

std::string Fixed(const char* text) { return text; }

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"letters typed", How::Typed, [](const AmountBoxRule&) { return Fixed("9,9a9"); },
         [](const AmountBoxRule&) { return true; }, 0, [](const AmountBoxRule&) { return Fixed("not a valid amount"); }},
        {"letters pasted", How::Pasted, [](const AmountBoxRule&) { return Fixed("12x00"); },
         [](const AmountBoxRule&) { return true; }, 0, [](const AmountBoxRule&) { return Fixed("not a valid amount"); }},
        {"past the limit", How::Typed,
         [](const AmountBoxRule& r) {
             return r.limit.cents ? MoneyText::Amount(r.limit.highest + 0.01, 2)
                                  : MoneyText::Amount(r.limit.highest + 1, 0);
         },
         [](const AmountBoxRule&) { return true; }, 0, [](const AmountBoxRule& r) { return r.limit.HighestText(); }},
        {"past the box's width", How::Typed, [](const AmountBoxRule&) { return Fixed("12345678901234"); },
         [](const AmountBoxRule&) { return true; }, 0, [](const AmountBoxRule& r) { return r.limit.HighestText(); }},
        {"negative", How::Pasted, [](const AmountBoxRule&) { return Fixed("-1"); },
         [](const AmountBoxRule&) { return true; }, 0, [](const AmountBoxRule&) { return Fixed("less than 0"); }},
        {"0.004", How::Pasted, [](const AmountBoxRule&) { return Fixed("0.004"); },
         [](const AmountBoxRule& r) { return !r.limit.cents; }, 0.004,
         [](const AmountBoxRule&) { return Fixed("whole number"); }},
        {"empty", How::Emptied, [](const AmountBoxRule&) { return Fixed(""); },
         [](const AmountBoxRule&) { return false; }, 0, nullptr},
        {"a pasted grouped figure", How::Pasted, [](const AmountBoxRule&) { return Fixed("5,000"); },
         [](const AmountBoxRule& r) { return r.limit.highest < 5000; }, 5000,
         [](const AmountBoxRule& r) { return r.limit.HighestText(); }},
    };
    return entries;
}

// The amount a box shows for a taken entry: rounded as it writes amounts.
double ShownFor(const AmountBoxRule& rule, double amount) {
    if (!rule.grouped) return amount;
    const double unit = rule.limit.cents ? 100 : 1;
    return std::round(amount * unit) / unit;
}

template <typename T>
bool Inside(const QWidget& widget) {
    for (const QWidget* w = widget.parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const T*>(w)) return true;
    return false;
}

// The page of a tab widget that holds the widget comes to the front.
void Reveal(QWidget& widget) {
    for (QWidget* w = &widget; w && w->parentWidget(); w = w->parentWidget())
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(up); tabs && tabs->indexOf(w) >= 0) {
                tabs->setCurrentIndex(tabs->indexOf(w));
                break;
            }
}

class CalcEveryAmountBox : public ::testing::Test {
protected:
    CalcEveryAmountBox() {
        std::memset(static_cast<void*>(settings.get()), 0, sizeof(TInfoRec));
        IncomeCalculatorWindows::Needs needs;
        needs.settings = [this] { return settings.get(); };
        needs.clientAge = [] { return 45; };
        needs.prompter = &prompter;
        needs.programIni = [this] { return std::make_unique<IniFile>(folder.PathOf("Morva.prm")); };
        windows = std::make_unique<IncomeCalculatorWindows>(context, std::move(needs));
    }

    struct Window {
        QWidget* window;
        // Each brings the window into a state; a box disabled or hidden in
        // one is entered in another.
        std::vector<std::function<void()>> states;
    };

    void ShowActive(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The text a box shows after one entry, and what was said.
    void EnterIntoBox(QWidget& box, QLineEdit& edit, const Entry& entry, const std::string& text) {
        box.setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(box.hasFocus() || edit.hasFocus()) << box.objectName().toStdString();
        edit.selectAll();
        QWidget* keys = QApplication::focusWidget();
        if (entry.how == How::Typed) QTest::keyClicks(keys, QString::fromStdString(text));
        if (entry.how == How::Pasted) edit.insert(QString::fromStdString(text));
        if (entry.how == How::Emptied) QTest::keyClick(keys, Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    void EnterIntoCell(QAbstractItemView& view, const QModelIndex& cell, const Entry& entry, const std::string& text) {
        view.setFocus();
        view.setCurrentIndex(cell);
        view.edit(cell);
        QCoreApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << view.objectName().toStdString();
        editor->selectAll();
        if (entry.how == How::Typed) QTest::keyClicks(editor, QString::fromStdString(text));
        if (entry.how == How::Pasted) editor->insert(QString::fromStdString(text));
        if (entry.how == How::Emptied) QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // What the box shows after the entry against what it showed before.
    void Check(const std::string& where, const AmountBoxRule& rule, const Entry& entry, const std::string& text,
               const QString& before, const QString& after) {
        const std::string context = where + ", " + entry.what + " '" + text + "'";
        if (entry.refused(rule)) {
            ASSERT_EQ(prompter.boxes.size(), 1u) << context << ": shows '" << after.toStdString() << "'";
            const std::string& said = prompter.boxes[0].text;
            EXPECT_EQ(said.rfind(rule.field + ": ", 0), 0u) << context << ": " << said;
            EXPECT_NE(said.find(entry.said(rule)), std::string::npos) << context << ": " << said;
            // An empty box the window fills with "0" as it is left shows the same amount.
            const std::optional<double> earlier = CalcText::ShownAmount(before.toStdString());
            EXPECT_TRUE(after == before || (earlier && CalcText::ShownAmount(after.toStdString()) == earlier))
                << context << ": shows '" << after.toStdString() << "', before '" << before.toStdString() << "'";
        } else {
            EXPECT_TRUE(prompter.boxes.empty()) << context << ": " << prompter.boxes[0].text;
            const std::optional<double> shown = CalcText::ShownAmount(after.toStdString());
            ASSERT_TRUE(shown) << context << ": shows '" << after.toStdString() << "'";
            EXPECT_DOUBLE_EQ(*shown, ShownFor(rule, entry.amount)) << context << ": shows '" << after.toStdString()
                                                                   << "'";
        }
    }

    // Walks one window: every edit box outside the grids and the spin
    // editors of whole numbers is an amount box under a rule, unless marked
    // as holding no amount; every editable grid has amount columns under
    // the rule.
    void Walk(const Window& w) {
        QWidget& window = *w.window;
        ShowActive(window);
        std::vector<std::pair<QWidget*, QLineEdit*>> boxes;
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            // The spin editors hold whole numbers, ages and years; one of
            // decimals would be an amount box like any other.
            if (edit->isReadOnly() || AmountBoxGuard::HoldsNoAmount(*edit) || Inside<QSpinBox>(*edit) ||
                Inside<TxrSpinEdit>(*edit) || Inside<QAbstractItemView>(*edit))
                continue;
            QWidget* box = edit;
            if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()); combo && combo->lineEdit() == edit)
                box = combo;
            ASSERT_NE(AmountBoxGuard::Of(*box), nullptr)
                << window.objectName().toStdString() << "." << box->objectName().toStdString()
                << " holds amounts without the rule";
            boxes.push_back({box, edit});
        }
        std::vector<std::pair<QAbstractItemView*, int>> cells;
        for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
            // A combo box's list and a grid's headings are no grid.
            if (view->editTriggers() == QAbstractItemView::NoEditTriggers || !view->model() ||
                Inside<QComboBox>(*view) || qobject_cast<QHeaderView*>(view))
                continue;
            int columns = 0;
            for (int c = 0; c < view->model()->columnCount(); ++c)
                if (qobject_cast<AmountCellDelegate*>(view->itemDelegateForColumn(c))) {
                    cells.push_back({view, c});
                    ++columns;
                }
            EXPECT_GT(columns, 0) << view->objectName().toStdString() << " has no amount column under the rule";
        }
        std::set<QWidget*> entered;
        for (const std::function<void()>& state : w.states) {
            if (state) state();
            for (auto [box, edit] : boxes) {
                if (entered.count(box)) continue;
                Reveal(*box);
                QCoreApplication::processEvents();
                if (!box->isVisible() || !box->isEnabled()) continue;
                const std::string where = window.objectName().toStdString() + "." + box->objectName().toStdString();
                for (const Entry& entry : Entries()) {
                    const AmountBoxRule rule = AmountBoxGuard::Of(*box)->Rule();
                    const std::string text = entry.text(rule);
                    box->setFocus();
                    QCoreApplication::processEvents();
                    const QString before = edit->text();
                    prompter.boxes.clear();
                    EnterIntoBox(*box, *edit, entry, text);
                    Check(where, rule, entry, text, before, edit->text());
                    ++cases;
                }
                entered.insert(box);
            }
            for (auto [view, column] : cells) {
                if (entered.count(view) || view->model()->rowCount() == 0) continue;
                Reveal(*view);
                const QModelIndex cell = view->model()->index(0, column);
                const std::string where = window.objectName().toStdString() + "." + view->objectName().toStdString();
                auto* delegate = qobject_cast<AmountCellDelegate*>(view->itemDelegateForColumn(column));
                for (const Entry& entry : Entries()) {
                    const AmountBoxRule rule = delegate->Rule();
                    const std::string text = entry.text(rule);
                    const QString before = cell.data().toString();
                    prompter.boxes.clear();
                    EnterIntoCell(*view, cell, entry, text);
                    Check(where, rule, entry, text, before, cell.data().toString());
                    ++cases;
                }
                entered.insert(view);
            }
        }
        for (auto [box, edit] : boxes)
            EXPECT_TRUE(entered.count(box)) << window.objectName().toStdString() << "."
                                            << box->objectName().toStdString() << " was never open to entry";
        for (auto [view, column] : cells)
            EXPECT_TRUE(entered.count(view)) << view->objectName().toStdString() << " was never open to entry";
        amountBoxes += static_cast<int>(boxes.size() + cells.size());
        window.hide();
    }

    ProgramContext context{};
    TempFolder folder;
    RecordingPrompter prompter;
    std::unique_ptr<TInfoRec> settings = std::make_unique<TInfoRec>();
    std::unique_ptr<IncomeCalculatorWindows> windows;
    int amountBoxes = 0;
    int cases = 0;
};

}  // namespace

TEST_F(CalcEveryAmountBox, EveryAmountBoxShowsTheAmountUsedOrItsEarlierAmountWithAMessage) {
    TIfcaRiaForm& calculators = windows->GetIfcaRiaForm('7');
    auto choose = [&calculators](int ifca, int ria) {
        calculators.findChild<QComboBox*>("cbxIFCAChoice")->setCurrentIndex(ifca);
        calculators.findChild<QComboBox*>("cbxRIAChoice")->setCurrentIndex(ria);
    };
    TIFCARIAXFer& transfer = windows->Transfer();
    transfer.SetValues(calculators.Model().RiaTransferRequest());
    NeedsAnalysisWindows& needs = windows->NeedsAnalysis();
    TfrmIACA& iaca = windows->IacaForm();
    TfrmPremEntry& grid = windows->EntryGrid();
    EntryGridRequest request;
    request.maxYears = 10;
    request.lastYear = 11;
    grid.SetupForCalculator(request);

    const Window walked[] = {
        // The unknown of each analysis is worked out into its box.
        {&calculators, {[&] { choose(0, 0); }, [&] { choose(1, 1); }}},
        {&transfer, {nullptr}},
        // On an analysis tab the income choice leaves the four boxes open.
        {&needs.Options(),
         {nullptr,
          [&] {
              needs.Options().Pages().setCurrentIndex(IfcaOptionsModel::InvestmentAnalysisTab);
              emit needs.Options().findChild<QComboBox*>("cbxIRCChoice")->activated(0);
          }}},
        {&needs.VarEntry(), {nullptr}},
        {&iaca, {[&] { iaca.findChild<QCheckBox*>("cbSummary")->click(); }}},
        {&windows->RopAnalysis(), {nullptr}},
        {&grid, {nullptr}},
        // The analyses' report windows hold no amount box yet.
        {&needs.Report(), {nullptr}},
        {&iaca.Report(), {nullptr}},
    };
    for (const Window& w : walked) Walk(w);
    std::printf("[ walked   ] %zu windows, %d amount boxes and cells, %zu entries each: %d cases\n",
                std::size(walked), amountBoxes, Entries().size(), cases);
    EXPECT_EQ(cases, amountBoxes * static_cast<int>(Entries().size()));
}

// A click on a grid's OK that leaves a cell with an amount it refuses (a
// tap, whose release follows the press at once) keeps the grid open: the
// message and the cell follow, and nothing typed is lost with the grid.
TEST_F(CalcEveryAmountBox, AGridsOkThatLeavesARefusedAmountKeepsTheGridOpen) {
    TfrmPremEntry& premiums = windows->EntryGrid();
    EntryGridRequest request;
    request.maxYears = 10;
    request.lastYear = 11;
    premiums.SetupForCalculator(request);
    TfrmVarEntry& incomes = windows->NeedsAnalysis().VarEntry();
    const struct {
        QDialog* grid;
        QTableWidget* cells;
        const char* ok;
    } grids[] = {{&premiums, &premiums.Grid(), "OK"}, {&incomes, &incomes.Grid(), "Okay"}};
    for (const auto& g : grids) {
        ShowActive(*g.grid);
        QTableWidget& cells = *g.cells;
        ASSERT_GT(cells.rowCount(), 0) << g.ok;
        const QModelIndex amount = cells.model()->index(0, PremEntryModel::AmountColumn);
        const QString before = amount.data().toString();
        cells.setFocus();
        cells.setCurrentIndex(amount);
        cells.edit(amount);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << g.ok;
        editor->selectAll();
        QTest::keyClicks(editor, "300000000");
        prompter.boxes.clear();
        for (QPushButton* button : g.grid->findChildren<QPushButton*>())
            if (button->text().remove('&') == g.ok) QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(g.grid->isVisible()) << g.ok;
        ASSERT_EQ(prompter.boxes.size(), 1u) << g.ok;
        EXPECT_NE(prompter.boxes[0].text.find("'300000000' is more than 99,999,999.99"), std::string::npos)
            << prompter.boxes[0].text;
        EXPECT_EQ(amount.data().toString(), before) << g.ok;
        g.grid->hide();
    }
}
