/*
 * Builds the rows of a forms list from one company's catalogue lines and handles ticking,
 * searching and choosing in it. Build filters the lines, adds class headings when unsorted, and
 * encodes class, number and description in the row's text, which the FormsRow methods take apart
 * again. Changing that text format therefore means changing those methods too. The tick methods
 * find the rows of a class by the token in the text.
 */
#include "forms/core/forms_list.h"

#include <cctype>

#include "forms/core/form_classes.h"
#include "forms/record/form_record.h"
#include "frame/core/qsort.h"

namespace {

std::string UpperText(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// A heading such as "_NNormal" has its token second, a form row such as "N_   1)  Claim" has it
// first.
char FormsRow::Token() const {
    if (Heading()) return text.size() > 1 ? text[1] : '\0';
    return text.empty() ? '\0' : text[0];
}

std::string FormsRow::MailDescription() const {
    const size_t paren = text.find(')');
    if (paren == std::string::npos) return {};
    // The numbering's ")" and the two blanks after it are not the description's.
    const size_t start = text.find_first_not_of(' ', paren + 1);
    return start == std::string::npos ? std::string() : text.substr(start);
}

// With "N_   1)  Claim|Two copies" this gives "Claim", Comment gives "Two copies" and
// MailDescription gives both, bar included.
std::string FormsRow::Description() const {
    const std::string whole = MailDescription();
    return whole.substr(0, whole.find('|'));
}

std::string FormsRow::Comment() const {
    const size_t bar = text.find('|');
    return bar == std::string::npos ? std::string() : text.substr(bar + 1);
}

void FormsList::Build(const std::vector<std::string>& lines, const std::string& compCode,
                      const std::string& stateCode, const std::string& cat, bool sorted,
                      const FormClassTable& classes, const std::function<bool(const std::string&)>& tick) {
    rows_.clear();
    firstTicked_ = -1;
    int number = 0;
    std::string previousType;
    for (const std::string& line : lines) {
        // A code that is not four characters long lists nothing.
        if (line.compare(0, 4, compCode) != 0 || compCode.size() != 4) continue;
        const FormRecord record = GetFormInfo(line);
        if (stateCode != "??" && record.StateCode.find(stateCode) == std::string::npos) continue;
        // A bare "**" field lists no category, as no field does: such a form is in every category.
        if (cat != "**" && record.FormCat.find(cat) == std::string::npos && NormalisedCategories(record.FormCat) != "**")
            continue;
        // The test for the first row is needed because an empty type equals the initial
        // previousType. A heading appears at each change of type, so a type that returns later in
        // the lines gets a second one.
        if (!sorted && (number == 0 || record.FormType != previousType)) {
            std::string name = classes.GetClassName(record.FormType);
            if (name.empty()) name = "Unknown";
            rows_.push_back({"_" + record.FormType + name, name, false});
        }
        previousType = record.FormType;
        ++number;
        const std::string numberText = std::to_string(number);
        FormsRow row{record.FormType + "_" + (number < 10 ? "  " : "") + " " + numberText + ")  " + record.FormDesc,
                     record.FormName, tick ? tick(record.FormName) : false};
        // Taken before the row is added, so it is the row's own index with the headings counted.
        if (row.ticked && firstTicked_ < 0) firstTicked_ = static_cast<int>(rows_.size());
        rows_.push_back(std::move(row));
    }
    if (sorted) {
        TQSort sort;
        // The sort numbers its elements from 1, hence the - 1u. Rows go by form file name, while
        // the numbers in their texts still show the catalogue's order.
        sort.Compare = [this](void*, uint16_t e1, uint16_t e2, int& action) {
            const int c = rows_[e1 - 1u].name.compare(rows_[e2 - 1u].name);
            action = c < 0 ? -1 : c > 0 ? 1 : 0;
        };
        sort.Swap = [this](void*, uint16_t e1, uint16_t e2) { std::swap(rows_[e1 - 1u], rows_[e2 - 1u]); };
        sort.DoQSort(this, Count());
        // The index found while building is stale once the rows have moved.
        firstTicked_ = -1;
        for (int i = 0; i < Count() && firstTicked_ < 0; ++i)
            if (rows_[static_cast<size_t>(i)].ticked) firstTicked_ = i;
    }
    // Row 0 also stands for no tick at all, so the caller cannot tell the two apart.
    if (firstTicked_ < 0) firstTicked_ = 0;
}

void FormsList::TickAll(bool ticked) {
    for (FormsRow& row : rows_) row.ticked = ticked;
}

void FormsList::LoadFromClasses(const FormClassTable& classes) {
    TickAll(false);
    for (const FormClass& c : classes.Classes()) {
        if (!c.ticked || c.token.size() != 1) continue;
        // Headings carry the token as well and are ticked with their forms.
        for (FormsRow& row : rows_)
            if (row.Token() == c.token[0]) row.ticked = true;
    }
}

void FormsList::ClickTickBox(int row) {
    if (row < 0 || row >= Count()) return;
    FormsRow& pressed = rows_[static_cast<size_t>(row)];
    const bool before = pressed.ticked;
    pressed.ticked = !before;
    if (pressed.Heading()) {
        // The run ends at the next heading, whose text starts with "_", or at a form of another
        // class.
        for (size_t i = static_cast<size_t>(row) + 1; i < rows_.size() && rows_[i].text[0] == pressed.Token(); ++i)
            rows_[i].ticked = !before;
    } else if (before) {
        // Unticking one form means its class is no longer wholly ticked, so the headings of that
        // class above it are cleared. Ticking a form leaves them as they are.
        for (int i = row - 1; i >= 0; --i) {
            FormsRow& above = rows_[static_cast<size_t>(i)];
            if (above.Heading() && above.Token() == pressed.Token()) above.ticked = false;
        }
    }
}

int FormsList::Search(const std::string& text, int current) const {
    const std::string wanted = UpperText(text);
    auto hit = [&](int i) {
        const FormsRow& row = rows_[static_cast<size_t>(i)];
        return UpperText(row.text).find(wanted) != std::string::npos || UpperText(row.name).find(wanted) != std::string::npos;
    };
    // Starts behind the current row and comes back to it last: with five rows and current 2 the
    // order is 3, 4, 0, 1, 2. With -1 the first loop covers the whole list.
    const int start = current < 0 ? 0 : current + 1;
    for (int i = start; i < Count(); ++i)
        if (hit(i)) return i;
    for (int i = 0; i <= current && i < Count(); ++i)
        if (hit(i)) return i;
    return -1;
}

std::vector<int> FormsList::ChosenRows(bool checked, int current) const {
    std::vector<int> chosen;
    if (!checked) {
        // A heading has no form file behind it, so it is never chosen, whether current or ticked.
        if (current >= 0 && current < Count() && !Row(current).Heading()) chosen.push_back(current);
        return chosen;
    }
    for (int i = 0; i < Count(); ++i)
        if (Row(i).ticked && !Row(i).Heading()) chosen.push_back(i);
    return chosen;
}
