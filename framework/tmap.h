#pragma once
// Ordered map: a red-black tree with its own sentinel per map (no state shared between maps,
// so maps on different threads need no lock) and a duplicates flag chosen at run time.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

struct TMapNodeBase {
    TMapNodeBase* left;
    TMapNodeBase* parent;
    TMapNodeBase* right;
    uint8_t color;
};

inline constexpr uint8_t kMapRed = 0;
inline constexpr uint8_t kMapBlack = 1;

// Tree walking and rebalancing, shared by every instance. The head node stands for end():
// its parent is the root, its left the leftmost node and its right the rightmost node.
TMapNodeBase* TMapNext(TMapNodeBase* node, const TMapNodeBase* nil);
TMapNodeBase* TMapPrev(TMapNodeBase* node, const TMapNodeBase* nil);
void TMapLinkAndRebalance(TMapNodeBase* node, TMapNodeBase* parent, bool asLeft, TMapNodeBase* head, TMapNodeBase* nil);
// Unlinks the node from the tree and restores the red-black properties; the node is not freed.
void TMapUnlinkAndRebalance(TMapNodeBase* node, TMapNodeBase* head, TMapNodeBase* nil);

// Strings order as their Compare does (unsigned bytes, shorter first), everything else by <.
template <class K>
struct TMapLess {
    bool operator()(const K& a, const K& b) const
    {
        if constexpr (requires {
                          a.Compare(b);
                          a.c_str();
                          a.length();
                      }) {
            // Inline here: lookups compare a key at every level of the tree.
            const auto la = a.length();
            const auto lb = b.length();
            const int c = std::memcmp(a.c_str(), b.c_str(), la < lb ? la : lb);
            return c < 0 || (c == 0 && la < lb);
        } else if constexpr (requires { a.Compare(b); }) {
            return a.Compare(b) < 0;
        } else {
            return a < b;
        }
    }
};

template <class K, class V, class Less = TMapLess<K>>
class TMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = uint32_t;

private:
    struct Node : TMapNodeBase {
        template <class... A>
        explicit Node(A&&... args) : TMapNodeBase{}, entry(std::forward<A>(args)...)
        {}
        value_type entry;
    };

    template <bool Const>
    class Iter {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = TMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;

        Iter() = default;
        Iter(TMapNodeBase* node, const TMapNodeBase* nil) : m_node(node), m_nil(nil) {}
        template <bool C = Const, class = std::enable_if_t<C>>
        Iter(const Iter<false>& other) : m_node(other.m_node), m_nil(other.m_nil)
        {}

        reference operator*() const { return static_cast<Node*>(m_node)->entry; }
        pointer operator->() const { return &static_cast<Node*>(m_node)->entry; }
        Iter& operator++()
        {
            m_node = TMapNext(m_node, m_nil);
            return *this;
        }
        Iter operator++(int)
        {
            Iter old = *this;
            ++*this;
            return old;
        }
        Iter& operator--()
        {
            m_node = TMapPrev(m_node, m_nil);
            return *this;
        }
        Iter operator--(int)
        {
            Iter old = *this;
            --*this;
            return old;
        }
        friend bool operator==(const Iter& a, const Iter& b) { return a.m_node == b.m_node; }

        TMapNodeBase* NodePtr() const { return m_node; }

    private:
        friend class TMap;
        friend class Iter<!Const>;
        TMapNodeBase* m_node = nullptr;
        const TMapNodeBase* m_nil = nullptr;
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    // Duplicates allowed: operator[] then adds an entry on every call. Maps kept by name must
    // be unique: use TUniqueMap (or pass false).
    TMap() : TMap(true) {}
    explicit TMap(bool allowDuplicates) : m_head(new TMapNodeBase), m_allowDuplicates(allowDuplicates)
    {
        m_nil = TMapNodeBase{nullptr, nullptr, nullptr, kMapBlack};
        ResetHead();
    }
    TMap(const TMap& other) : TMap(other.m_allowDuplicates) { CopyFrom(other); }
    TMap& operator=(const TMap& other)
    {
        if (this != &other) {
            Clear();
            m_allowDuplicates = other.m_allowDuplicates;
            CopyFrom(other);
        }
        return *this;
    }
    ~TMap()
    {
        Clear();
        delete m_head;
    }

    bool AllowsDuplicates() const { return m_allowDuplicates; }
    size_type size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    iterator begin() { return iterator(m_head->left, &m_nil); }
    iterator end() { return iterator(m_head, &m_nil); }
    const_iterator begin() const { return const_iterator(m_head->left, &m_nil); }
    const_iterator end() const { return const_iterator(m_head, &m_nil); }

    std::pair<iterator, bool> Insert(const value_type& entry) { return Emplace(entry.first, entry.second); }

    // Finds the place by key first, so no node is built when a unique key exists already.
    template <class KK, class VV>
    std::pair<iterator, bool> Emplace(KK&& key, VV&& value)
    {
        // A key beyond the last entry goes straight after it: filling a map from sorted
        // input then costs no descent at all.
        if (m_count != 0 && m_less(KeyOf(m_head->right), key))
            return {Link(m_head->right, false, std::forward<KK>(key), std::forward<VV>(value)), true};
        TMapNodeBase* parent = m_head;
        TMapNodeBase* x = Root();
        bool left = true;
        while (x != &m_nil) {
            parent = x;
            left = m_less(key, KeyOf(x));
            x = left ? x->left : x->right;
        }
        if (!m_allowDuplicates) {
            TMapNodeBase* candidate = parent;
            if (left) {
                if (candidate == m_head->left)
                    return {Link(parent, left, std::forward<KK>(key), std::forward<VV>(value)), true};
                candidate = TMapPrev(candidate, &m_nil);
            }
            if (!m_less(KeyOf(candidate), key))
                return {iterator(candidate, &m_nil), false};
        }
        return {Link(parent, left, std::forward<KK>(key), std::forward<VV>(value)), true};
    }

    V& operator[](const K& key) { return Emplace(key, V()).first->second; }

    iterator Find(const K& key) { return iterator(FindNode(key), &m_nil); }
    const_iterator Find(const K& key) const { return const_iterator(FindNode(key), &m_nil); }
    iterator LowerBound(const K& key) { return iterator(LowerNode(key), &m_nil); }
    const_iterator LowerBound(const K& key) const { return const_iterator(LowerNode(key), &m_nil); }
    iterator UpperBound(const K& key) { return iterator(UpperNode(key), &m_nil); }
    const_iterator UpperBound(const K& key) const { return const_iterator(UpperNode(key), &m_nil); }
    std::pair<iterator, iterator> EqualRange(const K& key) { return {LowerBound(key), UpperBound(key)}; }
    std::pair<const_iterator, const_iterator> EqualRange(const K& key) const
    {
        return {LowerBound(key), UpperBound(key)};
    }

    // Lower bound against a key given as bytes, so a lookup needs no temporary string.
    const_iterator LowerBoundKey(const char* chars, uint32_t length) const requires requires(const K& k)
    {
        k.CompareAt(0u, 0u, chars, length);
    }
    {
        TMapNodeBase* y = m_head;
        for (TMapNodeBase* x = Root(); x != &m_nil;) {
            const K& k = KeyOf(x);
            if (k.CompareAt(0, k.length(), chars, length) >= 0) {
                y = x;
                x = x->left;
            } else {
                x = x->right;
            }
        }
        return const_iterator(y, &m_nil);
    }

    iterator Erase(const_iterator pos)
    {
        TMapNodeBase* node = pos.m_node;
        if (node == m_head)
            return end();
        TMapNodeBase* next = TMapNext(node, &m_nil);
        TMapUnlinkAndRebalance(node, m_head, &m_nil);
        delete static_cast<Node*>(node);
        --m_count;
        return iterator(next, &m_nil);
    }

    iterator EraseRange(const_iterator first, const_iterator last)
    {
        if (first.m_node == m_head->left && last.m_node == m_head) {
            if (m_count != 0) {
                FreeSubtree(Root());
                ResetHead();
            }
            return end();
        }
        while (first != last)
            first = Erase(first);
        return iterator(last.m_node, &m_nil);
    }

    void Clear() { EraseRange(begin(), end()); }

private:
    TMapNodeBase* Root() const { return m_head->parent; }
    static const K& KeyOf(const TMapNodeBase* node) { return static_cast<const Node*>(node)->entry.first; }

    void ResetHead()
    {
        m_head->parent = &m_nil;
        m_head->left = m_head;
        m_head->right = m_head;
        m_head->color = kMapRed;
        m_count = 0;
    }

    template <class KK, class VV>
    iterator Link(TMapNodeBase* parent, bool left, KK&& key, VV&& value)
    {
        Node* node = new Node(std::forward<KK>(key), std::forward<VV>(value));
        ++m_count;
        TMapLinkAndRebalance(node, parent, parent == m_head || left, m_head, &m_nil);
        return iterator(node, &m_nil);
    }

    TMapNodeBase* LowerNode(const K& key) const
    {
        TMapNodeBase* y = m_head;
        for (TMapNodeBase* x = Root(); x != &m_nil;) {
            if (!m_less(KeyOf(x), key)) {
                y = x;
                x = x->left;
            } else {
                x = x->right;
            }
        }
        return y;
    }

    TMapNodeBase* UpperNode(const K& key) const
    {
        TMapNodeBase* y = m_head;
        for (TMapNodeBase* x = Root(); x != &m_nil;) {
            if (m_less(key, KeyOf(x))) {
                y = x;
                x = x->left;
            } else {
                x = x->right;
            }
        }
        return y;
    }

    TMapNodeBase* FindNode(const K& key) const
    {
        TMapNodeBase* y = LowerNode(key);
        return (y == m_head || m_less(key, KeyOf(y))) ? m_head : y;
    }

    // Right subtree by recursion, then down the left side: depth stays within the tree height.
    void FreeSubtree(TMapNodeBase* x)
    {
        while (x != &m_nil) {
            FreeSubtree(x->right);
            TMapNodeBase* left = x->left;
            delete static_cast<Node*>(x);
            x = left;
        }
    }

    TMapNodeBase* CloneSubtree(const TMapNodeBase* src, TMapNodeBase* parent, const TMapNodeBase* srcNil)
    {
        if (src == srcNil)
            return &m_nil;
        Node* node = new Node(static_cast<const Node*>(src)->entry);
        node->color = src->color;
        node->parent = parent;
        node->left = &m_nil;
        node->right = &m_nil;
        try {
            node->left = CloneSubtree(src->left, node, srcNil);
            node->right = CloneSubtree(src->right, node, srcNil);
        } catch (...) {
            FreeSubtree(node);
            throw;
        }
        return node;
    }

    void CopyFrom(const TMap& other)
    {
        if (other.m_count == 0)
            return;
        TMapNodeBase* root = CloneSubtree(other.Root(), m_head, &other.m_nil);
        m_head->parent = root;
        TMapNodeBase* x = root;
        while (x->left != &m_nil)
            x = x->left;
        m_head->left = x;
        x = root;
        while (x->right != &m_nil)
            x = x->right;
        m_head->right = x;
        m_count = other.m_count;
    }

    [[no_unique_address]] Less m_less;
    TMapNodeBase* m_head;
    TMapNodeBase m_nil;
    bool m_allowDuplicates;
    size_type m_count = 0;
};

// A map whose keys are unique: what every map kept by name (windows, panes, tables) must be,
// so that assigning through operator[] twice replaces rather than adds.
template <class K, class V, class Less = TMapLess<K>>
class TUniqueMap : public TMap<K, V, Less> {
public:
    TUniqueMap() : TMap<K, V, Less>(false) {}
};
