/*
 * Guards an engine call with a running flag and repeats it once on -1: answers of -1 then 5 give
 * 5, while -3 gives 0 at once.
 */
#include "quote/comparison/comparison_lookup.h"

int ComparisonLookup::Run(const std::function<int()>& call) {
    if (running_) return Refused;
    running_ = true;
    int count = -1;
    for (int attempt = 0; attempt < 2 && count == -1; ++attempt) {
        ++engineCalls_;
        try {
            count = call();
        } catch (...) {
            // Without this reset, every Run after an exception would be refused.
            running_ = false;
            throw;
        }
    }
    running_ = false;
    return count < 0 ? 0 : count;
}
