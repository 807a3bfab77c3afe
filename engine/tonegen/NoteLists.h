#pragma once
// List operations of note handling on top of PoolList: pools sized by the voice count and removal of a
// node from the middle of a list.

#include "engine/tonegen/ToneGeneratorPools.h"

// Empties the list and puts the first n nodes of the pool on the free list in order.
template <int N, class Node>
void ResetPoolOf(PoolList<N>& l, Node* nodes, int n) {
    if (n < 0) n = 0;
    if (n > N) n = N;
    l.head = l.tail = -1;
    l.count = 0;
    for (int i = 0; i < N; ++i) nodes[i].next = i + 1 < n ? i + 1 : -1;
    l.freeHead = n > 0 ? 0 : -1;
    l.freeTail = n - 1;
}

// Removes node n from a chain given by its head and tail; true when it was there.
template <class Node>
bool UnlinkFromChain(int& head, int& tail, Node* nodes, int n) {
    int prev = -1;
    for (int i = head; i >= 0; prev = i, i = nodes[i].next) {
        if (i != n) continue;
        if (prev >= 0)
            nodes[prev].next = nodes[i].next;
        else
            head = nodes[i].next;
        if (tail == i) tail = prev;
        nodes[i].next = -1;
        return true;
    }
    return false;
}

template <int N, class Node>
bool UnlinkNode(PoolList<N>& l, Node* nodes, int n) {
    if (!UnlinkFromChain(l.head, l.tail, nodes, n)) return false;
    --l.count;
    return true;
}

template <int N, class Node>
bool UnlinkFree(PoolList<N>& l, Node* nodes, int n) {
    return UnlinkFromChain(l.freeHead, l.freeTail, nodes, n);
}

// Moves the list's head to its tail (the oldest node is reused); returns it, -1 for an empty list.
template <int N, class Node>
int RecycleHead(PoolList<N>& l, Node* nodes) {
    const int n = l.head;
    if (n < 0) return -1;
    UnlinkNode(l, nodes, n);
    l.Append(nodes, n);
    return n;
}

// Takes a free node and appends it; with the pool exhausted the oldest node is moved to the end to be
// overwritten. Returns the node, -1 when there is no pool at all (voice count 0).
template <int N, class Node>
int TakeOrRecycle(PoolList<N>& l, Node* nodes) {
    const int n = l.Take(nodes);
    if (n < 0) return RecycleHead(l, nodes);
    l.Append(nodes, n);
    return n;
}
