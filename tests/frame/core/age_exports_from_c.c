/* Calls the frame's age exports from C: this file links only when they are
   exported with C linkage. */
#include <stdint.h>

struct Dzebtm {
    int16_t tm_mday;
    int16_t tm_mon;
    int16_t tm_year;
};

int16_t GetActualAge(const struct Dzebtm* birth, const struct Dzebtm* reference);
int16_t GetNearestAge(const struct Dzebtm* birth, const struct Dzebtm* reference);

int16_t ActualAgeFromC(int16_t day, int16_t month, int16_t year, int16_t onDay, int16_t onMonth, int16_t onYear) {
    const struct Dzebtm birth = {day, month, year};
    const struct Dzebtm reference = {onDay, onMonth, onYear};
    return GetActualAge(&birth, &reference);
}

int16_t NearestAgeFromC(int16_t day, int16_t month, int16_t year, int16_t onDay, int16_t onMonth, int16_t onYear) {
    const struct Dzebtm birth = {day, month, year};
    const struct Dzebtm reference = {onDay, onMonth, onYear};
    return GetNearestAge(&birth, &reference);
}
