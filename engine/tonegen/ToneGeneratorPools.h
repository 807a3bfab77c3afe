#pragma once
// Fixed pools and singly linked lists of the tone generator. A list has head, tail and count and a
// free list with head and tail; taking a node takes the free list's head, returning a node appends it
// to the free list's tail. Nodes are addressed by index (-1 = none); nothing ever allocates.

#include <cstdint>

// A list over a pool of N nodes that each carry an int `next`.
template <int N>
struct PoolList {
    int head = -1, tail = -1, count = 0;
    int freeHead = -1, freeTail = -1;

    template <class Node>
    void Reset(Node* nodes) {
        head = tail = -1;
        count = 0;
        for (int i = 0; i < N; ++i) nodes[i].next = i + 1 < N ? i + 1 : -1;
        freeHead = N > 0 ? 0 : -1;
        freeTail = N - 1;
    }
    // Takes the free list's head; -1 when the pool is exhausted.
    template <class Node>
    int Take(Node* nodes) {
        int n = freeHead;
        if (n < 0) return -1;
        freeHead = nodes[n].next;
        if (freeHead < 0) freeTail = -1;
        nodes[n].next = -1;
        return n;
    }
    // Appends a node to the free list's tail.
    template <class Node>
    void Give(Node* nodes, int n) {
        nodes[n].next = -1;
        if (freeTail >= 0)
            nodes[freeTail].next = n;
        else
            freeHead = n;
        freeTail = n;
    }
    // Appends a taken node to the list's tail.
    template <class Node>
    void Append(Node* nodes, int n) {
        nodes[n].next = -1;
        if (tail >= 0)
            nodes[tail].next = n;
        else
            head = n;
        tail = n;
        ++count;
    }
};

// A held key (note handling).
struct HeldNote {
    int next;
    int key;
    int velocity;
    int part;
    int sustained;  // 1 = released while the pedal was down
};

// One voice of the pool of 256.
struct VoiceRecord {
    int next;
    int voice;  // voice number = lane index
    int key;
    int part;
    int osc;
    int age;
    // The note the voice plays (note handling).
    int source;    // 0 for every note; -1 when free
    int oscCount;  // 1, 2 or 4 oscillators in the note
    int velocity;
    int expVelocity;  // VelocityCurve[velocity]
    int sustained;    // 1 = the pedal holds this voice
    int waveBank;
    int waveNumber;
    int waveSeq;  // 1 when the wave number names a wave sequence (below 32)
    const uint8_t* partData;
    const uint8_t* programData;
    const uint8_t* oscData;
    int siblings[4];  // voices of oscillators A..D, -1 for this voice and absent oscillators
    int muted;
};

// A note whose start waits (delayed parts, legato).
struct DelayedNote {
    int next;
    int key;
    int velocity;
    int part;
    int delay;  // remaining ticks of 31 samples
    int source;
    int sustained;  // 1 = its key was released while the pedal was down
};

// A voice waiting to be started at the next render sample.
struct VoiceStart {
    int next;
    int voice;
    int key;
    int velocity;
    int part;
    int osc;
    int countdown;  // samples until the voice starts (32 when queued)
};

// One MIDI event in the tone generator's queue.
struct MidiQueueEntry {
    int offset;  // sample offset within the block
    uint8_t status;
    uint8_t data1;
    uint8_t data2;
    uint8_t data3;  // third data byte (NRPN value)
    int channel;    // low nibble of the status byte
    int kind;       // MidiEventKind
    int bend;       // pitch-bend value in place of the data bytes
};
