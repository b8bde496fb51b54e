// The text files of public ADS-B archives as they come: plain CSV, gzip-compressed CSV, and
// tar archives of either, read a line at a time without holding a file in memory.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vld {

// One stream of lines: a whole file, or one member of a tar archive.
struct ArchivePart {
    std::string path;
    std::string member;  // the tar member's name, empty for a file read whole
    uint64_t offset = 0, size = 0;

    // "FILE" or "FILE:MEMBER", for messages.
    std::string name() const { return member.empty() ? path : path + ":" + member; }
};

// The parts of a file: the CSV members of a tar archive (by their "ustar" mark), else the
// file itself. InputError for an unreadable file or a damaged archive directory.
std::vector<ArchivePart> ListParts(const std::string &path);

// The lines of one part, decompressed when they start with the gzip mark. Damaged or cut-off
// compressed data is an InputError naming the part and the line it reached.
class PartReader {
public:
    explicit PartReader(const ArchivePart &part);
    ~PartReader();
    PartReader(const PartReader &) = delete;
    PartReader &operator=(const PartReader &) = delete;

    // The next line without its end ("\n" or "\r\n"); valid until the next call.
    bool next(std::string_view &line);
    size_t lineNumber() const { return line_number_; }
    // The line next() gave last, and whether it was the part's last one without its line end
    // (a file cut while it was written).
    std::string_view line() const { return line_; }
    bool lineUnended() const { return unended_; }
    // "FILE[:MEMBER]: line N", for messages about the current line.
    std::string where() const;
    // Bytes of the part consumed so far, for progress.
    uint64_t consumed() const { return consumed_; }

private:
    bool fill();  // more text into the buffer; false at the end of the part

    ArchivePart part_;
    FILE *file_ = nullptr;
    struct Inflater;
    std::unique_ptr<Inflater> inflater_;
    std::vector<char> raw_, text_;
    size_t begin_ = 0, end_ = 0;  // unread text in text_
    uint64_t consumed_ = 0;
    size_t line_number_ = 0;
    std::string_view line_;
    bool ended_ = false, unended_ = false;
};

}  // namespace vld
