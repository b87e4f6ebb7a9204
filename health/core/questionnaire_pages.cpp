/*
 * Describes each questionnaire page as a list of rows, which carry labels, items and functions
 * that read and write the answers record. Rows picks the page by state, and the helpers above it
 * build the recurring patterns such as flags, lists and follow-up questions. Values pass through
 * get and set as doubles whatever the field's type, and conditions take the record as an argument,
 * so they follow the current answers. The functions at the end handle typed text: the fixed-format
 * HDL field and plain whole numbers.
 */
#include "health/core/questionnaire_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace QuestionnairePages {
namespace {

using QA = TQuestionnaireAnswers;
using Getter = std::function<double(const QA&)>;
using Setter = std::function<void(QA&, double)>;
using Condition = std::function<bool(const QA&)>;

const std::vector<std::string> kYesNo = {"Yes", "No"};

// Both ends are included when the step meets the upper one: 160 to 250 by 5 gives 19 items. The
// step must be positive or the loop does not end.
std::vector<std::string> NumberItems(int from, int to, int step = 1) {
    std::vector<std::string> items;
    for (int n = from; n <= to; n += step) items.push_back(std::to_string(n));
    return items;
}

// Leaves get and set unassigned, since the row holds no answer.
QuestionRow TextRow(std::string label, Condition visible = {}) {
    QuestionRow row;
    row.label = std::move(label);
    row.visible = std::move(visible);
    return row;
}

// What the double means depends on the kind: 0 or 1 for a check box, the item's position for a
// list, and the number itself for an edit or combo field.
QuestionRow Row(QuestionRow::Kind kind, std::string label, std::vector<std::string> items, Getter get, Setter set,
                Condition visible = {}) {
    QuestionRow row;
    row.kind = kind;
    row.label = std::move(label);
    row.items = std::move(items);
    row.get = std::move(get);
    row.set = std::move(set);
    row.visible = std::move(visible);
    return row;
}

// A flag byte as a check box.
QuestionRow CheckRow(std::string label, uint8_t QA::*flag) {
    // Any non-zero value is stored as 1, so the flag bytes written here are 0 or 1.
    return Row(
        QuestionRow::Check, std::move(label), {}, [flag](const QA& qa) { return qa.*flag ? 1.0 : 0.0; },
        [flag](QA& qa, double v) { qa.*flag = v != 0 ? 1 : 0; });
}

// A flag byte as a Yes/No list: item 0 is Yes.
QuestionRow YesNoRow(std::string label, uint8_t QA::*flag, Condition visible = {}) {
    // The position is the reverse of the flag: a stored 1 shows item 0 and choosing item 1 stores
    // 0. Taking the position for the flag would swap Yes and No.
    return Row(
        QuestionRow::List, std::move(label), kYesNo, [flag](const QA& qa) { return qa.*flag ? 0.0 : 1.0; },
        [flag](QA& qa, double v) { qa.*flag = v == 0 ? 1 : 0; }, std::move(visible));
}

// A byte answer as the item number of a list.
QuestionRow ItemRow(std::string label, std::vector<std::string> items, uint8_t QA::*answer, Condition visible = {}) {
    // Taken before the items are moved away below. A stored byte past the list shows the last
    // item, so 200 in a list of ten shows item 9; the record keeps 200 until set is called.
    const int last = static_cast<int>(items.size()) - 1;
    return Row(
        QuestionRow::List, std::move(label), std::move(items),
        [answer, last](const QA& qa) { return static_cast<double>(std::min<int>(qa.*answer, last)); },
        [answer](QA& qa, double v) { qa.*answer = static_cast<uint8_t>(v); }, std::move(visible));
}

// Get and set carry the number itself, not its position, so a stored value need not be among the
// items. A fraction is cut off when stored.
QuestionRow NumberComboRow(std::string label, std::vector<std::string> items, int16_t QA::*answer) {
    return Row(
        QuestionRow::NumberCombo, std::move(label), std::move(items), [answer](const QA& qa) { return qa.*answer; },
        [answer](QA& qa, double v) { qa.*answer = static_cast<int16_t>(v); });
}

// Captures which field to test, not its value, so the result changes as soon as the answer does.
Condition Is(uint8_t QA::*flag) {
    return [flag](const QA& qa) { return qa.*flag != 0; };
}
Condition IsNot(uint8_t QA::*flag) {
    return [flag](const QA& qa) { return qa.*flag == 0; };
}

// The question is one sentence over two rows, with lastLine as its end. Both rows take the same
// condition so that they come and go together.
void AddPeriodQuestion(std::vector<QuestionRow>& rows, const std::string& lastLine, uint8_t QA::*answer,
                       const Condition& visible) {
    rows.push_back(TextRow("Please select the period of time which best represents when you", visible));
    rows.push_back(ItemRow(lastLine, PeriodItems(), answer, visible));
}

// The last field finishes the sentence begun by AddPeriodQuestion, so it starts in lower case and
// carries no "you".
struct TobaccoTexts {
    const char* current;
    const char* perDay;  // null: no count asked
    const char* last;
};

// A current user is asked for the amount where perDay is given, and anyone else for the time since
// the last use. The average may be null only when perDay is null too, because the row's functions
// use it without a test.
void AddTobaccoRows(std::vector<QuestionRow>& rows, const TobaccoTexts& texts, uint8_t QA::*current,
                    int16_t QA::*average, uint8_t QA::*last) {
    rows.push_back(YesNoRow(texts.current, current));
    if (texts.perDay) {
        // Item 0 is the number 1, so a stored 20 shows item 19, and choosing item 19 stores 20. A
        // stored value outside 1 to 99 shows item 0 and stays in the record until set is called.
        rows.push_back(Row(
            QuestionRow::List, texts.perDay, NumberItems(1, 99),
            [average](const QA& qa) { return qa.*average >= 1 && qa.*average <= 99 ? qa.*average - 1.0 : 0.0; },
            [average](QA& qa, double v) { qa.*average = static_cast<int16_t>(v + 1); }, Is(current)));
    }
    AddPeriodQuestion(rows, texts.last, last, IsNot(current));
}

// The texts controlled and lastTreated are each one half of a sentence: the first is completed by
// the fixed label in AddMedicationRows, the second completes the one begun by AddPeriodQuestion.
struct MedicationTexts {
    const char* current;
    const char* controlled;  // "How long has your ... been"
    const char* treated;
    const char* lastTreated;
};

// The questions branch: with current medication only the length of control is asked; without it,
// whether there was treatment, and after a Yes there, how long ago.
void AddMedicationRows(std::vector<QuestionRow>& rows, const MedicationTexts& texts, uint8_t QA::*current,
                       uint8_t QA::*duration, uint8_t QA::*treated, uint8_t QA::*lastTreated) {
    rows.push_back(YesNoRow(texts.current, current));
    rows.push_back(TextRow(texts.controlled, Is(current)));
    rows.push_back(ItemRow("successfully controlled by medication", PeriodItems(), duration, Is(current)));
    rows.push_back(YesNoRow(texts.treated, treated, IsNot(current)));
    // Both flags are tested because the treated answer stays in the record when current medication
    // is switched to Yes, and its follow-up must then disappear too.
    AddPeriodQuestion(rows, texts.lastTreated, lastTreated,
                      [current, treated](const QA& qa) { return !(qa.*current) && qa.*treated; });
}

void AddDiseaseRows(std::vector<QuestionRow>& rows, int member) {
    // The panel's order, which is not the record's.
    static const std::pair<const char*, FamilyDisease> kDiseases[] = {
        {"Cardiovascular Disease CVD", CVD},
        {"Coronary Artery Disease CAD (or Heart attack)", CAD},
        {"Cardiovascular Impairments", CVI},
        {"Cerebrovascular Disease CVA (or Stroke)", CVA},
        {"Diabetes", Diabetes},
        {"Kidney Disease", KidneyDisease},
        {"colon cancer", ColonCancer},
        {"intestinal cancer", IntestinalCancer},
        {"breast cancer", BreastCancer},
        {"prostate cancer", ProstateCancer},
        {"ovarian cancer", OvarianCancer},
        {"other internal cancer", OtherInternalCancer},
        {"malignant melanoma", MalignantMelanoma},
        {"basal cell carcinoma", BasalCellCarcinoma},
    };
    rows.push_back(TextRow("Please check off any and all illnesses which this family member experienced:"));
    for (const auto& [label, disease] : kDiseases) {
        // A plain copy, because a lambda cannot capture a structured binding before C++20. The
        // disease's enum value is the index into Diseases, so the table above can be put in
        // another order without changing what is stored.
        const int d = disease;
        // The functions capture the member and disease numbers by value, since the rows outlive
        // this loop.
        rows.push_back(Row(
            QuestionRow::Check, label, {},
            [member, d](const QA& qa) { return qa.FamilyAttrib[member].Diseases[d] ? 1.0 : 0.0; },
            [member, d](QA& qa, double v) { qa.FamilyAttrib[member].Diseases[d] = v != 0 ? 1 : 0; }));
    }
}

// Works like YesNoRow, with item 0 for Yes, but a pointer to a member of the record cannot name a
// field inside an array element, so the functions capture the member's number.
QuestionRow ParentRow(int member) {
    return Row(
        QuestionRow::List, "Was this person a parent", kYesNo,
        [member](const QA& qa) { return qa.FamilyAttrib[member].IsParent ? 0.0 : 1.0; },
        [member](QA& qa, double v) { qa.FamilyAttrib[member].IsParent = v == 0 ? 1 : 0; });
}

// A family member's age: 0 to 99. On the death pages the age of contraction
// never exceeds the age at death: moving one past the other moves both.
QuestionRow AgeRow(std::string label, int member, bool died, bool linked) {
    return Row(
        QuestionRow::List, std::move(label), NumberItems(0, 99),
        [member, died](const QA& qa) {
            // The list starts at 0 in steps of one, so the position is the age. Ages outside the
            // list show its nearest end.
            const TFamilyAttrib& a = qa.FamilyAttrib[member];
            return static_cast<double>(std::clamp<int>(died ? a.AgeDied : a.AgeContracted, 0, 99));
        },
        [member, died, linked](QA& qa, double v) {
            TFamilyAttrib& a = qa.FamilyAttrib[member];
            const int16_t age = static_cast<int16_t>(v);
            (died ? a.AgeDied : a.AgeContracted) = age;
            // Pages about illness alone stop here, so setting an age of contraction there leaves
            // the age at death untouched.
            if (!linked) return;
            // With contraction at 65, setting the age at death to 60 pulls contraction down to 60.
            // The other way round, with death at 50, setting contraction to 55 raises death to 55.
            if (died && a.AgeContracted > age) a.AgeContracted = age;
            if (!died && a.AgeDied < age) a.AgeDied = age;
        });
}

// Members 0 to 2 are the deaths and 3 to 5 the contracted illnesses, all in the one FamilyAttrib
// array. The remainder by 3 gives the place within the group, so members 0 and 3 read "Youngest"
// and the others "Next youngest".
std::vector<QuestionRow> FamilyMemberRows(int member, bool died) {
    const int index = member % 3;
    const std::string first = index == 0 ? "Y" : "Next y";
    const std::string next = index == 0 ? "" : "next ";
    std::vector<QuestionRow> rows;
    if (died) {
        rows.push_back(TextRow(first + "oungest Family Death Due to Disease (Father, mother, brother or sister)"));
        rows.push_back(TextRow("Please indicate the age of the " + next + "youngest family member"));
        // Both ages on a death page are linked, so whichever is set last decides and the other
        // gives way.
        rows.push_back(AgeRow("who died due to the named illnesses which follow", member, true, true));
        rows.push_back(TextRow("Please indicate the age when this person first"));
        rows.push_back(AgeRow("contracted any of the named illnesses which follow", member, false, true));
    } else {
        rows.push_back(TextRow(first + "oungest Family member to contract one of the following diseases"));
        rows.push_back(TextRow("(Father, mother, brother or sister)"));
        rows.push_back(TextRow("Please indicate the age of the " + next + "youngest family member who"));
        rows.push_back(AgeRow("contracted any of the named illnesses which follow", member, false, false));
    }
    rows.push_back(ParentRow(member));
    AddDiseaseRows(rows, member);
    return rows;
}

// Page 1 asks for the tickets by period, page 2 puts the four Yes/No questions, and page 3 asks
// how long ago for those answered Yes. Pages 2 and 3 share one table, so a question and its
// follow-up stay on the same pair of fields.
std::vector<QuestionRow> DrivingRows(int page) {
    std::vector<QuestionRow> rows;
    if (page == 1) {
        rows.push_back(TextRow("Please indicate the total number of moving violations/tickets"));
        rows.push_back(TextRow("(ie. not parking tickets) that you received in each of the last time periods"));
        static const char* kPeriods[5] = {"during the last 6 months", "during the last year, more than 6 months",
                                          "during the last 2 years, more than 1 year",
                                          "during the last 3 years, more than 2 years",
                                          "during the last 5 years, more than 3 years"};
        for (int i = 0; i < 5; ++i)
            rows.push_back(Row(
                QuestionRow::List, kPeriods[i], NumberItems(0, 9),
                [i](const QA& qa) { return static_cast<double>(std::clamp<int>(qa.MovingViolations[i], 0, 9)); },
                [i](QA& qa, double v) { qa.MovingViolations[i] = static_cast<int16_t>(v); }));
        QuestionRow total = TextRow("");
        // Added up from the record at each call, so the line follows the lists above it: counts of
        // 2, 0, 1, 0 and 0 give a total of 3.
        total.text = [](const QA& qa) {
            int sum = 0;
            for (int16_t count : qa.MovingViolations) sum += count;
            return "Total number of tickets is " + std::to_string(sum);
        };
        rows.push_back(total);
        return rows;
    }
    // A null since marks the question whose follow-up takes two rows.
    struct Conviction {
        const char* asked;
        const char* since;
        uint8_t QA::*flag;
        uint8_t QA::*last;
    };
    static const Conviction kConvictions[4] = {
        {"Have you ever been convicted of reckless driving",
         "How long since your most recent conviction for reckless driving", &QA::RecklessConviction,
         &QA::LastRecklessConviction},
        {"Have you ever been convicted of drunken driving (DUI/DWI)",
         "How long since your most recent conviction for drunken driving (DUI/DWI)", &QA::DwiConviction,
         &QA::LastDwiConviction},
        {"Has your license ever been revoked or suspended",
         "How long since your most recent revoked or suspended license conviction", &QA::SuspendedConviction,
         &QA::LastSuspendedConviction},
        {"Have you ever had more than one accident", nullptr, &QA::MoreThanOneAccident, &QA::LastMoreThanOneAccident},
    };
    // The record stores the position in this list, so inserting or reordering items would change
    // the meaning of answers already saved. The steps differ from those of PeriodItems, so the two
    // lists cannot stand in for each other.
    static const std::vector<std::string> kYears = {
        "6 months or less", "1 year or less",  "2 years or less",  "3 years or less",   "4 years or less",
        "5 years or less",  "7 years or less", "10 years or less", "15 years or less", "more than 15 years"};
    for (const Conviction& c : kConvictions) {
        if (page == 2) {
            rows.push_back(YesNoRow(c.asked, c.flag));
        } else if (c.since) {
            // The row is built whatever the answer and its condition decides on showing it, so a
            // Yes changed on the previous page needs no new list.
            rows.push_back(ItemRow(c.since, kYears, c.last, Is(c.flag)));
        } else {
            rows.push_back(TextRow("Not counting your last accident, How long has it been since the accident", Is(c.flag)));
            rows.push_back(ItemRow("which preceded your last", kYears, c.last, Is(c.flag)));
        }
    }
    return rows;
}

std::vector<QuestionRow> FamilyHistoryRows() {
    const std::vector<std::string> counts = {"Don't Know", "0", "1", "2", "3"};
    // Item 0, "Don't Know", is stored as -1, so position and count differ by one: a count of 2
    // shows item 3. The list ends at 3 because there are three member pages of each sort.
    auto countRow = [&counts](std::string label, int16_t QA::*count) {
        // The counts are captured by reference only for the calls in this function; Row takes its
        // own copy of the items, and the inner functions hold the field pointer by value.
        return Row(
            QuestionRow::List, std::move(label), counts,
            [count](const QA& qa) { return static_cast<double>(std::clamp<int>(qa.*count, -1, 3) + 1); },
            [count](QA& qa, double v) { qa.*count = static_cast<int16_t>(v - 1); });
    };
    return {TextRow("Family History (natural Father, Mother, Brothers and Sisters)"),
            TextRow("History of Illness"),
            TextRow("Please indicate the total number of family members who died from"),
            TextRow("heart attacks, coronary disease (heart attacks and strokes),"),
            countRow("cancer, diabetes, stroke, kidney disease before the age of 70.", &QA::NumDeaths),
            TextRow("Not including those who died, please indicate the total number of family members"),
            TextRow("who contracted coronary disease (heart attacks and strokes),"),
            countRow("cancer, diabetes, strokes, kidney disease before the age of 70.", &QA::NumContracted)};
}

std::vector<QuestionRow> SubstanceAbuseRows() {
    std::vector<std::string> years = {"1 year or less", "less than 2 years (1 year or more)"};
    // For n = 3 this gives "less than 3 years (2 years or more)", which continues from the second
    // item above without a gap.
    for (int n = 3; n <= 10; ++n)
        years.push_back("less than " + std::to_string(n) + " years (" + std::to_string(n - 1) + " years or more)");
    years.push_back("less than 20 years (10 years or more)");
    years.push_back("20 Years or more");
    std::vector<QuestionRow> rows;
    // Goes through the two abuse records by pointer to member, so both get the same pair of rows;
    // only the label of the check box differs.
    for (TDAbuse QA::*abuse : {&QA::AlcAbuse, &QA::DrugAbuse}) {
        const char* label = abuse == &QA::AlcAbuse ? "Have you ever been treated for alcohol abuse"
                                                   : "Have you ever been treated for drug abuse";
        rows.push_back(Row(
            QuestionRow::Check, label, {}, [abuse](const QA& qa) { return (qa.*abuse).UnderGoneTreatment ? 1.0 : 0.0; },
            [abuse](QA& qa, double v) { (qa.*abuse).UnderGoneTreatment = v != 0 ? 1 : 0; }));
        // The list has 12 items, 2 + 8 + 2, which is where the limit of 11 comes from; a change in
        // their number has to change that limit as well.
        QuestionRow since = Row(
            QuestionRow::List, "Years since last treatment", years,
            [abuse](const QA& qa) { return static_cast<double>(std::min<int>((qa.*abuse).YearsAgo, 11)); },
            [abuse](QA& qa, double v) { (qa.*abuse).YearsAgo = static_cast<uint8_t>(v); });
        // Depends on the treatment box through enabledWhen and not through visible, unlike the
        // other follow-up questions.
        since.enabledWhen = [abuse](const QA& qa) { return (qa.*abuse).UnderGoneTreatment != 0; };
        rows.push_back(since);
    }
    return rows;
}

}  // namespace

// Several byte answers store a position in this list, so its order is part of the saved data. The
// reference stays valid for the whole run, as the list is static.
const std::vector<std::string>& PeriodItems() {
    static const std::vector<std::string> items = {"less than 6 months",
                                                   "less than 1 year (6 months or more)",
                                                   "less than 2 years (1 year or more)",
                                                   "less than 3 years (2 years or more)",
                                                   "less than 4 years (3 years or more)",
                                                   "less than 5 years (4 years or more)",
                                                   "less than 7 years (5 years or more)",
                                                   "less than 10 years (7 years or more)",
                                                   "less than 15 years (10 years or more)",
                                                   "15 years or more"};
    return items;
}

// Builds a new list at each call and keeps nothing between calls. States without questions of
// their own give an empty list.
std::vector<QuestionRow> Rows(TQuestionnaireState state) {
    std::vector<QuestionRow> rows;
    switch (state) {
    case qnMain: {
        rows.push_back(TextRow("Please check the following areas which you would like to analyze"));
        rows.push_back(TextRow("further regarding your client's health:"));
        rows.push_back(CheckRow("Smoking/Tobacco Use", &QA::AllowTobacco));
        rows.push_back(CheckRow("Height/Weight Tables", &QA::AllowHeightWeight));
        rows.push_back(CheckRow("Blood Pressure", &QA::AllowBloodPressure));
        rows.push_back(CheckRow("Cholesterol", &QA::AllowCholesterol));
        rows.push_back(CheckRow("Driving Record", &QA::AllowDriving));
        rows.push_back(CheckRow("Family/Health History", &QA::AllowFamily));
        // Has no field behind it: get gives 0, set does nothing and the row is disabled.
        // QuestionnaireFlow::SectionsFromAnswers likewise has a fixed 0 for this section.
        QuestionRow hazardous = Row(
            QuestionRow::Check, "Hazardous Sports and Occupations (including pilot)", {},
            [](const QA&) { return 0.0; }, [](QA&, double) {});
        hazardous.enabled = false;
        rows.push_back(hazardous);
        rows.push_back(CheckRow("Substance Abuse", &QA::AllowSubAbuse));
        // Gets a kind of its own and neither get nor set, so code that goes through the rows has
        // to tell it apart by kind before it reads or writes an answer.
        QuestionRow redX;
        redX.kind = QuestionRow::RemoveRedX;
        redX.label = "Remove Red Xs from the Comparison";
        rows.push_back(redX);
        break;
    }
    case qnSmokingTobaccoUse:
        rows.push_back(TextRow("Please check the following Smoking or Tobacco use which you are currently"));
        rows.push_back(TextRow("engaged in or which you engaged in at some point in the past:"));
        rows.push_back(CheckRow("Cigarettes", &QA::AllowCigarettes));
        rows.push_back(CheckRow("Cigars", &QA::AllowCigars));
        rows.push_back(CheckRow("Pipes", &QA::AllowPipes));
        rows.push_back(CheckRow("Chewing Tobacco", &QA::AllowChewingTobacco));
        rows.push_back(CheckRow("Nicotine Patches or Gum", &QA::AllowNicotinePatches));
        break;
    case qnCigarettes:
        AddTobaccoRows(rows,
                       {"Do you currently smoke cigarettes? (y or n)",
                        "On average, how many cigarettes per day do you smoke?", "last smoked a cigarette:"},
                       &QA::CurrCigarettes, &QA::AvgCigarettes, &QA::LastCigarettes);
        break;
    case qnCigars:
        // The count asked here is per month, although it goes through the perDay text.
        AddTobaccoRows(rows,
                       {"Do you currently smoke cigars? (y or n)", "On average, how many cigars per month do you smoke?",
                        "last smoked a cigar:"},
                       &QA::CurrCigars, &QA::AvgCigars, &QA::LastCigars);
        break;
    case qnPipes:
        // Neither a text nor a field for the amount, so a current user gets no further question on
        // this page; the same goes for the next two kinds.
        AddTobaccoRows(rows, {"Do you currently smoke a pipe? (y or n)", nullptr, "last smoked a pipe:"},
                       &QA::CurrPipe, nullptr, &QA::LastPipe);
        break;
    case qnChewingTobacco:
        AddTobaccoRows(rows, {"Do you currently chew tobacco? (y or n)", nullptr, "last chewed tobacco:"},
                       &QA::CurrChewingTobacco, nullptr, &QA::LastChewingTobacco);
        break;
    case qnNicotinePatches:
        AddTobaccoRows(rows,
                       {"Do you currently use Nicotine Patches or Gum? (y or n)", nullptr,
                        "last used a nicotine patch or gum:"},
                       &QA::CurrNicotinePatches, nullptr, &QA::LastNicotinePatches);
        break;
    case qnHeightWeightTables: {
        QuestionRow weight = Row(
            QuestionRow::NumberEdit, "Please indicate your weight in pounds", {},
            [](const QA& qa) { return qa.Weight; }, [](QA& qa, double v) { qa.Weight = static_cast<int16_t>(v); });
        // Three digits allow at most 999, which fits the int16_t that set converts to.
        weight.maxLength = 3;
        rows.push_back(weight);
        // Item 0 is 4 feet, so 5 feet shows item 1 and choosing item 1 stores 5. A stored 0 shows
        // as 4 feet.
        rows.push_back(Row(
            QuestionRow::List, "Please indicate your height in feet", NumberItems(4, 7),
            [](const QA& qa) { return std::clamp<int>(qa.HeightFeet, 4, 7) - 4.0; },
            [](QA& qa, double v) { qa.HeightFeet = static_cast<int16_t>(v + 4); }));
        // A value outside 0 to 11 shows 0, not the nearest end: a stored 12 shows 0 inches.
        rows.push_back(Row(
            QuestionRow::List, "inches", NumberItems(0, 11),
            [](const QA& qa) { return qa.HeightInches >= 0 && qa.HeightInches <= 11 ? qa.HeightInches : 0.0; },
            [](QA& qa, double v) { qa.HeightInches = static_cast<int16_t>(v); }));
        break;
    }
    case qnBloodPressure: {
        // Steps of one in the lower range and of five above it. The second range starts right
        // after the first ends, so no number appears twice; the uneven steps do no harm because
        // the number is stored and not its position.
        std::vector<std::string> systolic = NumberItems(120, 159), dystolic = NumberItems(75, 119);
        for (const std::string& item : NumberItems(160, 250, 5)) systolic.push_back(item);
        for (const std::string& item : NumberItems(120, 180, 5)) dystolic.push_back(item);
        rows.push_back(NumberComboRow("What is your systolic pressure", systolic, &QA::SystolicPressure));
        rows.push_back(NumberComboRow("What is your dystolic pressure", dystolic, &QA::DystolicPressure));
        // The texts go in by position, in the order of MedicationTexts, and the field pointers in
        // the order current, duration, treated, last treated. All four pointers have the same
        // type, so the compiler would not notice two of them exchanged.
        AddMedicationRows(rows,
                          {"Do you currently take medication for Blood Pressure", "How long has your blood pressure been",
                           "Have you ever been treated for High Blood Pressure",
                           "were last treated for High Blood Pressure"},
                          &QA::CurrBloodPressureMed, &QA::BloodPressureControlDuration,
                          &QA::TreatedForHighBloodPressure, &QA::LastTreatedHighBloodPressure);
        break;
    }
    case qnCholesterol: {
        rows.push_back(NumberComboRow("What is your cholesterol level", NumberItems(100, 300, 5), &QA::CholesterolLevel));
        std::vector<std::string> ratios;
        // Counting in whole hundredths keeps rounding errors from adding up as they would with
        // repeated steps of 0.1. It gives 76 items, from "2.50" to "10.00".
        for (int hundredths = 250; hundredths <= 1000; hundredths += 10) ratios.push_back(HdlFormat(hundredths / 100.0));
        rows.push_back(Row(
            QuestionRow::DecimalCombo, "What is your HDL ratio", ratios, [](const QA& qa) { return qa.HDLRatio; },
            [](QA& qa, double v) { qa.HDLRatio = v; }));
        AddMedicationRows(rows,
                          {"Do you currently take medication for Cholesterol", "How long has your cholesterol been",
                           "Have you ever been treated for High Cholesterol", "were last treated for High Cholesterol"},
                          &QA::CurrCholesterolMed, &QA::CholesterolControlDuration, &QA::TreatedForHighCholesterol,
                          &QA::LastTreatedHighCholesterol);
        break;
    }
    case qnDrivingRecord1: return DrivingRows(1);
    case qnDrivingRecord2: return DrivingRows(2);
    case qnDrivingRecord3: return DrivingRows(3);
    case qnFamilyHistory: return FamilyHistoryRows();
    case qnFamilyDeath1:
    case qnFamilyDeath2:
    // Relies on the three death states being consecutive: qnFamilyDeath2 gives member 1.
    case qnFamilyDeath3: return FamilyMemberRows(state - qnFamilyDeath1, true);
    case qnFamilyContracted1:
    case qnFamilyContracted2:
    // The contracted illnesses follow the deaths in the array, so qnFamilyContracted2 gives member
    // 4.
    case qnFamilyContracted3: return FamilyMemberRows(3 + state - qnFamilyContracted1, false);
    case qnSubstanceAbuse: return SubstanceAbuseRows();
    case qnFinish: rows.push_back(TextRow("Click on Finish to save")); break;
    case qnHazardousOccupations:
    case QuestionnaireStateCount: break;
    }
    return rows;
}

// Applies one key to a copy of the field and returns it. Digits are overwritten and not inserted,
// so the length and the place of the point stay the same: "4.50" with the cursor at 0 and the
// digit 5 becomes "5.50" with the cursor at 2, past the point.
HdlText TypeHdl(HdlText field, HdlKey key, char digit) {
    std::string& text = field.text;
    // The steps below need a point, so a text without one, an empty one included, is replaced as a
    // whole.
    if (text.find('.') == std::string::npos) text = "0.00";
    const int point = static_cast<int>(text.find('.'));
    const int size = static_cast<int>(text.size());
    int& at = field.cursor;
    // The cursor may lie beyond a text that was just replaced, or be out of range on entry; the
    // indexing below depends on 0 to size.
    at = std::clamp(at, 0, size);
    switch (key) {
    case HdlKey::Digit:
        // Steps over the point before writing, so that the digit does not replace it. At the end
        // of the text nothing is written.
        if (at == point) ++at;
        if (at < size && digit >= '0' && digit <= '9') text[static_cast<size_t>(at++)] = digit;
        if (at == point) ++at;
        break;
    case HdlKey::Point: at = point + 1; break;
    case HdlKey::Backspace:
        // Moves in front of the point first, so the digit before it is cleared: in "4.50" with the
        // cursor at 2 the result is "0.50" with the cursor at 0.
        if (at == point + 1) at = point;
        if (at > 0) text[static_cast<size_t>(--at)] = '0';
        break;
    case HdlKey::Delete:
        // Clears the digit after the point when the cursor stands on it. The cursor then stays
        // where it is, so repeating the key does not go on to the next digit.
        if (at == point) ++at;
        if (at < size) text[static_cast<size_t>(at)] = '0';
        break;
    }
    return field;
}

// Two decimals give even a whole ratio the point that TypeHdl looks for: 4 becomes "4.00".
std::string HdlFormat(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

// An empty text or one with any character other than a digit, such as "12a" or "-5", gives 0, so 0
// can also mean that nothing usable was entered.
int NumberFieldValue(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    // Nine digits make at most 999,999,999, which fits a 32-bit int; further digits are dropped,
    // as atoi has no defined result on overflow.
    return std::atoi(text.substr(0, 9).c_str());
}

}  // namespace QuestionnairePages
