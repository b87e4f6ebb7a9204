/*
 * Fixes a binary layout and has the compiler check it, with no code that runs. Small structs are
 * nested in one large record, and assertions pin first the sizes of the small ones, then the size
 * of the whole, then its offsets field by field. An edit that moves a field therefore stops the
 * build instead of misreading files already stored. Fields can be renamed freely as far as the
 * file goes, but a change of width, order or count changes the format.
 */
#pragma once
// The settings record and the small records inside it. These cross the boundary
// between the engine and the windows unchanged, and TInfoRec's image is the
// settings file, so every field keeps its offset and width: byte-packed,
// little-endian, texts zero-terminated in fixed arrays of Windows-1252 bytes.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/base/stored_bool.h"

// Numbers are used straight from the stored bytes with no swapping. The year 1995 is stored as CB
// 07; a big-endian machine would read that as -13561.
static_assert(std::endian::native == std::endian::little, "records are stored little-endian");
// The language leaves these widths open, while the offsets below count on 4 and 8 bytes.
static_assert(sizeof(float) == 4 && sizeof(double) == 8);

#pragma pack(push, 1)

// Dzebtm, 6 bytes: 0 tm_mday, 2 tm_mon (0 to 11), 4 tm_year (in full).
// Held in _clientinfo; the age routines take two of them.
struct Dzebtm {
    // The names are those of the C library's tm, but the year is not counted from 1900, so values
    // cannot be copied across as they are. 1 March 1960 is 1, 2, 1960 here, where a tm holds 60
    // for the year.
    int16_t tm_mday;
    int16_t tm_mon;
    int16_t tm_year;
};
static_assert(sizeof(Dzebtm) == 6);

// TBasicDate, 6 bytes: 0 Year, 2 Month (1 to 12), 4 Day. Held in TProdDetail and
// TListProdInfo.
struct TBasicDate {
    // Differs from Dzebtm in both field order and month base, so the two must be converted field
    // by field, never copied as bytes. 1 March 1960 is 1960, 3, 1 here.
    int16_t Year;
    int16_t Month;
    int16_t Day;
};
static_assert(sizeof(TBasicDate) == 6);

// DLastUsedT, 4 bytes: 0 LastCompUsed, 2 LastProdUsed. Four of them in TInfoRec.
struct DLastUsedT {
    int16_t LastCompUsed;
    int16_t LastProdUsed;
};
// This size is also the step of the LastUsed array: four entries fill bytes 237 to 252, and Master
// follows at 253.
static_assert(sizeof(DLastUsedT) == 4);

// RatingInfo, 8 bytes: 0 RatingCat, 2 Rating, 4 US (16-bit each), 6 RatingType,
// 7 Joint1st2Die. A client's rating-agency filter as the windows exchange it.
struct RatingInfo {
    int16_t RatingCat;
    int16_t Rating;
    int16_t US;
    char RatingType;
    char Joint1st2Die;
};
static_assert(sizeof(RatingInfo) == 8);
// With the total of 8, these two offsets settle the rest: 4 bytes for the two fields before US, 2
// for US itself, and one for each of the closing chars.
static_assert(offsetof(RatingInfo, US) == 4 && offsetof(RatingInfo, RatingType) == 6);

// _clientinfo, one client, 70 bytes:
//   0 Name (41)  41 ActualAge  43 NearestAge  45 FaceAmount (float)  49 Male
//   50 Smoker  51 Preferred  52 Plus  53 BirthDateInSync  54 UnUsed1 (4)
//   58 zebBirthDate (Dzebtm)  64 UnUsed2 (6)
// Five in TInfoRec.ClientInfo and one in TInfoRec.IACAClientInfo (pell.prm).
struct _clientinfo {
    // Room for 40 characters and the ending zero. The odd length puts the numbers after it at odd
    // offsets, so read them as members of the struct: a plain int16_t or float pointer to one
    // would promise an alignment it does not have.
    char Name[41];
    int16_t ActualAge;
    int16_t NearestAge;
    // A float holds whole amounts exactly only up to 16,777,216; storing 16,777,217 gives back
    // 16,777,216.
    float FaceAmount;
    uint8_t Male;
    uint8_t Smoker;
    uint8_t Preferred;
    uint8_t Plus;
    uint8_t BirthDateInSync;
    // Holds its place in the layout even though the name says unused: without these 4 bytes
    // zebBirthDate would move from 58 to 54.
    uint8_t UnUsed1[4];
    Dzebtm zebBirthDate;
    // Brings the size to 70, which is the step from one client to the next in TInfoRec.ClientInfo.
    uint8_t UnUsed2[6];
};
static_assert(sizeof(_clientinfo) == 70);
static_assert(offsetof(_clientinfo, ActualAge) == 41);
static_assert(offsetof(_clientinfo, NearestAge) == 43);
static_assert(offsetof(_clientinfo, FaceAmount) == 45);
static_assert(offsetof(_clientinfo, Male) == 49);
static_assert(offsetof(_clientinfo, Smoker) == 50);
static_assert(offsetof(_clientinfo, Preferred) == 51);
static_assert(offsetof(_clientinfo, Plus) == 52);
static_assert(offsetof(_clientinfo, BirthDateInSync) == 53);
static_assert(offsetof(_clientinfo, UnUsed1) == 54);
static_assert(offsetof(_clientinfo, zebBirthDate) == 58);
static_assert(offsetof(_clientinfo, UnUsed2) == 64);

// TInfoRec, the settings record, 3,637 bytes: the whole of the user's pell.prm,
// and the first 3,637 bytes of a data set's PELL.PRM / PELL.PR<digit>, which
// carry the product index after it. The offset of every field is on its line.
// Areas are kept as stored; reservedNNN bytes are written only with the record.
struct TInfoRec {
    uint8_t version[5];                   // 0
    uint8_t header[61];                   // 5
    char eof_char;                        // 66
    // Eight digits and the ending zero take 9 of the 11 bytes, but the date exchange in InfoClass
    // hands over the full 11, so a caller's buffer needs that size.
    char xdate[11];                       // 67 date printed on quotes, "yyyymmdd"
    char xtop_date[11];                   // 78 date of the newest rate data
    uint8_t reserved89[3];                // 89
    char xagency[2][53];                  // 92 agency lines 0 and 1
    uint8_t reserved198[16];              // 198
    // 'b' means no choice is pending; InfoClass::GetMenuChoice leaves that value behind once it
    // has read a choice.
    char MenuChoice;                      // 214 the main menu's pending choice
    // Not free throughout, whatever the name says: the checksum in bytes 227 to 230 is elements 12
    // to 15 of this array.
    uint8_t xxfreespace[16];              // 215 bytes 227-230: company file checksum
    uint8_t Categ[6];                     // 231
    DLastUsedT LastUsed[4];               // 237
    // StoredBool8 takes one byte and StoredBool16 two, as the offsets show. Using one in place of
    // the other shifts every later field by a byte.
    StoredBool8 Master;                   // 253
    uint8_t Network;                      // 254 multi-user mode when not 0
    uint8_t reserved255[6];               // 255
    StoredBool8 ShowNonGuarInYellow;      // 261
    StoredBool8 UsePToPrint;              // 262
    StoredBool8 IncLicence;               // 263
    int16_t SelPrinter;                   // 264
    char xagent_name[41];                 // 266
    // State number 52 also concerns xNewYorkNonBusinessd at 3128, so look at both fields when
    // changing how either is set.
    uint8_t xstate_num;                   // 307 state or province; 0 = all
    char xbest_rating;                    // 308
    char xbest_categ;                     // 309
    StoredBool8 PrintAMBestGuide;         // 310
    StoredBool8 Pick5ShowDecimal;         // 311
    // This flag and the next are stored in the negative, as is NotIncludeDisclosure, while
    // Pick5ShowDecimal is positive. Pick5PrintInfo names the same settings positively (showDollar,
    // highLightLowest, includeDisclosure), so check the sense of each flag before copying one to
    // the other.
    StoredBool8 Pick5DontShowDollar;      // 312
    StoredBool8 Pick5DontHighLightLowest; // 313
    StoredBool8 Pick5Guarantees;          // 314
    // Several settings share this number, one per bit, so change one with a mask; a plain
    // assignment would clear the others.
    int16_t UseWindows;                   // 315 WIN_... bits
    StoredBool8 NotIncludeDisclosure;     // 317
    StoredBool8 ShowPfRgStatusInSurvey;   // 318
    StoredBool8 NotCompareGuaranteesOnly; // 319
    StoredBool8 NotSingleGuaranteesOnly;  // 320
    uint8_t xxbirthdate[9];               // 321
    StoredBool16 xxbirthdate_in_sync;     // 330
    int16_t xnum_pages;                   // 332
    int16_t xsummary_pages;               // 334
    StoredBool16 xno_auto_F9;             // 336
    StoredBool16 xmonthly;                // 338
    StoredBool16 xname_code;              // 340
    StoredBool16 xno_pref_nonpref;        // 342
    StoredBool16 x2nd_ren_page;           // 344
    StoredBool16 xauto_int_index;         // 346
    StoredBool16 xRETURN_files;           // 348
    char xdata_drive;                     // 350
    StoredBool16 xuse_colour;             // 351
    StoredBool16 xone_intens;             // 353
    StoredBool16 xno_indent;              // 355
    StoredBool16 xxsingle_sheet;          // 357
    StoredBool16 xno_prt_chk;             // 359
    StoredBool16 xformfeed;               // 361
    uint8_t data_disk[5];                 // 363
    StoredBool16 xalt_lang;               // 368
    uint8_t reserved370[2];               // 370
    StoredBool16 xCanadian;               // 372
    char xLastInstallFloppy;              // 374
    char xUnUsed;                         // 375
    // Packed decimal keeps one digit in each half of a byte, so a byte 0x65 stands for the digits
    // 6 and 5, not for 101. Neither this nor the tax rate can be read as a 16-bit number;
    // InfoClass gives both as doubles.
    uint8_t xpv_int_rate[2];              // 376 four packed decimal digits
    uint8_t xpv_tax_rate[2];              // 378 four packed decimal digits
    int16_t xpv_years;                    // 380
    StoredBool16 xpv_high_side;           // 382
    uint8_t xpv_other_years[10];          // 384
    char xvp_drive;                       // 394
    int16_t xvp_length;                   // 395
    int16_t xvp_offset;                   // 397
    int16_t xvp_top_margin;               // 399
    int16_t xvp_bot_margin;               // 401
    int16_t xvp_pitch;                    // 403
    int16_t xr_age;                       // 405 retirement calculator
    double xr_inflation_rate;             // 407
    double xr_index_rate;                 // 415
    double xr_interest_rate;              // 423
    double xr_tax_rate;                   // 431
    char xr_calc_choice;                  // 439
    double xr_init_investment;            // 440
    double xr_inv_goal;                   // 448
    double xr_deposits;                   // 456
    int16_t xr_years;                     // 464
    int16_t xr_money_type;                // 466
    // Counts the rows in use in both arrays that follow, where one index picks the year and its
    // amount. It must stay within 0 to 57, the length of each.
    int16_t xr_max_fld_ptr;               // 468 rows used below
    int16_t xr_to_year[57];               // 470
    double xr_var_money[57];              // 584
    StoredBool16 xf_summary;              // 1040 income calculator
    int16_t xf_age;                       // 1042
    double xf_inflation_rate;             // 1044
    double xf_interest_rate;              // 1052
    double xf_tax_rate;                   // 1060
    char xf_calc_choice;                  // 1068
    double xf_remain_cap;                 // 1069
    double xf_capital;                    // 1077
    double xf_income;                     // 1085
    int16_t xf_time;                      // 1093
    char xf_comp_name[41];                // 1095
    char xf_prod_name[41];                // 1136
    int16_t xf_money_type;                // 1177
    // Works as xr_max_fld_ptr does, for the second pair of 57-row arrays.
    int16_t xf_max_fld_ptr;               // 1179 rows used below
    int16_t xf_to_year[57];               // 1181
    double xf_var_money[57];              // 1295
    StoredBool16 xa_summary;              // 1751 interest-adjusted cost analysis
    int16_t xa_end_age;                   // 1753
    int16_t xa_summ_age;                  // 1755
    double xa_interest_rate;              // 1757
    double xa_tax_rate;                   // 1765
    char xa_1_comp_name[41];              // 1773
    char xa_1_prod[41];                   // 1814
    char xa_present_CSV[11];              // 1855
    char xa_1_sum_CSV[11];                // 1866
    char xa_2_comp_name[41];              // 1877
    char xa_2_prod[41];                   // 1918
    // Text with its commas, 10 characters and the ending zero. Take the commas out before
    // converting: atoi stops at the first one and makes "00,250,000" a 0.
    char xa_2_face[11];                   // 1959 "00,250,000"
    char xa_2_sum_CSV[11];                // 1970
    int16_t xa_max_fld_ptr[2];            // 1981 rows used per product
    // The first index is the product and the second the row, so the 57 rows of product 0 come
    // before those of product 1. Here product 1 begins at 1985 + 114 = 2099, and in xa_premium at
    // 2213 + 456 = 2669.
    int16_t xa_to_year[2][57];            // 1985
    double xa_premium[2][57];             // 2213
    char xfile_single_prod;               // 3125
    StoredBool16 xPremiumFlag;            // 3126
    StoredBool8 xNewYorkNonBusinessd;     // 3128 state number 52, "NY(NB)"
    float xr_GrossIncome;                 // 3129
    float xr_PercentIncome;               // 3133
    float xr_OtherIncome;                 // 3137
    char xOrigColour;                     // 3141
    int16_t xOrigCursorShape;             // 3142
    StoredBool8 FastCompare;              // 3144
    StoredBool8 IncludeWaiversWhenFilingToIACA; // 3145
    StoredBool8 RIACalcFromF9;            // 3146
    uint8_t AcrossBoardChoices[51];       // 3147
    // A digit character, unlike NumberInsured beside it, which holds the plain number. Compare
    // this one with '1' and the other with 1; storing '2' in NumberInsured would make it 50.
    char FirstToDie;                      // 3198 joint type '1' to '3'
    char NumberInsured;                   // 3199 number of lives (1 or 2, not a digit)
    StoredBool8 MultiSpouse;              // 3200
    _clientinfo ClientInfo[5];            // 3201
    char AcrossBoardOption;               // 3551
    StoredBool8 UseVOSK;                  // 3552
    // Stands apart from the array above: a sixth element of ClientInfo would start at 3551, two
    // bytes before this, so it cannot be reached as ClientInfo[5].
    _clientinfo IACAClientInfo;           // 3553
    StoredBool8 RatingsNotPrinted;        // 3623
    char ProposalForNLives;               // 3624
    // This flag and the next keep their negative sense in Pick5PrintInfo, as noShow5YearAcc and
    // noShow5YearIdx, unlike the dollar and highlight flags at 312 and 313.
    StoredBool8 Pick5NoShow5YearAcc;      // 3625
    StoredBool8 Pick5NoShow5YearIdx;      // 3626
    StoredBool8 PrintYearByYear;          // 3627
    StoredBool8 PrintCurrentWhenGuaranteed; // 3628
    char Pick5NumPages;                   // 3629
    StoredBool8 Pick5UsePVAccum;          // 3630
    StoredBool8 Pick5SumPage;             // 3631
    StoredBool8 Pick5GenericTitles;       // 3632
    StoredBool8 Pick5SumOfPolicy;         // 3633
    StoredBool8 Pick5BestRatingsInSum;    // 3634
    StoredBool8 Pick5Use11;               // 3635
    StoredBool8 Pick5ModalPremiumLine;    // 3636
};

#pragma pack(pop)

// Written as a number, not as sizeof, so that a change to the struct fails the check below instead
// of quietly moving the end of the record. In a file with a product index that index starts at
// this offset, and a longer record would be written over its beginning.
constexpr int InfoRecSize = 3637;
static_assert(sizeof(TInfoRec) == InfoRecSize);

// The field's name becomes the message of a failed check. offsetof is sure only for
// standard-layout types, so the types nested in the record must have no virtual functions.
#define VELLOMARK_AT(field, offset) static_assert(offsetof(TInfoRec, field) == (offset), #field)
// When several of these fail, look at the field before the first failure. If xagent_name grew from
// 41 to 51 bytes, its own check at 266 would still pass and xstate_num, moved to 317, would be the
// first to fail.
VELLOMARK_AT(version, 0);
VELLOMARK_AT(header, 5);
VELLOMARK_AT(eof_char, 66);
VELLOMARK_AT(xdate, 67);
VELLOMARK_AT(xtop_date, 78);
VELLOMARK_AT(reserved89, 89);
VELLOMARK_AT(xagency, 92);
VELLOMARK_AT(reserved198, 198);
VELLOMARK_AT(MenuChoice, 214);
VELLOMARK_AT(xxfreespace, 215);
VELLOMARK_AT(Categ, 231);
VELLOMARK_AT(LastUsed, 237);
VELLOMARK_AT(Master, 253);
VELLOMARK_AT(Network, 254);
VELLOMARK_AT(reserved255, 255);
VELLOMARK_AT(ShowNonGuarInYellow, 261);
VELLOMARK_AT(UsePToPrint, 262);
VELLOMARK_AT(IncLicence, 263);
VELLOMARK_AT(SelPrinter, 264);
VELLOMARK_AT(xagent_name, 266);
VELLOMARK_AT(xstate_num, 307);
VELLOMARK_AT(xbest_rating, 308);
VELLOMARK_AT(xbest_categ, 309);
VELLOMARK_AT(PrintAMBestGuide, 310);
VELLOMARK_AT(Pick5ShowDecimal, 311);
VELLOMARK_AT(Pick5DontShowDollar, 312);
VELLOMARK_AT(Pick5DontHighLightLowest, 313);
VELLOMARK_AT(Pick5Guarantees, 314);
VELLOMARK_AT(UseWindows, 315);
VELLOMARK_AT(NotIncludeDisclosure, 317);
VELLOMARK_AT(ShowPfRgStatusInSurvey, 318);
VELLOMARK_AT(NotCompareGuaranteesOnly, 319);
VELLOMARK_AT(NotSingleGuaranteesOnly, 320);
VELLOMARK_AT(xxbirthdate, 321);
// The step to xnum_pages at 332 is what holds StoredBool16 to two bytes here.
VELLOMARK_AT(xxbirthdate_in_sync, 330);
VELLOMARK_AT(xnum_pages, 332);
VELLOMARK_AT(xsummary_pages, 334);
VELLOMARK_AT(xno_auto_F9, 336);
VELLOMARK_AT(xmonthly, 338);
VELLOMARK_AT(xname_code, 340);
VELLOMARK_AT(xno_pref_nonpref, 342);
VELLOMARK_AT(x2nd_ren_page, 344);
VELLOMARK_AT(xauto_int_index, 346);
VELLOMARK_AT(xRETURN_files, 348);
VELLOMARK_AT(xdata_drive, 350);
VELLOMARK_AT(xuse_colour, 351);
VELLOMARK_AT(xone_intens, 353);
VELLOMARK_AT(xno_indent, 355);
VELLOMARK_AT(xxsingle_sheet, 357);
VELLOMARK_AT(xno_prt_chk, 359);
VELLOMARK_AT(xformfeed, 361);
VELLOMARK_AT(data_disk, 363);
VELLOMARK_AT(xalt_lang, 368);
VELLOMARK_AT(reserved370, 370);
VELLOMARK_AT(xCanadian, 372);
VELLOMARK_AT(xLastInstallFloppy, 374);
VELLOMARK_AT(xUnUsed, 375);
VELLOMARK_AT(xpv_int_rate, 376);
VELLOMARK_AT(xpv_tax_rate, 378);
VELLOMARK_AT(xpv_years, 380);
VELLOMARK_AT(xpv_high_side, 382);
VELLOMARK_AT(xpv_other_years, 384);
VELLOMARK_AT(xvp_drive, 394);
VELLOMARK_AT(xvp_length, 395);
VELLOMARK_AT(xvp_offset, 397);
VELLOMARK_AT(xvp_top_margin, 399);
VELLOMARK_AT(xvp_bot_margin, 401);
VELLOMARK_AT(xvp_pitch, 403);
VELLOMARK_AT(xr_age, 405);
VELLOMARK_AT(xr_inflation_rate, 407);
VELLOMARK_AT(xr_index_rate, 415);
VELLOMARK_AT(xr_interest_rate, 423);
VELLOMARK_AT(xr_tax_rate, 431);
VELLOMARK_AT(xr_calc_choice, 439);
VELLOMARK_AT(xr_init_investment, 440);
VELLOMARK_AT(xr_inv_goal, 448);
VELLOMARK_AT(xr_deposits, 456);
VELLOMARK_AT(xr_years, 464);
VELLOMARK_AT(xr_money_type, 466);
VELLOMARK_AT(xr_max_fld_ptr, 468);
// Together with the next two checks this proves the table length: 57 years of 2 bytes lead from
// 470 to 584, and 57 amounts of 8 bytes from there to 1040.
VELLOMARK_AT(xr_to_year, 470);
VELLOMARK_AT(xr_var_money, 584);
VELLOMARK_AT(xf_summary, 1040);
VELLOMARK_AT(xf_age, 1042);
VELLOMARK_AT(xf_inflation_rate, 1044);
VELLOMARK_AT(xf_interest_rate, 1052);
VELLOMARK_AT(xf_tax_rate, 1060);
VELLOMARK_AT(xf_calc_choice, 1068);
VELLOMARK_AT(xf_remain_cap, 1069);
VELLOMARK_AT(xf_capital, 1077);
VELLOMARK_AT(xf_income, 1085);
VELLOMARK_AT(xf_time, 1093);
VELLOMARK_AT(xf_comp_name, 1095);
VELLOMARK_AT(xf_prod_name, 1136);
VELLOMARK_AT(xf_money_type, 1177);
VELLOMARK_AT(xf_max_fld_ptr, 1179);
VELLOMARK_AT(xf_to_year, 1181);
VELLOMARK_AT(xf_var_money, 1295);
VELLOMARK_AT(xa_summary, 1751);
VELLOMARK_AT(xa_end_age, 1753);
VELLOMARK_AT(xa_summ_age, 1755);
VELLOMARK_AT(xa_interest_rate, 1757);
VELLOMARK_AT(xa_tax_rate, 1765);
VELLOMARK_AT(xa_1_comp_name, 1773);
VELLOMARK_AT(xa_1_prod, 1814);
VELLOMARK_AT(xa_present_CSV, 1855);
VELLOMARK_AT(xa_1_sum_CSV, 1866);
VELLOMARK_AT(xa_2_comp_name, 1877);
VELLOMARK_AT(xa_2_prod, 1918);
VELLOMARK_AT(xa_2_face, 1959);
VELLOMARK_AT(xa_2_sum_CSV, 1970);
VELLOMARK_AT(xa_max_fld_ptr, 1981);
VELLOMARK_AT(xa_to_year, 1985);
// Two products of 57 doubles take 912 bytes, which ends exactly at xfile_single_prod, 3125.
VELLOMARK_AT(xa_premium, 2213);
VELLOMARK_AT(xfile_single_prod, 3125);
VELLOMARK_AT(xPremiumFlag, 3126);
VELLOMARK_AT(xNewYorkNonBusinessd, 3128);
VELLOMARK_AT(xr_GrossIncome, 3129);
VELLOMARK_AT(xr_PercentIncome, 3133);
VELLOMARK_AT(xr_OtherIncome, 3137);
VELLOMARK_AT(xOrigColour, 3141);
VELLOMARK_AT(xOrigCursorShape, 3142);
VELLOMARK_AT(FastCompare, 3144);
VELLOMARK_AT(IncludeWaiversWhenFilingToIACA, 3145);
VELLOMARK_AT(RIACalcFromF9, 3146);
VELLOMARK_AT(AcrossBoardChoices, 3147);
VELLOMARK_AT(FirstToDie, 3198);
VELLOMARK_AT(NumberInsured, 3199);
VELLOMARK_AT(MultiSpouse, 3200);
// Five clients of 70 bytes end at 3551, the offset checked next; client n starts at 3201 + 70 * n,
// so client 2 is at 3341.
VELLOMARK_AT(ClientInfo, 3201);
VELLOMARK_AT(AcrossBoardOption, 3551);
VELLOMARK_AT(UseVOSK, 3552);
VELLOMARK_AT(IACAClientInfo, 3553);
VELLOMARK_AT(RatingsNotPrinted, 3623);
VELLOMARK_AT(ProposalForNLives, 3624);
VELLOMARK_AT(Pick5NoShow5YearAcc, 3625);
VELLOMARK_AT(Pick5NoShow5YearIdx, 3626);
VELLOMARK_AT(PrintYearByYear, 3627);
VELLOMARK_AT(PrintCurrentWhenGuaranteed, 3628);
VELLOMARK_AT(Pick5NumPages, 3629);
VELLOMARK_AT(Pick5UsePVAccum, 3630);
VELLOMARK_AT(Pick5SumPage, 3631);
VELLOMARK_AT(Pick5GenericTitles, 3632);
VELLOMARK_AT(Pick5SumOfPolicy, 3633);
VELLOMARK_AT(Pick5BestRatingsInSum, 3634);
VELLOMARK_AT(Pick5Use11, 3635);
// Offset 3636 in a record of 3,637 bytes leaves this last flag exactly one byte, so nothing can be
// added after it without failing the size check.
VELLOMARK_AT(Pick5ModalPremiumLine, 3636);
#undef VELLOMARK_AT

// Pointer types the windows use.
using pInfoRec = TInfoRec*;
using pclientinfo = _clientinfo*;
using pRatingInfo = RatingInfo*;
using pDzebtm = Dzebtm*;
