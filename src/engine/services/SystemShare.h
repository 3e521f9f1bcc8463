#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What the system offers for handing something on: the clipboard, and a way to share a file (a
// browser's share sheet or download). The window backend installs one where it has them.
class SystemShare {
public:
    virtual ~SystemShare() = default;
    virtual bool CopyToClipboard(const std::string& text) = 0;
    // False when there is no way to share a file here; the caller then keeps it itself.
    virtual bool CanShareFiles() const = 0;
    virtual bool ShareFile(const std::string& name, const std::string& text) = 0;
};

// The process's share service (nullptr: none, nothing is copied or shared).
void SetSystemShare(std::shared_ptr<SystemShare> share);
// Through the installed service; every text copied is also recorded (for tests) and logged.
bool CopyToClipboard(const std::string& text);
bool CanShareFiles();
bool ShareFile(const std::string& name, const std::string& text);
const std::vector<std::string>& CopiedTexts();

}  // namespace engine
