/*
 * Sizes the pair phase's arrays: for 10 balls, 13 doubles per field but 10 flag pointers.
 */
#include "world/pair_fields.h"

namespace vemo {

void PairFields::resize(std::size_t count) {
    for (std::vector<double>* field : {&px, &py, &nvx, &nvy, &radius, &mass}) {
        field->resize(count + SCAN_WIDTH - 1);
    }
    answered.resize(count);
}

}  // namespace vemo
