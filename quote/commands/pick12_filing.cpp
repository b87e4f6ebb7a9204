/*
 * Files quotes into the twelve columns of the Pick 12 comparison and moves the product list on to
 * the next column after each one. FileBare is the core step: it picks the column, has the filer
 * store the quote and advances the list. FileQuote and FiletoPick52Click add the refreshing of the
 * windows around it, and FileToPick12Command adds the saving and restoring of the quote window's
 * own choices. The comparison functions choose grid rows and leave the filing of each to the
 * host's FileRow.
 */
#include "quote/commands/pick12_filing.h"

#include <algorithm>

#include "frame/core/process_setup.h"
#include "platform/prompter.h"
#include "quote/commands/quote_window_keys.h"

bool Pick12Filing::OkToFileToPick12(bool joint, bool tableRating, Prompter& prompter) {
    if (joint) {
        prompter.Message(Util::ApplicationTitle, JointNotFiled);
        return false;
    }
    if (tableRating) {
        prompter.Message(Util::ApplicationTitle, TableRatedNotFiled);
        return false;
    }
    return true;
}

std::string Pick12RowDrag::Text(const Pick12RowDrag& drag) {
    if (drag.tag == Pick12Filing::ComparisonTag) return "sgResults";
    return "sgSingleResults:" + std::to_string(drag.slot);
}

std::optional<Pick12RowDrag> Pick12RowDrag::Read(const std::string& text) {
    if (text == "sgResults") return Pick12RowDrag{Pick12Filing::ComparisonTag, -1};
    const std::string single = "sgSingleResults:";
    // Accepts one or two characters after the colon, which also keeps the number below 100.
    // "sgSingleResults:" alone and "sgSingleResults:123" are refused.
    if (text.rfind(single, 0) != 0 || text.size() == single.size() || text.size() > single.size() + 2) return std::nullopt;
    int slot = 0;
    for (size_t i = single.size(); i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // For "sgSingleResults:12" the slot goes from 0 to 1 and then to 1 * 10 + 2 = 12.
        slot = slot * 10 + (text[i] - '0');
    }
    return Pick12RowDrag{Pick12Filing::SingleProductTag, slot};
}

int Pick12Filing::TargetColumn(int rowSelected, int firstOpen) {
    // Rows count from 1 and columns from 0, so row 12 is column 11. The heading row 0 gives -1 and
    // falls through to the first open column.
    const int picked = rowSelected - 1;
    if (picked >= 0 && picked < Columns) return picked;
    if (firstOpen >= 0 && firstOpen < Columns) return firstOpen;
    return 0;
}

int Pick12Filing::FileBare(Pick12Filer& filer, Pick12ProductList& list, Pick12Display& display) {
    const int column = TargetColumn(list.RowSelected(), list.FirstOpen());
    filer.ClearResultType(display.InterestRate(), display.TaxRate());
    const int used = filer.FileInfoToPick5(column);
    // Based on the column the filer reports, not the one asked for. After column 11 the next is 0,
    // so the list returns to row 1 and a further filing goes there.
    const int next = NextOpen(used);
    list.SetFirstOpen(next);
    list.SelectRow(next + 1);
    list.Setup();
    return used;
}

int Pick12Filing::FileQuote(Pick12Filer& filer, Pick12ProductList& list, Pick12Display& display) {
    const int used = FileBare(filer, list, display);
    if (!list.Showing()) list.Show();
    if (display.Showing()) {
        // Run again after the filing, since the run inside FileBare came before this quote was
        // stored.
        filer.ClearResultType(display.InterestRate(), display.TaxRate());
        display.Reload();
    }
    return used;
}

void Pick12Filing::FiletoPick52Click(SingleProductFilingHost& host, Pick12ProductList& list, Pick12Display& display) {
    // The busy test stands before the guard below is created; otherwise a call ignored for being
    // second would clear the flag of the filing still running.
    if (!OkToFileToPick12(host.Joint(), host.TableRatingChecked(), host.Questions()) || busy_) return;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{busy_};
    busy_ = true;
    host.RestoreChoice();
    FileBare(host, list, display);
    if (!list.Showing()) host.ShowListBeside(list);
    if (display.Showing()) {
        host.ClearResultType(display.InterestRate(), display.TaxRate());
        display.Reload();
    }
}

void Pick12Filing::FileToPick12Command(SingleProductFilingHost& host, Pick12ProductList& list,
                                       Pick12Display& display) {
    list.SetTag(SingleProductTag);
    if (!OkToFileToPick12(host.Joint(), host.TableRatingChecked(), host.Questions())) return;
    if (!list.Showing()) {
        list.Show();
        return;
    }
    const char saved = host.GetOption();
    // Must come before the click handler, which begins by restoring the remembered choice and
    // would otherwise bring back an older company and product.
    host.RememberChoice();
    FiletoPick52Click(host, list, display);
    host.SetOption(saved);
    host.Requote();
}

int ComparisonPick12::FileSelection(ComparisonFilingHost& host, Pick12ProductList& list,
                                    const std::vector<int>& selectedRows) {
    list.SetTag(Pick12Filing::ComparisonTag);
    if (host.Joint()) {
        host.Questions().Message(Util::ApplicationTitle, JointNotFiled);
        return 0;
    }
    if (!list.Showing()) {
        list.Show();
        return 0;
    }
    int filed = 0;
    // The columns left from the list's current row on.
    int toFile = std::min<int>(13 - list.RowSelected(), static_cast<int>(selectedRows.size()));
    for (size_t i = 0; i < selectedRows.size() && static_cast<int>(i) < toFile; ++i) {
        if (host.FileRow(selectedRows[i], false))
            ++filed;
        else
            ++toFile;  // a header row takes no column
    }
    if (selectedRows.size() > 1 && list.RowSelected() == 1) host.MainWindowKey(Pick12WindowKey);
    host.BringToFront();
    return filed;
}

std::vector<int> ComparisonPick12::FirstTwelveRows(const std::vector<FilingGridRow>& rows, bool plainLayout) {
    std::vector<int> chosen;
    const int last = static_cast<int>(rows.size());
    if (plainLayout) {
        for (int row = 1; row <= std::min(last, Pick12Filing::Columns); ++row) chosen.push_back(row);
        return chosen;
    }
    if (last < 2) return chosen;
    // Row 2 is taken without the tests applied to the rows after it.
    chosen.push_back(2);
    for (int row = 3; row <= last && static_cast<int>(chosen.size()) < Pick12Filing::Columns; ++row) {
        const FilingGridRow& r = rows[static_cast<size_t>(row - 1)];
        if (r.header || (r.nonSmokerPart && r.health == "Nc")) continue;
        chosen.push_back(row);
    }
    return chosen;
}

int ComparisonPick12::FileFirst12(ComparisonFilingHost& host, Pick12ProductList& list,
                                  const std::vector<FilingGridRow>& rows, bool plainLayout) {
    if (host.Joint()) {
        host.Questions().Message(Util::ApplicationTitle, JointNotFiled);
        return 0;
    }
    if (!list.Showing()) list.Show();
    // Clearing puts the list at row 1, so filing starts over at column 0 once the old columns are
    // gone.
    list.ClearPicks();
    host.DeleteAllColumns();
    int filed = 0;
    for (int row : FirstTwelveRows(rows, plainLayout)) {
        // A rejected row is not replaced by a later one: two rejects among twelve chosen rows
        // leave at most ten filed.
        if (host.HasRejectReason(row)) continue;
        if (host.FileRow(row, true)) ++filed;
    }
    host.MainWindowKey(Pick12WindowKey);
    return filed;
}
