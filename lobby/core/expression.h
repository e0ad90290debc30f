#pragma once
// The filter of a lobby list control: one term per filtered column; a row shows when every
// term the control checks accepts that column's text.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "framework/tstring.h"

class CExpItem {
public:
    // Operation codes; any other code never accepts.
    static constexpr int kNone = 0;
    static constexpr int kEquals = 4;
    static constexpr int kDiffers = 5;
    static constexpr int kBeginsWith = 6;
    static constexpr int kContains = 7;
    static constexpr int kLacks = 8;
    static constexpr int kEndsWith = 9;
    static constexpr int kNumberEquals = 11;
    static constexpr int kNumberDiffers = 12;
    static constexpr int kNumberBelow = 13;
    static constexpr int kNumberAbove = 14;
    static constexpr int kNumberInRange = 15;
    static constexpr int kNumberOutOfRange = 16;
    // Longer texts fail every test but kNone.
    static constexpr uint32_t kMaxText = 128;

    CExpItem() = default;
    virtual ~CExpItem() = default;

    // A null operand keeps the one stored; an empty one leaves none.
    void Set(int operation, const char* operand, int first, int second);
    bool Matches(const char* text) const;
    bool Matches(const TString& text) const;

    int Operation() const { return m_operation; }

private:
    bool Matches(const char* text, uint32_t length) const;

    int m_operation = kNone;
    std::string m_operand; // lower case; empty means none
    int m_first = 0;
    int m_second = 0;
};

class CExpression {
public:
    static constexpr int kTerms = 10;

    CExpression() = default;
    virtual ~CExpression() = default;

    CExpItem& Term(int i) { return m_terms.at(static_cast<size_t>(i)); }
    const CExpItem& Term(int i) const { return m_terms.at(static_cast<size_t>(i)); }
    // Term i tests column i, in order, up to the first that rejects; columns past the last
    // term are not tested.
    bool Matches(std::span<const TString> columns) const;

private:
    std::array<CExpItem, kTerms> m_terms;
};
