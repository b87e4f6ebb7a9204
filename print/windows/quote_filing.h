#pragma once
// Where a printout is filed when the program has a filing folder: the PDF is
// written into the folder by the preview window, then the sink is told the
// five texts that describe it.

#include <string>

struct QuoteFilingTexts {
    std::string agentId;
    std::string icmId;
    std::string userId;
    std::string fileName;  // without folder
    std::string quoteType;
};

class QuoteFilingSink {
public:
    virtual ~QuoteFilingSink() = default;
    // False when filing into the folder is not possible.
    virtual bool Connect(const std::string& folder) = 0;
    virtual void WriteToPXT(const QuoteFilingTexts& texts) = 0;
};

// Files into a local folder: beside each PDF a text file of the same name
// with ".txt" holding the five texts, one a line.
class FolderFilingSink : public QuoteFilingSink {
public:
    bool Connect(const std::string& folder) override;
    void WriteToPXT(const QuoteFilingTexts& texts) override;

private:
    std::string folder_;
};
