/*
 * Keeps the adverts in a map by id and counts what the game asks of them. Load only counts: an
 * advert becomes loaded when Fire delivers a loaded event or the test sets the flag itself.
 */
#include "platform/ads/fake_ad_service.h"

namespace platform {

AdId FakeAdService::Create(AdFormat format, const std::string& unitId, Listener listener) {
    AdId id = nextId_++;
    adverts[id] = Advert{format, unitId, std::move(listener)};
    return id;
}

void FakeAdService::Load(AdId ad) {
    if (auto found = adverts.find(ad); found != adverts.end()) ++found->second.loads;
}

bool FakeAdService::IsLoaded(AdId ad) const {
    auto found = adverts.find(ad);
    return found != adverts.end() && found->second.loaded;
}

void FakeAdService::Show(AdId ad) {
    auto found = adverts.find(ad);
    if (found == adverts.end()) return;
    // Counted even when nothing is loaded; such an early call is not remembered, so a later loaded
    // event does not show the advert.
    ++found->second.shows;
    if (found->second.loaded) found->second.shown = true;
}

void FakeAdService::Hide(AdId ad) {
    auto found = adverts.find(ad);
    if (found == adverts.end()) return;
    ++found->second.hides;
    found->second.shown = false;
}

// Ids only grow and the map is ordered by id, so the first match from the back is the newest.
AdId FakeAdService::Newest(AdFormat format) const {
    for (auto it = adverts.rbegin(); it != adverts.rend(); ++it)
        if (it->second.format == format) return it->first;
    return 0;
}

bool FakeAdService::Fire(AdId ad, const AdEvent& event) {
    auto found = adverts.find(ad);
    if (found == adverts.end()) return false;
    if (event.kind == AdEvent::Kind::loaded) found->second.loaded = true;
    if (event.kind == AdEvent::Kind::failed) found->second.loaded = false;
    // A copy: the listener may destroy its own advert.
    Listener listener = found->second.listener;
    if (listener) listener(event);
    return true;
}

}  // namespace platform
