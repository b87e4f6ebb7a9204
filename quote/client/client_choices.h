#pragma once
// The fixed lists of the client window and how their entries map to the
// client and rating records: tab captions and health classes by quoting
// mode, the A.M. Best rating and size filters, the designed state list and
// the critical-illness variants.

#include <string>
#include <vector>

struct ProgramContext;

enum class ClientMode { SingleLife, JointLife, CriticalIllness };

// The mode the main window has set in the context.
ClientMode CurrentClientMode(const ProgramContext& context);

std::vector<std::string> ClientTabCaptions(ClientMode mode);

struct HealthClass {
    bool preferred = false;
    bool plus = false;
};
std::vector<std::string> HealthEntries(ClientMode mode);
// The entry a stored class loads as.
int HealthIndexOf(ClientMode mode, HealthClass health);
HealthClass HealthClassOf(ClientMode mode, int index);
// "Health Analyzer (P+)": stores Preferred Plus and opens the questionnaire.
inline constexpr int HealthAnalyzerIndex = 4;

// The rating filter: 18 entries; 0 quotes all companies, 1 and 17 all with a
// Best rating (16), 2 to 16 the grades A++ to F (1 to 15).
const std::vector<std::string>& RatingEntries();
int RatingOfIndex(int index);
// The entry to select for a stored rating: the current one when it already
// maps to it.
int RatingIndexFor(int rating, int currentIndex);
// The size filter: 17 entries, the index is the stored RatingCat.
const std::vector<std::string>& SizeEntries();

// The printed client block's "$14$" and "$15$": the size filter's entry of
// the stored RatingCat and the rating filter's entry of the stored Rating;
// empty for a value no entry stands for.
std::string BestCategoryText(int ratingCat);
std::string BestRatingText(int rating);

// The designed state list, "ALL" first.
const std::vector<std::string>& DesignedStateEntries();
// The code of a state entry: its text up to the first blank, "??" for "ALL".
std::string StateCodeOfEntry(const std::string& entry);

const std::vector<std::string>& CriticalIllnessItems();
