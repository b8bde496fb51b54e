// Progress of long work on standard error: a percentage that moves, for work large enough
// to make a user wait.
#pragma once
#include <cstddef>
#include <string>

namespace vld {

class Progress {
public:
    Progress(std::string what, size_t total);
    ~Progress();
    void at(size_t done);

private:
    std::string what_;
    size_t total_;
    int shown_ = -1;
    bool active_;
};

}  // namespace vld
