// The dataref registry and the SDK's data access functions on top of it.
#include "host/datarefs.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>

namespace xpsim::datarefs {
namespace {

// Stores named values as vectors of doubles and converts them to and from the types plug-ins ask
// for. The simulator's side reaches entries by name, while plug-ins go through handles, which are
// the entries' addresses. Handle access passes through one chain of checks: the handle is live,
// the requested type is among those the kind answers, and, for writes, the entry is writable. The
// name map owns the entries and the live set mirrors their addresses, so both must change
// together.
struct Dataref {
    std::string name;
    Kind kind;
    bool writable;
    // Every stored type fits a double exactly; values are rounded to the stored type on write.
    std::vector<double> values;
};

struct Registry {
    // Held by pointer so that an entry's address, which plug-ins keep as a handle, survives
    // insertions of other names.
    std::map<std::string, std::unique_ptr<Dataref>> byName;
    std::unordered_set<const Dataref *> live;
};

Registry &registry() {
    static Registry r;
    return r;
}

Dataref *find(const std::string &name) {
    auto it = registry().byName.find(name);
    return it == registry().byName.end() ? nullptr : it->second.get();
}

// A handle from a plug-in: null, or one that no longer exists after a reset, reaches nothing.
Dataref *fromHandle(XPLMDataRef ref) {
    // The address is only compared with the live set here, so a dead handle is rejected without
    // reading the memory behind it.
    auto *d = static_cast<Dataref *>(ref);
    return d && registry().live.count(d) ? d : nullptr;
}

XPLMDataTypeID typesOf(Kind kind) {
    switch (kind) {
    case Kind::Int: return xplmType_Int;
    case Kind::Float:
    // Both bits for either kind, so a Float can be read through XPLMGetDatad and a Double through
    // XPLMGetDataf.
    case Kind::Double: return xplmType_Float | xplmType_Double;
    case Kind::FloatArray: return xplmType_FloatArray;
    case Kind::IntArray: return xplmType_IntArray;
    case Kind::Bytes: return xplmType_Data;
    }
    return xplmType_Unknown;
}

double roundToKind(Kind kind, double value) {
    switch (kind) {
    case Kind::Int:
    // The cast drops the fraction towards zero: 2.9 is stored as 2 and -2.9 as -2.
    case Kind::IntArray: return static_cast<double>(static_cast<int>(value));
    case Kind::Float:
    case Kind::FloatArray: return static_cast<double>(static_cast<float>(value));
    case Kind::Double: return value;
    // Goes through int first, then keeps the low eight bits: 300 becomes 44 and -1 becomes 255.
    case Kind::Bytes: return static_cast<double>(static_cast<unsigned char>(static_cast<int>(value)));
    }
    return value;
}

Dataref *readable(XPLMDataRef ref, XPLMDataTypeID type) {
    Dataref *d = fromHandle(ref);
    // One shared bit is enough. A type the kind does not answer gives null, so reading an Int
    // through XPLMGetDataf yields 0 instead of a converted value.
    return d && (typesOf(d->kind) & type) ? d : nullptr;
}

Dataref *writable(XPLMDataRef ref, XPLMDataTypeID type) {
    Dataref *d = readable(ref, type);
    return d && d->writable ? d : nullptr;
}

void setScalar(XPLMDataRef ref, XPLMDataTypeID type, double value) {
    // Element 0 is there without a check because define gives an entry at least one element.
    if (Dataref *d = writable(ref, type)) d->values[0] = roundToKind(d->kind, value);
}

template <typename T>
int readArray(XPLMDataRef ref, XPLMDataTypeID type, T *out, int offset, int max) {
    Dataref *d = readable(ref, type);
    if (!d) return 0;
    const int length = static_cast<int>(d->values.size());
    // A null buffer asks for the length, whatever the offset and maximum are.
    if (!out) return length;
    if (offset < 0 || offset >= length || max <= 0) return 0;
    // Cut to what remains after the offset: with 8 elements, offset 6 and a maximum of 10, two are
    // copied and 2 is returned.
    const int count = std::min(max, length - offset);
    for (int i = 0; i < count; ++i) out[i] = static_cast<T>(d->values[offset + i]);
    return count;
}

template <typename T>
void writeArray(XPLMDataRef ref, XPLMDataTypeID type, const T *in, int offset, int count) {
    Dataref *d = writable(ref, type);
    if (!d || !in || offset < 0 || count <= 0) return;
    const int length = static_cast<int>(d->values.size());
    // Elements past the end are dropped, since a write does not grow the array. With 8 elements,
    // offset 6 and 5 values, end is 8, so in[0] and in[1] land in elements 6 and 7.
    const int end = std::min(length, offset + count);
    for (int i = offset; i < end; ++i) d->values[i] = roundToKind(d->kind, in[i - offset]);
}

}  // namespace

void define(const std::string &name, Kind kind, int size, bool writable) {
    auto &r = registry();
    auto d = std::make_unique<Dataref>(Dataref{name, kind, writable, {}});
    // A size of zero or less still makes one element.
    d->values.assign(std::max(size, 1), 0.0);
    // The old entry's address must leave the live set before the assignment below frees the entry;
    // otherwise handles to it would still pass as live.
    if (auto it = r.byName.find(name); it != r.byName.end()) r.live.erase(it->second.get());
    r.live.insert(d.get());
    r.byName[name] = std::move(d);
}

bool exists(const std::string &name) { return find(name) != nullptr; }

XPLMDataTypeID types(const std::string &name) {
    const Dataref *d = find(name);
    return d ? typesOf(d->kind) : xplmType_Unknown;
}

int size(const std::string &name) {
    const Dataref *d = find(name);
    return d ? static_cast<int>(d->values.size()) : 0;
}

double get(const std::string &name, int index) {
    const Dataref *d = find(name);
    if (!d || index < 0 || index >= static_cast<int>(d->values.size())) return 0.0;
    return d->values[index];
}

void set(const std::string &name, double value, int index) {
    Dataref *d = find(name);
    if (!d || index < 0 || index >= static_cast<int>(d->values.size())) return;
    d->values[index] = roundToKind(d->kind, value);
}

std::vector<double> getArray(const std::string &name) {
    const Dataref *d = find(name);
    return d ? d->values : std::vector<double>{};
}

void remove(const std::string &name) {
    auto &r = registry();
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        // Done before the map erase, which frees the entry and invalidates the iterator that
        // supplies the address.
        r.live.erase(it->second.get());
        r.byName.erase(it);
    }
}

void clear() {
    registry().live.clear();
    registry().byName.clear();
}

}  // namespace xpsim::datarefs

using namespace xpsim::datarefs;

XPLMDataRef XPLMFindDataRef(const char *inDataRefName) {
    return inDataRefName ? find(inDataRefName) : nullptr;
}

int XPLMCanWriteDataRef(XPLMDataRef inDataRef) {
    const Dataref *d = fromHandle(inDataRef);
    return d && d->writable ? 1 : 0;
}

XPLMDataTypeID XPLMGetDataRefTypes(XPLMDataRef inDataRef) {
    const Dataref *d = fromHandle(inDataRef);
    return d ? typesOf(d->kind) : xplmType_Unknown;
}

int XPLMGetDatai(XPLMDataRef inDataRef) {
    const Dataref *d = readable(inDataRef, xplmType_Int);
    // Nothing is lost in the cast, because values of this kind were already cut to whole numbers
    // when stored.
    return d ? static_cast<int>(d->values[0]) : 0;
}

void XPLMSetDatai(XPLMDataRef inDataRef, int inValue) { setScalar(inDataRef, xplmType_Int, inValue); }

float XPLMGetDataf(XPLMDataRef inDataRef) {
    const Dataref *d = readable(inDataRef, xplmType_Float);
    return d ? static_cast<float>(d->values[0]) : 0.0f;
}

void XPLMSetDataf(XPLMDataRef inDataRef, float inValue) {
    setScalar(inDataRef, xplmType_Float, inValue);
}

double XPLMGetDatad(XPLMDataRef inDataRef) {
    const Dataref *d = readable(inDataRef, xplmType_Double);
    return d ? d->values[0] : 0.0;
}

void XPLMSetDatad(XPLMDataRef inDataRef, double inValue) {
    setScalar(inDataRef, xplmType_Double, inValue);
}

int XPLMGetDatavi(XPLMDataRef inDataRef, int *outValues, int inOffset, int inMax) {
    return readArray(inDataRef, xplmType_IntArray, outValues, inOffset, inMax);
}

void XPLMSetDatavi(XPLMDataRef inDataRef, int *inValues, int inoffset, int inCount) {
    writeArray(inDataRef, xplmType_IntArray, inValues, inoffset, inCount);
}

int XPLMGetDatavf(XPLMDataRef inDataRef, float *outValues, int inOffset, int inMax) {
    return readArray(inDataRef, xplmType_FloatArray, outValues, inOffset, inMax);
}

void XPLMSetDatavf(XPLMDataRef inDataRef, float *inValues, int inoffset, int inCount) {
    writeArray(inDataRef, xplmType_FloatArray, inValues, inoffset, inCount);
}

int XPLMGetDatab(XPLMDataRef inDataRef, void *outValue, int inOffset, int inMaxBytes) {
    // Elements are handed out as unsigned bytes, matching the 0 to 255 range they were stored in;
    // the offset and maximum count bytes.
    return readArray(inDataRef, xplmType_Data, static_cast<unsigned char *>(outValue), inOffset, inMaxBytes);
}

void XPLMSetDatab(XPLMDataRef inDataRef, void *inValue, int inOffset, int inLength) {
    writeArray(inDataRef, xplmType_Data, static_cast<const unsigned char *>(inValue), inOffset, inLength);
}
