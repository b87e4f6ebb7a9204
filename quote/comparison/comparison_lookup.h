#pragma once
// The comparison's lookup call: one engine call at a time, and a lookup
// answering -1 asked again only once.

#include <functional>

class ComparisonLookup {
public:
    // The answer when a lookup is asked for while one runs.
    static constexpr int Refused = -2;

    // Runs call, once more when it answers -1; a second -1 counts as no
    // result. While it runs, a nested Run makes no call and gets Refused.
    int Run(const std::function<int()>& call);
    bool Running() const { return running_; }
    int EngineCalls() const { return engineCalls_; }

private:
    bool running_ = false;
    int engineCalls_ = 0;
};
