#pragma once
// The rows of the forms window's list without widgets: which forms of the
// company are listed for a state and category, under which class headings,
// their texts and ticks, the sort by file name, the search and the tick-box
// rules. Row texts as the list keeps them:
//   heading: "_" + class token + class name ("Unknown" without a class)
//   form:    token + "_" + (two more blanks below 10) + " " + number + ")  " + description
// Each row's name is its file name, or the class name of a heading.

#include <functional>
#include <string>
#include <vector>

class FormClassTable;

struct FormsRow {
    std::string text;
    std::string name;
    bool ticked = false;

    bool Heading() const { return !text.empty() && text[0] == '_'; }
    // The class token: the first character, the second on a heading.
    char Token() const;
    // The description (cut at its first "|"), its comment ("" when none), and
    // the description with the comment as e-mail lists it.
    std::string Description() const;
    std::string Comment() const;
    std::string MailDescription() const;
};

class FormsList {
public:
    // Rows of the catalogue lines of compCode offered in stateCode ("??": all)
    // and of category cat ("**": all), ticked by tick(file name). Unsorted,
    // a heading starts each run of one class; sorted, no headings and every row
    // in file-name order (ordinal).
    void Build(const std::vector<std::string>& lines, const std::string& compCode, const std::string& stateCode,
               const std::string& cat, bool sorted, const FormClassTable& classes,
               const std::function<bool(const std::string& fileName)>& tick);

    const std::vector<FormsRow>& Rows() const { return rows_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    const FormsRow& Row(int i) const { return rows_[static_cast<size_t>(i)]; }
    void SetTicked(int row, bool ticked) { rows_[static_cast<size_t>(row)].ticked = ticked; }
    // The first ticked row after Build; 0 when none.
    int FirstTicked() const { return firstTicked_; }

    // "Check All" and "Clear All": every row, headings too.
    void TickAll(bool ticked);
    // Unticks every row, then ticks the rows of every ticked class.
    void LoadFromClasses(const FormClassTable& classes);
    // A press on a row's tick box, which then flips: a heading passes its new
    // tick to the rows of its class below it; unticking a form unticks the
    // headings of its class above it.
    void ClickTickBox(int row);

    // From the row after current (row 0 for none) to the end, then from row 0
    // to current: the first row whose text or name holds the text (upper case).
    // -1 when none.
    int Search(const std::string& text, int current) const;
    // The ticked form rows when checked, else the current row when it is a form row.
    std::vector<int> ChosenRows(bool checked, int current) const;

private:
    std::vector<FormsRow> rows_;
    int firstTicked_ = 0;
};
