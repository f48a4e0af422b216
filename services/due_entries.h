#pragma once

#include <utility>
#include <vector>

namespace PJ::Helper {

// Counts every waiting entry down one frame and takes out, in order, those that are due. Callers act on
// them afterwards, so an answer that queues another one leaves it for a later frame.
template <class Entry>
std::vector<Entry> TakeDue(std::vector<Entry>& waiting) {
    std::vector<Entry> due;
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (--it->frames_left <= 0) {
            due.push_back(std::move(*it));
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

}  // namespace PJ::Helper
