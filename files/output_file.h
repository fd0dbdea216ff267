#pragma once

#include <string>
#include <string_view>

namespace roccalc::files {

// Writes `bytes` to the output a user named, as the standard tools do:
// - a regular file (or a new name) is replaced by a complete new file,
//   written aside in its folder, flushed and renamed over it, keeping the
//   old file's permission bits; the old file stays as it was on failure,
//   and a file we may not write is left alone;
// - a symbolic link is followed, and the file it names is replaced beside
//   itself (a dangling link gets its file created); in a shared sticky
//   folder (/tmp) only a link of the user's or the folder owner's is
//   followed, and another user's file is not replaced;
// - one of the program's own streams (/dev/stdout, /dev/fd/N, or the file
//   behind standard output or error) is written into at its position,
//   after what the program already wrote to it;
// - a device, FIFO or socket is opened and written straight, never replaced;
// - a directory is refused.
// Returns empty on success, else why nothing (or not all) was written, in
// words that start with what became of the old file.
std::string writeOutputFile(const std::string& path, std::string_view bytes);

// True when the two paths name one file that an output would replace: the
// same regular file (device and inode), or the same name before it exists.
// Devices, pipes and sockets can take several outputs and are never "the
// same file" here.
bool nameSameFile(const std::string& first, const std::string& second);

// True when the path names an existing device, FIFO or socket (through any
// links) or one of the program's own streams: a stream that takes bytes as
// they come, whatever its name ends in.
bool namesStream(const std::string& path);

}  // namespace roccalc::files
