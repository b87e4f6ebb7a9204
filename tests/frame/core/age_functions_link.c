/* Calls the age functions from C: this links only while they keep C linkage. */
#include <stdint.h>

typedef struct {
    int16_t tm_mday, tm_mon, tm_year;
} AgeDate;

int16_t GetActualAge(const AgeDate* birth, const AgeDate* reference);
int16_t GetNearestAge(const AgeDate* birth, const AgeDate* reference);

int AgesFromC(int birthDay, int birthMonth, int birthYear, int day, int month, int year, int* nearest) {
    const AgeDate birth = {(int16_t)birthDay, (int16_t)birthMonth, (int16_t)birthYear};
    const AgeDate reference = {(int16_t)day, (int16_t)month, (int16_t)year};
    *nearest = GetNearestAge(&birth, &reference);
    return GetActualAge(&birth, &reference);
}
