#include "lobby/core/expression.h"

#include <cstring>
#include <string_view>

#include "framework/leading_number.h"

namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

void CExpItem::Set(int operation, const char* operand, int first, int second)
{
    m_operation = operation;
    m_first = first;
    m_second = second;
    if (!operand)
        return;
    m_operand.assign(operand);
    for (char& c : m_operand)
        c = Lower(c);
}

bool CExpItem::Matches(const char* text) const
{
    return Matches(text, text ? static_cast<uint32_t>(std::strlen(text)) : 0);
}

bool CExpItem::Matches(const TString& text) const
{
    // As a C string: a zero inside the text ends it, as it does for the control's own texts.
    return Matches(text.c_str());
}

bool CExpItem::Matches(const char* text, uint32_t length) const
{
    if (m_operation == kNone)
        return true;
    if (!text || length == 0 || length > kMaxText)
        return false;
    char buffer[kMaxText];
    for (uint32_t i = 0; i < length; ++i)
        buffer[i] = Lower(text[i]);
    const std::string_view lowered(buffer, length);
    const std::string_view operand(m_operand);
    if (m_operation >= kEquals && m_operation <= kEndsWith && operand.empty())
        return false;
    const int32_t number = LeadingInt(buffer, length);
    switch (m_operation) {
    case kEquals: return lowered == operand;
    case kDiffers: return lowered != operand;
    case kBeginsWith: return lowered.starts_with(operand);
    case kContains: return lowered.find(operand) != std::string_view::npos;
    case kLacks: return lowered.find(operand) == std::string_view::npos;
    case kEndsWith: return lowered.ends_with(operand);
    case kNumberEquals: return number == m_first;
    case kNumberDiffers: return number != m_first;
    case kNumberBelow: return number < m_first;
    case kNumberAbove: return number > m_first;
    case kNumberInRange: return m_first <= number && number <= m_second;
    case kNumberOutOfRange: return number < m_first || number > m_second;
    default: return false;
    }
}

bool CExpression::Matches(std::span<const TString> columns) const
{
    const size_t n = columns.size() < m_terms.size() ? columns.size() : m_terms.size();
    for (size_t i = 0; i < n; ++i)
        if (!m_terms[i].Matches(columns[i]))
            return false;
    return true;
}
