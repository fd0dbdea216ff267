#pragma once

#include <string>

namespace roccalc::runs {

// The input of a replay or batch: FILE, or standard input for "-", open for
// as long as the object lives.
class InputFile {
  public:
    // Opens it; when it cannot be opened, the diagnostic is printed and
    // opened() is false.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool opened() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Its name in diagnostics.
    const std::string& name() const { return name_; }

  private:
    int fd_ = -1;
    bool owned_ = false;
    std::string name_;
};

// The program found standard input closed when it started (and put
// /dev/null there so no file takes its number): "-" is then refused in
// words, not read as an empty input.
void markStandardInputClosed();

}  // namespace roccalc::runs
