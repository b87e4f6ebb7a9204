#pragma once
// Display names of the three rating scales kept as small codes in the company
// information and product records: A.M. Best ratings, A.M. Best financial size
// categories and Weiss ratings. The texts are printed as they stand, inner and
// trailing blanks included, since the rating line and the rejection texts line
// them up by character position.

// Codes 17 to 19, above 28 and below 0 give an empty text.
const char* BestRatingName(int code);
// Codes outside 0 to 15 give "Not Assigned (show all with Best category)".
const char* BestSizeCategoryName(int code);
// Codes outside 0 to 16 give "Unrated".
const char* WeissRatingName(int code);
