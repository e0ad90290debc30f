/*
 * Gathers the distinct tree values of a merge and holds finished results until they are taken. The
 * collector asks three questions in rising order of cost: a recent-address cache, a set of
 * addresses, then a set of texts. The pending results keep one entry per family and list under one
 * lock, so a burst of lists folds into a single redraw.
 */
#include "lobby/core/merge_result.h"

namespace {

constexpr int kPlayMoneyViewOffset = 13;

} // namespace

size_t TreeValueCollector::SeenHash::operator()(const Seen& s) const
{
    const std::hash<const void*> h;
    return h(s.structure) * 31 + h(s.value) * 7 + size_t(s.pane);
}

size_t TreeValueCollector::TextHash::operator()(const Text& t) const
{
    const std::hash<std::string_view> h;
    return h(t.structure) * 31 + h(t.value) * 7 + size_t(t.pane);
}

bool TreeValueCollector::Add(int pane, int root, const TString& structure, const TString& value)
{
    // Pooled texts share storage, so a list's thousands of rows hold a few storage pairs: a
    // small cache by address answers most rows without the set's hashing.
    const Seen seen{pane, structure.c_str(), value.c_str()};
    constexpr uint64_t kMix = 0x9E3779B97F4A7C15u;
    const uint64_t mixed = ((uint64_t(reinterpret_cast<uintptr_t>(seen.structure)) * kMix) ^
                            uint64_t(reinterpret_cast<uintptr_t>(seen.value)) ^ uint64_t(pane)) *
                           kMix;
    // The top 8 bits of the product pick one of 256 slots. Two pairs that share a slot just
    // displace each other, and the set below still answers for both.
    const size_t slot = size_t(mixed >> (64 - kRecentBits));
    if (m_recent[slot] == seen)
        return false;
    m_recent[slot] = seen;
    if (!m_seen.insert(seen).second)
        return false;
    // New storage may still hold known characters, so the pane and both texts are compared by
    // content before the value counts as new.
    const Text text{pane, std::string_view(structure.c_str(), structure.length()),
                    std::string_view(value.c_str(), value.length())};
    if (m_texts.count(text)) {
        // Its storage is held, so that no later text can take its address while it is seen.
        m_held.push_back(structure);
        m_held.push_back(value);
        return false;
    }
    m_out.push_back({pane, root, structure, value});
    const TreeValue& kept = m_out.back();
    // The views are taken from the copy in m_out, not from the arguments, which the caller may
    // change or free after the call.
    m_texts.insert({pane, std::string_view(kept.structure.c_str(), kept.structure.length()),
                    std::string_view(kept.value.c_str(), kept.value.length())});
    return true;
}

bool PendingMergeResults::Put(std::shared_ptr<const MergeResult> result)
{
    if (!result)
        return false;
    const std::lock_guard<std::mutex> lock(m_lock);
    std::shared_ptr<const MergeResult>& slot = m_waiting[{result->family, result->list}];
    if (!slot) {
        slot = std::move(result);
        return true;
    }
    // Waiting results are const, so the two are folded into a fresh copy of the newer one. Older
    // tree values go first, which keeps the order met; a value found by both merges stays in
    // twice.
    auto merged = std::make_shared<MergeResult>(*result);
    const MergeResult& older = *slot;
    merged->treeValues = older.treeValues;
    merged->treeValues.insert(merged->treeValues.end(), result->treeValues.begin(), result->treeValues.end());
    merged->emptyCache = older.emptyCache || result->emptyCache;
    merged->full = older.full || result->full;
    // A newer result that changes no listed row leaves the older one's rows to show.
    if (!result->hasRows && older.hasRows) {
        merged->hasRows = true;
        merged->realRowCount = older.realRowCount;
        merged->playRowCount = older.playRowCount;
        merged->listsAll = older.listsAll;
        merged->generation = older.generation;
        merged->listed = older.listed;
    }
    slot = std::move(merged);
    return false;
}

std::shared_ptr<const MergeResult> PendingMergeResults::Take(MergeFamily family, int list)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_waiting.find({family, list});
    if (it == m_waiting.end())
        return nullptr;
    std::shared_ptr<const MergeResult> result = std::move(it->second);
    // With the entry gone, the next Put for this list returns true and so asks for a new redraw.
    m_waiting.erase(it);
    return result;
}

bool RefreshApplies(int currentView, int view, bool alsoPlayMoney)
{
    if (view == -1 || currentView == view)
        return true;
    // With the flag set, a redraw of view 2 also applies while view 15 is current (2 + 13); a
    // redraw of view 15 does not reach view 2.
    return alsoPlayMoney && currentView == view + kPlayMoneyViewOffset;
}
