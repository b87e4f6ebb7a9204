/*
 * Moves what outside programs leave in client.prm and client.ini into the settings record and the
 * program context. LoadClientIni runs the sequence for each file: Import fills the record through
 * the Read functions, the record is saved, the quote windows reload, and the file is deleted last.
 * The readers go through HandOver, which treats an empty key like a missing one, so a file need
 * only carry the values it wants changed. Where two keys reach the same field, the order of
 * reading decides, because the later read wins.
 */
#include "frame/subsystems/client_hand_over.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_files.h"
#include "frame/subsystems/quote_windows.h"
#include "engine/api/exports.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/base/money_text.h"
#include "platform/ini_file.h"

namespace Util {

namespace {

// Rows in each product's premium schedule, and also the end year given to a schedule's last row.
constexpr int PremiumRows = 57;

// Reads a hand-over file's keys by the rules shared by all its sections: a
// key that is missing or empty leaves its field as it was.
class HandOver {
public:
    // Keeps a reference, so the IniFile must outlive this object.
    explicit HandOver(::IniFile& ini) : ini_(ini) {}

    bool Has(const char* section, const char* key) const { return !Text(section, key).empty(); }
    std::string Text(const char* section, const char* key) const { return ini_.ReadString(section, key, ""); }

    // Cut to the field, zero-filled behind.
    template <size_t N>
    void Copy(const char* section, const char* key, char (&field)[N]) const {
        if (!Has(section, key)) return;
        const std::string value = Text(section, key);
        std::memset(field, 0, N);
        // At most N - 1 characters are taken, so the zero fill leaves a terminator: a 12-character
        // name in a 10-byte field keeps 9.
        std::memcpy(field, value.data(), std::min(value.size(), N - 1));
    }
    // The record is packed: values come back to be assigned, never through
    // references into it.
    std::optional<int> Integer(const char* section, const char* key) const {
        // An empty optional lets the caller tell an absent key from a stored 0.
        if (!Has(section, key)) return std::nullopt;
        return ini_.ReadInteger(section, key, 0);
    }
    std::optional<double> Floating(const char* section, const char* key) const {
        if (!Has(section, key)) return std::nullopt;
        return ini_.ReadFloat(section, key, 0.0);
    }
    std::optional<bool> Yes(const char* section, const char* key) const {
        if (!Has(section, key)) return std::nullopt;
        return Text(section, key) == "Y";
    }
    // Serves Smoker, Pref and PrefPlus as well as Sex: exactly "Y" or "M" gives 1, other text such
    // as "F" or "N" gives 0.
    std::optional<uint8_t> Sex(const char* section, const char* key) const {
        if (!Has(section, key)) return std::nullopt;
        const std::string value = Text(section, key);
        return value == "Y" || value == "M" ? 1 : 0;
    }

    ::IniFile& ini_;
};

Dzebtm AsDzebtm(const CalendarDate& date) {
    return {static_cast<int16_t>(date.day), static_cast<int16_t>(date.month), static_cast<int16_t>(date.year)};
}

// The birth date is handled first, so explicit ActualAge and NearestAge keys in the same section
// override the ages computed from it.
void ReadClient(const HandOver& file, const char* section, const CalendarDate& reference, _clientinfo& client) {
    if (file.Has(section, "Birthdate")) {
        if (const auto birth = HandOverBirthDate(file.Text(section, "Birthdate"), reference)) {
            const Dzebtm born = AsDzebtm(*birth), today = AsDzebtm(reference);
            const int16_t age = LocGetActualAge(born, today);
            // An age of 99 or more drops the date whole: the ages, the stored birth date and
            // BirthDateInSync stay as they were.
            if (age < 99) {
                client.ActualAge = age;
                client.NearestAge = LocGetNearestAge(born, today);
                // The month stored here counts from 0, unlike the one handed to the age functions:
                // 15 March is kept as day 15, month 2.
                client.zebBirthDate = {static_cast<int16_t>(birth->day), static_cast<int16_t>(birth->month - 1),
                                       static_cast<int16_t>(birth->year)};
                client.BirthDateInSync = 1;
            }
        }
    }
    file.Copy(section, "Name", client.Name);
    if (const auto value = file.Integer(section, "ActualAge"))
        client.ActualAge = static_cast<decltype(client.ActualAge)>(*value);
    if (const auto value = file.Integer(section, "NearestAge"))
        client.NearestAge = static_cast<decltype(client.NearestAge)>(*value);
    if (const auto value = file.Sex(section, "Sex")) client.Male = static_cast<decltype(client.Male)>(*value);
    if (const auto value = file.Sex(section, "Smoker")) client.Smoker = static_cast<decltype(client.Smoker)>(*value);
    if (const auto value = file.Sex(section, "Pref"))
        client.Preferred = static_cast<decltype(client.Preferred)>(*value);
    if (const auto value = file.Sex(section, "PrefPlus")) client.Plus = static_cast<decltype(client.Plus)>(*value);
    if (const auto value = file.Floating(section, "FaceAmount"))
        client.FaceAmount = static_cast<decltype(client.FaceAmount)>(*value);
}

// Takes a letter code or a number: "on" is looked up as "ON", "7" gives 7 and "12" gives 12, while
// "57" is out of range and changes nothing.
void ReadState(const HandOver& file, TInfoRec& record) {
    // Ten characters at most, which together with the terminator fill code[11] below.
    std::string state = file.Text("GENERAL", "State").substr(0, 10);
    if (state.empty()) return;
    for (char& c : state) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto codeChar = [](char c) { return c == '?' || std::isalpha(static_cast<unsigned char>(c)); };
    if (state.size() >= 2 && codeChar(state[0]) && codeChar(state[1])) {
        char code[11] = {};
        std::memcpy(code, state.data(), state.size());
        // A code the list does not know leaves the state as it was, not 255.
        if (const int16_t number = LocGetStateNum(code); number >= 0) record.xstate_num = static_cast<uint8_t>(number);
        return;
    }
    if (!std::isdigit(static_cast<unsigned char>(state[0]))) return;
    int number = state[0] - '0';
    // Only the first two characters count, so "123" is read as 12.
    if (state.size() >= 2 && std::isdigit(static_cast<unsigned char>(state[1]))) number = number * 10 + (state[1] - '0');
    if (number < 57) record.xstate_num = static_cast<uint8_t>(number);
}

void ReadGeneral(const HandOver& file, ProgramContext& context, TInfoRec& record) {
    const char* g = "GENERAL";
    if (context.EditAgent && file.Has(g, "Agent")) {
        file.Copy(g, "Agent", record.xagent_name);
        // Copied from the record's field, not from the file, so the context gets the name already
        // cut to that field.
        std::snprintf(context.Agent, sizeof context.Agent, "%s", record.xagent_name);
    }
    ReadState(file, record);
    // "&" would install update archives: an outside file may only open a window.
    if (const std::string choice = file.Text(g, "Menuchoice"); !choice.empty() && choice[0] >= '1' && choice[0] <= '9')
        record.MenuChoice = choice[0];
    if (const auto value = file.Yes(g, "OverridePrinterReadyCheck"))
        record.xno_prt_chk = static_cast<decltype(record.xno_prt_chk)>(*value);
    if (const auto value = file.Yes(g, "SingleIntensity"))
        record.xone_intens = static_cast<decltype(record.xone_intens)>(*value);
    // Has rules out an empty text, so character 0 exists.
    if (file.Has(g, "DataDrive")) record.xdata_drive = file.Text(g, "DataDrive")[0];
    if (const auto value = file.Yes(g, "Color")) record.xuse_colour = static_cast<decltype(record.xuse_colour)>(*value);
    // Both spellings set one field; when a file has both, "Colour" wins because it is read last.
    if (const auto value = file.Yes(g, "Colour"))
        record.xuse_colour = static_cast<decltype(record.xuse_colour)>(*value);
    if (const auto value = file.Yes(g, "Sheetfeed")) record.xformfeed = static_cast<decltype(record.xformfeed)>(*value);
    if (const auto value = file.Yes(g, "PrintAMBestGuide"))
        record.PrintAMBestGuide = static_cast<decltype(record.PrintAMBestGuide)>(*value);

    // The filing server's folder must be one: a bad name would send quotes elsewhere.
    const std::string location = file.Text(g, "QuoteLocation");
    // With an error_code, is_directory answers false for a failed lookup instead of throwing.
    std::error_code error;
    // This return also skips the three identifiers, so they change only together with an existing
    // folder. Keys that do not depend on the folder have to be read above it.
    if (location.empty() || !std::filesystem::is_directory(NativePath(location.substr(0, 255).c_str()), error)) return;
    file.Copy(g, "QuoteLocation", context.pxtQuoteLocation);
    file.Copy(g, "UserID", context.PXTuserID);
    file.Copy(g, "AgentID", context.PXTagentID);
    file.Copy(g, "ICMID", context.PXTICMID);
}

// Walks repeated Year and Premium keys by reading a pair and deleting it, so that the next pair
// becomes readable. A row lasts until the year before the next one starts: years 1, 11 and 21 give
// the end years 10, 20 and 57. The first row's own start year is not stored.
void ReadPremiums(const HandOver& file, const char* section, int product, TInfoRec& record) {
    int rows = 0;
    while (rows < PremiumRows && file.Has(section, "Year")) {
        // Cleared only once a first row is known to exist, so a file without premiums leaves the
        // earlier schedule whole.
        if (rows == 0) {
            for (int k = 0; k < PremiumRows; ++k) {
                record.xa_to_year[product][k] = 0;
                record.xa_premium[product][k] = 0;
            }
        }
        const int year = file.ini_.ReadInteger(section, "Year", 0);
        record.xa_premium[product][rows] = file.ini_.ReadFloat(section, "Premium", 0.0);
        // Provisional: if another row follows, the next pass replaces this with that row's year -
        // 1.
        record.xa_to_year[product][rows] = PremiumRows;
        if (rows > 0) record.xa_to_year[product][rows - 1] = static_cast<int16_t>(year - 1);
        // Without the deletion, Has would find the same Year on each pass and the loop would run
        // to its 57-row limit.
        file.ini_.DeleteKey(section, "Year");
        file.ini_.DeleteKey(section, "Premium");
        ++rows;
    }
    if (rows > 0) record.xa_max_fld_ptr[product] = static_cast<int16_t>(rows);
}

// "1,250,000" becomes "01,250,000": eight digits right-aligned, commas at 2 and 6.
void ReadSecondFace(const HandOver& file, TInfoRec& record) {
    const char* section = "IACA PRODUCT 2";
    if (!file.Has(section, "FaceAmount")) return;
    std::string digits;
    for (char c : file.Text(section, "FaceAmount").substr(0, 10))
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // Keeps the last eight digits, the width of the field: "1234567890" becomes 34567890.
    if (digits.size() > 8) digits.erase(0, digits.size() - 8);
    // Text without a digit counts as 0, since std::stod throws on an empty string.
    const std::string face = MoneyText::FaceField(digits.empty() ? 0 : std::stod(digits));
    std::memset(record.xa_2_face, 0, sizeof record.xa_2_face);
    std::memcpy(record.xa_2_face, face.data(), face.size());
}

void ReadIaca(const HandOver& file, TInfoRec& record) {
    const char* a = "IACA";
    if (const auto value = file.Floating(a, "InterestRate"))
        record.xa_interest_rate = static_cast<decltype(record.xa_interest_rate)>(*value);
    if (const auto value = file.Floating(a, "TaxRate"))
        record.xa_tax_rate = static_cast<decltype(record.xa_tax_rate)>(*value);
    file.Copy(a, "Name", record.IACAClientInfo.Name);
    // The single Age key sets both the actual and the nearest age.
    if (file.Has(a, "Age")) {
        const int16_t age = static_cast<int16_t>(file.ini_.ReadInteger(a, "Age", 0));
        record.IACAClientInfo.ActualAge = age;
        record.IACAClientInfo.NearestAge = age;
    }
    if (const auto value = file.Integer(a, "EndingAge"))
        record.xa_end_age = static_cast<decltype(record.xa_end_age)>(*value);
    if (const auto value = file.Yes(a, "Summary")) record.xa_summary = static_cast<decltype(record.xa_summary)>(*value);
    if (const auto value = file.Integer(a, "SummaryAge"))
        record.xa_summ_age = static_cast<decltype(record.xa_summ_age)>(*value);

    const char* p1 = "IACA PRODUCT 1";
    file.Copy(p1, "CompanyName", record.xa_1_comp_name);
    file.Copy(p1, "ProductName", record.xa_1_prod);
    if (const auto value = file.Floating(p1, "FaceAmount"))
        record.IACAClientInfo.FaceAmount = static_cast<decltype(record.IACAClientInfo.FaceAmount)>(*value);
    file.Copy(p1, "PresentCSV", record.xa_present_CSV);
    file.Copy(p1, "SummaryCSV", record.xa_1_sum_CSV);
    // The product index is 0-based: section "IACA PRODUCT 1" fills index 0 of the schedule arrays,
    // "IACA PRODUCT 2" index 1.
    ReadPremiums(file, p1, 0, record);

    const char* p2 = "IACA PRODUCT 2";
    file.Copy(p2, "CompanyName", record.xa_2_comp_name);
    file.Copy(p2, "ProductName", record.xa_2_prod);
    ReadSecondFace(file, record);
    file.Copy(p2, "SummaryCSV", record.xa_2_sum_CSV);
    ReadPremiums(file, p2, 1, record);
}

// The folder and the name are joined without a separator, so cwd has to end in one. The IniFile is
// gone when this returns, before LoadClientIni deletes the file.
void Import(const std::string& name, ProgramContext& context, TInfoRec& record) {
    ::IniFile ini(std::string(context.cwd) + name);
    const HandOver file(ini);
    for (int n = 1; n <= 5; ++n) {
        const std::string section = "CLIENT " + std::to_string(n);
        // Sections "CLIENT 1" to "CLIENT 5" fill ClientInfo[0] to ClientInfo[4]; an absent section
        // leaves its client alone.
        if (ini.SectionExists(section)) ReadClient(file, section.c_str(), context.Today, record.ClientInfo[n - 1]);
    }
    ReadGeneral(file, context, record);
    ReadIaca(file, record);
}

// The length is tested before either character is touched, so an offset past the end gives false;
// value is written only on success.
bool TwoDigits(const std::string& text, size_t at, int& value) {
    if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
        return false;
    value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

}  // namespace

std::optional<CalendarDate> HandOverBirthDate(const std::string& text, const CalendarDate& today) {
    int day, month, year;
    // Finds the last two digits of the year in either form: at index 8 in "15/03/1962", at index 6
    // in "15/03/62". The separators are not examined.
    if (!TwoDigits(text, 0, day) || !TwoDigits(text, 3, month) || !TwoDigits(text, text.size() > 9 ? 8 : 6, year))
        return std::nullopt;
    if (day < 1 || day > 31 || month < 1 || month > 12) return std::nullopt;
    CalendarDate date{1900 + year, month, day};
    // With today at 10 May 2024, year 62 stays 1962. Year 24 starts as 1924, and as 1924 + 99 is
    // below 2024 it becomes 2024; 1 June 2024 would then lie ahead of today, so the next line
    // takes it back to 1924.
    if (date.year + 99 < today.year) date.year += 100;
    if (date > today) date.year -= 100;
    return date;
}

bool LoadClientIni(ProgramContext& context, QuoteWindows* quote) {
    bool imported = false;
    if (GetClosingFlag() != 0 || context.DelIni) return imported;
    // client.prm goes first, so where both files set a field, the value from client.ini stands.
    for (const char* name : {"client.prm", "client.ini"}) {
        if (!FrameFiles::Exists(name)) continue;
        TInfoRec* record = InfoRec();
        // Without a record nothing is imported and the file stays for a later call; the result
        // still tells whether the first file came in.
        if (!record) return imported;
        Import(name, context, *record);
        // Saving comes before the reload and the deletion, so an exception up to here leaves the
        // hand-over file in place.
        LocSaveInfoRec();
        imported = true;
        if (quote) quote->ReloadClientControls();
        FrameFiles::Delete(name);
    }
    return imported;
}

}  // namespace Util
