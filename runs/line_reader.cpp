/*
 * Splits a byte stream into lines through one fixed buffer that fill() refills. next() scans the
 * window begin_..end_ for '\n' or '\r' and appends to the caller's string across refills until a
 * break or the end. A pending '\r' and the last break kind are kept between calls, so a CRLF split
 * across two reads still counts as one break.
 */
#include "runs/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace roccalc::runs {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineReader::LineReader(int fd)
    : LineReader([fd](char* buffer, std::size_t size) -> long { return ::read(fd, buffer, size); },
                 kBufferSize) {}

LineReader::LineReader(ReadFunction read, std::size_t bufferSize)
    : read_(std::move(read)), buffer_(bufferSize) {}

bool LineReader::fill() {
    // The hook runs before the read, even though a read may not block; the replay uses it to flush
    // answers before waiting.
    if (beforeRead_) {
        beforeRead_();
    }
    for (;;) {
        // The read is retried on EINTR. Any other negative result keeps its errno in error_, and a
        // 0 result marks the end for good.
        const long got = read_(buffer_.data(), buffer_.size());
        if (got > 0) {
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) {
            endOfInput_ = true;
            return false;
        }
        if (errno != EINTR) {
            error_ = errno;
            return false;
        }
    }
}

LineReader::Status LineReader::next(std::string& line) {
    line.clear();
    bool started = false;
    for (;;) {
        if (begin_ == end_) {
            // Once the end or an error has been seen, no further read is tried. An error returns
            // ReadError even in mid-line, and the partial line is dropped.
            if (endOfInput_ || error_ != 0 || !fill()) {
                if (error_ != 0) {
                    return Status::ReadError;
                }
                if (!started) {
                    return Status::End;
                }
                break;  // a last line without a line break
            }
        }
        // The previous line ended in '\r'. A '\n' at the start of new data completes that CRLF and
        // is skipped, so "a\r" followed by "\nb" in a second read gives the lines "a" and "b",
        // with no empty line between them.
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (buffer_[begin_] == '\n') {
                ++begin_;
                lastBreak_ = "\r\n";
                continue;
            }
        }
        // The count rises only when a line actually begins, so an input ending in a break has no
        // empty extra line. "x\n" gives one line, then End.
        if (!started) {
            started = true;
            ++lineNumber_;
            breakBefore_ = lastBreak_;
        }
        const char* data = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        std::size_t n = 0;
        while (n < available && data[n] != '\n' && data[n] != '\r') {
            ++n;
        }
        // The check runs before appending, so memory stays within kLongestLine. TooLong returns
        // without advancing begin_, which leaves those bytes unread in the buffer.
        if (line.size() + n > kLongestLine) {
            return Status::TooLong;
        }
        line.append(data, n);
        begin_ += n;
        if (n < available) {
            skipLineFeed_ = buffer_[begin_] == '\r';
            lastBreak_ = skipLineFeed_ ? "\r" : "\n";
            ++begin_;
            break;
        }
    }
    if (lineNumber_ == 1 && line.starts_with(kByteOrderMark)) {
        line.erase(0, kByteOrderMark.size());
    }
    return Status::Line;
}

}  // namespace roccalc::runs
