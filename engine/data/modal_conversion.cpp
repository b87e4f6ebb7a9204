#include "engine/data/modal_conversion.h"

#include "engine/base/zebutil.h"

double ConvertToModal(double annualPremium, ModalFactorRecord& record, bool round, bool asIs) {
    double premium = annualPremium;
    if (!asIs) {
        if (IsAnnualModalRecord(record)) return premium;
        premium = RoundToCents(premium);
    }
    premium *= record.factor;
    // Some data sets leave the divisor unset; it means "no divisor", and later
    // calculations with this record must see it that way too.
    if (record.divisor == 0) record.divisor = 1;
    // Rounded before the divide, so a quarterly premium is a quarter of a whole-cent amount.
    if (record.divisor != 1) premium = RoundToCents(premium) / record.divisor;
    if (round) return RoundValue(premium * 100, record.rounding) * 0.01;
    return premium;
}

double ModalPremiumWithFee(double annualPremium, ModalFactorRecord& record, bool asIs) {
    return ConvertToModal(annualPremium, record, true, asIs) + record.modalFee;
}

bool IsPlainModalRecord(const ModalFactorRecord& record) {
    return record.factor == 0 || record.divisor == 0 || (record.factor == 1 && record.divisor == 1);
}

bool IsAnnualModalRecord(const ModalFactorRecord& record) {
    return record.factor == 1 && record.divisor == 1 && record.modalFee == 0;
}
