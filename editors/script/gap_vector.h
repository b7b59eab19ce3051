#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace kestrune {

/// A sequence in which a change next to the previous one takes constant time. Pasting or deleting many lines one by
/// one therefore never moves the rest of the text more than once.
template <typename Item>
class GapVector {
public:
    std::size_t Size() const { return before_.size() + after_.size(); }

    const Item& operator[](std::size_t index) const { return At(*this, index); }
    Item& operator[](std::size_t index) { return At(*this, index); }

    void Insert(std::size_t index, Item item) {
        MoveGapTo(index);
        before_.push_back(std::move(item));
    }

    void Erase(std::size_t index) {
        MoveGapTo(index + 1);
        before_.pop_back();
    }

private:
    static auto& At(auto& self, std::size_t index) {
        return index < self.before_.size() ? self.before_[index] : self.after_.at(self.Size() - 1 - index);
    }

    static void MoveLast(std::vector<Item>& from, std::vector<Item>& to) {
        to.push_back(std::move(from.back()));
        from.pop_back();
    }

    void MoveGapTo(std::size_t index) {
        while (before_.size() > index) {
            MoveLast(before_, after_);
        }
        while (before_.size() < index) {
            MoveLast(after_, before_);
        }
    }

    std::vector<Item> before_;
    std::vector<Item> after_;  ///< Last item first.
};

}  // namespace kestrune
