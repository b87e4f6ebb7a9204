#pragma once
// One form record: a line of "forms.dat" and of "Forms\\FormLoc.dat", seven
// fields joined by "|" (company code, class token, optional categories,
// states, date, file name, description with its comment). Also the checks
// that keep a record's code and file name from leaving the forms folder, and
// the escaping of both in a server address.

#include <string>

struct FormRecord {
    std::string CompCode;   // 4 characters
    std::string FormType;   // the class token, 1 character
    std::string FormCat;    // "**", or "**," followed by the category codes
    std::string StateCode;  // the states, tested as a substring
    std::string FormDate;   // compared for equality only
    std::string FormName;   // the file name on the server and in Forms\<code>
    std::string FormDesc;   // the rest of the line, "|" and comment included
};

// Parses a record; a short or broken line gives empty fields, never a fault.
FormRecord GetFormInfo(const std::string& source);
// CompCode|FormType|FormCat|StateCode|FormDate|FormName|FormDesc, FormCat as it is.
std::string SetFormInfo(const FormRecord& record);

// "**," (a bare category field) and "**" (none) both select every category.
std::string NormalisedCategories(const std::string& categories);

// A single file name: not empty, no folder separators, no drive, not "." or "..",
// no control characters.
bool IsSafeFormFileName(const std::string& name);
// Exactly four characters, each a letter or digit.
bool IsFormCompanyCode(const std::string& code);
// Every byte outside the unreserved URL characters as %XX; a blank is "%20".
std::string UrlEscaped(const std::string& text);
