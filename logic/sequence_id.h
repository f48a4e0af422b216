#pragma once

namespace PJ {

// Id counter shared by the piles and cards of one engine context; the first id is 1.
class SequenceID {
public:
    int ID() { return ++uid_; }
    void Init() { uid_ = 0; }
    int Current() const { return uid_; }

private:
    int uid_ = 0;
};

}  // namespace PJ
