/*
 * Builds the health cell's hint by running the caller's validation once for each life and
 * collecting the reasons of those refused. Status packs smoking and class into one number from 0
 * to 3.
 */
#include "quote/comparison/comparison_health_hint.h"

#include "frame/core/trimmed_text.h"

int ComparisonHealthHint::Status(const std::string& classText, bool smoker, bool nonSmokerPart) {
    const bool preferred = !classText.empty() && classText.front() == 'P';
    const bool smokes = smoker && !nonSmokerPart;
    // A smoker with class text "P" gives 2, but 0 in the non-smoker part, where smoking is
    // ignored.
    return (smokes ? 2 : 0) + (preferred ? 0 : 1);
}

std::string ComparisonHealthHint::Text(const std::string& company, const std::vector<HealthHintLife>& lives,
                                       bool multiLife, const std::function<ClientHealth::ProductCheck(int life)>& validate) {
    const bool twoLives = lives.size() > 1;
    std::string text;
    for (size_t life = 0; life < lives.size(); ++life) {
        const ClientHealth::ProductCheck check = validate(static_cast<int>(life));
        if (check.result != NoGo && check.result != NoClass) continue;
        if (text.empty()) {
            // Names the first refused life's code, which is the second life's when the first one
            // passes.
            text += "Product Code - " + lives[life].productCode + "\n\n";
        } else if (twoLives) {
            // Reached only after an earlier life was refused, so lives[1] exists here.
            text += std::string(38, '-') + "\n";
            // Multi-life lives of different classes are quoted under different codes.
            if (multiLife && lives[0].productCode != lives[1].productCode)
                text += "Product Code - " + lives[1].productCode + "\n\n";
        }
        // The client type is a tab's caption, blanks around it included.
        if (twoLives) text += Trimmed(lives[life].clientType) + " Rejection Reasons:\n";
        text += check.rejectText;
    }
    return text.empty() ? std::string() : company + "\n" + text;
}
