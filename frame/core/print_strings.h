#pragma once
// The fixed wording of the printouts, in English and French, and the small
// language helpers around it. Texts are Windows-1252.

#include <string>

enum TPrintString {
    PS_RENEWABLE,
    PS_CONVERTABLE,
    PS_GUAR,
    PS_MALE,
    PS_FEMALE,
    PS_SF_MALE,
    PS_SF_FEMALE,
    PS_EFFORT1,
    PS_EFFORT2,
    PS_AGE_NEAREST_BIRTH,
    PS_AGE_LAST_BIRTH,
    PS_PREPARED_FOR,
    PS_PREPARED_BY,
    PS_FACEAMOUNT,
    PS_LEGEND,
    PS_PROJECTED,
    PS_WAIVER_DIS,
    PS_BEST,
    PS_FEE_REDUCED,
    PS_MONTHLY,
    PS_ACCUM,
    PS_PV,
    PS_IAI,
    PS_SHORT_SEMI,
    PS_SEMI,
    PS_QUARTERLY,
    PS_WAIVER,
    PS_WITH_WAIVER,
    PS_CASH,
    PS_PAID,
    PS_PREM_PAY,
    PS_WAIV_PAY,
    PS_WAIV_REN,
    PS_SYEAR,
    PS_OF,
    PS_SF_SMOKER,
    PS_SF_NONSMOKER,
    PS_SMOKER,
    PS_PREFERRED,
    PS_FACEAMOUNTS,
    PS_CURRENT,
    PS_SHOW_YEARLY,
    PS_SHOW_SEMI,
    PS_SHOW_QUARTERLY,
    PS_SHOW_MONTHLY,
    PS_BY,
    PS_UNUSED46,
    PS_UNUSED47,
    PS_INDICATES,
    PS_ANNUAL,
    PS_POLICY,
    PS_MULTI,
    PS_MULTI_SPOUSAL,
    PS_ULWARNING1,
    PS_ULWARNING2,
    PS_ULWARNING3,
    PS_ULWARNING4,
    PS_ULWARNING5,
    PS_ULWARNING6,
    PS_ULWARNING7,
    PS_ULWARNING8,
    PS_ULWARNING9,
    PS_CIWARNING1,
    PS_CIWARNING2,
    PS_CIWARNING3,
    PS_CIWARNING4,
    PS_CIWARNING5,
    PS_CIWARNING6,
    PS_HEALTH,
    PS_COUNT
};

// The control characters that switch bold on and off in the printed text layer.
inline constexpr char BoldOn = '\x1E';
inline constexpr char BoldOff = '\x1F';

struct ProgramContext;

namespace Util {

// The text in French while IsFrench is set, else in English; empty for a
// value without text.
std::string GetPrintString(const ProgramContext& context, TPrintString value);
// french while IsFrench is set, else english.
std::string GetLangStr(const ProgramContext& context, const std::string& english, const std::string& french);
// The same for code that knows only the printout language.
std::string GetPrintString(bool french, TPrintString value);
std::string GetLangStr(bool french, const std::string& english, const std::string& frenchText);
// "b a" in French, else "a b".
std::string StrReverseIfFrench(bool french, const std::string& a, const std::string& b);

}  // namespace Util
