/*
 * Implements the manager. The constructor creates the client, and only if that succeeds does setUp
 * add the virtual destination and a record for each current source and destination. System
 * notifications then go through the same add and remove methods. Each add checks for a known
 * endpoint under its mutex, builds the record outside it, checks again before keeping it, and then
 * pairs it with records of the same entity. Removals unpair, or report to the listener, before a
 * record goes. The destructor takes both lists out under their mutexes and destroys them unlocked.
 */
#include "app/midi/MidiManager.h"

#include <algorithm>

#include "platform/foundation/UserDefaults.h"

using namespace vx::midi;

MidiManager& MidiManager::sharedInstance() {
    // A leaked heap object, so no destructor runs at exit; the static is initialised once even if
    // first calls race.
    static MidiManager* instance =
        new MidiManager(MidiSystem::shared(), vx::UserDefaults::standardUserDefaults());
    return *instance;
}

MidiManager::MidiManager(MidiSystem& system, vx::UserDefaults& defaults, std::string clientName)
    : system_(system), defaults_(defaults), clientName_(std::move(clientName)) {
    // On failure clientCreated_ stays false: setUp is skipped, every add refuses, and the
    // destructor disposes nothing.
    if (system_.clientCreate(clientName_, &MidiManager::notifyProc, this, &client_) != kMidiNoError) return;
    clientCreated_ = true;
    setUp();
}

MidiManager::~MidiManager() {
    // Cleared first so that messages dispatched by read callbacks still running during teardown
    // are dropped.
    setListener(nullptr);
    std::vector<std::unique_ptr<MidiInputPort>> inputs;
    std::vector<std::unique_ptr<MidiOutputPort>> outputs;
    {
        std::lock_guard<std::mutex> lock(outputsMutex_);
        outputs.swap(outputs_);
    }
    {
        std::lock_guard<std::mutex> lock(inputsMutex_);
        inputs.swap(inputs_);
        virtualDestination_ = nullptr;
    }
    // Inputs go before outputs because input records hold raw pointers to output records. Both are
    // destroyed with no mutex held, so waiting for a read callback never happens under a lock.
    inputs.clear();
    outputs.clear();
    // Disposed only after every port made on the client is gone.
    if (clientCreated_) system_.clientDispose(client_);
}

void MidiManager::setUp() {
    // The record is kept even if the destination could not be made; inputCount counts it and
    // virtualDestination_ points at it.
    auto dest = MidiInputPort::forVirtualDestination(this, system_, client_, clientName_, defaults_);
    {
        std::lock_guard<std::mutex> lock(inputsMutex_);
        virtualDestination_ = dest.get();
        inputs_.push_back(std::move(dest));
    }
    // The network session is made reachable where the system has one; Linux has none, so nothing
    // is opened there.
    MidiNetworkSession& session = system_.defaultNetworkSession();
    if (session.isAvailable()) {
        session.setEnabled(true);
        session.setConnectionPolicy(MidiNetworkConnectionPolicy::Anyone);
    }
    const size_t sources = system_.numberOfSources();
    // Duplicate and refused endpoints are filtered inside addSource and addDestination.
    for (size_t i = 0; i < sources; ++i) addSource(system_.source(i));
    const size_t destinations = system_.numberOfDestinations();
    for (size_t i = 0; i < destinations; ++i) addDestination(system_.destination(i));
}

void MidiManager::setListener(MidiInputListener* listener) {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    listener_ = listener;
}

bool MidiManager::isNetworkEndpoint(MidiEndpointRef endpoint, bool source) const {
    const MidiNetworkSession& session = system_.defaultNetworkSession();
    MidiEndpointRef network = source ? session.sourceEndpoint() : session.destinationEndpoint();
    // A session without an endpoint reports 0, which never counts as network.
    return network != 0 && endpoint == network;
}

void MidiManager::setIncludeNetworkSession(bool include) {
    // exchange returns the old value, so an unchanged setting does nothing, and the flag is
    // already set when addSource and addDestination check it below.
    if (includeNetworkSession_.exchange(include) == include) return;
    const MidiNetworkSession& session = system_.defaultNetworkSession();
    if (include) {
        addSource(session.sourceEndpoint());
        addDestination(session.destinationEndpoint());
    } else {
        removeSource(session.sourceEndpoint());
        removeDestination(session.destinationEndpoint());
    }
}

MidiInputPort* MidiManager::addSource(MidiEndpointRef endpoint) {
    if (!clientCreated_ || endpoint == 0) return nullptr;
    if (!includeNetworkSession() && isNetworkEndpoint(endpoint, true)) return nullptr;
    // Reads inputs_ without locking: call it only with inputsMutex_ held.
    auto known = [&] {
        return std::any_of(inputs_.begin(), inputs_.end(),
                           [&](const auto& r) { return r->isEndpoint(endpoint); });
    };
    {
        std::lock_guard<std::mutex> lock(inputsMutex_);
        if (known()) return nullptr;
    }
    // Built outside the mutex because it creates and connects a port through the system; the
    // second check below catches a record for the same endpoint added meanwhile.
    auto record = MidiInputPort::forSource(this, system_, client_, endpoint);
    MidiInputPort* added = record.get();
    {
        std::lock_guard<std::mutex> lock(inputsMutex_);
        if (known())
            added = nullptr;  // added meanwhile by another thread: the new record goes
        else
            inputs_.push_back(std::move(record));
    }
    if (!added) return nullptr;  // `record` is destroyed here, outside the mutex
    // Pairs the new source with each kept output of the same entity; if the entity cannot be read,
    // the source stays unpaired.
    MidiEntityRef entity = 0;
    if (system_.endpointGetEntity(endpoint, &entity) == kMidiNoError) {
        std::lock_guard<std::mutex> lock(outputsMutex_);
        for (const auto& out : outputs_)
            if (out->isSameEntity(entity)) added->addOutput(out.get());
    }
    return added;
}

MidiOutputPort* MidiManager::addDestination(MidiEndpointRef endpoint) {
    if (!clientCreated_ || endpoint == 0) return nullptr;
    if (!includeNetworkSession() && isNetworkEndpoint(endpoint, false)) return nullptr;
    {
        std::lock_guard<std::mutex> lock(inputsMutex_);
        // The app's own virtual destination never gets an output record, so it is never paired
        // with its own input record.
        if (virtualDestination_ && virtualDestination_->isEndpoint(endpoint)) return nullptr;
    }
    auto known = [&] {
        return std::any_of(outputs_.begin(), outputs_.end(),
                           [&](const auto& r) { return r->isEndpoint(endpoint); });
    };
    {
        std::lock_guard<std::mutex> lock(outputsMutex_);
        if (known()) return nullptr;
    }
    auto record = std::make_unique<MidiOutputPort>(system_, client_, endpoint);
    // A record whose port could not be made would never match isEndpoint, and every rescan would
    // add another: it is not kept.
    if (!record->portCreated()) return nullptr;
    MidiOutputPort* added = record.get();
    {
        std::lock_guard<std::mutex> lock(outputsMutex_);
        if (known())
            added = nullptr;
        else
            outputs_.push_back(std::move(record));
    }
    if (!added) return nullptr;
    MidiEntityRef entity = 0;
    if (system_.endpointGetEntity(endpoint, &entity) == kMidiNoError) {
        std::lock_guard<std::mutex> lock(inputsMutex_);
        for (const auto& in : inputs_)
            if (in->isSameEntity(entity)) in->addOutput(added);
    }
    return added;
}

bool MidiManager::removeSource(MidiEndpointRef endpoint) {
    if (endpoint == 0) return false;  // would match a virtual destination that was never made
    bool removed = false;
    std::lock_guard<std::mutex> lock(inputsMutex_);
    // Every record with this endpoint is removed, not only the first.
    for (auto it = inputs_.begin(); it != inputs_.end();) {
        if (!(*it)->isEndpoint(endpoint)) {
            ++it;
            continue;
        }
        {
            std::lock_guard<std::mutex> listenerLock(listenerMutex_);
            // Reported before the record is destroyed, with inputs then listener held, the
            // documented nesting; the signed id is passed as uint32_t.
            if (listener_) listener_->sourceRemoved(static_cast<uint32_t>((*it)->uniqueId()));
        }
        // Keeps virtualDestination_ from dangling once its record goes.
        if (virtualDestination_ == it->get()) virtualDestination_ = nullptr;
        it->reset();  // waits for the record's read callback, with the listener mutex free
        it = inputs_.erase(it);
        removed = true;
    }
    return removed;
}

bool MidiManager::removeDestination(MidiEndpointRef endpoint) {
    if (endpoint == 0) return false;
    bool removed = false;
    std::lock_guard<std::mutex> lock(outputsMutex_);
    for (auto it = outputs_.begin(); it != outputs_.end();) {
        if (!(*it)->isEndpoint(endpoint)) {
            ++it;
            continue;
        }
        {
            // Every input drops the pointer before erase destroys the output record and disposes
            // its port, so no input keeps it; outputs then inputs is the documented nesting.
            std::lock_guard<std::mutex> inputsLock(inputsMutex_);
            for (const auto& in : inputs_) in->removeOutput(it->get());
        }
        it = outputs_.erase(it);
        removed = true;
    }
    return removed;
}

void MidiManager::notifyProc(const MidiNotification& notification, void* refCon) {
    // refCon is the manager passed to clientCreate in the constructor.
    if (refCon) static_cast<MidiManager*>(refCon)->handleNotification(&notification);
}

void MidiManager::handleNotification(const MidiNotification* n) {
    if (!n) return;
    switch (n->messageId) {
        // A setup change only rescans for additions; records leave only through ObjectRemoved.
        case MidiNotificationMessageId::SetupChanged: {
            const size_t sources = system_.numberOfSources();
            for (size_t i = 0; i < sources; ++i) addSource(system_.source(i));
            const size_t destinations = system_.numberOfDestinations();
            for (size_t i = 0; i < destinations; ++i) addDestination(system_.destination(i));
            return;
        }
        // Children other than sources and destinations are ignored, as are other message ids.
        case MidiNotificationMessageId::ObjectAdded:
            if (n->childType == MidiObjectType::Source)
                addSource(n->child);
            else if (n->childType == MidiObjectType::Destination)
                addDestination(n->child);
            return;
        case MidiNotificationMessageId::ObjectRemoved:
            if (n->childType == MidiObjectType::Source)
                removeSource(n->child);
            else if (n->childType == MidiObjectType::Destination)
                removeDestination(n->child);
            return;
    }
}

void MidiManager::dispatch(int32_t sourceUniqueId, uint64_t hostTime, const std::vector<uint8_t>& message) {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    // Without a listener the message is dropped; the signed unique id is handed on as uint32_t.
    if (listener_) listener_->midiReceived(static_cast<uint32_t>(sourceUniqueId), hostTime, message);
}

MidiEndpointRef MidiManager::virtualDestinationEndpoint() const {
    std::lock_guard<std::mutex> lock(inputsMutex_);
    // 0 when there is no record, for example after removeSource took it.
    return virtualDestination_ ? virtualDestination_->endpoint() : 0;
}

int32_t MidiManager::virtualDestinationUniqueId() const {
    std::lock_guard<std::mutex> lock(inputsMutex_);
    return virtualDestination_ ? virtualDestination_->uniqueId() : 0;
}

size_t MidiManager::inputCount() const {
    std::lock_guard<std::mutex> lock(inputsMutex_);
    return inputs_.size();
}

size_t MidiManager::outputCount() const {
    std::lock_guard<std::mutex> lock(outputsMutex_);
    return outputs_.size();
}

std::vector<MidiEndpointRef> MidiManager::connectedSources() const {
    std::lock_guard<std::mutex> lock(inputsMutex_);
    std::vector<MidiEndpointRef> out;
    // The virtual destination's record is left out, so this lists only source endpoints.
    for (const auto& in : inputs_)
        if (in.get() != virtualDestination_) out.push_back(in->endpoint());
    return out;
}

std::vector<MidiEndpointRef> MidiManager::pairedOutputs(MidiEndpointRef source) const {
    std::lock_guard<std::mutex> lock(inputsMutex_);
    std::vector<MidiEndpointRef> out;
    // Outputs of all records with that endpoint are concatenated; an unknown source gives an empty
    // list.
    for (const auto& in : inputs_)
        if (in->isEndpoint(source))
            for (const MidiOutputPort* o : in->outputs()) out.push_back(o->endpoint());
    return out;
}
