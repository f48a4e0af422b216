/*
 * Holds the avatar table and answers lookups by position, by ID and for the default avatar.
 * Callers work with the AvatarDataManager interface and constant AvatarData rows, while
 * AvatarDataManagerImpl receives the parsed rows through ParseItem and keeps them in one list. The
 * lookups have rows to return only once parsing has filled that list.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"

namespace Client::Data::Definition {

class AvatarData {
public:
    int avatarID() const { return avatar_id_; }
    int firstReviewClearCount() const { return first_review_clear_count_; }
    int reviewPlayCount() const { return review_play_count_; }
    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }

protected:
    int avatar_id_ = 0;
    int first_review_clear_count_ = 0;
    int review_play_count_ = 0;
    std::string name_;
    std::string description_;
};

class AvatarDataImpl final : public AvatarData {
public:
    // Lists the same five columns that the constructor reads; a column added to one has to be
    // added to the other.
    static constexpr std::array<std::string_view, 5> kAttributes{
        "avatar_id", "first_review_clear_count", "review_play_count", "name", "description"};
    explicit AvatarDataImpl(const DefinitionRowReader& row);
};

class AvatarDataManager {
public:
    virtual ~AvatarDataManager() = default;
    virtual int GetCountOfAvatarData() const = 0;
    virtual const AvatarData* GetAvatarDataByIndex(int index) const = 0;
    virtual const AvatarData* GetAvatarDataByAvatarID(int avatar_id) const = 0;
    virtual bool IsInvalidAvatarID(int avatar_id) const = 0;
    // The first row in file order; the profile defaults to it.
    virtual const AvatarData* GetAvatarDataAtFirst() const = 0;
};

class AvatarDataManagerImpl final : public DefinitionData<AvatarDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::Avatar; }
    std::span<const std::string_view> attributeNames() const override { return AvatarDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int GetCountOfAvatarData() const override { return rows_.count(); }
    const AvatarData* GetAvatarDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const AvatarData* GetAvatarDataByAvatarID(int avatar_id) const override { return rows_.ByKey(avatar_id); }
    // Tests only whether a row has this ID, so no number is ruled out by its sign or size.
    bool IsInvalidAvatarID(int avatar_id) const override { return !rows_.Contains(avatar_id); }
    // Index 0 is the first row that ParseItem added, so this relies on the list keeping the order
    // of arrival.
    const AvatarData* GetAvatarDataAtFirst() const override { return rows_.ByIndex(0); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    DefinitionRowList<AvatarDataImpl> rows_;
};

}  // namespace Client::Data::Definition
