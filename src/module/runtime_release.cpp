// The C++ runtime is linked into the module, and with it the runtime's emergency exception
// pool (about 70 KB, allocated when the module is loaded). Nothing frees it, so every unload
// of the module (the simulator's plug-in reload) would lose it. The runtime's own release
// function gives it back when the module's static objects are destroyed, the last code of the
// module that runs; an exception thrown after that is still allocated from the heap.
// Any library header tells which runtime this is.
#include <cstddef>

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
void __freeres();
}

namespace {

struct RuntimePoolRelease {
    RuntimePoolRelease() = default;
    RuntimePoolRelease(const RuntimePoolRelease &) = delete;
    RuntimePoolRelease &operator=(const RuntimePoolRelease &) = delete;
    ~RuntimePoolRelease() { __gnu_cxx::__freeres(); }
};

const RuntimePoolRelease runtime_pool_release;

}  // namespace
#endif
