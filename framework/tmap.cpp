/*
 * Walks and rebalances the red-black tree behind the map without knowing its key or value types.
 * The caller finds the insertion place; the link and unlink functions then attach or detach the
 * node, keep the head's root, leftmost and rightmost links current, and restore the colours by
 * rotation. Missing children point to a black sentinel, nil, and the head is a red node whose
 * parent is the root. The root must be black between calls, because stepping back tells the head
 * from the root by colour.
 */
#include "framework/tmap.h"

namespace {

// The head is the only red node whose parent is the root (or nil, in an empty map).
bool IsHead(const TMapNodeBase* node, const TMapNodeBase* nil)
{
    // The root passes the parent test as well, since it and the head are each other's parent; only
    // the colour tells them apart.
    return node->color == kMapRed && (node->parent == nil || node->parent->parent == node);
}

TMapNodeBase* Leftmost(TMapNodeBase* x, const TMapNodeBase* nil)
{
    while (x->left != nil)
        x = x->left;
    return x;
}

TMapNodeBase* Rightmost(TMapNodeBase* x, const TMapNodeBase* nil)
{
    while (x->right != nil)
        x = x->right;
    return x;
}

void RotateLeft(TMapNodeBase* x, TMapNodeBase* head, TMapNodeBase* nil)
{
    TMapNodeBase* y = x->right;
    x->right = y->left;
    // nil's parent is left alone because EraseFixup may be standing on nil and needs that link.
    if (y->left != nil)
        y->left->parent = x;
    y->parent = x->parent;
    // The root is tested first: its parent is the head, whose left and right are the leftmost and
    // rightmost nodes, not children.
    if (x == head->parent)
        head->parent = y;
    else if (x == x->parent->left)
        x->parent->left = y;
    else
        x->parent->right = y;
    y->left = x;
    x->parent = y;
}

void RotateRight(TMapNodeBase* x, TMapNodeBase* head, TMapNodeBase* nil)
{
    TMapNodeBase* y = x->left;
    x->left = y->right;
    if (y->right != nil)
        y->right->parent = x;
    y->parent = x->parent;
    if (x == head->parent)
        head->parent = y;
    else if (x == x->parent->right)
        x->parent->right = y;
    else
        x->parent->left = y;
    y->right = x;
    x->parent = y;
}

void Transplant(TMapNodeBase* u, TMapNodeBase* v, TMapNodeBase* head)
{
    if (u == head->parent)
        head->parent = v;
    else if (u == u->parent->left)
        u->parent->left = v;
    else
        u->parent->right = v;
    v->parent = u->parent; // also on nil: the fix-up below walks up from it
}

// x's side is one black node short. A pass either recolours the sibling and moves the shortage up
// to p, or settles it with a rotation and ends the loop by setting x to the root. A red x simply
// turns black at the end.
void EraseFixup(TMapNodeBase* x, TMapNodeBase* head, TMapNodeBase* nil)
{
    while (x != head->parent && x->color == kMapBlack) {
        TMapNodeBase* p = x->parent;
        if (x == p->left) {
            TMapNodeBase* w = p->right;
            if (w->color == kMapRed) {
                w->color = kMapBlack;
                p->color = kMapRed;
                RotateLeft(p, head, nil);
                w = p->right;
            }
            if (w->left->color == kMapBlack && w->right->color == kMapBlack) {
                w->color = kMapRed;
                x = p;
            } else {
                // The final rotation needs a red far child; if only the near one is red, this
                // rotation moves the red outwards.
                if (w->right->color == kMapBlack) {
                    w->left->color = kMapBlack;
                    w->color = kMapRed;
                    RotateRight(w, head, nil);
                    w = p->right;
                }
                w->color = p->color;
                p->color = kMapBlack;
                w->right->color = kMapBlack;
                RotateLeft(p, head, nil);
                x = head->parent;
            }
        } else {
            TMapNodeBase* w = p->left;
            if (w->color == kMapRed) {
                w->color = kMapBlack;
                p->color = kMapRed;
                RotateRight(p, head, nil);
                w = p->left;
            }
            if (w->right->color == kMapBlack && w->left->color == kMapBlack) {
                w->color = kMapRed;
                x = p;
            } else {
                if (w->left->color == kMapBlack) {
                    w->right->color = kMapBlack;
                    w->color = kMapRed;
                    RotateLeft(w, head, nil);
                    w = p->left;
                }
                w->color = p->color;
                p->color = kMapBlack;
                w->left->color = kMapBlack;
                RotateRight(p, head, nil);
                x = head->parent;
            }
        }
    }
    x->color = kMapBlack;
}

} // namespace

// The node must not be the head. From the last entry the climb ends at the head, which is end().
TMapNodeBase* TMapNext(TMapNodeBase* node, const TMapNodeBase* nil)
{
    if (node->right != nil)
        return Leftmost(node->right, nil);
    TMapNodeBase* p = node->parent;
    // Stops at the head coming up from the root: the head's parent is the root.
    while (node == p->right && p->parent != node) {
        node = p;
        p = p->parent;
    }
    return p;
}

// From the head this gives the last entry, or the head itself in an empty map; from the first
// entry it gives the head.
TMapNodeBase* TMapPrev(TMapNodeBase* node, const TMapNodeBase* nil)
{
    if (IsHead(node, nil))
        return node->right;
    if (node->left != nil)
        return Rightmost(node->left, nil);
    TMapNodeBase* p = node->parent;
    while (node == p->left && p->parent != node) {
        node = p;
        p = p->parent;
    }
    return p;
}

void TMapLinkAndRebalance(TMapNodeBase* z, TMapNodeBase* parent, bool asLeft, TMapNodeBase* head, TMapNodeBase* nil)
{
    z->parent = parent;
    z->left = nil;
    z->right = nil;
    z->color = kMapRed;
    if (asLeft) {
        parent->left = z; // on the head this sets the leftmost
        if (parent == head) {
            head->parent = z;
            head->right = z;
        } else if (parent == head->left) {
            head->left = z;
        }
    } else {
        parent->right = z;
        if (parent == head->right)
            head->right = z;
    }

    // The root test is needed because the head, the root's parent, is red too. Adding 1, 2, 3 in
    // order leaves 3 under a red 2 with nil as black uncle; 2 turns black, 1 red, and the left
    // rotation at 1 makes 2 the root.
    while (z != head->parent && z->parent->color == kMapRed) {
        TMapNodeBase* p = z->parent;
        TMapNodeBase* g = p->parent;
        if (p == g->left) {
            TMapNodeBase* u = g->right;
            if (u->color == kMapRed) {
                p->color = kMapBlack;
                u->color = kMapBlack;
                g->color = kMapRed;
                z = g;
            } else {
                if (z == p->right) {
                    z = p;
                    RotateLeft(z, head, nil);
                    p = z->parent;
                }
                p->color = kMapBlack;
                g->color = kMapRed;
                RotateRight(g, head, nil);
            }
        } else {
            TMapNodeBase* u = g->left;
            if (u->color == kMapRed) {
                p->color = kMapBlack;
                u->color = kMapBlack;
                g->color = kMapRed;
                z = g;
            } else {
                if (z == p->left) {
                    z = p;
                    RotateRight(z, head, nil);
                    p = z->parent;
                }
                p->color = kMapBlack;
                g->color = kMapRed;
                RotateLeft(g, head, nil);
            }
        }
    }
    head->parent->color = kMapBlack;
}

void TMapUnlinkAndRebalance(TMapNodeBase* z, TMapNodeBase* head, TMapNodeBase* nil)
{
    // Neighbours first, while the links still describe the old tree.
    if (z == head->left)
        head->left = z->right != nil ? Leftmost(z->right, nil) : z->parent;
    if (z == head->right)
        head->right = z->left != nil ? Rightmost(z->left, nil) : z->parent;

    TMapNodeBase* y = z;
    uint8_t removedColor = y->color;
    TMapNodeBase* x;
    if (z->left == nil) {
        x = z->right;
        Transplant(z, z->right, head);
    } else if (z->right == nil) {
        x = z->left;
        Transplant(z, z->left, head);
    } else {
        // The successor has no left child. It is relinked into z's place rather than copied, so
        // pointers to the other entries stay valid.
        y = Leftmost(z->right, nil);
        removedColor = y->color;
        x = y->right;
        if (y->parent == z) {
            // x may be nil, and EraseFixup climbs from its parent link, so the link is set even
            // here.
            x->parent = y;
        } else {
            Transplant(y, y->right, head);
            y->right = z->right;
            y->right->parent = y;
        }
        Transplant(z, y, head);
        y->left = z->left;
        y->left->parent = y;
        y->color = z->color;
    }
    if (removedColor == kMapBlack)
        EraseFixup(x, head, nil);
    if (head->parent == nil) {
        head->left = head;
        head->right = head;
    }
    // Transplant may have pointed nil at a tree node, so the sentinel goes back to its resting
    // state.
    nil->parent = nullptr;
    nil->color = kMapBlack;
}
