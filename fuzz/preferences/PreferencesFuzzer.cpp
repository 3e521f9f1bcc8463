// Feeds arbitrary bytes to the preference file reader. It must never crash or hang, and whatever
// it accepts must come back unchanged after being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/services/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto values = engine::ParsePreferences(text);
    if (!values) {
        return 0;
    }
    const auto reread = engine::ParsePreferences(engine::SerializePreferences(*values));
    if (!reread || *reread != *values) {
        std::abort();
    }
    return 0;
}
