/*
 * Links nodes in a ring through a head that holds no value, so inserting and erasing need no
 * special case for the ends or for an empty list. Iterators are bare link pointers, with end()
 * pointing at the head, and stay valid until their own element is erased. TSyncList wraps such a
 * list and a counter and takes one lock in each of its methods, so a single call is atomic but a
 * sequence of calls is not.
 */
#pragma once
// The framework's doubly linked list (an empty list is its head linked to itself) and the
// locked list of the connection threads' outgoing queues.
#include <cstdint>
#include <utility>

#include "framework/sync_lock.h"

template <class T>
class TList {
    struct Link {
        Link* next;
        Link* prev;
    };
    struct Node : Link {
        T value;
    };

public:
    class iterator {
    public:
        iterator() = default;
        explicit iterator(Link* l) : m_link(l) {}
        T& operator*() const { return static_cast<Node*>(m_link)->value; }
        T* operator->() const { return &static_cast<Node*>(m_link)->value; }
        iterator& operator++()
        {
            m_link = m_link->next;
            return *this;
        }
        iterator& operator--()
        {
            m_link = m_link->prev;
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        friend class TList;
        Link* m_link = nullptr;
    };

    TList() { m_head.next = m_head.prev = &m_head; }
    ~TList() { Clear(); }
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;

    iterator begin() { return iterator(m_head.next); }
    iterator end() { return iterator(&m_head); }
    bool Empty() const { return m_head.next == &m_head; }
    // The list must not be empty: the head is not a Node and has no value to return.
    T& Front() { return static_cast<Node*>(m_head.next)->value; }

    iterator Insert(iterator before, T value)
    {
        Link* at = before.m_link;
        // The node is built before any link changes, so a throwing allocation leaves the list as
        // it was.
        Node* n = new Node{{at, at->prev}, std::move(value)};
        at->prev->next = n;
        at->prev = n;
        return iterator(n);
    }
    void PushBack(T value) { Insert(end(), std::move(value)); }
    void PushFront(T value) { Insert(begin(), std::move(value)); }

    // Removes the element and returns the one after it.
    iterator Erase(iterator it)
    {
        // Must not be end(), whose link is the head inside the list object.
        Link* l = it.m_link;
        Link* next = l->next;
        l->prev->next = next;
        next->prev = l->prev;
        delete static_cast<Node*>(l);
        return iterator(next);
    }
    void Clear()
    {
        while (!Empty())
            Erase(begin());
    }

private:
    Link m_head;
};

template <class T>
class TSyncList {
public:
    void Push(T value, bool front)
    {
        TSyncLok lock(m_section);
        if (front)
            m_list.PushFront(std::move(value));
        else
            m_list.PushBack(std::move(value));
        ++m_count;
    }
    // Copies the front element; false when empty.
    bool PeekFront(T& out)
    {
        TSyncLok lock(m_section);
        if (m_list.Empty())
            return false;
        out = m_list.Front();
        return true;
    }
    // Moves the value out before Erase destroys its node. After a PeekFront another thread may pop
    // first, so the element removed can differ from the one seen.
    bool PopFront(T& out)
    {
        TSyncLok lock(m_section);
        if (m_list.Empty())
            return false;
        out = std::move(m_list.Front());
        m_list.Erase(m_list.begin());
        --m_count;
        return true;
    }
    uint32_t Count()
    {
        TSyncLok lock(m_section);
        return m_count;
    }
    void Clear()
    {
        TSyncLok lock(m_section);
        m_list.Clear();
        m_count = 0;
    }

private:
    TCritSec m_section;
    TList<T> m_list;
    uint32_t m_count = 0;
};
