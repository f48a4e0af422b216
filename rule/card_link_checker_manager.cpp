/*
 * Supplies the factories from which the registry builds its link checkers, and passes questions
 * about linked cards to the active one.
 */
#include "rule/card_link_checker_manager.h"

#include "rule/card_link_checker_spider_impl.h"

namespace Client::Rule {

std::vector<CardLinkCheckerManager::Factory> CardLinkCheckerManager::DefaultFactories() {
    return {[] { return std::make_unique<CardLinkChecker_SpiderImpl>(); }};
}

bool CardLinkCheckerManager::IsLinkableCard(int curr_card_uid, int target_card_uid) const {
    const CardLinkCheckerImpl* active = registry_.active();
    return active != nullptr && active->IsLinkableCard(curr_card_uid, target_card_uid);
}

int CardLinkCheckerManager::GetReverseIndexOfLinkedCard(int slot_uid) const {
    const CardLinkCheckerImpl* active = registry_.active();
    // An active checker also gives -1 for an empty pile, so this value alone does not tell the two
    // cases apart; 0 means a lone top card.
    return active == nullptr ? -1 : active->GetReverseIndexOfLinkedCard(slot_uid);
}

}  // namespace Client::Rule
