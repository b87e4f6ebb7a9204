/*
 * Converts between a "|"-joined line and a FormRecord, and checks or escapes the parts that go
 * into paths and addresses. GetFormInfo cuts off the company code and class by position and takes
 * the rest field by field; SetFormInfo joins the fields in the same order.
 */
#include "forms/record/form_record.h"

#include <cctype>
#include <cstdio>

namespace {

// The text before the next "|" (all of it when there is none); the text after it remains.
std::string TakeField(std::string& rest) {
    const size_t bar = rest.find('|');
    std::string field = rest.substr(0, bar);
    rest = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
    return field;
}

}  // namespace

FormRecord GetFormInfo(const std::string& source) {
    FormRecord record;
    std::string rest = source;
    record.CompCode = rest.substr(0, 4);
    // The length is tested first, because substr throws when it starts beyond the end.
    rest = rest.size() > 5 ? rest.substr(5) : std::string();
    record.FormType = rest.substr(0, 1);
    rest = rest.size() > 2 ? rest.substr(2) : std::string();
    std::string field = TakeField(rest);
    // The category field is optional and known by its mark: "==,01|NY" gives FormCat "**,01", and
    // the states come from the next field. Without a mark, the field just taken is the states.
    if (field.rfind("==", 0) == 0 || field.rfind("**", 0) == 0) {
        record.FormCat = "**," + (field.size() > 3 ? field.substr(3) : std::string());
        field = TakeField(rest);
    } else {
        record.FormCat = "**";
    }
    record.StateCode = field;
    record.FormDate = TakeField(rest);
    record.FormName = TakeField(rest);
    // Not split further, so a comment after another "|" stays in.
    record.FormDesc = rest;
    return record;
}

std::string SetFormInfo(const FormRecord& r) {
    return r.CompCode + "|" + r.FormType + "|" + r.FormCat + "|" + r.StateCode + "|" + r.FormDate + "|" + r.FormName +
           "|" + r.FormDesc;
}

std::string NormalisedCategories(const std::string& categories) {
    return categories == "**," ? std::string("**") : categories;
}

bool IsSafeFormFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127) return false;
    }
    return true;
}

bool IsFormCompanyCode(const std::string& code) {
    if (code.size() != 4) return false;
    for (const char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string UrlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // The cast keeps bytes above 127 from turning negative, so 0xE9 becomes "%E9".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", u);
            out += hex;
        }
    }
    return out;
}
