#pragma once
// Whom and how a quote was made: the client chosen (client 1, client 2, the
// multi-life total or the spouse total) and the option set the engine quoted
// with, which holds the premium mode and the multi-life, waiver and value
// options. The comparison and single-product services hand it out with their
// figures; every output of a quote reads who and how from it, never from
// another window.

#include <cstdint>
#include <string>

#include "engine/base/option_set.h"

enum class QuotedClient : uint8_t { Client1, Client2, MultiLifeTotal, SpouseTotal };

// How often the chosen column's premium is paid (the modal one beside annual);
// the Options menus' premium modes, two-column ones included, are the
// quoting mode table's PremiumMode.
enum class PaymentMode : uint8_t { Annual, Monthly, HalfYearly, Quarterly };

struct QuoteChoice {
    QuotedClient client = QuotedClient::Client1;
    TOptionSet options = OptionBit(ODAnnual);

    // A life alone, or both lives' total of the option set's multi-life kind.
    static QuoteChoice Of(TOptionSet options, int engineClient);

    // The engine's client number: 0, 1, or -1 for both lives.
    int EngineClient() const;
    bool Total() const { return client == QuotedClient::MultiLifeTotal || client == QuotedClient::SpouseTotal; }
    // The life quoted alone: 0 or 1; 0 for a total.
    int Life() const { return client == QuotedClient::Client2 ? 1 : 0; }

    // The mode as the engine reads the set: annual when annual is asked or no
    // modal mode is, else monthly before quarterly before half-yearly.
    PaymentMode Mode() const;
    bool Modal() const { return Mode() != PaymentMode::Annual; }
    // Annual beside the modal mode (the comparison's two-column modes).
    bool AnnualBeside() const { return HasOption(options, ODAnnualModal); }
    bool Waivers() const { return HasOption(options, ODDoWaiver); }
    bool MultiLife() const { return HasOption(options, ODMultiLife) || HasOption(options, ODMultiSpouse); }
    bool Spouse() const { return HasOption(options, ODMultiSpouse); }
    bool Joint() const { return HasOption(options, ODUsingJoint); }
    bool French() const { return HasOption(options, ODPrintingFrench); }
    // 'A', 'V' or 'I' for the value options, else 0.
    char ValueOption() const;
    // The quote value option letter: the mode's (N, M, H, Q), W with waivers,
    // S with a multi-life option, or the value option's.
    char Letter() const;

    bool operator==(const QuoteChoice&) const = default;
};

// The mode's word as the premium columns head it ("Annual", "Monthly",
// "Half", "Quarterly").
std::string PaymentModeWord(PaymentMode mode);
