#include "HostTestSupport.h"

CVxHost& SharedHost() {
    static CVxHost* host = new CVxHost(nullptr, 32);
    return *host;
}

std::vector<int> Kinds(const std::vector<Notification>& log) {
    std::vector<int> kinds;
    for (const Notification& n : log) kinds.push_back(n.kind);
    return kinds;
}
