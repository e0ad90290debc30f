#pragma once
// What one merge hands to the GUI thread, made once and never changed: which list changed,
// the tree values it met and what the view must drop.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/tstring.h"
#include "lobby/core/ring_record.h"

enum class MergeFamily { kRing, kStt, kMtt };

// A value a merge met, for a pane's game tree: (game or list, structure, stakes or buy-in).
struct TreeValue {
    int pane = 0; // 0 real money, 1 STT, 2 MTT, 3 play money
    int root = 0; // game 0-5 or list 0-2
    TString structure;
    TString value;

    bool operator==(const TreeValue&) const = default;
};

struct MergeResult {
    MergeFamily family = MergeFamily::kRing;
    int list = 0; // game 0-5 or list 0-2
    int view = 0; // the current view when the list arrived
    bool full = false;
    // Ring lists redraw the play-money list of the same game too.
    bool alsoPlayMoney = false;
    // False: the list changed no row that is shown; what is shown stays. True: the view
    // refills from its family's map under the family lock, even to no rows at all. The result
    // carries no copy of the rows (copying thousands of rows per merge was a quarter of a
    // list's whole cost): the rows to show are the map's, all of them or those `listed`.
    bool hasRows = true;
    // Ring: the rows the lists show. A full list shows every row of the game's map; an update
    // shows only the rows it names (the others stay in the map), given as pointers into the
    // map, good while the game's generation is `generation`.
    bool listsAll = true;
    uint64_t generation = 0;
    std::vector<const LobbyListRecord*> listed;
    // Ring: how many of the message's rows were read, per money kind.
    int realRowCount = 0;
    int playRowCount = 0;
    std::vector<TreeValue> treeValues;
    // The ring game's player cache, or the STT list's detail cache, is out of date.
    bool emptyCache = false;
};

// Gathers a merge's tree values in the order met, leaving out repeats: a list of thousands of
// rows holds only a few values. Rows mostly share the storage of equal texts, so storage
// seen before answers first, and the texts themselves only for storage new to the merge.
class TreeValueCollector {
public:
    explicit TreeValueCollector(std::vector<TreeValue>& out) : m_out(out) {}
    // True when the value is new to this merge.
    bool Add(int pane, int root, const TString& structure, const TString& value);

private:
    struct Seen {
        int pane = -1;
        const char* structure = nullptr;
        const char* value = nullptr;
        bool operator==(const Seen&) const = default;
    };
    struct SeenHash {
        size_t operator()(const Seen& s) const;
    };
    struct Text {
        int pane;
        std::string_view structure;
        std::string_view value;
        bool operator==(const Text&) const = default;
    };
    struct TextHash {
        size_t operator()(const Text& t) const;
    };
    std::vector<TreeValue>& m_out;
    std::unordered_set<Seen, SeenHash> m_seen;
    // Storage seen lately, by a hash of its addresses: every entry is in m_seen too.
    static constexpr int kRecentBits = 8;
    std::vector<Seen> m_recent = std::vector<Seen>(size_t(1) << kRecentBits);
    // Views of the texts in m_out, which never moves them: TString keeps its characters.
    std::unordered_set<Text, TextHash> m_texts;
    std::vector<TString> m_held;
};

// Results waiting for the GUI thread, one per list. A newer result replaces a waiting one but
// keeps what the reader would otherwise lose: its tree values and a cache to empty.
class PendingMergeResults {
public:
    // True when nothing was waiting for the list: the caller then asks for one redraw.
    bool Put(std::shared_ptr<const MergeResult> result);
    // The waiting result of the list, or null.
    std::shared_ptr<const MergeResult> Take(MergeFamily family, int list);

private:
    std::mutex m_lock;
    std::map<std::pair<MergeFamily, int>, std::shared_ptr<const MergeResult>> m_waiting;
};

// Whether a redraw of `view` touches the current view: the same view, or with alsoPlayMoney
// the play-money view of the same ring game (view + 13); view -1 is any.
bool RefreshApplies(int currentView, int view, bool alsoPlayMoney);
