#pragma once
// What the printed text blocks ask of the client entry window: the texts of
// its financial-size and rating lists for "$14$" and "$15$", and loading the
// first client before a stored guide page is printed. The client windows
// install their link while they live.

#include <string>

class ClientWindowLink {
public:
    virtual ~ClientWindowLink() = default;
    // Entry `Rating` of the financial-size list, for the client's rating record.
    virtual std::string FinancialSizeText() = 0;
    // Entry `RatingCat` of the rating list.
    virtual std::string RatingText() = 0;
    virtual void FormLoadFirstClient() = 0;
};

// The installed link, or null: printouts made without the client windows
// (the print room's own tests) print the two lists' texts empty.
ClientWindowLink* CurrentClientWindowLink();
void SetClientWindowLink(ClientWindowLink* link);
