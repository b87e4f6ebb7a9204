#pragma once
// The joint age premium combination list: the engine's joint-equivalent
// entries, 60 a page under the list page heading, each page numbered out of
// the pages the list fills.

#include <QFont>

#include <vector>

#include "engine/base/quote_records.h"

class ComparisonPrintout;
class TPagePrinter;
class TPrintText;

class JointAgeList {
public:
    static constexpr int EntriesPerPage = 60;
    static constexpr int MaxEntries = 1001;

    // The engine's entries, until it gives none.
    static std::vector<TDJointEqu> ReadEntries();
    static int PageCount(size_t entries);
    // "ABCD           45     N     Y      N      N"
    static std::string EntryLine(const TDJointEqu& entry);

    // Starts a document on the recorder and records the list's pages.
    static void Record(TPagePrinter& printer, ComparisonPrintout& heading, const std::vector<TDJointEqu>& entries,
                       const _clientinfo& client, int stateNum, const QFont& font, bool variableFontSize);
};
