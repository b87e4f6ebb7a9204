#pragma once
// The joint age premium combination list of a joint quote: the engine's
// joint-equivalent entries, 60 to a page under the comparison's short
// heading. The entries are read first, so every page reads "Page n of T"
// with T the pages the list takes.

#include <QFont>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"

class TPagePrinter;
class TPrintText;

class JointAgeList {
public:
    static constexpr int EntriesPerPage = 60;
    static constexpr int LastEntry = 1000;
    static constexpr const char* Heading = "Company Code  Age  Smoker  Sex Preferred  Plus";

    // Entry index -> the entry, false past the last one.
    using EntrySource = std::function<bool(int, TDJointEqu&)>;
    static std::vector<TDJointEqu> Read(const EntrySource& source);

    static int PageCount(int entries) { return entries <= 0 ? 1 : (entries + EntriesPerPage - 1) / EntriesPerPage; }
    static std::string EntryLine(const TDJointEqu& entry);

    struct Settings {
        std::function<void(TPrintText&)> pageHeading;  // the comparison's short heading
        QFont font;                                     // the fixed system font
        bool variableFontSize = false;
        _clientinfo blockClient{};
        int stateNum = 0;
    };
    // Starts a document on the recorder and records every page.
    static void Record(TPagePrinter& printer, const std::vector<TDJointEqu>& entries, const Settings& settings);
};
