/*
 * Resets the column record before a read and refuses unusable column counts.
 */
#include "logic/column_fits.h"

namespace PJ::Logic {

bool ColumnFits::Start(int count) {
    count_ = count > 0 && count <= kMaxColumns ? count : 0;
    // Note only ORs bits in, so old ones must be cleared.
    by_rank_.fill(0);
    empty_ = 0;
    odd_ = 0;
    return count_ > 0;
}

}  // namespace PJ::Logic
