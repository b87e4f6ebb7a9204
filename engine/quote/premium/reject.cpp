/*
 * Collects the reasons against quoting a product and puts them to the agent through a callback.
 * Push and Raise fill a list of codes, SetInfo stores the client's figures that the texts quote,
 * and HandleRejectionCase then either explains the current reason alone or sorts the list and has
 * ProcessRejectReasons walk it. RespGetAll explains one reason, with the text that
 * SetRejectReasonText leaves in longText_. SetInfo has to run before any of this, since the texts
 * and the client checks read its copy. The current reason, the list, the per-client reported marks
 * and the below-minimum flag are cleared separately and otherwise carry over to the next product.
 */
#include "engine/quote/premium/reject.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/money_text.h"
#include "engine/base/zebutil.h"
#include "engine/quote/premium/rating_names.h"

namespace {

// The name this unit has always had in the engine's error texts.
constexpr const char* kSourceName = "..\\lib\\zebcpp\\source\\reject";

// Serves both as the table entry of code 8 and as the text of codes outside the table.
constexpr const char* kErrorText = "Rejection * ERROR *";

// Short texts by code; 15 and 16 are built from the state and the mode.
const char* const kShortTexts[] = {
    "",
    "Above Maximum Face",
    "Below Minimum Face",
    "Below Minimum Face",
    "Below Min. Premium",
    "Above Max Waiver Age",
    "No Waiver Rates",
    "No Premium Rates",
    kErrorText,
    "Missing Guarantees",
    "Above Maximum Age",
    "Below Minimum Age",
    "Not Enough Renewals",
    "No Monthly Factor",
    "Preferred Rates",
    "Not available in ",
    "Below Minimum Premium",
    "Below Minimum Premium",
    "Missing Renewals",
    "Regular Rates",
    "Below Absolute Minimum Face",
    "Best Rating",
    "BestCategory",
    "No Joint Ages",
    "No Quarterly Factor",
    "No Semi-Annual Factor",
    "Rates are for Regular Plus",
    "Rates For Preferred-Plus",
    "Not Guaranteed",
    "No ROP Factor",
    "Province not specified",
    "Weiss Rating",
    "No Rates For Class",
};
// Ties the table to the highest code, 32: a new code needs its text at the same index, or the
// build stops here.
static_assert(std::size(kShortTexts) == RejectNoClassRates + 1);

// The order in which reasons are explained; 0 = no explanation of its own.
int Priority(int code) {
    // HandleRejectionCase compares with the literal 6 for DABOVE_FACE, so renumbering that case
    // means changing the test there too.
    switch (code) {
        case DBEST_RATING: return 1;
        case DBEST_CATEG: return 3;
        case DNOT_IN_STATE:
        case RejectNoProvince: return 4;
        case DPREFERRED: return 5;
        case DABOVE_FACE: return 6;
        case DBELOW_FACE:
        case DBELOW_FACE_NOT_ALLOWED: return 7;
        case DBELOW_PREMIUM:
        case DBELOW_PR1: return 8;
        case DBELOW_MODE_PREM: return 9;
        case DBELOW_ABS_FACE: return 10;
        // 0 is below every ranked value, so after sorting the reasons without a rank come first in
        // the list.
        default: return 0;
    }
}

// Has to agree with the switch in SetRejectReasonText: a code accepted here without a case there
// would get a text that ends in " of ". DABOVE_FACE is absent because RespGetAll appends its
// amount itself.
bool TakesOfPart(int code) {
    switch (code) {
        case DBELOW_FACE:
        case DBELOW_FACE_NOT_ALLOWED:
        case DABOVE_AGE:
        case DBELOW_AGE:
        case DBELOW_MODE_PREM:
        case DBELOW_PR1:
        case DBELOW_ABS_FACE:
        case DBEST_RATING:
        case DBEST_CATEG:
        case RejectWeissRating: return true;
        default: return false;
    }
}

// The reasons the agent may accept; the others only inform.
bool MayBeAccepted(int code) {
    // DBELOW_FACE_NOT_ALLOWED is left out, so RespGetAll only informs about it and returns 0
    // whatever the callback answers.
    switch (code) {
        case DBELOW_FACE:
        case DBELOW_MODE_PREM:
        case DBELOW_PR1:
        case DBELOW_ABS_FACE:
        case DBEST_RATING:
        case DBEST_CATEG: return true;
        default: return false;
    }
}

xrstring Fixed(int decimals, double value) {
    char buffer[FormatBufferSize];
    return xrstring(FormatFixed(decimals, 0, buffer, value));
}

xrstring WithCommas(int decimals, double value) { return xrstring(MoneyText::SignedAmount(value, decimals).c_str()); }

// The class indexes of the product record's per-class tables.
int PrefIndex(const TFraggle& fraggle) { return fraggle.Pref ? 1 : 0; }
// Any nonzero flag becomes 1, which keeps the index inside the two-entry dimensions of the product
// tables.
int SmokerIndex(const TFraggle& fraggle) { return fraggle.Smoker ? 1 : 0; }

}  // namespace

Reject_::Reject_(RejectContext& context) : context_(context) {}

void Reject_::Push(int code) {
    // Codes are kept in bytes; none the engine raises is above 32.
    if (code <= 0 || code > 255 || count_ >= MaxReasons) return;
    // A repeated code keeps its first place: pushing 2, 15, 2 leaves 2, 15. Once the list holds
    // MaxReasons codes, further ones are dropped without notice.
    for (int i = 0; i < count_; ++i)
        if (reasons_[i] == code) return;
    reasons_[count_++] = static_cast<uint8_t>(code);
}

void Reject_::Raise(int code) {
    // Set before the push, so the code becomes current even when it is already listed or the list
    // is full. A nonzero current reason makes HandleRejectionCase explain it alone and leave the
    // list aside.
    current_ = code;
    Push(code);
}

int Reject_::Get(int i) const { return i >= 0 && i < count_ ? reasons_[i] : 0; }

// Empties the list only; the current reason, the reported marks and the below-minimum flag keep
// their values.
void Reject_::Clear() {
    count_ = 0;
    std::memset(reasons_, 0, sizeof reasons_);
}

void Reject_::ClearReported() {
    reported_[0] = 0;
    reported_[1] = 0;
}

void Reject_::SortByPriority() {
    // Stability matters because ranks are shared: DBELOW_FACE and DBELOW_FACE_NOT_ALLOWED both
    // have 7 and stay in the order raised, while a DBEST_RATING raised after them moves ahead with
    // 1.
    std::stable_sort(reasons_, reasons_ + count_,
                     [](uint8_t a, uint8_t b) { return Priority(a) < Priority(b); });
}

void Reject_::SetInfo(double minimumPremium, double minimumModalPremium, int client, int16_t multiLife,
                      const TFraggle& fraggle, int32_t mode, double highestBandPremium) {
    minimumPremium_ = minimumPremium;
    minimumModalPremium_ = minimumModalPremium;
    multiLife_ = multiLife;
    fraggle_ = fraggle;
    // The client argument replaces the number inside the copied record. It is not checked here;
    // CheckClient does that before the number is used as an index.
    fraggle_.ClientNum = static_cast<int16_t>(client);
    mode_ = mode;
    highestBandPremium_ = highestBandPremium;
}

void Reject_::SetupForP5(RejectCallback callback) { callback_ = callback; }

void Reject_::GetShortText(xrstring& text, bool notIn, int code, int stateNum, int mode) {
    // The state and the mode codes are handled before the table, whose entries for them lack the
    // state name or the period.
    if (code == DNOT_IN_STATE) {
        char name[StateTextSize];
        GetStateText(context_.IsCanadian(), stateNum, name, context_.IsPrintingFrench());
        text = notIn ? "Not in " : "Not available in ";
        text += name;
        return;
    }
    if (code == DBELOW_MODE_PREM) {
        switch (mode) {
            case 1: text = "Below Min Monthly Premium"; return;
            case 2: text = "Below Min Quarterly Premium"; return;
            case 3: text = "Below Min Semi-Ann Premium"; return;
            default: text = "Below Minimum Premium"; return;
        }
    }
    // Negative codes and codes above 32 get the error text, while code 0 gives the table's first
    // entry.
    text = code >= 0 && code < static_cast<int>(std::size(kShortTexts)) ? kShortTexts[code] : kErrorText;
}

double Reject_::MinimumFace() const {
    const ProductRecord& record = context_.CurrentProduct();
    // Lives after the first use a minimum of their own, but only when the product record has one.
    if (multiLife_ && fraggle_.ClientNum != 0 && record.laterLivesMinimumFace) return record.laterMinimumFace.get();
    // With 'A' the four minimums belong to age brackets, and the first bracket age not below the
    // client's age decides. With bracket ages 30, 50, 65 and 99, an age of 42 passes 30 and stops
    // at 50, so minimumFaces[1] applies. This relies on ascending ages; an age above all four
    // gives 0.
    if (record.minimumFaceByAge == 'A') {
        for (int i = 0; i < 4; ++i)
            if (record.minimumFaceBracketAges[i] >= fraggle_.OrigAge) return record.minimumFaces[i].get();
        return 0.0;
    }
    // Otherwise the same four entries are read by class: 0 regular non-smoker, 1 regular smoker, 2
    // preferred non-smoker, 3 preferred smoker.
    return record.minimumFaces[2 * PrefIndex(fraggle_) + SmokerIndex(fraggle_)].get();
}

void Reject_::SetRejectReasonText(int code) {
    try {
        GetShortText(scratch_, false, code, fraggle_.StateNum, mode_);
        // "Above Maximum " is 14 characters long, so the result reads "Above Maximum Issue Age".
        // Rewording the short text means moving this position.
        if (code == DABOVE_AGE) scratch_.Insert(14, "Issue ");
        longText_ = scratch_;
        if (!TakesOfPart(code)) return;
        longText_ += " of ";
        const ProductRecord& record = context_.CurrentProduct();
        switch (code) {
            case DBELOW_FACE:
            case DBELOW_FACE_NOT_ALLOWED:
                longText_ += WithCommas(0, MinimumFace());
                // Both codes name the same minimum, but the warning goes only with the one the
                // agent may accept.
                if (code == DBELOW_FACE)
                    longText_ +=
                        "\nWarning: Vellomark will still let you quote below minimum face but you should never "
                        "do so unless authorized by the company.";
                break;
            case DABOVE_AGE: longText_ += xrstring(context_.GetMaxIssueAge(fraggle_)); break;
            case DBELOW_AGE: {
                int firstAge = record.firstIssueAge[PrefIndex(fraggle_)][SmokerIndex(fraggle_)];
                longText_ += xrstring(firstAge);
                break;
            }
            case DBELOW_MODE_PREM:
                longText_ += WithCommas(2, minimumModalPremium_);
                // Any other mode adds no period after the amount.
                if (mode_ == 1) longText_ += " monthly";
                else if (mode_ == 2) longText_ += " quarterly";
                else if (mode_ == 3) longText_ += " semi-annually";
                break;
            case DBELOW_PR1:
                longText_ += Fixed(2, minimumPremium_);
                longText_ += " annually";
                break;
            case DBELOW_ABS_FACE: longText_ += Fixed(0, record.scale[0].core.bandLimits[0].get()); break;
            case DBEST_RATING: {
                int rating = context_.CompanyBestRating();
                // Two tests lead to the same replacement: a code of 0 or less never reaches the
                // table, whose entry 0 is not a rating, and the unassigned codes 17 to 19 come
                // back empty. Code 18 thus prints "<No Best Rating>".
                const char* name = rating > 0 ? BestRatingName(rating) : "";
                longText_ += *name ? name : "<No Best Rating>";
                break;
            }
            case DBEST_CATEG: {
                int category = context_.CompanyBestCategory();
                // Entry 0 of the table is a selection text and not a size, so 0 is caught here.
                if (category > 0) {
                    longText_ += BestSizeCategoryName(category);
                    longText_ += "Million";
                } else {
                    longText_ += "<No Size Category>";
                }
                break;
            }
            case RejectWeissRating:
                longText_ += record.weissRating ? WeissRatingName(record.weissRating) : "<No Weiss Ratings>";
                break;
        }
    } catch (const ExceptionError& e) {
        // The error is reported and goes no further, so the caller carries on with whatever
        // longText_ held at that moment, possibly a text without its last part.
        ReportEngineError(ExceptionError("SetRejectReasonText", e));
    }
}

void Reject_::GetCompProdString(xrstring& text) {
    // Cleared at once and assigned only when complete, so after an error the caller holds an empty
    // text and not half a heading.
    text.Clear();
    try {
        const ProductRecordTexts& texts = context_.CurrentProductTexts();
        xrstring built = context_.GetCompanyName();
        built += "\n";
        // The length is bounded by the field, because a name that fills it has no terminating
        // zero.
        built.Append(texts.name, static_cast<int>(strnlen(texts.name, sizeof texts.name)));
        built += "\n\n";
        text = built;
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("GetCompProdString", e));
    }
}

int16_t Reject_::Ask(int16_t kind, const char* text) const {
    // Without a callback nobody can agree to quote the product.
    return callback_ ? callback_(kind, text) : 0;
}

void Reject_::CheckClient(int lowLine, int highLine, const char* highText) const {
    // reported_ has ClientRange entries and is indexed by this number, so the check has to come
    // before that access.
    if (fraggle_.ClientNum < 0)
        throw ExceptionError("RejectInfo.Fraggle.ClientNum >= 0", kSourceName, xrstring(lowLine));
    if (fraggle_.ClientNum >= ClientRange) throw ExceptionError(highText, kSourceName, xrstring(highLine));
}

int Reject_::RespGetAll() {
    try {
        const int code = current_;
        // A face above the maximum is put as a question only when a premium for the highest band
        // is known; 0.0 stands for none, and the agent is then merely informed.
        const bool asked = MayBeAccepted(code) || (code == DABOVE_FACE && highestBandPremium_ != 0.0);
        // A lookup asks for no texts and rejects most products: no text is built.
        if (!textsWanted_) return Ask(asked ? RejectAsk : RejectInform, "") != 0 && asked ? 1 : 0;
        xrstring text;
        SetRejectReasonText(code);
        // This clears its argument first, so it has to run before anything is appended to text.
        GetCompProdString(text);
        text += longText_;
        if (code == DABOVE_FACE) {
            text += " of ";
            text += WithCommas(0, context_.CurrentProduct().maximumFace.get());
            text += "\nBased on the highest band, the premiums would have been ";
            if (highestBandPremium_ != 0.0) {
                text += Fixed(2, highestBandPremium_);
                text += " per year";
            } else {
                text += "not available";
            }
            text += "\nPlease refer to Company Head Office for more information.";
        }
        if (asked) return Ask(RejectAsk, text) != 0 ? 1 : 0;
        Ask(RejectInform, text);
        return 0;
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("RespGetAll", e));
        return 0;
    }
}

int Reject_::ProcessRejectReasons() {
    try {
        for (int i = 0; i < count_; ++i) {
            // RespGetAll works on current_, so each listed code is made current in turn. It stays
            // set after the loop, even when all were accepted, and HandleRejectionCase would then
            // take its single-reason path until Raise(0) clears it.
            current_ = reasons_[i];
            switch (current_) {
                case DBELOW_FACE:
                case DBELOW_FACE_NOT_ALLOWED: {
                    CheckClient(334, 335, "RejectInfo.Fraggle.ClientNum < CLIENT_RANGE");
                    // A client is told about its minimum face once per query;
                    // the answer given then stands for the later products.
                    int16_t& reported = reported_[fraggle_.ClientNum];
                    if (reported) {
                        quoteBelowMinimum_ = 1;
                        continue;
                    }
                    reported = 1;
                    // Leaves only the switch, so a first report goes on to RespGetAll below,
                    // whereas the continue above moves to the next reason.
                    break;
                }
                case RejectNoProvince:
                case DNOT_IN_STATE:
                case DPREFERRED:
                case RejectNoROPFactor: {
                    // These four are asked here with the short text, because RespGetAll would only
                    // inform about them. Without wanted texts the question is still put, with an
                    // empty text.
                    xrstring text;
                    if (textsWanted_) {
                        GetCompProdString(text);
                        GetShortText(scratch_, false, current_, fraggle_.StateNum, mode_);
                        text += scratch_;
                    }
                    int16_t answer = Ask(RejectAsk, text);
                    if (answer != 1) {
                        quoteBelowMinimum_ = 0;
                        return answer;
                    }
                    // Acceptance leaves quoteBelowMinimum_ as it was, since none of these reasons
                    // concerns a minimum.
                    continue;
                }
                default: break;
            }
            int result = RespGetAll();
            if (result != 1) {
                quoteBelowMinimum_ = 0;
                return result;
            }
            quoteBelowMinimum_ = 1;
        }
        return 1;
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("ProcessRejectReasons", e));
        return 1;
    }
}

int Reject_::HandleRejectionCase() {
    try {
        // A current reason takes precedence, and the listed ones are then not explained.
        if (current_ != 0) return RespGetAll();
        if (count_ == 0) return 1;
        for (int i = 0; i < count_; ++i) {
            const int code = reasons_[i];
            const int priority = Priority(code);
            if (priority == 0) Ask(RejectAsk, "Unknown reason for rejection");
            if (code == DBELOW_FACE) CheckClient(542, 543, "RejectInfo.Fraggle.ClientNum < MAX_MULTI_LIVES");
            if (code == DBELOW_FACE_NOT_ALLOWED)
                CheckClient(552, 553, "RejectInfo.Fraggle.ClientNum < MAX_MULTI_LIVES");
            // Rank 6 is DABOVE_FACE alone. Without a highest-band premium there is nothing to
            // offer, so the product is given up before the list is sorted or explained, and
            // GetCurrent names the cause.
            if (priority == 6 && highestBandPremium_ == 0.0) {
                current_ = DABOVE_FACE;
                return RejectNotQuotable;
            }
        }
        // ProcessRejectReasons goes by list order and stops at the first refusal, so sorting
        // decides which reason the agent sees first.
        SortByPriority();
        return ProcessRejectReasons();
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("HandleRejectionCase", e));
        return 1;
    }
}
