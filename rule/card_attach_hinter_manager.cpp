/*
 * Passes requests for hints and movable cards to the active hinter and returns empty lists without
 * one.
 */
#include "rule/card_attach_hinter_manager.h"

#include "rule/card_attach_hinter_spider_impl.h"

namespace Client::Rule {

std::vector<CardAttachHinterManager::Factory> CardAttachHinterManager::DefaultFactories() {
    return {[] { return std::make_unique<CardAttachHinter_SpiderImpl>(); }};
}

std::vector<HintResult> CardAttachHinterManager::FindHintList() const {
    // Not a pointer to const, unlike below: a hinter may change its own state while it builds
    // hints.
    CardAttachHinterImpl* active = registry_.active();
    return active == nullptr ? std::vector<HintResult>{} : active->FindHintList();
}

std::vector<Object::Card*> CardAttachHinterManager::FindMovableCardList() const {
    const CardAttachHinterImpl* active = registry_.active();
    return active == nullptr ? std::vector<Object::Card*>{} : active->FindMovableCardList();
}

}  // namespace Client::Rule
