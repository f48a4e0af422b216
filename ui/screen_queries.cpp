/*
 * Keeps one process-wide set of queries, built on first use; Reset assigns over it, so references
 * from Current stay valid.
 */
#include "ui/screen_queries.h"

namespace Client::UI {

namespace {
ScreenQueries& Storage() {
    static ScreenQueries queries;
    return queries;
}
}  // namespace

ScreenQueries& ScreenQueries::Current() { return Storage(); }

void ScreenQueries::Reset() { Storage() = ScreenQueries{}; }

}  // namespace Client::UI
