#include "print/text/client_window_link.h"

namespace {

class NoClientWindow : public ClientWindowLink {
public:
    std::string FinancialSizeText() override { return {}; }
    std::string RatingText() override { return {}; }
    void FormLoadFirstClient() override {}
};

NoClientWindow standIn;
ClientWindowLink* installed = &standIn;

}  // namespace

ClientWindowLink& CurrentClientWindowLink() { return *installed; }

void SetClientWindowLink(ClientWindowLink* link) { installed = link ? link : &standIn; }
