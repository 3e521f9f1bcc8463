/*
 * Makes a uniquely named temporary folder and deletes it with its contents when the object ends.
 */
#include "support/TempDir.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "draughts-test-XXXXXX").string();
    // mkdtemp writes the final name into the buffer itself, so pattern holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
