/*
 * Builds one host on first use, at the test tempo, for tests to share, and lists the kinds from a
 * notification log.
 */
#include "HostTestSupport.h"

CVxHost& SharedHost() {
    static CVxHost* host = [] {
        auto* h = new CVxHost(nullptr, 32);
        h->SetTempo(kHostTempo);
        return h;
    }();
    return *host;
}

std::vector<int> Kinds(const std::vector<Notification>& log) {
    std::vector<int> kinds;
    for (const Notification& n : log) kinds.push_back(n.kind);
    return kinds;
}
