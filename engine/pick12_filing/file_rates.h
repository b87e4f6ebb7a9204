#pragma once
// Filing the engine's current single-product quote into the comparison: one
// column of pick.dat (heading, detail record, extra information) and the
// client's header, and re-filing every stored column after the clients changed;
// also the transfer of the quote into the interest-adjusted cost analysis.
// Made for one export call and destroyed after it.

#include <cstdint>
#include <string>

#include "engine/base/quote_records.h"
#include "engine/quote/premium/reject.h"
#include "engine/pick12/pick_window.h"

class _VisibleEngine;

class _FileRates : public pickWindow {
public:
    explicit _FileRates(_VisibleEngine& engine);

    // Files the quote for the first fraggle's client (ClientNum; 0 when
    // negative) into column. empty: the product no longer quotes, only its
    // heading stays. refile: the comparison is kept whoever it was filed for.
    // category: the product's category letter.
    void FileToPick5(int column, bool empty, bool refile, TDFraggleArray& fraggles, char category);

    // Re-quotes every filed column of both clients for the engine's current
    // clients. keepClasses: each column keeps the class it was filed with.
    void RefilePick5(bool keepClasses, RejectCallback reject);

    // Writes the IACA inputs of the current quote into the settings record:
    // product slot 0 or 1, the guaranteed scale when scale is not 0, the cash
    // value of row (-1 none). False when the quote gives nothing to file.
    bool File2IACA(TFraggle& fraggle, int slot, int scale, int row);

private:
    void SetupAndStartFilingP5(TFraggle& working, int column, bool refile, char category);
    // The yearly premiums of the three arrays and the beyond-guarantee bytes.
    void FillPremiums(int client, int issueAge, bool empty);
    // Fee bands, modal blocks, comments, renewal and conversion ages.
    void FillColumn(int issueAge);
    // Marks the summary and gives the cash value text of row for slot's sum.
    std::string SetIACACSV(int row, int issueAge, bool severalLives);

    _VisibleEngine& engine_;
    bool joint_ = false;
};
