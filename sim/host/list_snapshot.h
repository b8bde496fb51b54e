// A copy of a list taken before calling out, so that the callee may change the list (add or
// remove callbacks, widgets, windows) while the caller walks the copy. The copies' buffers are
// kept for the next snapshot: once the deepest nesting of calls has been reached, taking a
// snapshot allocates nothing.
#pragma once
#include <memory>
#include <vector>

namespace xpsim {

template <typename T>
class ListSnapshot {
public:
    explicit ListSnapshot(const std::vector<T> &list) {
        auto &spare = spareBuffers();
        if (spare.empty()) {
            buffer_ = std::make_unique<std::vector<T>>();
        } else {
            buffer_ = std::move(spare.back());
            spare.pop_back();
        }
        buffer_->assign(list.begin(), list.end());
    }
    ~ListSnapshot() {
        buffer_->clear();
        spareBuffers().push_back(std::move(buffer_));
    }
    ListSnapshot(const ListSnapshot &) = delete;
    ListSnapshot &operator=(const ListSnapshot &) = delete;

    typename std::vector<T>::const_iterator begin() const { return buffer_->begin(); }
    typename std::vector<T>::const_iterator end() const { return buffer_->end(); }
    typename std::vector<T>::const_reverse_iterator rbegin() const { return buffer_->rbegin(); }
    typename std::vector<T>::const_reverse_iterator rend() const { return buffer_->rend(); }

private:
    static std::vector<std::unique_ptr<std::vector<T>>> &spareBuffers() {
        static std::vector<std::unique_ptr<std::vector<T>>> spare;
        return spare;
    }
    std::unique_ptr<std::vector<T>> buffer_;
};

}  // namespace xpsim
