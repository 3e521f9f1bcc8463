#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace draughts {

// Option labels of one drop-down list by key, in the order they were added: the position of a
// label in the list equals its key.
using LabelTable = std::vector<std::pair<std::int32_t, std::string>>;

// The label tables of the settings page, one per option, keyed by the value of the option's enum.
// Created on first use; frame thread only.
class DataConst {
public:
    static DataConst& Instance();

    const LabelTable& PlayasValues() const { return playasValues_; }
    void SetPlayasValues(LabelTable table) { playasValues_ = std::move(table); }
    const LabelTable& BoardSizeValues() const { return boardSizeValues_; }
    void SetBoardSizeValues(LabelTable table) { boardSizeValues_ = std::move(table); }
    const LabelTable& CaptureValues() const { return captureValues_; }
    void SetCaptureValues(LabelTable table) { captureValues_ = std::move(table); }
    const LabelTable& RuleValues() const { return ruleValues_; }
    void SetRuleValues(LabelTable table) { ruleValues_ = std::move(table); }
    const LabelTable& KingValues() const { return kingValues_; }
    void SetKingValues(LabelTable table) { kingValues_ = std::move(table); }

    // A shown label back to its key; a label that is not in the table gives 0.
    std::int32_t getPlayasIndex(std::string_view value) const;
    std::int32_t getBoardSizeIndex(std::string_view value) const;
    std::int32_t getCaptureIndex(std::string_view value) const;
    std::int32_t getRuleIndex(std::string_view value) const;
    std::int32_t getKingIndex(std::string_view value) const;

    // The key of the first entry whose label equals `text` exactly (case-sensitive), else 0.
    static std::int32_t KeyByValue(const LabelTable& table, std::string_view text);

    // The labels of a table in its order, as a drop-down list shows them.
    static std::vector<std::string> Labels(const LabelTable& table);

private:
    DataConst();

    LabelTable playasValues_;
    LabelTable boardSizeValues_;
    LabelTable captureValues_;
    LabelTable ruleValues_;
    LabelTable kingValues_;
};

}  // namespace draughts
