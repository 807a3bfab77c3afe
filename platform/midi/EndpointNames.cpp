/*
 * Splits a system port name into its owning client and its port, and hashes the full name into a
 * non-zero unique id.
 */
#include "platform/midi/EndpointNames.h"

namespace vx::midi {

EndpointName splitEndpointName(MidiBackend backend, const std::string& fullName) {
    EndpointName out;
    std::string rest = fullName;
    std::string address;  // ALSA "client:port" numbers at the end
    if (backend == MidiBackend::Alsa) {
        size_t space = rest.rfind(' ');
        // For ALSA, "Client Name:Port Name 20:0" loses its last word "20:0" because that word
        // holds a colon. The rest splits at its first colon into "Client Name" and "Port Name",
        // and the client number is then appended, giving the entity "Client Name 20".
        if (space != std::string::npos && rest.find(':', space) != std::string::npos) {
            address = rest.substr(space + 1);
            rest.resize(space);
        }
    }
    size_t colon = rest.find(':');
    if (colon == std::string::npos) {
        out.entity = rest;
        out.port = rest;
    } else {
        out.entity = rest.substr(0, colon);
        out.port = rest.substr(colon + 1);
    }
    if (!address.empty()) out.entity += " " + address.substr(0, address.find(':'));
    return out;
}

MidiUniqueId uniqueIdForName(const std::string& fullName) {
    uint32_t h = 2166136261u;
    for (unsigned char c : fullName) {
        h ^= c;
        h *= 16777619u;
    }
    // Clearing the top bit keeps the hash within 31 bits, and a zero hash becomes 1.
    h &= 0x7fffffffu;
    return static_cast<MidiUniqueId>(h == 0 ? 1 : h);
}

}  // namespace vx::midi
