/*
 * Remembers which values have been met under each game and betting structure, and hands each one
 * out once for display. ClassifyNode turns a text into a structure, finds or makes its slot and
 * counts a first meeting in m_pending. TakeNew collects those values, marks them shown and sets
 * the count back to zero.
 */
#include "lobby/tree/node_descriptor.h"

#include "lobby/lists/sort_text.h"

namespace lobby {

CNodeDescriptor::CNodeDescriptor(std::string label) : m_label(std::move(label))
{
    m_index.reserve(17);
}

bool CNodeDescriptor::Meet(std::string_view value)
{
    std::string key(value);
    if (m_index.count(key))
        return false;
    // The index keeps positions in m_values, which stay right because values are only appended and
    // never removed or reordered.
    m_index.emplace(key, m_values.size());
    m_values.push_back(Value{std::move(key), kNew});
    return true;
}

int CNodeDescriptor::State(std::string_view value) const
{
    const auto it = m_index.find(std::string(value));
    return it == m_index.end() ? 0 : m_values[it->second].state;
}

std::vector<std::string> CNodeDescriptor::TakeNew()
{
    std::vector<std::string> out;
    for (Value& v : m_values) {
        if (v.state == kNew)
            out.push_back(v.text);
        v.state = kShown;
    }
    return out;
}

CNodeDescriptor* CRootDescriptor::Child(std::string_view structure)
{
    // Slots fill from the front without gaps, so the first empty one proves the label is missing.
    // CTreeDescriptors::TakeNew stops at an empty slot for the same reason.
    for (auto& slot : m_slots) {
        if (!slot) {
            slot = std::make_unique<CNodeDescriptor>(std::string(structure));
            return slot.get();
        }
        if (slot->Label() == structure)
            return slot.get();
    }
    return nullptr;
}

CTreeDescriptors::CTreeDescriptors()
{
    static const char* const kLabels[] = {"Holdem", "Omaha",      "Omaha H/L",    "Badugi",
                                          "7 Card", "7 Card H/L", "Poker Vendrix"};
    for (size_t i = 0; i < std::size(kLabels); ++i)
        m_roots[i].label = kLabels[i];
    m_roots[kMyTourneys].label = "My Tourneys";
}

void CTreeDescriptors::ClassifyNode(int root, std::string_view structureText, std::string_view value)
{
    if (root < 0 || root >= kRoots)
        return;
    const std::string structure = StructureOf(structureText);
    if (structure.empty())
        return;
    // The slot is made even when the value is empty, but it yields nothing to show until a real
    // value is met.
    CNodeDescriptor* child = m_roots[size_t(root)].Child(structure);
    if (child && !value.empty() && child->Meet(value))
        ++m_pending;
}

std::vector<NewTreeValue> CTreeDescriptors::TakeNew()
{
    std::vector<NewTreeValue> out;
    if (m_pending == 0)
        return out;
    for (int r = 0; r < kRoots; ++r) {
        for (int i = 0; i < CRootDescriptor::kSlots; ++i) {
            CNodeDescriptor* slot = m_roots[size_t(r)].Slot(i);
            if (!slot)
                break;
            for (std::string& v : slot->TakeNew())
                out.push_back(NewTreeValue{r, slot->Label(), std::move(v)});
        }
    }
    m_pending = 0;
    return out;
}

std::string StructureOf(std::string_view s)
{
    if (s.size() > 2) {
        if (s.substr(0, 3) == "Lim")
            return "Lim";
        // A game code carries its structure in the second and third characters: "HPL" gives "PL",
        // and "HST" gives "ST", which becomes "Lim" below.
        s = s.substr(1, 2);
    } else if (s.size() < 2) {
        return "";
    }
    if (s == "ST")
        return "Lim";
    if (s == "PL" || s == "HL" || s == "NL")
        return std::string(s);
    return "";
}

int StructureRank(std::string_view label)
{
    static const std::string_view kOrder[] = {"NL", "PL", "HL", "Lim"};
    for (size_t i = 0; i < std::size(kOrder); ++i)
        if (label == kOrder[i])
            return int(i);
    return int(std::size(kOrder));
}

double ValueNumber(std::string_view value)
{
    return DollarFreeNumber(value);
}

} // namespace lobby
