/*
 * Holds the option labels of the settings page and turns a shown label back into its key. The
 * constructor fills the tables, and each per-option getter hands its own table to the shared
 * linear search in KeyByValue.
 */
#include "settings/DataConst.h"

namespace draughts {

DataConst& DataConst::Instance() {
    static DataConst instance;
    return instance;
}

// Keys run from 0 in step with the positions, so a position in Labels() can serve as the key; keep
// the two aligned when adding an entry.
DataConst::DataConst() {
    playasValues_ = {{0, "First"}, {1, "Second"}};
    boardSizeValues_ = {{0, "6x6"}, {1, "8x8"}, {2, "10x10"}};
    captureValues_ = {{0, "Mandatory"}, {1, "Mandatory Choose Any"}, {2, "Not Mandatory"}};
    ruleValues_ = {{0, "American Standard"}, {1, "International"}, {2, "Custom Rules"}};
    kingValues_ = {{0, "No Flying"}, {1, "Flying"}, {2, "Flying but stop after capture"}};
}

std::int32_t DataConst::KeyByValue(const LabelTable& table, std::string_view text) {
    for (const auto& [key, label] : table) {
        if (label == text) {
            return key;
        }
    }
    // An unknown label cannot be told apart from the entry with key 0: in the board size table
    // "12x12" yields 0 just as "6x6" does.
    return 0;
}

std::vector<std::string> DataConst::Labels(const LabelTable& table) {
    std::vector<std::string> labels;
    labels.reserve(table.size());
    for (const auto& entry : table) {
        labels.push_back(entry.second);
    }
    return labels;
}

std::int32_t DataConst::getPlayasIndex(std::string_view value) const {
    return KeyByValue(playasValues_, value);
}
std::int32_t DataConst::getBoardSizeIndex(std::string_view value) const {
    return KeyByValue(boardSizeValues_, value);
}
std::int32_t DataConst::getCaptureIndex(std::string_view value) const {
    return KeyByValue(captureValues_, value);
}
std::int32_t DataConst::getRuleIndex(std::string_view value) const {
    return KeyByValue(ruleValues_, value);
}
std::int32_t DataConst::getKingIndex(std::string_view value) const {
    return KeyByValue(kingValues_, value);
}

}  // namespace draughts
