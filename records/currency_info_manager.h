/*
 * Declares a single balance and a manager that addresses balances by currency type. The manager
 * owns the balances, so a pointer from its lookup lasts until Init or UnInit clears the list.
 * Testing affordability and consuming are separate steps: a caller that must not overspend asks
 * IsConsumable before Consume.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/data/price_data.h"
#include "core/info/user_info.h"

namespace Client::Info::User {

// One balance.
class CurrencyInfo {
public:
    virtual ~CurrencyInfo() = default;
    virtual Data::CurrencyType type() const = 0;
    virtual int value() const = 0;
    // Saturates at the int limits.
    virtual void Supply(int value) = 0;
    virtual bool IsConsume(int value) const = 0;
    // Floors at 0; affordability is not tested first.
    virtual void Consume(int value) = 0;
};

class CurrencyInfoImpl final : public CurrencyInfo {
public:
    static constexpr int kDefaultValue = 10000;

    explicit CurrencyInfoImpl(Data::CurrencyType type) : type_(type) {}
    Data::CurrencyType type() const override { return type_; }
    int value() const override { return value_; }
    void Supply(int value) override;
    // The exact amount is enough: 100 covers 100, but not 101.
    bool IsConsume(int value) const override { return value_ >= value; }
    void Consume(int value) override;
    // Stores the number as given, without the floor at 0 that Consume applies.
    void SetValue(int value) { value_ = value; }

private:
    Data::CurrencyType type_;
    // A new entry holds 0, not kDefaultValue; DefaultSetting, or a load that finds no object for
    // the currency, brings in the 10000.
    int value_ = 0;
};

class CurrencyInfoManager {
public:
    virtual ~CurrencyInfoManager() = default;
    // Null when the type has no entry; the caller does not own the result.
    virtual CurrencyInfo* GetCurrencyInfoOfType(Data::CurrencyType type) const = 0;
    virtual int Value(Data::CurrencyType type) const = 0;
    virtual void Supply(Data::CurrencyType type, int value) = 0;
    virtual bool IsConsumable(Data::CurrencyType type, int value) const = 0;
    virtual void Consume(Data::CurrencyType type, int value) = 0;
};

// The coin balance saved under "Currency"; nothing in the game spends or earns it.
class CurrencyInfoManagerImpl final : public UserInfo<CurrencyInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::Currency; }
    void Init() override;
    void UnInit() override { info_list_.clear(); }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    void DefaultSetting() override;

    // The narrower return type gives the manager's own code access to SetValue, which the
    // interface leaves out.
    CurrencyInfoImpl* GetCurrencyInfoOfType(Data::CurrencyType type) const override;
    int Value(Data::CurrencyType type) const override;
    void Supply(Data::CurrencyType type, int value) override;
    bool IsConsumable(Data::CurrencyType type, int value) const override;
    void Consume(Data::CurrencyType type, int value) override;

private:
    std::vector<std::unique_ptr<CurrencyInfoImpl>> info_list_;
};

}  // namespace Client::Info::User
