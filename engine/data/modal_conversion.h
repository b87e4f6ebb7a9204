#pragma once
// Turning an annual premium into a modal one with a product's modal factor
// record, and the tests that tell whether a record changes a premium at all.
// The premium layer `_OneProd` answers its `ConvertToModal`,
// `ModalPremiumWithFee` and `IsPlainModalMode` through these, with its current
// modal factor record.

#include "engine/data/modal_factor.h"

// The annual premium times the factor, over the divisor. Unless asIs is set, an
// annual record (factor 1, divisor 1, no fee) returns the premium untouched and
// any other record starts from the premium rounded to cents. With round set the
// result is rounded to cents by the record's rounding letter. A divisor of 0 is
// stored back as 1, so the record reads as divisor 1 from then on.
double ConvertToModal(double annualPremium, ModalFactorRecord& record, bool round, bool asIs);

// ConvertToModal with rounding, plus the record's modal policy fee.
double ModalPremiumWithFee(double annualPremium, ModalFactorRecord& record, bool asIs);

// True when the record leaves the premium as it is: a factor of 0 or a divisor
// of 0 (both mean "no modal factor given"), or factor and divisor both 1.
bool IsPlainModalRecord(const ModalFactorRecord& record);

// True for factor 1, divisor 1 and no modal fee.
bool IsAnnualModalRecord(const ModalFactorRecord& record);
