#pragma once
// The plan of the Pick 12 printout: pages of current premiums, then of
// guaranteed ones, the PVAC explanation and the summary of policies, each
// once or once per client view; and how many grid rows a run of policy years
// takes on a page.

#include "pick12/core/pick_display_options.h"

// What the rows of a page count: the five-year rows of "Show 5 Year
// Accumulations" (checked) and of the time-value summaries (shown), and the
// waiver row of "Show With Waivers" (checked).
struct PickRowCounting {
    bool accumulations = true;
    bool summaries = true;
    bool waivers = false;
    static PickRowCounting From(const PickDisplayOptions& options);
};

// Printed rows for the policy years from + 1 .. to: the years, their
// five-year rows, at least one heading row, and the waiver row.
int PickRowsForYears(int to, int from, const PickRowCounting& counting);

struct PickPlanInput {
    int yearsToPrint = 20;
    int yearsPerPage = 20;
    // The "Guaranteed" box as the plan starts: every page guaranteed.
    bool guaranteedOnly = false;
    // One run of pages for each client view ("Print Individual Client Pages?").
    bool individualClients = false;
    // The PVAC explanation: 5-year summaries and PVAC shown, annual mode, and
    // "Include PVAC Summary Page".
    bool pvacPage = false;
    bool summary = false;
    int columns = 0;
    bool portrait = false;
};

// Products one summary page describes in portrait; a second page takes the rest.
inline constexpr int kPortraitSummaryItems = 8;

enum class PickPageKind { Current, Guaranteed, PvacSummary, Summary };

struct PickPlannedPage {
    PickPageKind kind = PickPageKind::Current;
    // The client view (the client combo's index) of individual client
    // pages; -1 for the view selected.
    int clientView = -1;
    // The page's place in its run of grid pages, from 1.
    int place = 1;
    // The first product a summary page describes: 0, or kPortraitSummaryItems
    // for its second half.
    int firstItem = 0;
};

// Page numbers from 1; -1 for none.
struct PickPagePlan {
    int NumPages = 0;
    int CurrPage = 1;
    int GuarPage = -1;
    int PVCSumPage = -1;
    int SumPage1 = -1;
    int SumPage2 = -1;
    int TotalClientsToShow = 1;
    // Grid pages of one run of current premiums.
    int RunPages = 1;

    static PickPagePlan Make(const PickPlanInput& input);
    PickPlannedPage Page(int p) const;
    bool SummarySplit() const { return SumPage2 > 0; }
};
