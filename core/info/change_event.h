#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Client::Info {

// A multicast event. A raise calls the handlers registered when it began, in registration order; handlers
// added or removed meanwhile take effect from the next raise. Subscribe gives the token Unsubscribe takes.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        const int token = ++last_token_;
        handlers_ = Copy();
        handlers_->emplace_back(token, std::move(handler));
        return token;
    }
    void Unsubscribe(int token) {
        handlers_ = Copy();
        std::erase_if(*handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    void Clear() { handlers_ = std::make_shared<List>(); }
    size_t count() const { return handlers_->size(); }

    void Raise(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& [token, handler] : *snapshot) handler(args...);
    }

private:
    using List = std::vector<std::pair<int, Handler>>;
    std::shared_ptr<List> Copy() const { return std::make_shared<List>(*handlers_); }

    std::shared_ptr<List> handlers_ = std::make_shared<List>();
    int last_token_ = 0;
};

}  // namespace Client::Info
