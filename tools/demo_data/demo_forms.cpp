// The demo forms library: a small fictional catalogue (forms.dat with its
// category lines, formscls.dat, formsweb.dat), the mail templates delivered
// with the program (Formseml.new), and fetched copies of all but one form
// under Forms\<code>\ with their Forms\FormLoc.dat lines, so that the library
// works without a network; and the company page templates of the company
// information window. The engine writes FORMSIND.DAT and formscat.dat
// from forms.dat when it rebuilds the indexes.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "forms/record/form_record.h"
#include "engine/base/exception_error.h"
#include "engine/base/zebutil.h"
#include "platform/ini_file.h"
#include "tools/demo_data/demo_files.h"

namespace {

// One catalogue entry. The pointers refer to string literals, so nothing here is owned or freed.
struct DemoForm {
    const char* code;
    char type;
    const char* categories;  // "" for none
    const char* date;
    const char* file;
    const char* description;  // with "|" and a comment when it has one
    // False leaves the form in forms.dat but gives it neither a PDF nor a line in FormLoc.dat.
    bool fetched;
};

// Invented forms of three demo companies; one is left for the first fetch.
const DemoForm kForms[] = {
    {"HRBV", 'N', "AP", "2026/11", "hrbv_app.pdf", "Life Application|Fill in online", true},
    {"HRBV", 'N', "UW", "2026/11", "hrbv_hq.pdf", "Health Questionnaire", true},
    {"HRBV", 'N', "UW", "2026/09", "hrbv_para.pdf", "Paramedical Exam Request", true},
    {"HRBV", 'S', "CH", "2026/10", "hrbv_benef.pdf", "Change of Beneficiary", true},
    {"HRBV", 'S', "CL", "2026/10", "hrbv_claim.pdf", "Claimant's Statement|Send with a death certificate", true},
    {"HRBV", 'S', "CH", "2026/12", "hrbv term conv.pdf", "Term Conversion Request", false},
    {"HRBV", 'O', "", "2026/06", "hrbv_illus.pdf", "Illustration Signature Page", true},
    {"NGMU", 'N', "AP", "2026/08", "ngmu_app.pdf", "Application for Life Insurance", true},
    {"NGMU", 'N', "AP", "2026/08", "ngmu_hipaa.pdf", "Authorization to Release Health Information", true},
    {"NGMU", 'S', "CH", "2026/07", "ngmu_addr.pdf", "Change of Address", true},
    {"NGMU", 'S', "CL", "2026/07", "ngmu_claim.pdf", "Death Claim Form|Include the policy number", true},
    {"CDHL", 'N', "AP", "2026/10", "cdhl_app.pdf", "Term Life Application", true},
    {"CDHL", 'O', "", "2026/05", "cdhl_agent.pdf", "Agent Appointment Request", true},
    {"CDHL", 'S', "CH", "2026/09", "cdhl_owner.pdf", "Change of Owner", true},
};

// Category lines: "ZZZZ|" + company code, category code and name.
const char* const kCategoryLines[] = {
    "ZZZZ|HRBV|N*|New Business",    "ZZZZ|HRBV|AP|Applications", "ZZZZ|HRBV|UW|Underwriting",
    "ZZZZ|HRBV|S*|Policy Service",  "ZZZZ|HRBV|CH|Policy Changes", "ZZZZ|HRBV|CL|Claims",
    "ZZZZ|NGMU|AP|Applications",    "ZZZZ|NGMU|CH|Policy Changes", "ZZZZ|NGMU|CL|Claims",
    "ZZZZ|CDHL|AP|Applications",    "ZZZZ|CDHL|CH|Policy Changes",
};

// The first letter of each class line matches a DemoForm type, so a new type in kForms needs its
// line here too.
const char* const kClasses =
    "# token foreground background name\r\n"
    "N 0x00000000 0x00C8F0C8 New Business\r\n"
    "S 0x00800000 0x00F0E0C8 Policy Service\r\n"
    "O 0x00000000 0x0080FFFF Other\r\n";

// The forms service of a test machine; a real installation's comes with its data.
const char* const kServers = "http://127.0.0.1:8642/forms\r\n";

// Every state and province code of both editions, as the forms list them.
std::string OfferedStates() {
    // Builds one comma-separated list, the codes of the false edition first, then those of the
    // true one.
    std::string states;
    for (const bool canadian : {false, true}) {
        // State numbers start at 1, so the count itself is the last valid number.
        for (int i = 1; i <= GetStateCount(canadian); ++i) {
            // Zeroed on every pass, so a call that writes nothing leaves an empty text, which is
            // skipped below, and not the previous code.
            char code[StateTextSize] = {};
            GetStateCode(canadian, i, code);
            const std::string text = code;
            if (text.find('(') != std::string::npos || text.empty()) continue;
            states += (states.empty() ? "" : ",") + text;
        }
    }
    // NY is appended whatever the loop collected.
    return states + ",NY";
}

FormRecord RecordOf(const DemoForm& form, const std::string& states) {
    FormRecord record;
    record.CompCode = form.code;
    record.FormType = std::string(1, form.type);
    // The list starts with "**" in every record: a form of category AP gets "**,AP", one without a
    // category just "**".
    record.FormCat = *form.categories ? std::string("**,") + form.categories : std::string("**");
    record.StateCode = states;
    record.FormDate = form.date;
    record.FormName = form.file;
    // The comment after the bar stays in the record; only the PDF title is cut at it.
    record.FormDesc = form.description;
    return record;
}

// A one-page PDF showing the form's title; offsets counted as written.
std::string OnePagePdf(const std::string& title) {
    // Parentheses delimit a PDF string and a backslash escapes within it, so these characters are
    // dropped from the title; left in, they could end the string early or change it.
    std::string safe;
    for (const char c : title)
        if (c != '(' && c != ')' && c != '\\') safe += c;
    // The origin is the lower left corner and the page is 792 points high, so the title starts 72
    // points from the left and from the top. The second Td is relative and moves 28 points down.
    const std::string content = "BT /F1 18 Tf 72 720 Td (" + safe + ") Tj 0 -28 Td /F1 11 Tf (Vellomark demo form - " +
                                "not a real insurance form) Tj ET";
    // The position in this list sets the object number: the first entry is object 1. References
    // such as "4 0 R" are written by hand, so inserting or moving an entry means renumbering them.
    // Length counts the content alone, without the line breaks around it.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Must be taken before the object is appended, because the table needs the offset of its
        // "1 0 obj" line. The first is 9, the length of the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // Entry 0 is the head of the free list, so five objects make a table of six entries, and Size
    // below is 6 as well.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char line[24];
        // A table entry has to be exactly 20 bytes, which is why a space stands before the line
        // feed. Ten digits, five digits, the letter, three spaces and the line feed make 20, and
        // the buffer has room for the closing zero.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    // startxref gives the offset of the word xref, saved before the table was appended.
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

void WriteText(const std::string& name, const std::string& text) {
    // Binary mode keeps line ends as given. On Windows, text mode would turn each \n into \r\n,
    // which would double the returns in the data files and shift the PDF offsets.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << text;
    // Also catches a file that could not be opened, since the stream is then already in a failed
    // state.
    if (!out) throw ExceptionError(("Cannot write " + name).c_str());
}

// The company information window's page, filled in by the engine.
const char* const kCompanyPage =
    "<html><head><title>$Name$</title></head><body>\r\n"
    "<h1>$Name$</h1>\r\n"
    "<p>$Address$<br>$City$, $State$ $ZipCode$</p>\r\n"
    "<p>Web: <a href=\"http://$Website$\">$Website$</a><br>E-mail: $Email$</p>\r\n"
    "<p>Telephone: $Phone$<br>Fax: $Fax$<br>Toll free: $Tollfree$<br>Contact: $Contact$</p>\r\n"
    "<p>Rating: $BestRating$ ($BestDate$)</p>\r\n"
    "<p>$Notes$</p>\r\n"
    "</body></html>\r\n";
// The accents are single bytes, as in Latin-1. The c after the last \xE9 is written \x63 because a
// plain c is a hex digit and would be read as part of the escape.
const char* const kCompanyPageFrench =
    "<html><head><title>$Name$</title></head><body>\r\n"
    "<h1>$Name$</h1>\r\n"
    "<p>$Address$<br>$City$, $State$ $ZipCode$</p>\r\n"
    "<p>Site web : $Website$<br>Courriel : $Email$</p>\r\n"
    "<p>T\xE9l\xE9phone : $Phone$<br>T\xE9l\xE9\x63opieur : $Fax$<br>Sans frais : $Tollfree$<br>"
    "Contact : $Contact$</p>\r\n"
    "</body></html>\r\n";

}  // namespace

std::string DemoFormPdf(const std::string& title) { return OnePagePdf(title); }

// Gathers two texts in one pass over kForms: the catalogue with every form, and the local list
// with the fetched ones. Both are written after the loop, when they are complete.
void WriteFormsLibrary(DemoContext& context) {
    const std::string states = OfferedStates();
    std::string catalogue;
    // Category lines come before all form lines in forms.dat.
    for (const char* line : kCategoryLines) catalogue += std::string(line) + "\r\n";
    std::string local;
    for (const DemoForm& form : kForms) {
        const FormRecord record = RecordOf(form, states);
        catalogue += SetFormInfo(record) + "\r\n";
        if (!form.fetched) continue;
        // Creates Forms as well as the company folder. FormLoc.dat relies on that further down,
        // since opening a file for writing does not create its folder.
        std::filesystem::create_directories(std::filesystem::path("Forms") / form.code);
        const std::string file = std::string("Forms/") + form.code + "/" + form.file;
        const std::string description = form.description;
        // "Life Application|Fill in online" gives the title "Life Application"; a description
        // without a bar is used whole.
        WriteText(file, OnePagePdf(description.substr(0, description.find('|'))));
        context.Wrote(file);
        // The record is turned into text, read back and written again, so the local line has the
        // form that a record parsed from a catalogue line would give.
        local += SetFormInfo(GetFormInfo(SetFormInfo(record))) + "\r\n";
    }
    WriteText("company.tpl", kCompanyPage);
    WriteText("companyf.tpl", kCompanyPageFrench);
    context.Wrote("company.tpl");
    context.Wrote("companyf.tpl");
    WriteText("forms.dat", catalogue);
    WriteText("formscls.dat", kClasses);
    WriteText("formsweb.dat", kServers);
    WriteText("Forms/FormLoc.dat", local);
    for (const char* name : {"forms.dat", "formscls.dat", "formsweb.dat", "Forms/FormLoc.dat"}) context.Wrote(name);

    // The two templates delivered with the program.
    std::filesystem::remove("Formseml.new");
    // The earlier file is removed first, so no entry of a previous run can remain among the new
    // ones. Removing a missing file is not an error.
    IniFile templates("Formseml.new");
    // Written by hand, so it must be changed together with the number of entries in kTemplates.
    templates.WriteInteger("Count", "General", 2);
    const struct {
        const char* name;
        const char* subject;
        std::vector<const char*> body;
    } kTemplates[] = {
        {"Forms for your application", "Forms from {agency}",
         {"Dear {client1},", "", "As we discussed, here are the forms for your application:", "", "{formlist}",
          "Please fill them in and return them to me.", "", "Kind regards,", "{agent}"}},
        {"Policy service forms", "The forms you asked for",
         {"Dear {client1},", "", "Attached are the forms you asked for:", "", "{formlist}",
          "Call me with any question.", "", "{agent}", "{agency}"}},
    };
    int number = 0;
    for (const auto& t : kTemplates) {
        // Templates are numbered from 1, and the same number ties together a template's name,
        // subject, line count and body.
        const std::string n = std::to_string(++number);
        templates.WriteString("Names", n, t.name);
        templates.WriteString("Subjects", n, t.subject);
        // This is the index of the last body line, not the number of lines: nine lines are stored
        // under 0 to 8 with a BodyCount of 8. An empty body would give -1.
        templates.WriteInteger("BodyCount", n, static_cast<int>(t.body.size()) - 1);
        for (size_t i = 0; i < t.body.size(); ++i) templates.WriteString("Body_" + n, std::to_string(i), t.body[i]);
    }
    context.Wrote("Formseml.new");
}
