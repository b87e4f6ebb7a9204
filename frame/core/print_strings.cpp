/*
 * Picks the printout wording for a language from a fixed table of English and French pairs. A
 * TPrintString value is the row number, and the chosen text is converted from UTF-8 to
 * Windows-1252 on its way out. The overloads that take a context only turn IsFrench into a bool
 * and pass it on, so both forms give the same answer. The other helpers choose or order texts the
 * caller supplies and convert nothing.
 */
#include "frame/core/print_strings.h"

#include <array>

#include "frame/core/program_context.h"
#include "engine/base/text_codes.h"

namespace {

struct PrintText {
    // This is also the fallback for a missing French text and is handed on without a null test, so
    // each row needs one.
    const char* english;
    const char* french;  // null: the same as English
};

// Written here in UTF-8 for reading; handed out in Windows-1252.
constexpr std::array<PrintText, PS_COUNT> Texts{{
    {"Renewable to ", "Renouvelable à l'âge "},
    {"Convertible to ", "Convertible à l'âge "},
    {"Guaranteed", "Garanties"},
    {"Male ", "Homme "},
    {"Female ", "Femme "},
    {" M", " H"},
    {" F", " F"},
    {"NOTE: Every effort has been made to assure the accuracy of this information",
     "Tout effort a été fait pour assurer la précision de cette information mais nous ne"},
    {"but we cannot guarantee accuracy and are not liable for errors or omissions.",
     "pouvons pas les garantir et ne sommes pas responsable pour des erreurs ou omissions."},
    {"Age Nearest Birthday: ", "Age au plus près: "},
    {"Age Last Birthday: ", "Age au dernier anniversaire: "},
    {"Prepared for ", "Préparé pour "},
    {"Prepared by ", "Préparé par "},
    {"Face Amount", "Capital Assuré"},
    {"Legend: ", "Légende: "},
    {" * Value projected, not guaranteed,", " *Valeur projetée, non garanti,"},
    {" -W waiver discontinued,", " -W exonération terminé"},
    {" ** Refer to Guide to Best's Ratings,", " ** Veuillez regarder au Guide des Tarifs A.M. Best"},
    {" # Premium Reduced for Multilife Discount", " # Rabais des primes pour plusieurs vies"},
    {"Monthly", "Mensuelle"},
    {"Accumulations", "Accumulées"},
    {"P. V.", "V. P."},
    {"Index", "Indices"},
    {"Semi", "Demi"},
    {"Semi-Annual", "Demi-Annuelle"},
    {"Quarterly", "Trimestriel"},
    {"Waiver", "Exonération"},
    {"with Waiver", "avec Exon."},
    {"Cash Values", "Valeurs de rachats"},
    {"Paid-up Values", "Valeurs acquittées"},
    {"Premium payable for ", "Prime payable pour "},
    {"Waiver Payable for ", "Exonération payable pour "},
    {"Waiver Renewable to ", "Exonération Renouvelable à l'âge "},
    {"years", "ans"},
    {"of", "de"},
    {" SM", " FM"},
    {" NS", " NF"},
    {"Smoker", "fumeur"},
    {"Preferred", "Préféré"},
    {"Face Amounts", "Capitals Assurés"},
    {"Current", "Courant"},
    {"A(n)nual Premiums", "(A)nnuelle"},
    {"(H)alf-Yearly Premiums", "(D)emi-annuelle"},
    {"(Q)uarterly Premiums", "(T)rimestriel"},
    {"(M)onthly Premiums", "(M)ensuelle"},
    {" by ", " par "},
    {"", ""},
    {"", ""},
    {"* indicates a rate with a projected value (not guaranteed)", "* indiquée une prime projeté (pas garantie)"},
    {"Annual", "Annuelle"},
    {"Policy", "Police"},
    {"Multilife Total Premiums", "Deux vies - Primes Total"},
    {"Multilife Total Premiums (Spouse)", "Deux vies - Primes Total époux/épouse"},
    {"IMPORTANT:  The minimum premiums in this Universal Life (U/L) comparison are",
     "IMPORTANT : Les primes minimum dans cette comparaison universelle de la vie (U/L)"},
    {"based upon a \"Term to 100 (T100)\" Cost of Insurance (COI).  Most life",
     "sont basées sur un \"Term à 100 (T100)\" ; Coût d'assurance (COI). La plupart des"},
    {"insurance companies offering T100 as the COI in their U/L may also offer",
     "compagnies de assurance-vie offrant T100 comme COI dans leur U/L peuvent "},
    {"other types of COI such as Yearly Renewable Term (YRT).",
     "également offrir d'autres types de COI tels que la limite renouvelable annuelle (YRT)."},
    {"WARNING:  YRT increases in cost each year while T100 is a level cost to age",
     "AVERTISSEMENT : YRT augmente en coût tous les ans tandis que T100 est un niveau coûté"},
    {"100.  If you purchase a U/L policy based upon this comparison, MAKE",
     "à l'âge 100.  Si vous achetez une politique d'U/L basée sur cette comparaison, RENDEZ"},
    {"ABSOLUTELY CERTAIN that the U/L policy has T100 and NOT YRT as the type of",
     "ABSOLUMENT CERTAIN que la politique d'U/L a T100 et PAS YRT comme type de COI dans votre"},
    {"COI in your policy.  If in doubt, ask your agent to write you a letter",
     "politique. En cas de doute, demandez votre agent de vous écrire la certification d'une lettre"},
    {"certifying that the COI is T100, and keep that letter with your policy",
     "que le COI est T100, et la subsistance qui marquent avec des lettres avec votre politique"},
    {"WARNING: The above is a price comparison ONLY of Critical Illness Insurance policies.", nullptr},
    {"Different policies include different covered illnesses or conditions. ", nullptr},
    {"\x1E" "The definition for a covered condition in one policy may be different from one in another policy." "\x1F",
     nullptr},
    {"It is imperative that you carefully examine the definition of each covered condition provided by any policy ",
     nullptr},
    {"that you are recommending or buying to determine any exclusion, restrictions or other conditions ", nullptr},
    {"required to be met in order to satisfy any definition.", nullptr},
    {"'X' Failed Health Q & A, '?' Insufficient data to Analyze Health",
     "' X' Echec de la Santé Q & A,'?' Données insuffisantes pour analyser la santé"},
}};

}  // namespace

namespace Util {

// Rows and enum members must keep the same order: PS_OF is 34, and row 34 gives "of" or "de". A
// member added in the middle of the enum needs its row at the same place, or every later text
// shifts by one.
std::string GetPrintString(bool french, TPrintString value) {
    // PS_COUNT is itself a member of the enum but has no row, so it gets the empty string too.
    if (value < 0 || value >= PS_COUNT) return {};
    const PrintText& text = Texts[value];
    // The condition reads as (french && text.french). PS_CIWARNING1 has a null French text and
    // prints in English even on a French printout, while an empty French text, as in PS_UNUSED46,
    // is used as it is and prints nothing.
    const char* chosen = french && text.french ? text.french : text.english;
    // An "é" takes two bytes in the table and one in the result, so the length of the result
    // counts characters. The bold switches 1E and 1F are ASCII and have the same value in both
    // encodings.
    return Utf8ToCp1252(chosen);
}

// Any non-zero IsFrench means French. Pass the context itself, not its address: a pointer converts
// to bool and would select the other overload with French switched on.
std::string GetPrintString(const ProgramContext& context, TPrintString value) {
    return GetPrintString(context.IsFrench != 0, value);
}

// The texts come back in the encoding they came in, so they must already be Windows-1252 if they
// are to be joined with GetPrintString results. An empty French text is returned empty, with no
// fall back to English.
std::string GetLangStr(bool french, const std::string& english, const std::string& frenchText) {
    return french ? frenchText : english;
}

std::string GetLangStr(const ProgramContext& context, const std::string& english, const std::string& french) {
    return GetLangStr(context.IsFrench != 0, english, french);
}

// With "Annual" and "Premium" this gives "Annual Premium" in English and "Premium Annual" in
// French. The blank is added even when one part is empty, so an empty a leaves a leading blank in
// English and a trailing one in French.
std::string StrReverseIfFrench(bool french, const std::string& a, const std::string& b) {
    return french ? b + " " + a : a + " " + b;
}

}  // namespace Util
