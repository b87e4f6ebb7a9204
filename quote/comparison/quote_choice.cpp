#include "quote/comparison/quote_choice.h"

QuoteChoice QuoteChoice::Of(TOptionSet options, int engineClient) {
    QuoteChoice choice;
    choice.options = options;
    const bool multiLife = HasOption(options, ODMultiLife) || HasOption(options, ODMultiSpouse);
    if (engineClient < 0 && multiLife)
        choice.client = HasOption(options, ODMultiSpouse) ? QuotedClient::SpouseTotal : QuotedClient::MultiLifeTotal;
    else
        choice.client = engineClient == 1 ? QuotedClient::Client2 : QuotedClient::Client1;
    return choice;
}

int QuoteChoice::EngineClient() const {
    if (Total()) return -1;
    return Life();
}

PremiumMode QuoteChoice::Mode() const {
    if (HasOption(options, ODAnnual) && !AnnualBeside()) return PremiumMode::Annual;
    if (HasOption(options, ODMonthly)) return PremiumMode::Monthly;
    if (HasOption(options, ODQuarterly)) return PremiumMode::Quarterly;
    if (HasOption(options, ODHalfYearly)) return PremiumMode::HalfYearly;
    return PremiumMode::Annual;
}

char QuoteChoice::ValueOption() const {
    if (HasOption(options, ODIntAdjIndex)) return 'I';
    if (HasOption(options, ODAccumOn)) return 'A';
    if (HasOption(options, ODPresentValue)) return 'V';
    return 0;
}

char QuoteChoice::Letter() const {
    if (const char value = ValueOption()) return value;
    if (MultiLife()) return 'S';
    if (Waivers()) return 'W';
    switch (Mode()) {
        case PremiumMode::Monthly: return 'M';
        case PremiumMode::HalfYearly: return 'H';
        case PremiumMode::Quarterly: return 'Q';
        case PremiumMode::Annual: break;
    }
    return 'N';
}

std::string PremiumModeWord(PremiumMode mode) {
    switch (mode) {
        case PremiumMode::Monthly: return "Monthly";
        case PremiumMode::HalfYearly: return "Half";
        case PremiumMode::Quarterly: return "Quarterly";
        case PremiumMode::Annual: break;
    }
    return "Annual";
}
