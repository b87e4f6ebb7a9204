/*
 * Translates between the engine's client number and option set and the client, mode and letter
 * that a quote's outputs show. Of fixes the client once from both inputs, and EngineClient turns
 * it back into a number. Letter builds on ValueOption and Mode, so the order of tests in those two
 * also decides the letter.
 */
#include "quote/comparison/quote_choice.h"

QuoteChoice QuoteChoice::Of(TOptionSet options, int engineClient) {
    QuoteChoice choice;
    choice.options = options;
    const bool multiLife = HasOption(options, ODMultiLife) || HasOption(options, ODMultiSpouse);
    // The spouse total wins when both multi-life options are set. A negative client without either
    // option falls to the else branch and becomes client 1, so EngineClient then gives 0, not -1.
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

PaymentMode QuoteChoice::Mode() const {
    // With annual beside a modal mode, the annual bit is passed over so that the modal mode is
    // returned.
    if (HasOption(options, ODAnnual) && !AnnualBeside()) return PaymentMode::Annual;
    if (HasOption(options, ODMonthly)) return PaymentMode::Monthly;
    if (HasOption(options, ODQuarterly)) return PaymentMode::Quarterly;
    if (HasOption(options, ODHalfYearly)) return PaymentMode::HalfYearly;
    return PaymentMode::Annual;
}

char QuoteChoice::ValueOption() const {
    if (HasOption(options, ODIntAdjIndex)) return 'I';
    if (HasOption(options, ODAccumOn)) return 'A';
    if (HasOption(options, ODPresentValue)) return 'V';
    return 0;
}

char QuoteChoice::Letter() const {
    // The first match wins: value option, multi-life, waivers, then mode. A monthly quote with
    // waivers gives 'W', not 'M'.
    if (const char value = ValueOption()) return value;
    if (MultiLife()) return 'S';
    if (Waivers()) return 'W';
    switch (Mode()) {
        case PaymentMode::Monthly: return 'M';
        case PaymentMode::HalfYearly: return 'H';
        case PaymentMode::Quarterly: return 'Q';
        case PaymentMode::Annual: break;
    }
    return 'N';
}

std::string PaymentModeWord(PaymentMode mode) {
    switch (mode) {
        case PaymentMode::Monthly: return "Monthly";
        case PaymentMode::HalfYearly: return "Half";
        case PaymentMode::Quarterly: return "Quarterly";
        case PaymentMode::Annual: break;
    }
    return "Annual";
}
