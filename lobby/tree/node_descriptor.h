#pragma once
// What a lobby pane's game tree holds apart from its items: per game (root) the betting
// structures met, and per structure the stakes or buy-ins met. Values are only ever added:
// the tree grows while the client runs.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lobby {

class CNodeDescriptor {
public:
    static constexpr int kNew = 3; // met by a merge since the last update
    static constexpr int kShown = 2;

    explicit CNodeDescriptor(std::string label);

    const std::string& Label() const { return m_label; }
    // A value not met before becomes new; one met before keeps its state, so meeting it
    // again puts nothing more on screen. True when the value is new.
    bool Meet(std::string_view value);
    int State(std::string_view value) const; // 0 when never met
    // The new values in the order met, which become shown.
    std::vector<std::string> TakeNew();

private:
    struct Value {
        std::string text;
        int state;
    };
    std::string m_label;
    std::vector<Value> m_values;
    std::unordered_map<std::string, size_t> m_index;
};

class CRootDescriptor {
public:
    static constexpr int kSlots = 16;

    std::string label;
    // The child with this label, made in the first free slot when missing; null when all
    // slots hold other labels.
    CNodeDescriptor* Child(std::string_view structure);
    const CNodeDescriptor* Slot(int i) const { return m_slots[size_t(i)].get(); }
    CNodeDescriptor* Slot(int i) { return m_slots[size_t(i)].get(); }

private:
    std::array<std::unique_ptr<CNodeDescriptor>, kSlots> m_slots;
};

// A value to show: under root, structure, the value's text.
struct NewTreeValue {
    int root;
    std::string structure;
    std::string value;
};

class CTreeDescriptors {
public:
    static constexpr int kRoots = 16;
    static constexpr int kMyTourneys = 15;

    // Roots 0-6 and 15 labelled as the lobby names its games; 7-14 unlabelled.
    CTreeDescriptors();

    CRootDescriptor& Root(int i) { return m_roots[size_t(i)]; }
    const CRootDescriptor& Root(int i) const { return m_roots[size_t(i)]; }
    // Files the value under the root by the structure the text names (a game code "HPL" or a
    // type "PL"). Nothing for a root out of range or a text that names no structure.
    void ClassifyNode(int root, std::string_view structureText, std::string_view value);
    bool HasNew() const { return m_pending > 0; }
    // Every new value, by root and slot; they become shown. Costs nothing when none is new.
    std::vector<NewTreeValue> TakeNew();

private:
    std::array<CRootDescriptor, kRoots> m_roots;
    int m_pending = 0;
};

// "Lim", "PL", "HL" or "NL" from a game code or a type text; "" when it names none.
std::string StructureOf(std::string_view text);
// The order of structures under a game: NL, PL, HL, Lim, then any other text.
int StructureRank(std::string_view label);
// What orders the values under a structure, largest first: the number of the text with every
// "$" removed ("$1/$2" counts as 1).
double ValueNumber(std::string_view value);

} // namespace lobby
