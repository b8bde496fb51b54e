/*
 * Finds the CSV streams in an archive file and hands out their lines one at a time. ListParts
 * walks the tar headers, or takes the whole file as one part, and yields byte ranges; a PartReader
 * then opens one range by itself. Its next() cuts lines out of a text buffer and calls fill() when
 * no complete line is left, which reads plain bytes or inflates gzip data into the same buffer.
 * Damage and early ends are thrown as InputError, so a false result from next() means the part was
 * read to its end.
 */
#include "archive_input.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "cli.h"

namespace vld {

namespace {

constexpr size_t kRawChunk = 1 << 18;
constexpr size_t kTextChunk = 1 << 20;
constexpr size_t kLongestLine = 1 << 20;  // far beyond any state vector; a binary file has none
constexpr size_t kTarBlock = 512;

bool EndsWith(const std::string &text, const char *tail) {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // tail. The comparison is case-sensitive, so callers pass lower-case text.
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// Lets the many throws in ListParts close the file on their way out.
struct FileCloser {
    void operator()(FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File Open(const std::string &path) {
    InputFileSize(path);
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) throw InputError(path + ": cannot be opened");
    return file;
}

// A tar header's number: octal text, or base-256 when the first byte has its top bit set.
uint64_t TarNumber(const unsigned char *field, size_t length) {
    uint64_t value = 0;
    // Eleven octal digits end just below 8 GiB, so larger members use the binary form. The loop
    // skips the marker byte: a field ending in 02 00 with zeros before it gives 512.
    if (field[0] & 0x80) {
        for (size_t i = 1; i < length; ++i) value = value << 8 | field[i];
        return value;
    }
    // A NUL or space ends the digits, so "00000001750" gives 1000 and an empty field gives 0. Any
    // other character returns UINT64_MAX, which ListParts treats as damage.
    for (size_t i = 0; i < length && field[i] != 0 && field[i] != ' '; ++i) {
        if (field[i] < '0' || field[i] > '7') return UINT64_MAX;
        value = value * 8 + (field[i] - '0');
    }
    return value;
}

std::string TarText(const unsigned char *field, size_t length) {
    // A name that fills its field has no terminating NUL, so the length has to be capped by the
    // field.
    return std::string(reinterpret_cast<const char *>(field), strnlen(reinterpret_cast<const char *>(field), length));
}

// Five characters are compared because the bytes after them differ between the POSIX and GNU
// formats.
bool IsTarHeader(const unsigned char *block) { return std::memcmp(block + 257, "ustar", 5) == 0; }

// Archive parts pass 2 GB, beyond a long on Windows.
int Seek(FILE *file, uint64_t offset) {
#ifdef _WIN32
    return _fseeki64(file, static_cast<long long>(offset), SEEK_SET);
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET);
#endif
}

}  // namespace

std::vector<ArchivePart> ListParts(const std::string &path) {
    const uint64_t file_size = InputFileSize(path);
    File file = Open(path);
    unsigned char block[kTarBlock];
    // Content decides, not the name: a tar under another name is still listed as one, while a file
    // without the mark, or shorter than a block, is one plain part unless it is called .tar.
    if (std::fread(block, 1, kTarBlock, file.get()) != kTarBlock || !IsTarHeader(block)) {
        if (EndsWith(LowerCase(path), ".tar")) throw InputError(path + ": byte 0: not a tar archive");
        return {ArchivePart{path, "", 0, file_size}};
    }
    std::vector<ArchivePart> parts;
    uint64_t offset = 0;
    while (true) {
        if (block[0] == 0) break;  // the zero blocks at the end
        unsigned checksum = 0;
        // The checksum field, bytes 148 to 155, counts as eight spaces, because the sum was formed
        // before it was filled in.
        for (size_t i = 0; i < kTarBlock; ++i) checksum += (i >= 148 && i < 156) ? ' ' : block[i];
        const uint64_t size = TarNumber(block + 124, 12);
        std::string name = TarText(block + 0, 100);
        if (!IsTarHeader(block) || TarNumber(block + 148, 8) != checksum || size == UINT64_MAX)
            throw InputError(path + ": byte " + std::to_string(offset) + ": damaged tar header");
        const std::string prefix = TarText(block + 345, 155);
        if (!prefix.empty()) name = prefix + "/" + name;
        const uint64_t data = offset + kTarBlock;
        if (data + size > file_size)
            throw InputError(path + ":" + name + ": the archive ends within this member (truncated file?)");
        const char type = static_cast<char>(block[156]);
        const std::string lower = LowerCase(name);
        // Type '0' or NUL marks a regular file; directories, links and other entries are stepped
        // over, as are files that are not CSV.
        if ((type == '0' || type == '\0') && (EndsWith(lower, ".csv") || EndsWith(lower, ".csv.gz")))
            parts.push_back({path, name, data, size});
        // Member data is padded to whole blocks. A 1000-byte member with its header at 0 has data
        // from 512 and takes 1024 bytes, so the next header is at 1536; an empty member takes
        // none.
        offset = data + (size + kTarBlock - 1) / kTarBlock * kTarBlock;
        // An archive that ends right after a member, without the closing zero blocks, is accepted.
        if (offset >= file_size) break;
        if (Seek(file.get(), offset) != 0 ||
            std::fread(block, 1, kTarBlock, file.get()) != kTarBlock)
            throw InputError(path + ": byte " + std::to_string(offset) + ": the archive ends within a header");
    }
    return parts;
}

struct PartReader::Inflater {
    z_stream stream{};
    // Set when a gzip member's end is reached; it stays set across fill() calls until more input
    // shows whether another member follows.
    bool member_ended = false;
    Inflater() {
        // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
        if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw InputError("the decompressor cannot start");
    }
    ~Inflater() { inflateEnd(&stream); }
};

PartReader::PartReader(const ArchivePart &part) : part_(part), raw_(kRawChunk), text_(kTextChunk) {
    file_ = std::fopen(part.path.c_str(), "rb");
    if (file_ == nullptr) throw InputError(part.path + ": cannot be opened");
    if (Seek(file_, part.offset) != 0) {
        // The destructor does not run when the constructor throws, so the file is closed here.
        std::fclose(file_);
        throw InputError(part.name() + ": cannot be read");
    }
    unsigned char mark[2] = {0, 0};
    // Limited to the part's size, so a member shorter than two bytes does not borrow bytes from
    // what follows it in the tar. The seek afterwards lets fill() read the mark again as data.
    const size_t got = std::fread(mark, 1, std::min<uint64_t>(2, part.size), file_);
    Seek(file_, part.offset);
    if (got == 2 && mark[0] == 0x1f && mark[1] == 0x8b) inflater_ = std::make_unique<Inflater>();
}

PartReader::~PartReader() { std::fclose(file_); }

std::string PartReader::where() const { return part_.name() + ": line " + std::to_string(line_number_); }

bool PartReader::fill() {
    if (ended_) return false;
    // Moves the unfinished line to the front to make room behind it. This overwrites text that
    // earlier views point to, which is why a line is valid just until the next call.
    if (begin_ > 0) {
        std::memmove(text_.data(), text_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // next() calls here when the unread text holds no newline, so a full buffer is one unfinished
    // line.
    if (end_ == text_.size()) {
        if (text_.size() >= kLongestLine) throw InputError(where() + ": a line longer than 1 MB: not a CSV file");
        text_.resize(text_.size() * 2);
    }
    // Never reads beyond the part, and returns 0 just when the part is used up; a file that gives
    // out sooner throws. consumed_ counts stored bytes, before decompression.
    auto read_raw = [&](char *into, size_t wanted) {
        const size_t n = std::fread(into, 1, std::min<uint64_t>(wanted, part_.size - consumed_), file_);
        if (n == 0 && consumed_ < part_.size)
            throw InputError(part_.name() + ": line " + std::to_string(line_number_ + 1) +
                             ": the file ends early (truncated?)");
        consumed_ += n;
        return n;
    };
    if (!inflater_) {
        const size_t n = read_raw(text_.data() + end_, text_.size() - end_);
        end_ += n;
        if (n == 0) ended_ = true;
        return n > 0;
    }
    z_stream &z = inflater_->stream;
    z.next_out = reinterpret_cast<Bytef *>(text_.data() + end_);
    z.avail_out = static_cast<uInt>(text_.size() - end_);
    // inflate() can take input without producing text, as with a gzip header, so this repeats
    // until at least one byte has arrived. Input left over stays in raw_ for the next call.
    while (z.avail_out == text_.size() - end_) {
        if (z.avail_in == 0) {
            z.next_in = reinterpret_cast<Bytef *>(raw_.data());
            z.avail_in = static_cast<uInt>(read_raw(raw_.data(), raw_.size()));
            if (z.avail_in == 0) {
                // Running out of input is a proper end just after a complete gzip member.
                if (!inflater_->member_ended)
                    throw InputError(part_.name() + ": line " + std::to_string(line_number_ + 1) +
                                     ": the compressed data ends early (truncated file?)");
                ended_ = true;
                return false;
            }
        }
        if (inflater_->member_ended) {
            // Concatenated gzip members continue the text; anything else after the end is padding.
            if (z.next_in[0] != 0x1f) {
                ended_ = true;
                return false;
            }
            inflateReset(&z);
            inflater_->member_ended = false;
        }
        const int result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            // Z_BUF_ERROR means no progress was possible this time, not damage, so the loop goes
            // on.
            inflater_->member_ended = true;
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            throw InputError(part_.name() + ": line " + std::to_string(line_number_ + 1) + ": damaged compressed data (" +
                             (z.msg ? z.msg : "error " + std::to_string(result)) + ")");
        }
    }
    end_ = text_.size() - z.avail_out;
    return true;
}

bool PartReader::next(std::string_view &line) {
    while (true) {
        // Taken afresh on each pass, because fill() may have moved the text.
        const char *start = text_.data() + begin_;
        const void *newline = std::memchr(start, '\n', end_ - begin_);
        if (newline != nullptr) {
            size_t length = static_cast<const char *>(newline) - start;
            begin_ += length + 1;
            // For "a,b\r\n" the length is 4 and begin_ advances by 5; dropping the carriage return
            // leaves "a,b".
            if (length > 0 && start[length - 1] == '\r') --length;
            line_ = line = std::string_view(start, length);
            ++line_number_;
            return true;
        }
        if (!fill()) {
            if (begin_ == end_) return false;
            // The last line of a part without its line end.
            line = std::string_view(text_.data() + begin_, end_ - begin_);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Leaves nothing unread, so the following call returns false.
            begin_ = end_;
            ++line_number_;
            unended_ = true;
            line_ = line;
            return true;
        }
    }
}

}  // namespace vld
