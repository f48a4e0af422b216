#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Texture;
}

namespace Client::Info::User {

using TextureRef = std::shared_ptr<const engine::Texture>;

// One promoted game: its title, store links and three pictures cached under the data folder.
class OtherGameInfo {
public:
    virtual ~OtherGameInfo() = default;
    // True when the Android link is set and the main picture and the icon are loaded.
    virtual bool isVisable() const = 0;
    virtual int otherGameID() const = 0;
    virtual const std::string& mainImageUrl() const = 0;
    virtual const std::string& iconImageUrl() const = 0;
    virtual const std::string& interImageUrl() const = 0;
    virtual const std::string& gameTitle() const = 0;
    virtual const std::string& aosMarketUrl() const = 0;
    virtual const std::string& iosMarketUrl() const = 0;
    virtual TextureRef mainImageTexture() const = 0;
    virtual TextureRef iconImageTexture() const = 0;
    virtual TextureRef interImageTexture() const = 0;
    virtual bool isSuccessDownloadMainImage() const = 0;
    virtual bool isSuccessDownloadIconImage() const = 0;
    virtual bool isSuccessDownloadInterImage() const = 0;
    // Loads, from the cache, each downloaded picture that has no texture yet.
    virtual void LoadImage() = 0;
};

class OtherGameInfoImpl final : public OtherGameInfo {
public:
    // One picture: its address, whether it is in the cache, and its texture once loaded.
    struct Picture {
        std::string url;
        bool downloaded = false;
        TextureRef texture;
    };

    explicit OtherGameInfoImpl(int id = 0) : other_game_id_(id) {}

    bool isVisable() const override;
    int otherGameID() const override { return other_game_id_; }
    const std::string& mainImageUrl() const override { return main_.url; }
    const std::string& iconImageUrl() const override { return icon_.url; }
    const std::string& interImageUrl() const override { return inter_.url; }
    const std::string& gameTitle() const override { return game_title_; }
    const std::string& aosMarketUrl() const override { return aos_market_url_; }
    const std::string& iosMarketUrl() const override { return ios_markget_url_; }
    TextureRef mainImageTexture() const override { return main_.texture; }
    TextureRef iconImageTexture() const override { return icon_.texture; }
    TextureRef interImageTexture() const override { return inter_.texture; }
    bool isSuccessDownloadMainImage() const override { return main_.downloaded; }
    bool isSuccessDownloadIconImage() const override { return icon_.downloaded; }
    bool isSuccessDownloadInterImage() const override { return inter_.downloaded; }
    void LoadImage() override;

    void DownloadMainResource() { Download(main_); }
    void DownloadIconResource() { Download(icon_); }
    void DownloadInterResource() { Download(inter_); }
    // Each picture not yet downloaded.
    void DownloadMissing();
    // A downloaded flag whose cached file is missing, not plain or too large is cleared.
    void CheckCache();

    void ReadRemote(const nlohmann::json& item);
    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& item);

    // The cached picture of `url`, decoded; none when it cannot be read or decoded.
    static TextureRef LoadTexture(const std::string& url);

private:
    void Download(Picture& picture);

    int other_game_id_ = 0;
    Picture main_;
    Picture icon_;
    Picture inter_;
    std::string game_title_;
    std::string aos_market_url_;
    std::string ios_markget_url_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class OtherGameInfoManager {
public:
    virtual ~OtherGameInfoManager() = default;
    // Switched on and at least one entry visible.
    virtual bool isShowable() const = 0;
    virtual int GetCountOfOtherGameInfo() const = 0;
    virtual OtherGameInfo* GetOtherGameInfoByIndex(int index) const = 0;
    virtual OtherGameInfo* GetOtherGameInfoByOtherGameID(int id) const = 0;
    virtual int GetindexByOtherGameID(int id) const = 0;
    virtual void LoadImage() = 0;
};

// The cross-promotion list, owned by the remote configuration record, which saves it in its member.
// Its instance is published by Init and cleared by UnInit.
class OtherGameInfoManagerImpl final : public OtherGameInfoManager {
public:
    using SavedJson = nlohmann::ordered_json;
    using LoadedJson = nlohmann::json;

    OtherGameInfoManagerImpl() = default;
    ~OtherGameInfoManagerImpl() override;
    OtherGameInfoManagerImpl(const OtherGameInfoManagerImpl&) = delete;
    OtherGameInfoManagerImpl& operator=(const OtherGameInfoManagerImpl&) = delete;

    static OtherGameInfoManager* instance() { return instance_; }

    bool isShowable() const override;
    int GetCountOfOtherGameInfo() const override { return static_cast<int>(info_list_.size()); }
    OtherGameInfo* GetOtherGameInfoByIndex(int index) const override;
    OtherGameInfo* GetOtherGameInfoByOtherGameID(int id) const override;
    int GetindexByOtherGameID(int id) const override;
    void LoadImage() override;

    int GetCountOfVisiable() const;
    // Asks for every picture whose flag is false; flags whose cached file went missing are cleared first.
    void DownloadImage();
    // The remote "AppList": the list is rebuilt from it. False, changing nothing, without an object.
    bool CreateOtherGameInfoFromRemoteConfigData(const LoadedJson* list);
    // The next id; after the largest int it starts again at 1 (a repeated id is refused by the list).
    int GenerateID() { return id_count_ = id_count_ < kMaxID ? id_count_ + 1 : 1; }
    SavedJson SaveToJsonData() const;
    bool LoadFromJsonData(const LoadedJson* json);
    // Switched off; the entries stay.
    void DefaultSetting() { showable_ = false; }
    void Init() { instance_ = this; }
    void UnInit();

    int idCount() const { return id_count_; }
    bool showable() const { return showable_; }

private:
    void Clear();
    // Appends an entry; an id already present keeps the first entry (logged).
    bool Add(std::unique_ptr<OtherGameInfoImpl> info);

    static constexpr int kMaxID = 2147483647;
    static inline OtherGameInfoManagerImpl* instance_ = nullptr;
    int id_count_ = 0;
    bool showable_ = false;
    std::vector<std::unique_ptr<OtherGameInfoImpl>> info_list_;
    std::map<int, OtherGameInfoImpl*> info_dict_;
};

}  // namespace Client::Info::User
