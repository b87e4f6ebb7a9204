/*
 * Expands a stored modal block into the doubles the premium calculation uses, field by field.
 */
#include "engine/data/modal_factor.h"

#include "engine/base/zebutil.h"

void ExpandFactorRecord(ModalFactorRecord& out, const StoredModalBlock& block) {
    // The stored single float carries binary noise past the fifth decimal.
    out.factor = RoundValue(block.factor.get() * 100000, 'N') * 0.00001;
    // A divisor of 0 stays 0 here; ConvertToModal turns it into 1 when it first uses the record.
    out.divisor = block.divisor.get();
    out.modalFee = block.modalFee.get();
    out.minimumModalPremium = block.minimumModalPremium.get();
    out.laterLifeModalFee = block.laterLifeModalFee.get();
    out.rounding = block.rounding;
    out.separateModalProduct = static_cast<char>(block.separateModalProduct);
    out.spare = block.spare;
}
